/*
 * Edits dictionaries through the main window's commands and checks the outcome in the files
 * themselves. A command opens the word editor and hands it to a runner set beforehand; that runner
 * clicks the editor's buttons, and those that open a record editor hand it on to a second runner.
 * A runner therefore has to be in place before the command or click that needs it. Export then
 * reads the file back, so an edit that stayed in memory would be noticed.
 */
#include "commandids.h"
#include "dictcli.h"
#include "mainframe.h"
#include "recordeditordlg.h"
#include "repetitionstore.h"
#include "study/lessonfixture.h"
#include "virtualkeyboard.h"
#include "wordeditordlg.h"
#include "wordlistctrl.h"
#include "wordlistmodel.h"
#include "zkview.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Editing a dictionary from the study screen, as the learner does it, with
// the file's records read back by zorvik-dict's export.
class EditingFrameTest : public LessonFixture {
protected:
    // Makes the document and the window on the first call and returns the same window afterwards;
    // the tests use doc only after it.
    CMainFrame& Frame() {
        CZKDoc& d = doc ? *doc : NewDoc();
        if (!frame) {
            frame = std::make_unique<CMainFrame>(d, strings);
            frame->resize(480, 640);
            frame->show();
        }
        return *frame;
    }
    // The window holds on to the document it was built over, so it is destroyed first.
    void TearDown() override {
        frame.reset();
        doc.reset();
    }
    // Runs the export command inside the test and returns one string for each line, with tabs
    // turned into bars. A record reads like "w0||t0||255": the word is the first column, the
    // translation the third, and the fifth is 255 once the word is learned.
    static QStringList Export(const QString& path) {
        CDictCli cli;
        EXPECT_EQ(cli.Run(QStringList{QStringLiteral("export"), path}), 0)
            << cli.Errors().toStdString();
        // Splitting would leave an empty piece after a closing line break, which would upset the
        // comparisons and the count of records.
        QStringList lines = QString::fromUtf8(cli.Output()).split(u'\n', Qt::SkipEmptyParts);
        for (QString& line : lines)
            line.replace(u'\t', u'|');
        return lines;
    }
    // Runs the record editor shown, step acting on it.
    static std::function<int(CRecordEditorDlg&)>
    Drive(std::function<void(CRecordEditorDlg&)> step) {
        // The step is copied into the returned function, because the runner is called after Drive
        // has returned.
        return [step](CRecordEditorDlg& editor) {
            editor.show();
            QCoreApplication::processEvents();
            step(editor);
            // A step that saved has closed the editor already. If it is still open, the save did
            // not happen or was not tried, and the editor is dismissed so that the result says so.
            if (editor.isVisible())
                editor.reject();
            return editor.result();
        };
    }
    // Types one key as a mouse click in the middle of its rectangle. KeyboardField() counts from
    // one and the fields vector from zero, hence the subtraction.
    static void Tap(CRecordEditorDlg& editor, CZKDoc& d, int key) {
        // Paints at once, so the keyboard is drawn in its present state before the key's rectangle
        // is asked for.
        editor.repaint();
        const QRect rect =
            d.dict.fields[size_t(editor.KeyboardField() - 1)].Keyboard().KeyRect(key);
        QTest::mouseClick(&editor, Qt::LeftButton, {}, rect.center());
    }

    std::unique_ptr<CMainFrame> frame;
};

} // namespace

TEST_F(EditingFrameTest, TheCommandsNeedADictionaryAndARecord) {
    CMainFrame& f = Frame();
    doc->StartLesson();
    f.UpdateCommandState();
    EXPECT_FALSE(f.Action(CommandId::EditorOfWords)->isEnabled());
    EXPECT_FALSE(f.Action(CommandId::AddToPrivate)->isEnabled());
    // A dictionary without records can still be edited, as words may be added to it, but it has
    // nothing to copy.
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(0, {}, {}, "empty.pdb")));
    f.UpdateCommandState();
    EXPECT_TRUE(f.Action(CommandId::EditorOfWords)->isEnabled());
    EXPECT_FALSE(f.Action(CommandId::AddToPrivate)->isEnabled()) << "no record to copy";
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(2)));
    f.UpdateCommandState();
    EXPECT_TRUE(f.Action(CommandId::EditorOfWords)->isEnabled());
    EXPECT_TRUE(f.Action(CommandId::AddToPrivate)->isEnabled());
}

