/*
 * Checks how a field language converts between single bytes and Unicode text, and which characters
 * its keyboard layouts offer. Selecting a language applies overlays to a base byte table and fills
 * layout slots. A layout key gives a byte, and planes 1 and 2 turn that byte into one or two
 * UTF-16 units. Expected values come from three sources: literal characters, the raw table
 * resources decoded again here, and a separately written language table. The tests share no
 * objects, but the loops over ids, slots and keys depend on the same numbering, so a renumbered
 * key or slot affects many of them.
 */
#include "fieldlanguage.h"

#include "chartableresources.h"
#include "scriptedprompter.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Taking ints lets callers mix values above 0x7F, such as 0xCC, with character literals and loop
// variables. Each is cut to one byte, and a zero is kept as a real byte, since nothing here goes
// through a C string.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray result;
    for (int v : values)
        result.append(static_cast<char>(v));
    return result;
}

// Each argument becomes exactly one UTF-16 unit, so a pair such as 0x0251 and a colon has size 2
// even where the byte form is a single byte.
QString Units(std::initializer_list<char16_t> units) {
    QString result;
    for (char16_t u : units)
        result.append(QChar(u));
    return result;
}

// Starts from a fresh object on every call, so nothing from an earlier language can show through.
// Tests about switching languages need one object of their own instead.
CFieldLanguage Language(int id) {
    CFieldLanguage language;
    language.SetLanguage(id);
    return language;
}

// Every language id, 1 (stored as English) included.
std::vector<int> AllIds() {
    // Bounded by the class constant, so loops using this list pick up a new id when the count
    // grows. The literal tables further down do not.
    std::vector<int> ids;
    for (int id = 0; id < CFieldLanguage::kLanguageCount; ++id)
        ids.push_back(id);
    return ids;
}

// The characters a layout slot shows on the keyboard: keys 0..46 without 13
// (never placed) read through plane 1.
std::set<char16_t> VisibleCharacters(const CFieldLanguage& language, int slot) {
    // Key 47, the space bar, is left out by the kKeys - 1 bound. The set merges characters that
    // sit on several keys, so it can answer whether a character is offered but not where.
    std::set<char16_t> result;
    for (int k = 0; k < CFieldLanguage::kKeys - 1; ++k) {
        if (k != 13)
            result.insert(language.Plane1(language.Layout(slot)[k]));
    }
    return result;
}

// Plane 1 of a language: the base table with the overlay resources applied in
// order, each read in its resource form (low, high, little-endian units).
std::array<char16_t, 256> ExpectedPlane1(const std::vector<int>& overlays) {
    // Starts with every byte reading as its own number and then patches five exceptions. Overlays
    // come after that and a later one wins where ranges overlap, so the order of the list matters:
    // for Kazakh, 202 has to come before 261.
    std::array<char16_t, 256> plane{};
    for (int b = 0; b < 256; ++b)
        plane[size_t(b)] = char16_t(b);
    plane[0x80] = 0x20AC;
    plane[0x8C] = 0x0152;
    plane[0x9C] = 0x0153;
    plane[0x91] = 0x2018;
    plane[0x92] = 0x2019;
    for (int resource : overlays) {
        const QByteArrayView data = CCharTableResources::Find(resource);
        EXPECT_GE(data.size(), 2) << resource;
        // The ASSERT macros need a void function and this one returns a table, so a short resource
        // is recorded as a failure above and then skipped here before its range bytes are read.
        if (data.size() < 2)
            continue;
        const int low = uint8_t(data[0]);
        const int high = uint8_t(data[1]);
        EXPECT_EQ(data.size(), 2 + 2 * (high - low + 1)) << resource;
        // The range is inclusive: 0x91 to 0xA2 is 18 units and needs 2 + 36 = 38 bytes. The second
        // condition keeps a truncated resource from being read past its end. With an int counter,
        // a range ending at 0xFF still terminates.
        for (int b = low; b <= high && 3 + 2 * (b - low) < data.size(); ++b)
            plane[size_t(b)] =
                char16_t(uint8_t(data[2 + 2 * (b - low)]) | uint8_t(data[3 + 2 * (b - low)]) << 8);
    }
    return plane;
}

// ---------------------------------------------------------------------------
// Conversion edge cases.

TEST(FieldLanguageConversion, RussianMir) {
    CFieldLanguage russian = Language(CFieldLanguage::Russian);
    const QString mir = QString::fromUtf8("Мир");
    // The Cyrillic capitals and small letters run in Unicode order from 0xC0 = U+0410. М is
    // U+041C, 12 further on, giving 0xCC; и is U+0438, 40 further on, giving 0xE8.
    EXPECT_EQ(russian.FromUnicode(mir), Bytes({0xCC, 0xE8, 0xF0}));
    EXPECT_EQ(russian.ToUnicode(Bytes({0xCC, 0xE8, 0xF0})), mir);
}

TEST(FieldLanguageConversion, EnglishLatinAndEuro) {
    CFieldLanguage english = Language(CFieldLanguage::English);
    EXPECT_EQ(english.FromUnicode(QString::fromUtf8("é")), Bytes({0xE9}));
    // é already has its Unicode number as its byte, but œ is U+0153 and does not fit in one. It
    // converts only through the base table's exception at 0x9C, as € does through 0x80.
    EXPECT_EQ(english.FromUnicode(QString::fromUtf8("œ")), Bytes({0x9C}));
    EXPECT_EQ(english.FromUnicode(QString::fromUtf8("€")), Bytes({0x80}));
    EXPECT_EQ(english.FromUnicode(QString::fromUtf8("aŒ‘’b")), Bytes({'a', 0x8C, 0x91, 0x92, 'b'}));
    EXPECT_EQ(english.ToUnicode(Bytes({0xE9, 0x9C, 0x80})), QString::fromUtf8("éœ€"));
}

TEST(FieldLanguageConversion, EnglishCyrillicBecomesSpace) {
    CFieldLanguage english = Language(CFieldLanguage::English);
    // A character the language has no byte for costs one space rather than vanishing, so the
    // characters around it keep their positions.
    EXPECT_EQ(english.FromUnicode(QString::fromUtf8("aЖb")), QByteArray("a b"));
    EXPECT_EQ(english.FromUnicode(QString::fromUtf8("Ж")), QByteArray(" "));
}

TEST(FieldLanguageConversion, PhoneticFun) {
    CFieldLanguage ipa = Language(CFieldLanguage::Phonetic);
    EXPECT_EQ(ipa.ToUnicode(Bytes({0x66, 0x41, 0x6E})), Units({u'f', 0x028C, u'n'}));
    EXPECT_EQ(ipa.FromUnicode(Units({u'f', 0x028C, u'n'})), Bytes({0x66, 0x41, 0x6E}));
}

