/*
 * Tests the exercise in which words in the left column are matched with translations in the right
 * one, by sending mouse events to the screen widget. Each test writes a dictionary, opens it and
 * calls Shot() before it asks for any cell, because the layout is made while drawing. Results are
 * then read from several sides: the exercise for pairs and picks, the screen for the selection,
 * the image for what was drawn, and the document for points and counts. Once all pairs are matched
 * a new showing begins, so anything about the old one has to be read earlier.
 */
#include "mosaicexercise.h"
#include "study/exercisefixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <set>

namespace {

constexpr int kMosaic = 2;

// When every record has points, the lesson starts on the record after the
// current one (record 0).
constexpr int kShown = 1;

// Raises the first threshold to 10 so that gains are not cut off: 4 + 3 = 7 stays 7, while a first
// threshold of 2 would hide the change.
void HighFirstLevel(CZKDoc& d) {
    d.settings.prefs.levelSet.thresholds = {10, 12, 14, 16, 18, 20};
}

} // namespace

class MosaicTest : public ExerciseFixture {
protected:
    // Gives null when the current exercise is of another type.
    CMosaicExercise* Mosaic() { return dynamic_cast<CMosaicExercise*>(screen->CurrentExercise()); }
    void TapAt(const QRect& cell) {
        QTest::mouseClick(screen.get(), Qt::LeftButton, {}, cell.center());
    }
    void TapWord(int pair) { TapAt(Mosaic()->WordCell(pair)); }
    void TapTranslation(int pair) { TapAt(Mosaic()->TranslationCell(pair)); }
    // The pair whose word is the text, -1 when none.
    int PairOf(const QString& word) {
        for (int i = 0; i < Mosaic()->PairCount(); ++i)
            if (Mosaic()->PairWord(i) == word)
                return i;
        return -1;
    }
    // Leaves out 3 pixels on each side, so that lines along the cell edges do not count as ink.
    static QRect Inside(const QRect& cell) { return cell.adjusted(3, 3, -3, -3); }
};

TEST_F(MosaicTest, PairsArePlacedByTheRandomDrawsAndSolvedByTaps) {
    // The clock stands at second 0, so RandomUpTo(3) is the draw modulo 4:
    // rows 2, 2 (taken) then 0, 3, 1.
    random = CSequenceRandom({2, 6, 0, 3, 5});
    CZKDoc& d = Open(Write(Plain(4), {"w0", "w1", "w2", "w3"}), kMosaic,
                     [](CZKDoc& doc) { doc.settings.prefs.useSoundPack = true; });
    QImage shot = Shot();
    CMosaicExercise* mosaic = Mosaic();
    ASSERT_NE(mosaic, nullptr);
    ASSERT_EQ(mosaic->PairCount(), 4);
    EXPECT_EQ(mosaic->PairRecord(0), 0) << "pair 0 is the record of the showing";
    const int rowTop = mosaic->WordCell(0).top();
    const int row = mosaic->WordCell(0).height();
    // Words stay in pair order, one a row, and only the translations are shuffled: entry i is the
    // row that holds the translation of pair i.
    const int expectedRows[4] = {2, 0, 3, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mosaic->PairWord(i), QStringLiteral("w%1").arg(mosaic->PairRecord(i)));
        EXPECT_EQ(mosaic->WordCell(i).top(), rowTop + i * row);
        EXPECT_EQ(mosaic->TranslationCell(i).top(), rowTop + expectedRows[i] * row);
        EXPECT_GT(InkWidth(shot, Inside(mosaic->WordCell(i))), 0);
        EXPECT_GT(InkWidth(shot, Inside(mosaic->TranslationCell(i))), 0);
    }
    EXPECT_GE(mosaic->InfoRect().top(), mosaic->WordCell(3).bottom());
    EXPECT_LE(mosaic->InfoRect().bottom(), viewSize.height() - 1);

    const std::vector<int> records = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i) {
        const QRect word = mosaic->WordCell(i);
        const QRect translation = mosaic->TranslationCell(i);
        // Forgets earlier sounds, so the count below covers this pick alone.
        player.Clear();
        TapWord(i);
        shot = Shot();
        EXPECT_GT(DarkShare(shot, Inside(word)), 0.6) << "the picked cell is inverted";
        EXPECT_EQ(screen->MosaicSelection(), i);
        EXPECT_EQ(mosaic->InfoText(), mosaic->PairWord(i)) << "no phonetics: the word";
        EXPECT_EQ(player.Requests().size(), 1u) << "a picked word is pronounced";
        // Matching the last pair ends the showing and lays out a new one, so the checks on emptied
        // cells cannot be made for it. It is matched after the loop.
        if (i == 3)
            break;
        TapTranslation(i);
        shot = Shot();
        EXPECT_TRUE(mosaic->PairMatched(i));
        EXPECT_EQ(InkWidth(shot, Inside(word)), 0) << "a matched cell is emptied";
        EXPECT_EQ(InkWidth(shot, Inside(translation)), 0);
        EXPECT_EQ(mosaic->InfoText(), mosaic->PairWord(i) + "=" + mosaic->PairTranslation(i));
        EXPECT_GT(InkWidth(shot, Inside(mosaic->InfoRect())), 0);
        EXPECT_EQ(screen->MosaicSelection(), -1);
        EXPECT_EQ(d.engine.State(), kMosaic);
    }
    EXPECT_EQ(Right(), 3) << "every pair placed is counted";
    TapTranslation(3);
    EXPECT_EQ(Right(), 4);
    EXPECT_EQ(Wrong(), 0);
    // The pairs now belong to the new showing, so the records are taken from a fixed list instead
    // of PairRecord().
    for (const int r : records)
        EXPECT_EQ(Points(r), 2) << "3 points, capped at the first threshold";
    EXPECT_EQ(mosaic->MatchedCount(), 0) << "a new showing has begun";
}

