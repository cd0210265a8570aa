/*
 * Checks how a lesson state, or a row and column, is turned into the text style of a display cell,
 * and how the table of cells keeps its font indexes. The lookup tests pass in a CTextStyle that is
 * filled when the call returns true and keeps its size when it is refused. The tests of
 * CDisplayStyles change the table itself: a cell holds an index into faceNames, not a name, so a
 * new face or a change of language has to keep index and list in step.
 */
#include "displaystyles.h"
#include "fieldlanguage.h"
#include "stylelookup.h"

#include <gtest/gtest.h>

namespace {

// Row 0 stands for a state without a row: 0, 13, 100 and 110 give it. 1, 6 and 12 map to
// themselves, and 50 goes to row 13.
TEST(StyleLookup, RowComesFromTheLessonState) {
    const struct {
        int state;
        int row;
    } cases[] = {{1, 1}, {6, 6}, {12, 12}, {50, 13}, {0, 0}, {13, 0}, {100, 0}, {110, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CStyleLookup::RowOfState(c.state), c.row) << c.state;
}

TEST(StyleLookup, FillsTheStyleOfTheCell) {
    const CDisplayStyles styles;
    CTextStyle style;

    ASSERT_TRUE(CStyleLookup::LookupForState(styles, 3, 1, CFieldLanguage::English, style));
    EXPECT_EQ(style, (CTextStyle{"Tahoma", 16, true, false, false, 0xFFFFFF, 0x000000}));

    ASSERT_TRUE(CStyleLookup::LookupForState(styles, 50, 3, CFieldLanguage::English, style));
    EXPECT_EQ(style, (CTextStyle{"Tahoma", 14, true, false, false, 0x000000, 0xC0FFFF}));

    // Lookup takes the row itself, where LookupForState works it out from the state first.
    ASSERT_TRUE(CStyleLookup::Lookup(styles, 1, 2, CFieldLanguage::Phonetic, style));
    EXPECT_EQ(style, (CTextStyle{"Lucida Sans Unicode", 12}));

    ASSERT_TRUE(CStyleLookup::Lookup(styles, 15, 3, CFieldLanguage::English, style));
    EXPECT_EQ(style.size, 12);
    EXPECT_FALSE(style.bold);
}

TEST(StyleLookup, RightToLeftFlagsFollowTheFieldLanguage) {
    const CDisplayStyles styles;
    const struct {
        int language;
        bool arabic;
        bool hebrew;
    } cases[] = {{CFieldLanguage::Arabic, true, false},
                 {CFieldLanguage::Hebrew, false, true},
                 {CFieldLanguage::English, false, false},
                 {CFieldLanguage::Turkish, false, false}};
    for (const auto& c : cases) {
        CTextStyle style;
        // The cell is the same each time, so a difference in the flags can come only from the
        // language argument.
        ASSERT_TRUE(CStyleLookup::Lookup(styles, 2, 1, c.language, style));
        EXPECT_EQ(style.arabic, c.arabic) << c.language;
        EXPECT_EQ(style.hebrew, c.hebrew) << c.language;
    }
}

TEST(StyleLookup, OutOfRangeCellsAndFacesAreRefused) {
    CDisplayStyles styles;
    CTextStyle style;
    // A marker: after the four refused calls it must still be 99.
    style.size = 99;
    // Row 15 and columns 1 to 3 are accepted above; 16, 0 and 4 lie just outside, and state 100
    // leads to row 0.
    EXPECT_FALSE(CStyleLookup::Lookup(styles, 16, 1, 0, style));
    EXPECT_FALSE(CStyleLookup::Lookup(styles, 1, 0, 0, style));
    EXPECT_FALSE(CStyleLookup::Lookup(styles, 1, 4, 0, style));
    EXPECT_FALSE(CStyleLookup::LookupForState(styles, 100, 1, 0, style));
    EXPECT_EQ(style.size, 99);

    // A font index beyond the face list leaves the choice to the platform.
    styles.Cell(4, 1).font = 7;
    ASSERT_TRUE(CStyleLookup::Lookup(styles, 4, 1, 0, style));
    EXPECT_TRUE(style.faceName.isEmpty());
}

TEST(DisplayStyles, PhoneticLanguageSwitchesTheFieldsFont) {
    CDisplayStyles styles;
    // The list starts with two names, so Courier gets index 2, and adding it again gives the same
    // index.
    styles.Cell(5, 3).font = uint8_t(styles.AddFaceName("Courier"));
    styles.Cell(6, 1).font = uint8_t(styles.AddFaceName("Courier"));

    styles.ApplyFieldLanguages(CFieldLanguage::English, CFieldLanguage::Russian,
                               CFieldLanguage::Phonetic);
    for (int row = 1; row <= CDisplayStyles::kRows; ++row) {
        EXPECT_EQ(styles.FaceName(row, 3), "Lucida Sans Unicode") << row;
        EXPECT_EQ(styles.Cell(row, 2).font, CDisplayStyles::kDefaultFont) << row;
    }
    EXPECT_EQ(styles.Cell(6, 1).font, 2); // another face of a non-phonetic field stays

    // Phonetic moves from the third field to the second. Column 3 must go back to the default
    // face, even in row 5, where Courier had been set before.
    styles.ApplyFieldLanguages(CFieldLanguage::English, CFieldLanguage::Phonetic,
                               CFieldLanguage::German);
    for (int row = 1; row <= CDisplayStyles::kRows; ++row) {
        EXPECT_EQ(styles.FaceName(row, 3), "Tahoma") << row;
        EXPECT_EQ(styles.Cell(row, 2).font, CDisplayStyles::kPhoneticFont) << row;
    }
    EXPECT_EQ(styles.Cell(6, 1).font, 2);
}

TEST(DisplayStyles, SettingAFaceReusesOrAppendsTheName) {
    CDisplayStyles styles;
    ASSERT_TRUE(styles.SetFaceName(2, 1, "Courier New"));
    EXPECT_EQ(styles.Cell(2, 1).font, 2);
    // The search ignores case, so index 2 is found again and the list stays at three names.
    ASSERT_TRUE(styles.SetFaceName(3, 1, "courier new"));
    EXPECT_EQ(styles.Cell(3, 1).font, 2);
    ASSERT_TRUE(styles.SetFaceName(4, 1, "TAHOMA"));
    EXPECT_EQ(styles.Cell(4, 1).font, 0);
    EXPECT_EQ(styles.faceNames.size(), 3);

    // A new name beyond what the stored table can index is refused.
    while (styles.faceNames.size() < CDisplayStyles::kMaxStoredFaceNames)
        styles.faceNames.append(QStringLiteral("Face %1").arg(styles.faceNames.size()));
    EXPECT_FALSE(styles.SetFaceName(5, 1, "One Too Many"));
    EXPECT_EQ(styles.Cell(5, 1).font, 0);
    EXPECT_EQ(styles.faceNames.size(), CDisplayStyles::kMaxStoredFaceNames);
    // The loop names each added entry after its index, so this face is already in the full list
    // and can still be chosen.
    EXPECT_TRUE(styles.SetFaceName(5, 1, "Face 254"));
    EXPECT_EQ(styles.Cell(5, 1).font, 254);
}

} // namespace
