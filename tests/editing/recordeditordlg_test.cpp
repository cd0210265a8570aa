/*
 * Drives the record editor dialog with clicks, key presses and pastes, then checks the widgets,
 * the document and the records written to file. Editor() builds the dialog on the shared doc and
 * opens a three-record dictionary only if the test has not made a doc itself, so languages,
 * preferences and private paths are set up first. Messages and yes/no questions end up in the
 * prompter, and an answer has to be queued before the Save that asks for it. Expected file
 * contents are export lines of the form word|phonetics|translation|category|points.
 */
#include "editorfixture.h"

#include "dictcontext.h"
#include "dictdatabase.h"
#include "fieldlanguage.h"
#include "fontsdlg.h"
#include "keyboardpad.h"
#include "privatedictadder.h"
#include "testfiles.h"
#include "virtualkeyboard.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>
#include <cerrno>
#include <cstring>

namespace {

// Owns the dialog under test together with the script for its path chooser: paths to hand out go
// into chosenPaths, and what the dialog proposed is collected in suggestions.
class RecordEditorTest : public EditorFixture {
protected:
    // Shows a dialog in the given mode with the phonetics left empty. A second call replaces the
    // earlier dialog, so references returned before become invalid.
    CRecordEditorDlg& Editor(CRecordEditorDlg::Mode mode, const QString& word = QString(),
                             const QString& translation = QString()) {
        // A doc made by the test is kept as it is, along with its languages and settings.
        if (!doc) {
            NewDoc();
            EXPECT_TRUE(doc->OpenDictionary(MakeDictionary(3, {1, 2, 0})));
        }
        editor = std::make_unique<CRecordEditorDlg>(*doc, mode);
        editor->SetTexts(word, QString(), translation);
        // Stands in for a file dialog: each request takes the next path from chosenPaths, and an
        // empty list answers with a null string.
        editor->SetPathChooser([this](const QString& suggestion) {
            suggestions.append(suggestion);
            return chosenPaths.isEmpty() ? QString() : chosenPaths.takeFirst();
        });
        editor->show();
        // Handles the pending show, layout and focus events, so that geometry and KeyboardField()
        // can be read as soon as this returns.
        QCoreApplication::processEvents();
        return *editor;
    }
    // Taps key of the keyboard shown.
    void Tap(int key) {
        editor->repaint(); // the keyboard lays its keys out as it is drawn
        // Fields count from 1 in the dialog but from 0 in dict.fields. A keyboard must be open
        // here: without one KeyboardField() is 0, and size_t(0 - 1) lies far outside the
        // container.
        const CVirtualKeyboard& keyboard =
            doc->dict.fields[size_t(editor->KeyboardField() - 1)].Keyboard();
        const QRect rect = keyboard.KeyRect(key);
        // A fatal failure leaves only Tap(), not the test that called it; it keeps the click from
        // landing on a key that has no place on the current layout.
        ASSERT_FALSE(rect.isEmpty()) << key;
        // The key is no widget of its own. Its rectangle is in the dialog's coordinates, so the
        // click goes to the dialog.
        QTest::mouseClick(editor.get(), Qt::LeftButton, {}, rect.center());
    }
    // Takes the geometry of three boxes, their labels, the category box and the save button, eight
    // rectangles in a fixed order, so that two snapshots can be compared as a whole.
    QList<QRect> Places() const {
        QList<QRect> places;
        for (int f = 1; f <= 3; ++f)
            places << editor->Edit(f)->geometry() << editor->Label(f)->geometry();
        places << editor->CategoryBox()->geometry() << editor->SaveButton()->geometry();
        return places;
    }
    // Goes through the real clipboard and QLineEdit::paste(), which inserts at the caret or over
    // the selection; setText() would replace the whole text instead. The clipboard keeps the text
    // afterwards.
    void Paste(QLineEdit* edit, const QString& text) {
        QApplication::clipboard()->setText(text);
        edit->setFocus();
        edit->paste();
        QCoreApplication::processEvents();
    }
    // The dialog was built on *doc, so it has to go before the base class takes its own state
    // down.
    void TearDown() override {
        editor.reset();
        EditorFixture::TearDown();
    }

