#include "storage/faultystorageio.h"
#include "study/lessonfixture.h"
#include "testfiles.h"
#include "unwritablefolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace {

class WriteFailureTest : public LessonFixture {
protected:
    // The document goes before the backend its dictionary uses.
    void TearDown() override { doc.reset(); }

    // A document whose dictionary is reached through the fault-injecting backend.
    CZKDoc& StudyThroughFaultyIo(const QString& path) {
        CZKDoc& d = NewDoc();
        d.db.SetStorageIo(&io);
        EXPECT_TRUE(d.OpenDictionary(path));
        return d;
    }

    // A right answer judged as the exercises judge it; false when it could not
    // be stored (the exercise then stops handling it).
    bool AnswerRight() {
        CLessonEngine& e = doc->engine;
        e.AddPoints();
        e.CountAnswer(true);
        if (!e.StorePoints())
            return false;
        e.NextRecord(1);
        return true;
    }

    static QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }
    // The error a real folder that refuses new files gives.
    static int FolderError() { return geteuid() == 0 ? EPERM : EACCES; }

    QString Told(size_t i) const {
        const auto& f = view.failures.at(i);
        return f.failure.Text(strings, f.messageId);
    }

    CFaultyStorageIo io;
};

} // namespace

TEST_F(WriteFailureTest, AnAnswerThatCannotBeStoredLeavesTheFileAndIsToldOncePerRow) {
    const QString path = MakeDictionary(3, {}, {22, 22, 22});
    CZKDoc& d = StudyThroughFaultyIo(path);
    const int first = Current();
    const QByteArray before = FileBytes(path);

    io.readOnlyFileSystem = true;
    EXPECT_FALSE(AnswerRight());
    // Memory agrees with the file: no points gained, nothing learned, same showing.
    EXPECT_EQ(d.db.record.points, 22);
    EXPECT_EQ(d.db.record.workingPoints, 22);
    EXPECT_EQ(d.engine.ScoreText(), QStringLiteral("Score: 3/6"));
    EXPECT_EQ(d.db.learnedCount, 0);
    EXPECT_EQ(Current(), first);
    ASSERT_EQ(view.failures.size(), 1u);
    EXPECT_EQ(view.failures[0].failure.path, path);
    EXPECT_EQ(view.failures[0].failure.error, EROFS);
    EXPECT_EQ(view.failures[0].messageId, CFileFailure::kAnswerNotStored);
    EXPECT_TRUE(Told(0).contains(path)) << Told(0).toStdString();
    EXPECT_TRUE(Told(0).contains(Reason(EROFS))) << Told(0).toStdString();

    // While the file stays unwritable the learner is not told again, and
    // dropping the word changes nothing either.
    EXPECT_FALSE(AnswerRight());
    d.engine.MarkNotToStudy();
    EXPECT_EQ(view.failures.size(), 1u);
    EXPECT_EQ(d.db.learnedCount, 0);
    EXPECT_EQ(d.engine.ActiveCount(), 3);
    EXPECT_EQ(Current(), first);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));

    // Writable again: the answer is stored and the record learned.
    io.readOnlyFileSystem = false;
    EXPECT_TRUE(AnswerRight());
    EXPECT_EQ(Points(first), 255);
    EXPECT_EQ(d.db.learnedCount, 1);

    // A failure after a success is told again.
    io.readOnlyFileSystem = true;
    EXPECT_FALSE(AnswerRight());
    EXPECT_EQ(view.failures.size(), 2u);
}

TEST_F(WriteFailureTest, ARecordWhoseLearningCannotBeWrittenIsNotCounted) {
    const QString path = MakeDictionary(2, {}, {22, 22});
    CZKDoc& d = StudyThroughFaultyIo(path);
    const int first = Current();
    // The changes one write of a points byte makes.
    io.Arm(CFaultyStorageIo::Fault::None, 0);
    ASSERT_TRUE(d.db.WritePoints());
    const int perWrite = io.Changes();

    d.engine.AddPoints();
    d.engine.CountAnswer(true);
    ASSERT_TRUE(d.engine.StorePoints()); // 25 in the file: the top of the ladder
    // The settlement writes the capped points, then 255: the second write fails.
    io.Arm(CFaultyStorageIo::Fault::DiskFull, perWrite + 1);
    d.engine.NextRecord(1);
    ASSERT_TRUE(io.Hit());
    EXPECT_EQ(Points(first), 25);
    EXPECT_EQ(d.db.record.points, 25);
    EXPECT_EQ(d.db.learnedCount, 0);
    EXPECT_EQ(d.db.blockLearned, 0);
    EXPECT_EQ(d.engine.ActiveCount(), 2);
    EXPECT_EQ(Current(), first); // the showing stays
    ASSERT_EQ(view.failures.size(), 1u);
    EXPECT_EQ(view.failures[0].failure.error, ENOSPC);

    // The disk has room again: the next right answer learns the record.
    EXPECT_TRUE(AnswerRight());
    EXPECT_EQ(Points(first), 255);
    EXPECT_EQ(d.db.learnedCount, 1);
    EXPECT_EQ(d.db.blockLearned, 1);
}

