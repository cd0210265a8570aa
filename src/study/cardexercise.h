#pragma once

#include "exercise.h"

// The flash card: the word with its phonetics in the top half, the answer part
// of the translation below a line. Any tap is a right answer.
class CCardExercise : public CExercise {
public:
    using CExercise::CExercise;
    // Pronounces the word.
    void Begin(const QRect& area) override;
    void Paint(QPainter& painter, const QRect& area) override;
    void Tap(const QPoint& point) override;
    // Prev word, Next word, Check as studied (-), Pronunciation.
    void KeyAction(int action) override;
    // "Next word" and "Prev word" of the hardware keys.
    void NextWord();
    void PreviousWord();
};
