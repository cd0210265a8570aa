#include "dictcontext.h"
#include "dictdatabase.h"
#include "dictionary/pdbbuilder.h"
#include "fixedclock.h"
#include "posixstorageio.h"
#include "scriptedprompter.h"
#include "storagefile.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class DictDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("words.pdb"));
        context.SetLanguages(0, 3, 2);
    }

    TestPdb Model() const {
        TestPdb model;
        model.date = uint32_t(clock.LocalSeconds());
        return model;
    }

    // Creates a dictionary and appends the given records through the code under test.
    void CreateWith(const std::vector<std::array<QString, 3>>& texts) {
        ASSERT_TRUE(db.Create(path, QStringLiteral("Test")));
        for (const auto& t : texts) {
            db.record.Clear();
            db.record.field1 = t[0];
            db.record.field2 = t[1];
            db.record.field3 = t[2];
            ASSERT_TRUE(db.AppendRecord()) << qPrintable(db.LastError());
        }
    }

    QTemporaryDir dir;
    QString path;
    CFixedClock clock;
    CScriptedPrompter prompter;
    CDictContext context{&prompter, nullptr, &clock};
    CDictDatabase db{context};
};

} // namespace

TEST_F(DictDatabaseTest, NewDictionaryIsExactly92Bytes) {
    ASSERT_TRUE(db.Create(path, QStringLiteral("Verbs")));
    db.Close();
    TestPdb model = Model();
    model.name = "Verbs";
    const QByteArray bytes = FileBytes(path);
    EXPECT_EQ(bytes, model.Bytes());
    ASSERT_EQ(bytes.size(), 92);
    EXPECT_EQ(bytes.mid(60, 8), QByteArray("DATAZK01"));
    EXPECT_EQ(uint8_t(bytes[78]), 0x80);
    EXPECT_EQ(bytes[86], 0x02);
    EXPECT_EQ(bytes.mid(89, 3), QByteArray("\x00\x03\x02", 3));
}

TEST_F(DictDatabaseTest, LongNameIsCutAndKeepsLowBytes) {
    const QString name = QStringLiteral("Мир") + QString(40, u'x');
    ASSERT_TRUE(db.Create(path, name));
    EXPECT_EQ(db.DatabaseName().size(), 31);
    const QByteArray bytes = FileBytes(path);
    EXPECT_EQ(uint8_t(bytes[0]), 0x1C); // U+041C keeps its low byte
    EXPECT_EQ(bytes[30], 'x');
    EXPECT_EQ(bytes[31], '\0');
}

TEST_F(DictDatabaseTest, AppendWritesTheListEntryAndRecordBytes) {
    CreateWith({{QStringLiteral("dog"), QStringLiteral("dɔg"), QStringLiteral("Hund")}});
    const QByteArray bytes = FileBytes(path);
    TestPdb model = Model();
    model.records.push_back(
        Utf16Record(QStringLiteral("dog"), QStringLiteral("dɔg"), QStringLiteral("Hund"), 0, 0, 0));
    EXPECT_EQ(bytes, model.Bytes());
    EXPECT_EQ(uint8_t(bytes[81]), 100);  // offset 92 + 8
    EXPECT_EQ(uint8_t(bytes[86]), 0x80); // filler moved to 86, app-info at 88
    EXPECT_EQ(bytes[94], 0x02);

    CreateWith({{QStringLiteral("a"), QString(), QStringLiteral("b")},
                {QStringLiteral("c"), QString(), QStringLiteral("d")},
                {QStringLiteral("e"), QString(), QStringLiteral("f")}});
    model.records.clear();
    for (uint32_t id = 0; id < 3; ++id) {
        const QString w = QChar(u'a' + 2 * id), t = QChar(u'b' + 2 * id);
        model.records.push_back(Utf16Record(w, QString(), t, 0, 0, id));
    }
    EXPECT_EQ(FileBytes(path), model.Bytes());
}

TEST_F(DictDatabaseTest, AppendStoresZeroPoints) {
    CreateWith({});
    db.record.field1 = QStringLiteral("x");
    db.record.points = 7;
    db.record.category = 3;
    ASSERT_TRUE(db.AppendRecord());
    EXPECT_EQ(db.record.points, 0);
    EXPECT_EQ(db.GetPoints(0), 0);
    uint8_t category = 0, points = 9;
    db.GetCategoryAndPoints(0, category, points);
    EXPECT_EQ(category, 3);
    EXPECT_EQ(points, 0);
}