TEST(FieldLanguageConversion, PhoneticLongVowelIsOneByte) {
    CFieldLanguage ipa = Language(CFieldLanguage::Phonetic);
    const QString longA = Units({0x0251, u':'});
    // The conversion has to look one unit ahead: ɑ followed by a colon must be taken as a pair and
    // both units consumed. Otherwise the result would be a byte for ɑ plus a separate colon byte.
    EXPECT_EQ(ipa.FromUnicode(longA), Bytes({0x52}));
    EXPECT_EQ(ipa.ToUnicode(Bytes({0x52})), longA);
    // The at sign reads the same way; the conversion back picks 0x52.
    EXPECT_EQ(ipa.ToUnicode(Bytes({0x40})), longA);
    // Inside a text, followed by more characters.
    EXPECT_EQ(ipa.FromUnicode(Units({u'f', 0x0251, u':', u'm'})), Bytes({0x66, 0x52, 0x6D}));
    // A lone ɑ (no colon) becomes a single-unit byte, not the long vowel.
    EXPECT_EQ(ipa.FromUnicode(Units({0x0251, u'm'})), Bytes({0x51, 0x6D}));
}

TEST(FieldLanguageConversion, PhoneticOtherLongVowels) {
    CFieldLanguage ipa = Language(CFieldLanguage::Phonetic);
    EXPECT_EQ(ipa.ToUnicode(QByteArray("HJLW")),
              Units({u'u', u':', 0x0131, u':', 0x0254, u':', 0x0259, u':'}));
    // Four pairs in a row check that the conversion advances by two units after each match. Plain
    // u has a byte of its own, 0x75, yet the colon behind it makes 0x48 the right choice.
    EXPECT_EQ(ipa.FromUnicode(Units({u'u', u':', 0x0131, u':', 0x0254, u':', 0x0259, u':'})),
              QByteArray("HJLW"));
}

TEST(FieldLanguageConversion, PhoneticDotlessIDependsOnPosition) {
    CFieldLanguage ipa = Language(CFieldLanguage::Phonetic);
    // ı is plane 1 of 0x49, 0x4A (with a colon) and 0x69.
    EXPECT_EQ(ipa.FromUnicode(Units({u'b', 0x0131, u't'})), Bytes({0x62, 0x69, 0x74}));
    // With nothing after it, ı takes 0x49; with a t after it, it takes 0x69. Both bytes read back
    // as ı, so the text survives although the bytes differ. Comparisons of bytes therefore depend
    // on whether a character stands last.
    EXPECT_EQ(ipa.FromUnicode(Units({u'b', 0x0131})), Bytes({0x62, 0x49}));
    EXPECT_EQ(ipa.FromUnicode(Units({0x0131})), Bytes({0x49}));
}

TEST(FieldLanguageConversion, PhoneticLetterXHasNoByte) {
    CFieldLanguage ipa = Language(CFieldLanguage::Phonetic);
    // Byte 0x78, the letter's usual place, reads as æ here, so x is nowhere in the table and falls
    // back to a space.
    EXPECT_EQ(ipa.FromUnicode(QStringLiteral("axb")), QByteArray("a b"));
    EXPECT_EQ(ipa.ToUnicode(QByteArray("x")), Units({0x00E6}));
}

TEST(FieldLanguageConversion, KazakhLettersReplaceQuotes) {
    EXPECT_EQ(Language(CFieldLanguage::Kazakh).Plane1(0x91), u'\u04D9');
    EXPECT_EQ(Language(CFieldLanguage::Russian).Plane1(0x91), u'\u2018');
    EXPECT_EQ(Language(CFieldLanguage::Kazakh).ToUnicode(Bytes({0x91})), Units({0x04D9}));
    EXPECT_EQ(Language(CFieldLanguage::Russian).ToUnicode(Bytes({0x91})), Units({0x2018}));
    // 0xA2 is the last byte of the Kazakh range and 0xA3 the first one past it, so this pair of
    // checks catches a range that is one too short or too long.
    EXPECT_EQ(Language(CFieldLanguage::Kazakh).Plane1(0xA2), u'\u04BA');
    EXPECT_EQ(Language(CFieldLanguage::Kazakh).Plane1(0xA3), u'\u00A3'); // base table again
}

TEST(FieldLanguageConversion, IdOneIsEnglish) {
    CFieldLanguage one = Language(1);
    CFieldLanguage english = Language(CFieldLanguage::English);
    // The id is normalized when it is set, so the getter reports 0 and not the 1 that was passed
    // in.
    EXPECT_EQ(one.LanguageId(), 0);
    EXPECT_EQ(one.NameId(), 3001);
    EXPECT_EQ(one.Code(), english.Code());
    EXPECT_EQ(one.FontCharSet(), english.FontCharSet());
    EXPECT_EQ(one.HasNationalPage(), english.HasNationalPage());
    EXPECT_EQ(one.AccentPageSlot(), english.AccentPageSlot());
    EXPECT_EQ(one.LayoutCount(), english.LayoutCount());
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(one.Plane1(static_cast<uint8_t>(b)), english.Plane1(static_cast<uint8_t>(b)));
        EXPECT_EQ(one.Plane2(static_cast<uint8_t>(b)), english.Plane2(static_cast<uint8_t>(b)));
    }
    for (int slot = 0; slot < CFieldLanguage::kSlots; ++slot) {
        EXPECT_EQ(one.Layout(slot), english.Layout(slot));
        EXPECT_EQ(one.LayoutFlags(slot), english.LayoutFlags(slot));
    }
}

TEST(FieldLanguageConversion, NormalizeId) {
    // The ids kept as they are run from 0 to 27 without 1. Everything else tried here, negative or
    // too large, falls back to 0.
    EXPECT_EQ(CFieldLanguage::NormalizeId(0), 0);
    EXPECT_EQ(CFieldLanguage::NormalizeId(1), 0);
    EXPECT_EQ(CFieldLanguage::NormalizeId(2), 2);
    EXPECT_EQ(CFieldLanguage::NormalizeId(27), 27);
    EXPECT_EQ(CFieldLanguage::NormalizeId(28), 0);
    EXPECT_EQ(CFieldLanguage::NormalizeId(-1), 0);
    EXPECT_EQ(CFieldLanguage::NormalizeId(255), 0);
    EXPECT_EQ(CFieldLanguage::NameIdOf(0), 3001);
    EXPECT_EQ(CFieldLanguage::NameIdOf(1), 3001);
    // The name lookup normalizes first: 99 becomes 0, whose name is 3001. From id 2 on the name is
    // 3000 plus the id, so 16 gives 3016, while 0 breaks that pattern.
    EXPECT_EQ(CFieldLanguage::NameIdOf(99), 3001);
    EXPECT_EQ(CFieldLanguage::NameIdOf(16), 3016);
    EXPECT_EQ(Language(99).LanguageId(), 0);
    EXPECT_EQ(Language(27).NameId(), 3027);
}

