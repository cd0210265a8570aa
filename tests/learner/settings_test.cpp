/*
 * Checks how the settings and the recent dictionary list travel between memory and a registry
 * file, down to byte offsets and value types. The fixture gives each test its own temporary
 * folder. A test fills a registry directly or lets CSettings write one, then opens the file again
 * through a second CRegistry, so that it judges what reached the disk. Load is Read plus a rewrite
 * when the stored version marker does not match, while Read alone only reports whether the set is
 * current. The expected offsets and numbers are the stored format itself, so changing one means
 * that existing files are read differently.
 */
#include "recentfilelist.h"
#include "registry.h"
#include "scriptedprompter.h"
#include "settings.h"
#include "stringtable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString& kKey = CSettings::kKey;

// The query's own result is dropped here. A test that has to tell a missing value from an empty
// one calls QueryValue itself, as the font255 check does.
QByteArray Value(const CRegistry& registry, const QString& name, uint32_t* type = nullptr) {
    uint32_t t = 0;
    QByteArray data;
    registry.QueryValue(kKey, name, t, data);
    if (type)
        *type = t;
    return data;
}

QString Text(const CRegistry& registry, const QString& name) {
    QString text;
    registry.QueryString(kKey, name, text);
    return text;
}

// Decodes little-endian whatever the host's byte order. There is no bounds check, which is why the
// tests ASSERT the array's size before they read at offsets.
uint32_t U32(const QByteArray& data, int offset) {
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

uint16_t U16(const QByteArray& data, int offset) {
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

// The cast matters where char is signed: a stored 0xFE has to compare as 254, not as -2.
uint8_t U8(const QByteArray& data, int offset) {
    return uint8_t(data[offset]);
}

// GoogleTest builds a new fixture for each test, so no registry file or prompter message carries
// over from one test to the next.
class SettingsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    CStringTable strings;
    CScriptedPrompter prompter;
    // The zorvik subfolder is not created here, so saving has to create it.
    // UnwritableRegistryShowsTheMessageOnce relies on this by putting a plain file in its place.
    QString Path() const { return dir.filePath(QStringLiteral("zorvik/registry.reg")); }

    // A registry holding what the file holds now.
    std::unique_ptr<CRegistry> Reopen() const {
        auto registry = std::make_unique<CRegistry>(Path());
        registry->Load();
        return registry;
    }

    // Writes a stored set directly, as another program version might have.
    void Store(const std::function<void(CRegistry&)>& fill) {
        // The registry is not loaded first: the set consists of what fill puts in. A failing
        // ASSERT leaves only this function, so the calling test still runs on with the failure
        // recorded.
        CRegistry registry(Path());
        ASSERT_TRUE(registry.CreateKey(kKey));
        fill(registry);
        ASSERT_TRUE(registry.Save());
    }
};

// Covers the whole path of a first start: a missing file loads as an empty registry, Load finds no
// version marker and writes the full set, and no message is shown.
TEST_F(SettingsTest, FirstStartWritesEveryValueWithItsDefault) {
    CRegistry registry(Path());
    ASSERT_TRUE(registry.Load());
    CSettings settings(strings);
    settings.Load(registry, prompter);
    EXPECT_TRUE(prompter.Messages().isEmpty());
    // 0 means that no stored set asked for a language. Once the defaults are on disk, the second
    // start below reads kEnglish instead.
    EXPECT_EQ(settings.requestedInterfaceLanguage, 0u);

    const auto stored = Reopen();
    // The order is compared as well as the names, so a value written earlier or later than before
    // fails here too.
    EXPECT_EQ(
        stored->ValueNames(kKey),
        (QStringList{"ver",       "nameDB",   "privateDB",  "pref",          "fonts",    "font0",
                     "font1",     "PredLS",   "UseRepeat",  "RepAlarm",      "RRepTime", "LnkSnd",
                     "AlarmFile", "CycleOpt", "CycleDelay", "CycleNotStudy", "CycleRnd", "CycleCat",
                     "CycleFrom", "CycleTo",  "ShowPic",    "FitPic"}));
    uint32_t type = 0;
    EXPECT_EQ(Value(*stored, "ver", &type), CRegistry::StringBytes(QStringLiteral("3.0")));
    EXPECT_EQ(type, CRegistry::kSz);
    // An empty string is stored as its two-byte UTF-16 terminator, not as a value of no bytes.
    EXPECT_EQ(Value(*stored, "nameDB", &type), QByteArray(2, '\0'));
    EXPECT_EQ(type, CRegistry::kSz);
    EXPECT_EQ(Text(*stored, "privateDB"), QString());
    EXPECT_EQ(Text(*stored, "font0"), QStringLiteral("Tahoma"));
    EXPECT_EQ(Text(*stored, "font1"), QStringLiteral("Lucida Sans Unicode"));
    EXPECT_EQ(Text(*stored, "AlarmFile"), QStringLiteral("Infbeg.wav"));
    // Four little-endian 32-bit numbers: b90b0000 is 0x0BB9, or 3001, followed by 3003, 3002 and
    // 3001. The three language defaults and the interface language share this one value.
    EXPECT_EQ(Value(*stored, "PredLS", &type).toHex(), "b90b0000bb0b0000ba0b0000b90b0000");
    EXPECT_EQ(type, CRegistry::kBinary);

    // One row for each value that holds a single number: the registry type it must carry and its
    // exact bytes in hex.
    struct Single {
        const char* name;
        uint32_t type;
        const char* hex;
    };
    // The Cycle values carry the string type although their bytes are plain numbers: CycleOpt is
    // the one byte 02, not the text "2". Reading them as strings would therefore fail, so the raw
    // bytes and the type are checked separately.
    for (const Single& s :
         {Single{"UseRepeat", CRegistry::kBinary, "01"},
          Single{"RepAlarm", CRegistry::kBinary, "00"},
          Single{"RRepTime", CRegistry::kBinary, "0a000000"},
          Single{"LnkSnd", CRegistry::kBinary, "01"}, Single{"CycleOpt", CRegistry::kSz, "02"},
          Single{"CycleDelay", CRegistry::kSz, "02"}, Single{"CycleNotStudy", CRegistry::kSz, "01"},
          Single{"CycleRnd", CRegistry::kSz, "00"}, Single{"CycleCat", CRegistry::kSz, "00"},
          Single{"CycleFrom", CRegistry::kSz, "00000000"},
          Single{"CycleTo", CRegistry::kSz, "00000000"},
          Single{"ShowPic", CRegistry::kBinary, "01"},
          Single{"FitPic", CRegistry::kBinary, "01"}}) {
        EXPECT_EQ(Value(*stored, s.name, &type).toHex(), QByteArray(s.hex)) << s.name;
        EXPECT_EQ(type, s.type) << s.name;
    }

    const QByteArray pref = Value(*stored, "pref", &type);
    EXPECT_EQ(type, CRegistry::kBinary);
    ASSERT_EQ(pref.size(), 164);
    EXPECT_EQ(U32(pref, 0), 10u);
    // Six 16-bit thresholds, low byte first: 2, 5, 10, 13, 19 and 25. The six exercise numbers
    // follow at 16, one byte each.
    EXPECT_EQ(pref.mid(4, 12).toHex(), "020005000a000d0013001900");
    EXPECT_EQ(pref.mid(16, 6).toHex(), "010203040506");
    EXPECT_EQ(U8(pref, 59), 3);
    EXPECT_EQ(U8(pref, 60), 2);
    EXPECT_EQ(U16(pref, 62), 600);
    EXPECT_EQ(U8(pref, 64), 1);
    EXPECT_EQ(U32(pref, 68), 110u);
    EXPECT_EQ(U8(pref, 72), 7);
    // 0x49 is 0x01 + 0x08 + 0x40: virtual keyboard, hardware buttons and sound pack, all three on
    // by default.
    EXPECT_EQ(U8(pref, 74), 0x49);
    // The key table starts at 75 with one row of seven bytes for each of twelve exercises, so row
    // r begins at 75 + 7 * r. The last row, r = 11, begins at 152 and ends just before the quiet
    // hours at 159.
    EXPECT_EQ(pref.mid(75, 7).toHex(), "03000102010200");  // Card
    EXPECT_EQ(pref.mid(82, 7).toHex(), "00000304010200");  // Mosaic
    EXPECT_EQ(pref.mid(89, 7).toHex(), "00000003010200");  // Select translation
    EXPECT_EQ(pref.mid(152, 7).toHex(), "03000102010200"); // Make up a sentence
    // Quiet hours as four single bytes, start hour and minute, then end hour and minute: 0:00 to
    // 8:30, as 0x1e is 30.
    EXPECT_EQ(pref.mid(159, 4).toHex(), "0000081e");
    // The 37 bytes between the exercise numbers and the points at 59 belong to no field tested
    // here and are written as zeros.
    EXPECT_EQ(pref.mid(22, 37), QByteArray(37, '\0'));

    const QByteArray fonts = Value(*stored, "fonts", &type);
    EXPECT_EQ(type, CRegistry::kBinary);
    // The size adds up as 1 count byte, five tables of 45 one-byte attributes, 2 zero bytes and
    // two tables of 45 four-byte colours: 1 + 225 + 2 + 360 = 588. The 45 cells are 15 rows of 3
    // fields.
    ASSERT_EQ(fonts.size(), 588);
    EXPECT_EQ(U8(fonts, 0), 2);
    // Card: word font 0 size 16 bold, phonetics font 1 size 12, translation on pale yellow.
    EXPECT_EQ(U8(fonts, 1 + 0), 0);
    // Offsets are written as table start plus cell, where the cell is (row - 1) * 3 + (field - 1).
    // The Card is row 1, so its phonetics, field 2, are cell 1.
    EXPECT_EQ(U8(fonts, 1 + 1), 1);
    EXPECT_EQ(U8(fonts, 46 + 0), 16);
    EXPECT_EQ(U8(fonts, 46 + 1), 12);
    EXPECT_EQ(U8(fonts, 46 + 2), 14);
    EXPECT_EQ(U8(fonts, 91 + 0), 1);
    EXPECT_EQ(U8(fonts, 91 + 1), 0);
    // Colours are kept as 0x00BBGGRR: full red, full green and blue at C0 make the pale yellow.
    EXPECT_EQ(U32(fonts, 408 + 4 * 2), 0xC0FFFFu);
    EXPECT_EQ(U32(fonts, 228 + 4 * 2), 0x000000u);
    // Select translation: word and phonetics white on black.
    EXPECT_EQ(U32(fonts, 228 + 4 * 6), 0xFFFFFFu);
    EXPECT_EQ(U32(fonts, 408 + 4 * 7), 0x000000u);
    // Make up a sentence: translation not bold; virtual keyboard: word size 12, not bold.
    EXPECT_EQ(U8(fonts, 91 + 35), 0);
    EXPECT_EQ(U8(fonts, 46 + 42), 12);
    EXPECT_EQ(U8(fonts, 91 + 42), 0);
    EXPECT_EQ(U8(fonts, 136 + 44), 0);
    EXPECT_EQ(U8(fonts, 181 + 44), 0);
    EXPECT_EQ(U32(fonts, 408 + 4 * 44), 0xFFFFFFu);

    // The next start finds the set current and changes nothing.
    CSettings again(strings);
    // Read accepts the set just written and must leave the registry unmarked as changed, or each
    // start would have something to save.
    EXPECT_TRUE(again.Read(*stored));
    EXPECT_FALSE(stored->IsChanged());
    EXPECT_EQ(again.requestedInterfaceLanguage, CSettings::kEnglish);
}

// The default is 110 at 96 dots per inch and scales with the density, rounded to the nearest whole
// number: 110 * 120 / 96 is 137.5, which gives 138, where cutting off the fraction would give 137.
TEST_F(SettingsTest, MosaicDividerDefaultFollowsTheScreenDensity) {
    EXPECT_EQ(CSettings(strings, 96).prefs.mosaicDivider, 110);
    EXPECT_EQ(CSettings(strings, 120).prefs.mosaicDivider, 138);
    EXPECT_EQ(CSettings(strings, 192).prefs.mosaicDivider, 220);
}

// The fields get values that are easy to tell apart, so a field written at a neighbour's offset or
// in the wrong byte order shows up in the hex.
TEST_F(SettingsTest, PrefLayoutPutsEveryFieldAtItsOffset) {
    CStudyPrefs prefs;
    prefs.levelSet.wordsInBlock = 0x01020304;
    prefs.levelSet.thresholds = {0xAA, 0, 0, 0, 0, 0xFE};
    prefs.levelSet.exercises = {12, 0, 0, 0, 0, 7};
    prefs.levelSet.pointsCorrect = 0x11;
    prefs.levelSet.pointsWrong = 0x22;
    prefs.pauseAfterAnswer = 0x1234;
    prefs.randomOrder = 0;
    // Negative to show that the divider is a signed 32-bit number: -2 is stored as feffffff.
    prefs.mosaicDivider = -2;
    prefs.guessCountdown = 0x33;
    prefs.useVirtualKeyboard = false;
    prefs.useSoundPack = false;
    prefs.keyActions[11][5] = 0x44;
    prefs.quietStartHour = 22;
    prefs.quietEndMinute = 59;
    const QByteArray b = prefs.ToBytes();
    ASSERT_EQ(b.size(), 164);
    EXPECT_EQ(b.mid(0, 4).toHex(), "04030201");
    EXPECT_EQ(b.mid(4, 2).toHex(), "aa00");
    // A threshold is a byte in memory and is widened without a sign: 0xFE becomes fe00. Sign
    // extension would give feff.
    EXPECT_EQ(b.mid(14, 2).toHex(), "fe00");
    EXPECT_EQ(U8(b, 16), 12);
    EXPECT_EQ(U8(b, 21), 7);
    EXPECT_EQ(U8(b, 59), 0x11);
    EXPECT_EQ(U8(b, 60), 0x22);
    EXPECT_EQ(b.mid(62, 2).toHex(), "3412");
    EXPECT_EQ(U8(b, 64), 0);
    EXPECT_EQ(b.mid(68, 4).toHex(), "feffffff");
    EXPECT_EQ(U8(b, 72), 0x33);
    // Of the default 0x49 only the hardware button bit is left once the virtual keyboard (0x01)
    // and the sound pack (0x40) are off.
    EXPECT_EQ(U8(b, 74), 0x08);
    EXPECT_EQ(U8(b, 75 + 11 * 7 + 5), 0x44);
    EXPECT_EQ(U8(b, 159), 22);
    EXPECT_EQ(U8(b, 162), 59);

    // Flag bits are read one by one; other bits are dropped on the next write.
    QByteArray flags = CStudyPrefs().ToBytes();
    flags[74] = char(0xB6); // bits 1, 2, 4, 5, 7 only
    // A new object has all three switches on, so the false results below can only come from the
    // bytes read.
    CStudyPrefs read;
    ASSERT_TRUE(read.FromBytes(flags));
    EXPECT_FALSE(read.useVirtualKeyboard);
    EXPECT_FALSE(read.useHardwareButtons);
    EXPECT_FALSE(read.useSoundPack);
    EXPECT_EQ(U8(read.ToBytes(), 74), 0);
    flags[74] = char(0x40);
    ASSERT_TRUE(read.FromBytes(flags));
    EXPECT_TRUE(read.useSoundPack);
    EXPECT_FALSE(read.useHardwareButtons);

    // Thresholds are 16-bit in the value and bytes in memory.
    QByteArray wide = CStudyPrefs().ToBytes();
    // 300 is 0x012C. Only the low byte 0x2C fits the field in memory, hence the 44 below.
    qToLittleEndian<quint16>(300, wide.data() + 4);
    ASSERT_TRUE(read.FromBytes(wide));
    EXPECT_EQ(read.levelSet.thresholds[0], 44);

    const CStudyPrefs before = read;
    // One byte short of 164 is refused as a whole, and the object keeps the values it had.
    EXPECT_FALSE(read.FromBytes(wide.left(163)));
    EXPECT_TRUE(read == before);
}

TEST_F(SettingsTest, FontsLayoutPutsEveryAttributeInItsTable) {
    CDisplayStyles styles;
    CDisplayStyle& cell = styles.Cell(15, 3); // the last cell, 44
    // Each attribute has a recognisable value. Font index 7 lies outside the three-name list on
    // purpose: ToBytes and FromBytes carry the index through without checking it against the list.
    cell = CDisplayStyle{7, 33, 1, 1, 1, 0x00112233, 0x00445566};
    // Joins the two default faces, so the count byte is 3.
    styles.faceNames.append(QStringLiteral("Arial"));
    const QByteArray b = styles.ToBytes();
    ASSERT_EQ(b.size(), 588);
    EXPECT_EQ(U8(b, 0), 3);
    EXPECT_EQ(U8(b, 1 + 44), 7);
    EXPECT_EQ(U8(b, 46 + 44), 33);
    EXPECT_EQ(U8(b, 91 + 44), 1);
    EXPECT_EQ(U8(b, 136 + 44), 1);
    EXPECT_EQ(U8(b, 181 + 44), 1);
    // Two zero bytes bring the first colour table from 226 to 228, a multiple of four.
    EXPECT_EQ(b.mid(226, 2), QByteArray(2, '\0'));
    EXPECT_EQ(b.mid(228 + 4 * 44, 4).toHex(), "33221100");
    EXPECT_EQ(b.mid(408 + 4 * 44, 4).toHex(), "66554400");

    CDisplayStyles read;
    // The bytes hold only the number of faces. The names are separate font0, font1 and further
    // values, so FromBytes hands the count back and leaves fetching the names to its caller.
    int faceCount = 0;
    ASSERT_TRUE(read.FromBytes(b, faceCount));
    EXPECT_EQ(faceCount, 3);
    EXPECT_TRUE(read.cells == styles.cells);
    // Index 7 lies beyond the list: no face, the platform chooses.
    EXPECT_EQ(read.FaceName(15, 3), QString());
    EXPECT_EQ(read.FaceName(1, 2), QStringLiteral("Lucida Sans Unicode"));
}

// The settings are moved away from their defaults before writing. A value lost on the way would
// come back as its default and fail the comparison.
TEST_F(SettingsTest, WrittenSetReadsBackEqual) {
    CSettings written(strings);
    // This path must not reach the file: nameDB takes the path handed to Write, which is the
    // dictionary open at that moment.
    written.lastDictionaryPath = QStringLiteral("/old/path.pdb");
    written.privateDictionaryPath = QStringLiteral("/home/u/Мои слова.pdb");
    written.prefs.levelSet.wordsInBlock = 25;
    written.prefs.levelSet.thresholds = {1, 3, 6, 10, 15, 21};
    written.prefs.levelSet.exercises = {12, 11, 10, 0, 8, 7};
    written.prefs.levelSet.pointsCorrect = 5;
    written.prefs.levelSet.pointsWrong = 1;
    written.prefs.pauseAfterAnswer = 1500;
    written.prefs.randomOrder = 0;
    written.prefs.mosaicDivider = 140;
    written.prefs.guessCountdown = 12;
    written.prefs.useHardwareButtons = false;
    written.prefs.keyActions[0] = {1, 2, 3, 4, 0, 0, 0};
    written.prefs.quietStartHour = 23;
    written.prefs.quietStartMinute = 15;
    written.prefs.quietEndHour = 6;
    written.prefs.quietEndMinute = 45;
    // AddFaceName returns the index of the name in the list, here 2 after the two default faces,
    // and that index is what a cell stores.
    written.styles.Cell(4, 2).font = written.styles.AddFaceName(QStringLiteral("DejaVu Sans"));
    written.styles.Cell(4, 2).italic = 1;
    written.styles.Cell(13, 1).textColour = 0x0000FF;
    written.languageDefaults = {3005, 3003, 3001};
    written.interfaceLanguage = 3002;
    written.useRepeat = 0;
    written.remindOfRepeats = 1;
    written.reminderInterval = 90;
    written.linkSoundPack = 0;
    written.alarmFile = QStringLiteral("Alarm3.wav");
    written.cycleMode = 1;
    written.cycleDelay = 9;
    written.cycleNotStudied = 0;
    written.cycleRandom = 1;
    written.cycleCategory = 4;
    // Too large for 16 bits, so the value only survives if all four bytes are written and read.
    written.cycleFrom = 70000;
    written.cycleTo = 0x01020304;
    written.showPictures = 0;
    written.fitPictures = 0;
    {
        // Save is not called here: Write also puts the registry on disk, which the reopened copy
        // below depends on.
        CRegistry registry(Path());
        ASSERT_TRUE(written.Write(registry, prompter, QStringLiteral("/open/dict.pdb")));
    }
    EXPECT_EQ(Value(*Reopen(), "CycleTo").toHex(), "04030201");

    CSettings read(strings);
    const auto registry = Reopen();
    ASSERT_TRUE(read.Read(*registry));
    EXPECT_EQ(read.lastDictionaryPath, QStringLiteral("/open/dict.pdb"));
    EXPECT_EQ(read.privateDictionaryPath, written.privateDictionaryPath);
    EXPECT_TRUE(read.prefs == written.prefs);
    EXPECT_TRUE(read.styles == written.styles);
    EXPECT_EQ(read.languageDefaults, written.languageDefaults);
    // The interface language written comes back as the requested one.
    EXPECT_EQ(read.requestedInterfaceLanguage, 3002u);
    EXPECT_EQ(read.interfaceLanguage, CSettings::kEnglish);
    EXPECT_EQ(read.useRepeat, 0);
    EXPECT_EQ(read.remindOfRepeats, 1);
    EXPECT_EQ(read.reminderInterval, 90u);
    EXPECT_EQ(read.linkSoundPack, 0);
    EXPECT_EQ(read.alarmFile, QStringLiteral("Alarm3.wav"));
    EXPECT_EQ(read.cycleMode, 1);
    EXPECT_EQ(read.cycleDelay, 9);
    EXPECT_EQ(read.cycleNotStudied, 0);
    EXPECT_EQ(read.cycleRandom, 1);
    EXPECT_EQ(read.cycleCategory, 4);
    EXPECT_EQ(read.cycleFrom, 70000u);
    EXPECT_EQ(read.cycleTo, 0x01020304u);
    EXPECT_EQ(read.showPictures, 0);
    EXPECT_EQ(read.fitPictures, 0);
}

// A set counts as another version's both when its marker differs and when it has no marker at all.
// Of such a set only the two dictionary paths are taken over, and Load then replaces the rest with
// defaults.
TEST_F(SettingsTest, SetFromAnotherVersionKeepsOnlyTheDictionaryPaths) {
    for (const QString& version : {QStringLiteral("2.5"), QString()}) {
        SCOPED_TRACE(version.toStdString());
        Store([&](CRegistry& r) {
            if (!version.isEmpty())
                r.SetString(kKey, "ver", version);
            r.SetString(kKey, "nameDB", QStringLiteral("/dicts/english.pdb"));
            r.SetString(kKey, "privateDB", QStringLiteral("/dicts/private.pdb"));
            // These values have the right size, so it is the version alone that keeps them out: 99
            // words in a block must not replace the default 10.
            QByteArray pref = CStudyPrefs().ToBytes();
            pref[0] = 99;
            r.SetValue(kKey, "pref", CRegistry::kBinary, pref);
            r.SetValue(kKey, "UseRepeat", CRegistry::kBinary, QByteArray(1, '\0'));
            r.SetValue(kKey, "PredLS", CRegistry::kBinary, QByteArray(16, '\x07'));
        });
        auto registry = Reopen();
        CSettings settings(strings);
        settings.Load(*registry, prompter);
        EXPECT_EQ(settings.lastDictionaryPath, QStringLiteral("/dicts/english.pdb"));
        EXPECT_EQ(settings.privateDictionaryPath, QStringLiteral("/dicts/private.pdb"));
        EXPECT_EQ(settings.prefs.levelSet.wordsInBlock, 10u);
        EXPECT_EQ(settings.useRepeat, 1);
        EXPECT_EQ(settings.requestedInterfaceLanguage, 0u);

        // Reopened from disk to show that Load rewrote the set under the current marker and did
        // not merely ignore the old values in memory.
        const auto stored = Reopen();
        EXPECT_EQ(Text(*stored, "ver"), QStringLiteral("3.0"));
        EXPECT_EQ(Text(*stored, "nameDB"), QStringLiteral("/dicts/english.pdb"));
        EXPECT_EQ(Text(*stored, "privateDB"), QStringLiteral("/dicts/private.pdb"));
        EXPECT_EQ(U32(Value(*stored, "pref"), 0), 10u);
        EXPECT_EQ(Value(*stored, "UseRepeat").toHex(), "01");
        // The second pass, without a marker, has to start with no file from the first.
        ASSERT_TRUE(QFile::remove(Path()));
    }
}

// The marker is string 65087 of the loaded table, so a program running with another table treats a
// set marked "3.0" as foreign.
TEST_F(SettingsTest, VersionMarkerComesFromTheStringTable) {
    CStringTable german;
    german.LoadFromText("65087\t3.0 DE\n");
    Store([](CRegistry& r) {
        r.SetString(kKey, "ver", QStringLiteral("3.0"));
        // 1e000000 is 30. The 10 found after the refused Read shows that the stored interval was
        // not taken.
        r.SetValue(kKey, "RRepTime", CRegistry::kBinary, QByteArray::fromHex("1e000000"));
    });
    auto registry = Reopen();
    CSettings settings(german);
    EXPECT_FALSE(settings.Read(*registry));
    EXPECT_EQ(settings.reminderInterval, 10u);
    // Load does what Read refused to do: it rewrites the set, now under the German table's marker.
    settings.Load(*registry, prompter);
    EXPECT_EQ(Text(*Reopen(), "ver"), QStringLiteral("3.0 DE"));
}

// Every value is judged by its own size. One that does not fit is skipped and leaves its default,
// while the rest of the set is still read.
TEST_F(SettingsTest, ValuesOfTheWrongSizeKeepTheirDefaults) {
    Store([](CRegistry& r) {
        r.SetString(kKey, "ver", QStringLiteral("3.0"));
        r.SetValue(kKey, "pref", CRegistry::kBinary, QByteArray(100, '\x05'));
        r.SetValue(kKey, "fonts", CRegistry::kBinary, QByteArray(600, '\x05'));
        r.SetValue(kKey, "PredLS", CRegistry::kBinary, QByteArray(12, '\x05'));
        r.SetValue(kKey, "UseRepeat", CRegistry::kDword, QByteArray(4, '\0'));
        r.SetValue(kKey, "RRepTime", CRegistry::kBinary, QByteArray(1, '\x05'));
        // As UTF-16 text "9" takes four bytes with its terminator, but the delay is a single byte,
        // so the default 2 stays.
        r.SetValue(kKey, "CycleDelay", CRegistry::kSz, CRegistry::StringBytes("9"));
        // Right size under another type is taken, as the handheld's reads took it.
        r.SetValue(kKey, "CycleFrom", CRegistry::kDword, QByteArray::fromHex("05000000"));
    });
    auto registry = Reopen();
    CSettings settings(strings);
    // Still true: a value of the wrong size does not make the set count as another version's.
    ASSERT_TRUE(settings.Read(*registry));
    const CSettings defaults(strings);
    EXPECT_TRUE(settings.prefs == defaults.prefs);
    EXPECT_TRUE(settings.styles == defaults.styles);
    EXPECT_EQ(settings.languageDefaults, defaults.languageDefaults);
    EXPECT_EQ(settings.requestedInterfaceLanguage, 0u);
    EXPECT_EQ(settings.useRepeat, 1);
    EXPECT_EQ(settings.reminderInterval, 10u);
    EXPECT_EQ(settings.cycleDelay, 2);
    EXPECT_EQ(settings.cycleFrom, 5u);
}

// Traces how stored names join the two default faces. Tahoma and lucida sans unicode are already
// there, Arial is added as index 2, ARIAL matches it, the missing font4 is passed over and Courier
// becomes index 3.
TEST_F(SettingsTest, StoredFaceNamesJoinTheListIgnoringCase) {
    Store([](CRegistry& r) {
        r.SetString(kKey, "ver", QStringLiteral("3.0"));
        CDisplayStyles styles;
        // Only the length of this list goes into the bytes, as the count 6. The names that are
        // read come from the font values below.
        styles.faceNames = QStringList{"Tahoma", "Arial", "lucida sans unicode", "ARIAL", "x", "y"};
        styles.Cell(1, 1).font = 3;
        r.SetValue(kKey, "fonts", CRegistry::kBinary, styles.ToBytes()); // n = 6
        r.SetString(kKey, "font0", QStringLiteral("Tahoma"));
        r.SetString(kKey, "font1", QStringLiteral("Arial"));
        r.SetString(kKey, "font2", QStringLiteral("lucida sans unicode"));
        r.SetString(kKey, "font3", QStringLiteral("ARIAL"));
        // font4 is missing; font5 exists, font6 lies beyond n.
        r.SetString(kKey, "font5", QStringLiteral("Courier"));
        r.SetString(kKey, "font6", QStringLiteral("Ignored"));
    });
    auto registry = Reopen();
    CSettings settings(strings);
    ASSERT_TRUE(settings.Read(*registry));
    EXPECT_EQ(settings.styles.faceNames,
              (QStringList{"Tahoma", "Lucida Sans Unicode", "Arial", "Courier"}));
    // A cell's index is kept as stored and looks into the merged list, where 3 is Courier.
    EXPECT_EQ(settings.styles.Cell(1, 1).font, 3);
    EXPECT_EQ(settings.styles.FaceName(1, 1), QStringLiteral("Courier"));
}

// The count is one byte, so of the 302 names only the first 255 are written, as font0 to font254.
TEST_F(SettingsTest, FaceCountStopsAtWhatOneByteHolds) {
    CSettings settings(strings);
    for (int i = 0; i < 300; ++i)
        settings.styles.AddFaceName(QStringLiteral("Face %1").arg(i));
    CRegistry registry(Path());
    ASSERT_TRUE(settings.Write(registry, prompter, QString()));
    EXPECT_EQ(U8(Value(registry, "fonts"), 0), 255);
    // The two default faces take font0 and font1, so Face i is stored as font(i + 2), and font254
    // holds Face 252.
    EXPECT_EQ(Text(registry, "font254"), QStringLiteral("Face 252"));
    uint32_t type = 0;
    QByteArray data;
    // Asks for the return value, because the Text helper does not report whether the value exists.
    EXPECT_FALSE(registry.QueryValue(kKey, "font255", type, data));
}

// With a plain file where a folder is needed, the system refuses the path with ENOTDIR, and this
// is the reason the message has to quote.
TEST_F(SettingsTest, UnwritableRegistryShowsTheMessageOnce) {
    // A file stands where the registry's folder would be.
    QFile blocker(dir.filePath(QStringLiteral("zorvik")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CRegistry registry(Path());
    // Loading still succeeds, as there is no registry file to read. The failure comes only when
    // Load tries to write the set.
    ASSERT_TRUE(registry.Load());
    CSettings settings(strings);
    // Differs from the default 2, so the check after Load shows that a failed write leaves the
    // settings in memory alone.
    settings.cycleDelay = 7;
    settings.Load(registry, prompter);
    // The message names the file and the system's reason.
    ASSERT_EQ(prompter.Messages().size(), 1);
    EXPECT_TRUE(prompter.Messages()[0].startsWith(CSettings::kCannotCreateMessage));
    EXPECT_TRUE(prompter.Messages()[0].contains(registry.FilePath()));
    EXPECT_TRUE(prompter.Messages()[0].contains(QString::fromLocal8Bit(std::strerror(ENOTDIR))))
        << prompter.Messages()[0].toStdString();
    EXPECT_EQ(settings.cycleDelay, 7);

    // Told once while the file stays unwritable.
    CWriteFailures failures;
    prompter.Clear();
    EXPECT_FALSE(settings.Write(registry, prompter, QString(), &failures));
    EXPECT_FALSE(settings.Write(registry, prompter, QString(), &failures));
    EXPECT_EQ(prompter.Messages().size(), 1);

    // A read-only registry: the key cannot be opened, nothing is written.
    prompter.Clear();
    CRegistry readOnly(dir.filePath(QStringLiteral("other.reg")));
    // Refused before anything is created: neither the key in memory nor the file on disk may exist
    // afterwards.
    readOnly.SetReadOnly(true);
    CSettings other(strings);
    EXPECT_FALSE(other.Write(readOnly, prompter, QStringLiteral("/a.pdb")));
    ASSERT_EQ(prompter.Messages().size(), 1);
    EXPECT_TRUE(prompter.Messages()[0].startsWith(CSettings::kCannotCreateMessage));
    EXPECT_FALSE(readOnly.KeyExists(kKey));
    EXPECT_FALSE(QFile::exists(readOnly.FilePath()));
}

// The list always has four entries, padded with empty strings. Adding a fifth path pushes out the
// oldest, /d/a.pdb.
TEST(RecentFileList, KeepsFourDictionariesMostRecentFirst) {
    CRecentFileList list;
    for (const char* path : {"/d/a.pdb", "/d/b.pdb", "/d/c.pdb", "/d/d.pdb", "/d/e.pdb"})
        list.Add(QString::fromLatin1(path));
    EXPECT_EQ(list.Entries(), (QStringList{"/d/e.pdb", "/d/d.pdb", "/d/c.pdb", "/d/b.pdb"}));
    // The path is cleaned to /d/c.pdb before it is compared, so the entry moves to the front and
    // is not listed twice.
    list.Add(QStringLiteral("/d/../d/c.pdb"));
    EXPECT_EQ(list.Entries(), (QStringList{"/d/c.pdb", "/d/e.pdb", "/d/d.pdb", "/d/b.pdb"}));
    // Indexes count from 0, so this takes out /d/e.pdb. The later entries move up and an empty one
    // fills the end.
    list.Remove(1);
    EXPECT_EQ(list.Entries(), (QStringList{"/d/c.pdb", "/d/d.pdb", "/d/b.pdb", ""}));
    // One past the last index: the list has to keep its size.
    list.Remove(4);
    EXPECT_EQ(list.Entries().size(), CRecentFileList::kSize);
}

TEST(RecentFileList, WritesTheNonEmptyEntriesUnderTheProgramKey) {
    QTemporaryDir dir;
    CRegistry registry(dir.filePath(QStringLiteral("registry.reg")));
    ASSERT_TRUE(registry.CreateKey(CRecentFileList::kKey));
    // A leftover from a longer list. Write has to remove it, or the next start would read a path
    // that is no longer in the list.
    registry.SetString(CRecentFileList::kKey, "File4", QStringLiteral("/stale.pdb"));
    CRecentFileList list;
    list.Add(QStringLiteral("/d/a.pdb"));
    list.Add(QStringLiteral("/d/b.pdb"));
    ASSERT_TRUE(list.Write(registry));
    EXPECT_EQ(registry.ValueNames(CRecentFileList::kKey), (QStringList{"File1", "File2"}));
    // Spells the key out in full, so a change to the constant fails here and not only in stored
    // files.
    EXPECT_TRUE(registry.KeyExists(
        QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Zorvik\\Zorvik\\Recent File List")));

    CRegistry reloaded(registry.FilePath());
    ASSERT_TRUE(reloaded.Load());
    CRecentFileList read;
    read.Read(reloaded);
    // File1 is the most recent path, so reading the values in number order restores the order of
    // the list.
    EXPECT_EQ(read.Entries(), (QStringList{"/d/b.pdb", "/d/a.pdb", "", ""}));
}

} // namespace