TEST_F(DictDatabaseTest, RewriteMovesLaterRecordsAndResizesTheFile) {
    CreateWith({{QStringLiteral("one"), QStringLiteral("p1"), QStringLiteral("eins")},
                {QStringLiteral("two"), QStringLiteral("p2"), QStringLiteral("zwei")},
                {QStringLiteral("three"), QStringLiteral("p3"), QStringLiteral("drei")}});
    TestPdb model = Model();
    model.records = {
        Utf16Record(QStringLiteral("one"), QStringLiteral("p1"), QStringLiteral("eins"), 0, 0, 0),
        Utf16Record(QStringLiteral("two"), QStringLiteral("p2"), QStringLiteral("zwei"), 0, 0, 1),
        Utf16Record(QStringLiteral("three"), QStringLiteral("p3"), QStringLiteral("drei"), 0, 0,
                    2)};

    // A middle record grows: later records move and keep their texts.
    ASSERT_TRUE(db.ReadRecord(1));
    db.record.field3 = QStringLiteral("zwei, das Paar");
    db.record.category = 2;
    db.record.points = 40;
    ASSERT_TRUE(db.RewriteRecord(1));
    model.records[1] = Utf16Record(QStringLiteral("two"), QStringLiteral("p2"),
                                   QStringLiteral("zwei, das Paar"), 2, 40, 1);
    EXPECT_EQ(FileBytes(path), model.Bytes());

    // The first record shrinks.
    ASSERT_TRUE(db.ReadRecord(0));
    db.record.field1 = QStringLiteral("1");
    ASSERT_TRUE(db.RewriteRecord(0));
    model.records[0] =
        Utf16Record(QStringLiteral("1"), QStringLiteral("p1"), QStringLiteral("eins"), 0, 0, 0);
    EXPECT_EQ(FileBytes(path), model.Bytes());

    // The last record shrinks: the file gets shorter.
    ASSERT_TRUE(db.ReadRecord(2));
    db.record.field1 = QString();
    db.record.field2 = QString();
    ASSERT_TRUE(db.RewriteRecord(2));
    model.records[2] = Utf16Record(QString(), QString(), QStringLiteral("drei"), 0, 0, 2);
    EXPECT_EQ(FileBytes(path), model.Bytes());

    ASSERT_TRUE(db.ReadRecord(2));
    EXPECT_EQ(db.record.field3, QStringLiteral("drei"));
    EXPECT_EQ(db.CurrentRecordSize(), uint32_t(2 + 2 + 10 + 2));
}

TEST_F(DictDatabaseTest, DeleteKeepsTheRecordsAfterIntact) {
    const QString big(3000, u'B');
    CreateWith({{QStringLiteral("a"), QString(), QStringLiteral("A")},
                {big, big, big},
                {QStringLiteral("c"), QString(), QStringLiteral("C")},
                {QStringLiteral("d"), QString(), QStringLiteral("D")}});
    ASSERT_TRUE(db.DeleteRecord(1));
    TestPdb model = Model();
    model.records = {Utf16Record(QStringLiteral("a"), QString(), QStringLiteral("A"), 0, 0, 0),
                     Utf16Record(QStringLiteral("c"), QString(), QStringLiteral("C"), 0, 0, 2),
                     Utf16Record(QStringLiteral("d"), QString(), QStringLiteral("D"), 0, 0, 3)};
    EXPECT_EQ(FileBytes(path), model.Bytes());
    ASSERT_TRUE(db.ReadRecord(2));
    EXPECT_EQ(db.record.field1, QStringLiteral("d"));

    ASSERT_TRUE(db.DeleteRecord(2)); // the last record
    model.records.pop_back();
    EXPECT_EQ(FileBytes(path), model.Bytes());
    ASSERT_TRUE(db.DeleteRecord(0));
    ASSERT_TRUE(db.DeleteRecord(0)); // the only record
    model.records.clear();
    EXPECT_EQ(FileBytes(path), model.Bytes());
    EXPECT_EQ(FileBytes(path).size(), 92);
    EXPECT_FALSE(db.DeleteRecord(0));
    EXPECT_FALSE(db.SetPointsAt(0, 1));
}

