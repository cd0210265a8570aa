/*
 * Counts the due entries of a schedule and turns the result into text. Count walks the schedule
 * without changing an entry; its Result feeds Question, which embeds StageList for the learner,
 * and DueLines, the plain report. DueReport opens the schedule of a folder itself, runs Count and
 * DueLines on it, and gives DueError's text when opening or counting fails.
 */
#include "duecount.h"

#include "clock.h"
#include "stringtable.h"

#include <ctime>

namespace {

// Fill takes arguments by position, so the texts must keep this order: count, stage and interval
// for the records line; one number each for days, hours and minutes; total, then stage list for
// the question.
constexpr int kRecordsLine = 65094;
constexpr int kDays = 65095;
constexpr int kHours = 65096;
constexpr int kMinutes = 65097;
constexpr int kQuestion = 65089;

// Fills the "%d" and "%s" of a string-table text in order, as sprintf would.
QString Fill(const QString& format, std::initializer_list<QString> args) {
    QString out;
    auto arg = args.begin();
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size()) {
            const QChar c = format[i + 1];
            if (c == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            // The letter is not checked against the argument. With the arguments used up, or
            // before another letter, the "%" is copied as it stands.
            if ((c == u'd' || c == u's') && arg != args.end()) {
                out += *arg++;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

QString LocalMinute(qint64 t) {
    const std::time_t seconds = std::time_t(t);
    std::tm tm = {};
    if (!localtime_r(&seconds, &tm))
        return QString();
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 give "2024-01". The year is widened
    // first so that adding 1900 cannot overflow an int.
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(qint64(tm.tm_year) + 1900, 4, 10, QLatin1Char('0'))
        .arg(tm.tm_mon + 1, 2, 10, QLatin1Char('0'))
        .arg(tm.tm_mday, 2, 10, QLatin1Char('0'))
        .arg(tm.tm_hour, 2, 10, QLatin1Char('0'))
        .arg(tm.tm_min, 2, 10, QLatin1Char('0'));
}

} // namespace

CRepetitionSchedule::Outcome CDueCount::Count(CRepetitionSchedule& schedule, const CClock& clock,
                                              Result& result) {
    const qint64 now = clock.Now().toSecsSinceEpoch();
    const int maxRep = schedule.Stages().maxRep;
    Result r;
    CRepetitionSchedule::Outcome out =
        schedule.ForEachEntry([&](int i, CRepetitionSchedule::Entry& e, bool&) {
            if (e.stage == 0)
                return true;
            // Keeps the earliest future date: with now at 1000, dates 1500 and 1200 give 1200.
            // Entries past maxRep are left out, and next stays 0 when none is found.
            if (e.dateRep > now) {
                if (e.stage <= maxRep && (r.next == 0 || e.dateRep < r.next))
                    r.next = e.dateRep;
                return true;
            }
            // Only listed here; CDueCheck::Run is what sets such an entry to stage 0.
            if (e.stage > maxRep) {
                r.retired.append(i);
                return true;
            }
            ++r.due;
            ++r.perStage[e.stage - 1];
            r.entries.append(i);
            return true;
        });
    // After a failed pass the caller's result stays as it was, not half filled.
    if (out.Ok())
        result = r;
    return out;
}

QString CDueCount::StageList(const Result& result, const CRepetitionSchedule::StageTable& stages,
                             const CStringTable& strings) {
    QString list;
    int lines = 0;
    for (int k = 1; k <= CRepetitionSchedule::kStages; ++k) {
        const int count = result.perStage[k - 1];
        if (count <= 0)
            continue;
        // Four stages get a line, each further one with due entries just a dot: six such stages
        // give four lines and "..".
        if (++lines > 4) {
            list += u'.';
            continue;
        }
        const CRepetitionSchedule::Stage& s = stages.stages[k - 1];
        QString after;
        // Zero parts are left out: 1 day, 0 hours and 30 minutes use the days and minutes texts
        // only.
        if (s.days != 0)
            after += Fill(strings.Text(kDays), {QString::number(s.days)});
        if (s.hours != 0)
            after += Fill(strings.Text(kHours), {QString::number(s.hours)});
        if (s.minutes != 0)
            after += Fill(strings.Text(kMinutes), {QString::number(s.minutes)});
        list +=
            Fill(strings.Text(kRecordsLine), {QString::number(count), QString::number(k), after});
    }
    return list;
}

QString CDueCount::Question(const Result& result, const CRepetitionSchedule::StageTable& stages,
                            const CStringTable& strings) {
    return Fill(strings.Text(kQuestion),
                {QString::number(result.due), StageList(result, stages, strings)});
}

QStringList CDueCount::DueLines(const Result& result) {
    QStringList lines;
    for (int k = 1; k <= CRepetitionSchedule::kStages; ++k) {
        if (result.perStage[k - 1] > 0)
            lines << QStringLiteral("stage %1: %2 due").arg(k).arg(result.perStage[k - 1]);
    }
    lines << QStringLiteral("%1 due now").arg(result.due);
    lines << (result.next == 0 ? QStringLiteral("next: none")
                               : QStringLiteral("next: ") + LocalMinute(result.next));
    return lines;
}

QString CDueCount::DueError(const CRepetitionSchedule::Outcome& outcome) {
    using Status = CRepetitionSchedule::Status;
    QString where;
    // Each part brings its own leading space or comma, as it is joined straight onto the message.
    // A key without an entry is placed in [General].
    if (outcome.entry >= 0)
        where = QStringLiteral(" in ") + CRepetitionSchedule::SectionName(outcome.entry);
    else if (!outcome.key.isEmpty())
        where = QStringLiteral(" in [General]");
    if (!outcome.key.isEmpty())
        where += QStringLiteral(", key ") + outcome.key;
    switch (outcome.status) {
    case Status::Ok:
        return QString();
    case Status::Missing:
        return QStringLiteral("%1: there is no repetition schedule").arg(outcome.path);
    case Status::Damaged:
        return QStringLiteral("%1: the repetition schedule is damaged%2").arg(outcome.path, where);
    case Status::Full:
        return QStringLiteral("%1: the repetition schedule is full").arg(outcome.path);
    // Entries count from 0 inside and from 1 in this message.
    case Status::NoEntry:
        return QStringLiteral("%1: the repetition schedule has no entry %2")
            .arg(outcome.path)
            .arg(outcome.entry + 1);
    // These share the closing message, the only one to give the reason. Without a default label a
    // compiler can warn of a status not listed.
    case Status::NotOpen:
    case Status::Open:
    case Status::Io:
        break;
    }
    return QStringLiteral("%1: the repetition schedule cannot be read%2")
        .arg(outcome.path,
             outcome.reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(outcome.reason));
}

int CDueCount::DueReport(const QString& folder, const CClock& clock, QStringList& lines) {
    CRepetitionSchedule schedule(clock, 0);
    CRepetitionSchedule::Outcome out = schedule.OpenToRead(folder);
    Result result;
    if (out.Ok())
        out = Count(schedule, clock, result);
    if (!out.Ok()) {
        // Replaces whatever lines held before; the caller tells failure from success by 2 against
        // 0.
        lines = QStringList{DueError(out)};
        return 2;
    }
    lines = DueLines(result);
    return 0;
}
