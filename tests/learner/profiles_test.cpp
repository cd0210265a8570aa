/*
 * Tests how profiles travel between profile.ini in a folder, the CProfiles list in memory and the
 * CLevelSet in effect. Load reads or creates the file and applies the current profile to the level
 * set, Apply does so later on request, and Save writes the list back. Profile 0 stands apart: it
 * belongs to the dictionary, is filled by ReadDictionaryProfile from a level file or from flag
 * bits, and has no section in profile.ini. The tests call Load first, then change the list, and
 * check the files through a separate CIniFile. The last test covers the arithmetic of CLevelSet
 * alone.
 */
#include "inifile.h"
#include "levelset.h"
#include "profiles.h"
#include "stringtable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so no test sees another's folder or profiles.
// Members are initialised in declaration order: strings has to precede profiles, and dir has to
// precede dictionary, whose path lies inside it.
class ProfilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    CStringTable strings;
    CProfiles profiles{strings};
    CLevelSet levelSet;
    QString dictionary = dir.filePath(QStringLiteral("verbs.pdb"));
};

CProfile Basic() {
    return CProfile();
}

} // namespace

TEST_F(ProfilesTest, FirstStartWritesAndOffersTheFourDefaultProfiles) {
    // 99 differs from the default, so the comparison with CLevelSet() below fails if Load does not
    // apply profile 0.
    levelSet.wordsInBlock = 99;
    profiles.Load(dir.path(), levelSet);
    ASSERT_EQ(profiles.Count(), 4);
    EXPECT_EQ(profiles.Name(0), QStringLiteral("Dictionary profile"));
    EXPECT_EQ(profiles.Name(1), QStringLiteral("Basic profile"));
    EXPECT_EQ(profiles.Name(2), QStringLiteral("Audio profile"));
    EXPECT_EQ(profiles.Name(3), QStringLiteral("Profile - 1"));
    EXPECT_EQ(profiles.Profile(0), profiles.Profile(1));
    EXPECT_EQ(profiles.Profile(1), Basic());
    EXPECT_EQ(profiles.Profile(2).exercises, (std::array<int32_t, 6>{8, 9, 10, 11, 0, 0}));
    EXPECT_EQ(profiles.CurrentIndex(), 0);
    EXPECT_EQ(levelSet, CLevelSet()); // profile 0 applied: the defaults

    CIniFile ini;
    ASSERT_TRUE(ini.Load(dir.filePath(QStringLiteral("profile.ini"))));
    ini.Unbind();
    // Four profiles but three sections: profile 0 is not stored in this file.
    EXPECT_EQ(ini.Sections(),
              QStringList({QStringLiteral("General"), QStringLiteral("Profile1"),
                           QStringLiteral("Profile2"), QStringLiteral("Profile3")}));
    EXPECT_EQ(ini.Section(QStringLiteral("Profile1"))->Keys().join(u','),
              QStringLiteral("cl1,cl2,cl3,cl4,cl5,cl6,nu1,nu2,nu3,nu4,nu5,nu6,cwb,inc,dec,name"));
}

