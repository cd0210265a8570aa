/*
 * Checks how text becomes a sound key, how a pack is searched for that key and its clip played,
 * and how entries are added and removed. Tests write small pack files into a temporary folder, run
 * CSoundPack on them, then compare the recorded play requests, the lookup state or the whole file.
 * A lookup fills a CSoundLookupState with file positions, and the adding calls take that state
 * instead of the text, so such a test looks up in the source pack first. Damaged input must be
 * refused with the file left byte for byte as it was.
 */
#include "fieldlanguage.h"
#include "recordingsoundplayer.h"
#include "scriptedprompter.h"
#include "soundkey.h"
#include "soundpack.h"
#include "storagefile.h"
#include "stringtable.h"
#include "testfiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Lowest byte first, whatever the byte order of the host: 0x01020304 gives the bytes 04 03 02 01.
// The numbers in the pack header and index are built with this.
QByteArray U32(uint32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// A link is stored in place of a clip: the four letters, then the path in UTF-16 with no
// terminator, so a path of n units makes 4 + 2n bytes.
QByteArray Link(const QString& path) {
    return QByteArray("LINK") + Utf16Le(path);
}

// A wave-like clip whose bytes tell clips apart.
QByteArray Wave(const char* tag, int extra = 40) {
    // The literal is 16 bytes long, so a clip has 16 + tag length + extra bytes: Wave("cat") is 59
    // bytes and Wave("dog", 7) is 26. The sizes and offsets expected in the tests build on this.
    QByteArray clip("RIFF....WAVEfmt ");
    clip += tag;
    for (int i = 0; i < extra; ++i)
        clip.append(char(i * 13 + 7));
    return clip;
}

// Name and payload of one entry. The payload may be a clip or the bytes of a link, since BuildPack
// stores both in the same way.
struct PackEntry {
    QByteArray name;
    QByteArray clip;
};

// A pack built by hand, independent of the code under test: the index in the
// given order, the clips back to back in the same order.
QByteArray BuildPack(const QList<PackEntry>& entries) {
    QByteArray index;
    QByteArray data;
    for (const PackEntry& e : entries) {
        // The length takes one byte, so a name may have at most 255 bytes here. With the two
        // four-byte numbers an entry takes name length + 9 bytes, which is where the "3 + 9" in
        // the expectations comes from.
        index.append(char(e.name.size()));
        index += e.name;
        index += U32(uint32_t(e.clip.size()));
        // The offset is counted from the data start, not from the start of the file. It is taken
        // before the clip is appended, so the first clip gets 0 and the second the size of the
        // first.
        index += U32(uint32_t(data.size()));
        data += e.clip;
    }
    // The header is four words: data start, entry count and two more that are zero here. The data
    // start is 16 plus the index size, so an empty pack is 16 bytes long with a data start of 16.
    return U32(16 + index.size()) + U32(entries.size()) + U32(0) + U32(0) + index + data;
}

// One index entry with a size and offset of the caller's choice. Unlike BuildPack it does not
// derive them from real clips, so tests can describe overlapping, reordered or out-of-range clips.
QByteArray IndexEntry(const QByteArray& name, uint32_t size, uint32_t offset) {
    return char(name.size()) + name + U32(size) + U32(offset);
}

// The record number counts from 0 and matters only for blank text, where the key is the number
// plus one.
QByteArray Key(const QString& text, int record = 0) {
    CFieldLanguage english;
    return CSoundKey::Of(text, english, record);
}

// The flags that the tests hand to the lookup. A played clip is expected to arrive with these plus
// Memory, which the lookup adds itself.
constexpr unsigned kFlags = CSoundPlayer::Async | CSoundPlayer::NoDefault;

// Fixture for the tests that need files. The test framework builds a new one for each test, so the
// folder, the recorded requests and the messages start empty, and equal file names in two tests do
// not meet.
class SoundPackTest : public ::testing::Test {
protected:
    // A dictionary path: its field-1 pack ends in 'd', its field-3 pack in '2'.
    QString Dict(const QString& name) const {
        // The extension must keep three letters, because the pack paths are made by cutting
        // exactly three characters and adding the new ending.
        return m_dir.filePath(name + QStringLiteral(".pdb"));
    }
    static QString Pack1(const QString& dict) {
        return dict.left(dict.size() - 3) + QStringLiteral("snd");
    }
    static QString Pack3(const QString& dict) {
        return dict.left(dict.size() - 3) + QStringLiteral("sn2");
    }
    // The companion path as the record store leaves it (any last character).
    static QString Companion(const QString& dict) {
        return dict.left(dict.size() - 3) + QStringLiteral("snd");
    }

    // Runs one lookup with the fixture's player and language. The path passed on ends in 'd' for
    // both fields; the field argument decides which pack is really opened. The defaults ask for
    // the word of record 0 outside a reminder start.
    bool LookUp(const QString& dict, const QString& text, CSoundLookupState& state,
                CSoundPack::Field field = CSoundPack::Field::Word, int record = 0,
                bool reminder = false) {
        return CSoundPack::LookUpAndPlay(Companion(dict), field, text, m_english, record, kFlags,
                                         &m_player, reminder, state);
    }

    // Removes the folder with its files when the fixture is destroyed.
    QTemporaryDir m_dir;
    CFieldLanguage m_english;
    // Keeps each play request with its clip and flags instead of making a sound. Requests add up
    // over several lookups, so a test calls Clear() before it counts those of a later step.
    CRecordingSoundPlayer m_player;
    // Collects the messages that would be shown to the user, so a test can tell a silent failure
    // from a reported one.
    CScriptedPrompter m_prompter;
};

} // namespace

// ---- Sound key ------------------------------------------------------------------------

TEST(SoundKey, ParenthesisedPartGoesAndSeparatorsCollapse) {
    // Taking out "(the house)" leaves two spaces, a slash and a space between the words. Each
    // would become an underscore, and the run of them collapses into one.
    EXPECT_EQ(Key(QStringLiteral("a cat (the house) / dog")), QByteArray("A_CAT_DOG"));
}

TEST(SoundKey, ApostropheBecomesUnderscore) {
    EXPECT_EQ(Key(QStringLiteral("it's")), QByteArray("IT_S"));
}

// Record 11 gives "12", because the record index counts from 0 and the key from 1. Text made only
// of spaces counts as blank, just like an empty string.
TEST(SoundKey, BlankTextIsTheRecordNumber) {
    EXPECT_EQ(Key(QStringLiteral("   "), 11), QByteArray("12"));
    EXPECT_EQ(Key(QString(), 11), QByteArray("12"));
    EXPECT_EQ(Key(QString(), 0), QByteArray("1"));
}

TEST(SoundKey, CharactersWithoutAByteCountAsSpaces) {
    // Cyrillic has no byte in the English table: the text is all spaces.
    EXPECT_EQ(Key(QStringLiteral("\u043A\u043E\u0442"), 4), QByteArray("5"));
}

TEST(SoundKey, UnmatchedParenthesisBecomesAnUnderscore) {
    // An opening parenthesis without a partner is a separator, and with a space before it the two
    // collapse into one underscore. A lone closing parenthesis is kept, as "ABC)_DEF" shows.
    EXPECT_EQ(Key(QStringLiteral("abc(def")), QByteArray("ABC_DEF"));
    EXPECT_EQ(Key(QStringLiteral("abc (def")), QByteArray("ABC_DEF"));
    EXPECT_EQ(Key(QStringLiteral("abc) (def")), QByteArray("ABC)_DEF"));
    // The first "(" pairs with the first ")" after it.
    EXPECT_EQ(Key(QStringLiteral("a (b (c) d) e")), QByteArray("A_D)_E"));
    // Every matched pair goes, not only the first. The separator left at the end is trimmed, so
    // the key is "A_C" and not "A_C_".
    EXPECT_EQ(Key(QStringLiteral("a (b) c (d)")), QByteArray("A_C"));
}

// The record number stands in only for text that is blank to begin with. Text that becomes empty
// once its parentheses are gone keeps an empty key, here "" and not "4".
TEST(SoundKey, OnlyParenthesesLeaveAnEmptyKey) {
    EXPECT_EQ(Key(QStringLiteral("(x)"), 3), QByteArray());
}

TEST(SoundKey, TrimsUpperCasesAndCollapsesUnderscores) {
    EXPECT_EQ(Key(QStringLiteral("  to go  ")), QByteArray("TO_GO"));
    EXPECT_EQ(Key(QStringLiteral("a__b")), QByteArray("A_B"));
    EXPECT_EQ(Key(QStringLiteral("a/b")), QByteArray("A_B"));
    // Hyphen, comma and exclamation mark stay in the key; only the space turns into an underscore.
    EXPECT_EQ(Key(QStringLiteral("x-ray, 2!")), QByteArray("X-RAY,_2!"));
    // Only a..z are upper-cased; other bytes stay as the table gives them.
    EXPECT_EQ(Key(QStringLiteral("\u00FCber")), QByteArray("\xFC"
                                                           "BER"));
}

