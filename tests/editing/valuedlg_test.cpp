/*
 * Checks the small dialog that asks for the name of a value, either new or edited, by typing into
 * it and pressing its buttons. OK passes the text through a length limit of 255 characters and,
 * where one is set, the caller's own check; a refusal leaves the dialog open for another try. Each
 * test builds its own dialog and prompter, so no state carries over.
 */
#include "valuedlg.h"

#include "scriptedprompter.h"
#include "stringtable.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Rows of the rendered dialog that hold the title's dark blue.
int TitleBluePixels(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    // Counts single pixels within the top 24 rows. The colour has to match exactly, so blended
    // pixels at the edges of letters do not count.
    int count = 0;
    for (int y = 0; y < 24 && y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(0, 0, 153))
                ++count;
    return count;
}

TEST(ValueDlgTest, NewValueTakesTheTypedNameOnOk) {
    CScriptedPrompter prompter;
    CValueDlg dialog(CStringTable::English(), prompter);
    dialog.SetNewValue(true);
    dialog.SetText(QString());
    dialog.show();
    // The painted title starts with a space that the window title does not have.
    EXPECT_EQ(dialog.Title(), QStringLiteral(" New value"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New value"));
    EXPECT_EQ(dialog.OkButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_GT(TitleBluePixels(dialog), 0) << "the title is painted in the dialog";

    QTest::keyClicks(dialog.Edit(), QStringLiteral("Verbs"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Text(), QStringLiteral("Verbs"));
    EXPECT_TRUE(prompter.Messages().isEmpty());
}

TEST(ValueDlgTest, EditValueStartsWithTheCaretAtTheStartAndCancelKeepsNothing) {
    CScriptedPrompter prompter;
    CValueDlg dialog(CStringTable::English(), prompter);
    dialog.SetText(QStringLiteral("Nouns"));
    dialog.show();
    EXPECT_EQ(dialog.Title(), QStringLiteral(" Edit value"));
    EXPECT_EQ(dialog.Edit()->cursorPosition(), 0);
    // With the caret at 0 the typed text lands in front: "Old " and "Nouns" give "Old Nouns".
    QTest::keyClicks(dialog.Edit(), QStringLiteral("Old "));
    EXPECT_EQ(dialog.Text(), QStringLiteral("Old Nouns"));
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(ValueDlgTest, RefusesMoreThan255CharactersAndStaysOpen) {
    CScriptedPrompter prompter;
    CValueDlg dialog(CStringTable::English(), prompter);
    dialog.SetNewValue(true);
    // SetText() lets 256 characters in; the limit only speaks up on OK.
    dialog.SetText(QString(256, u'x'));
    dialog.show();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompter.Messages(),
              QStringList{QStringLiteral("Please enter no more than 255 characters.")});

    // Exactly 255 is taken.
    dialog.Edit()->end(false);
    // Takes the text from 256 to 255 characters; Return then confirms like the OK button.
    QTest::keyClick(dialog.Edit(), Qt::Key_Backspace);
    QTest::keyClick(dialog.Edit(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Text().size(), 255);
}

TEST(ValueDlgTest, TheCallersCheckCanRefuseATextAndKeepTheDialogOpen) {
    CScriptedPrompter prompter;
    CValueDlg dialog(CStringTable::English(), prompter);
    QStringList checked;
    // Returning false refuses the text. The recorded list shows that the check ran once for each
    // press of OK, in order.
    dialog.SetCheck([&](const QString& text) {
        checked.append(text);
        return text != QStringLiteral("taken");
    });
    dialog.SetText(QStringLiteral("taken"));
    dialog.show();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    dialog.Edit()->setText(QStringLiteral("free"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(checked, (QStringList{QStringLiteral("taken"), QStringLiteral("free")}));
}

} // namespace
