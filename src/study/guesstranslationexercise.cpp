/*
 * Supplies 1 as the prompt field of the guess-translation exercise.
 */
#include "guesstranslationexercise.h"

int CGuessTranslationExercise::PromptField() const {
    return 1;
}
