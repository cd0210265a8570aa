/*
 * Runs the word list editor on real dictionary files and checks its rows, the exported records and
 * the study state left in the document. Open() shows the dialog on a path and reuses a document
 * already open on it, so a test can set the study position first. Edits run through a scripted
 * record editor installed with SetEditorRunner(). ChangeLevel() tells how far a change reaches,
 * and accepting the dialog then either keeps the study position or starts the block anew.
 */
#include "editorfixture.h"

#include "storage/faultystorageio.h"
#include "testfiles.h"
#include "wordlistctrl.h"
#include "wordlistmodel.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <cerrno>
#include <cstring>

namespace {

// Keeps the storage layer and the dialog for one test, so that file faults can be switched on
// while the dialog is open.
class WordEditorTest : public EditorFixture {
protected:
    // The editor on a dictionary of words, shown.
    CWordEditorDlg& Open(const QString& path) {
        // A document already open on this path is kept with the record position and flags the test
        // gave it; otherwise a new one is made.
        if (!doc || doc->db.Path() != path) {
            NewDoc();
            // Installed before the file is opened, so opening it already goes through io. A
            // document the test opened itself does not get io here.
            doc->db.SetStorageIo(&io);
            EXPECT_TRUE(doc->OpenDictionary(path));
        }
        editor = std::make_unique<CWordEditorDlg>(*doc);
        editor->show();
        QCoreApplication::processEvents();
        return *editor;
    }
    // A dictionary whose words are given.
    QString Words(const QStringList& words, std::vector<int> points = {}) {
        // Row i gets phonetics p<i>, translation t<i> and category 0. Rows beyond the end of
        // points get 0 points.
        CDictBuilder builder(QStringLiteral("Words"), 0, 3, 4, clock);
        for (int i = 0; i < words.size(); ++i)
            builder.AddRecord(words[i], QStringLiteral("p%1").arg(i), QStringLiteral("t%1").arg(i),
                              0, uint8_t(size_t(i) < points.size() ? points[size_t(i)] : 0));
        // The name is fixed, so a second call within a test writes to the same path.
        const QString path = Path("words.pdb");
        EXPECT_TRUE(builder.Write(path, nullptr));
        return path;
    }
    // Column 1 holds the word.
    QString WordAt(int row) const { return editor->Model()->index(row, 1).data().toString(); }
    // The rectangle is in the coordinates of the list's viewport, which is where the clicks are
    // sent.
    QRect RowRect(int row) const {
        return editor->List()->visualRect(editor->Model()->index(row, 0));
    }
    static QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

    // The dialog goes first, as it was built on *doc. The member io still exists while the base
    // class cleans up, so the database never outlives the storage it was given.
    void TearDown() override {
        editor.reset();
        EditorFixture::TearDown();
    }

    CFaultyStorageIo io;
    std::unique_ptr<CWordEditorDlg> editor;
};

} // namespace

TEST_F(WordEditorTest, OpensAroundTheCurrentRecordReadingOnlyTheRowsShown) {
    // A record far down opens two rows below the top, 50 giving top 48, while the list of 10 stays
    // at its start. Record 400 of 100 does not exist, and the list falls back to row 0.
    const struct {
        int records;
        int current;
        int top;
        int selected;
    } cases[] = {{10, 7, 0, 7}, {100, 50, 48, 50}, {100, 0, 0, 0}, {100, 400, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " records, current " << c.current);
        NewDoc();
        const QString path = MakeDictionary(c.records);
        ASSERT_TRUE(doc->OpenDictionary(path));
        // Set after opening and before the dialog is built, which takes its first selection from
        // it.
        doc->db.currentRecord = uint16_t(c.current);
        CWordEditorDlg dialog(*doc);
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.List()->TopRow(), c.top);
        EXPECT_EQ(dialog.CurrentItem(), c.selected);
        EXPECT_EQ(dialog.Model()->index(c.selected, 1).data().toString(),
                  QStringLiteral("w%1").arg(c.selected));
        // One window of at most 33 rows around the top, never every record.
        const CWordListModel& model = *dialog.Model();
        // Both ends of the cached range are inclusive, hence the + 1.
        EXPECT_LE(model.CacheLast() - model.CacheFirst() + 1, CWordListModel::kCacheRows);
        // The window starts kRowsAbove rows before the top row but never before row 0.
        EXPECT_EQ(model.CacheFirst(), std::max(0, c.top - CWordListModel::kRowsAbove));
        dialog.reject();
    }
}

