#include "dictcontext.h"
#include "dictdatabase.h"
#include "storage/faultystorageio.h"
#include "dictionary/pdbbuilder.h"
#include "storage/savesweep.h"
#include "dictnotes.h"
#include "dicttools.h"
#include "fixedclock.h"
#include "privatedictdatabase.h"
#include "recordingprogress.h"
#include "recordingsoundplayer.h"
#include "scriptedprompter.h"
#include "sequencerandom.h"
#include "soundpack.h"
#include "stringtable.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

class DictToolsTest : public ::testing::Test {
protected:
    void Make(const QStringList& words) {
        TestPdb model;
        model.blockStart = 2;
        model.currentRecord = 3;
        model.learnedCount = 1;
        model.blockLearned = 1;
        uint32_t id = 0;
        for (const QString& w : words)
            model.records.push_back(
                Utf16Record(w, w + QStringLiteral("-p"), w.toUpper(), 1, 255, id++));
        ASSERT_TRUE(model.Write(path));
        ASSERT_TRUE(db.Open(path));
    }

    QStringList Words() {
        QStringList words;
        for (int i = 0; i < db.RecordCount(); ++i) {
            EXPECT_TRUE(db.ReadRecord(i));
            words.append(db.record.field1);
            EXPECT_EQ(db.record.field2, db.record.field1 + QStringLiteral("-p"));
            EXPECT_EQ(db.record.field3, db.record.field1.toUpper());
        }
        return words;
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("t.pdb"));
    CFixedClock clock; // seconds field 0
    CScriptedPrompter prompter;
    CDictContext context{&prompter, nullptr, &clock};
    CDictDatabase db{context};
    const CStringTable& strings = CStringTable::English();
};

} // namespace

