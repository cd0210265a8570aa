/*
 * Drives the main window as a user would, running commands and sending taps and keys to the view,
 * and reads the outcome from pane texts, actions, the document and rendered images. The fixture
 * makes the document and window on demand and destroys the window first. A modal dialog holds up
 * the command that opens it, so a CModalCloser is set up beforehand to fill in and close it, and
 * answers to questions are queued in the prompter in the same way. UpdateCommandState is called by
 * hand where a test needs panes and actions brought up to date without waiting for an idle
 * refresh.
 */
#include "buttonsdlg.h"
#include "categoriesdlg.h"
#include "commandids.h"
#include "fontsdlg.h"
#include "generaloptionsdlg.h"
#include "helpdlg.h"
#include "levelsdlg.h"
#include "mainframe.h"
#include "modalcloser.h"
#include "otheroptionsdlg.h"
#include "progressdlg.h"
#include "recordingtimedstart.h"
#include "registry.h"
#include "repetitionstore.h"
#include "settings.h"
#include "statisticsdlg.h"
#include "storage/faultystorageio.h"
#include "study/lessonfixture.h"
#include "testfiles.h"
#include "zkview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QtEndian>
#include <cerrno>
#include <cstring>

namespace {

class MainFrameTest : public LessonFixture {
protected:
    // Makes a document only if the test has not made one, and the window only once. Setup that
    // must come before the window, such as replacing the storage, therefore goes before the first
    // call. After frame.reset() the next call builds a new window on the current document, again
    // at 480x640.
    CMainFrame& Frame() {
        CZKDoc& d = doc ? *doc : NewDoc();
        if (!frame) {
            frame = std::make_unique<CMainFrame>(d, strings);
            frame->resize(480, 640);
            frame->show();
        }
        return *frame;
    }

    // The window was built on the document, so it is destroyed first.
    void TearDown() override {
        frame.reset();
        doc.reset();
    }

    // Dark pixels of the view, as a share of all pixels in a rectangle.
    static double Ink(const QImage& image, const QRect& r) {
        // A pixel is dark when its grey value is below 96 on the scale from 0 to 255. QRect's
        // right and bottom are the last pixels inside, hence the <= in both loops. A rectangle
        // without pixels gives 0 instead of a division by zero; 5 dark pixels among 100 give 0.05.
        // The rectangle must lie inside the image.
        int dark = 0;
        int all = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x, ++all)
                dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
        }
        return all ? double(dark) / all : 0;
    }

    std::unique_ptr<CMainFrame> frame;
};

} // namespace

TEST_F(MainFrameTest, PanesAreBlankWithoutADictionaryAndFollowTheLesson) {
    CMainFrame& f = Frame();
    doc->StartLesson();
    f.UpdateCommandState();
    for (int pane = 0; pane < 3; ++pane)
        EXPECT_EQ(f.PaneText(pane), QStringLiteral(" "));
    // Commands that need a dictionary do nothing visible.
    EXPECT_FALSE(f.RunCommand(CommandId::CleanStatistics));
    EXPECT_FALSE(f.RunCommand(CommandId::RandomOrder));
    // CleanStatistics asks before it clears anything, so an empty list shows that the command was
    // refused before it got that far.
    EXPECT_TRUE(prompter.Questions().isEmpty());

    // Seven points put every record on level 3, two points into the five that level takes, which
    // is what the first two panes show.
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(4, {}, {7, 7, 7, 7})));
    f.UpdateCommandState();
    EXPECT_EQ(f.PaneText(0), QStringLiteral(" 3: Select translation"));
    EXPECT_EQ(f.PaneText(1), QStringLiteral("Score: 2/5"));
    EXPECT_EQ(f.PaneText(2), QStringLiteral("0%"));
}

