/*
 * Makes field 1 the answer and turns off pronouncing beforehand.
 */
#include "selectwordexercise.h"

int CSelectWordExercise::AnswerField() const {
    return 1;
}

bool CSelectWordExercise::PronounceFirst() const {
    return false;
}
