#include "study/exercisefixture.h"

namespace {

// Kinds as Open() stores them for the levels and as the engine reports them in State().
constexpr int kGuessTranslation = 4;
constexpr int kGuessWord = 7;
constexpr int kAudioTest = 8;

const QString kLongWord = "wwwwwwwwww";
const QString kLongTranslation = "tttttttttttttt";

// The first threshold is 10, so the records stay below it throughout: they start at 4 points, and
// an answer here takes them to 7 or 2.
void HighFirstLevel(CZKDoc& d) {
    d.settings.prefs.levelSet.thresholds = {10, 12, 14, 16, 18, 20};
}

// Both records have points, so the lesson starts on the second one.
constexpr int kShown = 1;

// The long record stands at index kShown; the short w0 is what the lesson moves on to after a
// judged answer.
std::vector<CTestRecord> LongShownFirst() {
    return {{"w0", "", "t0", 4}, {kLongWord, "", kLongTranslation, 4}};
}

} // namespace

class GuessKinds : public ExerciseFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GuessKinds, CountdownShowsTheAnswerAtItsLastTick) {
    const int kind = GetParam();
    // Only the long word has a clip, so the single request expected below must come from the
    // record being shown.
    CZKDoc& d = Open(Write(LongShownFirst(), {kLongWord}), kind, [](CZKDoc& doc) {
        HighFirstLevel(doc);
        doc.settings.prefs.guessCountdown = 3;
    });
    ASSERT_EQ(Current(), kShown);
    QImage image = Shot();
    CGuessExercise* guess = Guess();
    ASSERT_NE(guess, nullptr);
    EXPECT_TRUE(screen->CountdownRunning());
    EXPECT_EQ(guess->Remaining(), 3);
    // The word is heard first, except in Guess word, which shows the translation.
    EXPECT_EQ(player.Requests().size(), kind == kGuessWord ? 0 : 1);
    const int promptBefore = InkWidth(image, guess->PromptRect());
    if (kind == kAudioTest)
        EXPECT_LT(promptBefore, 60) << "only ??? is shown";
    else
        EXPECT_GT(promptBefore, 90);

    // Answer, Forgot, Recalled from left to right.
    for (int id : {CExerciseHost::Answer, CExerciseHost::Forgot, CExerciseHost::Recalled})
        EXPECT_TRUE(screen->Button(id)->isVisible()) << id;
    EXPECT_LT(screen->Button(CExerciseHost::Answer)->x(),
              screen->Button(CExerciseHost::Forgot)->x());
    EXPECT_LT(screen->Button(CExerciseHost::Forgot)->x(),
              screen->Button(CExerciseHost::Recalled)->x());

    // The ticks are called directly instead of waiting for time to pass. From 3, the first two
    // leave 2 and 1 with the answer still hidden; the third, after the loop, shows it.
    for (int tick = 1; tick <= 2; ++tick) {
        screen->CountdownTick();
        image = Shot();
        EXPECT_EQ(guess->Remaining(), 3 - tick);
        EXPECT_FALSE(guess->AnswerShown());
        EXPECT_LT(InkWidth(image, guess->AnswerRect()), 30) << "a number of seconds";
    }
    screen->CountdownTick();
    image = Shot();
    EXPECT_TRUE(guess->AnswerShown());
    EXPECT_FALSE(screen->CountdownRunning());
    EXPECT_GT(InkWidth(image, guess->AnswerRect()), 90) << "the answer";
    EXPECT_GT(InkWidth(image, guess->PromptRect()), 90) << "the prompt";
    // Showing the answer judges nothing.
    EXPECT_EQ(Points(kShown), 4);
    EXPECT_EQ(Right() + Wrong(), 0);
    EXPECT_EQ(d.engine.State(), kind);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GuessKinds,
                         ::testing::Values(kGuessTranslation, kGuessWord, kAudioTest));

TEST_F(ExerciseFixture, RecalledAndForgotJudgeAndMoveOn) {
    struct Case {
        const char* name;
        std::vector<int> presses; // button ids; 0 is a tap under the prompt's line
        int points;
        int right;
        int wrong;
    };
    // Each case starts from 4 points. Recalled gives 7 and Forgot gives 2, whether or not the
    // answer was looked at first.
    const Case cases[] = {
        {"recalled", {CExerciseHost::Recalled}, 7, 1, 0},
        {"forgot", {CExerciseHost::Forgot}, 2, 0, 1},
        {"answer, then forgot", {CExerciseHost::Answer, CExerciseHost::Forgot}, 2, 0, 1},
        {"tap, then recalled", {0, CExerciseHost::Recalled}, 7, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening again for each case gives a fresh view and empty statistics, so the counts below
        // belong to this case alone.
        CZKDoc& d = Open(Write(LongShownFirst()), kGuessTranslation, HighFirstLevel);
        ASSERT_EQ(Current(), kShown);
        Shot();
        for (size_t i = 0; i < c.presses.size(); ++i) {
            const int id = c.presses[i];
            if (id == 0)
                QTest::mouseClick(screen.get(), Qt::LeftButton, {}, Guess()->AnswerRect().center());
            else
                Press(id);
            // Every press but the last only uncovers the answer; the last one judges it.
            if (i + 1 < c.presses.size()) {
                // "Answer" shows the answer and judges nothing.
                EXPECT_TRUE(Guess()->AnswerShown());
                EXPECT_FALSE(screen->CountdownRunning());
                EXPECT_EQ(Current(), kShown);
                EXPECT_EQ(Right() + Wrong(), 0);
            }
        }
        EXPECT_EQ(Points(kShown), c.points);
        EXPECT_EQ(Right(), c.right);
        EXPECT_EQ(Wrong(), c.wrong);
        EXPECT_EQ(Current(), 0) << "the lesson moved on";
        Shot();
        EXPECT_TRUE(screen->CountdownRunning()) << "a new countdown for the next record";
        EXPECT_EQ(d.engine.State(), kGuessTranslation);
    }
}

TEST_F(ExerciseFixture, GuessShowsTheAnswerPartOfATranslationWithVariants) {
    auto records = LongShownFirst();
    records[kShown].translation = "cat|dog|cow";
    CZKDoc& d = Open(Write(records), kGuessTranslation, HighFirstLevel);
    // The flag is changed on the open dictionary and the same exercise is drawn again. With bit
    // 0x01 set the answer is the first variant alone; with it cleared the whole string appears,
    // bars included.
    d.db.setFlags(d.db.flags() | 0x01);
    Shot();
    Press(CExerciseHost::Answer);
    const QImage withVariants = Shot();
    const int shown = InkWidth(withVariants, Guess()->AnswerRect());

    d.db.setFlags(d.db.flags() & ~0x01);
    const int whole = InkWidth(Shot(), Guess()->AnswerRect());
    // The lower bound rules out a blank answer, whose width of 0 would pass the comparison after
    // it.
    EXPECT_GT(shown, 10);
    EXPECT_LT(shown * 2, whole) << "cat, not cat|dog|cow";
}

// The counterpart of the countdown test, where the word has a clip and the prompt stays narrow
// until the answer is shown.
TEST_F(ExerciseFixture, AudioTestShowsTheWordWhenThereIsNoSound) {
    Open(Write(LongShownFirst()), kAudioTest, HighFirstLevel);
    const QImage image = Shot();
    EXPECT_TRUE(player.Requests().isEmpty());
    EXPECT_GT(InkWidth(image, Guess()->PromptRect()), 90);
    EXPECT_FALSE(Guess()->AnswerShown());
}