    std::unique_ptr<CRecordEditorDlg> editor;
    // Used up from the front, one path for each request.
    QStringList chosenPaths;
    // Grows over several dialogs in one test until the test clears it.
    QStringList suggestions;
};

} // namespace

TEST_F(RecordEditorTest, AKeyboardButtonShowsTheKeyboardUnderItsFieldAndHidesItAgain) {
    CRecordEditorDlg& e = Editor(CRecordEditorDlg::Mode::Change, QStringLiteral("dog"));
    EXPECT_EQ(e.KeyboardField(), 0) << "a changed record opens without a keyboard";
    // Taken with no keyboard open; closing the keyboard later has to bring back exactly these
    // rectangles.
    const QList<QRect> before = Places();
    QTest::mouseClick(e.KeyButton(1), Qt::LeftButton);
    EXPECT_EQ(e.KeyboardField(), 1);
    EXPECT_TRUE(e.KeyButton(1)->isChecked());
    // The category label gives way while a keyboard is open and is visible again once it closes.
    EXPECT_FALSE(e.CategoryLabel()->isVisible());
    const QRect area = e.KeyboardArea();
    EXPECT_GT(area.top(), e.Edit(1)->geometry().bottom());
    EXPECT_GE(e.Edit(2)->geometry().top(), area.bottom()) << "the other fields move below it";
    QTest::mouseClick(e.KeyButton(1), Qt::LeftButton);
    EXPECT_EQ(e.KeyboardField(), 0);
    EXPECT_FALSE(e.KeyButton(1)->isChecked());
    EXPECT_EQ(Places(), before);
    EXPECT_TRUE(e.CategoryLabel()->isVisible());

    // The keyboard follows the focus into another box, and leaves for the category box.
    QTest::mouseClick(e.KeyButton(2), Qt::LeftButton);
    EXPECT_EQ(e.KeyboardField(), 2);
    QTest::mouseClick(e.Edit(3), Qt::LeftButton);
    EXPECT_EQ(e.KeyboardField(), 3);
    EXPECT_GT(e.KeyboardArea().top(), e.Edit(3)->geometry().bottom());
    e.CategoryBox()->setFocus();
    EXPECT_EQ(e.KeyboardField(), 0);
}

TEST_F(RecordEditorTest, ANewRecordIsTypedOnTheKeyboardAndEnterMovesToTheNextField) {
    NewDoc();
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(1)));
    // Set before the dialog is built; only the third field, the translation, gets a language here.
    doc->dict.SetLanguages(0, 3, CFieldLanguage::Russian);
    CRecordEditorDlg& e = Editor(CRecordEditorDlg::Mode::New);
    ASSERT_EQ(e.KeyboardField(), 1) << "the word box has the focus and its keyboard";
    for (int key : {39, 26, 18}) // c a t on the US layout
        Tap(key);
    EXPECT_EQ(e.Edit(1)->text(), QStringLiteral("cat"));
    // Enter puts no character into the box but moves on one field, 1 to 2 and then 2 to 3, and the
    // keyboard goes along.
    Tap(CVirtualKeyboard::Enter);
    EXPECT_EQ(e.KeyboardField(), 2);
    Tap(CVirtualKeyboard::Enter);
    EXPECT_EQ(e.KeyboardField(), 3);
    // A language with its own letters starts on its national page.
    EXPECT_TRUE(doc->dict.fields[2].Keyboard().national);
    // Key 39 typed a Latin c into field 1. On the national page the same key gives the Cyrillic
    // letter, so the two expected strings differ although they look alike.
    Tap(39); // С on the ЙЦУКЕН layout
    EXPECT_EQ(e.Edit(3)->text(), QStringLiteral("с"));
    Save(e);
    EXPECT_EQ(e.result(), QDialog::Accepted);
    EXPECT_EQ(e.Word(), QStringLiteral("cat"));
    EXPECT_EQ(e.Translation(), QStringLiteral("с"));
    EXPECT_FALSE(doc->dict.fields[2].Keyboard().national) << "keyboards are reset on close";
}

