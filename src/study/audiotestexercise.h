#pragma once

#include "guessexercise.h"

// Audio test: the word is only heard; the learner recalls its translation
// before the countdown shows it, together with the word.
class CAudioTestExercise : public CGuessExercise {
public:
    using CGuessExercise::CGuessExercise;

protected:
    int PromptField() const override;
    bool Audio() const override;
};
