/*
 * Supplies 3 as the prompt field of the guess-word exercise.
 */
#include "guesswordexercise.h"

int CGuessWordExercise::PromptField() const {
    return 3;
}