TEST_F(WordEditorTest, ScrollingReadsTheWindowAroundTheRowsShownInOnePass) {
    const QString path = MakeDictionary(2000);
    CWordEditorDlg& dialog = Open(path);
    CWordListModel& model = *dialog.Model();
    // Opening has already filled the cache, so only the fills after this point are counted.
    const int fills = model.Fills();
    dialog.List()->scrollToBottom();
    QCoreApplication::processEvents();
    // Paints at once, so the rows at the bottom have been fetched before the counter is read.
    dialog.List()->viewport()->repaint();
    const int top = dialog.List()->TopRow();
    EXPECT_GT(top, 1900);
    EXPECT_EQ(WordAt(1999), QStringLiteral("w1999"));
    EXPECT_LE(model.Fills() - fills, 2) << "one pass for the rows shown";
    // The window has to cover everything from the top row to the last record; otherwise drawing
    // the visible rows would need another read.
    EXPECT_GE(model.CacheLast(), 1999);
    EXPECT_LE(model.CacheFirst(), top);
}

TEST_F(WordEditorTest, FindMatchesTheBeginningIgnoringCaseAndWrapsToTheMatchBefore) {
    const QString path =
        Words({QStringLiteral("Abend"), QStringLiteral("apple"), QStringLiteral("cab"),
               QStringLiteral("ABC"), QStringLiteral("zebra")});
    doc.reset();
    CWordEditorDlg& dialog = Open(path);
    dialog.List()->setCurrentIndex(dialog.Model()->index(0, 0));
    dialog.SearchBox()->setText(QStringLiteral("ab"));
    // "ab" begins rows 0 and 3 whatever the case, while "cab" only contains it. From row 0 the
    // search goes to 3, wraps to 0 and reaches 3 again.
    const struct { int expected; } steps[] = {{3}, {0}, {3}};
    for (const auto& s : steps) {
        QTest::mouseClick(dialog.FindButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.CurrentItem(), s.expected);
    }
    // From the last match, a search for "A" goes on forward only up to the
    // end, then wraps to the nearest match before it.
    dialog.List()->setCurrentIndex(dialog.Model()->index(4, 0));
    // Rows 0, 1 and 3 begin with "a" and nothing follows row 4, so the wrap lands on 3, the
    // nearest one before, and not on row 0.
    dialog.SearchBox()->setText(QStringLiteral("a"));
    QTest::mouseClick(dialog.FindButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.CurrentItem(), 3);
    EXPECT_TRUE(prompter.Messages().isEmpty());

    // "Abend" and "cab" do not begin with "ba", so there is no match in either direction.
    dialog.SearchBox()->setText(QStringLiteral("ba"));
    QTest::mouseClick(dialog.FindButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.CurrentItem(), 3) << "nothing found keeps the selection";
    EXPECT_EQ(prompter.Messages(), QStringList{strings.Text(65074)});
}

TEST_F(WordEditorTest, ChangingATranslationKeepsTheStudyPosition) {
    const QString path = MakeDictionary(30);
    NewDoc();
    ASSERT_TRUE(doc->OpenDictionary(path));
    // Open() keeps this document because the path is the same, so the position and the hidden
    // phonetics set here are what the dialog has to bring back.
    doc->db.currentRecord = 12;
    doc->db.hidePhonetics = true;
    const int blockStart = doc->db.blockStart;
    CWordEditorDlg& dialog = Open(path);
    // Edits a record other than the current one, so losing the study position would show.
    dialog.List()->setCurrentIndex(dialog.Model()->index(20, 0));
    dialog.SetEditorRunner(Drive([](CRecordEditorDlg& e) {
        EXPECT_EQ(e.Edit(2)->text(), QString()) << "phonetics of the builder are empty";
        EXPECT_EQ(e.Edit(3)->text(), QStringLiteral("t20"));
        TypeInto(e.Edit(3), QStringLiteral("Hund"));
        Save(e);
    }));
    QTest::mouseClick(dialog.EditButton(), Qt::LeftButton);
    // A change of texts alone is the level that leaves the block as it was.
    EXPECT_EQ(dialog.ChangeLevel(), CWordEditorDlg::Texts);
    dialog.accept();
    EXPECT_EQ(Export(path).value(20), QStringLiteral("w20||Hund||0"));
    EXPECT_EQ(Export(path).value(19), QStringLiteral("w19||t19||0"));
    EXPECT_EQ(doc->db.currentRecord, 12);
    // The record buffer served record 20 during the edit; after closing it has to hold record 12
    // again, not just its number.
    EXPECT_EQ(doc->db.record.field1, QStringLiteral("w12"));
    EXPECT_EQ(doc->db.blockStart, blockStart);
    EXPECT_TRUE(doc->db.hidePhonetics) << "the study screen's setting comes back";
}

