#include "instancelock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

// The lock is the system's, on the file: a second holder finds it held and
// learns who holds it; once let go the file is gone and the next start takes
// it; a file no one holds is taken whatever it says.
TEST(InstanceLock, OneHolderAtATimeAndALeftOverFileIsTakenOver) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zorvik.lock"));
    CInstanceLock first(path);
    ASSERT_EQ(first.TryLock(), CInstanceLock::Result::Taken);
    CInstanceLock second(path);
    EXPECT_EQ(second.TryLock(), CInstanceLock::Result::Held);
    qint64 pid = 0;
    QString host;
    ASSERT_TRUE(second.Holder(pid, host));
    EXPECT_EQ(pid, QCoreApplication::applicationPid());
    first.Unlock();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(second.TryLock(), CInstanceLock::Result::Taken);
    second.Unlock();

    for (const QByteArray& leftOver : {QByteArray(), QByteArray("\x01 garbage\n\xff"),
                                       QByteArray("999999999\nzorvik\nelsewhere\n")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(leftOver);
        file.close();
        CInstanceLock lock(path);
        EXPECT_EQ(lock.TryLock(), CInstanceLock::Result::Taken) << leftOver.constData();
        ASSERT_TRUE(lock.Holder(pid, host));
        EXPECT_EQ(pid, QCoreApplication::applicationPid());
    }
    EXPECT_FALSE(QFile::exists(path)) << "let go when destroyed";
}

TEST(InstanceLock, AFileThatCannotBeOpenedFailsWithTheSystemsReason) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zorvik.lock"));
    ASSERT_TRUE(QDir().mkpath(path));
    CInstanceLock lock(path);
    EXPECT_EQ(lock.TryLock(), CInstanceLock::Result::Failed);
    EXPECT_EQ(lock.Error(), EISDIR);
    EXPECT_TRUE(QDir(path).exists()) << "the folder is left alone";
}