TEST_F(DictDatabaseTest, CategoryNamesInsertABlockAndMoveTheRecords) {
    CreateWith({{QStringLiteral("a"), QString(), QStringLiteral("A")},
                {QStringLiteral("b"), QString(), QStringLiteral("B")}});
    const QByteArray before = FileBytes(path);
    context.selectedCategory = 2;
    ASSERT_TRUE(db.WriteCategoryNames({QStringLiteral("no category"), QStringLiteral("a"),
                                       QStringLiteral("bb"), QStringLiteral("c")}));
    EXPECT_EQ(context.selectedCategory, 0);
    TestPdb model = Model();
    model.records = {Utf16Record(QStringLiteral("a"), QString(), QStringLiteral("A"), 0, 0, 0),
                     Utf16Record(QStringLiteral("b"), QString(), QStringLiteral("B"), 0, 0, 1)};
    model.hasCategories = true;
    model.categoryNames = {"a", "bb", "c"};
    const QByteArray after = FileBytes(path);
    EXPECT_EQ(after, model.Bytes());
    EXPECT_EQ(after.size(), before.size() + 13);

    // Reopening reads the names; the category chosen for study is stored on close.
    context.selectedCategory = 3;
    db.Close();
    ASSERT_TRUE(db.Open(path));
    EXPECT_EQ(context.categories, QStringList({QStringLiteral("no category"), QStringLiteral("a"),
                                               QStringLiteral("bb"), QStringLiteral("c")}));
    EXPECT_EQ(context.selectedCategory, 3);

    // Shorter names, then none: the block shrinks to its 6-byte head.
    ASSERT_TRUE(db.WriteCategoryNames({QString(), QStringLiteral("x")}));
    model.categoryNames = {"x"};
    model.selectedCategory = 0;
    EXPECT_EQ(FileBytes(path), model.Bytes());
    ASSERT_TRUE(db.WriteCategoryNames({QString()}));
    model.categoryNames = {};
    EXPECT_EQ(FileBytes(path), model.Bytes());
    ASSERT_TRUE(db.ReadRecord(1));
    EXPECT_EQ(db.record.field3, QStringLiteral("B"));
}

TEST_F(DictDatabaseTest, ReadModesSwapAndHideFields) {
    CreateWith({{QStringLiteral("dog"), QStringLiteral("dɔg"), QStringLiteral("Hund")}});
    db.swapFields = true;
    ASSERT_TRUE(db.ReadRecord(0));
    EXPECT_EQ(db.record.field1, QStringLiteral("Hund"));
    EXPECT_EQ(db.record.field2, QString());
    EXPECT_EQ(db.record.field3, QStringLiteral("dog"));
    QString word;
    uint8_t points = 1;
    ASSERT_TRUE(db.ReadWordAndPoints(0, word, points));
    EXPECT_EQ(word, QStringLiteral("dog"));
    EXPECT_EQ(points, 0);
    QString translation;
    ASSERT_TRUE(db.ReadTranslation(0, translation));
    EXPECT_EQ(translation, QStringLiteral("Hund"));

    db.swapFields = false;
    db.hidePhonetics = true;
    ASSERT_TRUE(db.ReadRecord(0));
    EXPECT_EQ(db.record.field1, QStringLiteral("dog"));
    EXPECT_TRUE(db.record.field2.isEmpty());
}

TEST_F(DictDatabaseTest, PointsAreLimitedAndWrittenInPlace) {
    CreateWith({{QStringLiteral("a"), QString(), QStringLiteral("A")},
                {QStringLiteral("b"), QString(), QStringLiteral("B")}});
    ASSERT_TRUE(db.ReadRecord(0));
    for (auto [value, stored] : {std::pair{-3, 0}, {300, 255}, {17, 17}}) {
        db.SetPoints(value);
        ASSERT_TRUE(db.WritePoints());
        EXPECT_EQ(db.GetPoints(0), stored);
    }
    EXPECT_EQ(db.GetPoints(1), 0);
    ASSERT_TRUE(db.SetPointsAt(1, 200));
    db.SetCategory(1, 9);
    uint8_t category = 0, points = 0;
    db.GetCategoryAndPoints(1, category, points);
    EXPECT_EQ(category, 9);
    EXPECT_EQ(points, 200);
    ASSERT_TRUE(db.ReadRecord(1));
    EXPECT_EQ(db.record.workingPoints, 200);
    EXPECT_EQ(db.currentRecord, 1);
}

