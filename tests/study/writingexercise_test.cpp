/*
 * Drives the writing exercise through its widget: a small dictionary is opened, an answer is
 * typed, tapped or inserted, and the points, the counts of right and wrong answers and the record
 * shown are compared with what is expected. A typical test calls Open, then Shot, then acts and
 * checks, with another Shot where the next showing matters. The TEST_P cases run for both kinds of
 * writing, while the TEST_F ones fix the kind themselves. Normalise is checked on its own first,
 * because the comparison of answers rests on it.
 */
#include "keyboardpad.h"
#include "study/exercisefixture.h"
#include "textbox.h"
#include "virtualkeyboard.h"
#include "writingexercise.h"

#include <QLineEdit>

namespace {

// These two are lesson states: Open takes them, and the engine's State() must still give the same
// number after an answer.
constexpr int kWriting = 6;
constexpr int kAudioWriting = 11;

// When every record has points, the lesson starts on the record after the
// current one (record 0).
constexpr int kShown = 1;

// The records start with 4 points and a right answer adds 3. The resulting 7 is still below the
// first threshold of 10, so the next record is asked with the same kind of exercise.
void HighFirstLevel(CZKDoc& d) {
    d.settings.prefs.levelSet.thresholds = {10, 12, 14, 16, 18, 20};
}

} // namespace

