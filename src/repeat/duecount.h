#pragma once

#include "repetitionschedule.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class CClock;
class CStringTable;

// Which schedule entries are due at a time, counted per stage, and the texts
// made from the count. Counting reads the schedule and changes nothing.
class CDueCount {
public:
    struct Result {
        int due = 0;                                              // entries due now
        std::array<int, CRepetitionSchedule::kStages> perStage{}; // of them, per stage 1..7
        QList<int> entries;                                       // the due entries, in file order
        QList<int> retired; // due entries whose stage lies past max_rep
        qint64 next = 0;    // earliest due time still to come; 0: none
    };

    // An entry is due when its stage is not 0 and its due time is not later
    // than now. A due entry whose stage lies past max_rep (the table was
    // shortened) is not counted but listed in retired: the due check ends it.
    static CRepetitionSchedule::Outcome Count(CRepetitionSchedule& schedule, const CClock& clock,
                                              Result& result);

    // The list of the second question: one line per stage with due entries,
    // "%d records - %d repeating (after%s)" for the first four such stages and
    // "." for every further one.
    static QString StageList(const Result& result, const CRepetitionSchedule::StageTable& stages,
                             const CStringTable& strings);
    // The whole second question.
    static QString Question(const Result& result, const CRepetitionSchedule::StageTable& stages,
                            const CStringTable& strings);

    // What "zorvik --due" prints: "stage K: N due" per stage with due entries,
    // "N due now", then "next: YYYY-MM-DD HH:MM" in local time or "next: none".
    static QStringList DueLines(const Result& result);
    // Its one line when the schedule cannot be read.
    static QString DueError(const CRepetitionSchedule::Outcome& outcome);
    // All of "zorvik --due" for the schedule in folder, changing no file: the
    // lines to print and the exit status, 0, or 2 with the one error line when
    // the schedule is missing or cannot be read.
    static int DueReport(const QString& folder, const CClock& clock, QStringList& lines);
};