TEST(SoundKey, ConversionStopsAt255Characters) {
    // 255 is also the longest name the one-byte length of an index entry can hold, so a key made
    // from very long text still fits into a pack.
    const QByteArray key = Key(QString(300, u'q'));
    EXPECT_EQ(key, QByteArray(255, 'Q'));
}

// ---- Lookup and play -----------------------------------------------------------------

TEST_F(SoundPackTest, FindsAndPlaysTheClipFromMemory) {
    // The wanted entry is the second one, so the lookup has to step over the first entry and use
    // an offset that is not zero.
    const QString dict = Dict(QStringLiteral("words"));
    const QByteArray cat = Wave("cat");
    const QByteArray dog = Wave("dog", 7);
    ASSERT_TRUE(WriteBytes(Pack1(dict), BuildPack({{"CAT", cat}, {"DOG", dog}})));

    CSoundLookupState state;
    EXPECT_TRUE(LookUp(dict, QStringLiteral("dog"), state));
    EXPECT_TRUE(state.found);
    // Two entries of 12 bytes follow the 16-byte header, so the data starts at 40. Both positions
    // in the state count from the start of the file: the DOG entry is at 28 and its clip at 40 +
    // 59 = 99.
    const int64_t dataStart = 16 + (3 + 9) * 2;
    EXPECT_EQ(state.entryPosition, 16 + 3 + 9);
    EXPECT_EQ(state.clipPosition, dataStart + cat.size());
    ASSERT_EQ(m_player.Requests().size(), 1);
    EXPECT_EQ(m_player.Requests()[0].clip, dog);
    EXPECT_EQ(m_player.Requests()[0].flags, kFlags | CSoundPlayer::Memory);
}

// Both packs hold the same key, so only the bytes of the clip can show which of them was opened.
// The path passed in ends in 'd', and the translation field must change that to '2'.
TEST_F(SoundPackTest, TranslationsComeFromThePackEndingIn2) {
    const QString dict = Dict(QStringLiteral("words"));
    ASSERT_TRUE(WriteBytes(Pack1(dict), BuildPack({{"KATZE", Wave("word")}})));
    ASSERT_TRUE(WriteBytes(Pack3(dict), BuildPack({{"KATZE", Wave("translation")}})));

    CSoundLookupState state;
    EXPECT_TRUE(LookUp(dict, QStringLiteral("Katze"), state, CSoundPack::Field::Translation));
    ASSERT_EQ(m_player.Requests().size(), 1);
    EXPECT_EQ(m_player.Requests()[0].clip, Wave("translation"));
}

// Record 11 asks for the key "12". The entry "11" stands in front of it, so a key made without
// adding one would play the wrong clip instead of finding none.
TEST_F(SoundPackTest, BlankWordFindsTheRecordNumber) {
    const QString dict = Dict(QStringLiteral("words"));
    ASSERT_TRUE(
        WriteBytes(Pack1(dict), BuildPack({{"11", Wave("eleven")}, {"12", Wave("twelve")}})));
    CSoundLookupState state;
    EXPECT_TRUE(LookUp(dict, QStringLiteral("  "), state, CSoundPack::Field::Word, 11));
    ASSERT_EQ(m_player.Requests().size(), 1);
    EXPECT_EQ(m_player.Requests()[0].clip, Wave("twelve"));
}

// The index is searched from the front and the search ends at the first match, so a later entry
// with the same name stays out of reach until the first is removed.
TEST_F(SoundPackTest, FirstOfTwoEqualNamesCounts) {
    const QString dict = Dict(QStringLiteral("words"));
    ASSERT_TRUE(
        WriteBytes(Pack1(dict), BuildPack({{"DOG", Wave("first")}, {"DOG", Wave("second")}})));
    CSoundLookupState state;
    EXPECT_TRUE(LookUp(dict, QStringLiteral("dog"), state));
    ASSERT_EQ(m_player.Requests().size(), 1);
    EXPECT_EQ(m_player.Requests()[0].clip, Wave("first"));
}

// The key is "DOG". The three entries differ from it by case, by one letter more and by one letter
// less. The text is upper-cased but the names in the pack are not, so a lower-case name is not
// found.
TEST_F(SoundPackTest, NamesCompareExactly) {
    const QString dict = Dict(QStringLiteral("words"));
    ASSERT_TRUE(WriteBytes(
        Pack1(dict),
        BuildPack({{"dog", Wave("lower")}, {"DOGS", Wave("longer")}, {"DO", Wave("shorter")}})));
    CSoundLookupState state;
    EXPECT_FALSE(LookUp(dict, QStringLiteral("dog"), state));
    EXPECT_TRUE(m_player.Requests().isEmpty());
}

TEST_F(SoundPackTest, MissingKeyFindsNothingAndKeepsThePositions) {
    const QString dict = Dict(QStringLiteral("words"));
    ASSERT_TRUE(WriteBytes(Pack1(dict), BuildPack({{"CAT", Wave("cat")}})));
    CSoundLookupState state;
    ASSERT_TRUE(LookUp(dict, QStringLiteral("cat"), state));
    // After the hit on CAT the positions are 16 and 28. The failed lookup has to clear the found
    // flag but leave both numbers, so code that uses the positions must look at the flag first.
    const CSoundLookupState before = state;
    m_player.Clear();

    EXPECT_FALSE(LookUp(dict, QStringLiteral("cow"), state));
    EXPECT_FALSE(state.found);
    EXPECT_EQ(state.entryPosition, before.entryPosition);
    EXPECT_EQ(state.clipPosition, before.clipPosition);
    EXPECT_TRUE(m_player.Requests().isEmpty());
}

TEST_F(SoundPackTest, EmptyPackFindsNothing) {
    const QString dict = Dict(QStringLiteral("words"));
    ASSERT_TRUE(WriteBytes(Pack1(dict), BuildPack({})));
    // Pins down what BuildPack gives for no entries, since other tests use that as the expected
    // content of a freshly created pack.
    EXPECT_EQ(FileBytes(Pack1(dict)), U32(16) + U32(0) + U32(0) + U32(0));
    CSoundLookupState state;
    // Set beforehand, so the test shows that a failed lookup really clears the flag and does not
    // just leave it at its starting value.
    state.found = true;
    EXPECT_FALSE(LookUp(dict, QStringLiteral("cat"), state));
    EXPECT_FALSE(state.found);
    EXPECT_TRUE(m_player.Requests().isEmpty());
}

TEST_F(SoundPackTest, MissingPackFindsNothingSilently) {
    CSoundLookupState state;
    state.found = true;
    EXPECT_FALSE(LookUp(Dict(QStringLiteral("nothing")), QStringLiteral("cat"), state));
    EXPECT_FALSE(state.found);
    EXPECT_TRUE(m_player.Requests().isEmpty());
    // Looking up must not create the pack as a side effect; only the adding calls may do that.
    EXPECT_FALSE(QFileInfo::exists(Pack1(Dict(QStringLiteral("nothing")))));
}

TEST_F(SoundPackTest, PackThatIsAFolderFindsNothing) {
    const QString dict = Dict(QStringLiteral("words"));
    // Makes a folder under the very name of the pack, so the path exists but cannot be read as a
    // file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QFileInfo(Pack1(dict)).fileName()));
    CSoundLookupState state;
    EXPECT_FALSE(LookUp(dict, QStringLiteral("cat"), state));
}

// With the reminder argument set the search runs as usual and fills in the state, and only the
// play request is left out. Callers can therefore still use the positions afterwards.
TEST_F(SoundPackTest, ReminderStartFindsButPlaysNothing) {
    const QString dict = Dict(QStringLiteral("words"));
    ASSERT_TRUE(WriteBytes(Pack1(dict), BuildPack({{"CAT", Wave("cat")}})));
    CSoundLookupState state;
    EXPECT_TRUE(LookUp(dict, QStringLiteral("cat"), state, CSoundPack::Field::Word, 0, true));
    EXPECT_TRUE(state.found);
    EXPECT_EQ(state.entryPosition, 16);
    EXPECT_EQ(state.clipPosition, 16 + 3 + 9);
    EXPECT_TRUE(m_player.Requests().isEmpty());
}

