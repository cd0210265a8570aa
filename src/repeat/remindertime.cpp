/*
 * Works out when the program should start again after closing and hands that moment to the timed
 * start. Arm takes the time from NextStart, moves it out of the quiet time and registers the
 * result.
 */
#include "remindertime.h"

#include <QDateTime>
#include <algorithm>
#include <ctime>

qint64 CReminderTime::NextStart(qint64 minDate, qint64 now, int rrepMinutes) {
    if (minDate <= now)
        return now + qint64(rrepMinutes) * 60;
    return minDate + 10;
}

qint64 CReminderTime::OutOfQuietTime(qint64 t, const QuietTime& quiet) {
    const std::time_t seconds = std::time_t(t);
    std::tm tm = {};
    if (!localtime_r(&seconds, &tm))
        return t;
    // Minutes since local midnight: with a quiet time of 0:00 to 8:30, a start at 03:00:20 gives
    // 180 against 510 and moves by 330 minutes, to 08:30:20.
    const int m = tm.tm_hour * 60 + tm.tm_min;
    const int s = quiet.startHour * 60 + quiet.startMinute;
    const int e = quiet.endHour * 60 + quiet.endMinute;
    if (s < m && m < e)
        return t + qint64(e - m) * 60;
    return t;
}

CTimedStart::Outcome CReminderTime::Arm(CTimedStart& start, qint64 minDate, qint64 now,
                                        const Reminders& reminders, qint64* registered) {
    if (registered)
        *registered = 0;
    if (!reminders.useRepeat || !reminders.repAlarm)
        return CTimedStart::Outcome{CTimedStart::Status::Cancelled, QString()};
    // The cap of 527040 minutes keeps the quint32 setting within the range of int.
    const qint64 t = OutOfQuietTime(
        NextStart(minDate, now, int(std::min<quint32>(reminders.rrepMinutes, 366u * 24 * 60))),
        reminders.quiet);
    if (registered)
        *registered = t;
    return start.Register(QDateTime::fromSecsSinceEpoch(t));
}
