// The Categories dialog driven offscreen through its buttons and the value
// dialog, with the file checked afterwards by exporting it with zorvik-dict.

#include "categoriesdlg.h"

#include "dictcli.h"
#include "progress.h"
#include "storage/faultystorageio.h"
#include "study/lessonfixture.h"
#include "testfiles.h"
#include "valuedlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

namespace {

// Records which progress windows the dialog asked for.
class CNoteProgress : public CProgress {
public:
    void SetRange(int, int high) override { this->high = high; }
    void SetPos(int pos) override { this->pos = pos; }
    void OffsetPos(int delta) override { pos += delta; }
    bool Cancelled() override { return false; }
    void HideCancel() override {}
    int high = -1;
    int pos = -1;
};

// Each test writes a dictionary with MakeAbc, loads it with Study, opens the dialog and clicks its
// buttons. Exported and StoredNames then run CDictCli on the path, so they show what is in the
// file and not what doc holds in memory.
class CategoriesDlgTest : public LessonFixture {
protected:
    // Records w0 .. w7 in categories 1 2 3 2 0 2 1 3 of A, B, C, points 10 + i.
    QString MakeAbc(QStringList names = {QStringLiteral("A"), QStringLiteral("B"),
                                         QStringLiteral("C")}) {
        CDictBuilder builder(QStringLiteral("Words"), 0, 3, 4, clock);
        const int categories[] = {1, 2, 3, 2, 0, 2, 1, 3};
        for (int i = 0; i < 8; ++i)
            builder.AddRecord(QStringLiteral("w%1").arg(i), QString(), QStringLiteral("t%1").arg(i),
                              uint8_t(categories[i]), uint8_t(10 + i));
        builder.SetCategoryNames(names);
        const QString path = Path("words.pdb");
        QString error;
        EXPECT_TRUE(builder.Write(path, &error)) << error.toStdString();
        return path;
    }

    // zorvik-dict's view of the file: one line per record, word, category
    // name and points.
    QStringList Exported(const QString& path) {
        CDictCli cli;
        EXPECT_EQ(cli.Run(QStringList{QStringLiteral("export"), path}), 0) << cli.Errors().data();
        QStringList lines;
        for (const QString& line : QString::fromUtf8(cli.Output()).split(u'\n')) {
            // Only lines with exactly five tab-separated fields count as records. A record in
            // category 0 has an empty category field, so w4 comes out as "w4  14" with two spaces.
            const QStringList f = line.split(u'\t');
            if (f.size() == 5)
                lines.append(f[0] + u' ' + f[3] + u' ' + f[4]);
        }
        return lines;
    }
    QStringList StoredNames(const QString& path) {
        CDictCli cli;
        EXPECT_EQ(cli.Run(QStringList{QStringLiteral("info"), path}), 0) << cli.Errors().data();
        QStringList names;
        for (const QString& line : QString::fromUtf8(cli.Output()).split(u'\n')) {
            // The names are taken from the lines indented by two spaces. Dropping just the first
            // word keeps a name that has a space itself, such as "Birds B", whole.
            if (line.startsWith(QStringLiteral("  ")))
                names.append(line.trimmed().section(u' ', 1));
        }
        return names;
    }
    static QStringList Rows(const CCategoriesDlg& dialog) {
        QStringList rows;
        for (int i = 0; i < dialog.List()->count(); ++i)
            rows.append(dialog.List()->item(i)->text());
        return rows;
    }

