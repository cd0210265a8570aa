/*
 * Drives the dialog that assigns actions to the hardware buttons, with real clicks and key
 * presses. The fixture opens a document, the dialog edits its own copy of the key table, and only
 * OK moves the changes to the document and on to the registry file. The tests then press keys on
 * the exercise screen to see that the new assignment works at once, and read the file again to see
 * that it was kept.
 */
#include "buttonsdlg.h"

#include "exercisehost.h"
#include "study/exercisefixture.h"
#include "testfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Exercises are numbered from 1, while combo box indexes and key table rows count from 0, hence
// the many kind - 1.
constexpr int kCard = 1;
constexpr int kSentence = 12;

class ButtonsDlgTest : public ExerciseFixture {
protected:
    // Starts the Card on four records and collects the commands the screen sends. A test can then
    // tell a key that answered the card from one that sent a command.
    CZKDoc& StudyCard() {
        CZKDoc& d = Open(Write(Plain(4)), kCard);
        screen->SetCommandHook([this](int id) { commands.push_back(id); });
        Shot();
        return d;
    }
    std::unique_ptr<CButtonsDlg> OpenDialog() {
        // Works on the fixture's document, so NewDoc or StudyCard has to run first.
        auto dialog = std::make_unique<CButtonsDlg>(*doc);
        dialog->show();
        // Keyboard focus goes only to the active window, and the Tab test depends on it.
        QApplication::setActiveWindow(dialog.get());
        return dialog;
    }
    static void Click(QWidget* widget) {
        // Clicks near the left edge, because a check box reacts only on its box and label and its
        // middle may be empty space. A narrow widget is clicked at half its width.
        QTest::mouseClick(widget, Qt::LeftButton, {},
                          QPoint(std::min(8, widget->width() / 2), widget->height() / 2));
    }
    // Finds the button by object name, not by its translated caption. The ASSERT leaves only this
    // helper, so the calling test continues.
    static void Press(QDialog& dialog, const char* name) {
        auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        Click(button);
    }
    // Sends the key to the exercise screen, not to the dialog.
    void Key(int key) { QTest::keyClick(screen.get(), Qt::Key(key)); }
    // Loads the file anew each time, so it returns what was really saved and not what the document
    // holds in memory.
    QByteArray StoredPref() {
        CRegistry reread(Path("registry.reg"));
        EXPECT_TRUE(reread.Load());
        uint32_t type = 0;
        QByteArray data;
        reread.QueryValue(CSettings::kKey, QStringLiteral("pref"), type, data);
        return data;
    }
    static QStringList Items(QComboBox* combo) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        return items;
    }
    std::vector<int> commands;
};

} // namespace

TEST_F(ButtonsDlgTest, EachExerciseShowsItsActionsAndTheStoredChoices) {
    NewDoc();
    auto dialog = OpenDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Hardware buttons"));
    EXPECT_TRUE(dialog->UseButtons()->isChecked());
    ASSERT_EQ(dialog->ExerciseCombo()->count(), 12);
    EXPECT_EQ(dialog->ExerciseCombo()->currentText(), QStringLiteral("Card"));
    // The labels name the desktop keys that stand for the handheld's.
    QStringList labels;
    // Goes by position first, so the labels come out in key order whatever order findChildren
    // returns. The buddy link ties each label to its combo box.
    for (int position = 0; position < 6; ++position)
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->buddy() == dialog->KeyCombo(position))
                labels.append(label->text());
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Key 1 (F5)"), QStringLiteral("Key 2 (F6)"),
                                   QStringLiteral("Key 3 (F7), Left"),
                                   QStringLiteral("Key 4 (F8), OK (Enter)"), QStringLiteral("Up"),
                                   QStringLiteral("Down")}));

    // Entry 0 is "not", so the index in the list is the stored action number itself.
    EXPECT_EQ(Items(dialog->KeyCombo(0)),
              (QStringList{QStringLiteral("not"), QStringLiteral("Prev word"),
                           QStringLiteral("Next word"), QStringLiteral("Check as studied (-)"),
                           QStringLiteral("Pronunciation")}));
    // The lists' lengths and the default choices, exercise by exercise.
    const int lengths[12] = {5, 7, 6, 6, 6, 5, 6, 6, 6, 6, 5, 1};
    const CStudyPrefs::KeyActionTable defaults = CStudyPrefs::DefaultKeyActions();
    // Stops at 11, as the twelfth exercise has a single entry and disabled boxes and is checked
    // separately below.
    for (int kind = 1; kind <= 11; ++kind) {
        SCOPED_TRACE(kind);
        dialog->ExerciseCombo()->setCurrentIndex(kind - 1);
        EXPECT_EQ(dialog->Kind(), kind);
        for (int position = 0; position < 6; ++position) {
            EXPECT_EQ(dialog->KeyCombo(position)->count(), lengths[kind - 1]) << position;
            EXPECT_EQ(dialog->KeyCombo(position)->currentIndex(),
                      defaults[size_t(kind - 1)][size_t(position)])
                << position;
            EXPECT_TRUE(dialog->KeyCombo(position)->isEnabled());
        }
    }
    dialog->ExerciseCombo()->setCurrentIndex(1);
    // mid(1) leaves out the leading "not".
    EXPECT_EQ(
        Items(dialog->KeyCombo(2)).mid(1),
        (QStringList{QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Change column"),
                     QStringLiteral("Enter"), QStringLiteral("Check as studied (-)"),
                     QStringLiteral("Pronunciation")}));
    // Make up a sentence takes no keys: nothing to choose.
    dialog->ExerciseCombo()->setCurrentIndex(kSentence - 1);
    for (int position = 0; position < 6; ++position) {
        EXPECT_FALSE(dialog->KeyCombo(position)->isEnabled());
        EXPECT_EQ(Items(dialog->KeyCombo(position)), QStringList{QStringLiteral("not")});
    }
    // Looking through the exercises must not change the table, even though each switch refills the
    // combo boxes. The sentence's boxes all show "not", yet its stored row has to stay as it was.
    EXPECT_EQ(dialog->Table(), defaults);
}