TEST_F(DictDatabaseTest, AppInfoReachesTheFileOnFlushAndClose) {
    CreateWith({{QStringLiteral("a"), QString(), QStringLiteral("A")}});
    db.blockStart = 0x0102;
    db.currentRecord = 0;
    db.learnedCount = 0x0304;
    db.blockLearned = 0x1FF; // kept as its low byte
    db.Close();
    TestPdb model = Model();
    model.records = {Utf16Record(QStringLiteral("a"), QString(), QStringLiteral("A"), 0, 0, 0)};
    model.blockStart = 0x0102;
    model.learnedCount = 0x0304;
    model.blockLearned = 0xFF;
    EXPECT_EQ(FileBytes(path), model.Bytes());
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.RecordCount(), 0);
}

// A close after a study that moved nothing changes no byte, so the file is
// not touched: no journal, no sync, the same modification time.
TEST_F(DictDatabaseTest, ACloseThatChangesNothingLeavesTheFileAlone) {
    CreateWith({{QStringLiteral("a"), QString(), QStringLiteral("A")},
                {QStringLiteral("b"), QString(), QStringLiteral("B")}});
    ASSERT_TRUE(db.WriteCategoryNames({QString(), QStringLiteral("verbs")}));
    db.currentRecord = 1;
    ASSERT_TRUE(db.Close());
    const QByteArray before = FileBytes(path);

    class CCountingIo : public CPosixStorageIo {
    public:
        int writes = 0;
        ssize_t Pwrite(int fd, const void* data, size_t len, off_t pos) override {
            ++writes;
            return CPosixStorageIo::Pwrite(fd, data, len, pos);
        }
    } io;
    db.SetStorageIo(&io);
    ASSERT_TRUE(db.Open(path));
    ASSERT_TRUE(db.Close());
    EXPECT_EQ(io.writes, 0);
    EXPECT_EQ(FileBytes(path), before);

    // A moved position or another category is written as before.
    for (int change = 0; change < 2; ++change) {
        ASSERT_TRUE(db.Open(path));
        if (change == 0)
            db.currentRecord = 0;
        else
            context.selectedCategory = 1;
        ASSERT_TRUE(db.Close());
        EXPECT_GT(io.writes, 0) << change;
        EXPECT_NE(FileBytes(path), before) << change;
        io.writes = 0;
    }
    db.SetStorageIo(nullptr);
}

TEST_F(DictDatabaseTest, EightBitFieldsUseEachFieldsTable) {
    // Russian translations, English words: category names use the translation's table.
    TestPdb model = Model();
    model.flags = 0;
    model.languages[0] = 0;
    model.languages[1] = 3;
    model.languages[2] = 2;
    model.records = {Latin1Record("caf\xE9", "fAn", "\xCC\xE8\xF0", 1, 5, 0)};
    model.hasCategories = true;
    model.categoryNames = {"\xCC\xE8\xF0"};
    ASSERT_TRUE(model.Write(path));
    ASSERT_TRUE(db.Open(path));
    EXPECT_FALSE(db.IsUtf16());
    ASSERT_EQ(context.categories.size(), 2);
    ASSERT_TRUE(db.ReadRecord(0));
    EXPECT_EQ(db.record.field1, QStringLiteral("café"));
    EXPECT_EQ(db.record.field2, QStringLiteral("fʌn"));
    EXPECT_EQ(db.record.category, 1);
    EXPECT_EQ(db.record.points, 5);
    // Writing back gives the same bytes.
    ASSERT_TRUE(db.RewriteRecord(0));
    ASSERT_TRUE(db.WriteCategoryNames(context.categories));
    db.Close();
    EXPECT_EQ(FileBytes(path), model.Bytes());
}

