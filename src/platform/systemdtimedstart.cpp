/*
 * Arranges one start of the program at a given time, with a systemd user timer if possible and
 * otherwise with an at job. Both ways build the same command line but quote it for their own
 * reader, and outside commands run through one helper that turns exit codes, timeouts and error
 * output into a result. What is registered is remembered on disk, as two unit files or a file with
 * the at job's number, so a later run of the program can replace or cancel it. Registering one way
 * also cancels what the other left, so that the program is not started twice.
 */
#include "systemdtimedstart.h"

#include "filesaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QString kUser = QStringLiteral("--user");

bool WriteAtomically(const QString& path, const QByteArray& bytes, QString* reason) {
    const CFileSaver::Outcome saved = CFileSaver::Save(path, bytes);
    if (saved.Ok())
        return true;
    *reason = saved.Describe();
    return false;
}

QString FirstLine(const QByteArray& text) {
    // Trimming comes first, so leading blank lines do not give an empty answer.
    return QString::fromLocal8Bit(text).trimmed().section(u'\n', 0, 0);
}

} // namespace

CSystemdTimedStart::CSystemdTimedStart(Setup setup) : m_setup(std::move(setup)) {
    if (m_setup.configHome.isEmpty()) {
        m_setup.configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
        // The XDG rules have relative paths ignored, so one from the environment falls back to
        // ~/.config. A folder given in the setup is used as it stands.
        if (m_setup.configHome.isEmpty() || QDir::isRelativePath(m_setup.configHome))
            m_setup.configHome = QDir::homePath() + QStringLiteral("/.config");
    }
}

QString CSystemdTimedStart::UnitFolder() const {
    return m_setup.configHome + QStringLiteral("/systemd/user");
}

QString CSystemdTimedStart::ServicePath() const {
    return UnitFolder() + u'/' + ServiceName();
}

QString CSystemdTimedStart::TimerPath() const {
    return UnitFolder() + u'/' + TimerName();
}

QString CSystemdTimedStart::AtJobPath() const {
    return m_setup.configHome + QStringLiteral("/zorvik/reminder-at-job");
}

QStringList CSystemdTimedStart::Command(const QString& program, const QString& home) {
    QStringList command{program};
    if (!home.isEmpty())
        command << QStringLiteral("--home") << home;
    command << Argument();
    return command;
}

// systemd expands % specifiers and $ variables even inside double quotes, so both are doubled:
// 50%$A becomes "50%%$$A".
QString CSystemdTimedStart::UnitQuote(const QString& argument) {
    QString out = QStringLiteral("\"");
    for (QChar c : argument) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'%':
            out += QStringLiteral("%%");
            break;
        case u'$':
            out += QStringLiteral("$$");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            // systemd reads exactly two hex digits after \x, hence the padding: character 1
            // becomes \x01.
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

QString CSystemdTimedStart::ShellQuote(const QString& argument) {
    QString inner = argument;
    // Nothing can be escaped inside single quotes, so each quote closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    inner.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + inner + u'\'';
}

QString CSystemdTimedStart::ServiceText(const QString& program, const QString& home) {
    QStringList quoted;
    for (const QString& argument : Command(program, home))
        quoted << UnitQuote(argument);
    // There is no [Install] section because the timer starts this unit. The timer names no unit,
    // so systemd picks the service with the same name before the suffix; ServiceName() and
    // TimerName() have to agree in that.
    return QStringLiteral("[Unit]\n"
                          "Description=Zorvik: words are due for repetition\n"
                          "\n"
                          "[Service]\n"
                          "ExecStart=%1\n")
        .arg(quoted.join(u' '));
}

QString CSystemdTimedStart::TimerText(const QDateTime& when) {
    // A full date with its year comes round only once. Persistent makes up for a start missed
    // while the timer was inactive, and AccuracySec replaces systemd's default leeway of a minute.
    // The time carries no zone and is read as local time, hence toLocalTime().
    return QStringLiteral("[Unit]\n"
                          "Description=Zorvik: start when words are due for repetition\n"
                          "\n"
                          "[Timer]\n"
                          "OnCalendar=%1\n"
                          "Persistent=true\n"
                          "AccuracySec=1s\n"
                          "\n"
                          "[Install]\n"
                          "WantedBy=timers.target\n")
        .arg(when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

CSystemdTimedStart::Result CSystemdTimedStart::Run(const QString& program,
                                                   const QStringList& arguments,
                                                   const QByteArray& input) const {
    Result result;
    const QString name = QFileInfo(program).fileName();
    const QString what = (QStringList{name} + arguments).join(u' ');
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.start();
    // Starting and finishing each get the full timeout, so a call can block for twice timeoutMs,
    // plus a second after a kill.
    if (!process.waitForStarted(m_setup.timeoutMs)) {
        result.reason = QStringLiteral("%1: %2").arg(what, process.errorString());
        return result;
    }
    if (!input.isEmpty())
        process.write(input);
    // Closing the channel sends end of input once the written bytes are out; at reads its job
    // until then and would otherwise wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(m_setup.timeoutMs)) {
        process.kill();
        // Gives the killed process time to end before the QProcess object is destroyed.
        process.waitForFinished(1000);
        result.reason = QStringLiteral("%1: no answer").arg(what);
        return result;
    }
    // Kept on success too, because at reports its job number on standard error and RegisterAt
    // reads it from here.
    result.err = process.readAllStandardError();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        result.reason =
            QStringLiteral("%1: failed (exit code %2)").arg(what).arg(process.exitCode());
        const QString line = FirstLine(result.err);
        if (!line.isEmpty())
            result.reason += QStringLiteral(": ") + line;
        return result;
    }
    result.ok = true;
    return result;
}

CSystemdTimedStart::Result CSystemdTimedStart::Systemctl(const QStringList& arguments) const {
    const QString systemctl = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
    if (systemctl.isEmpty())
        return Result{false, QStringLiteral("systemctl is not installed"), QByteArray()};
    return Run(systemctl, QStringList{kUser} + arguments);
}

// A file that is already gone counts as removed, and a failure on the first does not stop the
// attempt on the second.
bool CSystemdTimedStart::RemoveUnits() {
    bool ok = true;
    for (const QString& path : {TimerPath(), ServicePath()}) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            ok = false;
    }
    return ok;
}