TEST(FieldLanguageConversion, HebrewUndefinedByteReadsAsZero) {
    CFieldLanguage hebrew = Language(CFieldLanguage::Hebrew);
    EXPECT_EQ(hebrew.Plane1(0xCA), 0);
    const QString text = hebrew.ToUnicode(Bytes({0xE0, 0xCA, 0xE1}));
    // An undefined byte still yields one unit, so three bytes give three units with a zero in the
    // middle. Code that treats the text as ending at the first zero would lose the last letter.
    // The size is asserted first because the indexing below relies on it.
    ASSERT_EQ(text.size(), 3);
    EXPECT_EQ(text[0].unicode(), 0x05D0);
    EXPECT_EQ(text[1].unicode(), 0x0000);
    EXPECT_EQ(text[2].unicode(), 0x05D1);
}

TEST(FieldLanguageConversion, CapacityLimitsOutput) {
    CFieldLanguage english = Language(CFieldLanguage::English);
    // The second argument is an upper limit on the bytes produced, not a fixed width: 3 cuts six
    // letters down to three, and 10 neither pads nor lengthens a text of three.
    EXPECT_EQ(english.FromUnicode(QStringLiteral("abcdef"), 3), QByteArray("abc"));
    EXPECT_EQ(english.FromUnicode(QStringLiteral("abc"), 10), QByteArray("abc"));
    EXPECT_EQ(english.FromUnicode(QString(), 0), QByteArray());
    // A long text for a sound key: at most 255 bytes.
    const QString longText(300, QLatin1Char('k'));
    // The explicit qsizetype is needed because size() and the literal 255 have different types,
    // from which std::min could not deduce one.
    EXPECT_EQ(english.FromUnicode(longText, std::min<qsizetype>(longText.size(), 255)).size(), 255);
}

// ---------------------------------------------------------------------------
// The table overlays.

TEST(FieldLanguageTables, BaseTable) {
    CFieldLanguage english = Language(CFieldLanguage::English);
    // English has no overlays, so it shows the base table bare. An empty plane 2 means that each
    // byte reads as a single unit.
    for (int b = 0; b < 256; ++b) {
        char16_t expected = static_cast<char16_t>(b);
        switch (b) {
        case 0x80:
            expected = 0x20AC;
            break;
        case 0x8C:
            expected = 0x0152;
            break;
        case 0x9C:
            expected = 0x0153;
            break;
        case 0x91:
            expected = 0x2018;
            break;
        case 0x92:
            expected = 0x2019;
            break;
        }
        EXPECT_EQ(english.Plane1(static_cast<uint8_t>(b)), expected) << b;
        EXPECT_EQ(english.Plane2(static_cast<uint8_t>(b)), 0) << b;
    }
}

TEST(FieldLanguageTables, CyrillicOverlayStartsAtA8) {
    CFieldLanguage russian = Language(CFieldLanguage::Russian);
    EXPECT_EQ(russian.Plane1(0x80), u'\u20AC'); // base table
    // The overlay leaves bytes below 0xA8 alone, so the euro sign and the curly quotes of the base
    // table remain available in Russian. 0xA7 and 0xA8 below sit on either side of that border.
    EXPECT_EQ(russian.Plane1(0xA5), u'\u00A5'); // base table (windows-1251 has Ґ)
    EXPECT_EQ(russian.Plane1(0xA7), u'\u00A7');
    EXPECT_EQ(russian.Plane1(0xA8), u'\u0401'); // Ё
    EXPECT_EQ(russian.Plane1(0xB9), u'\u2116'); // №
    EXPECT_EQ(russian.Plane1(0xC0), u'\u0410');
    EXPECT_EQ(russian.Plane1(0xFF), u'\u044F');
}

TEST(FieldLanguageTables, CentralEuropeanUndefinedBytesKeepTheirNumbers) {
    CFieldLanguage czech = Language(10);
    // Undefined bytes are not handled alike in all tables. Here they read as their own number,
    // whereas the Hebrew table gives zero, so zero cannot be used as a general test for an
    // undefined byte.
    for (int b : {0x81, 0x83, 0x88, 0x90, 0x98})
        EXPECT_EQ(czech.Plane1(static_cast<uint8_t>(b)), b) << b;
    EXPECT_EQ(czech.Plane1(0x8A), u'\u0160'); // Š
    EXPECT_EQ(czech.Plane1(0xF8), u'\u0159'); // ř
    EXPECT_EQ(czech.Plane1(0x80), u'\u20AC');
}

TEST(FieldLanguageTables, BalticUndefinedBytes) {
    CFieldLanguage latvian = Language(5);
    // U+F8FC and U+F8FD lie in the Unicode private use area: they have no standard character but
    // keep the two bytes distinct, so each can convert back to itself.
    EXPECT_EQ(latvian.Plane1(0xA1), u'\uF8FC');
    EXPECT_EQ(latvian.Plane1(0xA5), u'\uF8FD');
    // 0x8C and 0x9C matter most in this list. The base table reads them as Œ and œ, so getting the
    // plain numbers back shows that the overlay replaces those base entries as well.
    for (int b : {0x81, 0x83, 0x88, 0x8A, 0x8C, 0x90, 0x98, 0x9A, 0x9C, 0x9F})
        EXPECT_EQ(latvian.Plane1(static_cast<uint8_t>(b)), b) << b;
    EXPECT_EQ(latvian.Plane1(0xE2), u'\u0101'); // ā
    EXPECT_EQ(latvian.Plane1(0x8E), u'\u02C7'); // ˇ
}

TEST(FieldLanguageTables, GreekUndefinedBytes) {
    CFieldLanguage greek = Language(15);
    EXPECT_EQ(greek.Plane1(0xAA), u'\uF8F9');
    EXPECT_EQ(greek.Plane1(0xD2), u'\uF8FA');
    EXPECT_EQ(greek.Plane1(0xFF), u'\uF8FB');
    // As in the Baltic table, 0x8C and 0x9C must lose their base readings Œ and œ here and fall
    // back to their own numbers.
    for (int b :
         {0x81, 0x88, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x98, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F})
        EXPECT_EQ(greek.Plane1(static_cast<uint8_t>(b)), b) << b;
    EXPECT_EQ(greek.Plane1(0xE1), u'\u03B1'); // α
    EXPECT_EQ(greek.Plane1(0xF2), u'\u03C2'); // ς
}

