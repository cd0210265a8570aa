/*
 * Runs the card cycle through the main window's commands and compares what the window shows with
 * what the document holds. The fixture builds the window over a document, and RunAutomoving
 * answers the start dialog from inside the command's modal loop. Time is driven by hand: the tests
 * call AutomovingTick on the view and do not wait for its timer. Since the cycle keeps its own
 * place, the tests begin on a record other than the first, so that a restored record differs from
 * the card last shown.
 */
#include "automovingdlg.h"
#include "commandids.h"
#include "mainframe.h"
#include "modalcloser.h"
#include "study/lessonfixture.h"
#include "zkview.h"

#include <QAction>
#include <QPushButton>

// The card cycle from the main window: File > Automoving of words with its
// dialog, the check mark, the pause and stop buttons, the panes, and the
// screen saver held off while the cycle runs.

namespace {

// Frame() has to run first in a test: it makes the document and the window that Shown and
// RunAutomoving rely on.
class AutomovingFrameTest : public LessonFixture {
protected:
    // Uses the document a test has already made, or makes one, and builds the window on the first
    // call; later calls return the same window.
    CMainFrame& Frame() {
        CZKDoc& d = doc ? *doc : NewDoc();
        if (!frame) {
            frame = std::make_unique<CMainFrame>(d, strings);
            frame->resize(480, 640);
            frame->show();
        }
        return *frame;
    }
    // The window goes before the document, because it was built over a reference to it.
    void TearDown() override {
        frame.reset();
        doc.reset();
    }

    // Reads the action's own visible flag, which the program sets, and not whether a button is
    // really on the screen.
    bool Shown(int command) { return frame->Action(command)->isVisible(); }

    // Runs File > Automoving of words, answering its dialog with the button.
    QStringList RunAutomoving(const char* button) {
        // The closer has to exist before the command runs, since the command does not return until
        // its dialog is answered. Some other modal window is closed, so that the test fails on its
        // expectations and does not hang.
        CModalCloser closer([button](QWidget* modal) {
            if (auto* dialog = dynamic_cast<CAutomovingDlg*>(modal))
                dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
            else
                modal->close();
        });
        EXPECT_TRUE(frame->RunCommand(CommandId::Automoving));
        // The class names of the modal windows met; an empty list means the command opened none.
        return closer.classes;
    }

    std::unique_ptr<CMainFrame> frame;
};

} // namespace

