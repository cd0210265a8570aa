/*
 * Checks Arabic text shaping and the reversal of text for display, both static calls on
 * CArabicShaper, so the tests share no state and can run in any order. Written-out words come
 * first, covering joins, ligatures and text that must pass through unchanged. Two sweeps then
 * compare single letters and lam-alef pairs with the Unicode data built into Qt, which gives a
 * source of truth apart from the hand-typed tables. Reversal is tested last, on unshaped input.
 */
#include "arabicshaper.h"

#include <gtest/gtest.h>

namespace {

// Readable hex of a text's UTF-16 units, for failure messages.
std::string Units(const QString& text) {
    std::string out;
    // Goes unit by unit, so a character beyond U+FFFF shows as its two surrogates: U+1F600 prints
    // as "D83D DE00 ".
    for (QChar c : text)
        out += QString::asprintf("%04X ", c.unicode()).toStdString();
    return out;
}

// Both texts are read up to their terminating zero, so a case cannot contain U+0000.
struct ShapeCase {
    const char* what;
    const char16_t* input;
    const char16_t* expected;
};

class ShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, GivesPresentationForms) {
    const ShapeCase& c = GetParam();
    const QString shaped = CArabicShaper::Shape(QString::fromUtf16(c.input));
    EXPECT_EQ(Units(shaped), Units(QString::fromUtf16(c.expected))) << c.what;
}

// A letter that joins nothing is expected as its isolated form only when more text follows. In the
// seen-lam-alef-meem case the meem comes after an alef, which does not join forward, and ends the
// text, so it stays U+0645.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeTest,
    testing::Values(
        ShapeCase{"lam alef alone: isolated ligature", u"\u0644\u0627", u"\uFEFB"},
        ShapeCase{"lam with each alef", u"\u0644\u0622 \u0644\u0623 \u0644\u0625",
                  u"\uFEF5 \uFEF7 \uFEF9"},
        ShapeCase{"lam alef after a joining letter: final ligature, letter before it initial",
                  u"\u0628\u0644\u0627", u"\uFE91\uFEFC"},
        ShapeCase{"lam alef inside a word", u"\u0633\u0644\u0627\u0645", u"\uFEB3\uFEFC\u0645"},
        ShapeCase{"lam alef after a space or a letter that joins only before it: isolated",
                  u"\u0645\u0646 \u0644\u0627 \u062F\u0644\u0627",
                  u"\uFEE3\uFEE6 \uFEFB \uFEA9\uFEFB"},
        ShapeCase{"initial, medial, final", u"\u0643\u062A\u0628", u"\uFEDB\uFE98\uFE90"},
        ShapeCase{"letters joining only before them break the word", u"\u062F\u0627\u0631",
                  u"\uFEA9\uFE8D\u0631"},
        ShapeCase{"alef between joining letters takes its final form", u"\u0628\u0627\u0628",
                  u"\uFE91\uFE8E\u0628"},
        ShapeCase{"a lone letter at the end is left unchanged", u"\u0628", u"\u0628"},
        ShapeCase{"a lone letter before more text is isolated", u"\u0628 x", u"\uFE8F x"},
        ShapeCase{"a joined last letter takes its final form", u"\u0628\u0628", u"\uFE91\uFE90"},
        ShapeCase{"hamza does not join", u"\u0621\u0628 \u0628\u0621 ",
                  u"\uFE80\uFE8F \uFE8F\uFE80 "},
        ShapeCase{"yeh with hamza joins on both sides", u"\u0628\u0626\u0631",
                  u"\uFE91\uFE8C\uFEAE"},
        ShapeCase{"vowel signs do not break a join", u"\u0628\u064E\u062A\u064F",
                  u"\uFE91\u064E\uFE96\u064F"},
        ShapeCase{"other text is untouched", u"abc 12 \u05D0", u"abc 12 \u05D0"},
        ShapeCase{"empty", u"", u""}));