TEST_F(WordEditorTest, EditingWithHiddenPhoneticsKeepsThem) {
    const QString path = Words({QStringLiteral("dog")});
    NewDoc();
    ASSERT_TRUE(doc->OpenDictionary(path));
    doc->db.hidePhonetics = true;
    CWordEditorDlg& dialog = Open(path);
    dialog.SetEditorRunner(Drive([](CRecordEditorDlg& e) {
        // The editor still gets the phonetics although they are hidden for study. If it saw an
        // empty text, saving would wipe "p0" from the file.
        EXPECT_EQ(e.Edit(2)->text(), QStringLiteral("p0"));
        TypeInto(e.Edit(3), QStringLiteral("Hund"));
        Save(e);
    }));
    dialog.EditRecord();
    EXPECT_EQ(Export(path), QStringList{QStringLiteral("dog|p0|Hund||0")});
}

TEST_F(WordEditorTest, DeletingSelectsTheRecordThatMovedUpOrTheOneBeforeTheLast) {
    // Record 1 has 255 points, which counts as learned.
    const QString path = MakeDictionary(4, {}, {0, 255, 0, 0});
    CWordEditorDlg& dialog = Open(path);
    // Watches the model's signals and indexes for the rest of the test and aborts on the first
    // inconsistency, such as a row removed without notice.
    QAbstractItemModelTester tester(dialog.Model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Set by hand to match the one learned record, so the delete has something to count down.
    doc->db.learnedCount = 1;
    // Only the first delete gets a queued answer, No; the later ones run without one and go
    // through.
    prompter.AddAnswer(false);
    dialog.List()->setCurrentIndex(dialog.Model()->index(1, 0));
    QTest::mouseClick(dialog.DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(Export(path).size(), 4) << "No keeps the record";
    EXPECT_EQ(prompter.Questions().value(0), strings.Text(57649));

    QTest::mouseClick(dialog.DeleteButton(), Qt::LeftButton);
    // w2 moved up into the place of w1, so the selected row number stays the same.
    EXPECT_EQ(dialog.CurrentItem(), 1);
    EXPECT_EQ(WordAt(1), QStringLiteral("w2"));
    EXPECT_EQ(doc->db.learnedCount, 0) << "the deleted record was learned";
    // Row 2 is now w3, the last record; with nothing to move up, the selection goes to row 1
    // before it.
    dialog.List()->setCurrentIndex(dialog.Model()->index(2, 0));
    QTest::mouseClick(dialog.DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.CurrentItem(), 1);
    EXPECT_EQ(dialog.Model()->rowCount(), 2);
    EXPECT_EQ(dialog.ChangeLevel(), CWordEditorDlg::Deleted);
    EXPECT_EQ(Export(path),
              (QStringList{QStringLiteral("w0||t0||0"), QStringLiteral("w2||t2||0")}));
    dialog.accept();
    EXPECT_EQ(doc->db.blockStart, 0);
    EXPECT_EQ(doc->engine.Block().Entry(0), 0u) << "the block was built anew";
}

TEST_F(WordEditorTest, TappingTheIconTogglesLearnedAndRebuildsTheBlockOnClose) {
    // 255 points mean learned, and the 4 of record 1 do not, so the two taps switch in opposite
    // directions.
    const QString path = MakeDictionary(3, {}, {255, 4, 0});
    CWordEditorDlg& dialog = Open(path);
    doc->db.learnedCount = 1;
    // Not 0, so the restart of the block on closing can be seen.
    doc->db.blockStart = 2;
    const QRect learned = RowRect(0);
    // A tap beside the icon only selects.
    QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {},
                      QPoint(dialog.List()->IconTapWidth() + 30, learned.center().y()));
    EXPECT_EQ(Export(path).value(0), QStringLiteral("w0||t0||255"));
    QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {},
                      QPoint(3, learned.center().y()));
    QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {},
                      QPoint(3, RowRect(1).center().y()));
    // Switching off sets 0 points and switching on sets 255; the 4 points of record 1 are
    // replaced.
    EXPECT_EQ(Export(path), (QStringList{QStringLiteral("w0||t0||0"), QStringLiteral("w1||t1||255"),
                                         QStringLiteral("w2||t2||0")}));
    // One record left the learned and one joined them: 1 - 1 + 1 = 1.
    EXPECT_EQ(doc->db.learnedCount, 1);
    EXPECT_FALSE(dialog.Model()->IsLearned(0));
    EXPECT_TRUE(dialog.Model()->IsLearned(1));
    EXPECT_EQ(dialog.ChangeLevel(), CWordEditorDlg::Block);
    dialog.accept();
    EXPECT_EQ(doc->db.blockStart, 0);
    EXPECT_EQ(doc->db.currentRecord, 0);
}