TEST_F(SoundPackTest, LinkIsFollowedIntoTheLinkedPack) {
    const QString studied = Dict(QStringLiteral("studied"));
    const QString priv = Dict(QStringLiteral("private"));
    // The linked path's last character is set again for the field.
    const QString linked = Pack1(studied).chopped(1) + u'x';
    // The linked pack has CAT in front of DOG, so the name must be searched again there. Reusing
    // the position from the linking pack, 16, would give the wrong clip.
    ASSERT_TRUE(
        WriteBytes(Pack1(studied), BuildPack({{"CAT", Wave("cat")}, {"DOG", Wave("dog")}})));
    ASSERT_TRUE(WriteBytes(Pack1(priv), BuildPack({{"DOG", Link(linked)}})));

    CSoundLookupState state;
    EXPECT_TRUE(LookUp(priv, QStringLiteral("dog"), state));
    ASSERT_EQ(m_player.Requests().size(), 1);
    EXPECT_EQ(m_player.Requests()[0].clip, Wave("dog"));
    EXPECT_EQ(m_player.Requests()[0].flags, kFlags | CSoundPlayer::Memory);
    // The positions are those in the pack that was asked.
    EXPECT_EQ(state.entryPosition, 16);
    // The state describes the link entry in the private pack, at 16, and the link bytes at 28, not
    // the place of the clip that was played. In the studied pack DOG stands at 28 instead.
    EXPECT_EQ(state.clipPosition, 16 + 3 + 9);
}

TEST_F(SoundPackTest, RelativeLinkIsTakenFromTheLinkingPacksFolder) {
    // The link says "inner/studied.snx" while the linking pack is in "sub", so the target is
    // sub/inner/studied.snd. A path taken from the working directory would not lead there. The
    // last letter is again replaced for the field.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("sub/inner")));
    const QString linking = m_dir.filePath(QStringLiteral("sub/private.pdb"));
    const QString target = m_dir.filePath(QStringLiteral("sub/inner/studied.snd"));
    ASSERT_TRUE(WriteBytes(target, BuildPack({{"DOG", Wave("inner")}})));
    ASSERT_TRUE(WriteBytes(Pack1(linking),
                           BuildPack({{"DOG", Link(QStringLiteral("inner/studied.snx"))}})));
    CSoundLookupState state;
    EXPECT_TRUE(LookUp(linking, QStringLiteral("dog"), state));
    ASSERT_EQ(m_player.Requests().size(), 1);
    EXPECT_EQ(m_player.Requests()[0].clip, Wave("inner"));
}

// A path with backslashes from another device does not exist here. The lookup still succeeds
// because a file with the same name, words.snd, lies in the folder of the linking pack.
TEST_F(SoundPackTest, HandheldLinkPathIsFoundBesideTheLinkingPack) {
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("copied")));
    const QString linking = m_dir.filePath(QStringLiteral("copied/private.pdb"));
    ASSERT_TRUE(WriteBytes(m_dir.filePath(QStringLiteral("copied/words.snd")),
                           BuildPack({{"DOG", Wave("handheld")}})));
    ASSERT_TRUE(WriteBytes(
        Pack1(linking), BuildPack({{"DOG", Link(QStringLiteral("\\My Documents\\words.snd"))}})));
    CSoundLookupState state;
    EXPECT_TRUE(LookUp(linking, QStringLiteral("dog"), state));
    ASSERT_EQ(m_player.Requests().size(), 1);
    EXPECT_EQ(m_player.Requests()[0].clip, Wave("handheld"));
}

// The stored path ends in "snd", but only the "sn2" file of the studied dictionary is written. The
// link therefore works only if the field's ending is applied to the linked path as well.
TEST_F(SoundPackTest, LinkForTranslationsEndsIn2) {
    const QString studied = Dict(QStringLiteral("studied"));
    const QString priv = Dict(QStringLiteral("private"));
    ASSERT_TRUE(WriteBytes(Pack3(studied), BuildPack({{"HUND", Wave("hund")}})));
    ASSERT_TRUE(WriteBytes(Pack3(priv), BuildPack({{"HUND", Link(Pack1(studied))}})));
    CSoundLookupState state;
    EXPECT_TRUE(LookUp(priv, QStringLiteral("Hund"), state, CSoundPack::Field::Translation));
    ASSERT_EQ(m_player.Requests().size(), 1);
    EXPECT_EQ(m_player.Requests()[0].clip, Wave("hund"));
}

// The private pack does have a DOG entry, yet the lookup fails as a whole. The found flag depends
// on reaching a clip at the end of the link, not on meeting the link entry.
TEST_F(SoundPackTest, LinkToAPackWithoutTheKeyFindsNothing) {
    const QString studied = Dict(QStringLiteral("studied"));
    const QString priv = Dict(QStringLiteral("private"));
    ASSERT_TRUE(WriteBytes(Pack1(studied), BuildPack({{"CAT", Wave("cat")}})));
    ASSERT_TRUE(WriteBytes(Pack1(priv), BuildPack({{"DOG", Link(Pack1(studied))}})));
    CSoundLookupState state;
    EXPECT_FALSE(LookUp(priv, QStringLiteral("dog"), state));
    EXPECT_FALSE(state.found);
    EXPECT_TRUE(m_player.Requests().isEmpty());
}

TEST_F(SoundPackTest, LinkToAMissingPackFindsNothing) {
    const QString priv = Dict(QStringLiteral("private"));
    // Three links that lead nowhere: a file that does not exist, a single byte after the four
    // letters, and one zero UTF-16 unit. The last two give their length explicitly, so the payload
    // is exactly 5 and 6 bytes.
    ASSERT_TRUE(WriteBytes(
        Pack1(priv), BuildPack({{"DOG", Link(m_dir.filePath("gone.snd"))},
                                {"CAT", QByteArray("LINK\x01", 5)}, // half a unit: an empty path
                                {"COW", QByteArray("LINK\0\0", 6)}})));
    CSoundLookupState state;
    EXPECT_FALSE(LookUp(priv, QStringLiteral("dog"), state));
    EXPECT_FALSE(LookUp(priv, QStringLiteral("cat"), state));
    EXPECT_FALSE(LookUp(priv, QStringLiteral("cow"), state));
    EXPECT_TRUE(m_player.Requests().isEmpty());
}

TEST_F(SoundPackTest, BareLinkWordIsPlayedAsAClip) {
    // Four bytes "LINK" are not longer than four: not a link.
    const QString dict = Dict(QStringLiteral("words"));
    ASSERT_TRUE(WriteBytes(Pack1(dict), BuildPack({{"DOG", QByteArray("LINK")}})));
    CSoundLookupState state;
    EXPECT_TRUE(LookUp(dict, QStringLiteral("dog"), state));
    ASSERT_EQ(m_player.Requests().size(), 1);
    EXPECT_EQ(m_player.Requests()[0].clip, QByteArray("LINK"));
}

TEST_F(SoundPackTest, CycleOfLinksTerminates) {
    const QString a = Dict(QStringLiteral("a"));
    const QString b = Dict(QStringLiteral("b"));
    const QString self = Dict(QStringLiteral("self"));
    // Packs a and b point at each other, and the third one points at itself. There is no clip to
    // reach, so the lookup has to give up after a limited number of links and report nothing
    // found.
    ASSERT_TRUE(WriteBytes(Pack1(a), BuildPack({{"DOG", Link(Pack1(b))}})));
    ASSERT_TRUE(WriteBytes(Pack1(b), BuildPack({{"DOG", Link(Pack1(a))}})));
    ASSERT_TRUE(WriteBytes(Pack1(self), BuildPack({{"DOG", Link(Pack1(self))}})));
    CSoundLookupState state;
    EXPECT_FALSE(LookUp(a, QStringLiteral("dog"), state));
    EXPECT_FALSE(LookUp(self, QStringLiteral("dog"), state));
    EXPECT_FALSE(state.found);
    EXPECT_TRUE(m_player.Requests().isEmpty());
}

TEST_F(SoundPackTest, ChainOfLinksStopsAtTheDepthLimit) {
    // pack 0 links to pack 1, ..., pack k-1 links to pack k, which has the clip.
    auto buildChain = [&](const QString& prefix, int links) {
        // With two links the packs are 0, 1 and 2: the first two hold links and the last holds the
        // clip. The prefix keeps the files of the two chains apart in the same folder.
        for (int i = 0; i < links; ++i) {
            const QString next = Pack1(Dict(prefix + QString::number(i + 1)));
            // A check that does not return early is needed here, because the ASSERT macros can
            // only be used in functions returning void and this lambda returns the path of the
            // first dictionary.
            EXPECT_TRUE(WriteBytes(Pack1(Dict(prefix + QString::number(i))),
                                   BuildPack({{"DOG", Link(next)}})));
        }
        EXPECT_TRUE(WriteBytes(Pack1(Dict(prefix + QString::number(links))),
                               BuildPack({{"DOG", Wave("end")}})));
        return Dict(prefix + u'0');
    };
    CSoundLookupState state;
    // The limit itself is still allowed: a chain of exactly kMaxLinkDepth links plays its clip,
    // and one link more finds nothing. The request count stays at 1 after the second lookup.
    EXPECT_TRUE(LookUp(buildChain(QStringLiteral("ok"), CSoundPack::kMaxLinkDepth),
                       QStringLiteral("dog"), state));
    EXPECT_EQ(m_player.Requests().size(), 1);
    EXPECT_FALSE(LookUp(buildChain(QStringLiteral("long"), CSoundPack::kMaxLinkDepth + 1),
                        QStringLiteral("dog"), state));
    EXPECT_EQ(m_player.Requests().size(), 1);
}