TEST_F(MainFrameTest, TheCardIsAnsweredByATapAndTheScoreMoves) {
    CMainFrame& f = Frame();
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(3)));
    f.UpdateCommandState();
    EXPECT_EQ(f.PaneText(0), QStringLiteral(" 1: Card"));
    EXPECT_EQ(f.PaneText(1), QStringLiteral("Score: 0/2"));
    const QImage before = f.View()->Render();
    EXPECT_GT(Ink(before, QRect(0, 0, before.width(), before.height() / 2)), 0.0);

    // The answer pays record 0 two points, all that level 1 asks for, and record 1 comes up. That
    // record starts at zero, so the pane reads 0/2 again although the answer was counted; the
    // points and the lesson statistics show the difference.
    QTest::mouseClick(f.View(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(doc->db.GetPoints(0), 2);
    EXPECT_EQ(Current(), 1);
    f.UpdateCommandState();
    EXPECT_EQ(f.PaneText(1), QStringLiteral("Score: 0/2"));
    EXPECT_EQ(doc->stats.General().lesson, 1);
}

TEST_F(MainFrameTest, StatesWithoutAnExerciseShowTheirMessages) {
    CMainFrame& f = Frame();
    doc->StartLesson();
    QImage none = f.View()->Render();
    EXPECT_EQ(doc->engine.State(), CLessonEngine::NoDictionary);
    // One dark pixel in a thousand is enough to tell thin lettering from a blank view. That the
    // messages differ is shown separately, by comparing whole images.
    EXPECT_GT(Ink(none, none.rect()), 0.001);

    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(0, {}, {}, "empty.pdb")));
    EXPECT_EQ(doc->engine.State(), CLessonEngine::NoRecords);
    QImage empty = f.View()->Render();
    EXPECT_GT(Ink(empty, empty.rect()), 0.001);
    EXPECT_NE(empty, none); // another message

    // A word with 255 points is learned. With both records there nothing is left to ask, so the
    // lesson is finished instead of showing an exercise.
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(2, {}, {255, 255}, "done.pdb")));
    EXPECT_EQ(doc->engine.State(), CLessonEngine::Finished);
    QImage done = f.View()->Render();
    // "Congratulate!" in the upper part, the two lines under it.
    EXPECT_GT(Ink(done, QRect(0, done.height() / 6, done.width(), done.height() / 6)), 0.001);
    EXPECT_NE(done, empty);
    for (int pane = 0; pane < 3; ++pane)
        EXPECT_EQ(f.PaneText(pane), QStringLiteral(" "));
}

TEST_F(MainFrameTest, CleanStatisticsAsksThenZeroesThroughTheProgressWindow) {
    CMainFrame& f = Frame();
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(5, {}, {9, 9, 255, 0, 0})));
    // Queued first, because the question is asked inside RunCommand. The command returns true even
    // when the answer is no: the result says that it was available, not that it changed something.
    // Record 2 keeping its 255 points is the proof that nothing was cleared.
    prompter.AddAnswer(false);
    EXPECT_TRUE(f.RunCommand(CommandId::CleanStatistics));
    EXPECT_EQ(doc->db.GetPoints(2), 255);
    prompter.AddAnswer(true);
    EXPECT_TRUE(f.RunCommand(CommandId::CleanStatistics));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(doc->db.GetPoints(i), 0);
    EXPECT_TRUE(f.isEnabled()); // the progress window gave the main window back
}

TEST_F(MainFrameTest, SwapFieldsShowsTheTranslationAsTheWord) {
    CMainFrame& f = Frame();
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(2)));
    ASSERT_EQ(doc->db.record.field1, QStringLiteral("w0"));
    // The record already loaded is swapped too, without opening the dictionary again. The command
    // is a toggle, so running it a second time restores the first order.
    EXPECT_TRUE(f.RunCommand(CommandId::SwapFields));
    EXPECT_TRUE(f.Action(CommandId::SwapFields)->isChecked());
    EXPECT_EQ(doc->db.record.field1, QStringLiteral("t0"));
    EXPECT_TRUE(f.RunCommand(CommandId::SwapFields));
    EXPECT_EQ(doc->db.record.field1, QStringLiteral("w0"));
}

TEST_F(MainFrameTest, MenusHoldEveryCommandAndLaterOnesAreDisabled) {
    CMainFrame& f = Frame();
    for (int command : {CommandId::NewDictionary, CommandId::OpenDictionary, CommandId::Exit,
                        CommandId::CleanStatistics, CommandId::RandomOrder, CommandId::SwapFields,
                        CommandId::HidePhonetics, CommandId::HelpContents, CommandId::About,
                        CommandId::Levels, CommandId::Fonts, CommandId::Categories}) {
        ASSERT_NE(f.Action(command), nullptr) << command;
        EXPECT_FALSE(f.Action(command)->text().isEmpty()) << command;
    }
    EXPECT_EQ(f.Action(CommandId::OpenDictionary)->text(), QStringLiteral("&Open dictionary..."));
    // Levels can be changed without a dictionary, unlike the two commands checked below.
    EXPECT_TRUE(f.Action(CommandId::Levels)->isEnabled());
    // Greyed from the start, before any idle refresh: there is no dictionary.
    EXPECT_FALSE(f.Action(CommandId::Categories)->isEnabled());
    EXPECT_FALSE(f.Action(CommandId::CleanStatistics)->isEnabled());
}