TEST_F(EditingFrameTest, ALearnerEditsTheDictionaryFromTheStudyScreen) {
    CMainFrame& f = Frame();
    const QString path = MakeDictionary(6);
    ASSERT_TRUE(doc->OpenDictionary(path));
    // Set so that the runner can see the word editor switch it off while it is open.
    doc->db.swapFields = true;
    const QString priv = Path("private.pdb");
    doc->settings.privateDictionaryPath = priv;
    doc->privateDb.SetPrivatePath(priv);
    // The one answer for the path chooser. takeFirst needs a list that is not empty, so the path
    // may be asked for just once.
    QStringList chosen{priv};

    // The runner works on the test's locals by reference, which holds because the command below
    // runs it before the test ends.
    f.SetWordEditorRunner([&](CWordEditorDlg& words) {
        words.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(doc->db.swapFields) << "the editor sees the texts as stored";
        // Find a word and change its translation.
        words.SearchBox()->setText(QStringLiteral("W4"));
        QTest::mouseClick(words.FindButton(), Qt::LeftButton);
        // The search ignores case: "W4" finds w4, which is item 4 as items count from zero. A
        // failed ASSERT here leaves the runner, not the whole test.
        ASSERT_EQ(words.CurrentItem(), 4);
        words.SetEditorRunner(Drive([](CRecordEditorDlg& e) {
            // Selecting the old text first makes the typing replace "t4"; otherwise the new
            // letters would be added to it.
            e.Edit(3)->selectAll();
            QTest::keyClicks(e.Edit(3), QStringLiteral("four"));
            QTest::mouseClick(e.SaveButton(), Qt::LeftButton);
        }));
        // The record editor opens and is finished within this click, so the runner had to be set
        // before it.
        QTest::mouseClick(words.EditButton(), Qt::LeftButton);
        // A new record typed on the virtual keyboard.
        words.SetEditorRunner(Drive([&](CRecordEditorDlg& e) {
            ASSERT_EQ(e.KeyboardField(), 1);
            for (int key : {41, 22, 22, 33}) // b o o k
                Tap(e, *doc, key);
            QTest::mouseClick(e.SaveButton(), Qt::LeftButton);
        }));
        QTest::mouseClick(words.NewButton(), Qt::LeftButton);
        // Items 0 to 5 were there, so the new record is added at the end as item 6.
        EXPECT_EQ(words.CurrentItem(), 6);
        // Delete one.
        words.List()->setCurrentIndex(words.Model()->index(1, 0));
        // Removing w1 moves the later records up by one: item 1 is now w2 and item 2 is w3. The
        // steps below count on this.
        QTest::mouseClick(words.DeleteButton(), Qt::LeftButton);
        // Learned by its icon.
        const QRect row = words.List()->visualRect(words.Model()->index(0, 0));
        // visualRect is in the viewport's coordinates, so the click goes to the viewport, 3 pixels
        // from its left edge, where the icon is.
        QTest::mouseClick(words.List()->viewport(), Qt::LeftButton, {},
                          QPoint(3, row.center().y()));
        // Copied into the private dictionary, which is made on the way.
        words.List()->setCurrentIndex(words.Model()->index(2, 0));
        // Item 2 is w3 since the deletion, which is why w3 is expected in the private file.
        words.SetEditorRunner(Drive([&](CRecordEditorDlg& e) {
            e.SetPathChooser([&](const QString&) { return chosen.takeFirst(); });
            QTest::mouseClick(e.SaveButton(), Qt::LeftButton);
        }));
        QTest::mouseClick(words.PrivateButton(), Qt::LeftButton);
        words.accept();
    });
    ASSERT_TRUE(f.RunCommand(CommandId::EditorOfWords));
    // The five steps in one list: w0 learned, w1 gone, w4 with its new translation, and "book"
    // last with no translation.
    EXPECT_EQ(Export(path),
              (QStringList{QStringLiteral("w0||t0||255"), QStringLiteral("w2||t2||0"),
                           QStringLiteral("w3||t3||0"), QStringLiteral("w4||four||0"),
                           QStringLiteral("w5||t5||0"), QStringLiteral("book||||0")}));
    EXPECT_EQ(Export(priv), QStringList{QStringLiteral("w3||t3||0")});
    EXPECT_EQ(prompter.Questions().value(0), strings.Text(57649));
    // Only the first 20 characters are compared, so the rest of the question may differ from the
    // stored text.
    EXPECT_EQ(prompter.Questions().value(1).left(20), strings.Text(66504).left(20));
    // The lesson goes on from a block built anew from the first record.
    EXPECT_EQ(doc->db.blockStart, 0);
    EXPECT_EQ(doc->db.currentRecord, 1) << "record 0 is learned now";
    EXPECT_GE(doc->engine.State(), 1);
    // The exercise is not fixed in this test, so a range of states is accepted.
    EXPECT_LE(doc->engine.State(), 12);

    // File > Add to private dictionary copies the record on the study screen.
    f.SetPrivateEditorRunner([](CRecordEditorDlg& e) {
        e.show();
        // The current record is 1, and after the deletion that is w2.
        EXPECT_EQ(e.Edit(1)->text(), QStringLiteral("w2"));
        QTest::mouseClick(e.SaveButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(f.RunCommand(CommandId::AddToPrivate));
    // The second copy is added after w3 and does not replace it.
    EXPECT_EQ(Export(priv),
              (QStringList{QStringLiteral("w3||t3||0"), QStringLiteral("w2||t2||0")}));
}

TEST_F(EditingFrameTest, InRepetitionStudyRecordsAreNeitherAddedNorDeleted) {
    CMainFrame& f = Frame();
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(3)));
    doc->settings.useRepeat = 1;
    // Puts the word on the screen, record 0, into the repetition dictionary, which gives the store
    // its single entry.
    ASSERT_TRUE(f.RunCommand(CommandId::NotToStudyRepeatAfter));
    CRepetitionStore* store = doc->RepetitionStore();
    ASSERT_NE(store, nullptr);
    // Marks the entry as due now, so the mode can be entered without waiting for its time.
    ASSERT_TRUE(store->Dictionary().MarkDue({0}).Ok());
    ASSERT_TRUE(doc->EnterRepetitionMode());
    // Read after the mode is entered, when the open dictionary is the repetition one and no longer
    // the one with three records.
    const QString repetition = doc->db.Path();
    f.SetWordEditorRunner([&](CWordEditorDlg& words) {
        words.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(words.NewButton()->isEnabled());
        EXPECT_FALSE(words.DeleteButton()->isEnabled());
        EXPECT_TRUE(words.EditButton()->isEnabled());
        // A deletion takes the entry out of the schedule; the record stays.
        words.List()->setCurrentIndex(words.Model()->index(0, 0));
        // Called directly because the button is disabled, to check what a deletion does in this
        // mode even so.
        words.DeleteRecord();
        EXPECT_EQ(words.Model()->rowCount(), 1);
        words.accept();
    });
    ASSERT_TRUE(f.RunCommand(CommandId::EditorOfWords));
    EXPECT_EQ(Export(repetition).size(), 1);
    // Sections count from zero, so 4 is the fifth column; 255 there shows the entry marked as
    // learned.
    EXPECT_EQ(Export(repetition).value(0).section(u'|', 4), QStringLiteral("255"));
    CRepetitionSchedule::Entry entry;
    ASSERT_TRUE(store->Schedule().ReadEntry(0, entry).Ok());
    EXPECT_EQ(entry.stage, 0) << "dropped from the schedule";
}
