/*
 * Drives the notes dialog with key and mouse events and compares the bytes it leaves in the file.
 * The dialog shows a file of 8-bit lines, decoded with the code page of the language it is given,
 * and writes the edited text back on Save. A failed write or a character outside the code page
 * goes through the scripted prompter, which collects messages and questions and gives the answers
 * queued beforehand. The notes fixture has a new temporary folder for each test, so a notes file
 * exists only once the test or the dialog writes it.
 */
#include "dictnotesdlg.h"

#include "dictnotes.h"
#include "fieldlanguage.h"
#include "scriptedprompter.h"
#include "stringtable.h"
#include "study/lessonfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

class DictNotesDlgTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        russian.SetLanguage(CFieldLanguage::Russian);
    }

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Opened without QIODevice::Text, so line ends reach the file as given, CR included.
    static void WriteBytes(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray ReadBytes(const QString& path) {
        QFile file(path);
        // The marker tells a file that cannot be opened from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Types text as the keyboard would, one character at a time.
    static void Type(QWidget* widget, const QString& text) {
        // One event for each QChar, so a character beyond U+FFFF would arrive as two halves; text
        // with such a character goes in through insertPlainText instead.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
        }
    }
    // Reads the blocks one by one because toPlainText would turn a no-break space into a plain
    // one. Text ending in a line feed has one more, empty block.
    static QStringList Lines(const CDictNotesDlg& dialog) {
        QStringList lines;
        for (QTextBlock b = dialog.Editor()->document()->begin(); b.isValid(); b = b.next())
            lines.append(b.text());
        return lines;
    }

    QTemporaryDir dir;
    CFieldLanguage russian;
    CScriptedPrompter prompter;
};

// "Привет" in the Russian code page, a no-break space (0xA0) and an empty line.
const QByteArray kNotes("\xcf\xf0\xe8\xe2\xe5\xf2\n"
                        "two\xa0words\r\n"
                        "\n"
                        "last\n");

TEST_F(DictNotesDlgTest, ShowsTheLinesAndSavesThemUnchanged) {
    const QString path = Path("words.dsc");
    WriteBytes(path, kNotes);
    CDictNotesDlg dialog(CStringTable::English(), prompter, path, russian);
    dialog.show();
    EXPECT_EQ(Lines(dialog),
              (QStringList{QStringLiteral("Привет"), QStringLiteral("two\u00a0words"), QString(),
                           QStringLiteral("last"), QString()}));
    EXPECT_EQ(dialog.Editor()->textCursor().position(), 0);

    QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The CR of the second line goes; every other byte stays.
    EXPECT_EQ(ReadBytes(path), QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2\n"
                                          "two\xa0words\n"
                                          "\n"
                                          "last\n"));
    EXPECT_TRUE(prompter.Messages().isEmpty());
}

TEST_F(DictNotesDlgTest, SavesTypedLinesInTheTranslationsCodePage) {
    const QString path = Path("words.dsc");
    WriteBytes(path, "first\n");
    CDictNotesDlg dialog(CStringTable::English(), prompter, path, russian);
    dialog.show();
    QPlainTextEdit* editor = dialog.Editor();
    // The caret starts at the beginning; the end of "first\n" is the empty second line, where the
    // typing goes.
    editor->moveCursor(QTextCursor::End);
    Type(editor, QStringLiteral("мир"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("end"));
    QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);
    // Each Cyrillic letter is one byte. Save adds the line feed after "end", which was not typed;
    // text whose last line is already empty gets no second one.
    EXPECT_EQ(ReadBytes(path), QByteArray("first\n\xec\xe8\xf0\n\nend\n"));
}