// The picked record pays 2 points for the first wrong tap (4 - 2 = 2) and nothing for the second.
// The right match then still earns its 3 points, 2 + 3 = 5.
TEST_F(MosaicTest, AWrongPairCostsThePickedRecordOnce) {
    Open(Write(Plain(4, 4)), kMosaic, HighFirstLevel);
    Shot();
    CMosaicExercise* mosaic = Mosaic();
    ASSERT_EQ(mosaic->PairCount(), 4);
    ASSERT_EQ(mosaic->PairRecord(0), kShown);
    const int a = mosaic->PairRecord(1);
    const int b = mosaic->PairRecord(2);

    TapWord(0);
    TapTranslation(1);
    EXPECT_FALSE(mosaic->PairMatched(0));
    EXPECT_EQ(mosaic->PickedPair(), 0) << "the pick stays after a wrong pair";
    EXPECT_EQ(Points(kShown), 2);
    EXPECT_EQ(Points(a), 4) << "the tapped pair's record is not charged";
    EXPECT_EQ(Wrong(), 1);
    TapTranslation(2);
    EXPECT_EQ(Points(kShown), 2) << "a try costs once";
    EXPECT_EQ(Wrong(), 1);
    TapTranslation(0);
    EXPECT_TRUE(mosaic->PairMatched(0));
    EXPECT_EQ(Points(kShown), 5);
    EXPECT_EQ(Right(), 1);

    // A translation picked starts a new try of its own.
    TapTranslation(2);
    TapWord(1);
    TapWord(3);
    // The pick was the translation of pair 2, so its record pays, 4 - 2 = 2. The tap on word 3
    // belongs to the same try and costs nothing more.
    EXPECT_EQ(Points(b), 2);
    EXPECT_EQ(Points(a), 4);
    EXPECT_EQ(Wrong(), 2);
}

// A tap on another cell of the picked column moves the pick, and a second tap on the picked cell
// drops it. Neither is an answer, so nothing is counted.
TEST_F(MosaicTest, TapsInThePickedColumnDropOrMoveThePick) {
    Open(Write(Plain(3)), kMosaic);
    Shot();
    CMosaicExercise* mosaic = Mosaic();
    TapTranslation(1);
    EXPECT_EQ(mosaic->PickedSide(), CMosaicExercise::TranslationSide);
    EXPECT_EQ(mosaic->InfoText(), mosaic->PairTranslation(1));
    TapTranslation(2);
    EXPECT_EQ(mosaic->PickedPair(), 2);
    TapTranslation(2);
    EXPECT_EQ(mosaic->PickedPair(), -1);
    EXPECT_EQ(screen->MosaicSelection(), -1);
    EXPECT_EQ(Right() + Wrong(), 0);
}

