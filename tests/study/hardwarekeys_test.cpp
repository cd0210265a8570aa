/*
 * Checks what key presses do in a lesson, in two layers. The first two tests take the mapping
 * alone: CKeyMap turns a key into a position, then looks up the action that the table holds for
 * that position and exercise kind. The others send keys to a real view, or to its answer box, and
 * read the result from the selection, the current record, the counts, the commands caught by a
 * hook and the pixels drawn.
 */
#include "keymap.h"
#include "mosaicexercise.h"
#include "study/exercisefixture.h"
#include "writingexercise.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <array>
#include <set>
#include <vector>

namespace {

// Kinds count from 1 but the rows of the key action table count from 0, hence changed[0] for kCard
// and kMosaic - 1 further down.
constexpr int kCard = 1;
constexpr int kMosaic = 2;
constexpr int kSelectTranslation = 3;
constexpr int kGuessTranslation = 4;
constexpr int kSelectWord = 5;
constexpr int kWriting = 6;
constexpr int kAudioSelectTranslation = 9;
constexpr int kSentence = 12;

// Goes with records of 4 points, which then lie under the first threshold of 10. The tests that
// open records without points do not use it.
void HighFirstLevel(CZKDoc& d) {
    d.settings.prefs.levelSet.thresholds = {10, 12, 14, 16, 18, 20};
}

// Records whether a widget was ever painted pressed.
class CPressedWatcher : public QObject {
public:
    // A key presses a button only for a moment, so isDown() tells nothing once the key call has
    // returned. Looking at each paint event proves that the pressed look was really drawn.
    // Returning false lets the event go on to the button, which still paints itself.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            if (auto* button = qobject_cast<QPushButton*>(object))
                seenDown = seenDown || button->isDown();
        return false;
    }
    bool seenDown = false;
};

} // namespace

TEST(KeyMapTest, KeysMapToTheirPositions) {
    struct Case {
        int key;
        int position;
        int inMosaic;
    };
    // Only Left and Right differ between the two columns. Elsewhere they double as Key3Left and
    // Key4Ok; in Mosaic they map to nothing, because there they move between the word and
    // translation columns.
    const Case cases[] = {
        {Qt::Key_F5, CKeyMap::Key1, CKeyMap::Key1},
        {Qt::Key_F6, CKeyMap::Key2, CKeyMap::Key2},
        {Qt::Key_F7, CKeyMap::Key3Left, CKeyMap::Key3Left},
        {Qt::Key_F8, CKeyMap::Key4Ok, CKeyMap::Key4Ok},
        {Qt::Key_Return, CKeyMap::Key4Ok, CKeyMap::Key4Ok},
        {Qt::Key_Enter, CKeyMap::Key4Ok, CKeyMap::Key4Ok},
        {Qt::Key_Left, CKeyMap::Key3Left, CKeyMap::None},
        {Qt::Key_Right, CKeyMap::Key4Ok, CKeyMap::None},
        {Qt::Key_Up, CKeyMap::Up, CKeyMap::Up},
        {Qt::Key_Down, CKeyMap::Down, CKeyMap::Down},
        {Qt::Key_F4, CKeyMap::None, CKeyMap::None},
        {Qt::Key_F9, CKeyMap::None, CKeyMap::None},
        {Qt::Key_A, CKeyMap::None, CKeyMap::None},
        {Qt::Key_Space, CKeyMap::None, CKeyMap::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CKeyMap::PositionOf(c.key, false), c.position) << std::hex << c.key;
        EXPECT_EQ(CKeyMap::PositionOf(c.key, true), c.inMosaic) << std::hex << c.key;
    }
}

