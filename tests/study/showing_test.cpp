/*
 * Interrupts exercises halfway through a showing and checks that nothing is dealt, spoken or paid
 * twice. Each test opens a small dictionary, makes a first move, then calls Resize or Swap and
 * compares options, strikes, matched pairs, typed text or counters with what they were before.
 * Positions are asked of the exercise again after such a change, because the layout has moved
 * although the showing has not. The last test separates press from release to check which of them
 * acts.
 */
#include "cardexercise.h"
#include "mosaicexercise.h"
#include "sentenceexercise.h"
#include "study/exercisefixture.h"
#include "writingexercise.h"

#include <QApplication>
#include <QLineEdit>

// A showing is dealt once, when its record is chosen: a resize, a repaint or
// the record read again (fields swapped) places it anew and keeps what the
// learner has done.

namespace {

constexpr int kCard = 1;
constexpr int kMosaic = 2;
constexpr int kSelectTranslation = 3;
constexpr int kGuessTranslation = 4;
constexpr int kWriting = 6;
constexpr int kSentence = 12;

// When every record has points, the lesson starts on the record after the
// current one (record 0).
constexpr int kShown = 1;

// Four points plus 3 for a right answer is 7, still under the first threshold of 10.
void HighFirstLevel(CZKDoc& d) {
    d.settings.prefs.levelSet.thresholds = {10, 12, 14, 16, 18, 20};
}

} // namespace

class ShowingTest : public ExerciseFixture {
protected:
    // The window made larger in the middle of the showing, and painted.
    void Resize() {
        // The size must really change for the tests to mean anything, so it is checked once the
        // pending events have run. A failed ASSERT leaves only this helper, not the test that
        // called it.
        const QSize size = screen->size() + QSize(80, 120);
        screen->resize(size);
        QApplication::processEvents();
        ASSERT_EQ(screen->size(), size);
        Shot();
    }
    // The order matters: the flag is turned first, the record is read again so that its fields
    // come in the new order, and only then is the screen told to take them over.
    void Swap() {
        doc->db.swapFields = !doc->db.swapFields;
        doc->db.ReadRecord(doc->db.currentRecord);
        screen->RecordReloaded();
        Shot();
    }
    void Click(const QPoint& point) { QTest::mouseClick(screen.get(), Qt::LeftButton, {}, point); }
    QStringList Options() {
        QStringList texts;
        for (int i = 0; i < Choice()->OptionCount(); ++i)
            texts << Choice()->OptionText(i);
        return texts;
    }
    CMosaicExercise* Mosaic() { return dynamic_cast<CMosaicExercise*>(screen->CurrentExercise()); }
    CSentenceExercise* Sentence() {
        return dynamic_cast<CSentenceExercise*>(screen->CurrentExercise());
    }
    QStringList Pieces() {
        QStringList pieces;
        for (int i = 0; i < Sentence()->PieceCount(); ++i)
            pieces << Sentence()->PieceText(i);
        return pieces;
    }
};

TEST_F(ShowingTest, CardIsNotPronouncedAgainAfterAResize) {
    Open(Write(Plain(3, 4), {"w1"}), kCard, HighFirstLevel);
    Shot();
    // Only w1 was given a sound, and it is the record shown, so the one request is for this card.
    ASSERT_EQ(player.Requests().size(), 1u);
    Resize();
    EXPECT_EQ(player.Requests().size(), 1u);
    EXPECT_EQ(Current(), kShown);
    EXPECT_EQ(Right(), 0);
}

TEST_F(ShowingTest, ChoiceKeepsItsOptionsAndStrikesThroughAResize) {
    CZKDoc& d = Open(Write(Plain(5, 4)), kSelectTranslation, HighFirstLevel);
    Shot();
    const QStringList options = Options();
    const int right = Choice()->CorrectPosition();
    // The next option after the right one, wrapping to the first: with the right one at the last
    // place, wrong is 0.
    const int wrong = (right + 1) % Choice()->OptionCount();
    TapOption(wrong);
    ASSERT_TRUE(Choice()->OptionStruck(wrong));
    const int bottom = Choice()->OptionBand(Choice()->OptionCount() - 1).bottom();
    Resize();
    EXPECT_EQ(Options(), options);
    EXPECT_EQ(Choice()->CorrectPosition(), right);
    EXPECT_TRUE(Choice()->OptionStruck(wrong));
    EXPECT_GT(Choice()->OptionBand(Choice()->OptionCount() - 1).bottom(), bottom)
        << "placed for the new size";
    TapOption(right);
    EXPECT_EQ(Wrong(), 1);
    EXPECT_EQ(Right(), 0) << "the first answer of the showing was the wrong one";
    // The strike cost 2 and the right answer still paid 3, giving 5, though Right() counts first
    // answers only.
    EXPECT_EQ(Points(kShown), 4 - 2 + 3);
    EXPECT_NE(Current(), kShown);
    EXPECT_EQ(d.engine.State(), kSelectTranslation);
}

