/*
 * Plays the sentence exercise through taps and buttons: the words of a sentence are dealt as
 * pieces, a tap picks one, a second tap elsewhere moves it there, and the Forgot button, labelled
 * Compare, judges the order. Tests that need a known shuffle must set random before OpenSentence,
 * because the pieces are dealt from it. A wrong comparison or a look at the answer keeps the
 * record on screen, and a right one moves on.
 */
#include "sentenceexercise.h"
#include "study/exercisefixture.h"

namespace {

constexpr int kSentence = 12;

// When every record has points, the lesson starts on the record after the
// current one (record 0).
constexpr int kShown = 1;

// Records start with 4 points and a right answer adds 3, so with the first threshold at 10 they
// stay below it throughout a test.
void HighFirstLevel(CZKDoc& d) {
    d.settings.prefs.levelSet.thresholds = {10, 12, 14, 16, 18, 20};
}

} // namespace

class SentenceTest : public ExerciseFixture {
protected:
    // Null when another exercise is current; the helpers below use the result unchecked.
    CSentenceExercise* Sentence() {
        return dynamic_cast<CSentenceExercise*>(screen->CurrentExercise());
    }
    void TapPiece(int i) {
        ASSERT_GE(i, 0);
        QTest::mouseClick(screen.get(), Qt::LeftButton, {}, Sentence()->PieceRect(i).center());
    }
    QStringList Pieces() {
        QStringList pieces;
        for (int i = 0; i < Sentence()->PieceCount(); ++i)
            pieces << Sentence()->PieceText(i);
        return pieces;
    }
    CZKDoc& OpenSentence(const QString& sentence) {
        auto records = Plain(3, 4);
        records[kShown].word = sentence;
        records[kShown].translation = "translated";
        return Open(Write(records), kSentence, HighFirstLevel);
    }
};

TEST_F(SentenceTest, AOneWordSentenceIsRightAtOnce) {
    OpenSentence("Hello");
    Shot();
    ASSERT_EQ(Sentence()->PieceCount(), 1);
    EXPECT_EQ(screen->Button(CExerciseHost::Forgot)->text(), "Compare");
    Press(CExerciseHost::Forgot);
    EXPECT_EQ(Points(kShown), 7);
    EXPECT_EQ(Right(), 1);
    EXPECT_NE(Current(), kShown);
}

TEST_F(SentenceTest, AShuffledSentenceIsPutInOrderByTaps) {
    // The clock stands at second 0, so RandomUpTo(4) is the draw modulo 5:
    // piece 0 is exchanged with 1 (a draw of 0 steps on), piece 1 with 4.
    random = CSequenceRandom({0, 9});
    // Traced: exchanging 0 and 1 gives cat, the, sat, on, mat; 9 modulo 5 is 4, and exchanging 1
    // and 4 gives cat, mat, sat, on, the.
    OpenSentence("the cat sat on mat");
    const QImage start = Shot();
    const QStringList order = {"the", "cat", "sat", "on", "mat"};
    ASSERT_EQ(Pieces(), (QStringList{"cat", "mat", "sat", "on", "the"}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Sentence()->FrameRect().contains(Sentence()->PieceRect(i)));
        EXPECT_GT(InkWidth(start, Sentence()->PieceRect(i)), 0);
    }
    EXPECT_EQ(Sentence()->BelowText(), "translated");

    Press(CExerciseHost::Forgot);
    EXPECT_EQ(Wrong(), 1) << "the shuffled order is wrong";
    EXPECT_EQ(Current(), kShown);

    // A second tap on the picked piece drops it.
    TapPiece(2);
    EXPECT_EQ(Sentence()->Picked(), 2);
    EXPECT_GT(DarkShare(Shot(), Sentence()->PieceRect(2).adjusted(1, 1, -1, -1)), 0.4)
        << "the picked piece is inverted";
    TapPiece(2);
    EXPECT_EQ(Sentence()->Picked(), -1);

    for (int k = 0; k < 5; ++k) {
        // Searches from k on, as the places before k are already final. A piece in its place is
        // skipped, since two taps on it would only pick and drop it. Here "the" goes from 4 to 0,
        // "sat" from 3 to 2 and "on" from 4 to 3.
        const int at = int(Pieces().indexOf(order[k], k));
        if (at == k)
            continue;
        TapPiece(at);
        TapPiece(k);
        EXPECT_EQ(Sentence()->PieceText(k), order[k]);
        EXPECT_EQ(Sentence()->Picked(), -1);
    }
    EXPECT_EQ(Pieces(), order);
    Press(CExerciseHost::Forgot);
    EXPECT_EQ(Points(kShown), 4 - 2 + 3);
    EXPECT_EQ(Wrong(), 1);
    EXPECT_EQ(Right(), 0) << "only the first answer is counted";
    EXPECT_NE(Current(), kShown);
}

TEST_F(SentenceTest, AMovedPieceShiftsThoseBetween) {
    random = CSequenceRandom({0, 9});
    OpenSentence("the cat sat on mat");
    Shot();
    TapPiece(4);
    TapPiece(1);
    EXPECT_EQ(Pieces(), (QStringList{"cat", "the", "mat", "sat", "on"}));
    // Moving right, the piece lands on the tapped place itself: "cat" ends at 3 and the pieces
    // from 1 to 3 go one to the left.
    TapPiece(0);
    TapPiece(3);
    EXPECT_EQ(Pieces(), (QStringList{"the", "mat", "sat", "cat", "on"}));
}

TEST_F(SentenceTest, AnswerRevealsTheSentenceAtACost) {
    random = CSequenceRandom({0, 9});
    OpenSentence("the  cat");
    Shot();
    EXPECT_EQ(Sentence()->PieceCount(), 3) << "two spaces give an empty piece";
    // From two rows under the frame to two rows above the button, so neither of them can account
    // for the change.
    const QRect below(0, Sentence()->FrameRect().bottom() + 2, 240,
                      screen->Button(CExerciseHost::Answer)->geometry().top() -
                          Sentence()->FrameRect().bottom() - 3);
    const QImage before = Shot();
    Press(CExerciseHost::Answer);
    const QImage after = Shot();
    EXPECT_TRUE(Sentence()->AnswerShown());
    EXPECT_EQ(Sentence()->BelowText(), "the  cat");
    EXPECT_GT(Changed(before, after, below), 0);
    EXPECT_EQ(Wrong(), 1);
    EXPECT_EQ(Current(), kShown);
}