TEST_F(MainFrameTest, CategoriesNeedsADictionaryAndRestartsTheLessonOverAllCategories) {
    CMainFrame& f = Frame();
    doc->StartLesson();
    EXPECT_FALSE(f.RunCommand(CommandId::Categories)) << "greyed without a dictionary";

    Study(MakeDictionary(4, {1, 2, 1, 2}));
    // A selection other than 0 is needed to see that the command puts it back to all categories.
    doc->dict.selectedCategory = 2;
    CModalCloser closer([](QWidget* modal) {
        auto* dialog = dynamic_cast<CCategoriesDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Row 1 is the first category after "no category". Deleting it moves "two" from index 2 to
        // 1. The deletion takes effect at once, so the reject() that closes the dialog does not
        // undo it.
        dialog->List()->setCurrentRow(1);
        QTest::mouseClick(dialog->Button(CCategoriesDlg::kDelete), Qt::LeftButton);
        dialog->reject();
    });
    ASSERT_TRUE(f.RunCommand(CommandId::Categories));
    EXPECT_EQ(closer.texts, QStringList{QStringLiteral("Categories")});
    EXPECT_EQ(doc->dict.categories,
              (QStringList{QStringLiteral("no category"), QStringLiteral("two")}));
    EXPECT_EQ(doc->dict.selectedCategory, 0);
    uint8_t category = 0, points = 0;
    // Record 1 was made with category 2. The records have to be renumbered along with the list, or
    // this one would point past its end.
    doc->db.GetCategoryAndPoints(1, category, points);
    EXPECT_EQ(category, 1) << "category two became one";
}

TEST_F(MainFrameTest, FontsAndButtonsOpenTheirDialogsAndANewSizeIsDrawn) {
    CMainFrame& f = Frame();
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(3)));
    f.UpdateCommandState();
    ASSERT_TRUE(f.Action(CommandId::Fonts)->isEnabled());
    ASSERT_TRUE(f.Action(CommandId::Buttons)->isEnabled());
    QApplication::processEvents();
    const QImage before = f.View()->Render();
    // One closer serves both commands and is called for each modal window, so the handler tells
    // the dialogs apart by class. Fonts is accepted with a new size, while Buttons is only opened
    // and rejected.
    CModalCloser closer([](QWidget* modal) {
        if (auto* fonts = dynamic_cast<CFontsDlg*>(modal)) {
            fonts->SizeCombo()->setCurrentText(QStringLiteral("36"));
            fonts->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        }
    });
    EXPECT_TRUE(f.RunCommand(CommandId::Fonts));
    EXPECT_TRUE(f.RunCommand(CommandId::Buttons));
    EXPECT_EQ(closer.classes,
              (QStringList{QStringLiteral("CFontsDlg"), QStringLiteral("CButtonsDlg")}));
    // The size is kept per exercise, so it is looked up under the state now on screen.
    EXPECT_EQ(doc->settings.styles.Cell(doc->engine.State(), 1).size, 36);
    const QImage after = f.View()->Render();
    const QRect top(0, 0, before.width(), before.height() / 3);
    // Comparing the amount of ink shows that the text has grown; unequal images would only show
    // that something changed.
    EXPECT_GT(Ink(after, top), Ink(before, top) * 2);
}