TEST_F(ShowingTest, GuessCountdownRunsOnThroughAResize) {
    Open(Write(Plain(3, 4)), kGuessTranslation, HighFirstLevel);
    Shot();
    screen->CountdownTick();
    screen->CountdownTick();
    // Two ticks have left 5. The same 5 after the resize shows that the countdown did not begin
    // afresh.
    ASSERT_EQ(Guess()->Remaining(), 5);
    Resize();
    EXPECT_EQ(Guess()->Remaining(), 5);
    EXPECT_TRUE(screen->CountdownRunning());
    EXPECT_FALSE(Guess()->AnswerShown());
}

TEST_F(ShowingTest, MosaicKeepsItsMatchedPairsThroughAResize) {
    CZKDoc& d = Open(Write(Plain(5, 4)), kMosaic, HighFirstLevel);
    Shot();
    CMosaicExercise* mosaic = Mosaic();
    const int pairs = mosaic->PairCount();
    ASSERT_GE(pairs, 3);
    // Cells are numbered by pair, so the word and the translation with the same index belong
    // together wherever they are drawn.
    Click(mosaic->WordCell(0).center());
    Click(mosaic->TranslationCell(0).center());
    ASSERT_TRUE(mosaic->PairMatched(0));
    const int row = mosaic->WordCell(1).height();
    Resize();
    EXPECT_EQ(mosaic->PairCount(), pairs);
    EXPECT_TRUE(mosaic->PairMatched(0));
    EXPECT_EQ(mosaic->MatchedCount(), 1);
    EXPECT_GT(mosaic->WordCell(1).height(), row) << "the rows take the new height";
    EXPECT_EQ(Right(), 1);
    // Pair 0 is matched already. The cells are read afresh for each click, as the resize has moved
    // them.
    for (int i = 1; i < pairs; ++i) {
        Click(mosaic->WordCell(i).center());
        Click(mosaic->TranslationCell(i).center());
    }
    EXPECT_EQ(Right(), pairs) << "every pair paid once";
    EXPECT_EQ(d.stats.General().lesson, pairs);
    // Paid once, 4 + 3 = 7; a second payment for the same pair would give 10.
    EXPECT_EQ(Points(kShown), 4 + 3);
}

TEST_F(ShowingTest, WritingKeepsTheTypedTextThroughAResize) {
    Open(Write(Plain(3, 4)), kWriting, HighFirstLevel);
    Shot();
    QTest::keyClicks(screen->Edit(), "w");
    Resize();
    EXPECT_EQ(screen->Edit()->text(), "w");
    EXPECT_TRUE(screen->Edit()->isVisible());
}

TEST_F(ShowingTest, SentenceKeepsThePiecesWhereTheLearnerPutThemThroughAResize) {
    auto records = Plain(3, 4);
    records[kShown].word = "the cat sat on the mat";
    Open(Write(records), kSentence, HighFirstLevel);
    Shot();
    Click(Sentence()->PieceRect(0).center());
    Click(Sentence()->PieceRect(3).center());
    // The shuffle is not fixed here, so the order after the move is recorded and compared, not
    // spelled out.
    const QStringList moved = Pieces();
    Resize();
    EXPECT_EQ(Pieces(), moved);
    EXPECT_EQ(Sentence()->Picked(), -1);
}

TEST_F(ShowingTest, SwappedFieldsRelabelTheChoiceAndKeepWhatWasStruck) {
    Open(Write(Plain(5, 4)), kSelectTranslation, HighFirstLevel);
    Shot();
    const QStringList options = Options();
    const int right = Choice()->CorrectPosition();
    const int wrong = (right + 1) % Choice()->OptionCount();
    TapOption(wrong);
    Swap();
    QStringList words = options;
    // Plain's fields differ only in their letter, so t3 becomes w3: the same record at the same
    // place.
    words.replaceInStrings("t", "w");
    EXPECT_EQ(Options(), words) << "the same records, their other side";
    EXPECT_TRUE(Choice()->OptionStruck(wrong));
    EXPECT_EQ(Wrong(), 1);
    TapOption(right);
    EXPECT_EQ(Wrong(), 1);
    EXPECT_EQ(Right(), 0);
    EXPECT_NE(Current(), kShown);
}