    // Runs action; the modal dialogs it opens get the answers in turn (a
    // value dialog that stays open gets the next one), then are cancelled.
    void WithModals(std::deque<std::function<void(CValueDlg&)>> answers,
                    const std::function<void()>& action) {
        // A modal dialog keeps action from returning until it is closed, so the answers have to
        // come from a timer that fires inside the dialog's own event loop. The timer is local and
        // stops when action is done.
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* value = dynamic_cast<CValueDlg*>(QApplication::activeModalWidget());
            if (!value || !value->isVisible())
                return;
            // Counts ticks that find a value dialog, not dialogs: one that refuses its answer and
            // stays open is counted again on the next tick.
            ++modals;
            if (answers.empty()) {
                value->reject();
                return;
            }
            auto answer = std::move(answers.front());
            answers.pop_front();
            answer(*value);
        });
        timer.start();
        action();
    }
    // Clears the field first, so in an Edit the text replaces the old name rather than adding to
    // it. The lambda holds its own copy of text because it runs after Enter has returned.
    static std::function<void(CValueDlg&)> Enter(const QString& text) {
        return [text](CValueDlg& value) {
            value.Edit()->clear();
            QTest::keyClicks(value.Edit(), text);
            QTest::mouseClick(value.OkButton(), Qt::LeftButton);
        };
    }

    std::unique_ptr<CCategoriesDlg> Dialog() {
        auto dialog = std::make_unique<CCategoriesDlg>(
            *doc, [this](QWidget* parent, const QString& title, bool showAtOnce) {
                // Runs later, when a button asks for progress; by then shown is set below. The
                // test fails if the progress window gets another parent than the dialog.
                EXPECT_EQ(parent, shown);
                progressTitles.append(title + (showAtOnce ? QStringLiteral(" now") : QString()));
                return std::make_unique<CNoteProgress>();
            });
        shown = dialog.get();
        dialog->show();
        return dialog;
    }
    void Click(CCategoriesDlg& dialog, int button) {
        QTest::mouseClick(dialog.Button(button), Qt::LeftButton);
    }

    QWidget* shown = nullptr;
    // One entry for each progress window asked for, with " now" appended if it was to be shown at
    // once.
    QStringList progressTitles;
    int modals = 0;
};

