#include "mainframe.h"
#include "zkapp.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Turns the event loop until the condition holds or the time is up.
template <class Condition> bool WaitFor(Condition condition, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

CMainFrame* FindFrame() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* frame = dynamic_cast<CMainFrame*>(widget); frame && frame->isVisible())
            return frame;
    }
    return nullptr;
}

// What the running program's window looked like while other starts came and went.
struct Observed {
    bool frameFound = false;
    bool minimisedBefore = false;
    bool activeBefore = false;
    bool secondEnded = false;
    int secondExitCode = -1;
    bool raised = false;
    bool active = false;
    bool otherFolderRuns = false;
    bool minimisedAfterOtherFolder = false;
};

QProcess* StartProgram(const QString& home, QObject* parent) {
    auto* process = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(env);
    process->start(QStringLiteral(ZORVIK_BINARY), {QStringLiteral("--home"), home});
    return process;
}

} // namespace

// The program runs in this process; a second start on its data folder hands
// over to it (its minimised window comes back to the front) and ends, while a
// start on another folder runs on its own.
TEST(SingleInstance, SecondStartRaisesTheFirstAndEnds) {
    QTemporaryDir home;
    QTemporaryDir otherHome;
    ASSERT_TRUE(home.isValid() && otherHome.isValid());
    Observed seen;
    QWidget elsewhere; // another window that holds the focus meanwhile

    QTimer::singleShot(0, [&] {
        CMainFrame* frame = nullptr;
        seen.frameFound = WaitFor([&] { return (frame = FindFrame()) != nullptr; }, 5000);
        if (!seen.frameFound) {
            QApplication::exit(1);
            return;
        }
        WaitFor([] { return false; }, 200); // let the start-up finish
        frame->showMinimized();
        elsewhere.show();
        elsewhere.activateWindow();
        WaitFor([&] { return elsewhere.isActiveWindow(); }, 2000);
        seen.minimisedBefore = frame->isMinimized();
        seen.activeBefore = frame->isActiveWindow();

        // A start on another data folder takes that folder and keeps running.
        QProcess* other = StartProgram(otherHome.path(), frame);
        const QString otherLock = otherHome.filePath(QStringLiteral("zorvik.lock"));
        seen.otherFolderRuns =
            WaitFor([&] { return QFile::exists(otherLock); }, 10000) &&
            !WaitFor([&] { return other->state() == QProcess::NotRunning; }, 500);
        seen.minimisedAfterOtherFolder = frame->isMinimized();
        other->terminate();
        if (!other->waitForFinished(5000))
            other->kill();

        QProcess* second = StartProgram(home.path(), frame);
        seen.secondEnded = WaitFor([&] { return second->state() == QProcess::NotRunning; }, 10000);
        seen.secondExitCode = second->exitCode();
        if (!seen.secondEnded)
            second->kill();
        seen.raised = WaitFor([&] { return !frame->isMinimized() && frame->isVisible(); }, 3000);
        seen.active = WaitFor([&] { return frame->isActiveWindow(); }, 3000);
        QApplication::exit(0);
    });

    CZKApp app;
    EXPECT_EQ(app.Run({QStringLiteral("--home"), home.path()}), 0);

    ASSERT_TRUE(seen.frameFound) << "the program shows its window";
    ASSERT_TRUE(seen.minimisedBefore);
    ASSERT_FALSE(seen.activeBefore);
    EXPECT_TRUE(seen.otherFolderRuns) << "a start on another folder runs on its own";
    EXPECT_TRUE(seen.minimisedAfterOtherFolder) << "it hands nothing over";
    EXPECT_TRUE(seen.secondEnded) << "the second start on the same folder ends";
    EXPECT_EQ(seen.secondExitCode, 0);
    EXPECT_TRUE(seen.raised) << "the running program's window is shown again";
    EXPECT_TRUE(seen.active) << "and becomes the active window";
}