// ---- Damaged packs --------------------------------------------------------------------

class DamagedPack : public SoundPackTest, public ::testing::WithParamInterface<const char*> {};

namespace {

// Builds the bytes for one named case. The undamaged pack is 158 bytes long: a 16-byte header, two
// 12-byte entries and two clips of 59 bytes, with the data start at 40.
QByteArray Damaged(const std::string& which) {
    const QByteArray good = BuildPack({{"CAT", Wave("cat")}, {"DOG", Wave("dog")}});
    const QByteArray index = IndexEntry("CAT", Wave("cat").size(), 0);
    if (which == "empty file")
        return QByteArray();
    if (which == "short header")
        return good.left(10);
    // The data start becomes 159 in a file of 158 bytes. A data start equal to the file size would
    // still be valid, as the empty pack shows.
    if (which == "data start beyond the file")
        return U32(good.size() + 1) + good.mid(4);
    if (which == "data start inside the header")
        return U32(3) + good.mid(4);
    // Cuts the file at 33 bytes, five bytes into the DOG entry, while the header still says that
    // the data starts at 40.
    if (which == "truncated index")
        return good.left(16 + 3 + 9 + 5);
    if (which == "clip offset beyond the file")
        return U32(16 + 3 + 9) + U32(1) + U32(0) + U32(0) + IndexEntry("DOG", 4, 0x7FFFFFF0) +
               "wave";
    // The size is near the top of the 32-bit range. Data start 28 plus 0xFFFFFFFF wraps to 27 in
    // 32 bits and would seem to lie inside the 32-byte file, so the end of a clip has to be worked
    // out in a wider type.
    if (which == "clip size beyond the file")
        return U32(16 + 3 + 9) + U32(1) + U32(0) + U32(0) + IndexEntry("DOG", 0xFFFFFFFF, 0) +
               "wave";
    // The smallest overrun: four bytes of data follow and the entry claims five.
    if (which == "clip ends one byte beyond the file")
        return U32(16 + 3 + 9) + U32(1) + U32(0) + U32(0) + IndexEntry("DOG", 5, 0) + "wave";
    // The data start is 33 and the first entry ends at 28, so five bytes are left for a second
    // entry that needs twelve. Reading on would take its size and offset from the bytes of the
    // clip.
    if (which == "entry crosses the data start")
        return U32(16 + 3 + 9 + 5) + U32(2) + U32(0) + U32(0) + index + char(3) + "DOG" + "x" +
               Wave("cat");
    // The second entry starts at 28 with the data start at 32, and its name claims 255 bytes. The
    // 300 letters after it keep the whole entry inside the file, so only the check against the
    // data start can refuse it.
    if (which == "name length crosses the data start")
        return U32(16 + 3 + 9 + 4) + U32(2) + U32(0) + U32(0) + IndexEntry("CAT", 0, 0) +
               char(255) + QByteArray(300, 'D');
    // A case name that matches none of the above gives the undamaged pack. The lookup of "dog"
    // then succeeds and the test fails, so a misspelt name in the list of cases does not go
    // unnoticed.
    return good;
}

} // namespace

TEST_P(DamagedPack, FindsNothingAndPlaysNothing) {
    const QString dict = Dict(QStringLiteral("words"));
    ASSERT_TRUE(WriteBytes(Pack1(dict), Damaged(GetParam())));
    CSoundLookupState state;
    EXPECT_FALSE(LookUp(dict, QStringLiteral("dog"), state));
    EXPECT_FALSE(state.found);
    EXPECT_TRUE(m_player.Requests().isEmpty());

    CSoundPack pack;
    // Damage may show up when the header is read or only when the index is. Either is accepted
    // here, but if opening succeeds, reading the whole index must fail.
    if (pack.Open(Pack1(dict), false) == CSoundPack::Status::Ok) {
        QList<CSoundPack::Entry> entries;
        EXPECT_NE(pack.ReadIndex(&entries), CSoundPack::Status::Ok);
    }
}

// These strings must be the same as those compared in Damaged(), as they are both the parameter
// and the choice of the bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPack,
    ::testing::Values("empty file", "short header", "data start beyond the file",
                      "data start inside the header", "truncated index",
                      "clip offset beyond the file", "clip size beyond the file",
                      "clip ends one byte beyond the file", "entry crosses the data start",
                      "name length crosses the data start"));

TEST_F(SoundPackTest, HugeCountStillFindsWhatFits) {
    const QByteArray good = BuildPack({{"CAT", Wave("cat")}, {"DOG", Wave("dog")}});
    const QString dict = Dict(QStringLiteral("words"));
    // Only the count word, bytes 4 to 7, is replaced; the data start and the two real entries stay
    // as they were.
    ASSERT_TRUE(WriteBytes(Pack1(dict), good.left(4) + U32(0xFFFFFFFF) + good.mid(8)));
    CSoundLookupState state;
    EXPECT_TRUE(LookUp(dict, QStringLiteral("cat"), state));
    // The lookup is lenient: it finds an entry that is intact and ends its walk where the entries
    // no longer fit, not after four billion steps. ReadIndex is strict and reports Damaged when
    // the count cannot be met.
    EXPECT_FALSE(LookUp(dict, QStringLiteral("cow"), state));
    CSoundPack pack;
    ASSERT_EQ(pack.Open(Pack1(dict), false), CSoundPack::Status::Ok);
    QList<CSoundPack::Entry> entries;
    EXPECT_EQ(pack.ReadIndex(&entries), CSoundPack::Status::Damaged);
}

// DOG's clip has offset 59 and the data starts at 40, so it begins at 99, which is exactly the
// file size. An empty clip there is valid, and it is played as an empty request.
TEST_F(SoundPackTest, ZeroSizedClipAtTheEndOfTheFileIsFound) {
    const QString dict = Dict(QStringLiteral("words"));
    ASSERT_TRUE(WriteBytes(Pack1(dict), BuildPack({{"CAT", Wave("cat")}, {"DOG", QByteArray()}})));
    CSoundLookupState state;
    EXPECT_TRUE(LookUp(dict, QStringLiteral("dog"), state));
    ASSERT_EQ(m_player.Requests().size(), 1);
    EXPECT_TRUE(m_player.Requests()[0].clip.isEmpty());
}

// ---- Adding entries ---------------------------------------------------------------------

TEST_F(SoundPackTest, LinkAddedToANewPackHasTheExactLayout) {
    const QString studied = Dict(QStringLiteral("studied"));
    const QString priv = Dict(QStringLiteral("private"));
    ASSERT_TRUE(
        WriteBytes(Pack1(studied), BuildPack({{"CAT", Wave("cat")}, {"A_CAT_DOG", Wave("dog")}})));
    CSoundLookupState state;
    // The adding call is given no name. It finds the entry through the positions stored here, so
    // this lookup must succeed first and must be made in the same pack that is later named as the
    // source.
    ASSERT_TRUE(LookUp(studied, QStringLiteral("a cat (the house) / dog"), state));

    ASSERT_FALSE(QFileInfo::exists(Pack1(priv)));
    EXPECT_TRUE(CSoundPack::AddLinkEntry(Pack1(priv), Pack1(studied), state, &m_prompter));
    EXPECT_TRUE(m_prompter.Messages().isEmpty());

    // The name has 9 bytes, so its entry takes 18 and the data starts at 34. The link is the only
    // clip and therefore has offset 0.
    const QByteArray name("A_CAT_DOG");
    const QString p = Pack1(studied);
    const QByteArray expected = U32(16 + name.size() + 9) + U32(1) + U32(0) + U32(0) +
                                IndexEntry(name, uint32_t(4 + 2 * p.size()), 0) + "LINK" +
                                Utf16Le(p);
    EXPECT_EQ(FileBytes(Pack1(priv)), expected);

    // The link plays the studied pack's clip.
    m_player.Clear();
    CSoundLookupState again;
    // The text differs from the first one but gives the same key, A_CAT_DOG, because the part in
    // parentheses is dropped there.
    EXPECT_TRUE(LookUp(priv, QStringLiteral("a cat / dog"), again));
    ASSERT_EQ(m_player.Requests().size(), 1);
    EXPECT_EQ(m_player.Requests()[0].clip, Wave("dog"));
}