TEST(FieldLanguageTables, HebrewUndefinedBytesAreZero) {
    CFieldLanguage hebrew = Language(CFieldLanguage::Hebrew);
    // The overlay writes real zeros over the base entries: 0x8C and 0x9C would otherwise still
    // read as Œ and œ. The round trip test skips such bytes because U+0000 does not lead back to
    // any one of them.
    for (int b : {0x81, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F,
                  0xCA, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xFB, 0xFC, 0xFF})
        EXPECT_EQ(hebrew.Plane1(static_cast<uint8_t>(b)), 0) << b;
    EXPECT_EQ(hebrew.Plane1(0xE0), u'\u05D0');
    EXPECT_EQ(hebrew.Plane1(0xFA), u'\u05EA');
    EXPECT_EQ(hebrew.Plane1(0xA4), u'\u20AA');
}

TEST(FieldLanguageTables, ArabicAllBytesDefined) {
    CFieldLanguage arabic = Language(CFieldLanguage::Arabic);
    // The counter is an int because a uint8_t would wrap from 0xFF to 0 and never reach 0x100.
    for (int b = 0x80; b < 0x100; ++b)
        EXPECT_NE(arabic.Plane1(static_cast<uint8_t>(b)), 0) << b;
    EXPECT_EQ(arabic.Plane1(0x81), u'\u067E');
    EXPECT_EQ(arabic.Plane1(0xC7), u'\u0627');
    EXPECT_EQ(arabic.Plane1(0xE1), u'\u0644');
}

TEST(FieldLanguageTables, TurkishUndefinedBytes) {
    CFieldLanguage turkish = Language(CFieldLanguage::Turkish);
    // This table mixes both conventions: 0x81 keeps its own number while the undefined bytes in
    // the loop below read as zero.
    EXPECT_EQ(turkish.Plane1(0x81), u'\u0081');
    for (int b : {0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E})
        EXPECT_EQ(turkish.Plane1(static_cast<uint8_t>(b)), 0) << b;
    EXPECT_EQ(turkish.Plane1(0xF0), u'\u011F'); // ğ
    EXPECT_EQ(turkish.Plane1(0xFD), u'\u0131'); // ı
    EXPECT_EQ(turkish.Plane1(0xDD), u'\u0130'); // İ
}

TEST(FieldLanguageTables, PhoneticPlanes) {
    // Plane 1 for the bytes 0x41..0x78 as the phonetic symbols table lists it;
    // every other byte keeps the base table.
    struct Row {
        const char* bytes;
        std::vector<char16_t> units; // empty: unchanged
    };
    // Each string lists bytes as characters, paired by position with the units: A (0x41) reads as
    // U+028C, B stays U+0042, C (0x43) reads as U+02A7. The doubled backslash in one row is a
    // single byte, 0x5C.
    const Row rows[] = {
        {"ABCDEFG", {0x028C, 0x0042, 0x02A7, 0x00F0, 0x025C, 0x025B, 0x02A4}},
        {"HIJKLMN", {0x0075, 0x0131, 0x0131, 0x004B, 0x0254, 0x004D, 0x014B}},
        {"OPQRSTU", {0x0050, 0x0254, 0x0251, 0x0251, 0x0283, 0x03B8, 0x0055}},
        {"VWXYZ", {0x03C5, 0x0259, 0x0058, 0x0059, 0x0292}},
        {"[\\]^_`", {}},
        {"abcdefgh", {}},
        {"i", {0x0131}},
        {"jklmnop", {}},
        {"q", {0x0259}},
        {"rstuvw", {}},
        {"x", {0x00E6}},
    };
    CFieldLanguage ipa = Language(CFieldLanguage::Phonetic);
    std::array<char16_t, 256> expected = ExpectedPlane1({});
    // The at sign lies just below the range the rows cover, so its first unit is set by hand. Its
    // second unit, the colon, is checked with plane 2.
    expected[0x40] = 0x0251;
    for (const Row& row : rows) {
        const std::string bytes(row.bytes);
        // A row that is not empty needs exactly one unit per byte, or the indexing below would run
        // past its units. This check stops the test before that happens.
        ASSERT_TRUE(row.units.empty() || row.units.size() == bytes.size()) << row.bytes;
        for (size_t i = 0; i < bytes.size(); ++i)
            expected[uint8_t(bytes[i])] =
                row.units.empty() ? char16_t(uint8_t(bytes[i])) : row.units[i];
    }
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(ipa.Plane1(static_cast<uint8_t>(b)), expected[size_t(b)]) << b;
    // Plane 2: a colon after H, J, L, R, W and the at sign, nothing elsewhere.
    for (int b = 0; b < 256; ++b) {
        // These are the six bytes that stand for two characters. Q, 0x51, reads as ɑ in plane 1
        // just as R does, and only the missing colon here tells the two apart.
        const bool colon = b == 0x40 || b == 'H' || b == 'J' || b == 'L' || b == 'R' || b == 'W';
        EXPECT_EQ(ipa.Plane2(static_cast<uint8_t>(b)), colon ? u':' : 0) << b;
    }
}

TEST(FieldLanguageTables, KazakhLettersFrom0x91To0xA2) {
    const char16_t letters[] = {0x04D9, 0x0456, 0x04A3, 0x0493, 0x04AF, 0x04B1,
                                0x049B, 0x04E9, 0x04BB, 0x04D8, 0x0406, 0x04A2,
                                0x0492, 0x04AE, 0x04B0, 0x049A, 0x04E8, 0x04BA};
    CFieldLanguage kazakh = Language(CFieldLanguage::Kazakh);
    CFieldLanguage russian = Language(CFieldLanguage::Russian);
    // Kazakh is the Cyrillic table with 18 bytes replaced, and the array holds one letter for each
    // of them: 0x91 is entry 0 and 0xA2 is entry 17. The other bytes must equal the Russian ones,
    // which fails if the Cyrillic overlay is left out.
    for (int b = 0; b < 256; ++b) {
        const bool own = b >= 0x91 && b <= 0xA2;
        EXPECT_EQ(kazakh.Plane1(uint8_t(b)), own ? letters[b - 0x91] : russian.Plane1(uint8_t(b)))
            << b;
    }
}

// Every byte whose reading is unique among the 256 (one unit, or two units that
// no other byte has) converts back to itself, alone and inside a text.
TEST(FieldLanguageTables, UniqueBytesRoundTripInEveryLanguage) {
    for (int id : AllIds()) {
        SCOPED_TRACE(id);
        CFieldLanguage language = Language(id);
        for (int b = 1; b < 256; ++b) {
            const uint8_t byte = static_cast<uint8_t>(b);
            const char16_t u1 = language.Plane1(byte);
            const char16_t u2 = language.Plane2(byte);
            if (u1 == 0)
                continue; // undefined: reads as U+0000
            // The count includes the byte itself, so 1 means unique. A single-unit byte is
            // compared on plane 1 only and so also loses to pairs that begin the same way:
            // phonetic u, 0x75, is skipped because 0x48 reads as u plus a colon. 0x48 compares
            // both units and stays in.
            int same = 0;
            for (int o = 0; o < 256; ++o) {
                const uint8_t other = static_cast<uint8_t>(o);
                if (u2 == 0 ? language.Plane1(other) == u1
                            : language.Plane1(other) == u1 && language.Plane2(other) == u2)
                    ++same;
            }
            if (same != 1)
                continue;
            const QByteArray alone(1, static_cast<char>(byte));
            EXPECT_EQ(language.FromUnicode(language.ToUnicode(alone)), alone) << b;
            // A character can convert differently at the end of a text than before another one, so
            // the byte is also tried between two spaces.
            const QByteArray inside = Bytes({' ', b, ' '});
            EXPECT_EQ(language.FromUnicode(language.ToUnicode(inside)), inside) << b;
        }
    }
}