// Every letter's four contexts against Qt's copy of the Unicode character
// data: each form must decompose to the letter with the right tag.
TEST(ArabicShaper, EveryLetterTakesTheUnicodeFormOfItsContext) {
    // Letters that join on both sides. Hamza, U+0621, is in neither this list nor the next, so the
    // table below expects its isolated form in all four contexts.
    const QString dual = QString::fromUtf16(u"\u0626\u0628\u062A\u062B\u062C\u062D\u062E"
                                            u"\u0633\u0634\u0635\u0636\u0637\u0638\u0639"
                                            u"\u063A\u0641\u0642\u0643\u0644\u0645\u0646"
                                            u"\u0647\u064A");
    const QString joinsBefore = QString::fromUtf16(
        u"\u0622\u0623\u0624\u0625\u0627\u0629\u062F\u0630\u0631\u0632\u0648\u0649");
    // Beh joins on both sides, so it offers a join wherever it stands, and it forms no ligature
    // with the tested letter, which keeps the indexes 0 and 1 below valid.
    const QString beh = QString(QChar(0x0628));
    for (char16_t letter = 0x0621; letter <= 0x064A; ++letter) {
        const QString l = QString(QChar(letter));
        // The space matters: an unjoined letter at the very end would come back unchanged and have
        // no tag to check.
        const QChar isolated = CArabicShaper::Shape(l + u' ')[0];
        const QChar initial = CArabicShaper::Shape(l + beh)[0];
        const QChar final = CArabicShaper::Shape(beh + l + u' ')[1];
        const QChar medial = CArabicShaper::Shape(beh + l + beh)[1];
        const bool isDual = dual.contains(QChar(letter));
        const bool isRight = joinsBefore.contains(QChar(letter));
        if (letter >= 0x063B && letter <= 0x0640) { // no presentation forms
            EXPECT_EQ(isolated, QChar(letter));
            EXPECT_EQ(medial, QChar(letter));
            continue;
        }
        // A letter that joins only backwards ignores the beh after it: alef between two behs gives
        // U+FE8E, its final form.
        struct {
            QChar form;
            QChar::Decomposition tag;
        } expected[] = {
            {isolated, QChar::Isolated},
            {initial, isDual ? QChar::Initial : QChar::Isolated},
            {final, isDual || isRight ? QChar::Final : QChar::Isolated},
            {medial, isDual    ? QChar::Medial
                     : isRight ? QChar::Final
                               : QChar::Isolated},
        };
        for (const auto& e : expected) {
            EXPECT_EQ(QChar::decompositionTag(e.form.unicode()), e.tag)
                << std::hex << int(letter) << " gave " << int(e.form.unicode());
            // The tag alone would also accept the right form of a wrong letter.
            EXPECT_EQ(QChar::decomposition(e.form.unicode()), l)
                << std::hex << int(letter) << " gave " << int(e.form.unicode());
        }
    }
}

TEST(ArabicShaper, LamAlefLigaturesAreTheUnicodeOnes) {
    for (char16_t alef : {u'\u0622', u'\u0623', u'\u0625', u'\u0627'}) {
        // No trailing space is needed here, since the ligature forms even at the end of the text.
        const QString pair = QString(QChar(0x0644)) + QChar(alef);
        const QChar isolated = CArabicShaper::Shape(pair)[0];
        const QChar final = CArabicShaper::Shape(QChar(0x0628) + pair)[1];
        EXPECT_EQ(QChar::decompositionTag(isolated.unicode()), QChar::Isolated);
        EXPECT_EQ(QChar::decomposition(isolated.unicode()), pair);
        EXPECT_EQ(QChar::decompositionTag(final.unicode()), QChar::Final);
        EXPECT_EQ(QChar::decomposition(final.unicode()), pair);
    }
}

TEST(ArabicShaper, ReverseForDisplayKeepsDigitRunsAndCharactersWhole) {
    // Digit runs change places but keep their inner order: reversing "12 ab 345" unit by unit
    // would give "543 ba 21".
    const struct {
        const char16_t* input;
        const char16_t* expected;
    } cases[] = {
        {u"abc", u"cba"},
        {u"abc 123", u"123 cba"},
        {u"12 ab 345", u"345 ba 12"},
        {u"\u0628 \u0661\u0662\u0663", u"\u0661\u0662\u0663 \u0628"}, // Arabic-Indic digits
        {u"\u0628\u064E\u062A", u"\u062A\u0628\u064E"}, // the vowel stays after its letter
        {u"a\U0001F600b", u"b\U0001F600a"},             // a surrogate pair stays whole
        {u"", u""},
    };
    for (const auto& c : cases) {
        const QString input = QString::fromUtf16(c.input);
        EXPECT_EQ(Units(CArabicShaper::ReverseForDisplay(input)),
                  Units(QString::fromUtf16(c.expected)))
            << Units(input);
    }
}

} // namespace