TEST_F(ProfilesTest, ProfilesSavedAsUtf8AreReadAndAnUnreadableFileIsKeptAside) {
    const QString path = dir.filePath(QStringLiteral("profile.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // num leaves out profile 0, so num=1 gives a Count of 2. cur=1 makes Load apply Profile1,
    // which is how cwb=7 reaches levelSet.wordsInBlock.
    file.write("\xEF\xBB\xBF[General]\nnum=1\ncur=1\n[Profile1]\ncwb=7\nname=Verbes \xC3\xA0 "
               "l'\xC3\xA9t\xC3\xA9\n");
    file.close();
    CLoadReport report = profiles.Load(dir.path(), levelSet);
    EXPECT_FALSE(report.unreadable);
    ASSERT_EQ(profiles.Count(), 2);
    EXPECT_EQ(profiles.Name(1), QStringLiteral("Verbes \u00E0 l'\u00E9t\u00E9"));
    EXPECT_EQ(levelSet.wordsInBlock, 7);

    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 0xE0 opens a three-byte UTF-8 sequence, but a line feed follows instead of a continuation
    // byte, so the text is not valid UTF-8.
    file.write("[General]\nnum=1\ncur=1\n[Profile1]\nname=Verbes \xE0\n"); // Latin-1
    file.close();
    report = profiles.Load(dir.path(), levelSet);
    EXPECT_TRUE(report.unreadable);
    EXPECT_EQ(report.keptAs, path + QStringLiteral(".bad"));
    EXPECT_EQ(profiles.Count(), 4); // the defaults, written in its place
    CIniFile ini;
    EXPECT_TRUE(ini.Load(path));
    ini.Unbind();
    EXPECT_TRUE(ini.HasSection(QStringLiteral("Profile3")));
}

TEST_F(ProfilesTest, SaveStoresDefaultNamesEmptyAndReloads) {
    profiles.Load(dir.path(), levelSet);
    // Load gives indexes 0 to 3, so the two added profiles land at 4 and 5.
    profiles.Add(QStringLiteral("Verbs only"));
    profiles.Add(QStringLiteral("Profile - 3")); // index 5: its own default name
    profiles.SetName(3, QStringLiteral("Profile - 1"));
    profiles.Profile(4).wordsInBlock = 25;
    profiles.SetCurrentIndex(4);
    ASSERT_TRUE(profiles.Save(dir.path()));

    CIniFile ini;
    ASSERT_TRUE(ini.Load(dir.filePath(QStringLiteral("profile.ini"))));
    ini.Unbind();
    QString name;
    // Profile3 and Profile5 carry the default names of their indexes and are stored empty;
    // Profile4 does not and keeps its text. GetString still has to succeed, so the key is written
    // even without a value.
    ASSERT_TRUE(ini.GetString(QStringLiteral("Profile3"), QStringLiteral("name"), name));
    EXPECT_TRUE(name.isEmpty());
    ASSERT_TRUE(ini.GetString(QStringLiteral("Profile4"), QStringLiteral("name"), name));
    EXPECT_EQ(name, QStringLiteral("Verbs only"));
    ASSERT_TRUE(ini.GetString(QStringLiteral("Profile5"), QStringLiteral("name"), name));
    EXPECT_TRUE(name.isEmpty());

    // A second object has only the file to go by. Count 6 is profile 0 plus five stored ones, and
    // 25 arrives in levelSet because Load applies the saved current profile 4.
    CProfiles again(strings);
    again.Load(dir.path(), levelSet);
    EXPECT_EQ(again.Count(), 6);
    EXPECT_EQ(again.CurrentIndex(), 4);
    EXPECT_EQ(again.Name(4), QStringLiteral("Verbs only"));
    EXPECT_EQ(levelSet.wordsInBlock, 25u);
}

TEST_F(ProfilesTest, ApplyCopiesOnceAndRefusesUnknownIndexes) {
    profiles.Load(dir.path(), levelSet);
    // With four profiles, 4 is the first index out of range.
    EXPECT_FALSE(profiles.Apply(4, levelSet));
    ASSERT_TRUE(profiles.Apply(2, levelSet));
    EXPECT_EQ(levelSet.exercises, (std::array<uint8_t, 6>{8, 9, 10, 11, 0, 0}));
    EXPECT_EQ(profiles.CurrentIndex(), 2);
    // 77 marks the level set: it survives while Apply skips the copy, and the forced Apply
    // replaces it with the profile's 3.
    levelSet.pointsCorrect = 77;
    ASSERT_TRUE(profiles.Apply(2, levelSet)); // already in effect: nothing copied
    EXPECT_EQ(levelSet.pointsCorrect, 77);
    ASSERT_TRUE(profiles.Apply(2, levelSet, true));
    EXPECT_EQ(levelSet.pointsCorrect, 3);
}

TEST_F(ProfilesTest, DictionaryWithoutLevelFileDerivesItsProfileFromFlags) {
    profiles.Load(dir.path(), levelSet);
    // Levels 1, 3 and 6 used: bits 7, 5 and 2.
    profiles.ReadDictionaryProfile(dictionary, 0x01 | 0x80 | 0x20 | 0x04);
    EXPECT_EQ(profiles.CurrentIndex(), 1);
    const CProfile& p = profiles.Profile(0);
    // Level n is bit 8 - n, and a used level gets its own number as exercise, an unused one 0.
    // Thresholds add up over used levels only: 2, then 2 + 5 = 7 at level 3, then 7 + 6 = 13 at
    // level 6; unused levels repeat the sum before them.
    EXPECT_EQ(p.exercises, (std::array<int32_t, 6>{1, 0, 3, 0, 0, 6}));
    EXPECT_EQ(p.thresholds, (std::array<int32_t, 6>{2, 2, 7, 7, 7, 13}));

    // Basic profile levels with 0 points take the correct-answer points (or twice them).
    CProfile& basic = profiles.Profile(1);
    basic.thresholds = {0, 0, 0, 0, 0, 0};
    profiles.ReadDictionaryProfile(dictionary, 0xFD);
    // 0xFD has all six level bits set. With 3 points for a correct answer, levels 1, 2 and 4 add 3
    // and levels 3, 5 and 6 add 6: 3, 6, 12, 15, 21, 27.
    EXPECT_EQ(profiles.Profile(0).thresholds, (std::array<int32_t, 6>{3, 6, 12, 15, 21, 27}));

    // Bit 0 clear: the dictionary has no profile and nothing changes.
    profiles.SetCurrentIndex(2);
    profiles.ReadDictionaryProfile(dictionary, 0xFC);
    EXPECT_EQ(profiles.CurrentIndex(), 2);
}

TEST_F(ProfilesTest, LevelFileRoundTripKeepsOtherKeys) {
    profiles.Load(dir.path(), levelSet);
    {
        CIniFile ini;
        ini.SetString(QStringLiteral("Extra"), QStringLiteral("keep"), QStringLiteral("me"));
        // cprof is the index that becomes current on reading. The flags 0x01 passed below name no
        // level, so the 7 and the 12 can only come from this file.
        ini.SetInt(QStringLiteral("General"), QStringLiteral("cprof"), 2);
        CProfile own;
        own.wordsInBlock = 7;
        own.exercises = {12, 0, 0, 0, 0, 0};
        own.WriteDictionaryOrder(ini, QStringLiteral("Profile"));
        ASSERT_TRUE(ini.Save(CProfiles::LevelFilePath(dictionary)));
        ini.Unbind();
    }
    profiles.ReadDictionaryProfile(dictionary, 0x01);
    EXPECT_EQ(profiles.CurrentIndex(), 2);
    EXPECT_EQ(profiles.Profile(0).wordsInBlock, 7);
    EXPECT_EQ(profiles.Profile(0).exercises[0], 12);

    // Bit 0 is clear in the flags of the save below, so it is the current index 0 that makes it
    // write the level file.
    profiles.SetCurrentIndex(0);
    profiles.Profile(0).pointsWrong = 9;
    ASSERT_TRUE(profiles.SaveDictionaryProfile(dictionary, 0x00));
    CIniFile ini;
    ASSERT_TRUE(ini.Load(CProfiles::LevelFilePath(dictionary)));
    ini.Unbind();
    int value = 0;
    EXPECT_TRUE(ini.GetInt(QStringLiteral("Profile"), QStringLiteral("dec"), value));
    EXPECT_EQ(value, 9);
    EXPECT_TRUE(ini.GetInt(QStringLiteral("General"), QStringLiteral("cprof"), value));
    EXPECT_EQ(value, 0);
    QString keep;
    EXPECT_TRUE(ini.GetString(QStringLiteral("Extra"), QStringLiteral("keep"), keep));
    // Unlike the sections of profile.ini, this one starts with cwb and has no name key.
    EXPECT_EQ(ini.Section(QStringLiteral("Profile"))->Keys().join(u','),
              QStringLiteral("cwb,cl1,cl2,cl3,cl4,cl5,cl6,nu1,nu2,nu3,nu4,nu5,nu6,inc,dec"));

    // Neither profile 0 current nor a profile of its own: the level file is left alone.
    QFile::remove(CProfiles::LevelFilePath(dictionary));
    profiles.SetCurrentIndex(1);
    // Having nothing to write counts as success; only the absent file shows that the call did
    // nothing.
    ASSERT_TRUE(profiles.SaveDictionaryProfile(dictionary, 0x00));
    EXPECT_FALSE(QFile::exists(CProfiles::LevelFilePath(dictionary)));
}

TEST(LevelSet, CheckAndThresholdsOfEnteredLevels) {
    const std::array<int, 6> all{1, 2, 3, 4, 5, 6};
    // Each level in use adds its points to the sum so far: 2, 5, 10, 13, 19, 25. In the second
    // call level 3 has exercise 0, so its 5 points are left out and it repeats the 5 of level 2.
    EXPECT_EQ(CLevelSet::Thresholds({2, 3, 5, 3, 6, 6}, all),
              (std::array<int, 6>{2, 5, 10, 13, 19, 25}));
    EXPECT_EQ(CLevelSet::Thresholds({2, 3, 5, 3, 6, 6}, {1, 2, 0, 4, 5, 6}),
              (std::array<int, 6>{2, 5, 5, 8, 14, 20}));
    EXPECT_EQ(CLevelSet::CheckLevels({2, 3, 5, 3, 6, 6}, {0, 0, 0, 0, 0, 0}), 65017);
    // The points add up to 254 here and to 255 in the next line, which is where the result stops
    // being 0. The sixth level counts although its exercise is 0.
    EXPECT_EQ(CLevelSet::CheckLevels({250, 0, 0, 0, 0, 4}, {1, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(CLevelSet::CheckLevels({250, 0, 0, 0, 0, 5}, {1, 0, 0, 0, 0, 0}), 65061);
}
