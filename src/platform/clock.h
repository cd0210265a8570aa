#pragma once

#include <QDateTime>

// The local wall clock. Tests use CFixedClock.
class CClock {
public:
    virtual ~CClock() = default;
    virtual QDateTime Now() const = 0;

    // Local time as seconds since 1 January 1970, counted as if the local time were UTC:
    // the handheld stored its local clock this way in file headers.
    qint64 LocalSeconds() const
    {
        QDateTime now = Now();
        return now.toSecsSinceEpoch() + now.offsetFromUtc();
    }
};

class CSystemClock : public CClock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};