// ---------------------------------------------------------------------------
// Layouts.

// The language table written out independently of the program's own tables:
// for each id its name, code, table overlays in the order they are applied,
// national layouts (slots 2 and 3), second-character layouts (slots 6 and 7),
// accent page layouts with the slot they start at, font character set and
// second-character mode.
struct LanguageRow {
    int id;
    int nameId;
    const char* code;
    std::vector<int> overlays;
    // An empty {} in a row fills these arrays with zeros, and zero means no layout. The two
    // national layouts come as a pair, so testing the first one is enough.
    std::array<int, 2> national;
    // These two are independent: Hebrew has 253 for slot 6 and nothing for slot 7, so each entry
    // needs its own test for zero.
    std::array<int, 2> second;
    // Two layout resources, then a slot number: {218, 219, 4} puts 218 in slot 4 and 219 in slot
    // 5. For English the number is 2, because no national layouts take that place.
    std::array<int, 3> accent;
    int charSet;
    int secondCharMode;
};

// Id 1 has no row since setting it gives id 0, which would contradict the row's own id. Layouts
// 218 and 219 are shared by many languages, so changing either affects them all.
const LanguageRow kLanguageTable[] = {
    {0, 3001, "EN", {}, {}, {}, {218, 219, 2}, 1, 0},
    {2, 3002, "RU", {202}, {200, 201}, {}, {}, 204, 0},
    {3, 3003, "IPA", {204}, {}, {}, {}, 1, 1},
    {4, 3004, "DE", {}, {208, 209}, {}, {218, 219, 4}, 0, 0},
    {5, 3005, "LV", {207}, {212, 213}, {}, {218, 219, 4}, 186, 0},
    {6, 3006, "ES", {}, {210, 211}, {}, {218, 219, 4}, 0, 0},
    {7, 3007, "FI", {}, {214, 215}, {}, {218, 219, 4}, 0, 0},
    {8, 3008, "FR", {}, {220, 221}, {}, {218, 219, 4}, 0, 0},
    {9, 3009, "BG", {202}, {222, 223}, {}, {}, 204, 0},
    {10, 3010, "CS", {206}, {224, 225}, {}, {218, 219, 4}, 238, 0},
    {11, 3011, "DA", {}, {226, 227}, {}, {218, 219, 4}, 0, 0},
    {12, 3012, "NL", {}, {228, 229}, {}, {218, 219, 4}, 0, 0},
    {13, 3013, "ET", {207}, {230, 231}, {}, {218, 219, 4}, 186, 0},
    {14, 3014, "FO", {}, {232, 233}, {}, {218, 219, 4}, 0, 0},
    {15, 3015, "EL", {216}, {234, 235}, {}, {}, 161, 0},
    {16, 3016, "HE", {217}, {236, 237}, {253, 0}, {}, 177, 2},
    {17, 3017, "HU", {206}, {238, 239}, {}, {218, 219, 4}, 238, 0},
    {18, 3018, "IT", {}, {240, 241}, {}, {218, 219, 4}, 0, 0},
    {19, 3019, "NO", {}, {242, 243}, {}, {218, 219, 4}, 0, 0},
    {20, 3020, "PL", {206}, {244, 245}, {}, {218, 219, 4}, 238, 0},
    {21, 3021, "SV", {}, {246, 247}, {}, {218, 219, 4}, 0, 0},
    {22, 3022, "AR", {248}, {249, 250}, {251, 252}, {}, 178, 2},
    {23, 3023, "UR", {202}, {254, 255}, {}, {}, 204, 0},
    {24, 3024, "TU", {256}, {257, 258}, {}, {259, 260, 4}, 162, 0},
    {25, 3025, "KK", {202, 261}, {262, 263}, {}, {}, 204, 0},
    {26, 3026, "LT", {207}, {264, 265}, {}, {218, 219, 4}, 186, 0},
    {27, 3027, "HR", {206}, {266, 267}, {}, {218, 219, 4}, 238, 0},
};

// The slot holds the layout resource: its flags without bit 7, and its 48 key
// codes or, in the sparse form, its (key, code) pairs with the other keys 0.
void ExpectLayout(const CFieldLanguage& language, int resource, int slot) {
    SCOPED_TRACE(testing::Message() << "layout " << resource << " in slot " << slot);
    const QByteArrayView data = CCharTableResources::Find(resource);
    // A failed ASSERT leaves only this helper. The calling test records the failure and goes on
    // with the next layout.
    ASSERT_FALSE(data.isEmpty());
    const uint8_t flags = uint8_t(data[0]);
    // Bit 7 describes how the resource is stored, not the layout itself, so it must not reach the
    // slot's flags: a stored 0x83 is seen as 0x03.
    EXPECT_EQ(language.LayoutFlags(slot), flags & 0x7F);
    std::array<uint8_t, CFieldLanguage::kKeys> keys{};
    if (flags & 0x80) {
        // After the flags byte come pairs, so a resource of flags, 5, 0x20 sets key 5 to a space
        // and leaves the other keys zero. Testing i + 1 stops a stray last byte from being read as
        // half a pair.
        for (qsizetype i = 1; i + 1 < data.size(); i += 2)
            keys[uint8_t(data[i])] = uint8_t(data[i + 1]);
    } else {
        // The full form has a fixed size of one flags byte and 48 codes, 49 in all. Asserting it
        // first keeps the copy below within the data.
        ASSERT_EQ(data.size(), 1 + CFieldLanguage::kKeys);
        for (int k = 0; k < CFieldLanguage::kKeys; ++k)
            keys[size_t(k)] = uint8_t(data[1 + k]);
    }
    EXPECT_EQ(language.Layout(slot), keys);
}