TEST_F(AutomovingFrameTest, StartPauseAndStopShowTheirButtonsAndPanes) {
    CMainFrame& f = Frame();
    doc->StartLesson();
    f.UpdateCommandState();
    EXPECT_FALSE(f.Action(CommandId::Automoving)->isEnabled()); // no dictionary
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(6)));
    // Record 3 is made current so that the cycle's first card, 0, and the record restored by the
    // stop cannot be confused.
    doc->db.currentRecord = 3;
    doc->db.ReadRecord(3);
    f.UpdateCommandState();
    EXPECT_FALSE(Shown(CommandId::PauseAutomoving));
    EXPECT_FALSE(Shown(CommandId::StopAutomoving));
    EXPECT_TRUE(Shown(CommandId::NotToStudy));

    // Cancel: nothing starts.
    EXPECT_EQ(RunAutomoving("cancel"), QStringList{QStringLiteral("CAutomovingDlg")});
    EXPECT_NE(doc->engine.State(), CLessonEngine::Automoving);
    EXPECT_FALSE(f.Action(CommandId::Automoving)->isChecked());
    EXPECT_FALSE(Shown(CommandId::StopAutomoving));

    RunAutomoving("start");
    ASSERT_EQ(doc->engine.State(), CLessonEngine::Automoving);
    EXPECT_TRUE(f.Action(CommandId::Automoving)->isChecked());
    EXPECT_TRUE(Shown(CommandId::PauseAutomoving));
    EXPECT_TRUE(Shown(CommandId::StopAutomoving));
    EXPECT_FALSE(Shown(CommandId::NotToStudy));
    EXPECT_FALSE(Shown(CommandId::NotToStudyRepeatAfter));
    EXPECT_TRUE(f.ScreenSaverHeldOff());
    EXPECT_TRUE(f.View()->AutomovingTimerRunning());
    f.UpdateCommandState();
    EXPECT_EQ(f.PaneText(0), QStringLiteral("Automoving of words"));
    EXPECT_EQ(f.PaneText(1), QStringLiteral("(1,6)"));
    // This pane counts from one: card 0 shows as "1", and card 1 further down as "2".
    EXPECT_EQ(f.PaneText(2), QStringLiteral("1"));
    // Still checked after the idle update.
    EXPECT_TRUE(f.Action(CommandId::Automoving)->isChecked());

    // The pause button is shown pressed while paused, and holds the card.
    EXPECT_TRUE(f.RunCommand(CommandId::PauseAutomoving));
    EXPECT_TRUE(doc->automoving.Paused());
    EXPECT_TRUE(f.Action(CommandId::PauseAutomoving)->isChecked());
    // Ticks that arrive during the pause must leave the card where it is, here at 0.
    for (int i = 0; i < 5; ++i)
        f.View()->AutomovingTick();
    EXPECT_EQ(Current(), 0);
    EXPECT_TRUE(f.RunCommand(CommandId::PauseAutomoving));
    EXPECT_FALSE(doc->automoving.Paused());
    EXPECT_FALSE(f.Action(CommandId::PauseAutomoving)->isChecked());
    // Duration() ticks make up one card's time, so this loop moves the cycle by one card, from 0
    // to 1.
    for (int i = 0; i < doc->automoving.Duration(); ++i)
        f.View()->AutomovingTick();
    EXPECT_EQ(Current(), 1);
    f.UpdateCommandState();
    EXPECT_EQ(f.PaneText(2), QStringLiteral("2"));

    // Stop: the lesson goes on from the record current before.
    EXPECT_TRUE(f.RunCommand(CommandId::StopAutomoving));
    EXPECT_EQ(doc->engine.State(), 1);
    // Card 1 was showing when the cycle was stopped; 3 is the record set before the start.
    EXPECT_EQ(Current(), 3);
    EXPECT_FALSE(f.Action(CommandId::Automoving)->isChecked());
    EXPECT_FALSE(Shown(CommandId::PauseAutomoving));
    EXPECT_FALSE(Shown(CommandId::StopAutomoving));
    EXPECT_TRUE(Shown(CommandId::NotToStudy));
    EXPECT_TRUE(Shown(CommandId::NotToStudyRepeatAfter));
    EXPECT_FALSE(f.ScreenSaverHeldOff());
    EXPECT_FALSE(f.View()->AutomovingTimerRunning());
    f.UpdateCommandState();
    EXPECT_EQ(f.PaneText(0), QStringLiteral(" 1: Card"));
}

TEST_F(AutomovingFrameTest, TheMenuCommandStopsARunningCycleWithoutItsDialog) {
    CMainFrame& f = Frame();
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(4)));
    RunAutomoving("start");
    ASSERT_EQ(doc->engine.State(), CLessonEngine::Automoving);
    // With the cycle running the same command is a stop, so the closer meets no window and "start"
    // goes unused.
    EXPECT_TRUE(RunAutomoving("start").isEmpty()); // no dialog this time
    EXPECT_EQ(doc->engine.State(), 1);
    EXPECT_FALSE(f.Action(CommandId::Automoving)->isChecked());
}

TEST_F(AutomovingFrameTest, AnotherDictionaryEndsTheCycleAndItsButtons) {
    CMainFrame& f = Frame();
    // The path is kept because this dictionary is opened again at the end.
    const QString first = MakeDictionary(4);
    ASSERT_TRUE(doc->OpenDictionary(first));
    doc->db.currentRecord = 2;
    doc->db.ReadRecord(2);
    RunAutomoving("start");
    for (int i = 0; i < doc->automoving.Duration(); ++i)
        f.View()->AutomovingTick();
    ASSERT_EQ(Current(), 1); // a card other than the record current before
    ASSERT_TRUE(Shown(CommandId::StopAutomoving));
    // The second dictionary has its own file name, so the first file is still there to go back to.
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(3, {}, {}, "other.pdb")));
    f.UpdateCommandState();
    EXPECT_NE(doc->engine.State(), CLessonEngine::Automoving);
    EXPECT_FALSE(Shown(CommandId::StopAutomoving));
    EXPECT_FALSE(Shown(CommandId::PauseAutomoving));
    EXPECT_FALSE(f.Action(CommandId::Automoving)->isChecked());
    EXPECT_FALSE(f.ScreenSaverHeldOff());
    EXPECT_TRUE(Shown(CommandId::NotToStudy));
    // The dictionary left kept the record it had before the cycle.
    ASSERT_TRUE(doc->OpenDictionary(first));
    // Card 1 was showing at the switch. A 1 here would mean that the cycle's place had been taken
    // for the learner's.
    EXPECT_EQ(Current(), 2);
}