TEST_F(CategoriesDlgTest, OpensOnNoCategoryWhichCanOnlyBeAddedTo) {
    Study(MakeAbc());
    auto dialog = Dialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Categories"));
    EXPECT_EQ(Rows(*dialog), (QStringList{QStringLiteral("no category"), QStringLiteral("A"),
                                          QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(dialog->List()->currentRow(), 0);
    EXPECT_EQ(dialog->focusWidget(), dialog->List()) << "the list has the focus";
    const QStringList labels{QStringLiteral("Add"), QStringLiteral("Edit"),
                             QStringLiteral("Delete"), QStringLiteral("Clean statistics"),
                             QStringLiteral("Random order")};
    const int ids[] = {CCategoriesDlg::kAdd, CCategoriesDlg::kEdit, CCategoriesDlg::kDelete,
                       CCategoriesDlg::kClean, CCategoriesDlg::kRandom};
    for (int b = 0; b < 5; ++b) {
        EXPECT_EQ(dialog->Button(ids[b])->text(), labels[b]);
        EXPECT_EQ(dialog->Button(ids[b])->isEnabled(), b == 0) << labels[b].toStdString();
    }
    dialog->List()->setCurrentRow(2);
    for (int id : ids)
        EXPECT_TRUE(dialog->Button(id)->isEnabled()) << id;
    dialog->List()->setCurrentRow(0);
    EXPECT_FALSE(dialog->Button(CCategoriesDlg::kDelete)->isEnabled());

    // The title is painted in dark blue at the top.
    const QImage image = dialog->grab().toImage();
    // Counts only pixels of exactly this colour in the top 24 rows; blended edges of the letters
    // do not match, so the test asks for just more than 20.
    int blue = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < image.width(); ++x)
            blue += image.pixelColor(x, y) == QColor(0, 0, 153);
    EXPECT_GT(blue, 20);
}

TEST_F(CategoriesDlgTest, AddRenameAndDeleteReachTheFileAtOnceAndTheLessonStudiesAllAgain) {
    const QString path = MakeAbc();
    Study(path);
    doc->dict.selectedCategory = 2;
    const QStringList before = Exported(path);
    auto dialog = Dialog();

    WithModals({Enter(QStringLiteral("Dogs"))}, [&] { Click(*dialog, CCategoriesDlg::kAdd); });
    EXPECT_EQ(StoredNames(path), (QStringList{"A", "B", "C", "Dogs"}));
    EXPECT_EQ(doc->dict.categories.last(), QStringLiteral("Dogs"));

    dialog->List()->setCurrentRow(2);
    // The field is not cleared here: "Birds " typed in front of the existing "B" gives "Birds B",
    // which shows that the cursor starts before the old name and the name is not selected. Return
    // does the work of OK.
    WithModals({[](CValueDlg& value) {
                   EXPECT_EQ(value.Title(), QStringLiteral(" Edit value"));
                   EXPECT_EQ(value.Text(), QStringLiteral("B"));
                   QTest::keyClicks(value.Edit(), QStringLiteral("Birds "));
                   QTest::keyClick(value.Edit(), Qt::Key_Return);
               }},
               [&] { Click(*dialog, CCategoriesDlg::kEdit); });
    EXPECT_EQ(StoredNames(path), (QStringList{"A", "Birds B", "C", "Dogs"}));
    // The spaces around B limit the replacement to the category column. Renaming changes no
    // record's category number, so w1, w3 and w5 show the new name and the rest of each line
    // stays.
    EXPECT_EQ(Exported(path), QStringList(before).replaceInStrings(" B ", " Birds B "));

    // Deleting A: its records lose their category, the others keep their names.
    dialog->List()->setCurrentRow(1);
    Click(*dialog, CCategoriesDlg::kDelete);
    EXPECT_EQ(modals, 2) << "no question before deleting";
    EXPECT_EQ(Rows(*dialog), (QStringList{"no category", "Birds B", "C", "Dogs"}));
    EXPECT_EQ(StoredNames(path), (QStringList{"Birds B", "C", "Dogs"}));
    // Deleting category 1 moves the higher numbers down by one: B goes from 2 to 1 and C from 3 to
    // 2, and their records must be renumbered with them. w0 and w6 were in A and now have none.
    EXPECT_EQ(Exported(path), (QStringList{"w0  10", "w1 Birds B 11", "w2 C 12", "w3 Birds B 13",
                                           "w4  14", "w5 Birds B 15", "w6  16", "w7 C 17"}));
    EXPECT_TRUE(prompter.Messages().isEmpty()) << prompter.Messages().join(u'\n').toStdString();

    // Closed without OK: nothing to catch up on, the lesson starts over all categories.
    dialog->reject();
    EXPECT_TRUE(dialog->Changed());
    doc->CategoriesChanged();
    EXPECT_EQ(doc->dict.selectedCategory, 0);
    EXPECT_EQ(doc->db.blockStart, 0);
    EXPECT_EQ(doc->engine.ActiveCount(), 8) << "the block holds records of every category";
}

TEST_F(CategoriesDlgTest, TheCommandRunsTheDialogAndRestartsTheLessonOnlyAfterAChange) {
    const QString path = MakeAbc();
    Study(path);
    doc->dict.selectedCategory = 3;
    // Queued before Run, which does not return while its dialog is open; the lambda fires from the
    // dialog's event loop and closes it.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CCategoriesDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    EXPECT_FALSE(CCategoriesDlg::Run(*doc, nullptr, nullptr));
    EXPECT_EQ(doc->dict.selectedCategory, 3);

    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CCategoriesDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->List()->setCurrentRow(3);
        QTest::mouseClick(dialog->Button(CCategoriesDlg::kDelete), Qt::LeftButton);
        QTest::mouseClick(dialog->Button(CCategoriesDlg::kOk), Qt::LeftButton);
    });
    EXPECT_TRUE(CCategoriesDlg::Run(*doc, nullptr, nullptr));
    EXPECT_EQ(doc->dict.selectedCategory, 0);
    EXPECT_EQ(StoredNames(path), (QStringList{"A", "B"}));

    // Nothing to do without a dictionary.
    doc->db.Close();
    // No timer is queued this time, so Run has to return without opening a dialog; an open one
    // would wait for input for ever.
    EXPECT_FALSE(CCategoriesDlg::Run(*doc, nullptr, nullptr));
}

