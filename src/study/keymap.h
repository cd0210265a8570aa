#pragma once

#include "studyprefs.h"

// The study screen's hardware keys. "Key 1".."Key 4" are F5..F8; the arrows
// and Enter stand in for the rest.
class CKeyMap {
public:
    // Key positions, the columns of the key action table.
    enum Position { None = -1, Key1 = 0, Key2 = 1, Key3Left = 2, Key4Ok = 3, Up = 4, Down = 5 };

    // The position of a Qt key, None for a key the table does not handle. In
    // the Mosaic the left and right arrows stand for no position.
    static int PositionOf(int qtKey, bool mosaic);
    // The action (1-based, 0 for none) of a position in an exercise kind 1..12.
    static int Action(const CStudyPrefs::KeyActionTable& table, int kind, int position);
};
