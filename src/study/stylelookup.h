#pragma once

#include "textstyle.h"

class CDisplayStyles;

// Finds the display style of a text on the study screen: the row of the
// display-style table comes from the lesson state, the right-to-left flags
// from the language of the field.
class CStyleLookup {
public:
    static constexpr int kAutomovingState = 50;
    static constexpr int kAutomovingRow = 13;
    static constexpr int kEditorRow = 14;
    static constexpr int kKeyboardRow = 15;

    // The style row of a lesson state: the exercise kind for states 1..12,
    // 13 for the automoving; 0 for states that have no row.
    static int RowOfState(int lessonState);

    // The style of cell (row 1..15, field 1..3) for a field whose language is
    // languageId; false, leaving style unchanged, for a row or field out of
    // range.
    static bool Lookup(const CDisplayStyles& styles, int row, int field, int languageId,
                       CTextStyle& style);
    // The same with the row of a lesson state; false for a state without one.
    static bool LookupForState(const CDisplayStyles& styles, int lessonState, int field,
                               int languageId, CTextStyle& style);
};