TEST_F(DictDatabaseTest, TrailingBytesAreCutWhenTheDictionaryAsksForIt) {
    for (bool utf16 : {false, true}) {
        TestPdb model = Model();
        model.flags = utf16 ? 0x02 : 0x00;
        model.levelFlags = 0x02;
        model.records = {utf16 ? Utf16Record(QStringLiteral("a"), QString(), QStringLiteral("b"))
                               : Latin1Record("a", "", "b")};
        ASSERT_TRUE(WriteBytes(path, model.Bytes() + QByteArray("junk\0\0", 6)));
        // A read-only open leaves the file alone.
        ASSERT_TRUE(db.Open(path, CDictDatabase::OpenMode::ReadOnly));
        db.Close();
        EXPECT_EQ(FileBytes(path).size(), model.Bytes().size() + 6);
        ASSERT_TRUE(db.Open(path));
        db.Close();
        EXPECT_EQ(FileBytes(path), model.Bytes()) << "utf16=" << utf16;
    }
}

TEST_F(DictDatabaseTest, CompanionFilesAreDetected) {
    CreateWith({});
    db.Close();
    WriteBytes(dir.filePath(QStringLiteral("words.snd")), "x");
    ASSERT_TRUE(db.Open(path));
    EXPECT_TRUE(db.HasSoundPack1());
    EXPECT_FALSE(db.HasSoundPack2());
    EXPECT_FALSE(db.HasPictureFile());
    EXPECT_EQ(db.CompanionPath(), dir.filePath(QStringLiteral("words.snd")));
    EXPECT_EQ(db.FileTitle(), QStringLiteral("words.pdb"));
    EXPECT_EQ(context.currentPath, path);
}

TEST_F(DictDatabaseTest, FullDictionaryRefusesAppend) {
    TestPdb model = Model();
    model.records.resize(65535, Utf16Record(QString(), QString(), QString()));
    ASSERT_TRUE(model.Write(path));
    ASSERT_TRUE(db.Open(path));
    EXPECT_EQ(db.RecordCount(), 65535);
    const int64_t size = db.FileSize();
    db.record.field1 = QStringLiteral("one too many");
    EXPECT_FALSE(db.AppendRecord());
    EXPECT_TRUE(db.LastError().contains(QStringLiteral("65535")));
    EXPECT_EQ(db.FileSize(), size);
    ASSERT_TRUE(db.ReadRecord(65534));
}