TEST_F(MainFrameTest, LevelsChangesTheExerciseOnTheStudyScreenAtOnce) {
    CMainFrame& f = Frame();
    doc->StartLesson();
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(8)));
    f.UpdateCommandState();
    EXPECT_EQ(f.PaneText(0), QStringLiteral(" 1: Card"));
    ASSERT_TRUE(f.Action(CommandId::Levels)->isEnabled());
    {
        CModalCloser closer([](QWidget* modal) {
            auto* dialog = dynamic_cast<CLevelsDlg*>(modal);
            ASSERT_NE(dialog, nullptr);
            // Row 0 is level 1, and index 3 in its list is the exercise that the engine reports as
            // state 3. The record stays on level 1, so the pane keeps its number and only the
            // exercise name changes.
            dialog->Exercise(0)->setCurrentIndex(3);
            dialog->accept();
        });
        EXPECT_TRUE(f.RunCommand(CommandId::Levels));
        EXPECT_EQ(closer.classes, QStringList{QStringLiteral("CLevelsDlg")});
    }
    EXPECT_EQ(doc->engine.State(), 3);
    // No UpdateCommandState here: the pane must already be right when the command returns.
    EXPECT_EQ(f.PaneText(0), QStringLiteral(" 1: Select translation"));
}

TEST_F(MainFrameTest, StatisticsOpensTheOverallScreenWithOrWithoutADictionary) {
    CMainFrame& f = Frame();
    doc->StartLesson();
    for (bool open : {false, true}) {
        if (open) {
            ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(3)));
        }
        f.UpdateCommandState();
        EXPECT_TRUE(f.Action(CommandId::Statistics)->isEnabled()) << open;
        // Without a handler the closer just closes the window and notes its class.
        CModalCloser closer;
        EXPECT_TRUE(f.RunCommand(CommandId::Statistics)) << open;
        EXPECT_EQ(closer.classes, QStringList{QStringLiteral("CStatisticsDlg")}) << open;
    }
}

TEST_F(MainFrameTest, TheTitleNamesTheDictionary) {
    CMainFrame& f = Frame();
    doc->StartLesson();
    f.UpdateCommandState();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Zorvik"));
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(3, {}, {}, "Verbs.pdb")));
    f.UpdateCommandState();
    // The file name alone appears, without the folder that the dictionary was opened from.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Verbs.pdb - Zorvik"));
}

TEST_F(MainFrameTest, RepetitionModeShowsItselfInTheTitlePaneAndCommands) {
    CMainFrame& f = Frame();
    const QString studied = MakeDictionary(2, {}, {22, 22}, "Verbs.pdb");
    ASSERT_TRUE(doc->OpenDictionary(studied));
    doc->settings.prefs.pauseAfterAnswer = 0;
    QAction* repeatAfter = f.Action(CommandId::NotToStudyRepeatAfter);
    QAction* start = f.Action(CommandId::StartToRepeat);
    f.UpdateCommandState();
    EXPECT_TRUE(repeatAfter->isEnabled());
    EXPECT_FALSE(start->isEnabled()) << "no due check has counted yet";
    // The command becomes available at three due words, so the counts tried are none, 2 and 3.
    doc->repetition.SetDueCountForCommand(2);
    f.UpdateCommandState();
    EXPECT_FALSE(start->isEnabled()) << "two due words are too few";
    doc->repetition.SetDueCountForCommand(3);
    f.UpdateCommandState();
    EXPECT_TRUE(start->isEnabled());
    // With the due count still at 3, this shows that the switch overrides it.
    doc->settings.useRepeat = 0;
    f.UpdateCommandState();
    EXPECT_FALSE(repeatAfter->isEnabled()) << "repetition switched off";
    EXPECT_FALSE(start->isEnabled()) << "repetition switched off";
    doc->settings.useRepeat = 1;

    // Not to study but repeat after: the word on screen goes to the schedule.
    const int shown = doc->db.currentRecord;
    // The word gets the full 255 points and one entry in the schedule. Its index was saved
    // beforehand because the command can bring up another record.
    ASSERT_TRUE(f.RunCommand(CommandId::NotToStudyRepeatAfter));
    EXPECT_EQ(doc->db.GetPoints(shown), 255);
    CRepetitionStore* store = doc->RepetitionStore();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->Schedule().Count(), 1);
    // Marks the scheduled record as due by hand instead of waiting for its date, so that
    // repetition mode has a word to show.
    ASSERT_TRUE(store->Dictionary().MarkDue({0}).Ok());

    ASSERT_TRUE(doc->EnterRepetitionMode());
    f.UpdateCommandState();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Repeating - zkrepeat.pdb - Zorvik"));
    EXPECT_TRUE(f.PaneText(0).startsWith(QStringLiteral("R 1-1: "))) << f.PaneText(0).toStdString();
    EXPECT_TRUE(start->isChecked());
    // One word is due, fewer than the three needed outside the mode, yet the command stays
    // enabled: here it is the way back to the dictionary.
    EXPECT_TRUE(start->isEnabled());
    for (int command : {CommandId::Categories, CommandId::CleanStatistics, CommandId::RandomOrder})
        EXPECT_FALSE(f.Action(command)->isEnabled()) << command;
    EXPECT_EQ(f.View()->ReminderPeriod(), 0) << "no reminders while repeating";

    // Start to repeat words in repetition mode goes back to the dictionary.
    ASSERT_TRUE(f.RunCommand(CommandId::StartToRepeat));
    EXPECT_FALSE(doc->IsRepetitionMode());
    EXPECT_EQ(doc->db.Path(), studied);
    EXPECT_FALSE(start->isChecked());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Verbs.pdb - Zorvik"));
    EXPECT_TRUE(f.PaneText(0).startsWith(QStringLiteral(" "))) << f.PaneText(0).toStdString();
    EXPECT_TRUE(f.Action(CommandId::CleanStatistics)->isEnabled());
    // Two minutes in milliseconds: leaving the mode sets the reminder timer, which was at 0,
    // running again.
    EXPECT_EQ(f.View()->ReminderPeriod(), 120000);
}