TEST_F(CategoriesDlgTest, CleanAndShuffleTouchOnlyTheSelectedCategory) {
    const QString path = MakeAbc();
    Study(path);
    auto dialog = Dialog();
    dialog->List()->setCurrentRow(2); // B: records 1, 3, 5
    prompter.Clear();
    // Answers are queued before the click, since the question is asked and answered while the
    // click is being handled.
    prompter.AddAnswer(true);
    Click(*dialog, CCategoriesDlg::kClean);
    EXPECT_EQ(prompter.Questions(), QStringList{strings.Text(65030)});
    EXPECT_EQ(Exported(path), (QStringList{"w0 A 10", "w1 B 0", "w2 C 12", "w3 B 0", "w4  14",
                                           "w5 B 0", "w6 A 16", "w7 C 17"}));

    // k=0 draws 2: records 1 and 5 exchange; k=1 draws itself and stays.
    random = CSequenceRandom({2, 1, 1});
    prompter.AddAnswer(true);
    Click(*dialog, CCategoriesDlg::kRandom);
    EXPECT_EQ(prompter.Questions().value(1), strings.Text(65072));
    // The shuffle exchanges records only among the places B already has, 1, 3 and 5, so w5 and w1
    // change places and the lines between them stay.
    EXPECT_EQ(Exported(path), (QStringList{"w0 A 10", "w5 B 0", "w2 C 12", "w3 B 0", "w4  14",
                                           "w1 B 0", "w6 A 16", "w7 C 17"}));
    EXPECT_EQ(progressTitles, (QStringList{"Clean statistics", "Random order now"}));

    // Answered No: nothing changes.
    const QByteArray file = FileBytes(path);
    prompter.AddAnswer(false);
    prompter.AddAnswer(false);
    Click(*dialog, CCategoriesDlg::kClean);
    Click(*dialog, CCategoriesDlg::kRandom);
    EXPECT_TRUE(FileBytes(path) == file);
    EXPECT_TRUE(dialog->Changed());
}

