/*
 * Starts the program as a child process or inside the test process, and checks failed starts, the
 * lock on the data folder and the end on a signal. The child runs are offscreen and are judged by
 * exit status, standard error and the files they leave. ZKAppTest gives each test its own
 * temporary folder, with the data folder "home" below it, so several starts within one test share
 * settings and lock. For the in-process runs, the helpers that watch message boxes and standard
 * error must be in place before CZKApp::Run, which returns only when the program has ended.
 */
#include "dictbuilder.h"
#include "fixedclock.h"
#include "mainframe.h"
#include "modalcloser.h"
#include "registry.h"
#include "settings.h"
#include "statisticslog.h"
#include "testfiles.h"
#include "zkapp.h"
#include "zkview.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The program started as a learner or a script starts it, offscreen.
struct Outcome {
    // Stays -1 after a time-out, so a run that never ended cannot pass for a status of 0.
    int status = -1;
    bool crashed = false;
    QString errors;
};

// A prefix is a command that starts the program in its turn: its first entry is what gets
// executed, the rest come before the program's path. With {"setpriv", "--clear-groups"} the call
// becomes setpriv --clear-groups <program> <args>.
Outcome RunProgram(const QStringList& args, const QStringList& prefix = {}) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A first start follows the system's language; the tests read English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    // LANG counts only where the more specific variables are unset, which is why they are removed
    // first.
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    program.setProcessEnvironment(env);
    if (prefix.isEmpty())
        program.start(QStringLiteral(ZORVIK_BINARY), args);
    else
        program.start(prefix.first(),
                      prefix.mid(1) + QStringList{QStringLiteral(ZORVIK_BINARY)} + args);
    Outcome outcome;
    // Also false when the program could not be started at all, so that case carries the same text
    // as a time-out.
    if (!program.waitForFinished(20000)) {
        program.kill();
        // Collects the killed child before the QProcess goes out of scope.
        program.waitForFinished();
        outcome.errors = QStringLiteral("<timed out>");
        return outcome;
    }
    outcome.status = program.exitCode();
    outcome.crashed = program.exitStatus() != QProcess::NormalExit;
    outcome.errors = QString::fromLocal8Bit(program.readAllStandardError());
    return outcome;
}

// GoogleTest builds a new fixture object for each test, so no settings or lock file carry over
// from one test to the next.
class ZKAppTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const QString& name) const { return dir.filePath(name); }
    // Only names the folder. A test that puts something into it before the first start has to
    // create it.
    QString Home() const { return dir.filePath(QStringLiteral("home")); }

    // Writes records w0/t0, w1/t1 and so on, and returns the full path, the form in which it is
    // later compared with the stored one. It uses EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    QString MakeDictionary(const QString& name, int records = 4) {
        CFixedClock clock;
        CDictBuilder builder(QStringLiteral("Words"), 0, 3, 4, clock);
        for (int i = 0; i < records; ++i)
            builder.AddRecord(QStringLiteral("w%1").arg(i), QString(), QStringLiteral("t%1").arg(i),
                              0, 0);
        QString error;
        EXPECT_TRUE(builder.Write(Path(name), &error)) << error.toStdString();
        return Path(name);
    }

    // Loads the registry file anew at each call, so the answer is what the last run left on disk.
    QString LastDictionary() const {
        CRegistry registry(QDir(Home()).filePath(QStringLiteral("registry.reg")));
        registry.Load();
        QString text;
        registry.QueryString(CSettings::kKey, QStringLiteral("nameDB"), text);
        return text;
    }

    QTemporaryDir dir;
};

// Captures what the program writes on standard error while it runs in-process.
class StderrCapture {
public:
    // Redirects descriptor 2 itself, so text that bypasses stdio is caught too. The flush comes
    // first, so that text buffered earlier still goes to the old target.
    explicit StderrCapture(const QString& path) : m_path(path) {
        std::fflush(stderr);
        m_saved = ::dup(2);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // There is no O_CREAT here: the file exists because the QFile above has just opened it for
        // writing.
        const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_TRUNC);
        ::dup2(fd, 2);
        ::close(fd);
    }
    // Gives standard error back even when a failed ASSERT leaves the test early.
    ~StderrCapture() { Stop(); }
    // May be called more than once: the first call restores the stream, later ones only read the
    // file again.
    QString Stop() {
        if (m_saved >= 0) {
            // Moves buffered text into the file while descriptor 2 still points there.
            std::fflush(stderr);
            ::dup2(m_saved, 2);
            ::close(m_saved);
            m_saved = -1;
        }
        return QString::fromLocal8Bit(FileBytes(m_path));
    }