TEST_F(SoundPackTest, LinkAddedToAnEmptyPack) {
    const QString studied = Dict(QStringLiteral("studied"));
    const QString priv = Dict(QStringLiteral("private"));
    ASSERT_TRUE(WriteBytes(Pack1(studied), BuildPack({{"DOG", Wave("dog")}})));
    ASSERT_TRUE(WriteBytes(Pack1(priv), BuildPack({})));
    CSoundLookupState state;
    ASSERT_TRUE(LookUp(studied, QStringLiteral("dog"), state));
    EXPECT_TRUE(CSoundPack::AddLinkEntry(Pack1(priv), Pack1(studied), state, &m_prompter));

    // Checks the fields one at a time before the whole file: data start 28, count 1, then at 16
    // the name length, the name and the size, and the offset 0 right after them.
    const QByteArray bytes = FileBytes(Pack1(priv));
    EXPECT_EQ(bytes.left(4), U32(16 + 3 + 9));
    EXPECT_EQ(bytes.mid(4, 4), U32(1));
    EXPECT_EQ(bytes.mid(16, 1 + 3 + 4),
              char(3) + QByteArray("DOG") + U32(4 + 2 * Pack1(studied).size()));
    EXPECT_EQ(bytes.mid(16 + 1 + 3 + 4, 4), U32(0));
    EXPECT_EQ(bytes, BuildPack({{"DOG", Link(Pack1(studied))}}));
}

TEST_F(SoundPackTest, AddingKeepsTheOldClipsReadable) {
    const QString studied = Dict(QStringLiteral("studied"));
    const QString priv = Dict(QStringLiteral("private"));
    const QByteArray big(3000, 'b'); // larger than one moving chunk
    ASSERT_TRUE(WriteBytes(Pack1(studied), BuildPack({{"DOG", Wave("dog")}})));
    // The new index entry takes 12 bytes, so the data start moves from 40 to 52 and all old clip
    // bytes move up with it. The stored offsets stay the same because they count from the data
    // start. The new clip goes to the end, at offset 59 + 3000 = 3059.
    ASSERT_TRUE(WriteBytes(Pack1(priv), BuildPack({{"CAT", Wave("cat")}, {"BIG", big}})));
    CSoundLookupState state;
    ASSERT_TRUE(LookUp(studied, QStringLiteral("dog"), state));
    EXPECT_TRUE(CSoundPack::AddLinkEntry(Pack1(priv), Pack1(studied), state, &m_prompter));

    EXPECT_EQ(FileBytes(Pack1(priv)),
              BuildPack({{"CAT", Wave("cat")}, {"BIG", big}, {"DOG", Link(Pack1(studied))}}));

    m_player.Clear();
    CSoundLookupState s;
    EXPECT_TRUE(LookUp(priv, QStringLiteral("cat"), s));
    EXPECT_TRUE(LookUp(priv, QStringLiteral("big"), s));
    EXPECT_TRUE(LookUp(priv, QStringLiteral("dog"), s));
    ASSERT_EQ(m_player.Requests().size(), 3);
    EXPECT_EQ(m_player.Requests()[0].clip, Wave("cat"));
    EXPECT_EQ(m_player.Requests()[1].clip, big);
    EXPECT_EQ(m_player.Requests()[2].clip, Wave("dog"));
}

TEST_F(SoundPackTest, CopyingVariantCopiesTheClipBytes) {
    const QString studied = Dict(QStringLiteral("studied"));
    const QString repeat = m_dir.filePath(QStringLiteral("zkrepeat.snd"));
    ASSERT_TRUE(
        WriteBytes(Pack1(studied), BuildPack({{"CAT", Wave("cat")}, {"DOG", Wave("dog", 100)}})));
    CSoundLookupState state;
    ASSERT_TRUE(LookUp(studied, QStringLiteral("dog"), state));

    CSoundPack destination;
    ASSERT_EQ(destination.Create(repeat), CSoundPack::Status::Ok);
    EXPECT_TRUE(CSoundPack::AddEntry(destination, Pack1(studied), state, CSoundPack::ClipKind::Copy,
                                     &m_prompter, CStringTable::English()));
    // With a pack object as the destination the call leaves it open and its header values up to
    // date, so several entries can be added in a row. Closing it is left to the caller.
    EXPECT_TRUE(destination.IsOpen());
    EXPECT_EQ(destination.DataStart(), 16u + 3 + 9);
    EXPECT_EQ(destination.Count(), 1u);
    destination.Close();
    EXPECT_EQ(FileBytes(repeat), BuildPack({{"DOG", Wave("dog", 100)}}));
}

TEST_F(SoundPackTest, CopyingVariantThroughAPath) {
    const QString studied = Dict(QStringLiteral("studied"));
    const QString other = Dict(QStringLiteral("other"));
    ASSERT_TRUE(WriteBytes(Pack1(studied), BuildPack({{"DOG", Wave("dog")}})));
    ASSERT_TRUE(WriteBytes(Pack1(other), BuildPack({{"CAT", Wave("cat")}})));
    CSoundLookupState state;
    ASSERT_TRUE(LookUp(studied, QStringLiteral("dog"), state));
    EXPECT_TRUE(CSoundPack::AddEntry(Pack1(other), Pack1(studied), state,
                                     CSoundPack::ClipKind::Copy, &m_prompter));
    EXPECT_EQ(FileBytes(Pack1(other)), BuildPack({{"CAT", Wave("cat")}, {"DOG", Wave("dog")}}));
}

TEST_F(SoundPackTest, FromRecordFormTakesTheKeyAndDoesNotOpenTheSource) {
    const QString repeat = m_dir.filePath(QStringLiteral("zkrepeat.snd"));
    const QString source = m_dir.filePath(QStringLiteral("does-not-exist.snd"));
    CSoundPack destination;
    ASSERT_EQ(destination.Create(repeat), CSoundPack::Status::Ok);
    // The key is handed over directly, so no lookup state is needed, and the link is written
    // although the source file does not exist. A missing target shows only when the link is
    // followed.
    EXPECT_TRUE(CSoundPack::AddLinkWithKey(destination, Key(QStringLiteral("it's")), source,
                                           &m_prompter, CStringTable::English()));
    destination.Close();
    EXPECT_EQ(FileBytes(repeat), BuildPack({{"IT_S", Link(source)}}));
}

TEST_F(SoundPackTest, DestinationThatCannotBeCreated) {
    const QString studied = Dict(QStringLiteral("studied"));
    ASSERT_TRUE(WriteBytes(Pack1(studied), BuildPack({{"DOG", Wave("dog")}})));
    CSoundLookupState state;
    ASSERT_TRUE(LookUp(studied, QStringLiteral("dog"), state));
    // The parent folders do not exist and are not created by the call, so creating the pack fails,
    // with exactly one message to the user.
    const QString nowhere = m_dir.filePath(QStringLiteral("no/such/folder/private.snd"));
    EXPECT_FALSE(CSoundPack::AddLinkEntry(nowhere, Pack1(studied), state, &m_prompter));
    EXPECT_EQ(m_prompter.Messages(),
              QStringList{QStringLiteral("Could not create the sound pack")});
}

TEST_F(SoundPackTest, MissingSourceAddsNothing) {
    const QString priv = Dict(QStringLiteral("private"));
    const QString studied = Dict(QStringLiteral("studied"));
    ASSERT_TRUE(WriteBytes(Pack1(studied), BuildPack({{"DOG", Wave("dog")}})));
    CSoundLookupState state;
    ASSERT_TRUE(LookUp(studied, QStringLiteral("dog"), state));
    // The state still says that the entry was found, but the file behind it is gone. The call has
    // to cope with positions that have become stale since the lookup.
    ASSERT_TRUE(QFile::remove(Pack1(studied)));

    EXPECT_FALSE(CSoundPack::AddLinkEntry(Pack1(priv), Pack1(studied), state, &m_prompter));
    EXPECT_TRUE(m_prompter.Messages().isEmpty());
    // The destination was created first and keeps what it had: nothing.
    EXPECT_EQ(FileBytes(Pack1(priv)), BuildPack({}));
}

