/*
 * Tests the counting of due entries, the report and questions built from it, and the choice of
 * when the program should be started next. Counting goes from a schedule and a clock to a result,
 * which the text functions turn into lines without looking at the schedule again. The start time
 * takes a path of its own: NextStart derives it from min_date or the reminder period,
 * OutOfQuietTime may move it, and Arm hands it to the registration. All times are local ones set
 * against a clock that the fixture puts at 11:30 on 15 January 2024.
 */
#include "duecount.h"
#include "recordingtimedstart.h"
#include "remindertime.h"
#include "schedulefixture.h"
#include "stringtable.h"
#include "systemdtimedstart.h"

#include <QFileInfo>

namespace {

using Entry = CRepetitionSchedule::Entry;

class DueCountTest : public ScheduleFixture {
protected:
    // A schedule whose entries have the given stages and due times.
    void Make(CRepetitionSchedule& s, const QList<std::pair<int, qint64>>& entries) {
        // Opened without a check for earlier entries, so entry i matches list position i only in
        // an empty folder.
        ASSERT_TRUE(s.Open(Folder(), false).Ok());
        for (int i = 0; i < entries.size(); ++i) {
            ASSERT_TRUE(s.Add(Record(QStringLiteral("w%1").arg(i))).Ok());
            ASSERT_TRUE(s.WriteEntry(i, Entry{entries[i].first, entries[i].second, 0, {}}).Ok());
        }
    }
};

} // namespace