TEST_F(RecordEditorTest, WithoutTheVirtualKeyboardOptionNoKeyboardIsShown) {
    NewDoc();
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(1)));
    // The option has to be off before Editor() runs, since a new record otherwise opens with the
    // keyboard of field 1.
    doc->settings.prefs.useVirtualKeyboard = false;
    CRecordEditorDlg& e = Editor(CRecordEditorDlg::Mode::New);
    EXPECT_EQ(e.KeyboardField(), 0);
    EXPECT_FALSE(e.KeyButton(1)->isVisible());
    EXPECT_TRUE(e.Edit(1)->hasFocus());
}

TEST_F(RecordEditorTest, AnArabicWordIsAnnouncedAndRightAligned) {
    NewDoc();
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(1)));
    // Makes the word field Arabic and leaves the translation without a language, so one dialog
    // shows both alignments.
    doc->dict.SetLanguages(CFieldLanguage::Arabic, 3, 0);
    CRecordEditorDlg& e = Editor(CRecordEditorDlg::Mode::Change);
    // Comparing the whole list also proves that opening the dialog gave this one message and no
    // other.
    EXPECT_EQ(prompter.Messages(), QStringList{strings.Text(65058)});
    EXPECT_TRUE(e.Edit(1)->alignment() & Qt::AlignRight);
    EXPECT_EQ(e.Edit(1)->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(e.Edit(3)->alignment() & Qt::AlignLeft);
}

TEST_F(RecordEditorTest, TheEditMenuActsOnTheBoxWithTheFocus) {
    CRecordEditorDlg& e =
        Editor(CRecordEditorDlg::Mode::Change, QStringLiteral("dog"), QStringLiteral("Hund"));
    e.Edit(3)->setFocus();
    // With nothing selected there is nothing to cut, copy or clear, and with no edit made yet
    // there is nothing to undo.
    e.Edit(3)->deselect();
    e.UpdateMenu();
    for (int command : {CRecordEditorDlg::kCut, CRecordEditorDlg::kCopy, CRecordEditorDlg::kClear,
                        CRecordEditorDlg::kUndo})
        EXPECT_FALSE(e.MenuAction(command)->isEnabled()) << command;
    e.MenuAction(CRecordEditorDlg::kSelectAll)->trigger();
    EXPECT_EQ(e.Edit(3)->selectedText(), QStringLiteral("Hund"));
    // The enabled states are brought up to date by UpdateMenu(), so it is called after a change of
    // selection or text and before isEnabled() is read.
    e.UpdateMenu();
    EXPECT_TRUE(e.MenuAction(CRecordEditorDlg::kCopy)->isEnabled());
    e.MenuAction(CRecordEditorDlg::kCopy)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Hund"));
    // Copying left the whole text selected, so Clear empties the box. The clipboard still holds
    // "Hund" for the paste further down.
    e.MenuAction(CRecordEditorDlg::kClear)->trigger();
    EXPECT_EQ(e.Edit(3)->text(), QString());
    e.UpdateMenu();
    EXPECT_TRUE(e.MenuAction(CRecordEditorDlg::kUndo)->isEnabled());
    EXPECT_TRUE(e.MenuAction(CRecordEditorDlg::kPaste)->isEnabled());
    e.MenuAction(CRecordEditorDlg::kUndo)->trigger();
    EXPECT_EQ(e.Edit(3)->text(), QStringLiteral("Hund"));
    // Moving the focus is what redirects the menu: the same Paste action now replaces the selected
    // "dog" in box 1.
    e.Edit(1)->setFocus();
    e.Edit(1)->selectAll();
    e.MenuAction(CRecordEditorDlg::kPaste)->trigger();
    EXPECT_EQ(e.Edit(1)->text(), QStringLiteral("Hund"));
}

