#pragma once

#include "choiceexercise.h"

// Select word: the translation above the words of up to seven records; the
// learner picks the word it translates. The word is heard only after the answer.
class CSelectWordExercise : public CChoiceExercise {
public:
    using CChoiceExercise::CChoiceExercise;

protected:
    int AnswerField() const override;
    bool UpStartsAtLast() const override { return true; }
    bool PronounceFirst() const override;
};
