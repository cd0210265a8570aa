#pragma once

#include "guessexercise.h"

// Guess word: the translation; the learner recalls the word before the
// countdown shows it.
class CGuessWordExercise : public CGuessExercise {
public:
    using CGuessExercise::CGuessExercise;

protected:
    int PromptField() const override;
};
