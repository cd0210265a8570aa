/*
 * Switches the guess exercise to sound, with field 1 as prompt.
 */
#include "audiotestexercise.h"

int CAudioTestExercise::PromptField() const {
    return 1;
}

bool CAudioTestExercise::Audio() const {
    return true;
}
