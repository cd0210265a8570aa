/*
 * Starts the built program as a child process and judges it from outside, by exit status, output
 * and the files it leaves. Each test prepares a temporary home on disk, in places with the
 * program's own schedule and settings classes, then calls Start with the environment from
 * Headless. Where reminder starts are registered or cancelled, a small shell script takes the
 * place of systemctl on PATH, so the user's own systemd units are not touched.
 */
#include "fixedclock.h"
#include "registry.h"
#include "repetitionschedule.h"
#include "scriptedprompter.h"
#include "settings.h"
#include "stringtable.h"
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// The program run as a script or the user manager runs it: its own output,
// with the local time zone pinned and no window system unless asked.
struct ProgramRun {
    // Stays -1 when the run did not finish, so a test that expects 0, 1 or 2 fails.
    int status = -1;
    // Also false after a timeout, so it is checked together with the status.
    bool crashed = false;
    QString out;
    QString err;
};

// Gives each test its own temporary folder for the home, configuration and data of the program,
// and sets the zone back afterwards.
class ReminderStartTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_oldZone = qgetenv("TZ");
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        // A zone rule written out in full needs no zone database: one hour ahead of UTC, two from
        // the last Sunday in March to the last in October. Headless hands the child the same
        // string, so both sides turn a time into the same local date.
        qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        tzset();
        QDir().mkpath(Home());
    }
    void TearDown() override {
        if (m_hadZone)
            qputenv("TZ", m_oldZone);
        else
            qunsetenv("TZ");
        tzset();
    }

    QString Home() const { return m_dir.filePath(QStringLiteral("home")); }

    // Runs the program to its end, for at most 20 seconds, and collects what it wrote. A program
    // that cannot be started comes back the same way as one that hangs, with the status left at
    // -1.
    ProgramRun Start(const QStringList& args, const QProcessEnvironment& env) {
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ZORVIK_BINARY), args);
        ProgramRun run;
        if (!program.waitForFinished(20000)) {
            program.kill();
            // Waits again after the kill so that the process is gone before its QProcess is
            // destroyed.
            program.waitForFinished();
            run.err = QStringLiteral("<timed out>");
            return run;
        }
        run.status = program.exitCode();
        // The exit code means something only after a normal exit, so this is kept beside it.
        run.crashed = program.exitStatus() != QProcess::NormalExit;
        run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
        run.err = QString::fromLocal8Bit(program.readAllStandardError());
        return run;
    }
    // Without any display; the configuration and data folders are the test's.
    QProcessEnvironment Headless() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // What the developer's session sets must not leak in: a display or a Qt platform would let
        // a window open, and ZORVIK_HOME would name another home.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "ZORVIK_HOME"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("TZ"), QStringLiteral("CET-1CEST,M3.5.0,M10.5.0/3"));
        // The reminder units are looked for below this folder, in systemd/user, which keeps the
        // tests away from the real ones.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
        return env;
    }

    // Takes the month from 1 and the full year, and returns seconds since the epoch in the zone
    // set by SetUp. For 2037-06-01 10:15 the fields are year 137 and month 5, and the result is
    // 08:15 UTC, as summer time applies.
    static qint64 Local(int y, int mo, int d, int h, int mi) {
        std::tm tm = {};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        // A negative value lets mktime find out itself whether summer time holds on that date.
        tm.tm_isdst = -1;
        return qint64(std::mktime(&tm));
    }
    // Every file below the folder with its bytes.
    static QMap<QString, QByteArray> Files(const QString& folder) {
        QMap<QString, QByteArray> files;
        // Hidden files are included, so a stray dot file shows up too. Empty folders do not, as
        // only files are listed.
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(path, FileBytes(path));
        }
        return files;
    }

    QTemporaryDir m_dir;

private:
    QByteArray m_oldZone;
    bool m_hadZone = false;
};

} // namespace

