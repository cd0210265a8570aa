#pragma once

#include "timedstart.h"

#include <QByteArray>
#include <QStringList>

// The timed start on a Linux desktop: a systemd user timer and service,
// "zorvik-reminder.timer" and "zorvik-reminder.service" in
// $XDG_CONFIG_HOME/systemd/user, started through "systemctl --user". Where
// there is no user service manager (containers, minimal sessions) the start
// is handed to "at" when it is installed. Programs are found on PATH and run
// with argument lists, never through a shell of ours.
class CSystemdTimedStart : public CTimedStart {
public:
    struct Setup {
        QString program;       // absolute path of the program to start
        QString home;          // its --home folder; empty when none is in use
        QString configHome;    // $XDG_CONFIG_HOME (empty: from the environment)
        int timeoutMs = 10000; // longest wait for one systemctl or at call
    };

    explicit CSystemdTimedStart(Setup setup);

    Outcome Register(const QDateTime& when) override;
    Outcome Cancel() override;
    // A user service manager answers "systemctl --user", or "at" is installed.
    bool Available() override;

    QString UnitFolder() const;
    QString ServicePath() const;
    QString TimerPath() const;
    // Where the number of a job handed to "at" is kept, to replace or cancel it.
    QString AtJobPath() const;

    static QString ServiceName() { return QStringLiteral("zorvik-reminder.service"); }
    static QString TimerName() { return QStringLiteral("zorvik-reminder.timer"); }
    // The unit texts for a program, its home folder and a local time.
    static QString ServiceText(const QString& program, const QString& home);
    static QString TimerText(const QDateTime& when);
    // The command line of the started program, one argument each.
    static QStringList Command(const QString& program, const QString& home);
    // An argument as systemd's unit syntax reads it back unchanged: in double
    // quotes, with backslash escapes, "%%" for "%" and "$$" for "$".
    static QString UnitQuote(const QString& argument);
    // An argument for the POSIX shell that runs "at" jobs: in single quotes.
    static QString ShellQuote(const QString& argument);

private:
    struct Result {
        bool ok = false;
        QString reason;
        QByteArray err;
    };
    Result Run(const QString& program, const QStringList& arguments,
               const QByteArray& input = QByteArray()) const;
    Result Systemctl(const QStringList& arguments) const;
    Result RegisterSystemd(const QDateTime& when);
    Result RegisterAt(const QDateTime& when);
    Result CancelSystemd();
    Result CancelAt();
    bool RemoveUnits();

    Setup m_setup;
};
