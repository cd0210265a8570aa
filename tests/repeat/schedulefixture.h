#pragma once

#include "fixedclock.h"
#include "repetitionschedule.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <ctime>
#include <gtest/gtest.h>

// A temporary program folder, a settable clock and the local time zone pinned
// to one with daylight saving, since the schedule keeps local times.
class ScheduleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldZone = qgetenv("TZ");
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        tzset();
        m_clock.Set(At(2024, 1, 15, 11, 30));
        m_runStamp = Local(2024, 1, 15, 11, 0, 5);
    }
    void TearDown() override {
        if (m_hadZone)
            qputenv("TZ", m_oldZone);
        else
            qunsetenv("TZ");
        tzset();
    }

    // A local time as a QDateTime and as seconds.
    static qint64 Local(int y, int mo, int d, int h, int mi, int s = 0) {
        std::tm tm = {};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_sec = s;
        tm.tm_isdst = -1;
        return qint64(std::mktime(&tm));
    }
    static QDateTime At(int y, int mo, int d, int h, int mi, int s = 0) {
        return QDateTime::fromSecsSinceEpoch(Local(y, mo, d, h, mi, s));
    }

    QString Folder() const { return m_dir.path(); }
    QString Path() const { return m_dir.filePath(QStringLiteral("dtrepeat.ini")); }
    QString OldPath() const { return m_dir.filePath(QStringLiteral("dtrepeat.dat")); }
    // The schedule's text behind the byte-order mark.
    QString Text() const {
        const QByteArray bytes = FileBytes(Path());
        if (!bytes.startsWith("\xFF\xFE"))
            return QStringLiteral("<no mark>");
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                  (bytes.size() - 2) / 2);
    }
    static CRepetitionSchedule::NewRecord Record(const QString& word) {
        return {word,
                QStringLiteral("[") + word + u']',
                word + QStringLiteral("-t"),
                QStringLiteral("/data/german.pdd"),
                {4, 0, 17}};
    }

    CFixedClock m_clock;
    QTemporaryDir m_dir;
    // The run began at 11:00:05 local time.
    qint64 m_runStamp = 0;

private:
    QByteArray m_oldZone;
    bool m_hadZone = false;
};
