/*
 * Switches the choice exercise to sound, with answers from field 3.
 */
#include "audioselecttranslationexercise.h"

int CAudioSelectTranslationExercise::AnswerField() const {
    return 3;
}

bool CAudioSelectTranslationExercise::Audio() const {
    return true;
}