TEST_F(WriteFailureTest, ARealFolderThatRefusesChangesStopsTheAnswersAndTheEndOfBlock) {
    NewDoc().settings.prefs.levelSet.wordsInBlock = 1;
    const QString path = MakeDictionary(3, {}, {22, 0, 0});
    CZKDoc& d = Study(path);
    ASSERT_EQ(Current(), 0);
    const QByteArray before = FileBytes(path);
    const QString statsPath = Path("data/zk_stat.log");
    const QByteArray statsBefore = FileBytes(statsPath);
    {
        CUnwritableFolder folder(dir.path()); // the dictionary's journal cannot be made
        if (!folder.Works())
            GTEST_SKIP() << "this file system cannot refuse changes to a folder";
        EXPECT_FALSE(AnswerRight());
        EXPECT_EQ(FileBytes(path), before);
        EXPECT_EQ(d.db.learnedCount, 0);
        ASSERT_EQ(view.failures.size(), 1u);
        EXPECT_TRUE(Told(0).contains(Reason(FolderError()))) << Told(0).toStdString();
    }
    // The block of one ends with this answer: the statistics log cannot be saved.
    CUnwritableFolder data(Path("data"));
    ASSERT_TRUE(data.Works());
    EXPECT_TRUE(AnswerRight());
    EXPECT_EQ(d.db.learnedCount, 1);
    EXPECT_EQ(view.blockStatistics, 1);
    ASSERT_EQ(view.failures.size(), 2u);
    EXPECT_EQ(view.failures[1].failure.path, statsPath);
    EXPECT_EQ(view.failures[1].messageId, CFileFailure::kWriteFailed);
    EXPECT_TRUE(Told(1).contains(Reason(FolderError()))) << Told(1).toStdString();
    EXPECT_EQ(FileBytes(statsPath), statsBefore);
}

TEST_F(WriteFailureTest, ClosingTellsOfEveryFileItCannotWriteOnce) {
    const QString path = MakeDictionary(3);
    CZKDoc& d = Study(path);
    EXPECT_TRUE(AnswerRight());
    d.settings.cycleDelay = 5; // the settings have something to write
    const QByteArray registryBefore = FileBytes(Path("registry.reg"));
    const QByteArray statsBefore = FileBytes(Path("data/zk_stat.log"));
    const QByteArray dictionaryBefore = FileBytes(path);
    {
        CUnwritableFolder top(dir.path()); // registry.reg and the dictionary
        CUnwritableFolder data(Path("data"));
        if (!top.Works() || !data.Works())
            GTEST_SKIP() << "this file system cannot refuse changes to a folder";
        prompter.Clear();
        d.Close();
    }
    const QStringList told = prompter.Messages();
    ASSERT_EQ(told.size(), 3) << told.join(u'|').toStdString();
    const QString reason = Reason(FolderError());
    EXPECT_TRUE(told[0].startsWith(CSettings::kCannotCreateMessage));
    EXPECT_TRUE(told[0].contains(Path("registry.reg")));
    EXPECT_TRUE(told[1].contains(Path("data/zk_stat.log")));
    EXPECT_TRUE(told[2].contains(path));
    for (const QString& text : told)
        EXPECT_TRUE(text.contains(reason)) << text.toStdString();
    EXPECT_EQ(FileBytes(Path("registry.reg")), registryBefore);
    EXPECT_EQ(FileBytes(Path("data/zk_stat.log")), statsBefore);
    EXPECT_EQ(FileBytes(path), dictionaryBefore);
}

TEST_F(WriteFailureTest, CommandsOnAnUnwritableDictionarySayTheyFailed) {
    const QString path = MakeDictionary(4, {}, {9, 9, 255, 0});
    CZKDoc& d = StudyThroughFaultyIo(path);
    const QByteArray before = FileBytes(path);
    io.readOnlyFileSystem = true;
    EXPECT_FALSE(AnswerRight()); // the learner has been told once already
    prompter.Clear();

    // An explicit command is told even though the file failed before.
    EXPECT_EQ(d.CleanStatistics(nullptr), CDictTools::Outcome::Failed);
    EXPECT_EQ(prompter.Questions().size(), 1);
    ASSERT_EQ(prompter.Messages().size(), 1);
    EXPECT_TRUE(prompter.Messages().last().contains(path));
    EXPECT_TRUE(prompter.Messages().last().contains(Reason(EROFS)));
    EXPECT_EQ(d.db.learnedCount, 1);
    prompter.Clear();
    EXPECT_EQ(d.RandomOrder(nullptr), CDictTools::Outcome::Failed);
    ASSERT_FALSE(prompter.Messages().isEmpty());
    EXPECT_TRUE(prompter.Messages().last().contains(path));
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(WriteFailureTest, AnUnreadableLearnerFileIsKeptAsideAndTheLearnerIsTold) {
    ASSERT_TRUE(QDir().mkpath(Path("data")));
    const QByteArray latin1("[General]\r\ntime=\xB5\r\n");
    ASSERT_TRUE(WriteBytes(Path("data/zk_stat.log"), latin1));
    // A profile file a text editor saved as UTF-8 is read as it is.
    ASSERT_TRUE(WriteBytes(Path("data/profile.ini"),
                           "[General]\nnum=1\ncur=1\n[Profile1]\ncwb=7\nname=\xC3\xA9t\xC3\xA9\n"));
    CZKDoc& d = NewDoc();
    ASSERT_EQ(prompter.Messages().size(), 1) << prompter.Messages().join(u'|').toStdString();
    const QString told = prompter.Messages()[0];
    EXPECT_TRUE(told.contains(Path("data/zk_stat.log.bad"))) << told.toStdString();
    EXPECT_EQ(FileBytes(Path("data/zk_stat.log.bad")), latin1);
    EXPECT_EQ(d.stats.General().lesson, 0);
    EXPECT_EQ(d.profiles.Name(1), QStringLiteral("\u00E9t\u00E9"));
    EXPECT_EQ(d.settings.prefs.levelSet.wordsInBlock, 7);
}