TEST(FieldLanguageLayouts, RowsOfTheLanguageTable) {
    for (const LanguageRow& row : kLanguageTable) {
        SCOPED_TRACE(row.id);
        CFieldLanguage language = Language(row.id);
        EXPECT_EQ(language.LanguageId(), row.id);
        EXPECT_EQ(language.NameId(), row.nameId);
        EXPECT_EQ(language.Code(), QString::fromLatin1(row.code));
        EXPECT_EQ(language.FontCharSet(), row.charSet);
        EXPECT_EQ(language.SecondCharMode(), row.secondCharMode);
        // Only English and the phonetic alphabet go without a national page, which is why this is
        // tested by id and not through the row's national column.
        EXPECT_EQ(language.HasNationalPage(), row.id != 0 && row.id != 3);
        EXPECT_EQ(language.AccentPageSlot(), row.accent[2]);
        // Slots 0 and 1 hold the US layouts; each national or accent page adds two.
        EXPECT_EQ(language.LayoutCount(), 2 + (row.national[0] ? 2 : 0) + (row.accent[0] ? 2 : 0));

        if (row.national[0]) {
            ExpectLayout(language, row.national[0], 2);
            ExpectLayout(language, row.national[1], 3);
            EXPECT_EQ(language.LayoutFlags(2), 0x00);
            // In both kinds of page the shifted layout has the two lowest bits set and the normal
            // one has them clear; accent pages add 0x04 to that, giving 0x04 and 0x07 below.
            EXPECT_EQ(language.LayoutFlags(3), 0x03);
        }
        if (row.accent[0]) {
            ExpectLayout(language, row.accent[0], row.accent[2]);
            ExpectLayout(language, row.accent[1], row.accent[2] + 1);
            EXPECT_EQ(language.LayoutFlags(row.accent[2]), 0x04);
            EXPECT_EQ(language.LayoutFlags(row.accent[2] + 1), 0x07);
        }
        for (int i = 0; i < 2; ++i) {
            if (row.second[size_t(i)])
                ExpectLayout(language, row.second[size_t(i)], 6 + i);
        }

        // The expected table is rebuilt from the raw resources, so this checks that the right
        // overlays are applied in the right order, not that their contents are correct. The
        // literal characters in the table tests cover part of that.
        std::array<char16_t, 256> plane1 = ExpectedPlane1(row.overlays);
        if (row.id == CFieldLanguage::Phonetic)
            plane1[0x40] = 0x0251; // the at sign, with its second unit (below)
        // The ASSERT inside this loop ends the whole test at the first wrong byte. That avoids
        // hundreds of follow-up failures, but the languages after it are then not checked in that
        // run.
        for (int b = 0; b < 256; ++b)
            ASSERT_EQ(language.Plane1(uint8_t(b)), plane1[size_t(b)]) << "byte " << b;
    }
}

TEST(FieldLanguageLayouts, EveryResourceOfEveryLanguageIsThere) {
    for (int id : AllIds()) {
        SCOPED_TRACE(id);
        // A new prompter for each id ties every message to the language being loaded. Any message
        // at all fails the test and is printed, joined by bars.
        CScriptedPrompter prompter;
        CFieldLanguage language;
        language.SetLanguage(id, &prompter);
        EXPECT_TRUE(prompter.Messages().isEmpty()) << prompter.Messages().join(u'|').toStdString();
    }
    // The ids are contiguous apart from 203, which must stay absent. Adding a resource at either
    // end means moving this range and the two boundary checks after it.
    for (int resource = 200; resource <= 267; ++resource) {
        const bool unused = resource == 203;
        EXPECT_EQ(CCharTableResources::Find(resource).isNull(), unused) << resource;
    }
    EXPECT_TRUE(CCharTableResources::Find(0).isNull());
    EXPECT_TRUE(CCharTableResources::Find(268).isNull());
}

TEST(FieldLanguageLayouts, UsLayoutsStayInSlotsZeroAndOne) {
    // The position in this string is the key number used throughout these tests: the backtick is
    // key 0, the backslash 13, q 14, a 26, z 37 and the space bar 47.
    const char normal[] = "`1234567890-=\\qwertyuiop[]asdfghjkl;'zxcvbnm,./ ";
    for (int id : AllIds()) {
        SCOPED_TRACE(id);
        CFieldLanguage language = Language(id);
        for (int k = 0; k < CFieldLanguage::kKeys; ++k)
            EXPECT_EQ(language.Layout(0)[k], static_cast<uint8_t>(normal[k]));
        EXPECT_EQ(language.Layout(1)[47], 0x20);
        EXPECT_EQ(language.Layout(1)[14], 'Q');
    }
}

// Every key of every loaded page holds a character of the language, and the
// space bar is a space.
TEST(FieldLanguageLayouts, LoadedPagesHoldDefinedCharacters) {
    for (int id : AllIds()) {
        SCOPED_TRACE(id);
        CFieldLanguage language = Language(id);
        // Slots 0 and 1 are skipped because they hold the US layouts, and stopping at the layout
        // count leaves out slots 6 and 7, where a zero key is normal. For the phonetic alphabet
        // the loop does not run at all.
        for (int slot = 2; slot < language.LayoutCount(); ++slot) {
            SCOPED_TRACE(slot);
            for (int k = 0; k < CFieldLanguage::kKeys; ++k) {
                const uint8_t code = language.Layout(slot)[k];
                EXPECT_NE(code, 0) << k;
                EXPECT_NE(language.Plane1(code), 0) << k;
                EXPECT_EQ(language.Plane2(code), 0) << k;
            }
            EXPECT_EQ(language.Layout(slot)[47], 0x20);
        }
    }
}

TEST(FieldLanguageLayouts, EnglishHasAccentPagesOnly) {
    CFieldLanguage english = Language(CFieldLanguage::English);
    EXPECT_FALSE(english.HasNationalPage());
    EXPECT_EQ(english.AccentPageSlot(), 2);
    const std::set<char16_t> page = VisibleCharacters(english, 2);
    for (char16_t c : {u'ø', u'¿', u'¡', u'œ', u'€', u'é', u'ñ', u'ß', u'ç', u'ü'})
        EXPECT_TRUE(page.count(c)) << int(c);
    const std::set<char16_t> capitals = VisibleCharacters(english, 3);
    for (char16_t c : {u'Ø', u'Œ', u'É', u'Ñ', u'Ç', u'Ü', u'€'})
        EXPECT_TRUE(capitals.count(c)) << int(c);
    // The shifted page has the capital of each letter on the same key.
    for (int k = 0; k < CFieldLanguage::kKeys; ++k) {
        const QChar lower(english.Plane1(english.Layout(2)[k]));
        const QChar upper(english.Plane1(english.Layout(3)[k]));
        // Only letters whose capital is below U+0100 are compared. é gives É (U+00C9) and is
        // checked; œ gives U+0152 and is skipped, as is ß, which has no single capital to convert
        // to.
        if (lower.isLower() && lower.toUpper() != lower && lower.toUpper().unicode() < 0x100) {
            EXPECT_EQ(upper, lower.toUpper()) << k;
        }
    }
}