TEST_F(ButtonsDlgTest, AStoredActionBeyondTheListShowsNoChoice) {
    NewDoc();
    // The list has the indexes 0 to 4, so 5 selects nothing while 4, just below, is the last valid
    // choice.
    doc->settings.prefs.keyActions[0][0] = 5; // the Card has four actions
    doc->settings.prefs.keyActions[0][1] = 4;
    auto dialog = OpenDialog();
    EXPECT_EQ(dialog->KeyCombo(0)->currentIndex(), -1);
    EXPECT_EQ(dialog->KeyCombo(1)->currentText(), QStringLiteral("Pronunciation"));
    Press(*dialog, "ok");
    // An empty selection is not written back, so the stored number survives OK.
    EXPECT_EQ(doc->settings.prefs.keyActions[0][0], 5);
}

TEST_F(ButtonsDlgTest, OkAppliesAKeyActionAtOnceAndKeepsItInTheRegistry) {
    StudyCard();
    auto dialog = OpenDialog();
    dialog->KeyCombo(0)->setCurrentIndex(2); // Key 1: Next word
    // Index 5 is the sixth exercise. The same six boxes now show another row, so the choice made
    // for the Card must already be held in the dialog's table.
    dialog->ExerciseCombo()->setCurrentIndex(5);
    dialog->KeyCombo(5)->setCurrentIndex(4); // Writing, Down: Pronunciation
    // Nothing reaches the document before OK.
    EXPECT_EQ(doc->settings.prefs.keyActions[0][0], 3);
    Press(*dialog, "ok");
    ASSERT_EQ(dialog->result(), QDialog::Accepted);

    EXPECT_EQ(doc->settings.prefs.keyActions[0][0], 2);
    EXPECT_EQ(doc->settings.prefs.keyActions[5][5], 4);
    const QByteArray pref = StoredPref();
    ASSERT_EQ(pref.size(), CStudyPrefs::kSize);
    EXPECT_EQ(pref[CStudyPrefs::kOffsetKeyActions + 0], 2);
    // Row 5, position 5: with seven bytes to a row this is byte 40 of the key table.
    EXPECT_EQ(pref[CStudyPrefs::kOffsetKeyActions + 5 * CStudyPrefs::kKeyRowSize + 5], 4);

    // F5 now answers the card, where it dropped the record before.
    const int first = Current();
    Key(Qt::Key_F5);
    // An answer sends no command, whereas dropping the record would have sent one.
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(Right(), 1);
    EXPECT_NE(Current(), first);

    // The next run has the same table.
    const CStudyPrefs::KeyActionTable table = doc->settings.prefs.keyActions;
    Open(Write(Plain(4)), kCard);
    EXPECT_EQ(doc->settings.prefs.keyActions, table);
}

