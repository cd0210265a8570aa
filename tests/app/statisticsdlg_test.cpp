/*
 * Checks the statistics dialog by painting it and reading back both the texts it says it drew and
 * the pixels where it drew them. The fixture studies small dictionaries of known points under a
 * clock moved by hand, so each figure on the form can be worked out beforehand. Both forms are
 * covered: the overall one and the one shown at the end of a block, which has to be painted from
 * inside the engine's callback. Other tests look at a wrong learned count being recounted, at a
 * failing store, and at the text formatting alone.
 */
#include "statisticsdlg.h"

#include "storage/faultystorageio.h"
#include "study/lessonfixture.h"

#include <QImage>
#include <QPushButton>
#include <QTest>

namespace {

// The texts painted, in order.
QStringList Shown(const CStatisticsDlg& dialog) {
    QStringList texts;
    for (const CStatisticsDlg::PaintedText& t : dialog.Painted())
        texts.append(t.text);
    return texts;
}

// Paints the dialog and checks that every text left ink in its place, one
// below the other.
QStringList PaintAndRead(CStatisticsDlg& dialog) {
    // The grab comes first, so that Painted() is read after a paint.
    const QImage image = dialog.grab().toImage();
    int lastBottom = 0;
    for (const CStatisticsDlg::PaintedText& t : dialog.Painted()) {
        if (t.text.isEmpty())
            continue;
        EXPECT_GT(t.height, 0) << t.text.toStdString();
        EXPECT_GE(t.rect.top(), lastBottom) << t.text.toStdString();
        lastBottom = t.rect.top() + t.height;
        int ink = 0;
        // The rectangle's height is replaced by the painted height: with a rectangle 20 high and a
        // text of 14, the bottom moves up by 6.
        const QRect area = t.rect.adjusted(0, 0, 0, t.height - t.rect.height());
        // QRect::bottom() and right() are the last row and column inside the rectangle, hence <=
        // in both loops.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        // A few dark pixels could come from a stray edge, so more than ten are asked for.
        EXPECT_GT(ink, 10) << "no text drawn for " << t.text.toStdString();
    }
    return Shown(dialog);
}

class StatisticsDlgTest : public LessonFixture {
protected:
    // Five records one right answer away from learned; answers after the given
    // seconds each.
    CZKDoc& StudyWithAnswers(const std::vector<std::pair<bool, int>>& answers) {
        // An empty list of answers leaves the dictionary opened and untouched. The clock moves
        // before each answer, so the seconds count towards that answer.
        CZKDoc& d = Study(MakeDictionary(5, {}, {22, 22, 22, 22, 22}));
        for (const auto& [right, seconds] : answers) {
            clock.AddSeconds(seconds);
            Answer(right);
        }
        return d;
    }
};

TEST_F(StatisticsDlgTest, OverallFormShowsTheDictionaryAndTheGeneralFigures) {
    // 125 seconds over three answers, two of them wrong.
    CZKDoc& d = StudyWithAnswers({{true, 100}, {false, 25}, {false, 0}});
    ASSERT_EQ(d.db.learnedCount, 1);
    CStatisticsDlg dialog(d, true);
    dialog.show();
    // The single right answer learns 1 of 5 records, 20 %. 125 seconds are 2 min. 5 sec.; over
    // three answers they make 41.67, shown as 41. Two wrong of three are 66.67 %, shown as 66.0,
    // so the fraction is dropped before the number is formatted.
    EXPECT_EQ(PaintAndRead(dialog),
              (QStringList{QStringLiteral("words.pdb"), QStringLiteral("Records: 5"),
                           QStringLiteral("Learned: 1 (20 %)"),
                           QStringLiteral("You studied 1 words of dictionary \"words.pdb\""),
                           QStringLiteral("Total time of study - 2 min. 5 sec."),
                           QStringLiteral("Completed lessons - 3"),
                           QStringLiteral("Average time of answer - 0 min. 41 sec."),
                           QStringLiteral("Negative answers - 2 ( 66.0%)")}));

    QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(StatisticsDlgTest, NoAnswersGiveZeroAverageAndPercentage) {
    CZKDoc& d = StudyWithAnswers({});
    CStatisticsDlg dialog(d, true);
    dialog.show();
    const QStringList shown = PaintAndRead(dialog);
    // Stops the test here on a short list, as the indexes below would run past its end.
    ASSERT_EQ(shown.size(), 8);
    EXPECT_EQ(shown[2], QStringLiteral("Learned: 0 (0 %)"));
    EXPECT_EQ(shown[6], QStringLiteral("Average time of answer - 0 min. 0 sec."));
    // With no answers there is nothing to divide by, and the figures must still come out as zero.
    // The two spaces pad 0.0 to five characters.
    EXPECT_EQ(shown[7], QStringLiteral("Negative answers - 0 (  0.0%)"));
}

TEST_F(StatisticsDlgTest, StoredLearnedCountAboveTheRecordsIsRecountedAndStored) {
    // Only the two records with 255 points are learned; 3 and 0 are not. That makes 2 of 5, or 40
    // %.
    CZKDoc& d = Study(MakeDictionary(5, {}, {255, 0, 255, 3, 0}));
    // Nine learned out of five records is impossible, which is what calls for the recount.
    d.db.learnedCount = 9;
    d.db.FlushAppInfo();
    CStatisticsDlg dialog(d, true);
    dialog.show();
    const QStringList shown = PaintAndRead(dialog);
    ASSERT_GE(shown.size(), 4);
    EXPECT_EQ(shown[2], QStringLiteral("Learned: 2 (40 %)"));
    EXPECT_EQ(shown[3], QStringLiteral("You studied 2 words of dictionary \"words.pdb\""));

    CDictContext context;
    // A second database reads the file itself, so the 2 must have been stored and not just
    // corrected in the open document.
    CDictDatabase stored(context);
    ASSERT_TRUE(stored.Open(Path("words.pdb"), CDictDatabase::OpenMode::ReadOnly));
    EXPECT_EQ(stored.learnedCount, 2);
}

TEST_F(StatisticsDlgTest, WithoutDictionaryTheOverallFormShowsZeros) {
    CZKDoc& d = NewDoc();
    CStatisticsDlg dialog(d, true);
    dialog.show();
    const QStringList shown = PaintAndRead(dialog);
    ASSERT_EQ(shown.size(), 8);
    EXPECT_EQ(shown[1], QStringLiteral("Records: 0"));
    EXPECT_EQ(shown[2], QStringLiteral("Learned: 0 (0 %)"));
}

// Shows the end-of-block form the moment the engine asks for it.
class CBlockScreenView : public CFakeView {
public:
    // Holds a reference to the caller's pointer, because the view is made before the document it
    // shows. The pointer must be set before the engine calls back.
    explicit CBlockScreenView(CZKDoc*& doc) : m_doc(doc) {}
    void ShowBlockStatistics() override {
        // The base class keeps the count of calls that the test reads as blockStatistics.
        CFakeView::ShowBlockStatistics();
        CStatisticsDlg dialog(*m_doc, false);
        dialog.show();
        // The texts are kept because the dialog is gone when the callback returns, and the block's
        // figures are reset soon after.
        shown = PaintAndRead(dialog);
    }
    QStringList shown;

private:
    CZKDoc*& m_doc;
};

TEST_F(StatisticsDlgTest, EndOfBlockFormShowsTheBlockBeforeItIsClosed) {
    CZKDoc* current = nullptr;
    CBlockScreenView blockView(current);
    CZKDoc& d = NewDoc();
    current = &d;
    d.engine.SetObserver(&blockView);
    // Set before the study starts, so that the four records are split and the second right answer
    // ends a block.
    d.settings.prefs.levelSet.wordsInBlock = 2;
    Study(MakeDictionary(4, {}, {22, 22, 22, 22}));
    // Two right answers learn the block's two records in 35 seconds.
    clock.AddSeconds(20);
    Answer(true);
    clock.AddSeconds(15);
    Answer(true);
    ASSERT_EQ(blockView.blockStatistics, 1);
    // 35 seconds over two answers are 17.5, shown as 17.
    EXPECT_EQ(blockView.shown,
              (QStringList{QStringLiteral("Congratulations!"),
                           QStringLiteral("You studied 2 words of dictionary \"words.pdb\""),
                           QStringLiteral("Total time of study - 0 min. 35 sec."),
                           QStringLiteral("Completed lessons - 2"),
                           QStringLiteral("Average time of answer - 0 min. 17 sec."),
                           QStringLiteral("Negative answers - 0 (  0.0%)")}));
    // The block's figures have moved on; the overall form counts everything.
    EXPECT_EQ(d.stats.Block().lesson, 0);
    CStatisticsDlg overall(d, true);
    overall.show();
    EXPECT_EQ(PaintAndRead(overall)[5], QStringLiteral("Completed lessons - 2"));
    // The view is a local of this test, so the engine must let go of it before the body ends.
    d.engine.SetObserver(nullptr);
}

TEST(StatisticsFormat, PrintfConversionsAndDamagedTexts) {
    struct Case {
        const char* format;
        QVariantList args;
        const char* expected;
    };
    // Widths count the whole number: 66.0 gets one space to fill five places, 100.0 none. An
    // inserted text is not scanned again, so the %d inside a%db.pdb stays as it is.
    const Case cases[] = {
        {"%d min. %d sec.", {2, 5}, "2 min. 5 sec."},
        {"Negative answers - %d (%5.1f%%)", {2, 66.0}, "Negative answers - 2 ( 66.0%)"},
        {"(%5.1f%%)", {100.0}, "(100.0%)"},
        {"dictionary \"%s\"", {QStringLiteral("a%db.pdb")}, "dictionary \"a%db.pdb\""},
        {"%-4d|%04d|%+d", {7, 7, 7}, "7   |0007|+7"},
        // More conversions than arguments, and ones not known: left as written.
        {"%d %s %d %n %x", {1, QStringLiteral("x")}, "1 x %d %n %x"},
        {"trailing %", {}, "trailing %"},
        {"100%%", {}, "100%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStatisticsDlg::Format(QString::fromUtf8(c.format), c.args),
                  QString::fromUtf8(c.expected))
            << c.format;
}

} // namespace

TEST_F(StatisticsDlgTest, ARecountThatCannotBeStoredIsShownAndTold) {
    const QString path = MakeDictionary(5, {}, {255, 0, 255, 3, 0});
    static CFaultyStorageIo io; // outlives the document
    io.readOnlyFileSystem = false;
    // The storage is put in place before Study opens the dictionary through it.
    NewDoc().db.SetStorageIo(&io);
    CZKDoc& d = Study(path);
    d.db.learnedCount = 9;
    // Writing is refused only from here on, after the dictionary has opened, so the store of the
    // recount is what fails.
    io.readOnlyFileSystem = true;
    // Drops earlier messages, so the one counted below comes from the dialog.
    prompter.Clear();
    {
        CStatisticsDlg dialog(d, true);
        dialog.show();
        const QStringList shown = PaintAndRead(dialog);
        ASSERT_GE(shown.size(), 3);
        EXPECT_EQ(shown[2], QStringLiteral("Learned: 2 (40 %)"));
    }
    ASSERT_EQ(prompter.Messages().size(), 1);
    EXPECT_TRUE(prompter.Messages()[0].contains(path)) << prompter.Messages()[0].toStdString();
    d.db.Close();
}