TEST_F(RecordEditorTest, TextsARecordCannotHoldAreRefusedWithAMessage) {
    // The message text has a %1 placeholder for the limit, filled in here as the dialog is
    // expected to do it.
    const QString tooLong =
        strings.Text(61716).replace(QStringLiteral("%1"), QStringLiteral("300"));
    CRecordEditorDlg& e = Editor(CRecordEditorDlg::Mode::Change, QStringLiteral("dog"));
    // Both pastes go in after "dog". The first would make 3 + 299 = 302 characters, over the limit
    // of 300; the second is short but has a null character in its middle.
    const struct {
        const char* name;
        QString pasted;
        QString message;
    } cases[] = {
        {"longer than 300 characters", QString(299, u'x'), tooLong},
        {"U+0000", QString(u'a') + QChar(0) + QChar(u'b'), strings.Text(66500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.Clear();
        // Puts the caret after "dog" with no selection, so the paste adds to the text and does not
        // replace it.
        e.Edit(1)->setCursorPosition(3);
        Paste(e.Edit(1), c.pasted);
        // A refused paste is dropped whole, not cut to fit. The next case relies on this, as it
        // starts from the same "dog".
        EXPECT_EQ(e.Edit(1)->text(), QStringLiteral("dog"));
        EXPECT_EQ(prompter.Messages(), QStringList{c.message});
        // The refused text leaves no undo step behind either.
        EXPECT_TRUE(e.Edit(1)->isUndoAvailable() == false);
    }
    // Typing stops at 300 characters.
    prompter.Clear();
    // 3 + 297 is exactly 300, the longest text that is still taken.
    Paste(e.Edit(1), QString(297, u'y'));
    ASSERT_EQ(e.Edit(1)->text().size(), 300);
    QTest::keyClicks(e.Edit(1), QStringLiteral("zz"));
    EXPECT_EQ(e.Edit(1)->text().size(), 300);
    EXPECT_TRUE(prompter.Messages().isEmpty()) << "a key beyond the limit is refused quietly";
}

TEST_F(RecordEditorTest, ALongerStoredTextMustBeShortenedBeforeSaving) {
    // SetTexts() does not cut the stored text: all 305 characters arrive in the box, and the limit
    // is enforced when saving.
    CRecordEditorDlg& e = Editor(CRecordEditorDlg::Mode::Change, QString(305, u'w'));
    Save(e);
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(prompter.Messages(), QStringList{strings.Text(61716).replace(QStringLiteral("%1"),
                                                                           QStringLiteral("300"))});
    EXPECT_TRUE(e.Edit(1)->hasFocus());
    e.Edit(1)->setCursorPosition(305);
    // Goes from 305 to 300. The first four steps leave 304 to 301 characters, still too many, and
    // must be accepted all the same or the text could never be shortened.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(e.Edit(1), Qt::Key_Backspace);
    EXPECT_EQ(e.Edit(1)->text().size(), 300) << "shortening is always taken";
    Save(e);
    EXPECT_EQ(e.result(), QDialog::Accepted);
}

TEST_F(RecordEditorTest, CharactersTheCodePageCannotHoldAreNamedBeforeTheyBecomeSpaces) {
    // An 8-bit dictionary with a Russian translation field.
    NewDoc();
    const QString path = Path("russian.pdb");
    // The document and the context that writes the file below get the same languages, so the file
    // is read back with the settings it was made with.
    doc->dict.SetLanguages(0, 3, CFieldLanguage::Russian);
    {
        // The inner scope ends the writing database before the document opens the same file. The
        // context is declared first because db refers to it.
        CDictContext context;
        context.SetLanguages(0, 3, CFieldLanguage::Russian);
        CDictDatabase db(context);
        ASSERT_TRUE(db.Create(path, QStringLiteral("Russian")));
        db.setFlags(uint8_t(db.flags() & ~0x02)); // 8-bit texts
        // Writes the changed flags out before the first record is appended.
        ASSERT_TRUE(db.FlushAppInfo());
        db.record.field1 = QStringLiteral("cat");
        db.record.field3 = QStringLiteral("кот");
        ASSERT_TRUE(db.AppendRecord());
        db.Close();
    }
    ASSERT_TRUE(doc->OpenDictionary(path));
    // The question depends on this: it is about characters that the 8-bit code page of the field
    // cannot store.
    ASSERT_FALSE(doc->db.IsUtf16());
    CWordEditorDlg words(*doc);
    words.show();
    int asked = 0;
    // The runner is called when EditRecord() opens the record editor. It captures by reference, so
    // asked and prompter have to outlive that call.
    words.SetEditorRunner(Drive([&](CRecordEditorDlg& e) {
        TypeInto(e.Edit(3), QStringLiteral("кот über"));
        // The first Save is answered with No and leaves the editor open with its text; the second,
        // answered with Yes, stores it.
        prompter.AddAnswer(false);
        Save(e);
        EXPECT_TRUE(e.isVisible()) << "No goes on editing";
        asked = int(prompter.Questions().size());
        // Only ü is named: the Cyrillic letters and the plain Latin b, e and r all fit the code
        // page.
        EXPECT_TRUE(prompter.Questions().value(0).contains(QStringLiteral(": ü")))
            << prompter.Questions().value(0).toStdString();
        prompter.AddAnswer(true);
        Save(e);
    }));
    words.EditRecord();
    EXPECT_EQ(asked, 1);
    words.accept();
    // The ü became one space, which together with the space typed before it gives two between
    // "кот" and "ber".
    EXPECT_EQ(Export(path), QStringList{QStringLiteral("cat||кот  ber||0")});
}

TEST_F(RecordEditorTest, ThePrivateModeOffersThePrivateDictionarysCategoriesAndRestoresTheOwn) {
    NewDoc();
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(3, {1, 2, 0})));
    const QString priv = Path("private.pdb");
    {
        CDictContext context;
        CDictDatabase db(context);
        ASSERT_TRUE(db.Create(priv, QStringLiteral("private")));
        // Category 0 has an empty name, so "mine" is category 1 and the box offers two entries.
        ASSERT_TRUE(db.WriteCategoryNames({QString(), QStringLiteral("mine")}));
        db.Close();
    }
    // Set before the dialog is built, which fills its category box from this file in private mode.
    doc->privateDb.SetPrivatePath(priv);
    // A copy for comparison, as the private mode shows other categories while the dialog is open.
    const QStringList own = doc->dict.categories;
    CRecordEditorDlg& e =
        Editor(CRecordEditorDlg::Mode::Private, QStringLiteral("w1"), QStringLiteral("t1"));
    EXPECT_EQ(e.Label(1)->text(), strings.Text(65113));
    ASSERT_EQ(e.CategoryBox()->count(), 2);
    EXPECT_EQ(e.CategoryBox()->itemText(1), QStringLiteral("mine"));
    EXPECT_EQ(e.CategoryBox()->currentIndex(), 0);
    e.CategoryBox()->setCurrentIndex(1);
    Save(e);
    EXPECT_EQ(e.result(), QDialog::Accepted);
    EXPECT_EQ(doc->dict.categories, own);
    EXPECT_EQ(Export(priv), QStringList{QStringLiteral("w1||t1|mine|0")});
    // The record went to the private file only; the studied dictionary still has its three.
    EXPECT_EQ(doc->db.RecordCount(), 3);
}

