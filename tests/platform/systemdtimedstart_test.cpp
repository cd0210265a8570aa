/*
 * Checks how a program start at a set time is handed to a systemd user timer, or to at when
 * systemctl fails, and how it is taken back. The fixture puts scripts on PATH, so real child
 * processes run and leave a log, which is compared with the expected commands in their order. A
 * registration leaves unit files or a saved at job number behind, and the tests look for these on
 * disk. Some steps delete the log first, so that it holds only the calls of the step under test.
 */
#include "systemdtimedstart.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <ctime>
#include <gtest/gtest.h>

namespace {

using Status = CTimedStart::Status;

// Stand-ins for systemctl, at and atrm, alone on PATH, so that nothing reaches
// the real user manager or the real at queue. Each appends its arguments, one
// line per call with every argument in brackets, to calls.log; at also keeps
// the job text it reads. A file "<name>.exit" holding a number makes that
// program fail with it.
class SystemdTimedStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldPath = qgetenv("PATH");
        m_oldZone = qgetenv("TZ");
        // qgetenv gives an empty array both for an unset and for an empty variable. The flag keeps
        // the two apart, so that TearDown can unset TZ instead of leaving it empty.
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        // A POSIX rule for Central European time, which needs no zone file. It fixes the local
        // time on every machine; tzset then makes the C library take up the change.
        qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        tzset();
        QDir().mkpath(Bin());
        qputenv("PATH", Bin().toLocal8Bit());
        // Only systemctl is there by default. A test that wants at to be found has to call AddAt
        // itself.
        AddStandIn("systemctl");
    }
    // The environment belongs to the whole process, so it is put back for the tests that follow.
    // GoogleTest runs this even after a failed ASSERT in the test body.
    void TearDown() override {
        qputenv("PATH", m_oldPath);
        if (m_hadZone)
            qputenv("TZ", m_oldZone);
        else
            qunsetenv("TZ");
        tzset();
    }

    QString Bin() const { return m_dir.filePath(QStringLiteral("bin")); }
    QString Config() const { return m_dir.filePath(QStringLiteral("config")); }
    QString Log() const { return m_dir.filePath(QStringLiteral("calls.log")); }
    QString JobText() const { return m_dir.filePath(QStringLiteral("job.txt")); }

    void AddStandIn(const char* name, const QString& extra = QString()) {
        const QString path = QDir(Bin()).filePath(QLatin1String(name));
        const QString script =
            QStringLiteral("#!/bin/sh\n"
                           "printf '[%s]' '%1' >> '%2'\n"
                           "for a in \"$@\"; do printf '[%s]' \"$a\"; done >> '%2'\n"
                           "echo >> '%2'\n"
                           "%3"
                           "code=0\n"
                           "[ -f '%4.exit' ] && read code < '%4.exit'\n"
                           "exit $code\n")
                .arg(QLatin1String(name), Log(), extra, path);
        ASSERT_TRUE(WriteBytes(path, script.toUtf8()));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The script copies its input with a read loop, since cat is not on PATH; a last line without
    // a newline would be lost. Its messages go to stderr, as those of at do, with a warning ahead
    // of the line that holds job number 7, so the number has to be picked out of the right line.
    void AddAt() {
        AddStandIn("at",
                   QStringLiteral("while IFS= read -r line; do printf '%s\\n' \"$line\"; done "
                                  "> '%1'\n"
                                  "echo 'warning: commands will be executed using /bin/sh' >&2\n"
                                  "echo 'job 7 at Mon Jan 15 08:30:00 2024' >&2\n")
                       .arg(JobText()));
        AddStandIn("atrm");
    }
    void Fail(const char* name) {
        ASSERT_TRUE(WriteBytes(QDir(Bin()).filePath(QLatin1String(name)) + ".exit", "1\n"));
    }
    // Gives one entry per program run, oldest first. FileBytes returns "<missing>" for a log that
    // does not exist, which here means that nothing was run, so the list is empty.
    QStringList Calls() const {
        QString text = QString::fromUtf8(FileBytes(Log()));
        if (text == QLatin1String("<missing>"))
            return {};
        QStringList lines = text.split(u'\n');
        lines.removeAll(QString());
        return lines;
    }
    CSystemdTimedStart Start() const { return CSystemdTimedStart({m_program, m_home, Config()}); }

    QTemporaryDir m_dir;
    // Paths with blanks, quotes, a percent sign and a dollar sign.
    const QString m_program = QStringLiteral("/opt/my zorvik/bin/zorvik");
    const QString m_home = QStringLiteral("/home/ann/it's \"mine\" 100% $HOME\\x");
    // The seconds are not zero, so a time cut to whole minutes would be noticed in the timer file
    // and in the call of at.
    const QDateTime m_when = QDateTime(QDate(2024, 1, 15), QTime(8, 30, 20));

private:
    QByteArray m_oldPath;
    QByteArray m_oldZone;
    bool m_hadZone = false;
};