TEST_F(WordEditorTest, ANewRecordIsAppendedSelectedAndStartsANewBlock) {
    const QString path = MakeDictionary(2);
    CWordEditorDlg& dialog = Open(path);
    dialog.SetEditorRunner(Drive([](CRecordEditorDlg& e) {
        EXPECT_EQ(e.Edit(1)->text(), QString());
        TypeInto(e.Edit(1), QStringLiteral("house"));
        TypeInto(e.Edit(3), QStringLiteral("Haus"));
        Save(e);
    }));
    QTest::mouseClick(dialog.NewButton(), Qt::LeftButton);
    EXPECT_EQ(Export(path).value(2), QStringLiteral("house||Haus||0"));
    // The new record is appended behind records 0 and 1, so it is row 2.
    EXPECT_EQ(dialog.CurrentItem(), 2);
    EXPECT_EQ(WordAt(2), QStringLiteral("house"));
    EXPECT_EQ(dialog.ChangeLevel(), CWordEditorDlg::Block);
}

TEST_F(WordEditorTest, AChangeTheFileRefusesIsToldAndTheListShowsTheFile) {
    const QString path = MakeDictionary(3);
    CWordEditorDlg& dialog = Open(path);
    // The whole file is compared byte by byte, so a change written only in part would be noticed
    // too.
    const QByteArray before = FileBytes(path);
    dialog.List()->setCurrentIndex(dialog.Model()->index(1, 0));

    // Each case names the fault, the error whose text the message must quote and the action to try
    // on row 1 or on a new record. All share one dialog, so every refusal has to leave it as it
    // was.
    const struct {
        const char* name;
        CFaultyStorageIo::Fault fault;
        bool readOnly;
        int error;
        std::function<void()> act;
    } cases[] = {
        {"edit on a read-only file system", CFaultyStorageIo::Fault::None, true, EROFS,
         [&] {
             dialog.SetEditorRunner(Drive([](CRecordEditorDlg& e) {
                 TypeInto(e.Edit(1), QStringLiteral("a much longer word than before"));
                 Save(e);
             }));
             dialog.EditRecord();
         }},
        {"delete on a full disk", CFaultyStorageIo::Fault::DiskFull, false, ENOSPC,
         [&] { dialog.DeleteRecord(); }},
        {"new record on a full disk", CFaultyStorageIo::Fault::DiskFull, false, ENOSPC,
         [&] {
             dialog.SetEditorRunner(Drive([](CRecordEditorDlg& e) {
                 TypeInto(e.Edit(1), QStringLiteral("new"));
                 Save(e);
             }));
             dialog.NewRecord();
         }},
        {"icon on a read-only file system", CFaultyStorageIo::Fault::None, true, EROFS,
         [&] { dialog.ToggleLearned(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.Clear();
        // The fault is set only now, after the dialog has opened and read its rows without
        // trouble.
        io.Arm(c.fault, 1);
        io.readOnlyFileSystem = c.readOnly;
        c.act();
        // Both faults are lifted before the checks, which read the file and the rows again.
        io.readOnlyFileSystem = false;
        io.Arm(CFaultyStorageIo::Fault::None, 0);
        EXPECT_EQ(FileBytes(path), before);
        ASSERT_EQ(prompter.Messages().size(), 1);
        EXPECT_TRUE(prompter.Messages()[0].contains(path)) << prompter.Messages()[0].toStdString();
        EXPECT_TRUE(prompter.Messages()[0].contains(Reason(c.error)))
            << prompter.Messages()[0].toStdString();
        EXPECT_EQ(dialog.Model()->rowCount(), 3);
        // The list shows the stored word, not the one typed into the editor, and the learned mark
        // is unchanged as well.
        EXPECT_EQ(WordAt(1), QStringLiteral("w1"));
        EXPECT_FALSE(dialog.Model()->IsLearned(1));
    }
}
