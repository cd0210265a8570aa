/*
 * Drives the due check against a real repetition store in a temporary folder, with scripted
 * answers, a settable clock and a fake host in place of the program. A test fills the schedule
 * through Make, queues the answers, calls Run, StartUp or Tick, and then reads the outcome from
 * the result, the questions asked, the host's records and the points and stages in the store. The
 * entry point matters: Run with askFirst true asks a short reminder question before the counted
 * one, while Run with false goes straight to the counted one. Later tests let a check start inside
 * a question or a progress update, where it must turn away.
 */
#include "dictcontext.h"
#include "duecheck.h"
#include "recordingprogress.h"
#include "repetitionstore.h"
#include "schedulefixture.h"
#include "scriptedprompter.h"
#include "stringtable.h"

#include <QFile>
#include <algorithm>
#include <functional>

namespace {

using Entry = CRepetitionSchedule::Entry;
using Result = CDueCheck::Result;

// The program around the check: records what the check asks of it.
class CFakeHost : public CDueCheck::Host {
public:
    bool IsRepetitionMode() const override { return mode; }
    // Switching mode here makes the fake behave like the program: the next check finds repetition
    // running and returns NotRun.
    void EnterRepetitionMode() override {
        ++entered;
        mode = true;
    }
    void SetCommandDueCount(int count) override { commandDueCount = count; }
    void SetReminderTimer(int periodMs) override { timer.append(periodMs); }
    bool WindowActive() const override { return active; }
    void NotifyDue(int due) override { notified.append(due); }

    bool mode = false;
    bool active = true;
    int entered = 0;
    // Starts at -1, a value no count can have, so that a count of 0 can be told from no call at
    // all.
    int commandDueCount = -1;
    // Periods in the order they were set. A 0 stands for stopping the timer, so a restart shows as
    // a 0 followed by the new period.
    QList<int> timer;
    QList<int> notified;
};

const QString kFirst = QStringLiteral(
    "There has come a time to repeat studied words\n\nDo you want to repeat these words?");
const QString kTooFew =
    QStringLiteral("It is a low amount of records for the repeating (it must be more 2)");

// Fixture that joins the store, the check and their scripted surroundings. The clock stands at
// 11:30 on 15 January 2024 unless a test moves it, so m_past is an hour and a half ago and an
// entry for 12:00 is still ahead.
class DueCheckTest : public ScheduleFixture {
protected:
    void SetUp() override {
        // The base sets up first, because the store is then opened in its folder.
        ScheduleFixture::SetUp();
        m_store = std::make_unique<CRepetitionStore>(m_context, m_clock, m_runStamp, &m_prompter,
                                                     CStringTable::English());
        ASSERT_TRUE(m_store->Open(Folder(), false).Ok());
    }
    // Entries of the given stages, each due at its time.
    void Make(const QList<std::pair<int, qint64>>& entries) {
        // ScheduleLearned adds the record to dictionary and schedule alike, which keeps the two in
        // step; WriteEntry then overwrites the stage and time it was given. Entry i belongs to
        // word "w" plus i only because the store starts out empty, so Make can be called just once
        // in a test.
        for (int i = 0; i < entries.size(); ++i) {
            const QString w = QStringLiteral("w%1").arg(i);
            ASSERT_TRUE(m_store->ScheduleLearned(Record(w), nullptr, false).Ok());
            ASSERT_TRUE(m_store->Schedule()
                            .WriteEntry(i, Entry{entries[i].first, entries[i].second, 0, {}})
                            .Ok());
        }
    }
    // Points show whether a record is marked for study: 255 is a learned record left alone, 0 one
    // that the check has marked.
    int Points(int record) { return m_store->Dictionary().Database().GetPoints(record); }
    int Stage(int i) {
        Entry e;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and does not compile in
        // a function that returns an int.
        EXPECT_TRUE(m_store->Schedule().ReadEntry(i, e).Ok());
        return e.stage;
    }
    // The 10 is the reminder period in minutes, seen as 600000 ms when the timer is set.
    Result Run(bool askFirst) { return m_check.Run(m_store.get(), askFirst, 10, m_host); }

