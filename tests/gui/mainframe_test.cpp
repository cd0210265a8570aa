#include "commandids.h"
#include "mainframe.h"
#include "progressdlg.h"
#include "study/lessonfixture.h"
#include "zkview.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace {

class MainFrameTest : public LessonFixture {
protected:
    CMainFrame& Frame() {
        CZKDoc& d = doc ? *doc : NewDoc();
        if (!frame) {
            menus = CStringTable::FromResource(QStringLiteral(":/strings/menus.txt"));
            frame = std::make_unique<CMainFrame>(d, menus);
            frame->resize(480, 640);
            frame->show();
        }
        return *frame;
    }

    void TearDown() override {
        frame.reset();
        doc.reset();
    }

    // Dark pixels of the view, as a share of all pixels in a rectangle.
    static double Ink(const QImage& image, const QRect& r) {
        int dark = 0;
        int all = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x, ++all)
                dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
        }
        return all ? double(dark) / all : 0;
    }

    CStringTable menus;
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
    EXPECT_TRUE(prompter.Questions().isEmpty());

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
    EXPECT_GT(Ink(none, none.rect()), 0.001);

    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(0, {}, {}, "empty.pdb")));
    EXPECT_EQ(doc->engine.State(), CLessonEngine::NoRecords);
    QImage empty = f.View()->Render();
    EXPECT_GT(Ink(empty, empty.rect()), 0.001);
    EXPECT_NE(empty, none); // another message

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
    EXPECT_FALSE(f.Action(CommandId::Levels)->isEnabled());
    EXPECT_FALSE(f.Action(CommandId::Categories)->isEnabled());
}

TEST(ProgressDlg, PercentWrapsPastTheRangeAndShowsAFullBar) {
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
        EXPECT_FALSE(parent.isEnabled());
        dlg.SetRange(0, 200);
        dlg.SetPos(74);
        EXPECT_EQ(dlg.ShownPercent(), QStringLiteral("37%"));
        // Cancel pressed twice before the next poll is seen once.
        QPushButton* cancel = dlg.findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        cancel->click();
        cancel->click();
        EXPECT_TRUE(dlg.Cancelled());
        EXPECT_FALSE(dlg.Cancelled());
    }
    EXPECT_TRUE(parent.isEnabled());
}