TEST_F(RecordEditorTest, AddingToAPrivateDictionaryThatIsMissingOffersANewOne) {
    NewDoc();
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(2)));
    // The folder is not there either, so opening the file fails with ENOENT, the reason the
    // question is expected to quote.
    const QString missing = Path("gone/private.pdb");
    const QString created = Path("mine.pdb");
    // Each case pairs a private path with the question it leads to: 66503 when no path is set,
    // 66504 when the file cannot be found.
    const struct {
        const char* name;
        QString setting;
        int question;
    } cases[] = {{"no path set", QString(), 66503}, {"a file that is gone", missing, 66504}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before created this file; without removing it the export below would not show a
        // newly made dictionary.
        QFile::remove(created);
        prompter.Clear();
        // The path is held twice, in the settings and in the private database object, and both
        // have to start out alike.
        doc->settings.privateDictionaryPath = c.setting;
        doc->privateDb.SetPrivatePath(c.setting);
        CRecordEditorDlg& e =
            Editor(CRecordEditorDlg::Mode::Private, QStringLiteral("w0"), QStringLiteral("t0"));
        // Declined: nothing is created and the texts stay in the dialog.
        prompter.AddAnswer(false);
        Save(e);
        EXPECT_TRUE(e.isVisible());
        ASSERT_EQ(prompter.Questions().size(), 1);
        // Only 66504 has details filled in, the path and the system's reason, so it is searched
        // for parts while 66503 is compared whole.
        if (c.question == 66504) {
            EXPECT_TRUE(prompter.Questions()[0].contains(missing));
            EXPECT_TRUE(
                prompter.Questions()[0].contains(QString::fromLocal8Bit(std::strerror(ENOENT))))
                << prompter.Questions()[0].toStdString();
        } else {
            EXPECT_EQ(prompter.Questions()[0], strings.Text(66503));
        }
        // Accepted: a new file where the learner chose, the setting follows.
        prompter.AddAnswer(true);
        // The chooser hands this path out once, when the accepted question leads to a request for
        // a place.
        chosenPaths = {created};
        Save(e);
        EXPECT_EQ(e.result(), QDialog::Accepted);
        EXPECT_EQ(suggestions.value(0), CPrivateDictAdder::DefaultPath());
        EXPECT_EQ(doc->settings.privateDictionaryPath, created);
        EXPECT_EQ(Export(created), QStringList{QStringLiteral("w0||t0||0")});
        // Otherwise suggestions.value(0) in the next case would still be the proposal of this one.
        suggestions.clear();
    }
}

