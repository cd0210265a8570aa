/*
 * Checks the study statistics kept in zk_stat.log: what opening the log creates or rescues, how
 * answers add up, and what reaches the disk. Each answer counts in both the General and the Block
 * figures, and closing a block moves its figures to PrevBlock and saves. Every test calls
 * Ini().Unbind() when it has finished with a log.
 */
#include "statisticslog.h"
#include "stringtable.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(StatisticsLog, FirstRunSeedsZeros) {
    QTemporaryDir dir;
    {
        CStatisticsLog log;
        log.Open(dir.path());
        // Compared while the log is still open, so Open itself must write the zeros. PrevBlock is
        // absent until a block has been closed.
        EXPECT_EQ(FileBytes(dir.filePath(QStringLiteral("zk_stat.log"))),
                  Utf16File(QStringLiteral("\r\n[General]\r\ntime=0\r\nlesson=0\r\nerror=0\r\n"
                                           "\r\n[Block]\r\ntime=0\r\nlesson=0\r\nerror=0\r\n")));
        log.Ini().Unbind();
    }
}

TEST(StatisticsLog, CountsAnswersAndClosesBlocks) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zk_stat.log"));
    {
        CStatisticsLog log;
        log.Open(dir.path());
        log.CountAnswer(true, 4);
        log.CountAnswer(false, 6);
        log.CountAnswer(true, 10);
        // lesson counts every answer, right or wrong, and error only the wrong ones. The seconds
        // add up to 4 + 6 + 10 = 20.
        for (auto f : {log.General(), log.Block()}) {
            EXPECT_EQ(f.lesson, 3);
            EXPECT_EQ(f.error, 1);
            EXPECT_EQ(f.time, 20);
        }
        log.CloseBlock(); // saves
        EXPECT_EQ(log.Block().lesson + log.Block().error + log.Block().time, 0);
        EXPECT_EQ(log.PrevBlock().lesson, 3);
        EXPECT_EQ(log.PrevBlock().time, 20);
        EXPECT_EQ(log.General().lesson, 3);
        // A negative duration must not reduce the total, so the time stays at 20.
        log.CountAnswer(false, -5); // the clock went back
        EXPECT_EQ(log.General().time, 20);
        log.Ini().Unbind();
    }
    // Skips the two-byte mark at the start and halves the remaining size, as fromUtf16 counts
    // 16-bit units and not bytes.
    const QString saved =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(FileBytes(path).constData() + 2),
                           (FileBytes(path).size() - 2) / 2);
    EXPECT_TRUE(
        saved.endsWith(QStringLiteral("\r\n[PrevBlock]\r\nlesson=3\r\nerror=1\r\ntime=20\r\n")))
        << saved.toStdString();

    CStatisticsLog again;
    again.Open(dir.path());
    // These are the figures as CloseBlock saved them.
    EXPECT_EQ(again.General().lesson, 3);
    EXPECT_EQ(again.PrevBlock().error, 1);
    again.Ini().Unbind();
}

TEST(StatisticsLog, ALogSavedAsUtf8KeepsItsFigures) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zk_stat.log"));
    // UTF-8 without a mark and with bare line feeds, unlike the UTF-16 the program writes. It must
    // be read as it is, without being set aside as .bad.
    ASSERT_TRUE(WriteBytes(path, QByteArray("[General]\ntime=99\nlesson=4\n")));
    CStatisticsLog log;
    const CLoadReport report = log.Open(dir.path());
    EXPECT_FALSE(report.unreadable);
    log.CountAnswer(false, 7);
    EXPECT_EQ(log.General().lesson, 5);
    EXPECT_EQ(log.General().error, 1); // a key missing from the log counts from 0
    // The stored 99 plus 7.
    EXPECT_EQ(log.General().time, 106);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bad")));
    log.Ini().Unbind();
}

TEST(StatisticsLog, AnUnreadableLogIsKeptAsOneBadCopyBeforeItIsSeeded) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zk_stat.log"));
    const QString bad = path + QStringLiteral(".bad");
    {
        // Beyond the size these files have.
        QFile big(path);
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // The mark is a valid one, so only the size can be what makes this file unreadable.
        big.write("\xFF\xFE", 2);
        ASSERT_TRUE(big.resize(CIniFile::kMaxFileSize + 2));
    }
    {
        CStatisticsLog log;
        const CLoadReport report = log.Open(dir.path());
        EXPECT_TRUE(report.unreadable);
        EXPECT_EQ(report.readFailure.cause, CFileFailure::Cause::TooLarge);
        EXPECT_EQ(report.keptAs, bad);
        EXPECT_FALSE(report.saveFailed);
        // The copy keeps the full content, not just the part that could have been read.
        EXPECT_EQ(QFileInfo(bad).size(), CIniFile::kMaxFileSize + 2);
        EXPECT_EQ(log.General().lesson, 0);
        log.Ini().Unbind();
    }
    EXPECT_TRUE(FileBytes(path).startsWith(QByteArray("\xFF\xFE", 2)));

    // Another unreadable log replaces the older copy: one .bad file.
    const QByteArray latin1("[General]\r\ntime=\xB5\r\n");
    ASSERT_TRUE(WriteBytes(path, latin1));
    CStatisticsLog log;
    const CLoadReport report = log.Open(dir.path());
    EXPECT_TRUE(report.unreadable);
    EXPECT_EQ(report.readFailure.cause, CFileFailure::Cause::Encoding);
    EXPECT_EQ(FileBytes(bad), latin1);
    // The exact listing proves that the older copy was replaced and that no other file is left in
    // the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("zk_stat.log"), QStringLiteral("zk_stat.log.bad")}));
    const QString told = report.ReadText(CStringTable::English());
    EXPECT_TRUE(told.contains(path) && told.contains(bad)) << told.toStdString();
    log.Ini().Unbind();
}