TEST_F(MainFrameTest, StartToRepeatWordsOutsideRepetitionRunsTheDueCheck) {
    CMainFrame& f = Frame();
    int checks = 0;
    f.SetDueCheckHook([&] { ++checks; });
    // Enough due words to enable the command; with fewer, RunCommand would refuse it and the hook
    // would not be reached.
    doc->repetition.SetDueCountForCommand(3);
    ASSERT_TRUE(f.RunCommand(CommandId::StartToRepeat));
    EXPECT_EQ(checks, 1);
}

namespace {
// A stand-in for the desktop's opener on PATH: notes its argument, exits with status.
QString FakeOpener(const QString& folder, int status) {
    QDir().mkpath(folder);
    const QString script = QDir(folder).filePath(QStringLiteral("xdg-open"));
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    // The file "opened" is both the signal that the script ran and the record of what it was
    // given. The script needs nothing from PATH, since the shell is named in full and echo is
    // built into it. The folder stands between single quotes, so its name must not contain an
    // apostrophe.
    file.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1/opened'\nexit %2\n")
                   .arg(folder)
                   .arg(status)
                   .toUtf8());
    // Linux refuses to execute a file that is still open for writing, so it is closed before
    // anything can start it.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

// Replaces PATH for as long as the object lives, so that only the given folder is searched and the
// desktop's real opener is not found. The destructor restores the old value even when an assertion
// leaves the block early. A PATH that was not set comes back as an empty one.
class PathOverride {
public:
    explicit PathOverride(const QString& path) : m_old(qgetenv("PATH")) {
        qputenv("PATH", path.toLocal8Bit());
    }
    ~PathOverride() { qputenv("PATH", m_old); }

private:
    QByteArray m_old;
};
} // namespace

