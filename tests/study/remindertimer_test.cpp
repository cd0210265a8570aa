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