TEST_F(DictNotesDlgTest, MissingFileStartsEmptyAndCancelWritesNothing) {
    const QString path = Path("none.dsc");
    CDictNotesDlg dialog(CStringTable::English(), prompter, path, russian);
    dialog.show();
    EXPECT_TRUE(dialog.Text().isEmpty());
    QTest::keyClicks(dialog.Editor(), QStringLiteral("draft"));
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(DictNotesDlgTest, FailedSaveReportsAndKeepsTheDialogAndTheText) {
    // The folder of the notes file does not exist (yet).
    const QString folder = Path("later");
    const QString path = QDir(folder).filePath(QStringLiteral("words.dsc"));
    CDictNotesDlg dialog(CStringTable::English(), prompter, path, russian);
    dialog.show();
    QTest::keyClicks(dialog.Editor(), QStringLiteral("keep me"));
    QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);

    ASSERT_EQ(prompter.Messages().size(), 1);
    EXPECT_TRUE(prompter.Messages()[0].startsWith(QStringLiteral("Could not open/create the file")))
        << prompter.Messages()[0].toStdString();
    EXPECT_TRUE(prompter.Messages()[0].contains(path));
    EXPECT_TRUE(dialog.isVisible());
    // 0 is also QDialog::Rejected, so it is the visible window that shows the dialog is still
    // open.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.Text(), QStringLiteral("keep me"));

    // Once the file can be written, Save saves and closes.
    ASSERT_TRUE(QDir().mkpath(folder));
    QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(ReadBytes(path), QByteArray("keep me\n"));
}

TEST_F(DictNotesDlgTest, CharactersTheCodePageCannotHoldAreNamedBeforeSaving) {
    CFieldLanguage german;
    german.SetLanguage(CFieldLanguage::German);
    const QString path = Path("words.dsc");
    CDictNotesDlg dialog(CStringTable::English(), prompter, path, german);
    dialog.show();
    Type(dialog.Editor(), QStringLiteral("Gruß Привет, 日本 "));
    dialog.Editor()->insertPlainText(QStringLiteral("\U0001F600 Gruß"));

    // No: nothing is written and the learner goes on editing the same text.
    prompter.AddAnswer(false);
    // The answer had to be queued first, since the question is asked within this click.
    QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);
    ASSERT_EQ(prompter.Questions().size(), 1);
    // The characters the German code page lacks are listed in text order with spaces between; ß
    // and the comma are in it and are left out. The emoji, two QChars, counts as one character.
    EXPECT_TRUE(prompter.Questions()[0].contains(QStringLiteral("П р и в е т 日 本 \U0001F600\n")))
        << prompter.Questions()[0].toStdString();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(dialog.Text(), QStringLiteral("Gruß Привет, 日本 \U0001F600 Gruß"));

    // Text the code page holds saves without a question.
    dialog.Editor()->setPlainText(QStringLiteral("Gruß, Straße"));
    QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);
    // The prompter keeps its questions, so 1 still means no new one.
    EXPECT_EQ(prompter.Questions().size(), 1);
    // The literal is split because a hex escape takes in all hex digits after it: "\xdfe" would be
    // one escape instead of the byte for ß and an e.
    EXPECT_EQ(ReadBytes(path), QByteArray("Gru\xdf, Stra\xdf"
                                          "e\n"));

    // Yes: saved, each such character a space.
    CDictNotesDlg again(CStringTable::English(), prompter, path, german);
    again.show();
    again.Editor()->setPlainText(QStringLiteral("A\u0416B"));
    prompter.AddAnswer(true);
    QTest::mouseClick(again.SaveButton(), Qt::LeftButton);
    // Both dialogs share the prompter: one question from each.
    EXPECT_EQ(prompter.Questions().size(), 2);
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(ReadBytes(path), QByteArray("A B\n"));
}

// Uses the document fixture, as Run takes a document. Nothing would answer a dialog here, so one
// that opened would leave the test waiting.
TEST_F(LessonFixture, NotesCommandNeedsADictionary) {
    CZKDoc& d = NewDoc();
    EXPECT_FALSE(CDictNotesDlg::Run(d, nullptr));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
