/*
 * Drives a progress report that opens its window late or not at all: each step reports a position,
 * then looks for a visible window among the application's top-level widgets and checks whether the
 * parent is disabled.
 */
#include "lazyprogress.h"

#include <QApplication>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Null when no such window is visible; a dialog that exists but is hidden does not count.
CProgressDlg* ShownWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = dynamic_cast<CProgressDlg*>(w); dlg && dlg->isVisible())
            return dlg;
    return nullptr;
}

} // namespace

TEST(LazyProgress, WithoutDelayTheWindowOpensAtTheFirstReport) {
    QWidget parent;
    parent.show();
    CLazyProgress progress(&parent, QStringLiteral("Work"));
    EXPECT_FALSE(progress.Shown());
    progress.SetRange(0, 200);
    ASSERT_TRUE(progress.Shown());
    progress.SetPos(74);
    ASSERT_NE(ShownWindow(), nullptr);
    // 74 of 200 is 37 %.
    EXPECT_EQ(ShownWindow()->ShownPercent(), QStringLiteral("37%"));
    EXPECT_FALSE(parent.isEnabled());
}

TEST(LazyProgress, AShortOperationShowsNoWindowAndALongOneShowsWhereItIs) {
    QWidget parent;
    parent.show();
    {
        CLazyProgress quick(&parent, QStringLiteral("Work"), 60000);
        quick.HideCancel();
        quick.SetRange(0, 10);
        for (int i = 1; i <= 10; ++i)
            quick.SetPos(i);
        EXPECT_FALSE(quick.Cancelled());
        EXPECT_FALSE(quick.Shown());
        EXPECT_EQ(ShownWindow(), nullptr);
        EXPECT_TRUE(parent.isEnabled());
    }
    CLazyProgress slow(&parent, QStringLiteral("Work"), 20);
    slow.SetRange(0, 200);
    slow.SetPos(50);
    EXPECT_FALSE(slow.Shown());
    // 30 ms outlast the delay of 20, so the next report opens the window; 60000 cannot run out
    // above.
    QThread::msleep(30);
    slow.SetPos(74);
    ASSERT_TRUE(slow.Shown());
    ASSERT_NE(ShownWindow(), nullptr);
    EXPECT_EQ(ShownWindow()->ShownPercent(), QStringLiteral("37%"));
    EXPECT_FALSE(parent.isEnabled());
}
