/*
 * Makes field 3 of the record the answer to choose.
 */
#include "selecttranslationexercise.h"

int CSelectTranslationExercise::AnswerField() const {
    return 3;
}