// The order matters: the manager must reread the unit files before it can enable the new timer.
// Restart, unlike start, also makes a timer that is already running take up a new time.
const QStringList kRegistered = {"[systemctl][--user][daemon-reload]",
                                 "[systemctl][--user][enable][zorvik-reminder.timer]",
                                 "[systemctl][--user][restart][zorvik-reminder.timer]"};

} // namespace

TEST_F(SystemdTimedStartTest, RegisteringWritesBothUnitsAndStartsTheTimer) {
    CSystemdTimedStart start = Start();
    const CTimedStart::Outcome out = start.Register(m_when);
    EXPECT_EQ(out.status, Status::Registered) << out.reason.toStdString();
    EXPECT_EQ(Calls(), kRegistered);
    EXPECT_EQ(start.ServicePath(), Config() + "/systemd/user/zorvik-reminder.service");
    // In the home folder's path the double quotes and the backslash get a backslash, and % and $
    // are doubled, because systemd would otherwise expand them. The apostrophe needs nothing
    // inside double quotes.
    EXPECT_EQ(
        QString::fromUtf8(FileBytes(start.ServicePath())),
        QStringLiteral("[Unit]\n"
                       "Description=Zorvik: words are due for repetition\n"
                       "\n"
                       "[Service]\n"
                       "ExecStart=\"/opt/my zorvik/bin/zorvik\" \"--home\" "
                       "\"/home/ann/it's \\\"mine\\\" 100%% $$HOME\\\\x\" \"AppRunAtTime\"\n"));
    EXPECT_EQ(QString::fromUtf8(FileBytes(start.TimerPath())),
              QStringLiteral("[Unit]\n"
                             "Description=Zorvik: start when words are due for repetition\n"
                             "\n"
                             "[Timer]\n"
                             "OnCalendar=2024-01-15 08:30:20\n"
                             "Persistent=true\n"
                             "AccuracySec=1s\n"
                             "\n"
                             "[Install]\n"
                             "WantedBy=timers.target\n"));
    // Written by renaming: nothing else is left in the folder.
    EXPECT_EQ(QDir(start.UnitFolder()).entryList(QDir::Files),
              (QStringList{"zorvik-reminder.service", "zorvik-reminder.timer"}));

    // Without a home folder the service starts the program with the one argument.
    EXPECT_TRUE(CSystemdTimedStart::ServiceText("/usr/bin/zorvik", QString())
                    .contains("\nExecStart=\"/usr/bin/zorvik\" \"AppRunAtTime\"\n"));
}

TEST_F(SystemdTimedStartTest, ANewRegistrationReplacesTheOldAndCancellingRemovesIt) {
    CSystemdTimedStart start = Start();
    ASSERT_EQ(start.Register(m_when).status, Status::Registered);
    // One day and 3600 seconds after 2024-01-15 08:30:20 is 2024-01-16 09:30:20, the time looked
    // for in the timer file.
    ASSERT_EQ(start.Register(m_when.addDays(1).addSecs(3600)).status, Status::Registered);
    EXPECT_TRUE(FileBytes(start.TimerPath()).contains("\nOnCalendar=2024-01-16 09:30:20\n"));
    EXPECT_EQ(Calls(), kRegistered + kRegistered);

    QFile::remove(Log());
    EXPECT_EQ(start.Cancel().status, Status::Cancelled);
    EXPECT_EQ(Calls(), (QStringList{"[systemctl][--user][stop][zorvik-reminder.timer]",
                                    "[systemctl][--user][disable][zorvik-reminder.timer]",
                                    "[systemctl][--user][daemon-reload]"}));
    EXPECT_FALSE(QFileInfo::exists(start.TimerPath()));
    EXPECT_FALSE(QFileInfo::exists(start.ServicePath()));

    // Nothing registered: every start cancels, and asks nothing of systemctl.
    QFile::remove(Log());
    EXPECT_EQ(start.Cancel().status, Status::Cancelled);
    EXPECT_TRUE(Calls().isEmpty());
    // An invalid time cancels too.
    ASSERT_EQ(start.Register(m_when).status, Status::Registered);
    EXPECT_EQ(start.Register(QDateTime()).status, Status::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(start.TimerPath()));
}