TEST_F(MainFrameTest, HelpGoesToTheBrowserElseToTheOwnViewerAndAMissingPageIsSaid) {
    CMainFrame& f = Frame();
    doc->StartLesson();
    const QString page = Path("help.htm");
    ASSERT_TRUE(
        WriteBytes(page, "<html><body><h1 id=zk_help>Studying with Zorvik</h1></body></html>"));
    f.SetHelpPage(page);
    auto waitForOpener = [&](const QString& folder) {
        // Waits at most 200 times 10 ms, about two seconds. qWait keeps the event loop running,
        // which the program needs to learn how the process ended; a plain sleep would block that.
        for (int i = 0; i < 200 && !QFile::exists(folder + QStringLiteral("/opened")); ++i)
            QTest::qWait(10);
        QTest::qWait(100); // its exit reaches the program
    };

    { // A browser takes the page: no viewer of our own.
        const QString folder = FakeOpener(Path("ok"), 0);
        PathOverride path(folder);
        EXPECT_TRUE(f.RunCommand(CommandId::HelpContents));
        waitForOpener(folder);
        // The page is passed as a file URL with the anchor of the help heading added. trimmed()
        // removes the newline that echo writes.
        EXPECT_EQ(FileBytes(folder + QStringLiteral("/opened")).trimmed(),
                  QUrl::fromLocalFile(page).toString().toUtf8() + "#zk_help");
        EXPECT_EQ(f.HelpViewer(), nullptr);
    }
    { // The opener finds no browser: the page shows in the program's viewer.
        const QString folder = FakeOpener(Path("fails"), 3);
        PathOverride path(folder);
        EXPECT_TRUE(f.RunCommand(CommandId::HelpContents));
        waitForOpener(folder);
        ASSERT_NE(f.HelpViewer(), nullptr);
        EXPECT_TRUE(f.HelpViewer()->isVisible());
        EXPECT_TRUE(f.HelpViewer()->Browser()->toPlainText().contains(
            QStringLiteral("Studying with Zorvik")));
        f.HelpViewer()->close();
    }
    { // No opener at all: F1 brings the viewer back.
        // This folder holds no opener, so there is nothing to start, as opposed to one that starts
        // and reports failure.
        PathOverride path(Path("empty"));
        f.activateWindow();
        // A shortcut works only in the active window, so the key must not be sent before
        // activation is complete.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(f.View(), Qt::Key_F1);
        // The viewer made in the block before was closed but not destroyed, so the pointer can be
        // used while waiting for it to show again.
        for (int i = 0; i < 200 && !f.HelpViewer()->isVisible(); ++i)
            QTest::qWait(10);
        EXPECT_TRUE(f.HelpViewer()->isVisible());
        f.HelpViewer()->close();
    }
    // A missing page is said.
    f.SetHelpPage(Path("nowhere/zrvkhelp.htm"));
    // The command counts as run although no page opens; the message carrying the full path is the
    // only outcome.
    EXPECT_TRUE(f.RunCommand(CommandId::HelpContents));
    ASSERT_EQ(prompter.Messages().size(), 1);
    EXPECT_TRUE(prompter.Messages()[0].contains(Path("nowhere/zrvkhelp.htm")));
}

TEST_F(MainFrameTest, TheWindowKeepsItsSizeAndPlaceBetweenRuns) {
    CMainFrame& f = Frame();
    // A first start: the handheld's proportions.
    EXPECT_EQ(f.size(), QSize(480, 640));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The size differs from the 480x640 of a first start, so a restored window cannot be mistaken
    // for a default one.
    const QRect placed(screen.left() + 30, screen.top() + 40, 700, 520);
    f.setGeometry(placed);
    // Closing is what stores the geometry. The registry file is then read into a separate object,
    // which shows that the values reached the disk and not just the document's memory.
    f.close();
    frame.reset();
    // The values live in the settings file, not in the handheld's bytes.
    CRegistry saved(Path("registry.reg"));
    ASSERT_TRUE(saved.Load());
    uint32_t type = 0;
    QByteArray data;
    ASSERT_TRUE(saved.QueryValue(CSettings::kKey, QStringLiteral("WindowWidth"), type, data));
    EXPECT_EQ(type, CRegistry::kDword);
    // A width of 700 is 0x02bc, stored with the lowest byte first. The length is given because the
    // text would otherwise end at the first zero byte.
    EXPECT_EQ(data, QByteArray("\xbc\x02\0\0", 4));

    NewDoc();
    CMainFrame& again = Frame();
    // Frame() has just set 480x640, so the saved place can only come from this call.
    again.RestoreGeometry();
    EXPECT_EQ(again.geometry(), placed);

    // A place off every screen keeps only the size; a damaged size is ignored.
    frame.reset();
    for (const auto& [name, value] :
         {std::pair{"WindowLeft", -100000}, std::pair{"WindowHeight", 3}}) {
        QByteArray bytes(4, '\0');
        // The stored form is four bytes with the lowest first, so the negative left edge goes in
        // as its two's complement pattern.
        qToLittleEndian<qint32>(value, bytes.data());
        registry->SetValue(CSettings::kKey, QString::fromLatin1(name), CRegistry::kDword, bytes);
        frame = std::make_unique<CMainFrame>(*doc, strings);
        frame->RestoreGeometry();
        // A height of 3 is no usable size, and the good width of 700 stored beside it is dropped
        // too: the window keeps both first-start measures. With only the left edge out of reach,
        // the saved 700x520 is still used.
        if (value == 3)
            EXPECT_EQ(frame->size(), QSize(480, 640));
        else
            EXPECT_EQ(frame->size(), placed.size());
        frame.reset();
    }
}

