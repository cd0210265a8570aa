/*
 * Exercises the repetition reminders of the main window inside the test process, without waiting
 * for real time. The fixture builds a document and, where needed, a window on a settable clock, a
 * prompter that records questions and a double that records planned program starts. A test calls
 * MakeDoc first, since LearnThree and Frame both work on that document, then moves the clock and
 * checks the questions, the timer period or the recorded starts.
 */
#include "commandids.h"
#include "desktopnotifier.h"
#include "mainframe.h"
#include "recordingtimedstart.h"
#include "repetitionstore.h"
#include "study/lessonfixture.h"
#include "zkview.h"

#include <QTest>
#include <ctime>

namespace {

const QString kFirst = QStringLiteral(
    "There has come a time to repeat studied words\n\nDo you want to repeat these words?");

class CFakeNotifier : public CDesktopNotifier {
public:
    // Joins both parts with a bar, so one string comparison covers title and text.
    bool Notify(const QString& summary, const QString& body) override {
        notices.append(summary + u'|' + body);
        return true;
    }
    QStringList notices;
};

// The main window over a document whose repetition schedule holds three
// records learned half an hour ago; the document starts the program again
// through a recording double.
class RemindersTest : public LessonFixture {
protected:
    void SetUp() override {
        LessonFixture::SetUp();
        // qgetenv gives an empty array for an unset variable as well as an empty one, so TearDown
        // needs this flag to know whether to restore or unset.
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        m_oldZone = qgetenv("TZ");
        qputenv("TZ", "UTC");
        // Changing the environment alone does not make the C library take up the new zone; tzset
        // does.
        tzset();
    }
    void TearDown() override {
        // The window was built on *doc, so it goes first. The document is reset here because the
        // base fixture's members outlive those of this class, and doc was given the address of
        // timed.
        frame.reset();
        doc.reset();
        if (m_hadZone)
            qputenv("TZ", m_oldZone);
        else
            qunsetenv("TZ");
        tzset();
    }

    // Uses the same registry file and data folder at each call, so a second document in one test
    // finds the schedule the first one left. Reset doc before calling again: the registry it was
    // given is replaced before the document is.
    CZKDoc& MakeDoc(bool repAlarm) {
        registry = std::make_unique<CRegistry>(Path("registry.reg"));
        registry->Load();
        doc = std::make_unique<CZKDoc>(CZKDoc::Services{*registry, prompter, clock, random, nullptr,
                                                        strings, Path("data"), &chooser, &timed});
        doc->settings.remindOfRepeats = repAlarm ? 1 : 0;
        doc->settings.reminderInterval = 25;
        return *doc;
    }
    CMainFrame& Frame(bool show = true) {
        frame = std::make_unique<CMainFrame>(*doc, strings);
        frame->resize(480, 640);
        if (show)
            frame->show();
        return *frame;
    }
    // Needs a document from MakeDoc. A failed ASSERT only leaves this helper, not the test that
    // called it.
    void LearnThree() {
        CRepetitionStore* store = doc->RepetitionStore();
        ASSERT_NE(store, nullptr);
        for (const char* w : {"eins", "zwei", "drei"}) {
            const QString word = QString::fromLatin1(w);
            ASSERT_TRUE(store
                            ->ScheduleLearned({word, QString(), word + "-t", QString(), {4, 0, 0}},
                                              nullptr, false)
                            .Ok());
        }
        ASSERT_TRUE(store->Schedule().SettleRun().Ok());
    }
    CZKView& View() { return *frame->View(); }

    CRecordingTimedStart timed;
    std::unique_ptr<CMainFrame> frame;

private:
    QByteArray m_oldZone;
    bool m_hadZone = false;
};

} // namespace

