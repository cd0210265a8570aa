/*
 * Plays the multiple-choice exercises through the study view: a test writes a small dictionary,
 * opens it with an exercise kind, draws it, taps options and then compares pictures, points,
 * counters and sound requests. Drawing is part of the control flow, since it lays out the options
 * and can even judge a showing that offers no real choice. That is why Shot() comes before
 * Choice() and the option lookups. The random draws, the view size and the changes to settings
 * have to be in place by the time the dictionary is opened.
 */
#include "study/exercisefixture.h"

#include <set>

namespace {

// These numbers are passed to Open() as the exercise kind and are also what the engine reports as
// its state while that exercise is running.
constexpr int kSelectTranslation = 3;
constexpr int kSelectWord = 5;
constexpr int kAudioSelectTranslation = 9;
constexpr int kAudioSelectWord = 10;

// Tells which side of the records the options are taken from, and so whether a test looks for "t0"
// or "w0". The other two kinds offer the words.
bool ShowsTranslations(int kind) {
    return kind == kSelectTranslation || kind == kAudioSelectTranslation;
}

// When every record has points, the lesson starts on the record after the
// current one (record 0).
constexpr int kShown = 1;

// Thresholds that keep a record of 4 points on level 1 for a while.
void HighFirstLevel(CZKDoc& d) {
    // The first threshold also caps what a right answer gives on level 1. At 10 the sums expected
    // below, 5 and 7, are stored in full.
    d.settings.prefs.levelSet.thresholds = {10, 12, 14, 16, 18, 20};
}

} // namespace

class ChoiceKinds : public ExerciseFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ChoiceKinds, RightTapStoresPointsAndShowsTheAnswerInvertedBeforeMovingOn) {
    const int kind = GetParam();
    random = CSequenceRandom({2, 1, 3});
    Open(Write(Plain(4), {"w0", "w1", "w2", "w3"}), kind);
    Shot();
    CChoiceExercise* choice = Choice();
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->OptionCount(), 4);
    EXPECT_EQ(choice->CorrectPosition(), 2); // RandomUpTo(3) with 2 drawn
    // Select word keeps the word's sound for after the answer.
    EXPECT_EQ(player.Requests().size(), kind == kSelectWord ? 0 : 1);

    std::set<QString> texts;
    for (int i = 0; i < choice->OptionCount(); ++i)
        texts.insert(choice->OptionText(i));
    EXPECT_EQ(texts.size(), 4u) << "every option stands for another record";

    // No record has points here, so the lesson starts on record 0 and its text is the right one.
    const int right = Option(ShowsTranslations(kind) ? "t0" : "w0");
    ASSERT_EQ(right, choice->CorrectPosition());
    // Both bands are taken before the tap, because the lesson has moved on by the time TapOption()
    // returns.
    const QRect band = choice->OptionBand(right);
    const QRect other = choice->OptionBand((right + 1) % 4);
    // The inverted option is visible only while the tap is still being handled, so the picture is
    // taken from inside the sound callback.
    QImage during;
    // The first sound is the feedback; the next showing pronounces its own word.
    player.onPlay = [&] {
        if (during.isNull())
            during = Shot();
    };
    TapOption(right);

    ASSERT_FALSE(during.isNull()) << "the word is played after a right answer";
    // Two pixels are cut from every side so that the edges of the band do not count. An inverted
    // option is mostly dark, while a normal one has only its text on a light ground.
    EXPECT_GT(DarkShare(during, band.adjusted(2, 2, -2, -2)), 0.6) << "right option inverted";
    EXPECT_LT(DarkShare(during, other.adjusted(2, 2, -2, -2)), 0.3);
    EXPECT_EQ(Points(0), 2); // 3 points, capped at the first threshold
    EXPECT_EQ(Right(), 1);
    EXPECT_EQ(Wrong(), 0);
    EXPECT_NE(Current(), 0) << "the lesson moved on";
}

TEST_P(ChoiceKinds, WrongTapsStrikeOutTheOptionAndCostPointsOnce) {
    const int kind = GetParam();
    CZKDoc& d = Open(Write(Plain(4, 4)), kind, HighFirstLevel);
    ASSERT_EQ(Current(), kShown);
    const QImage before = Shot();
    CChoiceExercise* choice = Choice();
    // Option texts end in the record's number. Record 1 is on screen, so 0 and 2 are wrong taps, 3
    // is left alone for comparison and 1 is the right answer.
    const QString prefix = ShowsTranslations(kind) ? "t" : "w";
    const int first = Option(prefix + "0");
    const int second = Option(prefix + "2");
    const int untouched = Option(prefix + "3");

    TapOption(first);
    const QImage struck = Shot();
    EXPECT_TRUE(choice->OptionStruck(first));
    EXPECT_EQ(choice->Selection(), first);
    EXPECT_GT(Changed(before, struck, choice->OptionBand(first)), 0);
    EXPECT_EQ(Changed(before, struck, choice->OptionBand(untouched)), 0);
    EXPECT_EQ(d.engine.State(), kind) << "a wrong answer does not end the showing";
    EXPECT_EQ(Current(), kShown);

    TapOption(second);
    EXPECT_TRUE(choice->OptionStruck(second));
    EXPECT_EQ(Wrong(), 1);
    TapOption(Option(prefix + "1"));
    // Two wrong taps cost 2 points once, and the right one afterwards still gives its 3: 4 - 2 + 3
    // = 5.
    EXPECT_EQ(Points(kShown), 4 - 2 + 3);
    EXPECT_EQ(Wrong(), 1);
    EXPECT_EQ(Right(), 0) << "only the first answer of a showing is counted";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChoiceKinds,
                         ::testing::Values(kSelectTranslation, kSelectWord, kAudioSelectTranslation,
                                           kAudioSelectWord));