TEST_F(CategoriesDlgTest, NamesThatCannotBeStoredAreRefusedWithAMessageAndNothingWritten) {
    const QString path = MakeAbc();
    Study(path);
    const QByteArray file = FileBytes(path);
    // Each case must be refused with its own message. A row other than 0 renames that category, so
    // "taken by another" tries to give A the name of C. "too long" has 256 characters, one more
    // than allowed.
    const struct {
        const char* what;
        int row; // 0: Add
        QString name;
        QString message;
    } cases[] = {
        {"taken", 0, QStringLiteral("B"),
         QStringLiteral("A category named \"B\" exists already. Choose another name.")},
        {"taken by another", 1, QStringLiteral("C"),
         QStringLiteral("A category named \"C\" exists already. Choose another name.")},
        {"empty", 0, QString(), QStringLiteral("A category needs a name.")},
        {"spaces", 2, QStringLiteral("  "), QStringLiteral("A category needs a name.")},
        {"tab", 0, QStringLiteral("a\tb"),
         QStringLiteral("A category name cannot hold line breaks, tabs or other control "
                        "characters.")},
        {"Cyrillic in the English code page", 0, QStringLiteral("Собаки"),
         QStringLiteral("The category names are stored in the code page of the translation's "
                        "language, which cannot hold these characters: Собаки\n\nChoose a name "
                        "without them, or change the language of the translations first.")},
        {"too long", 0, QString(256, u'x'),
         QStringLiteral("Please enter no more than 255 characters.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one document and file, which works because a refused name changes
        // neither; the comparison at the end of each round checks the file.
        auto dialog = Dialog();
        dialog->List()->setCurrentRow(c.row);
        prompter.Clear();
        modals = 0;
        WithModals({[&](CValueDlg& value) {
                       // Set directly and not typed, as a pressed Tab would move the focus instead
                       // of putting a tab into the name.
                       value.Edit()->setText(c.name);
                       QTest::mouseClick(value.OkButton(), Qt::LeftButton);
                       EXPECT_TRUE(value.isVisible()) << "the learner can correct the name";
                   }},
                   [&] { Click(*dialog, c.row ? CCategoriesDlg::kEdit : CCategoriesDlg::kAdd); });
        // One tick gives the name, which is refused; the next finds the dialog still open with no
        // answers left and cancels it.
        EXPECT_EQ(modals, 2);
        EXPECT_EQ(prompter.Messages(), QStringList{c.message});
        EXPECT_EQ(Rows(*dialog).size(), 4);
        EXPECT_FALSE(dialog->Changed());
        EXPECT_TRUE(FileBytes(path) == file);
    }
}

TEST_F(CategoriesDlgTest, The255thNameIsTakenAndThe256thRefused) {
    QStringList names;
    // 254 names leave room for just one more: AddRecord takes the category as a uint8_t, which
    // ends at 255, and 0 means no category.
    for (int i = 1; i <= 254; ++i)
        names.append(QStringLiteral("c%1").arg(i));
    const QString path = MakeAbc(names);
    Study(path);
    auto dialog = Dialog();
    WithModals({Enter(QStringLiteral("last"))}, [&] { Click(*dialog, CCategoriesDlg::kAdd); });
    EXPECT_EQ(StoredNames(path).size(), 255);
    EXPECT_EQ(StoredNames(path).last(), QStringLiteral("last"));

    const QByteArray file = FileBytes(path);
    // Back to 0, as the first Add counted one. The refusal comes before a value dialog opens, so
    // the queued name is never typed.
    modals = 0;
    WithModals({Enter(QStringLiteral("one more"))}, [&] { Click(*dialog, CCategoriesDlg::kAdd); });
    EXPECT_EQ(modals, 0) << "no value dialog";
    EXPECT_EQ(prompter.Messages(), QStringList{strings.Text(65065)});
    EXPECT_EQ(dialog->List()->count(), 256);
    EXPECT_TRUE(FileBytes(path) == file);
}

TEST_F(CategoriesDlgTest, AFileThatCannotBeWrittenRefusesEveryChangeWithTheSystemsReason) {
    const QString path = MakeAbc();
    static CFaultyStorageIo io; // outlives the document
    // io is static and keeps its state if the test is run again in the same process, so both
    // faults are cleared first.
    io.readOnlyFileSystem = false;
    io.Arm(CFaultyStorageIo::Fault::None, 0);
    // Set before Study opens the file, so that the document's file access goes through io.
    NewDoc().db.SetStorageIo(&io);
    Study(path);
    const QByteArray file = FileBytes(path);
    const QStringList rows = {"no category", "A", "B", "C"};
    auto dialog = Dialog();

    // Switched on only now: the dictionary had to load and the dialog to open first, so it is the
    // changes that meet the error.
    io.readOnlyFileSystem = true;
    WithModals({Enter(QStringLiteral("Dogs"))}, [&] { Click(*dialog, CCategoriesDlg::kAdd); });
    dialog->List()->setCurrentRow(1);
    Click(*dialog, CCategoriesDlg::kDelete);
    WithModals({Enter(QStringLiteral("Apes"))}, [&] { Click(*dialog, CCategoriesDlg::kEdit); });
    Click(*dialog, CCategoriesDlg::kClean);
    Click(*dialog, CCategoriesDlg::kRandom);
    ASSERT_EQ(prompter.Messages().size(), 5);
    for (const QString& message : prompter.Messages()) {
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Read-only file system")))
            << message.toStdString();
    }
    EXPECT_EQ(Rows(*dialog), rows);
    EXPECT_EQ(doc->dict.categories, rows);
    EXPECT_TRUE(FileBytes(path) == file);

    // A full disk in the middle of renumbering the records.
    io.readOnlyFileSystem = false;
    prompter.Clear();
    io.Arm(CFaultyStorageIo::Fault::DiskFull, 3);
    dialog->List()->setCurrentRow(2);
    // Deleting B also has to turn the records of C from 3 into 2, so the delete takes several
    // writes and can fail partway.
    Click(*dialog, CCategoriesDlg::kDelete);
    ASSERT_TRUE(io.Hit());
    ASSERT_EQ(prompter.Messages().size(), 1);
    EXPECT_TRUE(prompter.Messages()[0].contains(QStringLiteral("No space left on device")));
    EXPECT_EQ(Rows(*dialog), rows);
    EXPECT_EQ(doc->dict.categories, rows);
    // Equal byte for byte: records renumbered before the failure have their old numbers back.
    EXPECT_TRUE(FileBytes(path) == file);
    EXPECT_FALSE(dialog->Changed());
    // Cleared before the clean-up, so closing the document does not run into the fault. The dialog
    // was made on *doc and goes first.
    io.Arm(CFaultyStorageIo::Fault::None, 0);
    dialog.reset();
    doc->db.Close();
}

} // namespace
