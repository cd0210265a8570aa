/*
 * Runs a CZKDoc through whole lessons on dictionary files made on disk, then checks both the live
 * document and the bytes left behind. A test usually makes a file, starts it with Study, answers a
 * few records, and closes, reopens or replaces the dictionary. Replies and choices are queued in
 * the fixture's prompter and chooser before the call that needs them, and time passes only by
 * moving the fixture's clock. Results are read back through the engine, the database, the
 * prompter's messages or the raw file.
 */
#include "dictionary/pdbbuilder.h"
#include "recordingprogress.h"
#include "study/lessonfixture.h"

#include <QFile>
#include <algorithm>

namespace {

// The 12 app-info bytes of a dictionary file with n records.
QByteArray AppInfo(const QString& path, int n) {
    // The offset is a 78-byte header, 8 bytes for each entry of the record list and 2 bytes of
    // gap: 80 for an empty file, 176 for 12 records. A file too short gives fewer bytes, so the
    // comparison fails.
    return FileBytes(path).mid(80 + 8 * n, 12);
}

} // namespace

TEST_F(LessonFixture, StudyThenCloseLeavesAppInfoStatisticsAndSettings) {
    const QString path = MakeDictionary(12);
    CZKDoc& d = Study(path);
    d.settings.prefs.levelSet.wordsInBlock = 10;
    // The clock moves before each answer, so both waits count as study time: 4 + 6 makes the
    // time=10 expected in the log below.
    clock.AddSeconds(4);
    Answer(true); // record 0: 2 points
    clock.AddSeconds(6);
    Answer(false); // record 1: stays 0
    d.Close();

    // blockStart 0, currentRecord 2, learnedCount 0, flags 2, blockLearned 0,
    // levelFlags 0, languages 0 3 4.
    EXPECT_EQ(AppInfo(path, 12),
              QByteArray("\x00\x00\x00\x02\x00\x00\x02\x00\x00\x00\x03\x04", 12));
    EXPECT_EQ(Points(0), 0); // closed: nothing to read
    // The document is destroyed before the log and the registry file are read, so whatever it
    // writes on its way out is there too.
    doc.reset();

    // Both answers fall in one unfinished block, so the two sections hold the same figures: 10
    // seconds, 2 answers, 1 of them wrong.
    const QString expected = QStringLiteral("\r\n[General]\r\ntime=10\r\nlesson=2\r\nerror=1\r\n"
                                            "\r\n[Block]\r\ntime=10\r\nlesson=2\r\nerror=1\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : expected) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    EXPECT_EQ(FileBytes(Path("data/zk_stat.log")), bytes);

    // A fresh CRegistry loaded from the file shows that the path reached the disk, not just the
    // document's memory.
    CRegistry reg(Path("registry.reg"));
    ASSERT_TRUE(reg.Load());
    QString last;
    ASSERT_TRUE(reg.QueryString(CSettings::kKey, QStringLiteral("nameDB"), last));
    EXPECT_EQ(last, path);
}

TEST_F(LessonFixture, RestartInTheMiddleOfABlockResumesIt) {
    // At 22 points a single right answer is enough to learn a record, so two answers bring
    // blockLearned to 2.
    const QString path = MakeDictionary(30, {}, std::vector<int>(30, 22));
    CZKDoc& d = Study(path);
    Answer(true); // learns one record of the block
    Answer(true);
    const int current = Current();
    const int blockStart = d.db.blockStart;
    ASSERT_EQ(d.db.blockLearned, 2);
    // The entries are copied in order before the close, because the order decides which record
    // comes next after the resume.
    std::vector<uint32_t> active;
    for (int i = 0; i < d.engine.ActiveCount(); ++i)
        active.push_back(d.engine.BlockEntry(i));
    d.Close();

    CZKDoc& again = NewDoc();
    again.StartLesson();
    EXPECT_EQ(again.db.Path(), path);
    EXPECT_EQ(again.db.blockStart, blockStart);
    EXPECT_EQ(again.db.blockLearned, 2);
    EXPECT_EQ(again.engine.Block().Size(), 10);
    std::vector<uint32_t> resumed;
    for (int i = 0; i < again.engine.ActiveCount(); ++i)
        resumed.push_back(again.engine.BlockEntry(i));
    EXPECT_EQ(resumed, active);
    // The record on screen at the close has points, so the resumed lesson moves on to the entry
    // after it; a lesson started afresh from the block's start would show another record.
    ASSERT_GT(Points(current), 0);
    const auto at = std::find(active.begin(), active.end(), uint32_t(current));
    ASSERT_NE(at, active.end());
    ASSERT_NE(at, active.begin()) << "the record on screen must not be the block's first entry";
    // The next entry wraps round: with active entries 4, 7, 9, record 7 leads to 9, and record 9
    // leads back to 4.
    const uint32_t expected = at + 1 == active.end() ? active.front() : *(at + 1);
    EXPECT_EQ(Current(), int(expected));
}

TEST_F(LessonFixture, OpeningTheOpenDictionaryAgainDoesNothing) {
    const QString path = MakeDictionary(3);
    CZKDoc& d = Study(path);
    Answer(true);
    const int current = Current();
    // An unchanged redraw count shows that the second open returns true before touching the view;
    // comparing the record alone would miss a reload that lands on the same one.
    const int redraws = view.redraws;
    EXPECT_TRUE(d.OpenDictionary(path));
    EXPECT_EQ(Current(), current);
    EXPECT_EQ(view.redraws, redraws);
}

TEST_F(LessonFixture, ADictionaryThatCannotBeOpenedKeepsTheLesson) {
    const QString path = MakeDictionary(3);
    CZKDoc& d = Study(path);
    const QString broken = Path("broken.pdb");
    WriteBytes(broken, "not a dictionary");
    EXPECT_FALSE(d.OpenDictionary(broken));
    EXPECT_TRUE(
        prompter.Messages().last().startsWith(QStringLiteral("Could not open/create the file")));
    EXPECT_EQ(d.db.Path(), path);
    EXPECT_TRUE(d.db.IsOpen());
    // Any state from 1 to 12 will do: what matters is that a lesson is still running, not which
    // step it has reached.
    EXPECT_GE(d.engine.State(), 1);
    EXPECT_LE(d.engine.State(), 12);
    EXPECT_FALSE(d.recentFiles.Entries().contains(broken));
}

TEST_F(LessonFixture, WithoutADictionaryTheStateIs110AndEmptyIs120) {
    CZKDoc& d = NewDoc();
    d.StartLesson();
    EXPECT_EQ(d.engine.State(), CLessonEngine::NoDictionary);
    EXPECT_TRUE(d.engine.ScoreText().isEmpty());
    Study(MakeDictionary(0));
    EXPECT_EQ(d.engine.State(), CLessonEngine::NoRecords);
}

TEST_F(LessonFixture, NewDictionaryTakesItsNameAndLanguagesFromTheFlow) {
    CZKDoc& d = NewDoc();
    chooser.newPaths = {Path("Verbs.irregular.pdb")};
    chooser.chosen = {0, 3, 2};
    ASSERT_TRUE(d.CreateWithChooser());
    EXPECT_EQ(chooser.offered, (std::array<int, 3>{0, 3, 2})); // the last choices: the defaults
    // The database name stops at the first dot of the file name, while the title keeps all of it.
    EXPECT_EQ(d.db.DatabaseName(), QStringLiteral("Verbs"));
    EXPECT_EQ(d.db.FileTitle(), QStringLiteral("Verbs.irregular.pdb"));
    EXPECT_EQ(d.engine.State(), CLessonEngine::NoRecords);
    EXPECT_EQ(d.recentFiles.Entries().value(0), Path("Verbs.irregular.pdb"));
    // With no records the app info starts at 80, and its nine bytes of counters and flags put the
    // languages at 89. The explicit length is needed because the first language is a zero byte.
    EXPECT_EQ(FileBytes(Path("Verbs.irregular.pdb")).mid(89, 3), QByteArray("\x00\x03\x02", 3));

    // A folder that cannot be written: the message, then the dialog again.
    chooser.newPaths = {Path("missing/x.pdb"), QString()};
    // The empty second path acts as a cancel and ends the retries. The single message belongs to
    // the failed folder, so neither the cancel nor the successful creation above added one.
    EXPECT_FALSE(d.CreateWithChooser());
    EXPECT_EQ(prompter.Messages().size(), 1);
}

TEST_F(LessonFixture, OpenWithChooserStartsInTheCurrentFolder) {
    const QString first = MakeDictionary(2, {}, {}, "first.pdb");
    const QString second = MakeDictionary(2, {}, {}, "second.pdb");
    CZKDoc& d = Study(first);
    chooser.open = second;
    ASSERT_TRUE(d.OpenWithChooser());
    EXPECT_EQ(chooser.folders.value(0), dir.path());
    EXPECT_EQ(d.db.Path(), second);
    // The newest file comes first.
    EXPECT_EQ(d.recentFiles.Entries().mid(0, 2), QStringList({second, first}));
}

TEST_F(LessonFixture, CleanStatisticsAndRandomOrderRestartTheLesson) {
    const QString path = MakeDictionary(6, {}, {255, 255, 10, 0, 0, 0});
    CZKDoc& d = Study(path);
    // The confirmation must be queued before the call that asks for it; RandomOrder below gets its
    // own.
    prompter.AddAnswer(true);
    CRecordingProgress progress;
    EXPECT_EQ(d.CleanStatistics(&progress), CDictTools::Outcome::Completed);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Points(i), 0);
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(d.engine.State(), 1);

    prompter.AddAnswer(true);
    // A fixed sequence makes the shuffle repeatable. Only the restart is checked here, not the
    // resulting order.
    random = CSequenceRandom({1, 4, 2});
    EXPECT_EQ(d.RandomOrder(nullptr), CDictTools::Outcome::Completed);
    EXPECT_EQ(d.db.blockStart, 0);
    EXPECT_EQ(d.engine.State(), 1);
}