TEST(ProgressDlg, PercentWrapsPastTheRangeAndShowsAFullBar) {
    // 74 of 200 is 37%, and exactly 200 is 100%. Past the end the figure wraps: 250 of 200 would
    // be 125% and shows as 25%. A range of no length gives 0% instead of a division by zero.
    struct Case {
        int pos, low, high;
        const char* text;
    } cases[] = {{74, 0, 200, "37%"}, {200, 0, 200, "100%"}, {250, 0, 200, "25%"}, {0, 0, 0, "0%"}};
    for (const Case& c : cases)
        EXPECT_EQ(CProgressDlg::PercentText(c.pos, c.low, c.high), QString::fromLatin1(c.text));

    QWidget parent;
    parent.show();
    {
        CProgressDlg dlg(&parent, QStringLiteral("Random order"));
        // The dialog disables its parent for as long as it lives and enables it again when
        // destroyed, which is why it sits in a block of its own.
        EXPECT_FALSE(parent.isEnabled());
        dlg.SetRange(0, 200);
        dlg.SetPos(74);
        EXPECT_EQ(dlg.ShownPercent(), QStringLiteral("37%"));
        // Cancel pressed twice before the next poll is seen once.
        QPushButton* cancel = dlg.findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        cancel->click();
        cancel->click();
        // Reading the flag also clears it, so a caller has to act on the first true; the next call
        // answers false until Cancel is pressed again.
        EXPECT_TRUE(dlg.Cancelled());
        EXPECT_FALSE(dlg.Cancelled());
    }
    EXPECT_TRUE(parent.isEnabled());
}

