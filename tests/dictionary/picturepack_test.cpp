/*
 * Checks how a picture is found in a pack file and how its bytes are read back. The packs are
 * assembled by hand: U32, Header and IndexEntry make the index bytes, BuildPack joins them with
 * the data, and the fixture writes the result into a temporary directory. Lookup fills a state
 * with the range of the matching entry, and ReadPicture takes that range in a separate step, so
 * the file can change between the two. The tests go from good packs through missing and damaged
 * ones to ranges chosen at the limits.
 */
#include "fieldlanguage.h"
#include "picturepack.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <sys/stat.h>

namespace {

// Low byte first: 0x01020304 becomes 04 03 02 01.
QByteArray U32(uint32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// A JPEG-like file whose bytes tell pictures apart.
QByteArray Jpeg(const char* tag) {
    return QByteArray("\xFF\xD8\xFF\xE0JFIF-") + tag + QByteArray("\xFF\xD9");
}

// An entry's data: the three bytes the reader skips, then the JPEG file.
QByteArray Data(const char* tag) {
    return QByteArray("\x07\x08\x09") + Jpeg(tag);
}

// One length byte, the name without terminator, then size and offset: 1 + 3 + 4 + 4 = 12 bytes for
// a three-letter name. The offset counts from the data start, not from the start of the file.
QByteArray IndexEntry(const QByteArray& name, uint32_t size, uint32_t offset) {
    return char(name.size()) + name + U32(size) + U32(offset);
}

// Four words, 16 bytes in all, of which the last two are zero. The values are taken as given, so a
// test can state a data start or count that doesn't match what follows.
QByteArray Header(uint32_t dataStart, uint32_t count) {
    return U32(dataStart) + U32(count) + U32(0) + U32(0);
}

struct PackEntry {
    QByteArray name;
    QByteArray data;
};

// A pack built by hand, independent of the code under test: the index in the
// given order, the data back to back in the same order.
QByteArray BuildPack(const QList<PackEntry>& entries) {
    QByteArray index;
    QByteArray data;
    for (const PackEntry& e : entries) {
        // The size of the data gathered so far is the offset of this entry, so it has to be read
        // before the entry's own data is appended.
        index += IndexEntry(e.name, uint32_t(e.data.size()), uint32_t(data.size()));
        data += e.data;
    }
    return Header(uint32_t(16 + index.size()), uint32_t(entries.size())) + index + data;
}

// GoogleTest builds a new fixture for each test, so a pack written in one test is not seen by
// another. WritePack, Lookup and PictureOf all work on the same path, and a second WritePack in a
// test replaces the first pack.
class PicturePackTest : public ::testing::Test {
protected:
    QString PackPath() const {
        // Only the pack is written by these tests; words.pdb serves to derive its name.
        return CPicturePack::PackPathOf(m_dir.filePath(QStringLiteral("words.pdb")));
    }
    bool WritePack(const QByteArray& bytes) const {
        QFile f(PackPath());
        // Truncation matters when a shorter pack follows a longer one, since the old tail would
        // otherwise remain. The file is closed on return, before a lookup opens it.
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }
    bool Lookup(const QString& word, CPictureLookupState& state, int record = 0) const {
        return CPicturePack::Lookup(PackPath(), word, m_english, record, state);
    }
    // The JPEG bytes of the picture found for word, or "<none>".
    QByteArray PictureOf(const QString& word, int record = 0) const {
        CPictureLookupState state;
        if (!Lookup(word, state, record))
            return "<none>";
        QByteArray jpeg;
        const CPicturePack::Status status = CPicturePack::ReadPicture(PackPath(), state, &jpeg);
        EXPECT_EQ(status, CPicturePack::Status::Ok) << word.toStdString();
        return jpeg;
    }

    QTemporaryDir m_dir;
    CFieldLanguage m_english;
};

} // namespace

// ---- Pack path ------------------------------------------------------------------------

TEST(PicturePackPath, LastThreeCharactersBecomeImg) {
    const struct {
        const char* dictionary;
        const char* pack;
    } cases[] = {
        {"/home/me/words.pdb", "/home/me/words.img"},
        {"/home/me/words.PDB", "/home/me/words.img"},
        {"abc", "img"},
        // Too short to replace three characters: no pack rather than the
        // dictionary itself.
        {"ab", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPicturePack::PackPathOf(QString::fromLatin1(c.dictionary)),
                  QString::fromLatin1(c.pack))
            << c.dictionary;
}

// ---- Lookup and reading -------------------------------------------------------------

TEST_F(PicturePackTest, FoundPictureRemembersItsRangeAndReadsWithoutTheSkippedBytes) {
    const QByteArray pack = BuildPack({{"CAT", Data("cat")}, {"DOG", Data("dog")}});
    ASSERT_TRUE(WritePack(pack));
    CPictureLookupState state;
    ASSERT_TRUE(Lookup(QStringLiteral("dog"), state));
    EXPECT_TRUE(state.found);
    // Data start: header, two entries of 3-byte names; DOG's data follows CAT's.
    EXPECT_EQ(state.offset, 16 + 2 * (1 + 3 + 8) + Data("cat").size());
    // The data of one entry is 17 bytes: 3 skipped, 9 of JPEG start, 3 of tag and 2 at the end.
    // DOG's range is therefore offset 16 + 24 + 17 = 57 and size 17, and the offset in the state
    // counts from the start of the file, unlike the one in the index.
    EXPECT_EQ(state.size, Data("dog").size());
    EXPECT_EQ(pack.mid(state.offset, state.size), Data("dog"));

    QByteArray jpeg;
    EXPECT_EQ(CPicturePack::ReadPicture(PackPath(), state, &jpeg), CPicturePack::Status::Ok);
    EXPECT_EQ(jpeg, Jpeg("dog"));
}

TEST_F(PicturePackTest, WordsAreLookedUpByTheirSoundKey) {
    ASSERT_TRUE(WritePack(BuildPack({{"DOG", Data("dog")},
                                     {"A_CAT_DOG", Data("cat-dog")},
                                     {"IT_S", Data("its")},
                                     {"12", Data("twelve")},
                                     {"DO", Data("do")}})));
    // Case, outer blanks and the part in parentheses make no difference to the key, and the gaps
    // between words become underscores. Record numbers count from zero, so record 11 looks for
    // "12" and record 0 for "1", which this pack doesn't have. DO and DOG are both present to show
    // that neither answers for the other.
    const struct {
        const char* word;
        int record;
        QByteArray picture;
    } cases[] = {
        {"dog", 0, Jpeg("dog")},
        {"  Dog ", 0, Jpeg("dog")},
        {"a cat (the house) / dog", 0, Jpeg("cat-dog")},
        {"it's", 0, Jpeg("its")},
        {"   ", 11, Jpeg("twelve")}, // a blank word is the record's number
        {"do", 0, Jpeg("do")},
        // Names compare exactly: no prefix, no longer name.
        {"d", 0, "<none>"},
        {"dogs", 0, "<none>"},
        {"cow", 0, "<none>"},
        {"   ", 0, "<none>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureOf(QString::fromLatin1(c.word), c.record), c.picture)
            << c.word << " / record " << c.record;
}

TEST_F(PicturePackTest, FirstMatchDecidesOverALaterDuplicate) {
    ASSERT_TRUE(WritePack(
        BuildPack({{"CAT", Data("cat")}, {"DOG", Data("first")}, {"DOG", Data("second")}})));
    // Only the data differs between the two DOG entries, so the bytes that come back tell which of
    // them was taken.
    EXPECT_EQ(PictureOf(QStringLiteral("dog")), Jpeg("first"));

    // A first match that cannot be a picture hides a good later one.
    const QByteArray index = IndexEntry("DOG", 2, 0) + IndexEntry("DOG", Data("dog").size(), 2);
    // The first DOG entry covers just the two bytes "xx", fewer than the three that are skipped.
    // The second is valid at offset 2 but must not be reached.
    ASSERT_TRUE(WritePack(Header(16 + index.size(), 2) + index + "xx" + Data("dog")));
    EXPECT_EQ(PictureOf(QStringLiteral("dog")), "<none>");
}

TEST_F(PicturePackTest, WordWithoutAnEntryClearsTheFoundFlag) {
    ASSERT_TRUE(WritePack(BuildPack({{"CAT", Data("cat")}})));
    CPictureLookupState state;
    ASSERT_TRUE(Lookup(QStringLiteral("cat"), state));
    // The state still holds the range of the cat picture from the lookup before; a miss has to
    // reset the flag in a state that is used again.
    EXPECT_FALSE(Lookup(QStringLiteral("cow"), state));
    EXPECT_FALSE(state.found);

    // An empty pack.
    ASSERT_TRUE(WritePack(BuildPack({})));
    // Set by hand so that the check below shows the lookup clearing the flag, not merely leaving
    // it false.
    state.found = true;
    EXPECT_FALSE(Lookup(QStringLiteral("cat"), state));
    EXPECT_FALSE(state.found);
}

TEST_F(PicturePackTest, MissingPackIsNoPicture) {
    CPictureLookupState state;
    state.found = true;
    EXPECT_FALSE(Lookup(QStringLiteral("cat"), state));
    EXPECT_FALSE(state.found);
    QByteArray jpeg;
    EXPECT_EQ(CPicturePack::ReadPicture(PackPath(), 16, 10, &jpeg), CPicturePack::Status::Open);
    // An empty path is what PackPathOf returns for a dictionary name that is too short, so it has
    // to end like a missing file.
    EXPECT_EQ(CPicturePack::ReadPicture(QString(), 16, 10, &jpeg), CPicturePack::Status::Open);
    EXPECT_TRUE(jpeg.isEmpty());
}

TEST_F(PicturePackTest, PackThatIsNotARegularFileIsNoPicture) {
    // A folder, and a FIFO, which would block a reader that opened it.
    for (const char* kind : {"folder", "fifo"}) {
        // Clears what the previous round left at this path. The folder must go before the second
        // round, because mkfifo fails on a name that exists.
        QDir(m_dir.path()).rmdir(QFileInfo(PackPath()).fileName());
        QFile::remove(PackPath());
        // Compared as std::string, since == on two char pointers would compare addresses and not
        // text.
        if (std::string(kind) == "folder")
            ASSERT_TRUE(QDir(m_dir.path()).mkdir(QFileInfo(PackPath()).fileName()));
        else
            ASSERT_EQ(::mkfifo(QFile::encodeName(PackPath()).constData(), 0600), 0);
        CPictureLookupState state;
        EXPECT_FALSE(Lookup(QStringLiteral("cat"), state)) << kind;
        QByteArray jpeg;
        EXPECT_EQ(CPicturePack::ReadPicture(PackPath(), 16, 10, &jpeg), CPicturePack::Status::Open)
            << kind;
    }
}

// ---- Damaged packs ------------------------------------------------------------------

namespace {

// One broken pack together with the label that is printed when its check fails.
struct DamagedCase {
    const char* what;
    QByteArray pack;
};

// Each pack breaks one rule of the format in a way that leaves DOG without a usable picture. The
// intact pack they are derived from has 74 bytes: a 16-byte header, two 12-byte entries and two
// times 17 bytes of data.
QList<DamagedCase> DamagedPacks() {
    const QByteArray cat = IndexEntry("CAT", Data("cat").size(), 0);
    const QByteArray good = BuildPack({{"CAT", Data("cat")}, {"DOG", Data("dog")}});
    const uint32_t dogSize = Data("dog").size();
    // One DOG entry with the given size and offset; its data is Data("dog").
    auto dogOnly = [&](uint32_t size, uint32_t offset) {
        // The data starts at 28, behind the header and one 12-byte entry, and the file ends at 45.
        // The header is correct here, so only the size and offset of the entry can make the pack
        // fail.
        return Header(16 + 3 + 9, 1) + IndexEntry("DOG", size, offset) + Data("dog");
    };
    // In the "past the index" pack the data starts at 28, where DOG's entry lies; CAT's offset of
    // 12 steps over that entry to its real data at 40. In the "crossing" pack the data start falls
    // 5 bytes into DOG's entry. In the "wrapping" pack 0xFFFFFFF8 + 0x10 is 0x100000008, which cut
    // to 32 bits would be 8 and seem to lie inside the file.
    return {
        {"empty file", QByteArray()},
        {"short header", good.left(12)},
        {"header: data start past the end of the file", U32(good.size() + 1) + good.mid(4)},
        {"header: data start inside the header", U32(8) + good.mid(4)},
        // The count promises two entries, but DOG's lies behind the data start
        // (CAT's data follows it).
        {"entry past the index", Header(16 + cat.size(), 2) +
                                     IndexEntry("CAT", Data("cat").size(), 3 + 9) +
                                     IndexEntry("DOG", dogSize, 0) + Data("cat")},
        {"entry crossing the data start",
         Header(16 + cat.size() + 5, 2) + cat + IndexEntry("DOG", dogSize, 0) + Data("cat")},
        {"index cut short", good.left(16 + cat.size() + 6)},
        {"data one byte past the end of the file", dogOnly(dogSize + 1, 0)},
        {"data offset past the end of the file", dogOnly(dogSize, 0x7FFFFFF0)},
        {"data size past the end of the file", dogOnly(0xFFFFFFFF, 0)},
        {"data offset and size wrapping 32 bits", dogOnly(0x10, 0xFFFFFFF8)},
        {"size 0", dogOnly(0, 0)},
        {"size 1", dogOnly(1, 0)},
        {"size 2", dogOnly(2, 0)},
    };
}

} // namespace

TEST_F(PicturePackTest, DamagedPacksAreNoPicture) {
    for (const DamagedCase& c : DamagedPacks()) {
        ASSERT_TRUE(WritePack(c.pack)) << c.what;
        CPictureLookupState state;
        // Starts from a stale true, so a lookup that gives up early without touching the state
        // would be noticed.
        state.found = true;
        EXPECT_FALSE(Lookup(QStringLiteral("dog"), state)) << c.what;
        EXPECT_FALSE(state.found) << c.what;
    }
    // The entries in front of the damage still count.
    for (const DamagedCase& c : DamagedPacks()) {
        // The loop above ended with a different pack on disk, so this one is picked out by its
        // label and written again.
        if (std::string(c.what) == "entry past the index") {
            ASSERT_TRUE(WritePack(c.pack));
        }
    }
    // CAT stands before the entry that breaks the index, so it is found and read although the same
    // pack gives nothing for DOG.
    EXPECT_EQ(PictureOf(QStringLiteral("cat")), Jpeg("cat"));
}

TEST_F(PicturePackTest, DataOfExactlyTheSkippedBytesIsAnEmptyPicture) {
    ASSERT_TRUE(WritePack(BuildPack({{"DOG", "abc"}})));
    EXPECT_EQ(PictureOf(QStringLiteral("dog")), QByteArray());
}

// Ranges handed to ReadPicture are checked against the pack as it is now: the
// pack may have changed since the lookup, and nothing is read outside it.
TEST_F(PicturePackTest, ReadPictureRefusesRangesOutsideTheData) {
    const QByteArray pack = BuildPack({{"CAT", Data("cat")}, {"DOG", Data("dog")}});
    ASSERT_TRUE(WritePack(pack));
    // In numbers: the data starts at 40, DOG's data at 57, and the pack ends at 74. These are
    // offsets in the file, as ReadPicture takes them.
    const int64_t dataStart = 16 + 2 * (1 + 3 + 8);
    const int64_t end = pack.size();
    const int64_t dog = end - Data("dog").size();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    using S = CPicturePack::Status;
    // The accepted ranges touch the limits exactly: 40 is the lowest offset, and 57 + 17 and 71 +
    // 3 both end at 74. The refused ones go a step beyond, such as offset 39 or 57 + 18 = 75. With
    // kMax, offset + size no longer fits in int64_t, so a check that simply adds the two would
    // overflow before it could compare.
    const struct {
        const char* what;
        int64_t offset;
        int64_t size;
        S status;
        QByteArray jpeg;
    } cases[] = {
        {"last picture", dog, end - dog, S::Ok, Jpeg("dog")},
        {"first picture", dataStart, Data("cat").size(), S::Ok, Jpeg("cat")},
        {"skipped bytes only, at the end", end - 3, 3, S::Ok, QByteArray()},
        {"size 2", dog, 2, S::Damaged, QByteArray()},
        {"size 0", dog, 0, S::Damaged, QByteArray()},
        {"negative size", dog, -1, S::Damaged, QByteArray()},
        {"one byte past the end", dog, end - dog + 1, S::Damaged, QByteArray()},
        {"starting at the end", end, 3, S::Damaged, QByteArray()},
        {"starting past the end", end + 100, 3, S::Damaged, QByteArray()},
        {"inside the index", dataStart - 1, 10, S::Damaged, QByteArray()},
        {"inside the header", 0, 10, S::Damaged, QByteArray()},
        {"negative offset", -5, 10, S::Damaged, QByteArray()},
        {"largest offset", kMax, 3, S::Damaged, QByteArray()},
        {"largest size", dog, kMax, S::Damaged, QByteArray()},
        {"largest offset and size", kMax, kMax, S::Damaged, QByteArray()},
    };
    for (const auto& c : cases) {
        // Filled beforehand so that a refused range is seen to empty the output instead of leaving
        // old bytes in it.
        QByteArray jpeg("left over");
        EXPECT_EQ(CPicturePack::ReadPicture(PackPath(), c.offset, c.size, &jpeg), c.status)
            << c.what;
        EXPECT_EQ(jpeg, c.jpeg) << c.what;
    }
}

TEST_F(PicturePackTest, PackCutShortAfterTheLookupIsNoPicture) {
    const QByteArray pack = BuildPack({{"CAT", Data("cat")}, {"DOG", Data("dog")}});
    ASSERT_TRUE(WritePack(pack));
    CPictureLookupState state;
    ASSERT_TRUE(Lookup(QStringLiteral("dog"), state));
    // The state keeps offset 57 and size 17, which end at 74, but the file now has 73 bytes. The
    // range was right at the time of the lookup and has to be refused at the time of the read.
    ASSERT_TRUE(WritePack(pack.left(pack.size() - 1)));
    QByteArray jpeg;
    EXPECT_EQ(CPicturePack::ReadPicture(PackPath(), state, &jpeg), CPicturePack::Status::Damaged);
    EXPECT_TRUE(jpeg.isEmpty());

    // A pack whose header no longer holds is damaged as well.
    ASSERT_TRUE(WritePack(pack.left(10)));
    // Ten bytes are less than the 16 of a header, so there is no data start to check the range
    // against. The file does open, which is why the status is Damaged and not Open.
    EXPECT_EQ(CPicturePack::ReadPicture(PackPath(), state, &jpeg), CPicturePack::Status::Damaged);
}
