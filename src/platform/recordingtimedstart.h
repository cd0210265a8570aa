#pragma once

#include "timedstart.h"

#include <QList>

// Test double: remembers the registered time instead of telling the system.
class CRecordingTimedStart : public CTimedStart {
public:
    Outcome Register(const QDateTime& when) override {
        if (!when.isValid())
            return Cancel();
        registered = when;
        calls.append(when);
        return Outcome{result, QString()};
    }
    Outcome Cancel() override {
        registered = QDateTime();
        ++cancels;
        return Outcome{Status::Cancelled, QString()};
    }

    bool Available() override { return available; }

    Status result = Status::Registered; // what a registration answers
    bool available = true;
    QDateTime registered; // invalid when nothing is registered
    QList<QDateTime> calls;
    int cancels = 0;
};