TEST_F(MosaicTest, APairCanBeLearnedInsideTheMosaic) {
    // 23 points stand on level 6 (threshold 25): a right pair reaches it.
    CZKDoc& d = Open(Write(Plain(4, 23)), kMosaic);
    Shot();
    CMosaicExercise* mosaic = Mosaic();
    ASSERT_EQ(mosaic->PairCount(), 4);
    const int record = mosaic->PairRecord(2);
    TapWord(2);
    TapTranslation(2);
    // 23 + 3 = 26 passes the threshold of 25, so the record is stored as learned.
    EXPECT_EQ(Points(record), 255);
    EXPECT_EQ(d.db.learnedCount, 1);
    EXPECT_EQ(d.engine.BlockPosition(uint32_t(record)), -1) << "out of the block";
    EXPECT_EQ(d.engine.State(), kMosaic);
    // The record has left the block, but the mosaic keeps its pairs until the showing ends, so the
    // pair numbers stay valid.
    EXPECT_EQ(mosaic->MatchedCount(), 1);
    EXPECT_EQ(Current(), mosaic->PairRecord(0)) << "the showing keeps its record";
    EXPECT_EQ(Points(mosaic->PairRecord(1)), 23);
}

// The two translations differ only in case and count as equal, so either cell is right for either
// word. With swapped fields the right column holds w2 and w3, which do differ, and the same taps
// make a wrong pair.
TEST_F(MosaicTest, EqualTranslationsPairWithTheCellTapped) {
    auto records = Plain(4, 4);
    records[2].translation = "cat";
    records[3].translation = "Cat";
    struct Case {
        bool swapped;
        bool right;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.swapped);
        Open(Write(records), kMosaic, [&](CZKDoc& d) {
            HighFirstLevel(d);
            d.db.swapFields = c.swapped;
        });
        Shot();
        // The pair is looked up by its exact text, so cat and Cat are told apart here although the
        // exercise treats them as equal.
        CMosaicExercise* mosaic = Mosaic();
        // Swapped fields put the translations on the left.
        const QString first = c.swapped ? "cat" : "w2";
        const QString second = c.swapped ? "Cat" : "w3";
        const int p = PairOf(first);
        const int q = PairOf(second);
        ASSERT_GE(p, 0);
        ASSERT_GE(q, 0);
        // Both cells are saved before the taps, because a match across the two pairs makes their
        // translations trade places.
        const QRect tapped = mosaic->TranslationCell(q);
        const QRect kept = mosaic->TranslationCell(p);
        TapWord(p);
        TapTranslation(q);
        EXPECT_EQ(mosaic->PairMatched(p), c.right);
        if (!c.right) {
            EXPECT_EQ(Wrong(), 1);
            continue;
        }
        const QImage shot = Shot();
        // Pair p now owns the cell that was tapped and emptied, and pair q has taken over the one
        // still filled. Word q can therefore be matched with what is left.
        EXPECT_EQ(mosaic->TranslationCell(p), tapped) << "the tapped cell went";
        EXPECT_EQ(mosaic->TranslationCell(q), kept);
        EXPECT_EQ(InkWidth(shot, Inside(tapped)), 0);
        EXPECT_GT(InkWidth(shot, Inside(kept)), 0);
        TapWord(q);
        TapTranslation(q);
        EXPECT_TRUE(mosaic->PairMatched(q));
        EXPECT_EQ(Right(), 2);
        EXPECT_EQ(Wrong(), 0);
    }
}

