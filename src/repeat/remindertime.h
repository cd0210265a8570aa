#pragma once

#include "timedstart.h"

#include <QtGlobal>

// When the program is to be started again after it closes, and how the
// learner's quiet time moves that start.
class CReminderTime {
public:
    // "Don't remind from .. to ..": hours and minutes of the local day.
    struct QuietTime {
        int startHour = 0;
        int startMinute = 0;
        int endHour = 8;
        int endMinute = 30;
    };

    // The start after close: 10 seconds after min_date when that lies ahead,
    // otherwise rrepMinutes from now. Times in seconds since 1970 UTC.
    static qint64 NextStart(qint64 minDate, qint64 now, int rrepMinutes);
    // A start that falls strictly inside the quiet time moves to its end on the
    // same day, keeping its seconds. A quiet time that ends before it starts
    // (over midnight) moves nothing.
    static qint64 OutOfQuietTime(qint64 t, const QuietTime& quiet);

    // The settings that decide the start after close.
    struct Reminders {
        bool useRepeat = true;    // repetition is on
        bool repAlarm = false;    // "To remind of repeating"
        quint32 rrepMinutes = 10; // delay when something is due already
        QuietTime quiet;
    };
    // At close, with repetition and reminders on: registers the start after
    // close, out of the quiet time; registered receives its time (0 when none
    // was asked for). With either off nothing is registered (every start
    // cancelled the previous registration already).
    static CTimedStart::Outcome Arm(CTimedStart& start, qint64 minDate, qint64 now,
                                    const Reminders& reminders, qint64* registered = nullptr);
};
