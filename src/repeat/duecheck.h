#pragma once

#include "duecount.h"
#include "repetitionstore.h"

class CClock;
class CPrompter;
class CStringTable;

// The question whether to repeat the learned words that have fallen due: at
// start, at each tick of the reminder timer and on the command "Start to
// repeat words". It counts the due entries of the schedule, marks their
// records in the repetition dictionary for study, tells the learner how many
// are due at which stage and enters repetition mode on Yes.
//
// Its questions run nested event loops, during which the timer can fire and
// commands arrive: a check that starts while one runs returns at once.
class CDueCheck {
public:
    // What the check needs of the program around it.
    class Host {
    public:
        virtual ~Host() = default;
        virtual bool IsRepetitionMode() const = 0;
        virtual void EnterRepetitionMode() = 0;
        // The count "Start to repeat words" looks at (enabled above 2).
        virtual void SetCommandDueCount(int count) = 0;
        // Runs the reminder timer with this period, or stops it with 0.
        virtual void SetReminderTimer(int periodMs) = 0;
        // Whether the learner is looking at the program's window; when not,
        // NotifyDue is told the number of due entries before the first question.
        virtual bool WindowActive() const { return true; }
        virtual void NotifyDue(int due) {}
    };

    enum class Result {
        NotRun,    // repetition mode, nothing due yet, no entries, or the files disagree
        Busy,      // a check is running already
        Declined,  // No to the first question
        TooFew,    // two or fewer entries due: said so
        Entered,   // Yes to the second question
        Postponed, // No to the second question: the timer waits RRepTime minutes
        Failed,    // the schedule or the dictionary could not be read or written: said so
    };

    struct Settings {
        bool useRepeat = true;    // the check runs at start
        bool repAlarm = false;    // the timer goes on after a declined question
        quint32 rrepMinutes = 10; // the timer's period after a decline
    };
    // The reminder timer's period for RRepTime minutes: at least a minute (a
    // period of 0 would ask without pause) and at most what a timer holds.
    static int PeriodMs(quint32 minutes);

    static constexpr int kFirstPeriodMs = 120000;
    static constexpr int kMessageFirstQuestion = 65119;
    static constexpr int kMessageTooFew = 65120;
    static constexpr int kMessageInconsistent = 65115;
    static constexpr int kMessageConvert = 65114;
    static constexpr int kMessageCompleted = 65073;
    static constexpr int kMessageFailed = 66280;

    CDueCheck(CPrompter& prompter, const CStringTable& strings, const CClock& clock);

    // The due check; askFirst puts the first question before counting.
    Result Run(CRepetitionStore* store, bool askFirst, quint32 rrepMinutes, Host& host);
    // Once per run, with the window shown: converts an old "dtrepeat.dat",
    // says when the dictionary and the schedule disagree, then, with
    // repetition on, asks the first question.
    Result StartUp(CRepetitionStore* store, const Settings& settings, Host& host);
    // The reminder timer fired.
    Result Tick(CRepetitionStore* store, const Settings& settings, Host& host);

    bool IsBusy() const { return m_busy; }
    // The learner answered No to the first question; a check that gets past
    // it clears this.
    bool ReminderDeclined() const { return m_declined; }
    // The count of the last check that counted.
    const CDueCount::Result& LastCount() const { return m_last; }

private:
    // After a declined first question: the timer stops, and with "To remind
    // of repeating" runs again at RRepTime minutes.
    void AfterDecline(const Settings& settings, Host& host);
    void ConvertOldFile(CRepetitionStore& store);
    void TellFailure(const QString& what);

    CPrompter& m_prompter;
    const CStringTable& m_strings;
    const CClock& m_clock;
    bool m_busy = false;
    bool m_declined = false;
    CDueCount::Result m_last;
};