TEST_F(SoundPackTest, NoSuccessfulLookupAddsNothing) {
    const QString priv = Dict(QStringLiteral("private"));
    const QString studied = Dict(QStringLiteral("studied"));
    ASSERT_TRUE(WriteBytes(Pack1(studied), BuildPack({{"DOG", Wave("dog")}})));
    ASSERT_TRUE(WriteBytes(Pack1(priv), BuildPack({{"CAT", Wave("cat")}})));
    // The whole file is kept for comparison, so a change to the header, the index or the clips
    // would each be noticed.
    const QByteArray before = FileBytes(Pack1(priv));
    CSoundLookupState state;
    EXPECT_FALSE(CSoundPack::AddLinkEntry(Pack1(priv), Pack1(studied), state, &m_prompter));
    // Positions that do not name an entry in the source add nothing either.
    state.entryPosition = 17;
    state.clipPosition = 40;
    EXPECT_FALSE(CSoundPack::AddLinkEntry(Pack1(priv), Pack1(studied), state, &m_prompter));
    state.entryPosition = 1000;
    EXPECT_FALSE(CSoundPack::AddEntry(Pack1(priv), Pack1(studied), state,
                                      CSoundPack::ClipKind::Copy, &m_prompter));
    EXPECT_EQ(FileBytes(Pack1(priv)), before);
}

TEST_F(SoundPackTest, CopyFromABadClipPositionAddsNothing) {
    const QString priv = Dict(QStringLiteral("private"));
    const QString studied = Dict(QStringLiteral("studied"));
    ASSERT_TRUE(WriteBytes(Pack1(studied), BuildPack({{"DOG", Wave("dog")}})));
    ASSERT_TRUE(WriteBytes(Pack1(priv), BuildPack({{"CAT", Wave("cat")}})));
    const QByteArray before = FileBytes(Pack1(priv));
    CSoundLookupState state;
    ASSERT_TRUE(LookUp(studied, QStringLiteral("dog"), state));
    // Keeps the good state. The loop changes only the clip position, while the flag and the entry
    // position stay valid, so the refusals come from checking the clip range.
    const CSoundLookupState found = state;
    // The clip really starts at 28 and is 59 bytes long, ending at the file size of 87. Starting
    // one byte later it would end at 88, so even the smallest shift must be refused.
    for (const int64_t position : {found.clipPosition + 1, int64_t(8), int64_t(1) << 40}) {
        SCOPED_TRACE(position);
        // The clip would run past the end of the file, start inside the header,
        // or lie far beyond the file.
        state.clipPosition = position;
        EXPECT_FALSE(CSoundPack::AddEntry(Pack1(priv), Pack1(studied), state,
                                          CSoundPack::ClipKind::Copy, &m_prompter));
        EXPECT_EQ(FileBytes(Pack1(priv)), before);
    }
    // The same copy from the position the lookup found adds the clip.
    EXPECT_TRUE(CSoundPack::AddEntry(Pack1(priv), Pack1(studied), found, CSoundPack::ClipKind::Copy,
                                     &m_prompter));
    EXPECT_EQ(FileBytes(Pack1(priv)), BuildPack({{"CAT", Wave("cat")}, {"DOG", Wave("dog")}}));
}

TEST_F(SoundPackTest, DamagedDestinationIsLeftAlone) {
    const QString priv = Dict(QStringLiteral("private"));
    const QString studied = Dict(QStringLiteral("studied"));
    ASSERT_TRUE(WriteBytes(Pack1(studied), BuildPack({{"DOG", Wave("dog")}})));
    // The data start is 5000 in a file of only 20 bytes. Unlike a missing or empty destination,
    // such a file is not replaced by a new pack.
    const QByteArray damaged = U32(5000) + U32(1) + U32(0) + U32(0) + "junk";
    ASSERT_TRUE(WriteBytes(Pack1(priv), damaged));
    CSoundLookupState state;
    ASSERT_TRUE(LookUp(studied, QStringLiteral("dog"), state));
    EXPECT_FALSE(CSoundPack::AddLinkEntry(Pack1(priv), Pack1(studied), state, &m_prompter));
    EXPECT_EQ(FileBytes(Pack1(priv)), damaged);
    ASSERT_EQ(m_prompter.Messages().size(), 1);
    EXPECT_TRUE(m_prompter.Messages()[0].contains(QStringLiteral("damaged")));
}

// A file of zero bytes is taken as a new pack when it is the destination of an addition. For a
// lookup the same file just finds nothing.
TEST_F(SoundPackTest, EmptyDestinationFileBecomesAPack) {
    const QString priv = Dict(QStringLiteral("private"));
    const QString studied = Dict(QStringLiteral("studied"));
    ASSERT_TRUE(WriteBytes(Pack1(studied), BuildPack({{"DOG", Wave("dog")}})));
    ASSERT_TRUE(WriteBytes(Pack1(priv), QByteArray()));
    CSoundLookupState state;
    ASSERT_TRUE(LookUp(studied, QStringLiteral("dog"), state));
    EXPECT_TRUE(CSoundPack::AddLinkEntry(Pack1(priv), Pack1(studied), state, &m_prompter));
    EXPECT_EQ(FileBytes(Pack1(priv)), BuildPack({{"DOG", Link(Pack1(studied))}}));
}

TEST_F(SoundPackTest, KeyLongerThanAnEntryCanHoldIsRefused) {
    CSoundPack pack;
    const QString path = m_dir.filePath(QStringLiteral("p.snd"));
    ASSERT_EQ(pack.Create(path), CSoundPack::Status::Ok);
    // The length byte of an entry can hold 0 to 255, so a name of 256 bytes is refused rather than
    // cut. The refusal leaves the pack usable: the next append works and its entry is the only one
    // in the file.
    EXPECT_EQ(pack.Append(QByteArray(256, 'K'), "clip"), CSoundPack::Status::TooLarge);
    EXPECT_EQ(pack.Append(QByteArray(255, 'K'), "clip"), CSoundPack::Status::Ok);
    pack.Close();
    EXPECT_EQ(FileBytes(path), BuildPack({{QByteArray(255, 'K'), "clip"}}));
}

// ---- Removing entries -------------------------------------------------------------------

namespace {

// Creates a pack and fills it through the code under test, one append after the other, and returns
// the bytes on disk. It is the counterpart of BuildPack, and the two are compared in the next
// test.
QByteArray AppendAll(const QString& path, const QList<PackEntry>& entries) {
    CSoundPack pack;
    EXPECT_EQ(pack.Create(path), CSoundPack::Status::Ok);
    for (const PackEntry& e : entries)
        EXPECT_EQ(pack.Append(e.name, e.clip), CSoundPack::Status::Ok);
    // Closed before the file is read back, and also so that a test can open the same path again
    // for its own work.
    pack.Close();
    return FileBytes(path);
}

} // namespace

TEST_F(SoundPackTest, AppendedEntriesMatchTheLayout) {
    const QString path = m_dir.filePath(QStringLiteral("zkrepeat.snd"));
    const QList<PackEntry> entries = {
        {"ONE", Wave("1", 10)}, {"TWO", Wave("2", 2000)}, {"THREE", Wave("3", 5)}};
    EXPECT_EQ(AppendAll(path, entries), BuildPack(entries));
}

TEST_F(SoundPackTest, RemovingTheSecondOfThree) {
    const QString path = m_dir.filePath(QStringLiteral("zkrepeat.snd"));
    const QByteArray one = Wave("1", 10);
    const QByteArray two = Wave("2", 2000);
    const QByteArray three = Wave("3", 5);
    AppendAll(path, {{"ONE", one}, {"TWO", two}, {"THREE", three}});

    CSoundPack pack;
    ASSERT_EQ(pack.Open(path, true), CSoundPack::Status::Ok);
    // The clips are 27, 2017 and 22 bytes long. Removing TWO takes its 12-byte entry and its clip
    // away, so the data start goes from 54 to 42 and THREE's offset from 2044 to 27.
    EXPECT_TRUE(CSoundPack::RemoveSound(pack, "TWO", &m_prompter, CStringTable::English()));
    EXPECT_EQ(pack.Count(), 2u);
    EXPECT_EQ(pack.DataStart(), 16u + (3 + 9) + (5 + 9));
    pack.Close();

    const QByteArray bytes = FileBytes(path);
    EXPECT_EQ(bytes.size(), 16 + (3 + 9) + (5 + 9) + one.size() + three.size());
    EXPECT_EQ(bytes, U32(16 + 12 + 14) + U32(2) + U32(0) + U32(0) +
                         IndexEntry("ONE", one.size(), 0) +
                         IndexEntry("THREE", three.size(), one.size()) + one + three);
    EXPECT_TRUE(m_prompter.Messages().isEmpty());
}