TEST_F(ExerciseFixture, SameTranslationIsRightInSelectTranslationAndFreeInSelectWord) {
    // The translations of records 1 and 2 differ only in letter case, which is enough for them to
    // count as the same answer.
    const std::vector<CTestRecord> records = {
        {"w0", "", "t0", 4}, {"w1", "", "t1", 4}, {"w2", "", "T1", 4}};
    // Either way the other record costs nothing and the answer gains 3 points.
    for (const int kind : {kSelectTranslation, kSelectWord}) {
        SCOPED_TRACE(kind);
        Open(Write(records), kind, HighFirstLevel);
        Shot();
        CChoiceExercise* choice = Choice();
        ASSERT_EQ(choice->OptionCount(), 3);
        ASSERT_EQ(Current(), kShown);
        const int other = Option(kind == kSelectWord ? "w2" : "T1");
        // Makes sure the tap goes to the other record's option and not to the one marked as
        // correct.
        ASSERT_NE(other, choice->CorrectPosition());
        TapOption(other);
        if (kind == kSelectWord) {
            // The other word has the same translation: wrong, but not held
            // against the learner.
            EXPECT_TRUE(choice->OptionStruck(other));
            EXPECT_EQ(Wrong(), 0);
            EXPECT_EQ(Current(), kShown);
            TapOption(choice->CorrectPosition());
        }
        EXPECT_EQ(Points(kShown), 7);
        EXPECT_EQ(Right(), 1);
        EXPECT_EQ(Wrong(), 0);
    }
}

TEST_F(ExerciseFixture, AnswerVariantsAreTheOptionsAndOnlyTheFirstIsRight) {
    auto records = Plain(3, 4);
    // The bars divide one translation into three options. The translations of the other records,
    // t0 and t2, are not offered beside them.
    records[kShown].translation = "cat|dog|cow";
    CZKDoc& d = Open(Write(records), kSelectTranslation, HighFirstLevel);
    // Or-ing keeps the other flag bits. The change comes after Open(), so the exercise has to be
    // laid out once more to follow it.
    d.db.setFlags(d.db.flags() | 0x01);
    d.engine.Flags().firstDraw = true; // laid out again
    Shot();
    CChoiceExercise* choice = Choice();
    std::set<QString> texts;
    for (int i = 0; i < choice->OptionCount(); ++i)
        texts.insert(choice->OptionText(i));
    EXPECT_EQ(texts, (std::set<QString>{"cat", "dog", "cow"}));
    EXPECT_EQ(choice->OptionText(choice->CorrectPosition()), "cat");

    TapOption(Option("dog"));
    EXPECT_TRUE(choice->OptionStruck(Option("dog")));
    EXPECT_EQ(Wrong(), 1);
    TapOption(Option("cat"));
    EXPECT_EQ(Points(kShown), 4 - 2 + 3);
}

TEST_F(ExerciseFixture, SelectWordWithAnswerVariantsCountsAsRightAtOnce) {
    auto records = Plain(3, 4);
    records[kShown].translation = "cat|dog";
    CZKDoc& d = Open(Write(records), kSelectWord, HighFirstLevel);
    d.db.setFlags(d.db.flags() | 0x01);
    d.engine.Flags().firstDraw = true; // laid out again
    // No option is tapped in this test: this one drawing carries the lesson to its end.
    Shot();
    // Every showing is right at once, one after the other, until all are learned.
    EXPECT_EQ(Points(kShown), 255);
    EXPECT_EQ(d.engine.State(), CLessonEngine::Finished);
    EXPECT_EQ(Right() + Wrong(), 0) << "nothing is counted";
}