TEST_F(DictToolsTest, CleanStatisticsAsksThenZeroesPointsAndStudyPosition) {
    Make({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    prompter.AddAnswer(false);
    EXPECT_EQ(CDictTools::CleanStatistics(db, &prompter, strings, nullptr),
              CDictTools::Outcome::NotStarted);
    EXPECT_EQ(db.GetPoints(0), 255);
    EXPECT_EQ(prompter.Questions().value(0), strings.Text(65030));

    prompter.AddAnswer(true);
    CRecordingProgress progress;
    EXPECT_EQ(CDictTools::CleanStatistics(db, &prompter, strings, &progress),
              CDictTools::Outcome::Completed);
    EXPECT_TRUE(progress.CancelHidden());
    EXPECT_EQ(progress.High(), 4);
    EXPECT_EQ(progress.Pos(), 4);
    db.Close();
    ASSERT_TRUE(db.Open(path));
    for (int i = 0; i < 4; ++i) {
        uint8_t category = 0, points = 1;
        db.GetCategoryAndPoints(i, category, points);
        EXPECT_EQ(points, 0);
        EXPECT_EQ(category, 1);
    }
    EXPECT_EQ(db.blockStart + db.currentRecord + db.learnedCount + db.blockLearned, 0);

    db.Close();
    prompter.AddAnswer(true);
    EXPECT_EQ(CDictTools::CleanStatistics(db, &prompter, strings, nullptr),
              CDictTools::Outcome::NotStarted);
}

TEST_F(DictToolsTest, RandomOrderExchangesWithTheDrawnUnplacedCandidate) {
    Make({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
          QStringLiteral("e")});
    db.swapFields = true; // must not leak into what is written back
    db.hidePhonetics = true;
    prompter.AddAnswer(true);
    // k=0 draws 3: 0<->3. k=1 draws 3 (placed), draws again 1: itself, stays.
    // k=2 draws 3 (placed), again 3, steps on to 4: 2<->4.
    CSequenceRandom random({3, 3, 1});
    CRecordingProgress progress;
    EXPECT_EQ(CDictTools::RandomOrder(db, &prompter, strings, clock, random, &progress),
              CDictTools::Outcome::Completed);
    EXPECT_EQ(prompter.Questions().value(0), strings.Text(65072));
    EXPECT_EQ(progress.Pos(), 5);
    EXPECT_EQ(db.blockStart, 0);
    EXPECT_TRUE(db.swapFields);
    db.swapFields = false;
    db.hidePhonetics = false;
    EXPECT_EQ(Words(), QStringList({QStringLiteral("d"), QStringLiteral("b"), QStringLiteral("e"),
                                    QStringLiteral("a"), QStringLiteral("c")}));
}

TEST_F(DictToolsTest, RandomOrderOfOneOrTwoRecords) {
    for (int n : {1, 2}) {
        for (uint32_t r : {0u, 1u, 7u, 32767u}) {
            QStringList words{QStringLiteral("x"), QStringLiteral("y")};
            words = words.mid(0, n);
            Make(words);
            prompter.AddAnswer(true);
            CSequenceRandom random({r});
            EXPECT_EQ(CDictTools::RandomOrder(db, &prompter, strings, clock, random, nullptr),
                      CDictTools::Outcome::Completed);
            QStringList expected = words;
            std::reverse(expected.begin(), expected.end());
            EXPECT_EQ(Words(), expected) << "n=" << n << " r=" << r;
            db.Close();
        }
    }
}

TEST_F(DictToolsTest, RandomOrderStopsWhenCancelled) {
    QStringList words;
    for (int i = 0; i < 40; ++i)
        words.append(QString::number(i));
    Make(words);
    prompter.AddAnswer(true);
    CSequenceRandom random({5, 11, 17, 23, 29, 31});
    CRecordingProgress progress(/*cancelAt=*/2);
    EXPECT_EQ(CDictTools::RandomOrder(db, &prompter, strings, clock, random, &progress),
              CDictTools::Outcome::Cancelled);
    EXPECT_LT(progress.Pos(), 40);
    QStringList after = Words();
    std::sort(after.begin(), after.end());
    std::sort(words.begin(), words.end());
    EXPECT_EQ(after, words); // exchanges are whole: nothing lost or doubled
}

TEST(DictNotes, ReadSplitsLongLinesAndWriteKeepsInnerEmptyLines) {
    QTemporaryDir dir;
    const QString path = CDictNotes::PathFor(dir.filePath(QStringLiteral("w.pdb")));
    EXPECT_TRUE(path.endsWith(QStringLiteral("w.dsc")));
    CFieldLanguage russian;
    russian.SetLanguage(CFieldLanguage::Russian);
    EXPECT_TRUE(CDictNotes::Read(path, russian).isEmpty());

    ASSERT_TRUE(WriteBytes(path, "\xCC\xE8\xF0\r\n" + QByteArray(1200, 'a') + "\n\nend"));
    const QString text = CDictNotes::Read(path, russian);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("Мир"));
    EXPECT_EQ(lines[1].size(), 999);
    EXPECT_EQ(lines[2].size(), 201);
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(lines[4], QStringLiteral("end"));
    EXPECT_EQ(lines[5], QString());

    ASSERT_TRUE(CDictNotes::Write(path, QStringLiteral("Мир\r\n\r\nzwei\r\n"), russian));
    EXPECT_EQ(FileBytes(path), QByteArray("\xCC\xE8\xF0\n\nzwei\n"));
    ASSERT_TRUE(CDictNotes::Write(path, QStringLiteral("a\n\n"), russian));
    EXPECT_EQ(FileBytes(path), QByteArray("a\n\n"));

    QString error;
    EXPECT_FALSE(CDictNotes::Write(dir.filePath(QStringLiteral("no/such/x.dsc")),
                                   QStringLiteral("x"), russian, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(DictNotes, EverySaveFailureAndPowerLossLeavesTheOldNotesOrTheNew) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.dsc"));
    CFieldLanguage language;
    SweepWholeFileSave(
        path, [&] { ASSERT_TRUE(WriteBytes(path, "old notes\n")); },
        [&](CStorageIo& io) {
            return CDictNotes::Save(path, QStringLiteral("new notes\r\n") + QString(700, u'n'),
                                    language, &io);
        });
}

TEST(PrivateDictDatabase, AddRecordAppendsAndLinksTheWordsOwnSound) {
    QTemporaryDir dir;
    const QString studied = dir.filePath(QStringLiteral("words.pdb"));
    const QString priv = dir.filePath(QStringLiteral("private.pdb"));
    CScriptedPrompter prompter;
    CDictContext context(&prompter);
    CDictDatabase db(context);
    ASSERT_TRUE(db.Create(studied, QStringLiteral("Words")));
    ASSERT_TRUE(db.Create(priv, QStringLiteral("Private")));
    ASSERT_TRUE(db.WriteCategoryNames({QString(), QStringLiteral("mine")}));
    db.Close();
    {
        CSoundPack pack;
        ASSERT_EQ(pack.Create(dir.filePath(QStringLiteral("words.snd"))), CSoundPack::Status::Ok);
        ASSERT_EQ(pack.Append("DOG", "RIFF-dog"), CSoundPack::Status::Ok);
    }
    ASSERT_TRUE(db.Open(studied));
    context.categories = {QStringLiteral("no category"), QStringLiteral("studied")};
    context.selectedCategory = 1;

    CPrivateDictDatabase privateDb(context);
    privateDb.SetPrivatePath(priv);
    privateDb.LoadCategories();
    EXPECT_EQ(context.categories.value(1), QStringLiteral("mine"));

    CDictRecord dog;
    dog.field1 = QStringLiteral("dog");
    dog.field3 = QStringLiteral("Hund\r\n");
    dog.category = 1;
    ASSERT_TRUE(privateDb.AddRecord(dog, studied, 0));
    CDictRecord cat;
    cat.field1 = QStringLiteral("cat");
    ASSERT_TRUE(privateDb.AddRecord(cat, studied, 1));
    privateDb.RestoreCategories();
    EXPECT_EQ(context.categories.value(1), QStringLiteral("studied"));
    EXPECT_EQ(context.selectedCategory, 1);
    EXPECT_EQ(context.currentPath, studied);

    ASSERT_TRUE(privateDb.Open(priv));
    ASSERT_EQ(privateDb.RecordCount(), 2);
    ASSERT_TRUE(privateDb.ReadRecord(0));
    EXPECT_EQ(privateDb.record.field3, QStringLiteral("Hund  ")); // control characters sanitised
    EXPECT_EQ(privateDb.record.category, 1);
    privateDb.Close();

    // Only the word with a sound got a link, and the link plays the original clip.
    CSoundPack pack;
    ASSERT_EQ(pack.Open(dir.filePath(QStringLiteral("private.snd")), false),
              CSoundPack::Status::Ok);
    EXPECT_EQ(pack.Count(), 1u);
    CRecordingSoundPlayer player;
    CSoundLookupState state;
    EXPECT_TRUE(CSoundPack::LookUpAndPlay(CDictDatabase::Companion(priv, "snd"),
                                          CSoundPack::Field::Word, QStringLiteral("dog"),
                                          context.fields[0], 0, 0, &player, false, state));
    ASSERT_EQ(player.Requests().size(), 1);
    EXPECT_EQ(player.Requests()[0].clip, QByteArray("RIFF-dog"));
}

// ---- Random order in one pass against the record-by-record procedure -------------------

namespace {

// The record-by-record procedure: every exchange reads both records and
// rewrites them in place, moving the tail of the file twice. The one-pass
// procedure must leave the same bytes.
CDictTools::Outcome PairwiseRandomOrder(CDictDatabase& db, const CClock& clock, CRandom& random,
                                        CProgress* progress) {
    const int m = db.RecordCount();
    std::vector<bool> placed(static_cast<size_t>(m), false);
    const int seconds = clock.Now().time().second();
    const int step = m / 20;
    if (progress)
        progress->SetRange(0, m);
    auto draw = [&]() { return static_cast<int>((seconds + random.Next()) % uint32_t(m)); };
    CDictTools::Outcome outcome = CDictTools::Outcome::Completed;
    for (int k = 0; k < m; ++k) {
        if (progress && progress->Cancelled()) {
            outcome = CDictTools::Outcome::Cancelled;
            break;
        }
        if (progress && step > 0 && k > 0 && k % step == 0)
            progress->OffsetPos(step);
        if (placed[k])
            continue;
        int j = draw();
        if (placed[j])
            j = draw();
        while (placed[j])
            j = (j + 1) % m;
        if (j == k)
            continue;
        if (!db.ReadRecord(k))
            return CDictTools::Outcome::Failed;
        const CDictRecord kept = db.record;
        if (!db.ReadRecord(j) || !db.RewriteRecord(k))
            return CDictTools::Outcome::Failed;
        db.record = kept;
        if (!db.RewriteRecord(j))
            return CDictTools::Outcome::Failed;
        placed[k] = true;
        placed[j] = true;
    }
    if (outcome == CDictTools::Outcome::Completed && progress)
        progress->SetPos(m);
    db.blockStart = 0;
    return outcome;
}

struct ShuffleFile {
    const char* name;
    QByteArray bytes;
};

// Small dictionaries of both encodings, with a categories block, with stray
// bytes inside a record's extent (which a rewrite drops); bytes after the last
// record would keep a file from being opened for writing.
std::vector<ShuffleFile> ShuffleFiles() {
    std::vector<ShuffleFile> files;
    for (int n : {1, 2, 3, 7, 24, 300}) {
        TestPdb utf16;
        utf16.hasCategories = true;
        utf16.categoryNames = {"one", "two"};
        for (int i = 0; i < n; ++i)
            utf16.records.push_back(Utf16Record(QStringLiteral("w%1").arg(i), QString(i % 3, u'p'),
                                                QString(1 + (i * 7) % 11, QChar(0x0430 + i)),
                                                uint8_t(i % 3), uint8_t(i * 9), uint32_t(i)));
        files.push_back({"utf16", utf16.Bytes()});
    }
    TestPdb eightBit;
    eightBit.flags = 0;
    eightBit.languages[2] = 2; // Russian code page for the translations
    for (int i = 0; i < 9; ++i)
        eightBit.records.push_back(Latin1Record("word" + QByteArray::number(i), "",
                                                QByteArray(1 + i, char(0xC0 + i)), uint8_t(i),
                                                uint8_t(i), uint32_t(i)));
    eightBit.records[4].bytes += QByteArray("\0\0junk", 6); // three texts end before the extent
    files.push_back({"8-bit", eightBit.Bytes()});
    return files;
}

} // namespace

TEST(RandomOrderInOnePass, LeavesTheBytesOfExchangingRecordByRecord) {
    QTemporaryDir dir;
    const QString pairwisePath = dir.filePath(QStringLiteral("pairwise.pdb"));
    const QString onePassPath = dir.filePath(QStringLiteral("onepass.pdb"));
    const CStringTable& strings = CStringTable::English();
    std::mt19937 generator(20240115);
    CFaultyStorageIo io; // without syncs: the record-by-record runs change the files often
    int exchanged = 0;
    for (const ShuffleFile& file : ShuffleFiles()) {
        for (int run = 0; run < 6; ++run) {
            std::vector<uint32_t> numbers(64);
            for (uint32_t& v : numbers)
                v = generator() & 0x7FFF;
            CFixedClock clock(QDateTime(QDate(2024, 3, 1), QTime(8, 0, run * 11), Qt::UTC));
            // Some runs are cancelled part of the way.
            const int cancelAt = run % 3 == 2 ? run : -1;
            SCOPED_TRACE(std::string(file.name) + " run " + std::to_string(run));

            ASSERT_TRUE(WriteBytes(pairwisePath, file.bytes));
            ASSERT_TRUE(WriteBytes(onePassPath, file.bytes));
            CDictContext pairwiseContext(nullptr, nullptr, &clock);
            CDictDatabase pairwise(pairwiseContext);
            pairwise.SetStorageIo(&io);
            ASSERT_TRUE(pairwise.Open(pairwisePath));
            CSequenceRandom pairwiseRandom(numbers);
            CRecordingProgress pairwiseProgress(cancelAt);
            const auto expected =
                PairwiseRandomOrder(pairwise, clock, pairwiseRandom, &pairwiseProgress);

            CScriptedPrompter prompter;
            prompter.AddAnswer(true);
            CDictContext context(&prompter, nullptr, &clock);
            CDictDatabase db(context);
            db.SetStorageIo(&io);
            ASSERT_TRUE(db.Open(onePassPath));
            CSequenceRandom random(numbers);
            CRecordingProgress progress(cancelAt);
            EXPECT_EQ(CDictTools::RandomOrder(db, &prompter, strings, clock, random, &progress),
                      expected);

            EXPECT_EQ(random.Drawn(), pairwiseRandom.Drawn());
            EXPECT_EQ(progress.Positions(), pairwiseProgress.Positions());
            EXPECT_EQ(db.currentRecord, pairwise.currentRecord);
            EXPECT_EQ(db.record.field1, pairwise.record.field1);
            EXPECT_EQ(db.record.field3, pairwise.record.field3);
            EXPECT_EQ(db.record.points, pairwise.record.points);
            EXPECT_EQ(db.blockStart, 0);
            pairwise.CloseWithoutFlush();
            db.CloseWithoutFlush();
            const QByteArray result = FileBytes(onePassPath);
            EXPECT_EQ(result, FileBytes(pairwisePath));
            exchanged += result != file.bytes;
        }
    }
    EXPECT_GT(exchanged, 20); // the runs did move records
}

TEST(RandomOrderInOnePass, ExchangesReadRecordByRecordBeyondTheMemoryLimit) {
    QTemporaryDir dir;
    const QString expectedPath = dir.filePath(QStringLiteral("expected.pdb"));
    const QString path = dir.filePath(QStringLiteral("d.pdb"));
    CFaultyStorageIo io;
    for (const ShuffleFile& file : ShuffleFiles()) {
        CDictContext context;
        CDictDatabase db(context);
        db.SetStorageIo(&io);
        ASSERT_TRUE(WriteBytes(expectedPath, file.bytes));
        ASSERT_TRUE(db.Open(expectedPath));
        const int n = db.RecordCount();
        if (n < 4)
            continue;
        const std::vector<std::pair<int, int>> pairs = {{0, n - 1}, {2, 1}};
        for (const auto& [a, b] : pairs) {
            ASSERT_TRUE(db.ReadRecord(a));
            const CDictRecord kept = db.record;
            ASSERT_TRUE(db.ReadRecord(b) && db.RewriteRecord(a));
            db.record = kept;
            ASSERT_TRUE(db.RewriteRecord(b));
        }
        db.CloseWithoutFlush();

        ASSERT_TRUE(WriteBytes(path, file.bytes));
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.ExchangeRecords(pairs, 0)) << qPrintable(db.LastError());
        db.CloseWithoutFlush();
        EXPECT_EQ(FileBytes(path), FileBytes(expectedPath)) << file.name;

        // A record in two pairs is refused, with nothing changed.
        ASSERT_TRUE(WriteBytes(path, file.bytes));
        ASSERT_TRUE(db.Open(path));
        EXPECT_FALSE(db.ExchangeRecords({{0, 1}, {1, 2}}));
        EXPECT_FALSE(db.ExchangeRecords({{0, n}}));
        db.CloseWithoutFlush();
        EXPECT_EQ(FileBytes(path), file.bytes);
    }
}
