#pragma once

#include "choiceexercise.h"

// Audio-Select translation: the word is only heard; the learner picks its
// translation. The word is shown once answered, or at once when it has no sound.
class CAudioSelectTranslationExercise : public CChoiceExercise {
public:
    using CChoiceExercise::CChoiceExercise;

protected:
    int AnswerField() const override;
    bool Audio() const override;
};