TEST_F(ReminderStartTest, DuePrintsTheScheduleAndChangesNoFile) {
    // The child reads the system clock, so the due times are counted from the real time and not
    // from the fixed clock below.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    {
        CFixedClock clock;
        CRepetitionSchedule s(clock, 0);
        ASSERT_TRUE(s.Open(Home(), false).Ok());
        // Stage comes first, then the due time. One record of stage 1 and two of stage 3 are past,
        // which makes 3 due; the stage 0 record is past as well but is not counted, and the stage
        // 2 record lies ahead and becomes the "next" line.
        const QList<CRepetitionSchedule::Entry> entries = {
            {1, now - 7200, 0, {}},
            {3, now - 60, 0, {}},
            {3, now - 86400, 0, {}},
            {0, now - 60, 0, {}},
            {2, Local(2037, 6, 1, 10, 15), 0, {}},
        };
        for (int i = 0; i < entries.size(); ++i) {
            // Add has to make the record before WriteEntry can give it the stage and time, with
            // the index following the order of adding.
            ASSERT_TRUE(
                s.Add({QStringLiteral("w%1").arg(i), QString(), QStringLiteral("t"), QString(), {}})
                    .Ok());
            ASSERT_TRUE(s.WriteEntry(i, entries[i]).Ok());
        }
    }
    // Taken once the schedule object is gone, and over the whole temporary folder, so a file made
    // under config or data would also be noticed.
    const QMap<QString, QByteArray> before = Files(m_dir.path());
    const ProgramRun run =
        Start({QStringLiteral("--due"), QStringLiteral("--home"), Home()}, Headless());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("stage 1: 1 due\nstage 3: 2 due\n3 due now\n"
                                      "next: 2037-06-01 10:15\n"));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_EQ(Files(m_dir.path()), before) << "no file written, made or removed";
}

TEST_F(ReminderStartTest, DueWithoutOrWithADamagedScheduleSaysWhichFileAndExits2) {
    const QString schedule = QDir(Home()).filePath(QStringLiteral("dtrepeat.ini"));
    ProgramRun run = Start({QStringLiteral("--due"), QStringLiteral("--home"), Home()}, Headless());
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err,
              QStringLiteral("zorvik: %1: there is no repetition schedule\n").arg(schedule));
    EXPECT_TRUE(Files(m_dir.path()).isEmpty()) << "nothing created";

    // The file can be read, but its record count is a word instead of a number, which must count
    // as damage and not as an empty schedule.
    ASSERT_TRUE(WriteBytes(schedule, Utf16File("[General]\r\ncountRec=zwei\r\n")));
    const QMap<QString, QByteArray> before = Files(m_dir.path());
    run = Start({QStringLiteral("--due"), QStringLiteral("--home"), Home()}, Headless());
    EXPECT_EQ(run.status, 2);
    // One line break means one line of complaint, whatever its wording after the path.
    EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("zorvik: ") + schedule)) << run.err.toStdString();
    EXPECT_EQ(Files(m_dir.path()), before);

    // ZORVIK_HOME names the folder as --home does.
    QProcessEnvironment env = Headless();
    // The damaged file is still there, so an error naming its path proves that the folder came
    // from the variable.
    env.insert(QStringLiteral("ZORVIK_HOME"), Home());
    run = Start({QStringLiteral("--due")}, env);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(schedule));
}

TEST_F(ReminderStartTest, WithoutADisplayTheProgramEndsWithAClearLine) {
    const ProgramRun run =
        Start({QStringLiteral("--home"), Home(), QStringLiteral("AppRunAtTime")}, Headless());
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              QStringLiteral("zorvik: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n"));

    // A display that cannot be reached: Qt's reason and ours, no abort.
    QProcessEnvironment env = Headless();
    // Relies on no X server answering as display 97.
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
    const ProgramRun unreachable = Start({QStringLiteral("--home"), Home()}, env);
    // Qt by itself aborts when it cannot load a platform plugin, which would show here as a crash.
    EXPECT_FALSE(unreachable.crashed) << unreachable.err.toStdString();
    EXPECT_EQ(unreachable.status, 1);
    // Only the end is compared, since Qt's own message comes before it.
    EXPECT_TRUE(unreachable.err.endsWith("zorvik: cannot open a window on this display\n"))
        << unreachable.err.toStdString();
}

