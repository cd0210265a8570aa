/*
 * Checks that Compose() turns Hebrew letters and the points after them into single precomposed
 * characters and leaves the rest as it was. The first test uses chosen sequences; the second takes
 * its input from Qt's decomposition data and expects the same form back.
 */
#include "hebrewcomposer.h"

#include <gtest/gtest.h>

namespace {

// The units must end in a zero, since no length is passed.
QString Text(const char16_t* units) {
    return QString::fromUtf16(units);
}

TEST(HebrewComposer, ComposesLettersWithTheirPoints) {
    const struct {
        const char* what;
        const char16_t* input;
        const char16_t* expected;
    } cases[] = {
        {"shin with shin dot", u"\u05E9\u05C1", u"\uFB2A"},
        {"alef lamed ligature", u"\u05D0\u05DC", u"\uFB4F"},
        {"shin with dagesh", u"\u05E9\u05BC", u"\uFB49"},
        {"shin with dagesh, then shin dot", u"\u05E9\u05BC\u05C1", u"\uFB2C"},
        {"shin with dagesh, then sin dot", u"\u05E9\u05BC\u05C2", u"\uFB2D"},
        {"shalom: shin dot and holam composed, qamats kept",
         u"\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD", u"\uFB2A\u05B8\u05DC\uFB4B\u05DD"},
        {"het has no dagesh form", u"\u05D7\u05BC", u"\u05D7\u05BC"},
        {"a point alone stays", u"\u05BC\u05D1", u"\u05BC\u05D1"},
        {"other text is untouched", u"abc \u0628", u"abc \u0628"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHebrewComposer::Compose(Text(c.input)), Text(c.expected)) << c.what;
}

// Every two-character precomposed form of the block, checked against Qt's copy
// of the Unicode character data.
TEST(HebrewComposer, ComposesEveryPresentationFormOfTheBlock) {
    int composable = 0;
    for (char16_t form = 0xFB1D; form <= 0xFB4F; ++form) {
        const QString parts = QChar::decomposition(form);
        // Unassigned code points decompose to nothing and wide letters to one character, so
        // neither gives a pair to compose.
        if (parts.size() != 2)
            continue;
        ++composable;
        EXPECT_EQ(CHebrewComposer::Compose(parts), QString(QChar(form))) << std::hex << int(form);
    }
    // Without this count the test would also pass if each form had been skipped above.
    EXPECT_EQ(composable, 35);
}

} // namespace
