#pragma once

#include <QDateTime>
#include <QString>

// Has the system start the program again at a local time, with the command
// line argument "AppRunAtTime" (a reminder start). A new registration replaces
// the previous one; an invalid time cancels it.
class CTimedStart {
public:
    enum class Status {
        Registered,       // with the system's own scheduler
        RegisteredWithAt, // with "at", where the scheduler is not there
        Cancelled,
        CannotRegister, // nothing will start the program; reason says why
        CannotCancel,   // a registration may still start the program
    };
    struct Outcome {
        Status status = Status::Cancelled;
        QString reason;
        bool Ok() const {
            return status != Status::CannotRegister && status != Status::CannotCancel;
        }
    };

    virtual ~CTimedStart() = default;
    virtual Outcome Register(const QDateTime& when) = 0;
    virtual Outcome Cancel() = 0;
    // Whether a registration can work at all here (a scheduler is reachable),
    // so the learner can be told before counting on a reminder.
    virtual bool Available() { return true; }

    static QString Argument() { return QStringLiteral("AppRunAtTime"); }
};
