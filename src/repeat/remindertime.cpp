#include "remindertime.h"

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
    const int m = tm.tm_hour * 60 + tm.tm_min;
    const int s = quiet.startHour * 60 + quiet.startMinute;
    const int e = quiet.endHour * 60 + quiet.endMinute;
    if (s < m && m < e)
        return t + qint64(e - m) * 60;
    return t;
}