    // Declared before the context and the check, which hold on to it. Members are destroyed in
    // reverse order, so the store goes before the context and the context before the prompter.
    CScriptedPrompter m_prompter;
    CDictContext m_context{&m_prompter, nullptr, &m_clock};
    std::unique_ptr<CRepetitionStore> m_store;
    CDueCheck m_check{m_prompter, CStringTable::English(), m_clock};
    CFakeHost m_host;
    const qint64 m_past = Local(2024, 1, 15, 10, 0);
};

} // namespace

TEST_F(DueCheckTest, ThreeDueOfTheFirstStageAskBothQuestionsAndEnterOnYes) {
    // Three entries are due, the third since yesterday; the stage 2 entry for 12:00 is half an
    // hour ahead and must be left out of every count.
    Make({{1, m_past}, {1, m_past}, {1, m_past - 86400}, {2, Local(2024, 1, 15, 12, 0)}});
    ASSERT_TRUE(m_store->Dictionary().SetPoints(1, 7).Ok()); // studied part of the way
    // One yes for each of the two questions.
    m_prompter.AddAnswer(true);
    m_prompter.AddAnswer(true);
    EXPECT_EQ(Run(true), Result::Entered);
    EXPECT_EQ(m_prompter.Questions(),
              (QStringList{kFirst, "There has come a time to repeat studied words (3 records).\n"
                                   "3 records - 1 repeating (after 30 minutes)\n"
                                   "\nDo you want to repeat these words?"}));
    EXPECT_EQ(m_host.entered, 1);
    EXPECT_EQ(m_host.commandDueCount, 3);
    EXPECT_EQ(m_store->Schedule().LastDueCount(), 3);
    // Due records are marked for study; part-way points stay; the later one is not due.
    EXPECT_EQ(Points(0), 0);
    EXPECT_EQ(Points(1), 7);
    EXPECT_EQ(Points(2), 0);
    EXPECT_EQ(Points(3), 255);
    EXPECT_FALSE(m_check.ReminderDeclined());
    EXPECT_FALSE(m_check.IsBusy());
    EXPECT_TRUE(m_host.timer.isEmpty());

    // In repetition mode the check does nothing.
    m_prompter.Clear();
    // No answers are queued, and all due records are still in the schedule: it is the host's mode
    // alone that stops this run.
    EXPECT_EQ(Run(true), Result::NotRun);
    EXPECT_TRUE(m_prompter.Questions().isEmpty());
}

TEST_F(DueCheckTest, FiveStagesListFourLinesThenADot) {
    // Stages 1, 2, 3, 4 and 6 make five groups. The list ends after four lines, so the two stage 6
    // records appear only in the total of 6 and the dot stands for them.
    Make({{1, m_past}, {2, m_past}, {3, m_past}, {4, m_past}, {6, m_past}, {6, m_past}});
    m_prompter.AddAnswer(false);
    EXPECT_EQ(Run(false), Result::Postponed);
    ASSERT_EQ(m_prompter.Questions().size(), 1);
    EXPECT_EQ(m_prompter.Questions()[0],
              "There has come a time to repeat studied words (6 records).\n"
              "1 records - 1 repeating (after 30 minutes)\n"
              "1 records - 2 repeating (after 1 hours)\n"
              "1 records - 3 repeating (after 9 hours)\n"
              "1 records - 4 repeating (after 1 days)\n"
              ".\nDo you want to repeat these words?");
    // No: the reminder timer is stopped and set to RRepTime minutes.
    EXPECT_EQ(m_host.timer, (QList<int>{0, 600000}));
    EXPECT_EQ(m_host.entered, 0);
}