TEST(KeyMapTest, DefaultActionsPerExerciseKind) {
    const CStudyPrefs::KeyActionTable table = CStudyPrefs::DefaultKeyActions();
    // The defaults as the hardware-button table lists them: the exercise
    // kinds of a row, then Key 1, Key 2, Key3/Left, Key 4/OK, Up, Down.
    struct Row {
        std::vector<int> kinds;
        std::array<int, 6> actions;
    };
    // An action number has a meaning only together with its kind. Key 1 holds action 3 for both
    // kind 1 and kind 4, yet F5 checks the word as studied in a card and presses Answer in a
    // guess.
    const Row rows[] = {
        {{1, 4, 6, 7, 8, 11, 12}, {3, 0, 1, 2, 1, 2}},
        {{2}, {0, 0, 3, 4, 1, 2}},
        {{3, 5, 9, 10}, {0, 0, 0, 3, 1, 2}},
    };
    // The rows name 7, 1 and 4 kinds. A kind entered twice would leave the set smaller than 12, so
    // the size check catches repeated kinds as well as forgotten ones.
    std::set<int> listed;
    for (const Row& row : rows) {
        for (const int kind : row.kinds) {
            listed.insert(kind);
            for (int position = 0; position < 6; ++position)
                EXPECT_EQ(CKeyMap::Action(table, kind, position), row.actions[size_t(position)])
                    << "kind " << kind << " position " << position;
        }
    }
    ASSERT_EQ(listed.size(), 12u) << "every exercise kind has a row";

    // Out of range asks for nothing.
    EXPECT_EQ(CKeyMap::Action(table, 0, 0), 0);
    // Kinds run from 1 to 12 and positions from 0 to 5, so kinds 0 and 13 and position 6 lie just
    // past the ends.
    EXPECT_EQ(CKeyMap::Action(table, 13, 3), 0);
    EXPECT_EQ(CKeyMap::Action(table, 1, CKeyMap::None), 0);
    EXPECT_EQ(CKeyMap::Action(table, 1, 6), 0);

    // The table is read as stored, not the defaults.
    CStudyPrefs::KeyActionTable changed = table;
    // Row 0 is kind 1 and column 1 is Key 2. The default there is 0, so a result of 4 can come
    // only from the changed table.
    changed[0][1] = 4;
    EXPECT_EQ(CKeyMap::Action(changed, kCard, CKeyMap::Key2), 4);
}

class HardwareKeysTest : public ExerciseFixture {
protected:
    // Sends the key to the view itself. The writing test sends its keys to the answer box instead,
    // to check that they get through from there.
    void Key(int key) { QTest::keyClick(screen.get(), Qt::Key(key)); }
    std::vector<int> commands;
    // Call this after Open(), which builds a new view each time; a hook set on the earlier view is
    // lost with it. The list of commands belongs to the test and is not emptied by Open().
    void HookCommands() {
        screen->SetCommandHook([this](int id) { commands.push_back(id); });
    }
};

class ChoiceKeys : public HardwareKeysTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChoiceKeys, DownCyclesThroughTheOptionsWithAFrame) {
    const int kind = GetParam();
    Open(Write(Plain(5, 4)), kind, HighFirstLevel);
    const QImage before = Shot();
    CChoiceExercise* choice = Choice();
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->OptionCount(), 5);
    EXPECT_EQ(choice->Selection(), -1);

    int previous = -1;
    // Five presses walk through the five options, and the sixth wraps from the last to the first.
    for (int expected : {0, 1, 2, 3, 4, 0}) {
        Key(Qt::Key_Down);
        EXPECT_EQ(choice->Selection(), expected);
        const QImage image = Shot();
        const QRect band = choice->OptionBand(expected);
        // The frame: black one pixel inside the band's left edge, in the
        // middle of its height, where no text is drawn.
        const QPoint frame(band.left() + 1, band.center().y());
        EXPECT_EQ(qGray(image.pixel(frame)), 0) << expected;
        // Compared with the picture taken before any key, so that a pixel that was black all along
        // does not pass for a frame.
        EXPECT_NE(image.pixel(frame), before.pixel(frame));
        if (previous >= 0 && previous != expected) {
            const QRect old = choice->OptionBand(previous);
            const QPoint oldFrame(old.left() + 1, old.center().y());
            EXPECT_EQ(image.pixel(oldFrame), before.pixel(oldFrame)) << "old frame painted over";
        }
        previous = expected;
    }
    EXPECT_EQ(Right() + Wrong(), 0) << "moving the selection judges nothing";
}

