#include "study/exercisefixture.h"

#include <QTest>

namespace {

constexpr int kCard = 1;

class ReminderTimerTest : public ExerciseFixture {};

} // namespace

TEST_F(ReminderTimerTest, RunsTwoMinutesFromTheFirstPaintAndTakesNewPeriods) {
    Open(Write(Plain(3)), kCard);
    EXPECT_EQ(screen->ReminderPeriod(), 0) << "not before the first paint";
    Shot();
    EXPECT_EQ(screen->ReminderPeriod(), CZKView::kFirstReminderMs);

    // After a decline, or a new "RRepTime": the new period from now.
    screen->SetReminderTimer(25 * 60000);
    EXPECT_EQ(screen->ReminderPeriod(), 25 * 60000);
    // Stopped in repetition mode; painting again does not start it.
    screen->SetReminderTimer(0);
    Shot();
    screen->repaint();
    EXPECT_EQ(screen->ReminderPeriod(), 0);

    int ticks = 0;
    screen->SetReminderTickHook([&] { ++ticks; });
    screen->SetReminderTimer(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 2000)) << "a periodic timer";
    EXPECT_EQ(screen->ReminderPeriod(), 5);
}

TEST_F(ReminderTimerTest, AReminderStartKeepsTheFirstWordSilentForTheChime) {
    const auto high = [](CZKDoc& d) {
        d.settings.prefs.levelSet.thresholds = {10, 12, 14, 16, 18, 20};
    };
    const QString words = Write(Plain(3, 4), {"w0", "w1", "w2"});
    const QString other = Path("other.pdb");
    ASSERT_TRUE(QFile::copy(words, other));
    ASSERT_TRUE(QFile::copy(Path("words.snd"), Path("other.snd")));
    CZKDoc& d = Open(words, kCard, high);
    Shot();
    ASSERT_EQ(player.Requests().size(), 1u) << "the first word is heard";

    // The lesson of a reminder start begins silent, and its words are heard
    // again once the start is over.
    player.Clear();
    screen->SetStartedByReminder(true);
    ASSERT_TRUE(d.OpenDictionary(other));
    Shot();
    EXPECT_TRUE(player.Requests().isEmpty());
    screen->SetStartedByReminder(false);
    screen->SoundRepeat();
    EXPECT_EQ(player.Requests().size(), 1u);
}
