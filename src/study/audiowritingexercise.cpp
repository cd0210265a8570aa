/*
 * Turns sound on in the writing exercise and changes nothing else.
 */
#include "audiowritingexercise.h"

bool CAudioWritingExercise::Audio() const {
    return true;
}