TEST_P(ChoiceKeys, UpWithNothingSelected) {
    const int kind = GetParam();
    Open(Write(Plain(5, 4)), kind, HighFirstLevel);
    Shot();
    CChoiceExercise* choice = Choice();
    ASSERT_EQ(choice->OptionCount(), 5);
    Key(Qt::Key_Up);
    // Select translation and Select word start from the last option.
    const bool fromLast = kind == kSelectTranslation || kind == kSelectWord;
    // With five options, the two kinds that start from the end go to 4 and then 3. Audio select
    // translation starts at 0, and its second press wraps to 4.
    EXPECT_EQ(choice->Selection(), fromLast ? 4 : 0);
    Key(Qt::Key_Up);
    EXPECT_EQ(choice->Selection(), fromLast ? 3 : 4) << "up from the first wraps to the last";
}

TEST_P(ChoiceKeys, EnterJudgesTheSelectedOption) {
    const int kind = GetParam();
    // Every word has a clip, so the feedback sound needed below can be played whichever record
    // comes first.
    CZKDoc& d =
        Open(Write(Plain(6, 4), {"w0", "w1", "w2", "w3", "w4", "w5"}), kind, HighFirstLevel);
    Shot();
    CChoiceExercise* choice = Choice();
    const int shown = Current();
    Key(Qt::Key_Return);
    EXPECT_EQ(Right() + Wrong(), 0) << "nothing selected, nothing judged";

    const int right = choice->CorrectPosition();
    // The option after the right one, wrapping to 0 when the right one is last; it differs from
    // the right one as long as there are two options.
    const int wrong = (right + 1) % choice->OptionCount();
    // Presses the key until the option is selected: from anywhere, one press
    // an option (and one from no selection) must reach it.
    const auto select = [&](Qt::Key key, int option) {
        // The limit of one press more than there are options makes a stuck selection fail the test
        // instead of looping for ever.
        for (int i = 0; i <= choice->OptionCount() && choice->Selection() != option; ++i)
            Key(key);
        return choice->Selection() == option;
    };
    ASSERT_TRUE(select(Qt::Key_Down, wrong));
    Key(Qt::Key_Return);
    EXPECT_TRUE(choice->OptionStruck(wrong));
    EXPECT_EQ(Wrong(), 1);
    EXPECT_EQ(d.engine.State(), kind);
    // A wrong choice strikes the option out and counts a mistake, but the same record stays for
    // another try.
    EXPECT_EQ(Current(), shown);

    ASSERT_TRUE(select(Qt::Key_Up, right));
    // The hook below refers to locals of this test. TearDown() clears it before the view is
    // destroyed, so it cannot run then with those locals gone.
    QImage during;
    const QRect band = choice->OptionBand(right);
    // The first sound is the feedback; the next showing pronounces its own word.
    player.onPlay = [&] {
        if (during.isNull())
            during = Shot();
    };
    // There is no pause after an answer, so the next record is already there when this call
    // returns. Only the picture taken while the sound is played can show the feedback.
    Key(Qt::Key_F8);
    EXPECT_EQ(Right(), 0) << "a second try is not counted right";
    EXPECT_NE(Current(), shown) << "the lesson moved on";
    ASSERT_FALSE(during.isNull()) << "the word is played after the right answer";
    // The band is shrunk by two pixels on each side to leave out the selection frame, which is
    // black one pixel inside the edge.
    EXPECT_GT(DarkShare(during, band.adjusted(2, 2, -2, -2)), 0.6) << "right option inverted";
}

INSTANTIATE_TEST_SUITE_P(HardwareKeys, ChoiceKeys,
                         ::testing::Values(kSelectTranslation, kSelectWord,
                                           kAudioSelectTranslation));