TEST_F(LessonFixture, ADamagedDictionaryIsRefusedWithItsProblemAndLeftAlone) {
    const QString path = MakeDictionary(3);
    const QString damaged = MakeDictionary(4, {}, {}, "damaged.pdb");
    QByteArray bytes = FileBytes(damaged) + "zz"; // stray bytes after the last record
    WriteBytes(damaged, bytes);
    CZKDoc& d = Study(path);
    EXPECT_FALSE(d.OpenDictionary(damaged));
    ASSERT_FALSE(prompter.Messages().isEmpty());
    const QString said = prompter.Messages().last();
    EXPECT_TRUE(said.startsWith(QStringLiteral("Could not open/create the file")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("damaged dictionary"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("2 bytes after the last record")))
        << said.toStdString();
    EXPECT_EQ(d.db.Path(), path);
    EXPECT_EQ(FileBytes(damaged), bytes);

    // Reopened at the next start, it is refused the same way, with a word.
    d.settings.lastDictionaryPath = damaged;
    // Clearing the earlier refusal lets the count below cover this start alone.
    prompter.Clear();
    d.StartLesson();
    // Unlike a failed OpenDictionary, which keeps the former lesson, a failed start leaves no
    // dictionary open.
    EXPECT_FALSE(d.db.IsOpen());
    ASSERT_EQ(prompter.Messages().size(), 1);
    EXPECT_TRUE(prompter.Messages().first().contains(QStringLiteral("damaged dictionary")));
    EXPECT_EQ(FileBytes(damaged), bytes);
}
