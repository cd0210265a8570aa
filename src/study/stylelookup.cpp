/*
 * Turns a lesson state into a row of the style table and copies one cell of it into a CTextStyle.
 * LookupForState() needs no check of its own: RowOfState() gives 0 for a state without a row, and
 * Lookup() refuses 0.
 */
#include "stylelookup.h"

#include "displaystyles.h"
#include "fieldlanguage.h"

int CStyleLookup::RowOfState(int lessonState) {
    if (lessonState >= 1 && lessonState <= 12)
        return lessonState;
    if (lessonState == kAutomovingState)
        return kAutomovingRow;
    return 0;
}

bool CStyleLookup::Lookup(const CDisplayStyles& styles, int row, int field, int languageId,
                          CTextStyle& style) {
    // Tested before anything is written, so the caller's defaults survive a refusal.
    if (row < 1 || row > CDisplayStyles::kRows || field < 1 || field > CDisplayStyles::kFields)
        return false;
    const CDisplayStyle& cell = styles.Cell(row, field);
    style.faceName = styles.FaceName(row, field);
    style.size = cell.size;
    style.bold = cell.bold != 0;
    style.italic = cell.italic != 0;
    style.underline = cell.underline != 0;
    style.textColour = cell.textColour;
    style.backColour = cell.backColour;
    style.arabic = languageId == CFieldLanguage::Arabic;
    style.hebrew = languageId == CFieldLanguage::Hebrew;
    return true;
}

bool CStyleLookup::LookupForState(const CDisplayStyles& styles, int lessonState, int field,
                                  int languageId, CTextStyle& style) {
    return Lookup(styles, RowOfState(lessonState), field, languageId, style);
}
