#pragma once

#include "clock.h"

// Test double: a clock that stands still until it is set or advanced.
class CFixedClock : public CClock {
public:
    explicit CFixedClock(QDateTime now = QDateTime(QDate(2024, 1, 15), QTime(10, 30, 0), Qt::UTC))
        : m_now(std::move(now))
    {
    }
    QDateTime Now() const override { return m_now; }
    void Set(const QDateTime& now) { m_now = now; }
    void AddSeconds(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};