TEST_F(ReminderStartTest, EveryStartCancelsThePendingReminderStart) {
    // A stand-in systemctl alone on PATH records its calls.
    const QString bin = m_dir.filePath(QStringLiteral("bin"));
    const QString log = m_dir.filePath(QStringLiteral("calls.log"));
    QDir().mkpath(bin);
    // Each call appends its arguments as one line, so the log keeps number and order of calls. The
    // echo is built into the shell and /bin/sh is named in full, so the script works with the bare
    // PATH below.
    ASSERT_TRUE(WriteBytes(bin + "/systemctl",
                           QStringLiteral("#!/bin/sh\necho \"$*\" >> '%1'\n").arg(log).toUtf8()));
    // A newly written file is not executable, and the program could not run it.
    QFile::setPermissions(bin + "/systemctl",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString units = m_dir.filePath(QStringLiteral("config/systemd/user"));
    QDir().mkpath(units);
    // Units left by an earlier close; their contents do not matter here, only that they are
    // removed.
    ASSERT_TRUE(WriteBytes(units + "/zorvik-reminder.timer", "[Timer]\n"));
    ASSERT_TRUE(WriteBytes(units + "/zorvik-reminder.service", "[Service]\n"));
    QProcessEnvironment env = Headless();
    // Replaces PATH instead of extending it, so the real systemctl cannot be found.
    env.insert(QStringLiteral("PATH"), bin);

    // A reminder start opens as a plain one: "AppRunAtTime" is no dictionary.
    const ProgramRun run =
        Start({QStringLiteral("--home"), Home(), QStringLiteral("--screenshot"),
               m_dir.filePath(QStringLiteral("shot.png")), QStringLiteral("AppRunAtTime")},
              env);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("AppRunAtTime"))) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(units + "/zorvik-reminder.timer"));
    EXPECT_FALSE(QFileInfo::exists(units + "/zorvik-reminder.service"));
    // Compared whole: the timer is stopped and disabled before the reload, and no further call
    // follows, as this fresh home has reminders off.
    EXPECT_EQ(QString::fromUtf8(FileBytes(log)),
              QStringLiteral("--user stop zorvik-reminder.timer\n"
                             "--user disable zorvik-reminder.timer\n"
                             "--user daemon-reload\n"));
}

TEST_F(ReminderStartTest, ClosingWithRemindersOnRegistersTheStartOrSaysItCannot) {
    {
        // The settings have to be in the registry file before the first start, because the child
        // shares nothing else with the test.
        CRegistry registry(QDir(Home()).filePath(QStringLiteral("registry.reg")));
        registry.Load();
        CSettings settings(CStringTable::English());
        settings.remindOfRepeats = 1;
        CScriptedPrompter prompter;
        ASSERT_TRUE(settings.Write(registry, prompter, QString(), nullptr));
    }
    const QString bin = m_dir.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    // Succeeds until a file named like the script plus ".exit" lies beside it, then fails with 1.
    // Creating that file later switches the outcome without rewriting the script.
    ASSERT_TRUE(
        WriteBytes(bin + "/systemctl", "#!/bin/sh\n[ -f \"$0.exit\" ] && exit 1\nexit 0\n"));
    QFile::setPermissions(bin + "/systemctl",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = Headless();
    env.insert(QStringLiteral("PATH"), bin);
    const QStringList args = {QStringLiteral("--home"), Home(), QStringLiteral("--screenshot"),
                              m_dir.filePath(QStringLiteral("shot.png"))};

    ProgramRun run = Start(args, env);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QString service =
        m_dir.filePath(QStringLiteral("config/systemd/user/zorvik-reminder.service"));
    // The registered start must carry the same home, or it would open another schedule, and the
    // AppRunAtTime argument that marks it as a reminder start.
    EXPECT_TRUE(QString::fromUtf8(FileBytes(service))
                    .contains(QStringLiteral("\"--home\" \"%1\" \"AppRunAtTime\"").arg(Home())))
        << FileBytes(service).toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("reminder"))) << run.err.toStdString();

    // No user manager and no at: one line at close.
    ASSERT_TRUE(WriteBytes(bin + "/systemctl.exit", "1\n"));
    run = Start(args, env);
    // A reminder that cannot be registered is reported but does not make the program fail.
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err.count(QStringLiteral("zorvik: no reminder will start the program: ")), 1)
        << run.err.toStdString();
}