CSystemdTimedStart::Result CSystemdTimedStart::RegisterSystemd(const QDateTime& when) {
    Result result;
    // Tested before anything is written, so a machine without systemctl gets no unit files.
    if (QStandardPaths::findExecutable(QStringLiteral("systemctl")).isEmpty()) {
        result.reason = QStringLiteral("systemctl is not installed");
        return result;
    }
    if (!QDir().mkpath(UnitFolder())) {
        result.reason = QStringLiteral("%1: cannot be created").arg(UnitFolder());
        return result;
    }
    // If either file cannot be written both are removed, so no timer stays without its service.
    if (!WriteAtomically(ServicePath(), ServiceText(m_setup.program, m_setup.home).toUtf8(),
                         &result.reason) ||
        !WriteAtomically(TimerPath(), TimerText(when).toUtf8(), &result.reason)) {
        RemoveUnits();
        return result;
    }
    // The order matters: the manager has to reread the files before it can act on them. Enabling
    // brings the timer back in later sessions, and restart, unlike start, makes a timer that is
    // already active take the new time.
    for (const QStringList& arguments : {QStringList{QStringLiteral("daemon-reload")},
                                         QStringList{QStringLiteral("enable"), TimerName()},
                                         QStringList{QStringLiteral("restart"), TimerName()}}) {
        result = Systemctl(arguments);
        if (!result.ok) {
            // Units that no manager runs are not left behind.
            RemoveUnits();
            return result;
        }
    }
    return result;
}

CSystemdTimedStart::Result CSystemdTimedStart::RegisterAt(const QDateTime& when) {
    Result result;
    const QString at = QStandardPaths::findExecutable(QStringLiteral("at"));
    if (at.isEmpty()) {
        result.reason = QStringLiteral("at is not installed");
        return result;
    }
    QStringList quoted;
    for (const QString& argument : Command(m_setup.program, m_setup.home))
        quoted << ShellQuote(argument);
    // With exec the program takes the place of the job's shell instead of running below it.
    const QByteArray job = QStringLiteral("exec %1\n").arg(quoted.join(u' ')).toLocal8Bit();
    // The -t form is digits with the seconds after a dot: 15 January 2024, 08:30:20 becomes
    // 202401150830.20.
    result = Run(
        at, {QStringLiteral("-t"), when.toLocalTime().toString(QStringLiteral("yyyyMMddHHmm.ss"))},
        job);
    if (!result.ok)
        return result;
    // "job 12 at Mon Jan 15 08:30:20 2024"
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\bjob (\\d+)\\b"))
                                              .match(QString::fromLocal8Bit(result.err));
    if (!match.hasMatch()) {
        result.ok = false;
        result.reason = QStringLiteral("at: no job number in its answer");
        return result;
    }
    // The result is not checked here; a missing folder shows up as a failed write below.
    QDir().mkpath(QFileInfo(AtJobPath()).path());
    if (!WriteAtomically(AtJobPath(), match.captured(1).toLatin1() + '\n', &result.reason)) {
        // A job that cannot be replaced or cancelled later is not left behind.
        const QString atrm = QStandardPaths::findExecutable(QStringLiteral("atrm"));
        if (!atrm.isEmpty())
            Run(atrm, {match.captured(1)});
        result.ok = false;
    }
    return result;
}

