#pragma once

#include "guessexercise.h"

// Guess translation: the word and its phonetics; the learner recalls the
// translation before the countdown shows it.
class CGuessTranslationExercise : public CGuessExercise {
public:
    using CGuessExercise::CGuessExercise;

protected:
    int PromptField() const override;
};
