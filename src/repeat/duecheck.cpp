/*
 * Asks the learner about due repetitions and acts on the answers. StartUp and Tick both go through
 * Run and then AfterDecline, which reads the m_declined flag Run leaves behind. Run asks first,
 * counts the schedule in one pass, marks the counted records in the dictionary, and only then
 * stores the count and puts the second question. m_busy spans both questions, as their nested
 * event loops can bring in another check.
 */
#include "duecheck.h"

#include "clock.h"
#include "dictcontext.h"
#include "prompter.h"
#include "stringtable.h"

#include <algorithm>
#include <limits>

namespace {

// Clears the busy flag on every way out.
class CBusyGuard {
public:
    explicit CBusyGuard(bool& busy) : m_busy(busy) { m_busy = true; }
    ~CBusyGuard() { m_busy = false; }
    // A copy would clear the flag when it dies, with the check still running.
    CBusyGuard(const CBusyGuard&) = delete;
    CBusyGuard& operator=(const CBusyGuard&) = delete;

private:
    bool& m_busy;
};

// Both parts go in with one arg() call, so a "%2" inside the path is not taken for a placeholder.
QString DictionaryError(const CRepetitionDictionary::Outcome& outcome) {
    return outcome.reason.isEmpty() ? outcome.path
                                    : QStringLiteral("%1: %2").arg(outcome.path, outcome.reason);
}

} // namespace

CDueCheck::CDueCheck(CPrompter& prompter, const CStringTable& strings, const CClock& clock)
    : m_prompter(prompter), m_strings(strings), m_clock(clock) {}

void CDueCheck::TellFailure(const QString& what) {
    QString text = m_strings.Text(kMessageFailed);
    text.replace(QStringLiteral("%s"), what);
    m_prompter.Message(text);
}

int CDueCheck::PeriodMs(quint32 minutes) {
    // Widened before multiplying: 40000 minutes are 2400000000 ms, past the int maximum of
    // 2147483647, and are cut to it; 0 minutes become 60000 ms.
    const qint64 ms = qint64(std::max<quint32>(minutes, 1)) * 60000;
    return int(std::min<qint64>(ms, std::numeric_limits<int>::max()));
}

CDueCheck::Result CDueCheck::Run(CRepetitionStore* store, bool askFirst, quint32 rrepMinutes,
                                 Host& host) {
    if (m_busy || (store && store->IsBusy()))
        return Result::Busy;
    if (host.IsRepetitionMode() || !store || !store->IsLoaded())
        return Result::NotRun;
    CRepetitionSchedule& schedule = store->Schedule();
    const qint64 now = m_clock.Now().toSecsSinceEpoch();
    if (now < schedule.MinDate() || schedule.Count() == 0 || !store->Consistent())
        return Result::NotRun;

    // Taken only after the early returns: a nested check that leaves as Busy must not clear the
    // flag of the one still running.
    CBusyGuard guard(m_busy);
    if (askFirst) {
        if (!host.WindowActive()) {
            // The count is read only to tell the desktop how many; the
            // question comes all the same.
            CDueCount::Result peek;
            if (CDueCount::Count(schedule, m_clock, peek).Ok() && peek.due > 0)
                host.NotifyDue(peek.due);
        }
        if (!m_prompter.Ask(m_strings.Text(kMessageFirstQuestion))) {
            // Nothing has been counted for the command yet; 3 is the smallest count that keeps it
            // enabled.
            host.SetCommandDueCount(3);
            m_declined = true;
            return Result::Declined;
        }
    }
    m_declined = false;

    // One pass: due entries are counted, those past the last stage in use end.
    const int maxRep = schedule.Stages().maxRep;
    CDueCount::Result count;
    const CRepetitionSchedule::Outcome read =
        schedule.ForEachEntry([&](int i, CRepetitionSchedule::Entry& e, bool& changed) {
            // The time dates from before the question, so an entry falling due while it is open
            // waits for a later check. One due exactly now counts.
            if (e.stage == 0 || e.dateRep > now)
                return true;
            // With maxRep 5, a due entry at stage 6 goes to stage 0, which later passes skip; it
            // is neither counted as due nor marked.
            if (e.stage > maxRep) {
                e.stage = 0;
                changed = true;
                count.retired.append(i);
                return true;
            }
            ++count.due;
            ++count.perStage[e.stage - 1];
            count.entries.append(i);
            return true;
        });
    if (!read.Ok()) {
        TellFailure(CDueCount::DueError(read));
        return Result::Failed;
    }
    // Marking comes before the size of the count matters, so even one or two due records are
    // marked. A failure here leaves m_last at the previous count.
    const CRepetitionDictionary::Outcome marked = store->Dictionary().MarkDue(count.entries);
    if (!marked.Ok()) {
        TellFailure(DictionaryError(marked));
        return Result::Failed;
    }
    m_last = count;
    schedule.SetLastDueCount(count.due);
    host.SetCommandDueCount(count.due);
    if (count.due <= 2) {
        m_prompter.Message(m_strings.Text(kMessageTooFew));
        return Result::TooFew;
    }
    if (m_prompter.Ask(CDueCount::Question(count, schedule.Stages(), m_strings))) {
        // m_busy is still set, so a check begun from within this call returns Busy.
        host.EnterRepetitionMode();
        return Result::Entered;
    }
    // Happens whatever repAlarm says; m_declined is false by now, so AfterDecline leaves this
    // timer alone.
    host.SetReminderTimer(0);
    host.SetReminderTimer(PeriodMs(rrepMinutes));
    return Result::Postponed;
}