CSystemdTimedStart::Result CSystemdTimedStart::CancelSystemd() {
    Result result{true, QString(), QByteArray()};
    // With neither file present there is nothing to undo, and success is returned without running
    // systemctl.
    if (!QFileInfo::exists(TimerPath()) && !QFileInfo::exists(ServicePath()))
        return result;
    // Stopping a timer that never ran, or with no manager at all, fails
    // harmlessly; the files are what would bring it back.
    Systemctl({QStringLiteral("stop"), TimerName()});
    Systemctl({QStringLiteral("disable"), TimerName()});
    if (!RemoveUnits()) {
        result.ok = false;
        result.reason = QStringLiteral("%1: cannot be removed").arg(TimerPath());
        return result;
    }
    // Makes the manager forget the removed units. Its result does not count, since the files are
    // already gone.
    Systemctl({QStringLiteral("daemon-reload")});
    return result;
}

CSystemdTimedStart::Result CSystemdTimedStart::CancelAt() {
    Result result{true, QString(), QByteArray()};
    QFile file(AtJobPath());
    if (!file.exists())
        return result;
    bool number = false;
    const QByteArray job = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    job.toUInt(&number);
    file.close();
    // A file that cannot be read or holds no number leads to no atrm call, but it is still removed
    // below.
    if (number) {
        const QString atrm = QStandardPaths::findExecutable(QStringLiteral("atrm"));
        // Returning here keeps the number on disk, so a later cancel can try again.
        if (atrm.isEmpty()) {
            result.ok = false;
            result.reason = QStringLiteral("atrm is not installed");
            return result;
        }
        // A job that has run already is gone; atrm then fails, which is fine.
        Run(atrm, {QString::fromLatin1(job)});
    }
    if (!QFile::remove(AtJobPath())) {
        result.ok = false;
        result.reason = QStringLiteral("%1: cannot be removed").arg(AtJobPath());
    }
    return result;
}

CTimedStart::Outcome CSystemdTimedStart::Register(const QDateTime& when) {
    if (!when.isValid())
        return Cancel();
    const Result systemd = RegisterSystemd(when);
    if (systemd.ok) {
        // An at job from an earlier registration would start the program a second time. A failure
        // here does not change the outcome.
        CancelAt();
        return Outcome{Status::Registered, QString()};
    }
    // This has to come before RegisterAt, which overwrites the stored job number; the old job
    // could then no longer be cancelled.
    CancelAt();
    const Result at = RegisterAt(when);
    // The reason systemd failed goes along with the success, so the caller can tell why at was
    // used.
    if (at.ok)
        return Outcome{Status::RegisteredWithAt, systemd.reason};
    return Outcome{Status::CannotRegister, systemd.reason + QStringLiteral("; ") + at.reason};
}

CTimedStart::Outcome CSystemdTimedStart::Cancel() {
    // Both are cancelled even if the first fails. When both fail, only the systemd reason is
    // reported.
    const Result systemd = CancelSystemd();
    const Result at = CancelAt();
    if (systemd.ok && at.ok)
        return Outcome{Status::Cancelled, QString()};
    return Outcome{Status::CannotCancel, systemd.ok ? at.reason : systemd.reason};
}

bool CSystemdTimedStart::Available() {
    // Looking for at comes first because it starts no process. The systemctl query needs an answer
    // from the user's manager, so an installed systemctl alone is not enough.
    if (!QStandardPaths::findExecutable(QStringLiteral("at")).isEmpty())
        return true;
    return Systemctl({QStringLiteral("show-environment")}).ok;
}