TEST(FieldLanguageLayouts, GermanAccentPageInSlotsFourAndFive) {
    CFieldLanguage german = Language(CFieldLanguage::German);
    EXPECT_EQ(german.LayoutCount(), 6);
    EXPECT_EQ(german.AccentPageSlot(), 4);
    // Both languages load resources 218 and 219, in different slots, so the key codes must match
    // exactly. Comparing bytes is enough because neither language has an overlay.
    EXPECT_EQ(german.Layout(4), Language(CFieldLanguage::English).Layout(2));
    EXPECT_EQ(german.Layout(5), Language(CFieldLanguage::English).Layout(3));
    // Keys 19 and 37 are y and z on the US layout; the German page swaps them.
    EXPECT_EQ(german.Plane1(german.Layout(2)[19]), u'z'); // QWERTZ
    EXPECT_EQ(german.Plane1(german.Layout(2)[37]), u'y');
}

TEST(FieldLanguageLayouts, TurkishAccentPages) {
    CFieldLanguage turkish = Language(CFieldLanguage::Turkish);
    EXPECT_EQ(turkish.LayoutCount(), 6);
    EXPECT_EQ(turkish.AccentPageSlot(), 4);
    EXPECT_EQ(turkish.LayoutFlags(4), 0x04);
    EXPECT_EQ(turkish.LayoutFlags(5), 0x07);
    // Turkish loads its own accent layouts, 259 and 260, instead of the shared pair, and these
    // also carry letters of the alphabet itself such as ğ and ş.
    const std::set<char16_t> page = VisibleCharacters(turkish, 4);
    for (char16_t c : {u'â', u'î', u'û', u'é', u'€', u'œ', u'ğ', u'ş', u'ı'})
        EXPECT_TRUE(page.count(c)) << int(c);
    const std::set<char16_t> capitals = VisibleCharacters(turkish, 5);
    for (char16_t c : {u'Â', u'Î', u'Û', u'É', u'Ğ', u'Ş'})
        EXPECT_TRUE(capitals.count(c)) << int(c);
}

TEST(FieldLanguageLayouts, PhoneticHasNoPages) {
    CFieldLanguage ipa = Language(CFieldLanguage::Phonetic);
    EXPECT_EQ(ipa.LayoutCount(), 2);
    EXPECT_FALSE(ipa.HasNationalPage());
    EXPECT_EQ(ipa.AccentPageSlot(), 0);
    EXPECT_EQ(ipa.SecondCharMode(), 1);
    // With Shift, the key of R gives ɑ and a colon (second unit from plane 2).
    const uint8_t r = ipa.Layout(1)[17];
    EXPECT_EQ(ipa.Plane1(r), u'\u0251');
    EXPECT_EQ(ipa.Plane2(r), u':');
    EXPECT_EQ(ipa.Plane1(ipa.Layout(0)[17]), u'r');
    EXPECT_EQ(ipa.Plane2(ipa.Layout(0)[17]), 0);
}

TEST(FieldLanguageLayouts, RussianNationalLayout) {
    CFieldLanguage russian = Language(CFieldLanguage::Russian);
    const QString normal = QString::fromUtf8("ё1234567890-=\\йцукенгшщзхъфывапролджэячсмитьбю. ");
    const QString shifted = QString::fromUtf8("Ё!\"№;%:?*()_+/ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ, ");
    // Both strings are in key order and contain one UTF-16 unit per key, so the sizes must be 48
    // before they are indexed by key. Unlike the letter checks, this covers key 13 as well.
    ASSERT_EQ(normal.size(), 48);
    ASSERT_EQ(shifted.size(), 48);
    for (int k = 0; k < CFieldLanguage::kKeys; ++k) {
        EXPECT_EQ(russian.Plane1(russian.Layout(2)[k]), normal[k].unicode()) << k;
        EXPECT_EQ(russian.Plane1(russian.Layout(3)[k]), shifted[k].unicode()) << k;
    }
}