// The count is limited by three things: at most 10 pairs, the rows that fit the height, and the
// records in the block. The block size is set to 12 so that it does not limit the first two cases.
TEST_F(MosaicTest, PairCountFollowsTheBlockAndTheScreen) {
    struct Case {
        int records;
        int height;
        int pairs; // -1: fewer than 10
    };
    for (const Case& c : {Case{12, 640, 10}, Case{12, 240, -1}, Case{3, 320, 3}}) {
        // Puts both numbers of the case in one trace value: 12 records at height 640 give 12640.
        SCOPED_TRACE(c.records * 1000 + c.height);
        // Set before Open() so that the screen is laid out at this height.
        viewSize = QSize(240, c.height);
        Open(Write(Plain(c.records)), kMosaic,
             [](CZKDoc& d) { d.settings.prefs.levelSet.wordsInBlock = 12; });
        Shot();
        CMosaicExercise* mosaic = Mosaic();
        if (c.pairs > 0) {
            EXPECT_EQ(mosaic->PairCount(), c.pairs);
        } else {
            EXPECT_GT(mosaic->PairCount(), 1);
            EXPECT_LT(mosaic->PairCount(), 10);
        }
        std::set<int> recordsShown;
        std::set<int> rows;
        for (int i = 0; i < mosaic->PairCount(); ++i) {
            recordsShown.insert(mosaic->PairRecord(i));
            rows.insert(mosaic->TranslationCell(i).top());
        }
        // A set drops duplicates, so equal sizes prove that no record is shown twice and, below,
        // that no two translations share a row.
        EXPECT_EQ(int(recordsShown.size()), mosaic->PairCount());
        EXPECT_EQ(int(rows.size()), mosaic->PairCount()) << "one translation a row";
        EXPECT_LE(mosaic->InfoRect().bottom(), c.height - 1);
    }
}

TEST_F(MosaicTest, ASinglePairOrAnswerVariantsCountAsRightAtOnce) {
    // One record: each showing is right at once until the record is learned.
    CZKDoc& d = Open(Write(Plain(1)), kMosaic, nullptr, false);
    // The limit of 20 ends the loop even if the record is never learned; the state check after it
    // then fails.
    for (int i = 0; i < 20 && d.engine.State() == kMosaic; ++i)
        Shot();
    EXPECT_EQ(d.engine.State(), CLessonEngine::Finished);
    EXPECT_EQ(Points(0), 255);

    CZKDoc& v = Open(Write(Plain(3, 4)), kMosaic, HighFirstLevel);
    v.db.setFlags(v.db.flags() | 0x01);
    // The flags changed after the lesson was opened, so a new layout is requested for the next
    // drawing to take them into account.
    v.engine.Flags().firstDraw = true; // laid out again
    Shot();
    // Every showing is right at once, one after the other, until all are learned.
    EXPECT_EQ(Points(kShown), 255);
    EXPECT_EQ(v.engine.State(), CLessonEngine::Finished);
    EXPECT_EQ(Right() + Wrong(), 0) << "nothing is counted";
}

// The divider follows 2 pixels to the left of the pointer and is then held within its limits: 150
// gives 148, 21 gives 19 and is raised to 20, 230 gives 228 and is cut to 219.
TEST_F(MosaicTest, TheDividerIsDraggedWithinTheEdges) {
    CZKDoc& d = Open(Write(Plain(3)), kMosaic);
    Shot();
    CMosaicExercise* mosaic = Mosaic();
    struct Case {
        int x;
        int divider;
    };
    // At 96 dots per inch the divider keeps 20 pixels from either edge.
    for (const Case c : {Case{150, 148}, Case{21, 20}, Case{230, 219}, Case{100, 98}}) {
        SCOPED_TRACE(c.x);
        // Read again for each case, since the drag before has moved the divider.
        const int from = mosaic->Divider();
        // This point also lies inside the right column, as its cells begin at the divider. The
        // press must grab the divider and not pick a translation.
        const QPoint grip(from + 3, mosaic->WordCell(0).center().y());
        QTest::mousePress(screen.get(), Qt::LeftButton, {}, grip);
        // The move event is built by hand so that it reports the left button as held down, which
        // makes it a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(c.x, grip.y()), QPointF(c.x, grip.y()),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(screen.get(), &move);
        QTest::mouseRelease(screen.get(), Qt::LeftButton, {}, QPoint(c.x, grip.y()));
        EXPECT_EQ(mosaic->Divider(), c.divider);
        EXPECT_EQ(d.settings.prefs.mosaicDivider, c.divider);
        EXPECT_EQ(mosaic->WordCell(0).right(), c.divider - 1);
        EXPECT_EQ(mosaic->TranslationCell(0).left(), c.divider);
        EXPECT_EQ(mosaic->PickedPair(), -1) << "a drag is no tap";
    }
    EXPECT_EQ(Right() + Wrong(), 0);
    // After the drags the taps land in the moved cells and still make a pair.
    TapWord(0);
    TapTranslation(0);
    EXPECT_TRUE(mosaic->PairMatched(0));
}