TEST_F(SoundPackTest, RemovingFirstLastAndMissing) {
    const QString path = m_dir.filePath(QStringLiteral("zkrepeat.snd"));
    const QList<PackEntry> all = {{"A", Wave("a")}, {"BB", Wave("b", 1500)}, {"CCC", Wave("c")}};
    AppendAll(path, all);
    CSoundPack pack;
    ASSERT_EQ(pack.Open(path, true), CSoundPack::Status::Ok);

    EXPECT_EQ(pack.Remove("ZZZ"), CSoundPack::Status::NotFound);
    // A name that is not in the pack is NotFound for Remove, but RemoveSound treats it as success:
    // the sound is gone either way, and the user gets no message.
    EXPECT_TRUE(CSoundPack::RemoveSound(pack, "ZZZ", &m_prompter, CStringTable::English()));
    EXPECT_EQ(FileBytes(path), BuildPack(all));

    EXPECT_EQ(pack.Remove("A"), CSoundPack::Status::Ok);
    // The file is read while the pack is still open, so each removal must have reached the disk
    // when Remove returns and not only at Close.
    EXPECT_EQ(FileBytes(path), BuildPack({all[1], all[2]}));
    EXPECT_EQ(pack.Remove("CCC"), CSoundPack::Status::Ok);
    EXPECT_EQ(FileBytes(path), BuildPack({all[1]}));
    EXPECT_EQ(pack.Remove("BB"), CSoundPack::Status::Ok);
    EXPECT_EQ(FileBytes(path), BuildPack({}));
    EXPECT_EQ(pack.Remove("BB"), CSoundPack::Status::NotFound);
}

TEST_F(SoundPackTest, RemovingFromAPackWhoseClipsAreInAnotherOrder) {
    // Index: X (clip at 10), Y (clip at 0), Z (clip at 10 + size of X's clip).
    const QByteArray x = Wave("x");
    const QByteArray y("0123456789");
    const QByteArray z = Wave("z", 3);
    // Y comes second in the index but first in the data. Removing its 10 bytes must lower X's
    // offset from 10 to 0 and Z's from 67 to 57, so the clip's place in the data decides which
    // offsets change, not the order of the index.
    const QByteArray index = IndexEntry("X", x.size(), y.size()) + IndexEntry("Y", y.size(), 0) +
                             IndexEntry("Z", z.size(), y.size() + x.size());
    const QString path = m_dir.filePath(QStringLiteral("mixed.snd"));
    ASSERT_TRUE(
        WriteBytes(path, U32(16 + index.size()) + U32(3) + U32(0) + U32(0) + index + y + x + z));

    CSoundPack pack;
    ASSERT_EQ(pack.Open(path, true), CSoundPack::Status::Ok);
    ASSERT_EQ(pack.Remove("Y"), CSoundPack::Status::Ok);
    QList<CSoundPack::Entry> entries;
    ASSERT_EQ(pack.ReadIndex(&entries), CSoundPack::Status::Ok);
    ASSERT_EQ(entries.size(), 2);
    QByteArray clip;
    ASSERT_EQ(pack.ReadClip(entries[0], &clip), CSoundPack::Status::Ok);
    EXPECT_EQ(clip, x);
    ASSERT_EQ(pack.ReadClip(entries[1], &clip), CSoundPack::Status::Ok);
    EXPECT_EQ(clip, z);
    // Checks that the file was also shortened: 16 + 20 + 57 + 20 = 113 bytes, with no rest of the
    // old content at the end.
    EXPECT_EQ(pack.FileSize(), 16 + 2 * 10 + x.size() + z.size());
}

TEST_F(SoundPackTest, RemovingFromADamagedPackChangesNothing) {
    const QString path = m_dir.filePath(QStringLiteral("zkrepeat.snd"));
    const QByteArray good = BuildPack({{"A", Wave("a")}, {"B", Wave("b")}});
    const QByteArray damaged = good.left(4) + U32(3) + good.mid(8); // one entry more than fits
    ASSERT_TRUE(WriteBytes(path, damaged));
    CSoundPack pack;
    // Opening succeeds, because the header alone looks valid. That the third entry does not fit is
    // noticed when the index is read, and this has to happen before a byte is moved.
    ASSERT_EQ(pack.Open(path, true), CSoundPack::Status::Ok);
    EXPECT_FALSE(CSoundPack::RemoveSound(pack, "A", &m_prompter, CStringTable::English()));
    EXPECT_EQ(m_prompter.Messages().size(), 1);
    pack.Close();
    EXPECT_EQ(FileBytes(path), damaged);
}

TEST_F(SoundPackTest, LinkHelpers) {
    const QString path = QStringLiteral("/home/\u00E9l\u00E8ve/dict.snd");
    const QByteArray link = CSoundPack::MakeLink(path);
    EXPECT_EQ(link, Link(path));
    EXPECT_TRUE(CSoundPack::IsLink(link));
    EXPECT_EQ(CSoundPack::LinkTarget(link), path);
    // At least one byte must follow the four letters. A clip that consists of just these letters
    // is played as it is.
    EXPECT_FALSE(CSoundPack::IsLink("LINK"));
    EXPECT_FALSE(CSoundPack::IsLink("RIFF1234"));
    // One byte after the letters is only half a UTF-16 unit, so the target is empty although the
    // bytes are longer than four.
    EXPECT_EQ(CSoundPack::LinkTarget(QByteArray("LINKa", 5)), QString());
    // Only the last character is replaced, in both directions, and an empty path stays empty
    // instead of becoming a single letter.
    EXPECT_EQ(CSoundPack::PackPathFor(QStringLiteral("/d/x.snd"), CSoundPack::Field::Translation),
              QStringLiteral("/d/x.sn2"));
    EXPECT_EQ(CSoundPack::PackPathFor(QStringLiteral("/d/x.sn2"), CSoundPack::Field::Word),
              QStringLiteral("/d/x.snd"));
    EXPECT_EQ(CSoundPack::PackPathFor(QString(), CSoundPack::Field::Word), QString());
}