// The letters of each language are on its national page (normal, shifted) on
// keys the keyboard shows.
TEST(FieldLanguageLayouts, NationalPagesOfferTheLettersOfTheLanguage) {
    struct Letters {
        int id;
        const char* normal;
        const char* shifted;
    };
    // A row lists characters that must be present, not the full contents of a page, so extra
    // characters on a page do not fail. Hebrew has Latin capitals on its shifted page. English and
    // the phonetic alphabet have no row because they have no national page.
    const Letters letters[] = {
        {2, "абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
        {4, "äöüßqwertzuiopasdfghjklyxcvbnm", "ÄÖÜQWERTZUIOPASDFGHJKLYXCVBNM"},
        {5, "āčēģīķļņšūž", "ĀČĒĢĪĶĻŅŠŪŽ"},
        {6, "ñ¡", "Ñ¿"},
        {7, "åäö", "ÅÄÖ"},
        {8, "azertyuiopqsdfghjklmwxcvbnéèçàù", "AZERTYUIOPQSDFGHJKLMWXCVBN"},
        {9, "абвгдежзийклмнопрстуфхцчшщъьюя", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ"},
        {10, "ěščřžýáíéůú", "QWERTZ"},
        {11, "æøå", "ÆØÅ"},
        {13, "äöüõ", "ÄÖÜÕ"},
        {14, "æøåð", "ÆØÅÐ"},
        {15, "αβγδεζηθικλμνξοπρστυφχψως", "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ"},
        {16, "אבגדהוזחטיכךלמםנןסעפףצץקרשת", "QWERTYUIOPASDFGHJKLZXCVBNM"},
        {17, "íöüóőúéá", "ÍÖÜÓŐÚÉÁ"},
        {18, "àèìòù", "é"},
        {19, "æøå", "ÆØÅ"},
        {20, "ąłóśż", "ćęńźŁ"}, // the typewriter pairs of Polish (214)
        {21, "åäö", "ÅÄÖ"},
        {22, "ابتثجحخدذرزسشصضطظعغفقكلمنهوي", "\u064E\u064B\u064F\u064C\u0650\u064D\u0652\u0651إأآ"},
        {23, "абвгґдеєжзиіїйклмнопрстуфхцчшщьюя'", "АБВГДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ"},
        {24, "çğıöşüi,", "ÇĞIÖŞÜİ;"},
        {25, "әіңғүұқөһабвгдежзийклмнопрстуфхцчшщъыьэюя", "ӘІҢҒҮҰҚӨҺ"},
        {26, "ąčęėįšųūž", "ĄČĘĖĮŠŲŪŽ"},
        {27, "čćđšž", "ČĆĐŠŽ"},
    };
    for (const Letters& row : letters) {
        SCOPED_TRACE(row.id);
        CFieldLanguage language = Language(row.id);
        // Key 13 is not part of these sets, so a letter found only there counts as missing: the
        // user could not reach it on the displayed keyboard.
        const std::set<char16_t> normal = VisibleCharacters(language, 2);
        const std::set<char16_t> shifted = VisibleCharacters(language, 3);
        for (QChar c : QString::fromUtf8(row.normal))
            EXPECT_TRUE(normal.count(c.unicode())) << "U+" << std::hex << int(c.unicode());
        for (QChar c : QString::fromUtf8(row.shifted))
            EXPECT_TRUE(shifted.count(c.unicode())) << "U+" << std::hex << int(c.unicode());
    }
}

TEST(FieldLanguageLayouts, PolishPageOffersAllNineLetters) {
    CFieldLanguage polish = Language(20);
    std::set<char16_t> page = VisibleCharacters(polish, 2);
    const std::set<char16_t> shifted = VisibleCharacters(polish, 3);
    // The two pages are merged because the nine letters are split between them: ą, ł, ó, ś and ż
    // are on the normal page, ć, ę, ń and ź on the shifted one.
    page.insert(shifted.begin(), shifted.end());
    for (QChar c : QString::fromUtf8("ąćęłńóśźż"))
        EXPECT_TRUE(page.count(c.unicode())) << "U+" << std::hex << int(c.unicode());
}

TEST(FieldLanguageLayouts, ArabicLamAlef) {
    CFieldLanguage arabic = Language(CFieldLanguage::Arabic);
    // In mode 2 the second character comes from slots 6 and 7, by key; in the phonetic alphabet's
    // mode 1 it comes from plane 2, by byte.
    EXPECT_EQ(arabic.SecondCharMode(), 2);
    EXPECT_EQ(arabic.LayoutCount(), 4); // slots 6 and 7 do not count
    const char16_t lam = 0x0644;
    // National layout: key 41 is lam, its second character (slot 6) alef.
    EXPECT_EQ(arabic.Plane1(arabic.Layout(2)[41]), lam);
    EXPECT_EQ(arabic.Plane1(arabic.Layout(6)[41]), 0x0627);
    // Shifted: keys 18, 30, 41 are lam with alef with hamza below, alef with
    // hamza above and alef with madda (slot 7).
    EXPECT_EQ(arabic.Plane1(arabic.Layout(3)[18]), lam);
    EXPECT_EQ(arabic.Plane1(arabic.Layout(3)[30]), lam);
    EXPECT_EQ(arabic.Plane1(arabic.Layout(3)[41]), lam);
    EXPECT_EQ(arabic.Plane1(arabic.Layout(7)[18]), 0x0625);
    EXPECT_EQ(arabic.Plane1(arabic.Layout(7)[30]), 0x0623);
    EXPECT_EQ(arabic.Plane1(arabic.Layout(7)[41]), 0x0622);
    // No other key has a second character.
    for (int k = 0; k < CFieldLanguage::kKeys; ++k) {
        // A zero code is what marks a key without a second character, so a stray code here would
        // make an ordinary key enter two characters.
        if (k != 41) {
            EXPECT_EQ(arabic.Layout(6)[k], 0) << k;
        }
        if (k != 18 && k != 30 && k != 41) {
            EXPECT_EQ(arabic.Layout(7)[k], 0) << k;
        }
    }
    // The national layout's own alef key stays a plain alef.
    EXPECT_EQ(arabic.Plane1(arabic.Layout(2)[35]), 0x0643); // kaf on ;
    EXPECT_EQ(arabic.Plane1(arabic.Layout(2)[31]), 0x0627); // alef on h
}

TEST(FieldLanguageLayouts, HebrewTopRowSecondCharacterIsSpace) {
    CFieldLanguage hebrew = Language(CFieldLanguage::Hebrew);
    EXPECT_EQ(hebrew.SecondCharMode(), 2);
    EXPECT_EQ(hebrew.LayoutCount(), 4); // slot 6 does not count
    for (int k = 0; k < CFieldLanguage::kKeys; ++k) {
        // Keys 0 to 11 run from the backtick to the minus sign; key 12, the equals sign, is
        // already outside the range. Only the normal page has second characters, so slot 7 is
        // empty.
        EXPECT_EQ(hebrew.Layout(6)[k], k < 12 ? 0x20 : 0) << k;
        EXPECT_EQ(hebrew.Layout(7)[k], 0) << k;
    }
    EXPECT_EQ(hebrew.Plane1(hebrew.Layout(2)[16]), 0x05E7); // ק on e
}

// The second-character layouts are in the sparse form, which clears the slot
// after them: switching from Arabic to Hebrew leaves nothing of Arabic's slot 7.
TEST(FieldLanguageLayouts, SecondCharacterLayoutsClearTheFollowingSlot) {
    CFieldLanguage language;
    language.SetLanguage(CFieldLanguage::Arabic);
    // Without this check the zeros expected below would prove nothing, since the slot might never
    // have been filled. Both calls must go to the same object for anything to be left over.
    EXPECT_NE(language.Layout(7)[41], 0);
    language.SetLanguage(CFieldLanguage::Hebrew);
    for (int k = 0; k < CFieldLanguage::kKeys; ++k)
        EXPECT_EQ(language.Layout(7)[k], 0) << k;
}

TEST(FieldLanguageLayouts, KazakhNumberRow) {
    CFieldLanguage kazakh = Language(CFieldLanguage::Kazakh);
    // Thirteen characters for keys 0 to 12, the whole top row. ә is on key 2, ң on key 4 and қ on
    // key 10, the keys used in the conversion check below.
    const QString row = QString::fromUtf8("(\"әіңғ,.үұқөһ");
    for (int k = 0; k < row.size(); ++k)
        EXPECT_EQ(kazakh.Plane1(kazakh.Layout(2)[k]), row[k].unicode()) << k;
    // A typed letter converts to the byte on the key.
    EXPECT_EQ(kazakh.FromUnicode(QString::fromUtf8("әңқ")),
              QByteArray(1, static_cast<char>(kazakh.Layout(2)[2])) +
                  QByteArray(1, static_cast<char>(kazakh.Layout(2)[4])) +
                  QByteArray(1, static_cast<char>(kazakh.Layout(2)[10])));
}

// Characters typed on any page convert to the byte the key holds (the byte the
// conversion picks inside a text).
TEST(FieldLanguageLayouts, KeysConvertBackToTheirBytes) {
    for (int id : AllIds()) {
        SCOPED_TRACE(id);
        CFieldLanguage language = Language(id);
        for (int slot = 2; slot < language.LayoutCount(); ++slot) {
            for (int k = 0; k < CFieldLanguage::kKeys; ++k) {
                const uint8_t code = language.Layout(slot)[k];
                // The spaces give the character a neighbour on each side, since the byte chosen
                // can depend on what follows. If a layout used another byte with the same reading,
                // a letter entered by its key and the same letter converted from text would be
                // stored differently and no longer compare equal.
                const QString text =
                    QStringLiteral(" ") + QChar(language.Plane1(code)) + QStringLiteral(" ");
                EXPECT_EQ(language.FromUnicode(text), Bytes({' ', code, ' '}))
                    << "slot " << slot << " key " << k;
            }
        }
    }
}

} // namespace
