#pragma once

#include "choiceexercise.h"

// Select translation: the word, with its phonetics, above the translations
// of up to seven records; the learner picks the word's own translation.
class CSelectTranslationExercise : public CChoiceExercise {
public:
    using CChoiceExercise::CChoiceExercise;

protected:
    int AnswerField() const override;
    bool UpStartsAtLast() const override { return true; }
};