TEST_F(HardwareKeysTest, KeysDoNothingWhenHardwareButtonsAreOff) {
    struct Case {
        int kind;
        int key;
    };
    for (const Case& c : {Case{kSelectTranslation, Qt::Key_Down}, Case{kCard, Qt::Key_Right},
                          Case{kCard, Qt::Key_F5}, Case{kGuessTranslation, Qt::Key_F5}}) {
        // The list outlives each pass of the loop, so a command from one case would otherwise be
        // blamed on the next.
        commands.clear();
        CZKDoc& d = Open(Write(Plain(6, 4)), c.kind, [](CZKDoc& doc) {
            HighFirstLevel(doc);
            doc.settings.prefs.useHardwareButtons = false;
        });
        HookCommands();
        const QImage before = Shot();
        const int shown = Current();
        Key(c.key);
        const QImage after = Shot();
        EXPECT_EQ(Current(), shown) << c.kind;
        EXPECT_EQ(d.engine.State(), c.kind);
        EXPECT_TRUE(commands.empty());
        // The whole view is compared, so a selection frame or any other visible reaction to the
        // key would fail the test.
        EXPECT_EQ(Changed(before, after, after.rect()), 0) << c.kind << " key " << c.key;
    }
}

TEST_F(HardwareKeysTest, CardNextAndPreviousWordAndCheckAsStudied) {
    CZKDoc& d = Open(Write(Plain(4)), kCard);
    HookCommands();
    Shot();
    const int first = Current();
    Key(Qt::Key_Right); // Next word
    // Next word counts the card as answered right, so the count grows by one with each step
    // forward.
    EXPECT_EQ(Right(), 1);
    const int second = Current();
    EXPECT_NE(second, first);
    Shot();
    Key(Qt::Key_Down); // Next word
    EXPECT_EQ(Right(), 2);
    EXPECT_NE(Current(), second);
    Shot();
    // Two steps forward are undone by two steps back, with a different key each time: Up returns
    // to the second card and F7 to the first.
    Key(Qt::Key_Up); // Prev word
    EXPECT_EQ(Current(), second);
    Key(Qt::Key_F7); // Prev word
    EXPECT_EQ(Current(), first);
    EXPECT_EQ(d.engine.State(), kCard);
    EXPECT_TRUE(commands.empty());

    // This action comes out as a command for the hook. The same card is still shown afterwards, as
    // the last check confirms.
    Key(Qt::Key_F5); // Check as studied (-)
    EXPECT_EQ(commands, std::vector<int>{CExerciseHost::NotToStudy});
    Key(Qt::Key_F6); // no action by default
    EXPECT_EQ(commands.size(), 1u);
    EXPECT_EQ(Current(), first);
}

TEST_F(HardwareKeysTest, GuessKeysPressTheButtonsWithAFlash) {
    CZKDoc& d = Open(Write(Plain(3, 4)), kGuessTranslation, HighFirstLevel);
    Shot();
    CGuessExercise* guess = Guess();
    ASSERT_NE(guess, nullptr);
    const int shown = Current();
    CPressedWatcher answerWatch;
    screen->Button(CExerciseHost::Answer)->installEventFilter(&answerWatch);
    Key(Qt::Key_F5); // Answer
    EXPECT_TRUE(answerWatch.seenDown);
    EXPECT_TRUE(guess->AnswerShown());
    // Answer keeps the record in place without judging it; Recalled, pressed below, is what moves
    // the lesson on.
    EXPECT_EQ(Current(), shown);

    CPressedWatcher recalledWatch;
    screen->Button(CExerciseHost::Recalled)->installEventFilter(&recalledWatch);
    Shot();
    Key(Qt::Key_Right); // Recalled
    EXPECT_TRUE(recalledWatch.seenDown);
    EXPECT_FALSE(screen->Button(CExerciseHost::Recalled)->isDown());
    EXPECT_NE(Current(), shown);
    EXPECT_EQ(d.engine.State(), kGuessTranslation);
}