TEST_F(RemindersTest, TheReminderTimerAsksAndRepetitionStopsAndRestartsIt) {
    MakeDoc(false);
    LearnThree();
    Frame();
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(4)));
    View().Render();
    ASSERT_EQ(View().ReminderPeriod(), CZKView::kFirstReminderMs);

    // Not due yet: a tick asks nothing and the timer runs on.
    prompter.Clear();
    // The clock has not moved since the words were learned, so the check runs and finds nothing
    // due.
    frame->Reminders().Tick();
    EXPECT_TRUE(prompter.Questions().isEmpty());
    EXPECT_EQ(View().ReminderPeriod(), CZKView::kFirstReminderMs);

    // Half an hour later the timer's tick asks both questions; Yes repeats.
    clock.AddSeconds(31 * 60);
    // Cuts the period to 5 ms so that the real timer fires inside qWaitFor, which runs the event
    // loop. No answer is queued, so the test relies on the prompter saying Yes by default.
    View().SetReminderTimer(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return doc->IsRepetitionMode(); }, 3000));
    ASSERT_EQ(prompter.Questions().size(), 2);
    EXPECT_EQ(prompter.Questions()[0], kFirst);
    EXPECT_TRUE(prompter.Questions()[1].startsWith(
        "There has come a time to repeat studied words (3 records).\n"));
    EXPECT_EQ(View().ReminderPeriod(), 0) << "stopped while words are repeated";

    // Leaving repetition mode starts it again at 2 minutes.
    ASSERT_TRUE(frame->RunCommand(CommandId::StartToRepeat));
    // The same command that starts repetition ends it when the mode is already on.
    EXPECT_FALSE(doc->IsRepetitionMode());
    EXPECT_EQ(View().ReminderPeriod(), CZKView::kFirstReminderMs);
}

TEST_F(RemindersTest, AfterADeclineTheCommandAsksOnlyTheSecondQuestion) {
    MakeDoc(true);
    LearnThree();
    Frame();
    clock.AddSeconds(31 * 60);
    // The one No goes to the first question, which ends the check as Declined.
    prompter.AddAnswer(false);
    EXPECT_EQ(frame->Reminders().Tick(), CDueCheck::Result::Declined);
    // "To remind of repeating": the timer asks again in RRepTime minutes.
    EXPECT_EQ(View().ReminderPeriod(), 25 * 60000);
    frame->UpdateCommandState();
    // Drops the question of the tick, so the count of one below covers the command alone.
    prompter.Clear();
    prompter.AddAnswer(false);
    ASSERT_TRUE(frame->RunCommand(CommandId::StartToRepeat));
    ASSERT_EQ(prompter.Questions().size(), 1);
    EXPECT_TRUE(prompter.Questions()[0].startsWith(
        "There has come a time to repeat studied words (3 records).\n"));
    EXPECT_FALSE(doc->IsRepetitionMode());
    EXPECT_EQ(View().ReminderPeriod(), 25 * 60000);
}

TEST_F(RemindersTest, AReminderWhileTheWindowIsNotActiveGoesToTheDesktopToo) {
    MakeDoc(false);
    LearnThree();
    // A window that is never shown cannot be the active one, which is the case tested here.
    Frame(false);
    CFakeNotifier notifier;
    frame->Reminders().SetNotifier(&notifier);
    clock.AddSeconds(31 * 60);
    prompter.AddAnswer(false);
    frame->Reminders().StartUp();
    EXPECT_EQ(notifier.notices,
              QStringList{"Words to repeat|3 learned words are due for repetition."});
    EXPECT_EQ(prompter.Questions(), QStringList{kFirst});
}

TEST_F(RemindersTest, ClosingRegistersTheNextStartWithRemindersOn) {
    // Off: nothing registered.
    MakeDoc(false);
    LearnThree();
    doc->Close();
    EXPECT_TRUE(timed.calls.isEmpty());
    doc.reset();

    // On, with the three records due at 12:00 on the fixed clock's day: ten
    // seconds after their time.
    MakeDoc(true);
    // Read before Close, while the store is open; the expected start is derived from it.
    const qint64 minDate = doc->RepetitionStore()->Schedule().MinDate();
    ASSERT_GT(minDate, clock.Now().toSecsSinceEpoch());
    doc->settings.prefs.quietStartHour = 0;
    doc->settings.prefs.quietEndHour = 0;
    doc->Close();
    ASSERT_EQ(timed.calls.size(), 1);
    EXPECT_EQ(timed.calls[0].toSecsSinceEpoch(), minDate + 10);
    doc.reset();

    // Nothing due ahead: RRepTime minutes from now.
    clock.AddSeconds(24 * 3600);
    MakeDoc(true);
    doc->Close();
    ASSERT_EQ(timed.calls.size(), 2);
    EXPECT_EQ(timed.calls[1], clock.Now().addSecs(25 * 60));
}