TEST_F(DueCheckTest, ADeclinedFirstQuestionLeavesTheCommandItsSecondQuestion) {
    Make({{1, m_past}, {1, m_past}, {1, m_past}});
    m_prompter.AddAnswer(false);
    EXPECT_EQ(Run(true), Result::Declined);
    EXPECT_TRUE(m_check.ReminderDeclined());
    // The count reaches the command even though the user said no, so it is done before the
    // question is answered or in spite of the answer.
    EXPECT_EQ(m_host.commandDueCount, 3);
    EXPECT_EQ(Points(0), 255) << "nothing is marked before the count";
    // Run itself leaves the timer alone after a first no; setting it is up to StartUp and Tick.
    EXPECT_TRUE(m_host.timer.isEmpty());

    // The command skips the first question and still counts and asks.
    m_prompter.Clear();
    m_prompter.AddAnswer(true);
    EXPECT_EQ(Run(false), Result::Entered);
    ASSERT_EQ(m_prompter.Questions().size(), 1);
    EXPECT_TRUE(m_prompter.Questions()[0].startsWith(
        "There has come a time to repeat studied words (3 records).\n"));
    // Getting through to the second question and entering takes back the earlier refusal.
    EXPECT_FALSE(m_check.ReminderDeclined());
    EXPECT_EQ(Points(2), 0);
}

TEST_F(DueCheckTest, AnEntryPastTheLastStageInUseEndsAndIsNotCounted) {
    // With three stages in use, entry 0 is due but past the last stage: it ends at stage 0 and
    // keeps its 255 points. Entries 1 to 3 are counted, which makes 3, just enough to ask. Entry 4
    // is past the last stage too but not due until tomorrow, so it is not touched.
    Make({{5, m_past}, {1, m_past}, {3, m_past}, {2, m_past}, {5, Local(2024, 1, 16, 9, 0)}});
    // Stages are changed by editing a copy and handing it back, and the new limit has to be in
    // place before the check runs.
    CRepetitionSchedule::StageTable table = m_store->Schedule().Stages();
    table.maxRep = 3;
    ASSERT_TRUE(m_store->Schedule().SetStages(table).Ok());
    m_prompter.AddAnswer(true);
    EXPECT_EQ(Run(false), Result::Entered);
    EXPECT_EQ(Stage(0), 0);
    EXPECT_EQ(Points(0), 255);
    EXPECT_EQ(Stage(4), 5) << "not due yet: left for a later check";
    EXPECT_EQ(m_host.commandDueCount, 3);
    EXPECT_TRUE(m_prompter.Questions()[0].contains("(3 records)"));
}

TEST_F(DueCheckTest, TwoOrFewerDueSaySoAndStayOutOfRepetition) {
    // Two entries are due and one is half an hour ahead. Two is the largest number that is still
    // too few; three would lead to the second question.
    Make({{1, m_past}, {1, m_past}, {1, Local(2024, 1, 15, 12, 0)}});
    m_prompter.AddAnswer(true);
    EXPECT_EQ(Run(true), Result::TooFew);
    EXPECT_EQ(m_prompter.Questions(), QStringList{kFirst});
    EXPECT_EQ(m_prompter.Messages(), QStringList{kTooFew});
    // The command still shows the 2 due records, although repetition is not entered.
    EXPECT_EQ(m_host.commandDueCount, 2);
    EXPECT_EQ(m_host.entered, 0);
    EXPECT_FALSE(m_check.IsBusy());
}

