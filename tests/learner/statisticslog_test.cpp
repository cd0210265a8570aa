#include "statisticslog.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(StatisticsLog, FirstRunSeedsZeros) {
    QTemporaryDir dir;
    {
        CStatisticsLog log;
        log.Open(dir.path());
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
        log.CountAnswer(false, -5); // the clock went back
        EXPECT_EQ(log.General().time, 20);
        log.Ini().Unbind();
    }
    const QString saved =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(FileBytes(path).constData() + 2),
                           (FileBytes(path).size() - 2) / 2);
    EXPECT_TRUE(
        saved.endsWith(QStringLiteral("\r\n[PrevBlock]\r\nlesson=3\r\nerror=1\r\ntime=20\r\n")))
        << saved.toStdString();

    CStatisticsLog again;
    again.Open(dir.path());
    EXPECT_EQ(again.General().lesson, 3);
    EXPECT_EQ(again.PrevBlock().error, 1);
    again.Ini().Unbind();
}

TEST(StatisticsLog, LogWithoutMarkCountsFromZero) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zk_stat.log"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[General]\ntime=99\n");
    f.close();
    CStatisticsLog log;
    log.Open(dir.path());
    log.CountAnswer(false, 7);
    EXPECT_EQ(log.General().lesson, 1);
    EXPECT_EQ(log.General().error, 1);
    EXPECT_EQ(log.General().time, 7);
    log.Ini().Unbind();
}
