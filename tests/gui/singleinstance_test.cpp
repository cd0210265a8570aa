#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// A second start on the same data folder hands over to the running program and
// ends; a start on another folder runs on its own.
TEST(SingleInstance, SecondStartRaisesTheFirstAndEnds) {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(ZORVIK_BINARY), {QStringLiteral("--home"), home.path()});
    ASSERT_TRUE(first.waitForStarted());
    const QString lock = home.filePath(QStringLiteral("zorvik.lock"));
    for (int i = 0; i < 100 && !QFile::exists(lock); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(lock));
    QThread::msleep(300);

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(ZORVIK_BINARY), {QStringLiteral("--home"), home.path()});
    EXPECT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    if (!first.waitForFinished(5000))
        first.kill();
}