// Removing many names in one pass writes what removing them one after the
// other writes, whatever the order of the clips and with names given twice or
// not in the pack.
TEST_F(SoundPackTest, RemovingManyInOnePassMatchesRemovingThemOneByOne) {
    const QByteArray x = Wave("x");
    const QByteArray y("0123456789");
    const QByteArray z = Wave("z", 3);
    // Offsets in the data: Y at 0, E at 4 inside Y, X at 10 and Z at 67. An empty clip inside
    // another shares no bytes with it, so it does not stand in the way of a removal.
    const QByteArray mixedIndex = IndexEntry("X", x.size(), y.size()) +
                                  IndexEntry("Y", y.size(), 0) +
                                  IndexEntry("E", 0, 4) + // an empty clip inside Y's
                                  IndexEntry("Z", z.size(), y.size() + x.size());
    // The third and fourth header words are not zero here, so the comparison would show if one way
    // of removing kept them and the other did not.
    const QByteArray mixed =
        U32(16 + mixedIndex.size()) + U32(4) + U32(7) + U32(9) + mixedIndex + y + x + z;
    const QByteArray appended = BuildPack({{"A", Wave("a")},
                                           {"BB", Wave("b", 1500)},
                                           {"CCC", Wave("c")},
                                           {"BB", Wave("b2", 3)},
                                           {"E", QByteArray()}});
    // Twelve loose bytes between the index and the data start.
    const QByteArray loose = BuildPack({{"P", Wave("p")}, {"Q", Wave("q")}});
    // The two entries end at 36 but the data start is 48. A walk through the index has to stop
    // after the counted entries and not at the data start, and the twelve bytes in between have to
    // be treated alike by both ways.
    const QByteArray slack = U32(16 + 2 * 10 + 12) + loose.mid(4, 12) + loose.mid(16, 20) +
                             QByteArray(12, '\x5A') + loose.mid(36);
    // Each mention of a name removes one entry. The appended pack holds BB twice, so {"BB"} takes
    // only the first, while {"BB", "ZZZ", "BB"} takes both and counts two removals.
    const struct {
        const char* name;
        QByteArray pack;
        QList<QByteArray> names;
    } cases[] = {
        {"the second of three", appended, {"BB"}},
        {"a name twice, one missing", appended, {"BB", "ZZZ", "BB"}},
        {"the first, the last and the empty clip", appended, {"E", "A", "CCC"}},
        {"everything", appended, {"A", "BB", "CCC", "BB", "E"}},
        {"clips in another order", mixed, {"Y"}},
        {"the clip holding an empty one", mixed, {"Y", "X"}},
        {"the empty clip and the last", mixed, {"Z", "E"}},
        {"loose bytes before the data", slack, {"P"}},
    };
    const QString path = m_dir.filePath(QStringLiteral("zkrepeat.snd"));
    const QString other = m_dir.filePath(QStringLiteral("other.snd"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference result is made in the other file by removing name after name. A name that
        // is not found is allowed there and simply not counted.
        ASSERT_TRUE(WriteBytes(other, c.pack));
        CSoundPack pack;
        ASSERT_EQ(pack.Open(other, true), CSoundPack::Status::Ok);
        int found = 0;
        for (const QByteArray& name : c.names) {
            const CSoundPack::Status status = pack.Remove(name);
            ASSERT_TRUE(status == CSoundPack::Status::Ok || status == CSoundPack::Status::NotFound);
            found += status == CSoundPack::Status::Ok;
        }
        // Read before the pack is closed, to be compared with the values the object reports after
        // the removal in one pass.
        const uint32_t dataStart = pack.DataStart();
        const uint32_t count = pack.Count();
        pack.Close();

        ASSERT_TRUE(WriteBytes(path, c.pack));
        ASSERT_EQ(pack.Open(path, true), CSoundPack::Status::Ok);
        // Starts at a value that no removal can give, so a call that forgets to set the count is
        // noticed.
        int removed = -1;
        EXPECT_EQ(pack.RemoveAll(c.names, &removed), CSoundPack::Status::Ok);
        EXPECT_EQ(removed, found);
        EXPECT_EQ(pack.DataStart(), dataStart);
        EXPECT_EQ(pack.Count(), count);
        pack.Close();
        EXPECT_EQ(FileBytes(path), FileBytes(other));
        // No replacement file may be left beside the pack once the removal has succeeded.
        EXPECT_FALSE(QFile::exists(CStorageFile::ReplacementPath(path)));
    }

    // No name found, or a removed clip that shares bytes: nothing changes.
    ASSERT_TRUE(WriteBytes(path, appended));
    CSoundPack pack;
    ASSERT_EQ(pack.Open(path, true), CSoundPack::Status::Ok);
    // The two levels differ again: RemoveAll reports NotFound, while RemoveSounds returns true and
    // shows nothing, so the message count further down is still 1.
    EXPECT_EQ(pack.RemoveAll({"NONE"}), CSoundPack::Status::NotFound);
    EXPECT_TRUE(CSoundPack::RemoveSounds(pack, {"NONE"}, &m_prompter, CStringTable::English()));
    pack.Close();
    EXPECT_EQ(FileBytes(path), appended);
    const QByteArray wave = Wave("shared");
    // CAT covers bytes 0 to 61 of the data and DOG bytes 9 to 18, so they overlap. EMU has its own
    // four bytes at 62.
    const QByteArray index = IndexEntry("CAT", wave.size(), 0) + IndexEntry("DOG", 10, 9) +
                             IndexEntry("EMU", 4, wave.size());
    const QByteArray shared =
        U32(16 + index.size()) + U32(3) + U32(0) + U32(0) + index + wave + "emu!";
    ASSERT_TRUE(WriteBytes(path, shared));
    ASSERT_EQ(pack.Open(path, true), CSoundPack::Status::Ok);
    // EMU could be removed by itself, but DOG shares bytes with CAT. The request is refused as a
    // whole, and EMU must stay in the file although it is named first.
    EXPECT_EQ(pack.RemoveAll({"EMU", "DOG"}), CSoundPack::Status::Damaged);
    EXPECT_FALSE(CSoundPack::RemoveSounds(pack, {"CAT"}, &m_prompter, CStringTable::English()));
    EXPECT_EQ(m_prompter.Messages().size(), 1);
    pack.Close();
    EXPECT_EQ(FileBytes(path), shared);
}

// ---- Findings of the fuzzer ---------------------------------------------------------------

TEST_F(SoundPackTest, RemovingAnEntryWhoseClipIsSharedChangesNothing) {
    // Two entries name the same clip bytes: removing one would cut the other.
    const QByteArray wave = Wave("shared");
    const QByteArray index = IndexEntry("CAT", wave.size(), 0) + IndexEntry("DOG", wave.size(), 0);
    const QByteArray bytes = U32(16 + index.size()) + U32(2) + U32(0) + U32(0) + index + wave;
    const QString path = m_dir.filePath(QStringLiteral("shared.snd"));
    ASSERT_TRUE(WriteBytes(path, bytes));
    CSoundPack pack;
    ASSERT_EQ(pack.Open(path, true), CSoundPack::Status::Ok);
    EXPECT_EQ(pack.Remove("CAT"), CSoundPack::Status::Damaged);
    // Partly overlapping clips are refused as well.
    pack.Close();
    // CAT covers bytes 0 to 9 and DOG bytes 9 to 18, so a single shared byte is enough for a
    // refusal. The earlier index size still fits, because both names have three letters again.
    const QByteArray partial = U32(16 + index.size()) + U32(2) + U32(0) + U32(0) +
                               IndexEntry("CAT", 10, 0) + IndexEntry("DOG", 10, 9) + wave;
    ASSERT_TRUE(WriteBytes(path, partial));
    ASSERT_EQ(pack.Open(path, true), CSoundPack::Status::Ok);
    EXPECT_EQ(pack.Remove("DOG"), CSoundPack::Status::Damaged);
    pack.Close();
    EXPECT_EQ(FileBytes(path), partial);
}

TEST_F(SoundPackTest, AppendingToAnIndexThatDoesNotReachTheDataStartChangesNothing) {
    // D = 28 but C = 0: twelve loose bytes lie in the index region. An entry
    // put at D would never be reached by a walk from 16.
    const QByteArray slack =
        U32(28) + U32(0) + U32(0) + U32(0) + QByteArray(12, '\x9f') + Wave("data");
    const QString studied = Dict(QStringLiteral("studied"));
    const QString priv = Dict(QStringLiteral("private"));
    ASSERT_TRUE(WriteBytes(Pack1(studied), BuildPack({{"DOG", Wave("dog")}})));
    ASSERT_TRUE(WriteBytes(Pack1(priv), slack));
    CSoundLookupState state;
    ASSERT_TRUE(LookUp(studied, QStringLiteral("dog"), state));
    // Leaving the pack alone is not enough here: the caller gets false and the user one message.
    EXPECT_FALSE(CSoundPack::AddLinkEntry(Pack1(priv), Pack1(studied), state, &m_prompter));
    EXPECT_EQ(m_prompter.Messages().size(), 1);
    EXPECT_EQ(FileBytes(Pack1(priv)), slack);

    // The same for a count larger than what fits.
    const QByteArray good = BuildPack({{"CAT", Wave("cat")}});
    // The count says 1000 while only one entry fits before the data start. A lookup would put up
    // with this, but a change has to know exactly where the index ends.
    const QByteArray huge = good.left(4) + U32(1000) + good.mid(8);
    const QString path = m_dir.filePath(QStringLiteral("huge.snd"));
    ASSERT_TRUE(WriteBytes(path, huge));
    CSoundPack pack;
    ASSERT_EQ(pack.Open(path, true), CSoundPack::Status::Ok);
    // Refused before anything is written, since the file is compared with its original content
    // afterwards.
    EXPECT_EQ(pack.Append("DOG", "clip"), CSoundPack::Status::Damaged);
    pack.Close();
    EXPECT_EQ(FileBytes(path), huge);
}

TEST_F(SoundPackTest, RemovingAClipThatHoldsAnEmptyClipKeepsTheIndexSound) {
    // DOG's empty clip stands inside CAT's clip. After CAT goes, DOG's clip
    // must still lie inside the file.
    const QByteArray data = Wave("cat", 60);
    // CAT covers bytes 7 to 50 of 79, and DOG's empty clip stands at 44. With 44 bytes gone only
    // 35 are left, so the old offset 44 would lie beyond the end and make the pack damaged.
    const QByteArray index = IndexEntry("CAT", 44, 7) + IndexEntry("DOG", 0, 44);
    const QByteArray bytes = U32(16 + index.size()) + U32(2) + U32(0) + U32(0) + index + data;
    const QString path = m_dir.filePath(QStringLiteral("empty-inside.snd"));
    ASSERT_TRUE(WriteBytes(path, bytes));
    CSoundPack pack;
    ASSERT_EQ(pack.Open(path, true), CSoundPack::Status::Ok);
    ASSERT_EQ(pack.Remove("CAT"), CSoundPack::Status::Ok);
    QList<CSoundPack::Entry> entries;
    ASSERT_EQ(pack.ReadIndex(&entries), CSoundPack::Status::Ok);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].name, QByteArray("DOG"));
    EXPECT_EQ(entries[0].clipSize, 0u);
    // An offset inside the removed range moves to where that range began, at 7. Subtracting the
    // full 44 bytes would give 0, and for an offset below 44 it would drop under zero.
    EXPECT_EQ(entries[0].clipOffset, 7u);
    // One entry of 12 bytes and 35 bytes of data remain after the header, 63 bytes in all.
    EXPECT_EQ(pack.FileSize(), 16 + 12 + data.size() - 44);
}