TEST_F(ShowingTest, SwappedFieldsKeepTheMosaicsMatchedPairs) {
    Open(Write(Plain(5, 4)), kMosaic, HighFirstLevel);
    Shot();
    CMosaicExercise* mosaic = Mosaic();
    Click(mosaic->WordCell(0).center());
    Click(mosaic->TranslationCell(0).center());
    Swap();
    EXPECT_TRUE(mosaic->PairMatched(0));
    // Pair 1 keeps its record, but its word side now shows that record's translation.
    EXPECT_EQ(mosaic->PairWord(1), QStringLiteral("t%1").arg(mosaic->PairRecord(1)));
    EXPECT_EQ(Right(), 1);
    Click(mosaic->WordCell(0).center());
    EXPECT_EQ(mosaic->PickedPair(), -1) << "a matched pair stays matched";
}

TEST_F(ShowingTest, SwappedFieldsDealTheOtherSentenceWithoutPayingAgain) {
    auto records = Plain(3, 4);
    records[kShown].word = "the cat sat";
    records[kShown].translation = "die Katze sass";
    Open(Write(records), kSentence, HighFirstLevel);
    Shot();
    Press(CExerciseHost::Answer);
    ASSERT_EQ(Wrong(), 1);
    Swap();
    QStringList pieces = Pieces();
    // The new pieces are shuffled, so they are compared sorted. The sort is by character code,
    // which puts the capital of "Katze" before "die".
    pieces.sort();
    EXPECT_EQ(pieces, (QStringList{"Katze", "die", "sass"}));
    EXPECT_TRUE(Sentence()->AnswerShown());
    Press(CExerciseHost::Answer);
    EXPECT_EQ(Wrong(), 1) << "the showing has cost once";
}

// Taps act when the pen is lifted, on what it was pressed on.
TEST_F(ShowingTest, APressThatSlidesOffDoesNotTap) {
    // The points are functions because the places exist only once the exercise has been opened and
    // painted, inside the loop. The choice is pressed on a wrong option and lifted on the right
    // one, so acting on either end alone would be noticed.
    struct Case {
        int kind;
        std::function<std::pair<QPoint, QPoint>()> points; // pressed, lifted
    };
    const Case cases[] = {
        {kCard, [this]() { return std::pair(screen->rect().center(), QPoint(-5, -5)); }},
        {kSelectTranslation,
         [this]() {
             const int right = Choice()->CorrectPosition();
             const int wrong = (right + 1) % Choice()->OptionCount();
             return std::pair(Choice()->OptionBand(wrong).center(),
                              Choice()->OptionBand(right).center());
         }},
        {kGuessTranslation,
         [this]() {
             return std::pair(Guess()->AnswerRect().center(), Guess()->PromptRect().center());
         }},
        {kMosaic,
         [this]() {
             return std::pair(Mosaic()->WordCell(0).center(), Mosaic()->WordCell(1).center());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CZKDoc& d = Open(Write(Plain(5, 4)), c.kind, HighFirstLevel);
        const QImage before = Shot();
        const auto [pressed, lifted] = c.points();
        QTest::mousePress(screen.get(), Qt::LeftButton, {}, pressed);
        // Compares every pixel of the view, so even a highlight under the pen would fail.
        EXPECT_EQ(Changed(before, Shot(), before.rect()), 0) << "a press alone does nothing";
        QTest::mouseRelease(screen.get(), Qt::LeftButton, {}, lifted);
        EXPECT_EQ(Changed(before, Shot(), before.rect()), 0) << "slid off: nothing tapped";
        EXPECT_EQ(Current(), kShown);
        EXPECT_EQ(Right() + Wrong(), 0);
        // Pressed and lifted on the same place, it taps.
        QTest::mousePress(screen.get(), Qt::LeftButton, {}, pressed);
        QTest::mouseRelease(screen.get(), Qt::LeftButton, {}, pressed);
        // Kinds respond in different ways: a tap may move on to another record, count an answer or
        // only change the picture on screen, as a picked Mosaic word does. Any one of these is
        // enough.
        const bool acted = Current() != kShown || Right() + Wrong() > 0 ||
                           Changed(before, Shot(), before.rect()) > 0;
        EXPECT_TRUE(acted);
        EXPECT_EQ(d.engine.State(), c.kind);
    }
}