// A remark is dropped when its bracket is closed; with the bracket left open its words stay, as
// TO_GO_REMARK shows. The text ends at the first question mark, exclamation mark, full stop or
// comma. A run of blanks, quotes or slashes becomes one underscore, with none left at either end.
TEST(WritingNormalise, DropsRemarksAndEndingsAndFoldsSeparators) {
    struct Case {
        const char* text;
        const char* normalised;
    };
    const Case cases[] = {
        {"to go (remark)", "TO_GO"},
        {"(x) y (z)", "Y"},
        {"to go (remark", "TO_GO_REMARK"},
        {"what? yes", "WHAT"},
        {"stop! now", "STOP"},
        {"end. more", "END"},
        {"one, two", "ONE"},
        {"  rock 'n' roll  ", "ROCK_N_ROLL"},
        {"and/or", "AND_OR"},
        {"a   b", "A_B"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString expected = QString::fromUtf8(c.normalised);
        EXPECT_EQ(CWritingExercise::Normalise(QString::fromUtf8(c.text)), expected);
    }
}

class WritingTest : public ExerciseFixture, public ::testing::WithParamInterface<int> {
protected:
    CWritingExercise* Writing() {
        // Gives null when another kind of exercise is on the screen.
        return dynamic_cast<CWritingExercise*>(screen->CurrentExercise());
    }
    QLineEdit* Box() { return screen->Edit(); }
    void Type(const QString& text) { QTest::keyClicks(Box(), text); }

    // Puts a remark on the record that is shown first, so hint and comparison both have to leave
    // it out.
    std::vector<CTestRecord> Remarked() {
        auto records = Plain(3, 4);
        records[kShown].word = "to go (remark)";
        return records;
    }
};

TEST_P(WritingTest, TypedAnswerIsComparedAfterNormalising) {
    struct Case {
        const char* typed;
        bool right;
    };
    // The first three normalise to TO_GO, as the stored word does. "to go on" shows that a right
    // beginning is not enough.
    for (const Case c : {Case{"TO GO", true}, Case{"to go!", true}, Case{"to  go (x)", true},
                         Case{"to do", false}, Case{"to go on", false}}) {
        SCOPED_TRACE(c.typed);
        CZKDoc& d = Open(Write(Remarked()), GetParam(), HighFirstLevel);
        Shot();
        ASSERT_NE(Writing(), nullptr);
        EXPECT_TRUE(Box()->isVisible());
        EXPECT_TRUE(Box()->text().isEmpty());
        EXPECT_EQ(Writing()->HintText(), "*****") << "one star a character of TO_GO";
        // Writing uses the Forgot button for comparing, so Press(Forgot) in these tests hands in
        // the answer.
        EXPECT_EQ(screen->Button(CExerciseHost::Forgot)->text(), "Compare");
        EXPECT_TRUE(screen->Button(CExerciseHost::Answer)->isVisible());
        EXPECT_FALSE(screen->Button(CExerciseHost::Recalled)->isVisible());
        Type(QString::fromUtf8(c.typed));
        Press(CExerciseHost::Forgot);
        // A wrong answer costs the working points; they are stored with the
        // right one.
        if (c.right)
            EXPECT_EQ(Points(kShown), 7);
        else
            EXPECT_EQ(d.db.record.workingPoints, 2);
        EXPECT_EQ(Right(), c.right ? 1 : 0);
        EXPECT_EQ(Wrong(), c.right ? 0 : 1);
        // A right answer moves on to another record; a wrong one keeps this record on the screen,
        // with 4 - 2 = 2 working points.
        EXPECT_EQ(Current() != kShown, c.right);
        EXPECT_EQ(d.engine.State(), GetParam());
    }
}

TEST_P(WritingTest, ATooShortAnswerCostsOnceAndKeepsTheBox) {
    Open(Write(Remarked()), GetParam(), HighFirstLevel);
    Shot();
    Type("to");
    Press(CExerciseHost::Forgot);
    EXPECT_EQ(doc->db.record.workingPoints, 2);
    EXPECT_EQ(Wrong(), 1);
    Shot();
    EXPECT_TRUE(Box()->isVisible());
    EXPECT_EQ(Box()->text(), "to");
    Press(CExerciseHost::Forgot);
    EXPECT_EQ(Wrong(), 1) << "a showing costs once";
    // Typed after the "to" that was kept, which makes the box read "to go".
    Type(" go");
    Press(CExerciseHost::Forgot);
    // The 2 points lost stay lost, and the right answer adds its 3 to what is left: 5, not 7.
    EXPECT_EQ(Points(kShown), 4 - 2 + 3);
    EXPECT_EQ(Right(), 0) << "only the first answer is counted";
    EXPECT_NE(Current(), kShown);
}

TEST_P(WritingTest, AnswerShowsTheWordWhichMustStillBeTyped) {
    Open(Write(Remarked()), GetParam(), HighFirstLevel);
    QImage before = Shot();
    const QRect hint = Writing()->HintRect();
    // Measured before the button is pressed, since the word then takes the place of the five
    // stars.
    const int stars = InkWidth(before, hint);
    Press(CExerciseHost::Answer);
    const QImage after = Shot();
    EXPECT_TRUE(Writing()->AnswerShown());
    EXPECT_EQ(Writing()->HintText(), "to go (remark)");
    EXPECT_GT(InkWidth(after, hint), stars);
    // Asking for the answer counts as a wrong one, although nothing was typed.
    EXPECT_EQ(Wrong(), 1);
    EXPECT_EQ(Current(), kShown) << "nothing moves on before the answer is typed";
    // A second press on the same showing must cost nothing more: the points below still end at 5
    // and the wrong count at 1.
    Press(CExerciseHost::Answer);
    Type("to go");
    Press(CExerciseHost::Forgot);
    EXPECT_EQ(Points(kShown), 4 - 2 + 3);
    EXPECT_EQ(Wrong(), 1);
    EXPECT_NE(Current(), kShown);
}

TEST_P(WritingTest, TheOnScreenKeyboardTypesIntoTheBoxAndItsEnterCompares) {
    Open(Write(Plain(3, 4)), GetParam(), HighFirstLevel);
    const QImage shot = Shot();
    CKeyboardPad& pad = screen->KeyboardPad(1);
    const CVirtualKeyboard& keys = pad.Keyboard();
    ASSERT_TRUE(keys.drawn);
    EXPECT_GT(keys.Area().top(), Box()->geometry().bottom()) << "under the answer box";
    const QRect w = keys.KeyRect(15);
    EXPECT_EQ(shot.pixelColor(w.topLeft()), QColor(Qt::black)) << "the key's frame";
    EXPECT_EQ(pad.Label(15), "w");
    auto tap = [&](int key) {
        // The key rectangles are in the coordinates of the screen widget, so the mouse events go
        // there and not to the answer box.
        const QPoint at = keys.KeyRect(key).center();
        QTest::mousePress(screen.get(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(screen.get(), Qt::LeftButton, {}, at);
    };
    // The keys are w, 2, Backspace and 1. The box ends with w1, the word asked for, and Backspace
    // has been tried on the way.
    tap(15);
    tap(2);
    tap(CVirtualKeyboard::Backspace);
    tap(1);
    EXPECT_EQ(Box()->text(), "w1");
    EXPECT_EQ(Current(), kShown);
    tap(CVirtualKeyboard::Enter);
    EXPECT_EQ(Right(), 1) << "Enter compares";
    EXPECT_EQ(Points(kShown), 7);
    EXPECT_NE(Current(), kShown);
}

TEST_F(WritingTest, TheKeyboardOfALanguageWithItsOwnLettersOpensOnItsNationalPage) {
    auto records = Plain(3, 4);
    records[kShown].word = QStringLiteral("да");
    CZKDoc& d = Open(Write(records), kWriting, HighFirstLevel);
    // Set before the first Shot, so that the first showing already finds a Russian field and opens
    // the keyboard on its national page.
    d.db.context().fields[0].SetLanguage(CFieldLanguage::Russian);
    Shot();
    CKeyboardPad& pad = screen->KeyboardPad(1);
    EXPECT_TRUE(pad.Keyboard().national);
    EXPECT_EQ(pad.Label(14), QStringLiteral("й"));
    // The learner's page stays from one showing to the next.
    const QPoint language = pad.Keyboard().KeyRect(CVirtualKeyboard::Language).center();
    // The language key leaves the national page, and key 14 changes from й to q.
    QTest::mouseClick(screen.get(), Qt::LeftButton, {}, language);
    Shot();
    EXPECT_EQ(pad.Label(14), "q");
    Press(CExerciseHost::Answer);
    Box()->setText(QStringLiteral("да"));
    Press(CExerciseHost::Forgot);
    Shot();
    EXPECT_NE(Current(), kShown);
    // The next record has the same Russian field, yet the page the learner chose is kept.
    EXPECT_FALSE(pad.Keyboard().national);
}

TEST_P(WritingTest, WithoutTheOnScreenKeyboardTapsTypeNothing) {
    Open(Write(Plain(3, 4)), GetParam(), [](CZKDoc& d) {
        HighFirstLevel(d);
        d.settings.prefs.useVirtualKeyboard = false;
    });
    const QImage shot = Shot();
    const CVirtualKeyboard& keys = screen->KeyboardPad(1).Keyboard();
    EXPECT_FALSE(keys.drawn);
    // A strip of 80 pixels beginning 8 below the box, the side on which the keyboard is drawn when
    // it is in use.
    const QRect under(0, Box()->geometry().bottom() + 8, screen->width(), 80);
    EXPECT_EQ(InkWidth(shot, under), 0) << "nothing drawn under the box";
    QTest::mouseClick(screen.get(), Qt::LeftButton, {}, under.center());
    EXPECT_TRUE(Box()->text().isEmpty());
}

TEST_P(WritingTest, ArrowsInTheBoxOnlyMoveTheCursorAndEnterComparesOnce) {
    CZKDoc& d = Open(Write(Plain(3, 4)), GetParam(), HighFirstLevel);
    Shot();
    Type("wz");
    const int working = d.db.record.workingPoints;
    const QString hint = Writing()->HintText();
    struct Step {
        int key;
        int cursor;
    };
    // The cursor starts at 2, after both letters, and each step begins where the one before left
    // it, so the order matters. Up and Down must not move it.
    for (const Step step : {Step{Qt::Key_Left, 1}, Step{Qt::Key_Up, 1}, Step{Qt::Key_Right, 2},
                            Step{Qt::Key_Down, 2}}) {
        SCOPED_TRACE(step.key);
        QTest::keyClick(Box(), Qt::Key(step.key));
        EXPECT_EQ(Box()->cursorPosition(), step.cursor);
        EXPECT_EQ(Box()->text(), "wz");
        EXPECT_TRUE(Box()->isVisible());
        EXPECT_FALSE(Writing()->AnswerShown());
        EXPECT_EQ(Writing()->HintText(), hint);
        EXPECT_EQ(d.db.record.workingPoints, working);
        EXPECT_EQ(Right() + Wrong(), 0);
        EXPECT_EQ(Current(), kShown);
    }
    // A wrong answer: Enter compares once.
    QTest::keyClick(Box(), Qt::Key_Return);
    EXPECT_EQ(Wrong(), 1);
    EXPECT_EQ(d.db.record.workingPoints, working - 2);
    EXPECT_EQ(Current(), kShown);
    EXPECT_EQ(Box()->text(), "wz");
    // The right one moves on, and nothing reaches the next showing.
    Box()->setText(d.db.record.field1);
    QTest::keyClick(Box(), Qt::Key_Enter);
    EXPECT_EQ(Points(kShown), 4 - 2 + 3);
    EXPECT_NE(Current(), kShown);
    EXPECT_EQ(d.engine.State(), GetParam());
    // If the same key press also reached the next showing, its empty box would be compared, which
    // would raise the wrong count and cost points.
    Shot();
    EXPECT_EQ(Wrong(), 1);
    EXPECT_EQ(d.db.record.workingPoints, 4) << "the next record was not judged";
    EXPECT_TRUE(Box()->text().isEmpty());
}

TEST_P(WritingTest, TheBannerHidesTheAnswerBoxWhileItIsUp) {
    Open(Write(Plain(3, 4)), GetParam(), HighFirstLevel);
    Shot();
    Type("w");
    ASSERT_TRUE(Box()->isVisible());
    const QRect box = Box()->geometry();
    // 0 puts a banner up and -1 takes it down again. The box is hidden meanwhile, but its text
    // must still be there afterwards.
    screen->ShowBanner(0);
    const QImage covered = Shot();
    EXPECT_FALSE(Box()->isVisible());
    // Navy over the whole place of the box.
    EXPECT_GT(DarkShare(covered, box.adjusted(2, 2, -2, -2)), 0.6);
    EXPECT_EQ(qBlue(covered.pixel(box.topLeft() + QPoint(3, 3))), 128);
    screen->ShowBanner(-1);
    Shot();
    EXPECT_TRUE(Box()->isVisible());
    EXPECT_EQ(Box()->text(), "w");
}

TEST_P(WritingTest, TheBoxTakesTheFontOfWritingsWord) {
    Open(Write(Plain(3, 4)), GetParam(), [](CZKDoc& d) {
        HighFirstLevel(d);
        // Row 6 belongs to writing and row 11 to audio writing. They get different sizes, so audio
        // writing fails here if it reads its own row: both kinds must take the 20 of row 6.
        d.settings.styles.Cell(6, 1).size = 20;
        d.settings.styles.Cell(11, 1).size = 8;
    });
    Shot();
    EXPECT_EQ(Box()->font().pixelSize(), CTextBox::PixelHeight(20, Box()->logicalDpiY()));
}

TEST_P(WritingTest, SoundRepeatFollowsTheRecordShown) {
    // Of the three words, w1 alone has a sound. It is found for the first showing, and the result
    // must not linger when the next record is shown.
    CZKDoc& d = Open(Write(Plain(3, 4), {"w1"}), GetParam(), HighFirstLevel);
    Shot();
    Type("w1");
    Press(CExerciseHost::Forgot);
    ASSERT_FALSE(player.Requests().isEmpty()) << "the right answer plays the word";
    ASSERT_NE(Current(), kShown);
    Shot();
    EXPECT_FALSE(d.soundLookup.found) << "the next record has no sound";
}

INSTANTIATE_TEST_SUITE_P(Kinds, WritingTest, ::testing::Values(kWriting, kAudioWriting));

TEST_F(WritingTest, PromptIsTheTranslationOrInAudioWritingTheSound) {
    struct Case {
        int kind;
        bool sound;
        const char* prompt;
    };
    for (const Case c : {Case{kWriting, true, "t1"}, Case{kAudioWriting, true, "???"},
                         Case{kAudioWriting, false, "t1"}}) {
        // The trace reads as kind and sound together: 61, 111 and 110.
        SCOPED_TRACE(c.kind * 10 + c.sound);
        player.Clear();
        // A sound file left by the case before would otherwise still be found in the case that is
        // meant to have none.
        QFile::remove(Path("words.snd"));
        Open(Write(Plain(3, 4), c.sound ? QStringList{"w1"} : QStringList{}), c.kind,
             [](CZKDoc& d) { d.settings.prefs.useSoundPack = true; });
        Shot();
        EXPECT_EQ(Writing()->PromptText(), c.prompt);
        EXPECT_EQ(player.Requests().size(), c.kind == kAudioWriting && c.sound ? 1u : 0u);
        Press(CExerciseHost::Answer);
        Shot();
        EXPECT_EQ(Writing()->PromptText(), "t1") << "the answer reveals the prompt";
    }
}

TEST_F(WritingTest, AnswerVariantsExpectTheFirstPartAndPromptTheWord) {
    auto records = Plain(3, 4);
    records[kShown].translation = "cat|dog|cow";
    CZKDoc& d = Open(Write(records), kWriting, HighFirstLevel);
    // With this bit set the sides change places: the word w1 is the prompt, and the part of the
    // translation before the first bar is the answer. "cat" has three letters, hence the three
    // stars.
    d.db.setFlags(d.db.flags() | 0x01);
    Shot();
    EXPECT_EQ(Writing()->PromptText(), "w1");
    EXPECT_EQ(Writing()->HintText(), "***");
    Type("CAT");
    Press(CExerciseHost::Forgot);
    EXPECT_EQ(Points(kShown), 7);
}

TEST_F(WritingTest, ArabicMatchesWhicheverFormsTheWordAndTheAnswerAreWrittenIn) {
    // The word كتاب in plain letters, in the forms it is drawn with (initial kaf, medial teh, final
    // alef, isolated beh), and as four isolated forms: each side may hold any of them.
    const QString plain = QString::fromUtf8("كتاب");
    const QString drawn = QStringLiteral("\uFEDB\uFE98\uFE8E\uFE8F");
    const QString isolated = QStringLiteral("\uFED9\uFE95\uFE8D\uFE8F");
    // Differs from the first word in its last letter alone, so treating the forms of one letter as
    // equal must not make different letters equal.
    const QString otherWord = QString::fromUtf8("كتان");
    struct Case {
        const char* name;
        QString stored;
        QString typed;
        bool right;
    };
    const Case cases[] = {
        {"plain typed as plain", plain, plain, true},
        {"plain typed as isolated forms", plain, isolated, true},
        {"plain typed as drawn forms", plain, drawn, true},
        {"drawn forms typed as plain", drawn, plain, true},
        {"drawn forms typed as isolated forms", drawn, isolated, true},
        {"another word of the same length", plain, otherWord, false},
        {"another word against drawn forms", drawn, otherWord, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto records = Plain(3, 4);
        records[kShown].word = c.stored;
        CZKDoc& d = Open(Write(records), kWriting, HighFirstLevel);
        d.db.language1 = 22; // Arabic
        Shot();
        // Each spelling of the word has four characters, so the hint is the same whichever one is
        // stored.
        EXPECT_EQ(Writing()->HintText(), "****");
        // Typed through the input method: the box gets the text as one insertion.
        Box()->insert(c.typed);
        Press(CExerciseHost::Forgot);
        EXPECT_EQ(Right(), c.right ? 1 : 0);
        EXPECT_EQ(Wrong(), c.right ? 0 : 1);
        EXPECT_EQ(Current() != kShown, c.right);
    }
}

TEST_F(WritingTest, ArabicLamAlefFromTheOnScreenKeyboardTakesItsPlaceInTheWord) {
    auto records = Plain(3, 4);
    records[kShown].word = QString::fromUtf8("سلام");
    CZKDoc& d = Open(Write(records), kWriting, HighFirstLevel);
    d.db.language1 = 22; // Arabic
    Shot();
    // The keyboard types lam-alef as one shaped ligature (its isolated form);
    // in the word it joins the letter before it.
    Box()->insert(QString::fromUtf8("س"));
    // One character here stands for two of the four letters of the word, so the three insertions
    // must still match it, and the points go from 4 to 7.
    Box()->insert(QStringLiteral("\uFEFB"));
    Box()->insert(QString::fromUtf8("م"));
    Press(CExerciseHost::Forgot);
    EXPECT_EQ(Points(kShown), 7);
}
