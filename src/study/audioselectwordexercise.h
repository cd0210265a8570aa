#pragma once

#include "choiceexercise.h"

// Audio-Select word: the word is only heard; the learner picks it among the
// words. The translation is shown once answered, or at once when there is no sound.
class CAudioSelectWordExercise : public CChoiceExercise {
public:
    using CChoiceExercise::CChoiceExercise;

protected:
    int AnswerField() const override;
    bool Audio() const override;
};