TEST_F(SystemdTimedStartTest, WithoutAUserManagerTheStartGoesToAt) {
    Fail("systemctl");
    AddAt();
    CSystemdTimedStart start = Start();
    const CTimedStart::Outcome out = start.Register(m_when);
    EXPECT_EQ(out.status, Status::RegisteredWithAt);
    EXPECT_TRUE(out.reason.contains("systemctl --user daemon-reload: failed"))
        << out.reason.toStdString();
    // The first failing systemctl call ends the attempt, so enable and restart do not appear. The
    // argument after -t is year, month, day, hour and minute, then the seconds after the dot:
    // 2024-01-15 08:30:20.
    EXPECT_EQ(Calls(),
              (QStringList{"[systemctl][--user][daemon-reload]", "[at][-t][202401150830.20]"}));
    EXPECT_FALSE(QFileInfo::exists(start.TimerPath()))
        << "no units left for a manager that is not there";
    EXPECT_FALSE(QFileInfo::exists(start.ServicePath()));
    EXPECT_EQ(FileBytes(start.AtJobPath()), QByteArray("7\n"));

    // The job, run by the shell as at runs it, starts the program with exactly
    // its arguments.
    const QByteArray job = FileBytes(JobText());
    ASSERT_TRUE(job.startsWith("exec '/opt/my zorvik/bin/zorvik' "));
    // Swaps the program for the shell's own printf, which repeats its format for each argument.
    // Every argument comes out in its own brackets, so one split at a blank or changed by the
    // shell would show.
    QByteArray probe = job;
    probe.replace("exec '/opt/my zorvik/bin/zorvik'", "printf '[%s]'");
    QProcess sh;
    sh.start("/bin/sh", {"-c", QString::fromLocal8Bit(probe)});
    ASSERT_TRUE(sh.waitForFinished(5000));
    EXPECT_EQ(QString::fromLocal8Bit(sh.readAllStandardOutput()),
              "[--home][" + m_home + "][AppRunAtTime]");

    // Registering again replaces the job; cancelling removes it.
    QFile::remove(Log());
    ASSERT_EQ(start.Register(m_when.addSecs(60)).status, Status::RegisteredWithAt);
    // systemctl is tried again at each registration, and the old job is removed before the new one
    // is queued. Sixty seconds more turn 0830.20 into 0831.20.
    EXPECT_EQ(Calls(), (QStringList{"[systemctl][--user][daemon-reload]", "[atrm][7]",
                                    "[at][-t][202401150831.20]"}));
    QFile::remove(Log());
    EXPECT_EQ(start.Cancel().status, Status::Cancelled);
    EXPECT_EQ(Calls(), (QStringList{"[atrm][7]"}));
    EXPECT_FALSE(QFileInfo::exists(start.AtJobPath()));
}

TEST_F(SystemdTimedStartTest, WithNeitherTheStartCannotBeRegistered) {
    Fail("systemctl");
    CSystemdTimedStart start = Start();
    const CTimedStart::Outcome out = start.Register(m_when);
    EXPECT_EQ(out.status, Status::CannotRegister);
    EXPECT_FALSE(out.Ok());
    EXPECT_TRUE(out.reason.contains("systemctl --user daemon-reload: failed (exit code 1)"))
        << out.reason.toStdString();
    EXPECT_TRUE(out.reason.contains("at is not installed")) << out.reason.toStdString();
    EXPECT_FALSE(QFileInfo::exists(start.TimerPath()));

    // No systemctl at all.
    QFile::remove(QDir(Bin()).filePath("systemctl"));
    // A program that cannot be started at all must lead to the same result as one that runs and
    // fails.
    EXPECT_EQ(start.Register(m_when).status, Status::CannotRegister);
}

TEST_F(SystemdTimedStartTest, AvailableAsksTheUserManagerOrFindsAt) {
    CSystemdTimedStart start = Start();
    EXPECT_TRUE(start.Available());
    EXPECT_EQ(Calls(), (QStringList{"[systemctl][--user][show-environment]"}));

    Fail("systemctl");
    EXPECT_FALSE(start.Available());
    QFile::remove(QDir(Bin()).filePath("systemctl"));
    EXPECT_FALSE(start.Available());

    AddAt();
    QFile::remove(Log());
    EXPECT_TRUE(start.Available());
    EXPECT_TRUE(Calls().isEmpty()) << "at on PATH is enough";
}

TEST_F(SystemdTimedStartTest, UnitQuotingKeepsEveryArgumentWhole) {
    // A control character without a short escape is written in hex, as the bell is. An empty
    // argument becomes a pair of quotes, since it would vanish from the command line otherwise.
    const struct {
        const char* argument;
        const char* quoted;
    } cases[] = {
        {"plain", "\"plain\""},
        {"with blank", "\"with blank\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"100%", "\"100%%\""},
        {"$HOME", "\"$$HOME\""},
        {"line\nbreak\ttab", "\"line\\nbreak\\ttab\""},
        {"bell\a", "\"bell\\x07\""},
        {"", "\"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(CSystemdTimedStart::UnitQuote(QString::fromUtf8(c.argument)),
                  QString::fromUtf8(c.quoted));
    }
    // Nothing can be escaped inside single quotes in the shell, so the quoting is closed, an
    // escaped apostrophe is added and the quoting is opened again.
    EXPECT_EQ(CSystemdTimedStart::ShellQuote("it's"), QStringLiteral("'it'\\''s'"));
}