TEST_F(DictDatabaseTest, DamagedFilesFailCleanly) {
    TestPdb good = Model();
    good.records = {Utf16Record(QStringLiteral("a"), QString(), QStringLiteral("b")),
                    Utf16Record(QStringLiteral("c"), QString(), QStringLiteral("d"))};
    const QByteArray valid = good.Bytes();

    struct Case {
        const char* what;
        QByteArray bytes;
        bool opens;
    };
    QByteArray hugeCount = valid;
    hugeCount[76] = char(0xFF);
    QByteArray badOffset = valid;
    badOffset[78] = char(0x7F); // first record far beyond the end
    QByteArray backwards = valid;
    backwards[78 + 8 + 3] = char(0x01); // second record before the data
    QByteArray hugeNames = valid;
    hugeNames[56] = 1; // claims a categories block whose length runs off the file
    hugeNames.insert(108, QByteArray("\xFF\xFF\xFF\x7F\x00\x00", 6));
    QByteArray noTerminators = valid.left(valid.size() - 8) + QByteArray(8, 'x');
    const std::vector<Case> cases = {
        {"empty", QByteArray(), false},
        {"header only", valid.left(79), false},
        {"count beyond the file", hugeCount, false},
        {"categories beyond the file", hugeNames, false},
        {"offset beyond the file", badOffset, true},
        {"offset before the data", backwards, true},
        {"record without terminators", noTerminators, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        // A damaged file is never opened for writing, and stays as it is.
        ASSERT_FALSE(db.Open(path));
        EXPECT_FALSE(db.LastError().isEmpty());
        EXPECT_EQ(FileBytes(path), c.bytes);
        ASSERT_EQ(db.Open(path, CDictDatabase::OpenMode::ReadOnly), c.opens);
        if (!c.opens) {
            EXPECT_FALSE(db.LastError().isEmpty());
            continue;
        }
        EXPECT_FALSE(db.Damage().isEmpty());
        int readable = 0;
        for (int i = 0; i < db.RecordCount(); ++i)
            readable += db.ReadRecord(i) ? 1 : 0;
        EXPECT_LT(readable, 2);
        EXPECT_FALSE(db.LastError().isEmpty());
        db.SetPointsAt(0, 1);
        db.Close();
    }
}

TEST_F(DictDatabaseTest, Utf16NulCannotBreakTheRecordLayout) {
    CreateWith(
        {{QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QString(), QStringLiteral("c")}});
    ASSERT_TRUE(db.ReadRecord(0));
    EXPECT_EQ(db.record.field1, QStringLiteral("a b"));
    EXPECT_EQ(db.record.field3, QStringLiteral("c"));
}

// Deleting many records in one pass writes what deleting them one by one,
// highest first, writes; bad lists and a refusal leave the file as it was.
TEST_F(DictDatabaseTest, DeletingManyRecordsInOnePassMatchesDeletingThemOneByOne) {
    const struct {
        const char* name;
        std::vector<int> records;
        bool categories;
    } cases[] = {
        {"one in the middle", {2}, false},
        {"the first and the last", {5, 0}, true},
        {"a run, unsorted", {3, 1, 2}, true},
        {"all", {0, 1, 2, 3, 4, 5}, false},
    };
    const QString big(2500, u'B');
    const std::vector<std::array<QString, 3>> texts = {
        {QStringLiteral("a"), QString(), QStringLiteral("A")},
        {big, big, QStringLiteral("b")},
        {QStringLiteral("c"), QStringLiteral("[c]"), QStringLiteral("C")},
        {QString(), QString(), QString()},
        {QStringLiteral("e"), QString(), big},
        {QStringLiteral("f"), QString(), QStringLiteral("F")}};
    const QString other = dir.filePath(QStringLiteral("other.pdb"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CreateWith(texts);
        if (c.categories) {
            ASSERT_TRUE(db.WriteCategoryNames({QString(), QStringLiteral("x")}));
        }
        ASSERT_TRUE(db.SetPointsAt(4, 7));
        db.Close();
        QFile::remove(other);
        ASSERT_TRUE(QFile::copy(path, other));

        std::vector<int> descending = c.records;
        std::sort(descending.rbegin(), descending.rend());
        ASSERT_TRUE(db.Open(other));
        for (int i : descending)
            ASSERT_TRUE(db.DeleteRecord(i));
        db.Close();

        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.DeleteRecords(c.records)) << qPrintable(db.LastError());
        EXPECT_EQ(db.RecordCount(), int(texts.size() - c.records.size()));
        db.Close();
        EXPECT_EQ(FileBytes(path), FileBytes(other));
        EXPECT_FALSE(QFile::exists(CStorageFile::ReplacementPath(path)));
    }

    CreateWith(texts);
    const QByteArray before = FileBytes(path);
    EXPECT_FALSE(db.DeleteRecords({1, 6}));
    EXPECT_FALSE(db.DeleteRecords({2, 2}));
    EXPECT_FALSE(db.DeleteRecords({-1}));
    EXPECT_FALSE(db.DeleteRecords({0, 1}, [] { return false; }));
    EXPECT_EQ(db.RecordCount(), 6);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_FALSE(QFile::exists(CStorageFile::ReplacementPath(path)));
}

// The search by bytes finds the first record with exactly the three texts.
TEST_F(DictDatabaseTest, FindingRecordsByTheirBytesMatchesWholeTexts) {
    const QString big(300000, u'x'); // records beyond one read of the search
    CreateWith({{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("cd")},
                {big, QString(), QString()},
                {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                {big, big, big},
                {big, big, big},
                {QString(), QString(), QString()},
                {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}});
    EXPECT_EQ(db.FindRecordBytes("a", "b", "c"), 2);
    EXPECT_EQ(db.FindRecordBytes("a", "b", "cd"), 0);
    EXPECT_EQ(db.FindRecordBytes(big, big, big), 3);
    EXPECT_EQ(db.FindRecordBytes(QString(), QString(), QString()), 5);
    EXPECT_EQ(db.FindRecordBytes("a", "bc", QString()), -1);
    EXPECT_EQ(db.FindRecordBytes("a", "b", QString()), -1);
}