void CDueCheck::AfterDecline(const Settings& settings, Host& host) {
    if (!m_declined)
        return;
    host.SetReminderTimer(0);
    if (settings.repAlarm)
        host.SetReminderTimer(PeriodMs(settings.rrepMinutes));
}

void CDueCheck::ConvertOldFile(CRepetitionStore& store) {
    CRepetitionSchedule& schedule = store.Schedule();
    if (!schedule.HasOldFile())
        return;
    if (!m_prompter.Ask(m_strings.Text(kMessageConvert)))
        return;
    CDictDatabase& db = store.Dictionary().Database();
    const CRepetitionSchedule::Outcome out = schedule.ConvertOldFile(
        [&db](int i, const std::array<int, 3>& languages, std::array<QString, 3>& texts) {
            if (!db.IsOpen() || i < 0 || i >= db.RecordCount())
                return false;
            db.context().SetLanguages(languages[0], languages[1], languages[2]);
            if (!db.ReadRecord(i))
                return false;
            texts = {db.record.field1, db.record.field2, db.record.field3};
            return true;
        });
    if (!out.Ok()) {
        TellFailure(CDueCount::DueError(out));
        return;
    }
    m_prompter.Message(m_strings.Text(kMessageCompleted));
}

CDueCheck::Result CDueCheck::StartUp(CRepetitionStore* store, const Settings& settings,
                                     Host& host) {
    if (store && store->IsLoaded()) {
        ConvertOldFile(*store);
        // Counts that disagree call for a rebuild; a schedule that could not be
        // read has been reported when it was opened, and a rebuild cannot mend it.
        if (store->Schedule().IsOpen() && !store->Consistent())
            m_prompter.Message(m_strings.Text(kMessageInconsistent));
    }
    // The conversion and the warning above come even with repetition switched off.
    if (!settings.useRepeat)
        return Result::NotRun;
    const Result result = Run(store, true, settings.rrepMinutes, host);
    AfterDecline(settings, host);
    return result;
}

CDueCheck::Result CDueCheck::Tick(CRepetitionStore* store, const Settings& settings, Host& host) {
    const Result result = Run(store, true, settings.rrepMinutes, host);
    // After Busy or NotRun, m_declined still holds an earlier answer, so the timer may be set anew
    // then too.
    AfterDecline(settings, host);
    return result;
}