private:
    QString m_path;
    // A duplicate of the original standard error, or -1 once it has been restored.
    int m_saved = -1;
};

} // namespace

TEST_F(ZKAppTest, ADictionaryOnTheCommandLineThatCannotBeOpenedEndsTheStart) {
    const QString good = MakeDictionary(QStringLiteral("good.pdb"));
    const QString shot = Path(QStringLiteral("shots/first.png"));
    Outcome first =
        RunProgram({QStringLiteral("--home"), Home(), QStringLiteral("--screenshot"), shot, good});
    ASSERT_EQ(first.status, 0) << first.errors.toStdString();
    EXPECT_TRUE(QFile::exists(shot)); // its folder was created
    ASSERT_EQ(LastDictionary(), good);
    // The whole file is kept, so the failed starts below are checked against every setting and not
    // just the dictionary's name.
    const QByteArray settings = FileBytes(QDir(Home()).filePath(QStringLiteral("registry.reg")));

    // Missing and damaged files; the learner's last dictionary stays.
    const QString damaged = Path(QStringLiteral("damaged.pdb"));
    ASSERT_TRUE(WriteBytes(damaged, QByteArray(100, 'x')));
    for (const QString& bad : {Path(QStringLiteral("missing.pdb")), damaged}) {
        Outcome outcome =
            RunProgram({QStringLiteral("--home"), Home(), QStringLiteral("--screenshot"),
                        Path(QStringLiteral("bad.png")), bad});
        EXPECT_EQ(outcome.status, CZKApp::kStartFailed) << bad.toStdString();
        EXPECT_TRUE(outcome.errors.contains(QStringLiteral("Could not open")))
            << outcome.errors.toStdString();
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("bad.png"))));
        EXPECT_EQ(FileBytes(QDir(Home()).filePath(QStringLiteral("registry.reg"))), settings);
    }

    // Run as the learner runs it: the message is shown in a box, and written on
    // standard error as well.
    CModalCloser closer;
    StderrCapture capture(Path(QStringLiteral("stderr.txt")));
    CZKApp app;
    const int status =
        app.Run({QStringLiteral("--home"), Home(), Path(QStringLiteral("missing.pdb"))});
    // Ends the capture before the checks, so that the file is complete when it is read.
    const QString errors = capture.Stop();
    EXPECT_EQ(status, CZKApp::kStartFailed);
    ASSERT_EQ(closer.classes, QStringList{QStringLiteral("QMessageBox")});
    EXPECT_TRUE(closer.texts[0].contains(QStringLiteral("missing.pdb")));
    // Only the first line of the box's text has to appear on standard error.
    EXPECT_TRUE(errors.contains(closer.texts[0].section(u'\n', 0, 0))) << errors.toStdString();
    EXPECT_EQ(LastDictionary(), good);
}

TEST_F(ZKAppTest, ALockFileThatNamesNoLiveInstanceIsTakenOver) {
    QDir().mkpath(Home());
    const QString lock = QDir(Home()).filePath(QStringLiteral("zorvik.lock"));
    // The well-formed cases hold a process number, a program name and this machine's host name,
    // one to a line. 999999999 is above the largest process number Linux hands out (4194304), so
    // no live process can have it.
    const struct {
        const char* name;
        QByteArray contents;
    } cases[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("\x01\x02 not a lock\n\xff")},
        {"dead process",
         QByteArray("999999999\nzorvik\n") + QSysInfo::machineHostName().toUtf8() + "\n"},
        // A live process that is not this program (the test itself).
        {"another program", QByteArray::number(QCoreApplication::applicationPid()) + "\nzorvik\n" +
                                QSysInfo::machineHostName().toUtf8() + "\n"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteBytes(lock, c.contents));
        const QString shot = Path(QStringLiteral("lock.png"));
        // Without this, the picture of the previous case would satisfy the check below.
        QFile::remove(shot);
        Outcome outcome =
            RunProgram({QStringLiteral("--home"), Home(), QStringLiteral("--screenshot"), shot});
        EXPECT_EQ(outcome.status, 0) << c.name << ": " << outcome.errors.toStdString();
        EXPECT_TRUE(QFile::exists(shot)) << c.name;
        EXPECT_FALSE(QFile::exists(lock)) << c.name; // released at the end
    }
}