TEST_F(ButtonsDlgTest, TheSwitchTakesAndReleasesTheKeysAtOnce) {
    StudyCard();
    auto off = OpenDialog();
    Click(off->UseButtons());
    Press(*off, "ok");
    EXPECT_FALSE(doc->settings.prefs.useHardwareButtons);
    // Only the one bit is masked out, as the same byte also holds the other switches.
    EXPECT_EQ(StoredPref()[CStudyPrefs::kOffsetFlags] & CStudyPrefs::kFlagHardwareButtons, 0);
    const int first = Current();
    // With the switch off none of these keys may answer, move on or send a command.
    for (int key : {Qt::Key_F8, Qt::Key_F5, Qt::Key_Down, Qt::Key_Right})
        Key(key);
    EXPECT_EQ(Current(), first);
    EXPECT_EQ(Right(), 0);
    EXPECT_TRUE(commands.empty());

    auto on = OpenDialog();
    EXPECT_FALSE(on->UseButtons()->isChecked());
    Click(on->UseButtons());
    Press(*on, "ok");
    EXPECT_TRUE(doc->settings.prefs.useHardwareButtons);
    EXPECT_NE(StoredPref()[CStudyPrefs::kOffsetFlags] & CStudyPrefs::kFlagHardwareButtons, 0);
    // F8 is Key 4, whose default action on the Card is 2, so it answers and moves on.
    Key(Qt::Key_F8); // Next word
    EXPECT_EQ(Right(), 1);
    EXPECT_NE(Current(), first);
}

TEST_F(ButtonsDlgTest, CancelChangesNothingInMemoryOrOnDisk) {
    StudyCard();
    // Makes sure there is a complete file to compare with after Cancel.
    ASSERT_TRUE(doc->SaveSettings());
    const QByteArray file = FileBytes(Path("registry.reg"));
    const CStudyPrefs prefs = doc->settings.prefs;
    auto dialog = OpenDialog();
    Click(dialog->UseButtons());
    dialog->KeyCombo(0)->setCurrentIndex(2); // Card, Key 1: Next word
    // Changes a second exercise too, so Cancel has to discard rows that are no longer shown as
    // well.
    dialog->ExerciseCombo()->setCurrentIndex(2);
    dialog->KeyCombo(3)->setCurrentIndex(1);
    Press(*dialog, "cancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(doc->settings.prefs, prefs);
    EXPECT_EQ(FileBytes(Path("registry.reg")), file);
    // Key 1 still drops the record.
    Key(Qt::Key_F5);
    // Exactly one command: the default action is still in force and ran once.
    EXPECT_EQ(commands, std::vector<int>{CExerciseHost::NotToStudy});
}

TEST_F(ButtonsDlgTest, EnterIsOkEscapeIsCancelAndTabFollowsTheFields) {
    NewDoc();
    auto dialog = OpenDialog();
    QList<QWidget*> expected = {dialog->UseButtons(), dialog->ExerciseCombo()};
    for (int position = 0; position < 6; ++position)
        expected.append(dialog->KeyCombo(position));
    expected.append(dialog->findChild<QPushButton*>(QStringLiteral("ok")));
    expected.append(dialog->findChild<QPushButton*>(QStringLiteral("cancel")));
    // Every later step counts from this first field, so the test stops if the focus starts
    // elsewhere.
    ASSERT_EQ(QApplication::focusWidget(), dialog->UseButtons());
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected[i]) << i;
    }
    // Closes the first dialog before the next one opens and takes the focus.
    dialog.reset();

    auto enter = OpenDialog();
    enter->KeyCombo(1)->setFocus();
    // The Card's Key 2 starts at "not", so one step down gives action 1.
    QTest::keyClick(enter->KeyCombo(1), Qt::Key_Down); // Key 2: Prev word
    QTest::keyClick(enter->KeyCombo(1), Qt::Key_Return);
    EXPECT_EQ(enter->result(), QDialog::Accepted);
    EXPECT_EQ(doc->settings.prefs.keyActions[0][1], 1);

    auto escape = OpenDialog();
    // Moves on from the 1 accepted above. Finding 1 again after Escape shows that the step was
    // discarded.
    QTest::keyClick(escape->KeyCombo(1), Qt::Key_Down);
    QTest::keyClick(escape->KeyCombo(1), Qt::Key_Escape);
    EXPECT_EQ(escape->result(), QDialog::Rejected);
    EXPECT_EQ(doc->settings.prefs.keyActions[0][1], 1);
}