TEST_F(DueCheckTest, NothingIsAskedBeforeMinDateWithoutEntriesOrWithFilesThatDisagree) {
    // No entries.
    EXPECT_EQ(Run(true), Result::NotRun);
    // Learned in this run and settled now: due in 30 minutes, and min_date says so.
    for (const char* w : {"a", "b", "c"})
        ASSERT_TRUE(m_store->ScheduleLearned(Record(w), nullptr, false).Ok());
    // Settling gives the words learned in this run their due time, 11:30 plus the 30 minutes of
    // stage 1. Make has no need of it, as it writes the times itself.
    ASSERT_TRUE(m_store->Schedule().SettleRun().Ok());
    ASSERT_EQ(m_store->Schedule().MinDate(), Local(2024, 1, 15, 12, 0));
    EXPECT_EQ(Run(true), Result::NotRun);
    EXPECT_TRUE(m_prompter.Questions().isEmpty());
    // Exactly min_date is already late enough: the check now asks, where it was silent before.
    m_clock.Set(At(2024, 1, 15, 12, 0));
    m_prompter.AddAnswer(false);
    EXPECT_EQ(Run(true), Result::Declined);
    // A record too many in the dictionary: the two disagree.
    m_prompter.Clear();
    // Only the dictionary grows, to 4 records against 3 entries. Run stays silent about this;
    // StartUp is the one that tells the user.
    ASSERT_TRUE(m_store->Dictionary().Append("x", "y", "z").Ok());
    EXPECT_EQ(Run(true), Result::NotRun);
    EXPECT_TRUE(m_prompter.Questions().isEmpty());
    EXPECT_TRUE(m_prompter.Messages().isEmpty());
}

TEST_F(DueCheckTest, ACheckStartedDuringTheQuestionsReturnsAtOnce) {
    Make({{1, m_past}, {1, m_past}, {1, m_past}});
    // The timer fires while the first question waits for an answer.
    class CNestingPrompter : public CScriptedPrompter {
    public:
        bool Ask(const QString& text) override {
            // The nested check runs before the question is recorded and answered, just as a timer
            // event would while a dialog is open. If it were not turned away, it would ask in turn
            // and recurse without end.
            if (nested)
                inner.append(nested());
            return CScriptedPrompter::Ask(text);
        }
        std::function<Result()> nested;
        QList<Result> inner;
    } prompter;
    // The test needs its own check, bound to the nesting prompter. The prompter must exist first
    // and gets its callback afterwards, because the callback refers to the check.
    CDueCheck check(prompter, CStringTable::English(), m_clock);
    prompter.nested = [&] { return check.Run(m_store.get(), true, 10, m_host); };
    prompter.AddAnswer(true);
    prompter.AddAnswer(false);
    EXPECT_EQ(check.Run(m_store.get(), true, 10, m_host), Result::Postponed);
    // One Busy for each question of the outer run: the check stays busy from the first question
    // through the second.
    EXPECT_EQ(prompter.inner, (QList<Result>{Result::Busy, Result::Busy}));
    EXPECT_EQ(prompter.Questions().size(), 2) << "the nested checks asked nothing";
    EXPECT_FALSE(check.IsBusy()) << "cleared on the way out";
    // With the callback gone the third run is a plain one, and Declined shows that the check works
    // again.
    prompter.nested = nullptr;
    prompter.AddAnswer(false);
    EXPECT_EQ(check.Run(m_store.get(), true, 10, m_host), Result::Declined);
}

TEST_F(DueCheckTest, StartUpAndTickFollowTheReminderSettings) {
    Make({{1, m_past}, {1, m_past}, {1, m_past}});
    CDueCheck::Settings settings;
    settings.rrepMinutes = 25;
    // Repetition off: nothing asked at start.
    settings.useRepeat = false;
    EXPECT_EQ(m_check.StartUp(m_store.get(), settings, m_host), Result::NotRun);
    EXPECT_TRUE(m_prompter.Questions().isEmpty());
    // Declined at start without "To remind of repeating": the timer stops.
    settings.useRepeat = true;
    m_prompter.AddAnswer(false);
    // The 0 stops the timer and no period follows, so no further reminder comes in this session.
    EXPECT_EQ(m_check.StartUp(m_store.get(), settings, m_host), Result::Declined);
    EXPECT_EQ(m_host.timer, QList<int>{0});
    // A tick (which does not look at "UseRepeat") declined with it: RRepTime.
    settings.useRepeat = false;
    settings.repAlarm = true;
    m_host.timer.clear();
    m_prompter.AddAnswer(false);
    EXPECT_EQ(m_check.Tick(m_store.get(), settings, m_host), Result::Declined);
    // Stopped first, then set to 25 minutes, which is 1500000 ms.
    EXPECT_EQ(m_host.timer, (QList<int>{0, 25 * 60000}));
    // A tick with nothing due leaves the timer running at its period.
    m_host.timer.clear();
    m_prompter.Clear();
    m_prompter.AddAnswer(true);
    m_prompter.AddAnswer(true);
    // A tick that ends in Entered makes no timer call, in contrast to the declined one above.
    EXPECT_EQ(m_check.Tick(m_store.get(), settings, m_host), Result::Entered);
    EXPECT_TRUE(m_host.timer.isEmpty());
}

