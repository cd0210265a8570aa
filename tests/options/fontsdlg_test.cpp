/*
 * Drives the Fonts dialog and the Color dialog it opens with simulated clicks and keys, and
 * compares the result in several places: the dialog's own example, the style table of the
 * document, the registry file and the drawn study screen. An edit travels from the controls into
 * the dialog's private copy of the table when a cell is left, and into the document and the file
 * only on OK. The tests therefore take their copies of the table, the file bytes or the screen
 * before the dialog opens. The Color dialog is modal, so a closer that fills it in must be in
 * place before the button that opens it is clicked.
 */
#include "colordlg.h"
#include "fontsdlg.h"

#include "gui/modalcloser.h"
#include "study/exercisefixture.h"
#include "testfiles.h"
#include "textbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QtEndian>

namespace {

// The number of the exercise and also its row in the style table. Rows count from 1 while the
// combo box counts from 0, so this row is item 0 there.
constexpr int kCard = 1;
// Red is in the lowest byte: FF red, FF green and C0 blue.
constexpr uint32_t kPaleYellow = 0xC0FFFF;

// The Fonts dialog over a study screen showing the Card of w0/t0.
class FontsDlgTest : public ExerciseFixture {
protected:
    CZKDoc& StudyCard() { return Open(Write(Plain(3)), kCard); }

    // The caller owns the dialog. It is made the active window because keyboard focus, which
    // several tests check, exists only in an active window.
    std::unique_ptr<CFontsDlg>
    OpenDialog(CFontsDlg::Opener opener = CFontsDlg::Opener::MainWindow) {
        auto dialog = std::make_unique<CFontsDlg>(*doc, opener);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        return dialog;
    }
    // Clicks at most 8 pixels from the left edge, at half height, because a check box reacts on
    // its mark and text but not on the empty space to their right. A widget 300 wide is hit at x =
    // 8, one 10 wide at x = 5.
    static void Click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {},
                          QPoint(std::min(8, widget->width() / 2), widget->height() / 2));
    }
    // Finds the button by its object name. The assertion leaves only this helper, so a missing
    // button is reported but the calling test goes on.
    static void Press(QDialog& dialog, const char* name) {
        auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        Click(button);
    }
    // A registry value as the next run reads it from the file.
    QByteArray Stored(const char* name) {
        // A second registry object is loaded from the file, so a value that was changed in memory
        // but not written cannot pass.
        CRegistry reread(Path("registry.reg"));
        EXPECT_TRUE(reread.Load());
        uint32_t type = 0;
        QByteArray data;
        reread.QueryValue(CSettings::kKey, QString::fromLatin1(name), type, data);
        return data;
    }
    // A face the system has that the table does not name yet.
    static QString NewFace(const CFontsDlg& dialog, const CDisplayStyles& styles) {
        // Names are compared without regard to case. The result is empty when the table already
        // names every face on offer.
        for (int i = 0; i < dialog.FaceCombo()->count(); ++i) {
            const QString face = dialog.FaceCombo()->itemText(i);
            if (!styles.faceNames.contains(face, Qt::CaseInsensitive))
                return face;
        }
        return {};
    }
    static int Pixels(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    }
    static QColor ExampleColour(const CFontsDlg& dialog, QPalette::ColorRole role) {
        return dialog.Example()->palette().color(role);
    }
};

} // namespace