TEST_F(HardwareKeysTest, WritingKeysReachTheViewThroughTheAnswerBox) {
    CZKDoc& d = Open(Write(Plain(3, 4)), kWriting, HighFirstLevel);
    Shot();
    auto* writing = dynamic_cast<CWritingExercise*>(screen->CurrentExercise());
    ASSERT_NE(writing, nullptr);
    QLineEdit* box = screen->Edit();
    ASSERT_TRUE(box->isVisible());
    const int shown = Current();
    // The words are w0, w1 and w2, so a lone w is an unfinished answer, and any key wrongly typed
    // into the box would show beside it.
    QTest::keyClicks(box, "w");
    // The arrows edit the answer; they do not act as keys here.
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Up);
    // Left and Up have the same default action as F7, which is Answer in this kind. Had they acted
    // as keys, the answer would be shown and a mistake counted.
    EXPECT_FALSE(writing->AnswerShown());
    EXPECT_EQ(Wrong(), 0);

    CPressedWatcher answerWatch;
    screen->Button(CExerciseHost::Answer)->installEventFilter(&answerWatch);
    HookCommands();
    QTest::keyClick(box, Qt::Key_F5); // Check as studied (-)
    EXPECT_EQ(commands, std::vector<int>{CExerciseHost::NotToStudy});
    EXPECT_FALSE(answerWatch.seenDown);
    QTest::keyClick(box, Qt::Key_F7); // Answer
    EXPECT_TRUE(answerWatch.seenDown);
    EXPECT_TRUE(writing->AnswerShown());
    // Unlike in the guessing kinds, asking for the answer here counts as a mistake at once.
    EXPECT_EQ(Wrong(), 1);
    EXPECT_EQ(box->text(), "w") << "the key is not typed into the box";

    Shot();
    // Puts in the word of the current record, so that Compare accepts it and the lesson can move
    // on.
    box->setText(d.db.record.field1);
    CPressedWatcher compareWatch;
    // In this kind the button with the Forgot id is the one that Compare presses.
    screen->Button(CExerciseHost::Forgot)->installEventFilter(&compareWatch);
    QTest::keyClick(box, Qt::Key_F8); // Compare
    EXPECT_TRUE(compareWatch.seenDown);
    EXPECT_NE(Current(), shown);
}

// The default table gives this kind the same actions as a card, so the keys are not silent merely
// because their entries are empty.
TEST_F(HardwareKeysTest, SentenceTakesNoKeys) {
    CZKDoc& d = Open(Write(Plain(6)), kSentence);
    HookCommands();
    const QImage before = Shot();
    const int shown = Current();
    for (int key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_Left, Qt::Key_Right,
                    Qt::Key_Up, Qt::Key_Down, Qt::Key_Return})
        Key(key);
    EXPECT_EQ(Changed(before, Shot(), before.rect()), 0);
    EXPECT_EQ(Current(), shown);
    EXPECT_EQ(d.engine.State(), kSentence);
    EXPECT_TRUE(commands.empty());
}