TEST_F(RecordEditorTest, APrivateDictionaryThatRefusesTheRecordIsTold) {
    NewDoc();
    const QString studied = MakeDictionary(2);
    ASSERT_TRUE(doc->OpenDictionary(studied));
    // The studied dictionary itself is no private dictionary.
    doc->privateDb.SetPrivatePath(studied);
    CRecordEditorDlg& e = Editor(CRecordEditorDlg::Mode::Private, QStringLiteral("w0"));
    Save(e);
    EXPECT_TRUE(e.isVisible());
    ASSERT_EQ(prompter.Messages().size(), 1);
    EXPECT_TRUE(prompter.Messages()[0].contains(studied));
    // Still two records, so the refused one was not appended to the dictionary being studied.
    EXPECT_EQ(Export(studied).size(), 2);
}

TEST_F(RecordEditorTest, OptionsFontsGivesTheBoxesTheEditorsNewFonts) {
    CRecordEditorDlg& e = Editor(CRecordEditorDlg::Mode::Change, QStringLiteral("dog"));
    const int before = e.Edit(3)->font().pixelSize();
    int row = 0;
    // Replaces the modal run of the fonts dialog: it sets the controls, accepts and returns the
    // result, with no event loop waiting for a user.
    e.SetFontsRunner([&](CFontsDlg& fonts) {
        row = fonts.Row();
        // The combo counts from 0, so index 2 is field 3, the one looked up as Cell(14, 3)
        // afterwards.
        fonts.FieldCombo()->setCurrentIndex(2);
        fonts.SizeCombo()->setEditText(QStringLiteral("28"));
        fonts.accept();
        return fonts.result();
    });
    ASSERT_TRUE(e.MenuAction(CRecordEditorDlg::kFonts)->isEnabled());
    e.MenuAction(CRecordEditorDlg::kFonts)->trigger();
    EXPECT_EQ(row, 14) << "the dialog opens on the editor of words' row";
    EXPECT_EQ(doc->settings.styles.Cell(14, 3).size, 28);
    // The styles hold 28 while the font is asked for pixels, so only growth is checked. Box 1 has
    // to keep its size, as only field 3 was changed.
    EXPECT_GT(e.Edit(3)->font().pixelSize(), before);
    EXPECT_EQ(e.Edit(1)->font().pixelSize(), before);
}