TEST_F(ZKAppTest, ADataFolderThatCannotBeLockedIsSaidAndTheExitStatusIsNotZero) {
    // A folder the program may not write into. Root writes everywhere, so the
    // program then runs as "nobody".
    QDir().mkpath(Home());
    // QTemporaryDir makes its folder accessible to the owner alone. Others need read and execute
    // here, or "nobody" could not even reach the data folder inside.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                          QFile::ExeGroup);
    QFile::setPermissions(Home(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                      QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    QStringList prefix;
    if (::geteuid() == 0)
        prefix = {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                  QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
    Outcome outcome = RunProgram({QStringLiteral("--home"), Home(), QStringLiteral("--screenshot"),
                                  Path(QStringLiteral("ro.png"))},
                                 prefix);
    EXPECT_EQ(outcome.status, CZKApp::kStartFailed) << outcome.errors.toStdString();
    EXPECT_TRUE(outcome.errors.contains(Home())) << outcome.errors.toStdString();
    // The first letter is left out so that both "Permission" and "permission" match.
    EXPECT_TRUE(outcome.errors.contains(QStringLiteral("ermission")))
        << outcome.errors.toStdString();

    // In a box as well when run as the learner runs it (here, a lock file that
    // is a folder cannot be written either).
    QFile::setPermissions(Home(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString other = Path(QStringLiteral("other"));
    // A folder in the lock's place cannot be opened for writing even by root, so this run needs no
    // change of user. With "inside" in it, a plain rmdir cannot clear it away either.
    QDir().mkpath(other + QStringLiteral("/zorvik.lock/inside"));
    CModalCloser closer;
    StderrCapture capture(Path(QStringLiteral("stderr.txt")));
    CZKApp app;
    EXPECT_EQ(app.Run({QStringLiteral("--home"), other}), CZKApp::kStartFailed);
    const QString errors = capture.Stop();
    ASSERT_EQ(closer.classes, QStringList{QStringLiteral("QMessageBox")});
    EXPECT_TRUE(closer.texts[0].contains(other));
    EXPECT_TRUE(errors.contains(other)) << errors.toStdString();
}

TEST_F(ZKAppTest, SigtermClosesTheProgramAsItsWindowDoes) {
    const QString dict = MakeDictionary(QStringLiteral("words.pdb"));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    const QString lock = QDir(Home()).filePath(QStringLiteral("zorvik.lock"));
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // Otherwise the second and third rounds could find the dictionary's name in the file
        // written by the round before.
        QFile::remove(QDir(Home()).filePath(QStringLiteral("registry.reg")));
        program.start(QStringLiteral(ZORVIK_BINARY), {QStringLiteral("--home"), Home(), dict});
        ASSERT_TRUE(program.waitForStarted());
        // Waits up to 200 * 20 ms = 4 s for the lock, the outward sign that the program has taken
        // the data folder.
        for (int i = 0; i < 200 && !QFile::exists(lock); ++i)
            QThread::msleep(20);
        ASSERT_TRUE(QFile::exists(lock));
        QThread::msleep(500); // start-up runs on
        ::kill(pid_t(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(10000));
        // A process killed by a signal's default action is reported as CrashExit, so a normal exit
        // shows that the program handled the signal itself.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(program.exitCode(), 0) << signal;
        EXPECT_FALSE(QFile::exists(lock)) << signal;
        EXPECT_EQ(LastDictionary(), dict) << signal; // the settings were written
    }

    // In-process, with an answer given first: the run's statistics and the
    // points reach their files.
    auto app = std::make_unique<CZKApp>();
    int lessonsBefore = -1;
    // Set up before Run, because Run blocks; the timer fires once the event loop turns.
    QTimer::singleShot(300, [&] {
        CMainFrame* frame = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            frame = frame ? frame : dynamic_cast<CMainFrame*>(w);
        ASSERT_NE(frame, nullptr);
        QTest::mouseClick(frame->View(), Qt::LeftButton, {}, QPoint(100, 100)); // the Card: known
        ::raise(SIGTERM);
    });
    {
        // Read in a scope of its own, so this log object is gone before the program works with the
        // same folder.
        CStatisticsLog before;
        before.Open(Home());
        lessonsBefore = before.General().lesson;
    }
    EXPECT_EQ(app->Run({QStringLiteral("--home"), Home(), dict}), 0);
    // The program object is destroyed before the log is read again, so whatever it writes on
    // destruction is included.
    app.reset();
    CStatisticsLog after;
    after.Open(Home());
    // Compared with the earlier count because the three child runs above used the same data
    // folder.
    EXPECT_EQ(after.General().lesson, lessonsBefore + 1);
    EXPECT_FALSE(QFile::exists(lock));
}