TEST_F(HardwareKeysTest, MosaicKeysSelectCellsChangeColumnAndPair) {
    // With a clip for every word, Pronunciation can be heard whichever pair is selected when its
    // key is pressed.
    CZKDoc& d = Open(Write(Plain(4, 4), {"w0", "w1", "w2", "w3"}), kMosaic, [](CZKDoc& doc) {
        HighFirstLevel(doc);
        // Key 1: Check as studied (-), Key 2: Pronunciation.
        doc.settings.prefs.keyActions[kMosaic - 1][CKeyMap::Key1] = 5;
        // Both keys have action 0 in Mosaic by default, so without these two entries F5 and F6
        // would do nothing at the end of the test.
        doc.settings.prefs.keyActions[kMosaic - 1][CKeyMap::Key2] = 6;
    });
    HookCommands();
    Shot();
    auto* mosaic = dynamic_cast<CMosaicExercise*>(screen->CurrentExercise());
    ASSERT_NE(mosaic, nullptr);
    const int n = mosaic->PairCount();
    ASSERT_EQ(n, 4);
    // Takes a new picture at each call, so it must follow the key whose effect it checks. It looks
    // at the same spot as the choice test: one pixel inside the left edge, at mid-height.
    auto framed = [&](const QRect& cell) {
        const QImage image = Shot();
        return qGray(image.pixel(cell.left() + 1, cell.center().y())) == 0;
    };
    EXPECT_EQ(mosaic->SelectedSide(), CMosaicExercise::NoSide);
    Key(Qt::Key_Right); // from no selection, right goes nowhere
    EXPECT_EQ(mosaic->SelectedSide(), CMosaicExercise::NoSide);

    Key(Qt::Key_Down);
    EXPECT_EQ(mosaic->SelectedSide(), CMosaicExercise::WordSide);
    EXPECT_EQ(mosaic->SelectedPair(), 0);
    EXPECT_TRUE(framed(mosaic->WordCell(0)));
    Key(Qt::Key_Up);
    EXPECT_EQ(mosaic->SelectedPair(), n - 1) << "up from the first wraps to the last";
    EXPECT_TRUE(framed(mosaic->WordCell(n - 1)));
    EXPECT_FALSE(framed(mosaic->WordCell(0))) << "the old frame is painted over";
    Key(Qt::Key_Down);
    EXPECT_EQ(mosaic->SelectedPair(), 0);

    // The arrows and Change column move between the columns in the same row.
    Key(Qt::Key_Right);
    EXPECT_EQ(mosaic->SelectedSide(), CMosaicExercise::TranslationSide);
    // The row is compared by its top edge, not by pair number, because the translation in this row
    // may belong to another word.
    EXPECT_EQ(mosaic->SelectedCell().top(), mosaic->WordCell(0).top());
    EXPECT_TRUE(framed(mosaic->SelectedCell()));
    Key(Qt::Key_Left);
    EXPECT_EQ(mosaic->SelectedSide(), CMosaicExercise::WordSide);
    EXPECT_EQ(mosaic->SelectedPair(), 0);
    Key(Qt::Key_F7);
    EXPECT_EQ(mosaic->SelectedSide(), CMosaicExercise::TranslationSide);
    Key(Qt::Key_F7);
    EXPECT_EQ(mosaic->SelectedSide(), CMosaicExercise::WordSide);
    EXPECT_EQ(Right() + Wrong(), 0) << "moving the selection judges nothing";

    // Enter taps the selected cell: it picks the word, then pairs it.
    Key(Qt::Key_Return);
    EXPECT_EQ(mosaic->PickedSide(), CMosaicExercise::WordSide);
    EXPECT_EQ(mosaic->PickedPair(), 0);
    Key(Qt::Key_F7);
    // Searches the translation column for the partner of word 0. It has n cells, so n presses are
    // enough to reach any of them.
    for (int k = 0; k < n && mosaic->SelectedPair() != 0; ++k)
        Key(Qt::Key_Down);
    ASSERT_EQ(mosaic->SelectedPair(), 0);
    Key(Qt::Key_F8);
    EXPECT_TRUE(mosaic->PairMatched(0));
    EXPECT_EQ(Right(), 1);
    // Matched cells are passed over.
    Key(Qt::Key_Left);
    // Three unmatched words are left, so eight presses go round the column more than twice and
    // would land on pair 0 if it were still open to selection.
    for (int k = 0; k < 2 * n; ++k) {
        Key(Qt::Key_Down);
        EXPECT_NE(mosaic->SelectedPair(), 0);
        EXPECT_GE(mosaic->SelectedPair(), 0);
    }

    // Earlier steps may have played clips too, so only the growth caused by this one key is
    // checked.
    const qsizetype played = player.Requests().size();
    Key(Qt::Key_F6); // Pronunciation
    EXPECT_EQ(player.Requests().size(), played + 1);
    Key(Qt::Key_F5); // Check as studied (-)
    EXPECT_EQ(commands, std::vector<int>{CExerciseHost::NotToStudy});
    EXPECT_EQ(d.engine.State(), kMosaic);
}
