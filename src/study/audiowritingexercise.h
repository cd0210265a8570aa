#pragma once

#include "writingexercise.h"

// Audio-Writing: the word is heard, not read, and typed into the answer box.
// Without a sound to hear the translation is shown as in Writing.
class CAudioWritingExercise : public CWritingExercise {
public:
    using CWritingExercise::CWritingExercise;

protected:
    bool Audio() const override;
};