TEST_F(MainFrameTest, AnAnswerThatCannotBeStoredIsToldOnceAndTheCardStays) {
    static CFaultyStorageIo io; // outlives the document
    // A static object keeps its flag, and this test ends with the flag set, so it is put back here
    // in case the test is repeated in one process.
    io.readOnlyFileSystem = false;
    // The storage is replaced before the window is made and before a dictionary is opened, so all
    // the file work of this test goes through it.
    NewDoc().db.SetStorageIo(&io);
    CMainFrame& f = Frame();
    const QString path = MakeDictionary(3);
    ASSERT_TRUE(doc->OpenDictionary(path));
    const QString reason = QString::fromLocal8Bit(std::strerror(EROFS));
    // Switched on only now, so that opening the dictionary succeeds and the answer is the first
    // write to fail.
    io.readOnlyFileSystem = true;
    prompter.Clear();

    QTest::mouseClick(f.View(), Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_EQ(prompter.Messages().size(), 1);
    EXPECT_TRUE(prompter.Messages()[0].contains(path)) << prompter.Messages()[0].toStdString();
    EXPECT_TRUE(prompter.Messages()[0].contains(reason)) << prompter.Messages()[0].toStdString();
    // The failed write must leave no trace in memory either: the points stay as they were and the
    // same card stays on screen, so the learner can answer it again.
    EXPECT_EQ(doc->db.GetPoints(0), 0);
    EXPECT_EQ(Current(), 0);
    f.UpdateCommandState();
    EXPECT_EQ(f.PaneText(1), QStringLiteral("Score: 0/2"));

    // The same file failing again: no second box.
    QTest::mouseClick(f.View(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(prompter.Messages().size(), 1);
    EXPECT_EQ(Current(), 0);

    io.readOnlyFileSystem = false;
    QTest::mouseClick(f.View(), Qt::LeftButton, {}, QPoint(100, 100));
    // This successful write lies between the two failures, so the one on closing counts as new and
    // is told again.
    EXPECT_EQ(doc->db.GetPoints(0), 2);
    EXPECT_EQ(Current(), 1);

    // Closing on a file that fails anew says so again.
    io.readOnlyFileSystem = true;
    f.close();
    ASSERT_EQ(prompter.Messages().size(), 2);
    EXPECT_TRUE(prompter.Messages()[1].contains(path)) << prompter.Messages()[1].toStdString();
}

TEST_F(MainFrameTest, GeneralOptionsGivesARunningReminderTimerItsNewInterval) {
    CMainFrame& f = Frame();
    doc->settings.remindOfRepeats = 1;
    // Nothing here could start the program for a reminder.
    CRecordingTimedStart timed;
    timed.available = false;
    f.SetTimedStart(&timed);
    // Builds a handler for the closer that types the given minutes and accepts. The pointer is
    // captured by value and refers to a string literal, so it stays valid after answer returns.
    auto answer = [](const char* minutes) {
        return [minutes](QWidget* modal) {
            auto* dialog = dynamic_cast<CGeneralOptionsDlg*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->NoTimedStart()->isVisible());
            dialog->Interval()->setText(QString::fromLatin1(minutes));
            dialog->accept();
        };
    };
    // The timer starts with the view's first paint.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Allows half a second at most. Without the running timer the test could not tell a changed
    // period from one that was never started.
    for (int i = 0; i < 50 && f.View()->ReminderPeriod() == 0; ++i)
        QTest::qWait(10);
    ASSERT_EQ(f.View()->ReminderPeriod(), CZKView::kFirstReminderMs);
    {
        CModalCloser closer(answer("5"));
        EXPECT_TRUE(f.RunCommand(CommandId::GeneralOptions));
        EXPECT_EQ(closer.classes, QStringList{QStringLiteral("CGeneralOptionsDlg")});
    }
    EXPECT_EQ(doc->settings.reminderInterval, 5u);
    // Five minutes are 300000 ms. The new interval replaces the first, differently timed period at
    // once instead of taking effect after it has run out.
    EXPECT_EQ(f.View()->ReminderPeriod(), 5 * 60000);
    // A stopped timer (while words are repeated) stays stopped.
    f.View()->SetReminderTimer(0);
    {
        CModalCloser closer(answer("6"));
        EXPECT_TRUE(f.RunCommand(CommandId::GeneralOptions));
    }
    EXPECT_EQ(doc->settings.reminderInterval, 6u);
    // The setting is stored for later, but a period of 0 means stopped and must not turn into
    // 360000 ms.
    EXPECT_EQ(f.View()->ReminderPeriod(), 0);
}

TEST_F(MainFrameTest, RepeatingOpensWithTheRepetitionFilesAndOtherAlways) {
    CMainFrame& f = Frame();
    // Repeating depends on this store being open; Other preferences does not, as the test without
    // the repetition files shows.
    ASSERT_NE(doc->RepetitionStore(), nullptr);
    f.UpdateCommandState();
    EXPECT_TRUE(f.Action(CommandId::Repeating)->isEnabled());
    EXPECT_TRUE(f.Action(CommandId::OtherOptions)->isEnabled());
    for (int command : {CommandId::Repeating, CommandId::OtherOptions}) {
        CModalCloser closer;
        EXPECT_TRUE(f.RunCommand(command)) << command;
        EXPECT_EQ(closer.classes, QStringList{command == CommandId::Repeating
                                                  ? QStringLiteral("CRepeatingDlg")
                                                  : QStringLiteral("COtherOptionsDlg")});
    }
}

TEST_F(MainFrameTest, RepeatingIsGreyedWithoutTheRepetitionFiles) {
    // A folder where the repetition dictionary should be: it can be neither
    // opened nor created.
    ASSERT_TRUE(QDir().mkpath(Path("data/zkrepeat.pdb")));
    // Comes after the folder is made, because this call creates the document, which must find the
    // folder in the file's place.
    CMainFrame& f = Frame();
    f.UpdateCommandState();
    EXPECT_FALSE(f.Action(CommandId::Repeating)->isEnabled());
    // RunCommand refuses a greyed command just as the menu would, so no dialog opens and no closer
    // is needed yet.
    EXPECT_FALSE(f.RunCommand(CommandId::Repeating));
    // Other preferences opens and says why its buttons are greyed.
    CModalCloser closer([](QWidget* modal) {
        auto* dialog = dynamic_cast<COtherOptionsDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->PackButton()->isEnabled());
        EXPECT_FALSE(dialog->Note()->text().isEmpty());
        dialog->reject();
    });
    EXPECT_TRUE(f.RunCommand(CommandId::OtherOptions));
    EXPECT_EQ(closer.classes, QStringList{QStringLiteral("COtherOptionsDlg")});
}