// Checks the lists first, then the first field of the Card row, then the other two fields, so that
// the controls and the example are seen to follow the field combo box.
TEST_F(FontsDlgTest, ShowsTheCellOfTheExerciseOnScreenWithTheWordAsExample) {
    StudyCard();
    // Set before the dialog opens, and for this one field only. The translation below must come up
    // without italic, which shows that the controls are loaded per cell.
    doc->settings.styles.Cell(kCard, 1).italic = 1;
    auto dialog = OpenDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Fonts"));
    ASSERT_EQ(dialog->RowCombo()->count(), 15);
    EXPECT_EQ(dialog->RowCombo()->itemText(0), QStringLiteral("Card"));
    EXPECT_EQ(dialog->RowCombo()->itemText(11), QStringLiteral("Make up a sentence"));
    EXPECT_EQ(dialog->RowCombo()->itemText(12), QStringLiteral("Automoving of words"));
    EXPECT_EQ(dialog->RowCombo()->itemText(13), QStringLiteral("Editor of words"));
    EXPECT_EQ(dialog->RowCombo()->itemText(14), QStringLiteral("Virtual Keyboard"));
    ASSERT_EQ(dialog->FieldCombo()->count(), 3);
    EXPECT_EQ(dialog->FieldCombo()->itemText(1), QStringLiteral("Transcription"));
    QStringList sizes;
    for (int i = 0; i < dialog->SizeCombo()->count(); ++i)
        sizes.append(dialog->SizeCombo()->itemText(i));
    EXPECT_EQ(sizes, QStringLiteral("8 9 10 11 12 14 16 20 24 28 36").split(u' '));

    EXPECT_EQ(dialog->RowCombo()->currentIndex(), 0);
    EXPECT_EQ(dialog->FieldCombo()->currentIndex(), 0);
    EXPECT_EQ(dialog->SizeCombo()->currentText(), QStringLiteral("16"));
    EXPECT_TRUE(dialog->Bold()->isChecked());
    EXPECT_TRUE(dialog->Italic()->isChecked());
    EXPECT_FALSE(dialog->Underline()->isChecked());
    EXPECT_EQ(dialog->Example()->toPlainText(), QStringLiteral("w0"));
    // The example is drawn as the study screen draws the cell.
    const QFont font = dialog->Example()->font();
    // The expected height comes from the same function and the dialog's own dpi, so the check does
    // not depend on the resolution of the machine.
    EXPECT_EQ(font.pixelSize(), CTextBox::PixelHeight(16, dialog->logicalDpiY()));
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_EQ(ExampleColour(*dialog, QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(ExampleColour(*dialog, QPalette::Text), QColor(Qt::black));

    // The translation: its own text and its pale yellow background.
    dialog->FieldCombo()->setCurrentIndex(2);
    EXPECT_EQ(dialog->Example()->toPlainText(), QStringLiteral("t0"));
    EXPECT_EQ(dialog->SizeCombo()->currentText(), QStringLiteral("14"));
    EXPECT_FALSE(dialog->Italic()->isChecked());
    EXPECT_EQ(ExampleColour(*dialog, QPalette::Base), CTextBox::Colour(kPaleYellow));
    // An empty field shows the sample sentence.
    dialog->FieldCombo()->setCurrentIndex(1);
    EXPECT_EQ(dialog->Example()->toPlainText(),
              QStringLiteral("The thin red line for the brown fox and lazy dog."));
}

// From the main window the dialog starts on the exercise on screen, or on row 1 when there is
// none; from the record editor it starts on row 14 in any case.
TEST_F(FontsDlgTest, StartsOnTheRowOfItsOpener) {
    NewDoc();
    doc->StartLesson(); // no dictionary: no exercise on screen
    auto plain = OpenDialog();
    // Row counts from 1 and the combo box from 0, so row 1 is item 0, and row 14 below is item 13.
    EXPECT_EQ(plain->Row(), 1);
    EXPECT_EQ(plain->RowCombo()->currentIndex(), 0);
    EXPECT_EQ(plain->Example()->toPlainText(),
              QStringLiteral("The thin red line for the brown fox and lazy dog."));
    // The record editor edits the style of its own fields.
    auto editor = OpenDialog(CFontsDlg::Opener::RecordEditor);
    EXPECT_EQ(editor->Row(), 14);
    EXPECT_EQ(editor->RowCombo()->currentText(), QStringLiteral("Editor of words"));
    EXPECT_EQ(editor->SizeCombo()->currentText(), QStringLiteral("12"));
    // The exercise on screen.
    Open(Write(Plain(3)), 6);
    auto writing = OpenDialog();
    EXPECT_EQ(writing->Row(), 6);
    EXPECT_EQ(writing->RowCombo()->currentText(), QStringLiteral("Writing"));
}

// Follows one edited cell all the way: dialog, document, registry file, study screen and a second
// opening that reads the file again.
TEST_F(FontsDlgTest, OkStoresTheTableWritesTheRegistryAndTheStudyScreenShowsIt) {
    StudyCard();
    const QImage before = Shot();
    // The word stands in the upper third of the screen. Its width at the old size is kept to
    // compare with the width after the change.
    const int wordWidth = InkWidth(before, QRect(0, 0, before.width(), before.height() / 3));
    ASSERT_GT(wordWidth, 0);
    auto dialog = OpenDialog();
    // The face must be new to the table, since the checks below expect the list of names to grow
    // by one.
    const QString face = NewFace(*dialog, doc->settings.styles);
    ASSERT_FALSE(face.isEmpty());
    dialog->FaceCombo()->setCurrentText(face);
    dialog->SizeCombo()->setCurrentText(QStringLiteral("36"));
    Click(dialog->Underline());
    // The background through the Color dialog: a green no default uses.
    CModalCloser closer([](QWidget* modal) {
        auto* colour = dynamic_cast<CColorDlg*>(modal);
        ASSERT_NE(colour, nullptr);
        // The components are red, green and blue in this order. 0, 200, 0 gives QColor(0, 200, 0)
        // and the stored value 200 * 256 = 0x00C800.
        colour->Component(0)->setText(QStringLiteral("0"));
        colour->Component(1)->setText(QStringLiteral("200"));
        colour->Component(2)->setText(QStringLiteral("0"));
        colour->accept();
    });
    // The closer has to exist by now: the Color dialog is modal, and the line after this click
    // already relies on it having been filled in and closed.
    Click(dialog->BackColourButton());
    EXPECT_EQ(closer.classes, QStringList{QStringLiteral("CColorDlg")});
    EXPECT_EQ(ExampleColour(*dialog, QPalette::Base), QColor(0, 200, 0));
    EXPECT_TRUE(dialog->Example()->font().underline());
    // Nothing reaches the document before OK.
    EXPECT_EQ(doc->settings.styles.Cell(kCard, 1).size, 16);
    Press(*dialog, "ok");
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(prompter.Messages().isEmpty());

    const CDisplayStyle& cell = doc->settings.styles.Cell(kCard, 1);
    EXPECT_EQ(cell.size, 36);
    EXPECT_EQ(cell.underline, 1);
    EXPECT_EQ(cell.backColour, 0x00C800u);
    EXPECT_EQ(doc->settings.styles.FaceName(kCard, 1), face);
    // The new face went to the end of the face list, as the file keeps it.
    ASSERT_EQ(doc->settings.styles.faceNames.size(), 3);
    // The index counts from 0, so the third name is number 2.
    EXPECT_EQ(cell.font, 2);

    // The registry file holds the table: three face names, the cell's bytes.
    const QByteArray fonts = Stored("fonts");
    ASSERT_EQ(fonts.size(), CDisplayStyles::kSize);
    // The table is stored as one array per property, and the same cell index serves them all.
    // Font, size and underline take one byte per cell; a colour takes four, hence 4 * at below.
    const int at = CDisplayStyles::CellIndex(kCard, 1);
    EXPECT_EQ(fonts[CDisplayStyles::kOffsetFaceCount], 3);
    EXPECT_EQ(fonts[CDisplayStyles::kOffsetFont + at], 2);
    EXPECT_EQ(fonts[CDisplayStyles::kOffsetSize + at], 36);
    EXPECT_EQ(fonts[CDisplayStyles::kOffsetUnderline + at], 1);
    // The bytes are decoded as little endian explicitly, so the check gives the same answer on a
    // machine of either byte order.
    EXPECT_EQ(
        qFromLittleEndian<quint32>(fonts.constData() + CDisplayStyles::kOffsetBackColour + 4 * at),
        0x00C800u);
    // The number in the value name is the index of the face, so the new face with index 2 is found
    // under font2.
    EXPECT_EQ(Stored("font2"), CRegistry::StringBytes(face));

    // The study screen: a wider word on green.
    const QImage after = Shot();
    // Demanding over a thousand pixels of the exact colour makes sure that a background was filled
    // and not just a few dots drawn.
    EXPECT_GT(Pixels(after, qRgb(0, 200, 0)), 1000);
    // The size went from 16 to 36, a factor of 2.25. Half as wide again is enough here, because
    // the new face may be narrower than the old one.
    EXPECT_GT(InkWidth(after, QRect(0, 0, after.width(), after.height() / 3)), wordWidth * 3 / 2);

    // The next run reads the same table and draws the same screen.
    const CDisplayStyles edited = doc->settings.styles;
    Open(Write(Plain(3)), kCard);
    EXPECT_EQ(doc->settings.styles, edited);
    EXPECT_EQ(Shot(), after);
}

// Leaves edits both in a cell already stored in the dialog's table and in the one still on show,
// so that Cancel has to drop both kinds.
TEST_F(FontsDlgTest, CancelChangesNothingInMemoryOrOnDisk) {
    StudyCard();
    // Writes the file first, so that there are bytes to compare with after Cancel.
    ASSERT_TRUE(doc->SaveSettings());
    const QByteArray file = FileBytes(Path("registry.reg"));
    const CDisplayStyles styles = doc->settings.styles;
    const QImage screenBefore = Shot();
    auto dialog = OpenDialog();
    dialog->SizeCombo()->setCurrentText(QStringLiteral("28"));
    Click(dialog->Italic());
    // Moving to another row and field stores the cells edited so far in the
    // dialog's table only.
    dialog->RowCombo()->setCurrentIndex(1);
    EXPECT_EQ(dialog->Styles().Cell(kCard, 1).size, 28);
    dialog->FieldCombo()->setCurrentIndex(2);
    Click(dialog->Bold());
    // This cell is not left before Cancel, so its face and bold exist in the controls alone.
    dialog->FaceCombo()->setCurrentText(NewFace(*dialog, styles));
    Press(*dialog, "cancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(doc->settings.styles, styles);
    EXPECT_EQ(FileBytes(Path("registry.reg")), file);
    EXPECT_EQ(Shot(), screenBefore);
}

// The size is checked whenever a cell is about to be stored, which happens on OK and also on a
// move to another row or field. Each case tries one of these ways out, sees it refused, then
// corrects the size in the same dialog.
TEST_F(FontsDlgTest, ASizeOutOfRangeIsRefusedAndTheOtherEntriesStay) {
    StudyCard();
    ASSERT_TRUE(doc->SaveSettings());
    const QByteArray file = FileBytes(Path("registry.reg"));
    struct Case {
        const char* what;
        const char* size;
        std::function<void(CFontsDlg&)> leave; // OK, or moving to another cell
    };
    // 0 and 256 are the nearest values outside the range of 1 to 255. 999 still has three digits
    // but does not fit in the single byte a size takes in the file.
    const Case cases[] = {
        {"0 and OK", "0", [](CFontsDlg& d) { Press(d, "ok"); }},
        {"256 and OK", "256", [](CFontsDlg& d) { Press(d, "ok"); }},
        {"0 and another row", "0", [](CFontsDlg& d) { d.RowCombo()->setCurrentIndex(4); }},
        {"999 and another field", "999", [](CFontsDlg& d) { d.FieldCombo()->setCurrentIndex(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages of the previous case would otherwise be counted with this one.
        prompter.Clear();
        auto dialog = OpenDialog();
        // A second, valid change, to see that the refusal neither loses it nor stores it on its
        // own.
        Click(dialog->Underline());
        dialog->SizeCombo()->setCurrentText(QString::fromLatin1(c.size));
        c.leave(*dialog);
        EXPECT_EQ(prompter.Messages(),
                  QStringList{QStringLiteral("Please enter an integer between 1 and 255.")});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        // Still on the cell, with what was typed.
        EXPECT_EQ(dialog->Row(), kCard);
        // In the two moving cases the combo box has already changed when the size is refused, so
        // the dialog has to set it back to the cell it is still editing.
        EXPECT_EQ(dialog->RowCombo()->currentIndex(), 0);
        EXPECT_EQ(dialog->FieldCombo()->currentIndex(), 0);
        EXPECT_EQ(dialog->SizeCombo()->currentText(), QString::fromLatin1(c.size));
        EXPECT_TRUE(dialog->SizeCombo()->lineEdit()->hasFocus());
        EXPECT_TRUE(dialog->Underline()->isChecked());
        EXPECT_EQ(doc->settings.styles.Cell(kCard, 1).underline, 0);
        EXPECT_EQ(FileBytes(Path("registry.reg")), file);
        // Mended, the same dialog takes it.
        dialog->SizeCombo()->setCurrentText(QStringLiteral("20"));
        Press(*dialog, "ok");
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(doc->settings.styles.Cell(kCard, 1).size, 20);
        EXPECT_EQ(doc->settings.styles.Cell(kCard, 1).underline, 1);
        // The mended dialog was accepted and wrote size 20. Restoring and saving the default table
        // gives the next case the same start and makes the file equal to the bytes kept above
        // again.
        doc->settings.styles = CDisplayStyles();
        ASSERT_TRUE(doc->SaveSettings());
    }
}

// A table may name a face that is not installed here. The combo box cannot show it, and an empty
// choice must not be taken for an edit that clears the name.
TEST_F(FontsDlgTest, AFaceTheSystemLacksShowsNoChoiceAndStaysStored) {
    StudyCard();
    doc->settings.styles.SetFaceName(kCard, 1, QStringLiteral("No Such Face Anywhere"));
    const CDisplayStyles styles = doc->settings.styles;
    auto dialog = OpenDialog();
    EXPECT_EQ(dialog->FaceCombo()->currentIndex(), -1);
    // Another cell and back: the face is left as it is.
    dialog->FieldCombo()->setCurrentIndex(1);
    dialog->FieldCombo()->setCurrentIndex(0);
    EXPECT_EQ(dialog->FaceCombo()->currentIndex(), -1);
    Press(*dialog, "ok");
    // The whole table is compared, so neither the visit to the next field nor OK may have touched
    // any cell or name.
    EXPECT_EQ(doc->settings.styles, styles);
}

TEST_F(FontsDlgTest, OffersTheFirstFiftyFamiliesAndTheFacesInUse) {
    QStringList families;
    for (int i = 0; i < 60; ++i)
        families.append(QStringLiteral("Family %1").arg(i, 2, 10, QLatin1Char('0')));
    // Beyond the first fifty, so it is offered only if it is in use.
    families[55] = QStringLiteral("Tahoma");
    // Of the three names in use, tahoma matches number 55 regardless of case and is added in the
    // system's spelling, Not Installed is dropped, and Family 03 is already among the first fifty.
    // That makes 50 + 1 = 51.
    const QStringList offered = CFontsDlg::OfferedFaces(
        families,
        {QStringLiteral("tahoma"), QStringLiteral("Not Installed"), QStringLiteral("Family 03")});
    ASSERT_EQ(offered.size(), 51);
    EXPECT_EQ(offered.mid(0, 50), families.mid(0, 50));
    EXPECT_EQ(offered[50], QStringLiteral("Tahoma"));

    // The dialog lists the system's families by name.
    NewDoc();
    auto dialog = OpenDialog();
    const QStringList system = CFontsDlg::SystemFamilies();
    ASSERT_FALSE(system.isEmpty());
    EXPECT_EQ(dialog->FaceCombo()->count(),
              CFontsDlg::OfferedFaces(system, doc->settings.styles.faceNames).size());
    // Neighbours are compared without case, as a user reads the list; equal names are allowed to
    // follow each other.
    for (int i = 1; i < dialog->FaceCombo()->count(); ++i)
        EXPECT_LE(dialog->FaceCombo()->itemText(i - 1).compare(dialog->FaceCombo()->itemText(i),
                                                               Qt::CaseInsensitive),
                  0);
}

TEST_F(FontsDlgTest, EnterIsOkEscapeIsCancelAndTabFollowsTheFields) {
    StudyCard();
    auto dialog = OpenDialog();
    // The order in which Tab must visit the controls. The two buttons are looked up by object
    // name.
    const QList<QWidget*> expected = {dialog->RowCombo(),
                                      dialog->FieldCombo(),
                                      dialog->FaceCombo(),
                                      dialog->SizeCombo(),
                                      dialog->Bold(),
                                      dialog->Italic(),
                                      dialog->Underline(),
                                      dialog->TextColourButton(),
                                      dialog->BackColourButton(),
                                      dialog->Example(),
                                      dialog->findChild<QPushButton*>(QStringLiteral("ok")),
                                      dialog->findChild<QPushButton*>(QStringLiteral("cancel"))};
    // The walk starts from the row combo box, which must have the focus as soon as the dialog
    // opens.
    ASSERT_EQ(QApplication::focusWidget(), dialog->RowCombo());
    for (int i = 1; i < expected.size(); ++i) {
        // The key goes to whichever widget has the focus now, so one wrong step also shows up in
        // the steps after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected[i])
            << i << " " << QApplication::focusWidget()->metaObject()->className() << " "
            << QApplication::focusWidget()->objectName().toStdString();
    }
    // Closes the first dialog, so that it cannot keep the focus from the next one.
    dialog.reset();

    // Enter in the size box takes the size typed.
    auto enter = OpenDialog();
    enter->SizeCombo()->lineEdit()->setFocus();
    // With the old text selected, the typed digits replace it instead of being added to it.
    enter->SizeCombo()->lineEdit()->selectAll();
    QTest::keyClicks(enter->SizeCombo()->lineEdit(), "24");
    QTest::keyClick(enter->SizeCombo()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(enter->result(), QDialog::Accepted);
    EXPECT_EQ(doc->settings.styles.Cell(kCard, 1).size, 24);

    auto escape = OpenDialog();
    Click(escape->Bold());
    QTest::keyClick(escape->RowCombo(), Qt::Key_Escape);
    EXPECT_EQ(escape->result(), QDialog::Rejected);
    EXPECT_FALSE(escape->isVisible());
    // The cell is bold by default, so the click above cleared the box; the 1 shows that Escape
    // dropped that change.
    EXPECT_EQ(doc->settings.styles.Cell(kCard, 1).bold, 1);
}

TEST_F(FontsDlgTest, ColorDialogShowsTheComponentsAndRefusesOutOfRange) {
    NewDoc();
    // Red in the lowest byte, then green, then blue: 153 + 26112 + 3342336 = 3368601, which is
    // 0x336699.
    const uint32_t colour = 153 + 102 * 256 + 51 * 65536;
    CColorDlg dialog(colour, strings, prompter);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Color"));
    EXPECT_EQ(dialog.Component(0)->text(), QStringLiteral("153"));
    EXPECT_EQ(dialog.Component(1)->text(), QStringLiteral("102"));
    EXPECT_EQ(dialog.Component(2)->text(), QStringLiteral("51"));
    // Draws the sample into a picture and reads the pixel in the middle, well away from any frame.
    auto sample = [&] {
        const QImage image = dialog.Sample()->grab().toImage();
        return QColor(image.pixel(image.width() / 2, image.height() / 2));
    };
    EXPECT_EQ(sample(), QColor(153, 102, 51));
    // Typing repaints the sample.
    dialog.Component(2)->selectAll();
    // The keys replace the selected 51, and the sample must follow the typing without OK.
    QTest::keyClicks(dialog.Component(2), "250");
    EXPECT_EQ(sample(), QColor(153, 102, 250));

    // 256 is refused naming the range; the other components stay as typed.
    dialog.Component(0)->setText(QStringLiteral("256"));
    Press(dialog, "ok");
    EXPECT_EQ(prompter.Messages(),
              QStringList{QStringLiteral("Please enter an integer between 0 and 255.")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.Component(0)->hasFocus());
    EXPECT_EQ(dialog.Component(1)->text(), QStringLiteral("102"));
    EXPECT_EQ(dialog.Component(2)->text(), QStringLiteral("250"));
    // 0 is the lowest value allowed, so this also tests the lower end of the range.
    dialog.Component(0)->setText(QStringLiteral("0"));
    QTest::keyClick(dialog.Component(0), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Green 102 and blue 250 kept what they had through the refusal: 0 + 26112 + 16384000 =
    // 16410112.
    EXPECT_EQ(dialog.Colour(), 0u + 102 * 256 + 250 * 65536);
}

// Changes a component and leaves the Color dialog with Escape; neither the Fonts dialog's colour
// nor its example may follow.
TEST_F(FontsDlgTest, CancelledColorDialogLeavesTheColour) {
    StudyCard();
    auto dialog = OpenDialog();
    CModalCloser closer([](QWidget* modal) {
        auto* colour = dynamic_cast<CColorDlg*>(modal);
        ASSERT_NE(colour, nullptr);
        // The dialog must open with the current text colour, which is black.
        EXPECT_EQ(colour->Component(0)->text(), QStringLiteral("0"));
        colour->Component(0)->setText(QStringLiteral("255"));
        QTest::keyClick(colour, Qt::Key_Escape);
    });
    Click(dialog->TextColourButton());
    // Exactly one modal dialog came up, so the checks after this do not pass merely because the
    // button did nothing.
    EXPECT_EQ(closer.classes.size(), 1);
    EXPECT_EQ(dialog->TextColour(), 0u);
    EXPECT_EQ(ExampleColour(*dialog, QPalette::Text), QColor(Qt::black));
}
