/*
 * Switches the choice exercise to sound, with answers from field 1.
 */
#include "audioselectwordexercise.h"

int CAudioSelectWordExercise::AnswerField() const {
    return 1;
}

bool CAudioSelectWordExercise::Audio() const {
    return true;
}