TEST_F(DueCountTest, EntriesAreDueFromTheirTimeOnPerStage) {
    CRepetitionSchedule s(m_clock, m_runStamp);
    const qint64 now = Local(2024, 1, 15, 11, 30);
    Make(s, {{1, now},         // due exactly now
             {1, now - 86400}, // due since yesterday
             {3, now - 60},
             {0, now - 60},                     // finished
             {7, now - 60},                     // past max_rep 6
             {2, Local(2024, 1, 15, 14, 5)},    // later today
             {4, Local(2024, 1, 15, 12, 45)},   // the next one
             {9, Local(2024, 1, 15, 11, 35)}}); // past max_rep, not a next
    CDueCount::Result r;
    ASSERT_TRUE(CDueCount::Count(s, m_clock, r).Ok());
    EXPECT_EQ(r.due, 3);
    // Index 0 holds stage 1, so the 2 and the 1 belong to stages 1 and 3.
    EXPECT_EQ(r.perStage, (std::array<int, 7>{2, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(r.entries, (QList<int>{0, 1, 2}));
    // Only entry 4 is retired: stage 7 is past the limit and its time has come. The stage 9 entry
    // is past the limit as well, but due at 11:35, so it is neither retired yet nor offered as the
    // next one.
    EXPECT_EQ(r.retired, (QList<int>{4}));
    // The earliest time ahead among the stages in use: 12:45 comes before 14:05, and 11:35 does
    // not count.
    EXPECT_EQ(r.next, Local(2024, 1, 15, 12, 45));
    EXPECT_EQ(CDueCount::DueLines(r), (QStringList{"stage 1: 2 due", "stage 3: 1 due", "3 due now",
                                                   "next: 2024-01-15 12:45"}));

    // A minute before, the entry due at 11:30 is the next one.
    m_clock.Set(At(2024, 1, 15, 11, 29, 59));
    // The result is used again and must be replaced, not added to. Entries 1 and 2 are still due,
    // the latter since 11:29:00, so the count is 2 and not 5.
    ASSERT_TRUE(CDueCount::Count(s, m_clock, r).Ok());
    EXPECT_EQ(r.due, 2);
    EXPECT_EQ(r.next, now);
}

TEST_F(DueCountTest, NothingDueAndNothingAhead) {
    CRepetitionSchedule s(m_clock, m_runStamp);
    // A finished entry, although its time is long past, is neither due nor next.
    Make(s, {{0, Local(2024, 1, 1, 0, 0)}});
    CDueCount::Result r;
    ASSERT_TRUE(CDueCount::Count(s, m_clock, r).Ok());
    EXPECT_EQ(CDueCount::DueLines(r), (QStringList{"0 due now", "next: none"}));

    CRepetitionSchedule missing(m_clock, m_runStamp);
    QTemporaryDir empty;
    // Opening to read creates nothing, so the folder without a schedule gives an error that names
    // the expected path. The schedule then stays closed, and counting it reports NotOpen.
    const auto out = missing.OpenToRead(empty.path());
    EXPECT_EQ(CDueCount::DueError(out),
              empty.filePath("dtrepeat.ini") + QStringLiteral(": there is no repetition schedule"));
    EXPECT_EQ(CDueCount::Count(missing, m_clock, r).status, CRepetitionSchedule::Status::NotOpen);
}

TEST_F(DueCountTest, TheDueReportPrintsTheCountOrOneErrorLine) {
    QStringList lines;
    // The return value is 2 for an error and 0 for a report. The list is replaced on each call, as
    // the same one serves all three.
    EXPECT_EQ(CDueCount::DueReport(Folder(), m_clock, lines), 2);
    EXPECT_EQ(lines, QStringList{Path() + ": there is no repetition schedule"});
    EXPECT_FALSE(QFileInfo::exists(Path())) << "nothing is created";
    {
        // The block ends the life of the schedule before its file is read back and reported on.
        CRepetitionSchedule s(m_clock, m_runStamp);
        Make(s, {{2, Local(2024, 1, 15, 9, 0)}, {1, Local(2024, 1, 16, 7, 5)}});
    }
    const QByteArray before = FileBytes(Path());
    EXPECT_EQ(CDueCount::DueReport(Folder(), m_clock, lines), 0);
    EXPECT_EQ(lines, (QStringList{"stage 2: 1 due", "1 due now", "next: 2024-01-16 07:05"}));
    // A report must leave the file byte for byte as it was and make no backup.
    EXPECT_EQ(FileBytes(Path()), before);
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("dtrepeat.bak")));

    QByteArray damaged = before;
    // The four spaces stand in for ",7,5)" less its bracket, so the text keeps its 19 characters
    // and nothing after it moves. The entry is the second one, which the file numbers from 1 as
    // rec-2.
    damaged.replace(Utf16Le("TIME(2024,1,16,7,5)"), Utf16Le("TIME(2024,1,16)    "));
    ASSERT_TRUE(WriteBytes(Path(), damaged));
    EXPECT_EQ(CDueCount::DueReport(Folder(), m_clock, lines), 2);
    EXPECT_EQ(lines, QStringList{Path() +
                                 ": the repetition schedule is damaged in [rec-2], key date_rep"});
    EXPECT_EQ(FileBytes(Path()), damaged);
}

TEST_F(DueCountTest, TheSecondQuestionListsStagesWithTheirIntervals) {
    const CStringTable& strings = CStringTable::English();
    const auto table = CRepetitionSchedule::StageTable::Defaults();
    CDueCount::Result three;
    three.due = 3;
    // With a single stage the list ends in an empty line before the question, instead of the dot
    // that marks a shortened list.
    three.perStage = {3, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(CDueCount::Question(three, table, strings),
              QStringLiteral("There has come a time to repeat studied words (3 records).\n"
                             "3 records - 1 repeating (after 30 minutes)\n"
                             "\nDo you want to repeat these words?"));

    CDueCount::Result five;
    five.due = 9;
    // Five stages have due records, 9 in all. Stage 3 has none and gets no line; after stages 1,
    // 2, 4 and 5 the limit of four lines is reached, so a dot replaces the 4 records of stage 6.
    five.perStage = {1, 2, 0, 1, 1, 4, 0};
    auto mixed = table;
    // Index 5 is the sixth stage. Its changed interval does not show in the expected text, because
    // the list stops before it.
    mixed.stages[5] = {7, 2, 3, 4};
    EXPECT_EQ(CDueCount::StageList(five, mixed, strings),
              QStringLiteral("1 records - 1 repeating (after 30 minutes)\n"
                             "2 records - 2 repeating (after 1 hours)\n"
                             "1 records - 4 repeating (after 1 days)\n"
                             "1 records - 5 repeating (after 3 days)\n"
                             "."));
}

TEST_F(DueCountTest, TheQuietTimeMovesAStartToItsEnd) {
    struct Case {
        const char* what;
        CReminderTime::QuietTime quiet;
        qint64 start;
        qint64 expected;
    };
    // From 0:00 to 8:30. Both ends lie outside: a start at exactly 0:00 or 8:30 stays, while
    // 0:01:05 moves to 8:30:05. The seconds are kept in a move. A span over midnight, such as
    // 22:00 to 7:00, moves neither of the starts tried here.
    const CReminderTime::QuietTime night{0, 0, 8, 30};
    const Case cases[] = {
        {"inside", night, Local(2024, 1, 15, 3, 15, 20), Local(2024, 1, 15, 8, 30, 20)},
        {"at its end", night, Local(2024, 1, 15, 8, 30), Local(2024, 1, 15, 8, 30)},
        {"at its start", night, Local(2024, 1, 15, 0, 0), Local(2024, 1, 15, 0, 0)},
        {"a minute after its start", night, Local(2024, 1, 15, 0, 1, 5),
         Local(2024, 1, 15, 8, 30, 5)},
        {"after it", night, Local(2024, 1, 15, 17, 0), Local(2024, 1, 15, 17, 0)},
        {"over midnight, at night",
         {22, 0, 7, 0},
         Local(2024, 1, 15, 3, 0),
         Local(2024, 1, 15, 3, 0)},
        {"over midnight, late",
         {22, 0, 7, 0},
         Local(2024, 1, 15, 23, 0),
         Local(2024, 1, 15, 23, 0)},
        {"summer time", night, Local(2024, 7, 1, 6, 0), Local(2024, 7, 1, 8, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CReminderTime::OutOfQuietTime(c.start, c.quiet), c.expected);
    }
}

TEST_F(DueCountTest, TheNextStartFollowsMinDateOrTheReminderPeriod) {
    const qint64 now = Local(2024, 1, 15, 11, 30);
    EXPECT_EQ(CReminderTime::NextStart(0, now, 10), now + 600) << "nothing scheduled";
    // A min_date equal to now is no longer ahead, so the period of 10 minutes applies. One an hour
    // ahead gives that time plus 10 seconds.
    EXPECT_EQ(CReminderTime::NextStart(now, now, 10), now + 600);
    EXPECT_EQ(CReminderTime::NextStart(now + 3600, now, 10), now + 3610);
}

TEST_F(DueCountTest, TheTimerUnitCarriesTheStartOutOfTheQuietTime) {
    const auto calendar = [](qint64 t, CReminderTime::QuietTime quiet) {
        const QString text = CSystemdTimedStart::TimerText(
            QDateTime::fromSecsSinceEpoch(CReminderTime::OutOfQuietTime(t, quiet)));
        // Takes what follows "OnCalendar=" and cuts it at the end of the line, which leaves the
        // bare date and time.
        return text.section(QStringLiteral("OnCalendar="), 1).section(u'\n', 0, 0);
    };
    EXPECT_EQ(calendar(Local(2024, 1, 15, 3, 15, 20), {0, 0, 8, 30}), "2024-01-15 08:30:20");
    EXPECT_EQ(calendar(Local(2024, 1, 15, 3, 15, 20), {22, 0, 7, 0}), "2024-01-15 03:15:20");
}

TEST_F(DueCountTest, CloseRegistersTheNextStartOnlyWithRemindersOn) {
    const qint64 now = Local(2024, 1, 15, 11, 30);
    CReminderTime::Reminders on;
    on.repAlarm = true;
    on.rrepMinutes = 25;
    CRecordingTimedStart start;
    // Starts at -1 so that the 0 expected with reminders off is known to have been written by Arm.
    qint64 when = -1;

    // Off: nothing is registered.
    for (auto [useRepeat, repAlarm] : {std::pair{true, false}, {false, true}}) {
        CReminderTime::Reminders off = on;
        off.useRepeat = useRepeat;
        off.repAlarm = repAlarm;
        CReminderTime::Arm(start, now + 3600, now, off, &when);
        EXPECT_EQ(when, 0);
    }
    EXPECT_TRUE(start.calls.isEmpty());

    // Nothing scheduled (min_date 0): RRepTime minutes from now.
    EXPECT_EQ(CReminderTime::Arm(start, 0, now, on, &when).status, CTimedStart::Status::Registered);
    EXPECT_EQ(start.registered, QDateTime::fromSecsSinceEpoch(now + 25 * 60));
    // min_date ahead: 10 seconds after it.
    CReminderTime::Arm(start, Local(2024, 1, 16, 9, 0), now, on, &when);
    EXPECT_EQ(when, Local(2024, 1, 16, 9, 0, 10));
    EXPECT_EQ(start.registered.toSecsSinceEpoch(), when);
    // Due in the night: at the end of the quiet time.
    CReminderTime::Arm(start, Local(2024, 1, 16, 3, 15, 10), now, on, &when);
    // The 10 seconds are added first, giving 3:15:20, and only then is the start moved to 8:30
    // with its seconds kept.
    EXPECT_EQ(when, Local(2024, 1, 16, 8, 30, 20));
    // A failing registration is handed back to be told.
    start.result = CTimedStart::Status::CannotRegister;
    EXPECT_FALSE(CReminderTime::Arm(start, 0, now, on).Ok());
    // Three registrations and the failing one; the two rounds with reminders off never reached the
    // recorder.
    EXPECT_EQ(start.calls.size(), 4);
}