TEST_F(ExerciseFixture, OptionCountFollowsTheDictionaryAndTheScreen) {
    struct Case {
        int records;
        int height;
        int options; // -1: fewer than 7, all on screen
    };
    // Three records give three options, ten give seven if the height allows, and a view of 240
    // pixels leaves room for fewer.
    for (const Case& c : {Case{3, 320, 3}, Case{10, 480, 7}, Case{10, 240, -1}}) {
        SCOPED_TRACE(c.records * 1000 + c.height);
        viewSize = QSize(240, c.height);
        random = CSequenceRandom({3, 5, 1, 8, 2});
        Open(Write(Plain(c.records)), kSelectTranslation);
        Shot();
        CChoiceExercise* choice = Choice();
        if (c.options > 0) {
            EXPECT_EQ(choice->OptionCount(), c.options);
        } else {
            EXPECT_GT(choice->OptionCount(), 1);
            EXPECT_LT(choice->OptionCount(), 7);
        }
        std::set<QString> texts;
        for (int i = 0; i < choice->OptionCount(); ++i) {
            texts.insert(choice->OptionText(i));
            // QRect::bottom() is the last row inside the rectangle, so a view 240 high ends at row
            // 239.
            EXPECT_LE(choice->OptionBand(i).bottom(), c.height - 1);
        }
        EXPECT_EQ(int(texts.size()), choice->OptionCount());
        // The right answer has to be among the options even when only some of the ten records fit.
        EXPECT_EQ(choice->OptionText(choice->CorrectPosition()), "t0");
    }
}

TEST_F(ExerciseFixture, OneRecordCountsAsRightAtOnce) {
    CZKDoc& d = Open(Write(Plain(1)), kSelectTranslation, nullptr, false);
    // Each showing is right at once until the record is learned.
    for (int i = 0; i < 20 && d.engine.State() == kSelectTranslation; ++i)
        Shot();
    // The loop also stops after 20 drawings, so a lesson that never finishes fails here and does
    // not hang the test.
    EXPECT_EQ(d.engine.State(), CLessonEngine::Finished);
    EXPECT_EQ(Points(0), 255);
    EXPECT_EQ(Right() + Wrong(), 0);
}

TEST_F(ExerciseFixture, SwappedFieldsShowTheSameSideOfEveryRecord) {
    // The swap is made in the callback given to Open(), so the first drawing already uses it.
    Open(Write(Plain(4)), kSelectTranslation, [](CZKDoc& d) { d.db.swapFields = true; });
    Shot();
    CChoiceExercise* choice = Choice();
    std::set<QString> texts;
    for (int i = 0; i < choice->OptionCount(); ++i)
        texts.insert(choice->OptionText(i));
    // The prompt is t0, so the options are the words.
    EXPECT_EQ(texts, (std::set<QString>{"w0", "w1", "w2", "w3"}));
    EXPECT_EQ(choice->OptionText(choice->CorrectPosition()), "w0");
    TapOption(choice->CorrectPosition());
    EXPECT_EQ(Points(0), 2);
}

// The audio kinds hide the prompt behind "???" while the word's sound stands
// for it, and show it once answered; without a sound they show it at once.
TEST_F(ExerciseFixture, AudioSelectShowsThePromptAfterTheAnswerOrWithoutSound) {
    const QString word = "wwwwwwwwww";
    const QString translation = "tttttttttttttt";
    for (const int kind : {kAudioSelectTranslation, kAudioSelectWord}) {
        for (const bool sound : {true, false}) {
            SCOPED_TRACE(kind * 10 + sound);
            auto records = Plain(4);
            records[0] = {word, "", translation, 0};
            // The passes share one folder, and a pack left by the pass with sound would give the
            // word a sound in the pass without.
            QFile::remove(Path("words.snd"));
            player.Clear();
            Open(Write(records, sound ? QStringList{word} : QStringList{}), kind);
            const QImage first = Shot();
            CChoiceExercise* choice = Choice();
            EXPECT_EQ(player.Requests().size(), sound ? 1 : 0);
            const int hidden = InkWidth(first, choice->PromptRect());
            if (sound)
                EXPECT_LT(hidden, 60) << "only ??? is shown";
            else
                EXPECT_GT(hidden, 90) << "the prompt is shown";

            QImage during;
            // Kept from before the tap, since the exercise may show another record afterwards.
            QRect prompt = choice->PromptRect();
            // The first sound is the feedback; the next showing pronounces its own word.
            player.onPlay = [&] {
                if (during.isNull())
                    during = Shot();
            };
            TapOption(Option(kind == kAudioSelectTranslation ? translation : word));
            // The callback refers to variables of this pass, and the first drawing of a later pass
            // plays a sound before a new callback is set.
            player.onPlay = nullptr;
            if (sound) {
                ASSERT_FALSE(during.isNull());
                EXPECT_GT(InkWidth(during, prompt), 90) << "shown after the answer";
            }
            EXPECT_EQ(Points(0), 2);
        }
    }
}

TEST_F(ExerciseFixture, AudioSelectPlaysTheWordEvenWithTheSoundPackSwitchedOff) {
    // The sound is the question in this kind, so the switch must not silence it: with the prompt
    // hidden, the learner would have nothing to go by.
    Open(Write(Plain(4), {"w0"}), kAudioSelectWord,
         [](CZKDoc& d) { d.settings.prefs.useSoundPack = false; });
    const QImage image = Shot();
    EXPECT_EQ(player.Requests().size(), 1);
    EXPECT_LT(InkWidth(image, Choice()->PromptRect()), 60) << "only ??? is shown";
}