TEST(DueCheckPeriod, TheReminderPeriodIsAtLeastAMinuteAndFitsATimer) {
    // Zero minutes is raised to one minute. The largest unsigned value is capped at the top of
    // int, since no more than 35791 whole minutes fit in one as milliseconds.
    EXPECT_EQ(CDueCheck::PeriodMs(0), 60000);
    EXPECT_EQ(CDueCheck::PeriodMs(10), 600000);
    EXPECT_EQ(CDueCheck::PeriodMs(0xFFFFFFFFu), std::numeric_limits<int>::max());
}

TEST_F(DueCheckTest, StartUpTellsOfFilesThatDisagree) {
    Make({{1, m_past}});
    // Two dictionary records now stand against one schedule entry.
    ASSERT_TRUE(m_store->Dictionary().Append("x", "y", "z").Ok());
    CDueCheck::Settings settings;
    EXPECT_EQ(m_check.StartUp(m_store.get(), settings, m_host), Result::NotRun);
    ASSERT_EQ(m_prompter.Messages().size(), 1);
    EXPECT_TRUE(m_prompter.Messages()[0].startsWith("Error of records in repeating system.\n"));
    EXPECT_TRUE(m_prompter.Questions().isEmpty());
}

TEST_F(DueCheckTest, StartUpDoesNotAdviseARebuildForAnUnreadableSchedule) {
    Make({{1, m_past}});
    // The store has to let go of its files before the schedule is overwritten. The inner block
    // then closes the file, so its text is on disk when the store opens it again.
    m_store->Close();
    {
        QFile f(QDir(Folder()).filePath("dtrepeat.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no schedule here\r\n");
    }
    ASSERT_FALSE(m_store->Open(Folder(), false).Ok());
    // Opening fails, yet the store counts as loaded, so StartUp has to tell this state from mere
    // disagreement in the number of records and keep quiet.
    ASSERT_TRUE(m_store->IsLoaded());
    CDueCheck::Settings settings;
    m_check.StartUp(m_store.get(), settings, m_host);
    EXPECT_TRUE(m_prompter.Messages().isEmpty());
    EXPECT_TRUE(m_prompter.Questions().isEmpty());
}

TEST_F(DueCheckTest, StartUpConvertsTheOldScheduleOnYes) {
    Make({{1, m_past}});
    // An old schedule of one entry of stage 2, due now, for the one record.
    QByteArray old(52 + 16, '\0');
    auto put32 = [&](int at, qint64 v) {
        for (int b = 0; b < 4; ++b)
            old[at + b] = char((quint32(v) >> (8 * b)) & 0xFF);
    };
    put32(0, 1);
    old[12] = 6;
    old[41] = 30; // stage 1: 30 minutes
    old[34 + 1] = 1;
    old[52] = 2;
    put32(56, m_past);
    const QString oldPath = QDir(Folder()).filePath("dtrepeat.dat");
    {
        QFile f(oldPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    CDueCheck::Settings settings;
    // With repetition off StartUp asks nothing about due records, so each question counted below
    // is about the conversion.
    settings.useRepeat = false;
    // No: both files stay and the question comes again.
    m_prompter.AddAnswer(false);
    m_check.StartUp(m_store.get(), settings, m_host);
    EXPECT_TRUE(QFile::exists(oldPath));
    m_prompter.AddAnswer(true);
    m_check.StartUp(m_store.get(), settings, m_host);
    EXPECT_EQ(m_prompter.Questions().size(), 2);
    EXPECT_TRUE(m_prompter.Questions()[1].startsWith("Convert 'dtrepeat.dat'"));
    EXPECT_FALSE(QFile::exists(oldPath));
    EXPECT_EQ(m_prompter.Messages(), QStringList{"Operation completed."});
    // Make had written stage 1, so a 2 can only come from the old file. That entry carries no
    // word; "w0" shows that it was joined to the dictionary record.
    EXPECT_EQ(Stage(0), 2);
    CRepetitionSchedule::NewRecord r;
    ASSERT_TRUE(m_store->Schedule().ReadRecord(0, r).Ok());
    EXPECT_EQ(r.field1, "w0");
}

TEST_F(DueCheckTest, AReminderWhileTheWindowIsNotActiveIsAlsoNotified) {
    Make({{1, m_past}, {1, m_past}, {2, m_past}, {1, Local(2024, 1, 16, 9, 0)}});
    // The window stays inactive for the next run too. That run adds no notification because it is
    // the command, and the third adds none because the window is active.
    m_host.active = false;
    m_prompter.AddAnswer(false);
    EXPECT_EQ(Run(true), Result::Declined);
    EXPECT_EQ(m_host.notified, QList<int>{3});
    // Not for the command, nor with the window active.
    m_prompter.AddAnswer(false);
    EXPECT_EQ(Run(false), Result::Postponed);
    m_host.active = true;
    m_prompter.AddAnswer(false);
    Run(true);
    EXPECT_EQ(m_host.notified, QList<int>{3});
}

// Packing and rebuilding show their progress, and the events that the
// progress window lets run cannot start a due check meanwhile.
TEST_F(DueCheckTest, PackingAndRebuildingShowProgressAndTheCheckWaitsMeanwhile) {
    Make({{0, m_past}, {1, m_past}, {0, m_past}, {1, m_past}, {1, m_past}});
    class CCheckingProgress : public CRecordingProgress {
    public:
        void SetPos(int pos) override {
            // The position is recorded first; then a due check starts, as a timer event could
            // while the progress window handles events.
            CRecordingProgress::SetPos(pos);
            if (during)
                seen.append(during());
        }
        std::function<Result()> during;
        QList<Result> seen;
    };
    CCheckingProgress packing;
    packing.during = [&] { return Run(true); };
    ASSERT_TRUE(m_store->Pack(&packing).Ok());
    EXPECT_TRUE(packing.CancelHidden());
    // The range is twice the five entries. Packing removes the two of stage 0 and leaves 3, so the
    // rebuild below counts to 3.
    EXPECT_EQ(packing.High(), 10);
    EXPECT_EQ(packing.Pos(), 10);
    EXPECT_TRUE(std::is_sorted(packing.Positions().begin(), packing.Positions().end()));
    EXPECT_FALSE(packing.seen.isEmpty());
    // Each check started during packing must return Busy. One that got through would read a store
    // whose dictionary and schedule are half changed.
    EXPECT_EQ(packing.seen.count(Result::Busy), packing.seen.size());
    EXPECT_EQ(m_store->Schedule().Count(), 3);
    EXPECT_TRUE(m_store->Consistent());

    CCheckingProgress rebuilding;
    rebuilding.during = packing.during;
    ASSERT_TRUE(m_store->Rebuild(&rebuilding).Ok());
    EXPECT_TRUE(rebuilding.CancelHidden());
    EXPECT_EQ(rebuilding.High(), 3);
    EXPECT_EQ(rebuilding.Pos(), 3);
    EXPECT_EQ(rebuilding.seen.count(Result::Busy), rebuilding.seen.size());
    EXPECT_TRUE(m_store->Consistent());
    EXPECT_TRUE(m_prompter.Questions().isEmpty());
    EXPECT_FALSE(m_store->IsBusy());
    // The same call works once the store is free. No answer is queued, which counts as a no, so
    // Declined shows that the three entries are still due.
    EXPECT_EQ(Run(true), Result::Declined);
}
