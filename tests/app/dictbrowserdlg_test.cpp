/*
 * Tests the dictionary browser dialog against real files in a temporary folder. The fixture builds
 * the same small folder tree for each test, and its helpers turn the dialog's tree and list
 * widgets into plain strings or items that can be compared. A test constructs the dialog on a
 * start folder, shows it, then drives it through its widgets and reads back the folder, rows, mode
 * and result. The tests pin down the extension rule, the size texts, the reading of folders on
 * demand, and the list staying as it was while only the tree is shown.
 */
#include "dictbrowserdlg.h"

#include "stringtable.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// googletest makes a new fixture object for each test, so files or folders that one test adds are
// not seen by the next.
class DictBrowserDlgTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = QDir(dir.path()).absolutePath();
        // The sizes sit on both sides of the unit limits: 1025 and 1048577 are one byte past a
        // limit, while 1024 and 1048576 lie exactly on one. The mixed case of this name tests both
        // matching and sorting.
        MakeFile("dicts/Words.PDB", 1025);
        MakeFile("dicts/small.pdb", 0);
        MakeFile("dicts/exact.pdb", 1048576);
        MakeFile("dicts/big.pdb", 1048577);
        MakeFile("dicts/README", 1024); // no "." at all
        MakeFile("dicts/a.b.pdb", 10);  // extension ".b.pdb"
        MakeFile("dicts/notes.txt", 10);
        MakeFile("dicts/sub/inner.pdb", 3);
        MakeFile("other/deep/hidden.pdb", 3);
    }

    // Creates the parent folders first, since opening a file for writing does not. mkpath also
    // succeeds when the folder is already there, so calls may share one. The ASSERT macros need a
    // function returning void.
    void MakeFile(const char* relative, qint64 size) {
        const QString path = root + u'/' + QString::fromLatin1(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Setting the length gives the file its size without a buffer of that many bytes.
        ASSERT_TRUE(file.resize(size));
    }

    // The rows of the list as "name size".
    static QStringList Rows(const CDictBrowserDlg& dialog) {
        QStringList rows;
        QTreeWidget* list = dialog.List();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.append(list->topLevelItem(i)->text(0) + u' ' + list->topLevelItem(i)->text(1));
        return rows;
    }

    // The tree item of a folder, found by the names along its path; null when
    // the tree does not hold it.
    static QTreeWidgetItem* Item(const CDictBrowserDlg& dialog, const QString& folder) {
        // The walk starts at the first top-level item, which stands for the file system root and
        // so uses up no part of the path.
        QTreeWidgetItem* item = dialog.Tree()->topLevelItem(0);
        for (const QString& part : folder.split(u'/', Qt::SkipEmptyParts)) {
            QTreeWidgetItem* next = nullptr;
            // Once a part is not found, item is null and this loop is skipped for the remaining
            // parts, so the result stays null.
            for (int i = 0; item && i < item->childCount() && !next; ++i)
                if (item->child(i)->text(0) == part)
                    next = item->child(i);
            item = next;
        }
        return item;
    }

    // The item must not be null. Names come in tree order, so comparisons also check the sorting.
    static QStringList Children(const QTreeWidgetItem* item) {
        QStringList names;
        for (int i = 0; i < item->childCount(); ++i)
            names.append(item->child(i)->text(0));
        return names;
    }

    // Deletes the folder and its contents when the fixture is destroyed.
    QTemporaryDir dir;
    // Absolute and without a trailing slash; the tests append "/dicts" and the like to it.
    QString root;
};

// The expected rows of "dicts" under "*.pdb", in list order. README is there because a name
// without a dot passes the filter.
const QStringList kDictsRows{QStringLiteral("big.pdb 1M"), QStringLiteral("exact.pdb 1024K"),
                             QStringLiteral("README 1024"), QStringLiteral("small.pdb 0"),
                             QStringLiteral("Words.PDB 1K")};

TEST_F(DictBrowserDlgTest, ListsFilesByTheExtensionRuleWithTheirSizes) {
    CDictBrowserDlg dialog(CStringTable::English(), root + QStringLiteral("/dicts"),
                           QStringLiteral("*.pdb"));
    dialog.show();
    // Folder() ends in a slash although the start folder was given without one.
    EXPECT_EQ(dialog.Folder(), root + QStringLiteral("/dicts/"));
    EXPECT_EQ(dialog.Tree()->currentItem(), Item(dialog, root + QStringLiteral("/dicts")));
    // Sorted without regard to case; a.b.pdb, notes.txt and the folder sub are not listed.
    EXPECT_EQ(Rows(dialog), kDictsRows);
    EXPECT_EQ(dialog.List()->headerItem()->text(0), QStringLiteral("Name"));
    EXPECT_EQ(dialog.List()->headerItem()->text(1), QStringLiteral("Size"));
}

TEST_F(DictBrowserDlgTest, ExtensionRuleAndSizeTexts) {
    const QString filter = QStringLiteral("*.pdb");
    EXPECT_TRUE(CDictBrowserDlg::Matches(QStringLiteral("Words.PDB"), filter));
    EXPECT_TRUE(CDictBrowserDlg::Matches(QStringLiteral("README"), filter));
    // The extension runs from the first dot, so this one is ".b.pdb" and differs from ".pdb".
    EXPECT_FALSE(CDictBrowserDlg::Matches(QStringLiteral("a.b.pdb"), filter));
    EXPECT_FALSE(CDictBrowserDlg::Matches(QStringLiteral("words.pdb.bak"), filter));
    // "*" is no wildcard for all names here: it has no extension that ".txt" could equal.
    EXPECT_FALSE(CDictBrowserDlg::Matches(QStringLiteral("anything.txt"), QStringLiteral("*")));
    // A larger unit starts only above 1024 of the smaller one, and the division rounds down: 1024
    // stays in bytes, 1025 becomes 1K, and 1048576 is still 1024K. M is the largest unit, so 5 GiB
    // reads 5120M. The LL keeps that product from overflowing int.
    const std::pair<qint64, const char*> sizes[] = {
        {0, "0"},           {1024, "1024"},  {1025, "1K"},
        {1048576, "1024K"}, {1048577, "1M"}, {5LL * 1024 * 1048576, "5120M"},
    };
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(CDictBrowserDlg::SizeText(bytes), QString::fromLatin1(text)) << bytes;
}

TEST_F(DictBrowserDlgTest, ReadsOnlyTheFoldersItIsAskedToOpen) {
    CDictBrowserDlg dialog(CStringTable::English(), root + QStringLiteral("/dicts"),
                           QStringLiteral("*.pdb"));
    dialog.show();
    // The folders along the start folder are read ...
    QTreeWidgetItem* top = Item(dialog, root);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(Children(top), (QStringList{QStringLiteral("dicts"), QStringLiteral("other")}));
    EXPECT_EQ(Children(Item(dialog, root + QStringLiteral("/dicts"))),
              QStringList{QStringLiteral("sub")});
    // ... a sibling is not: it has no children until it is expanded, and what
    // it holds then is read at that moment.
    QTreeWidgetItem* other = Item(dialog, root + QStringLiteral("/other"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->childCount(), 0);
    // The forced indicator lets the learner of the tree expand a folder whose children are not yet
    // known.
    EXPECT_EQ(other->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    // Made after the dialog is shown but before the expansion, so "added" can appear only if the
    // folder is read on expanding.
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/other/added")));
    other->setExpanded(true);
    EXPECT_EQ(Children(other), (QStringList{QStringLiteral("added"), QStringLiteral("deep")}));
    // Expanding again does not read it twice.
    other->setExpanded(false);
    other->setExpanded(true);
    // Appending a second reading would give 4 children here.
    EXPECT_EQ(other->childCount(), 2);
    // A folder without subfolders loses its expand mark once read.
    QTreeWidgetItem* added = Item(dialog, root + QStringLiteral("/other/added"));
    added->setExpanded(true);
    EXPECT_EQ(added->childCount(), 0);
    EXPECT_EQ(added->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// "gone" does not exist, so the selection stops at its parent "dicts", which is listed as if it
// had been asked for.
TEST_F(DictBrowserDlgTest, MissingStartFolderSelectsTheDeepestPartThatExists) {
    CDictBrowserDlg dialog(CStringTable::English(), root + QStringLiteral("/dicts/gone/deeper"),
                           QStringLiteral("*.pdb"));
    dialog.show();
    EXPECT_EQ(dialog.Folder(), root + QStringLiteral("/dicts/"));
    EXPECT_EQ(Rows(dialog), kDictsRows);
}

TEST_F(DictBrowserDlgTest, SelectingAFolderListsItAndAClickChoosesAFile) {
    CDictBrowserDlg dialog(CStringTable::English(), root + QStringLiteral("/dicts"),
                           QStringLiteral("*.pdb"));
    dialog.show();
    dialog.Tree()->setCurrentItem(Item(dialog, root + QStringLiteral("/other")));
    EXPECT_EQ(dialog.Folder(), root + QStringLiteral("/other/"));
    // "other" holds only the folder "deep"; the matching file further down is not listed, as the
    // list does not descend.
    EXPECT_TRUE(Rows(dialog).isEmpty());
    dialog.Tree()->setCurrentItem(Item(dialog, root + QStringLiteral("/dicts")));
    // Fatal on a mismatch, because the row index used below relies on all five rows being there.
    ASSERT_EQ(Rows(dialog), kDictsRows);

    QTreeWidget* list = dialog.List();
    QTreeWidgetItem* words = list->topLevelItem(4);
    // The row must lie inside the viewport, or the click at its rectangle's centre would miss it.
    list->scrollToItem(words);
    // Item views take mouse events on their viewport. This single click is enough to accept the
    // dialog.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(words).center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Chosen());
    EXPECT_EQ(dialog.File(), QStringLiteral("Words.PDB"));
    EXPECT_EQ(dialog.Path(), root + QStringLiteral("/dicts/Words.PDB"));
}

TEST_F(DictBrowserDlgTest, CancelChoosesNothing) {
    CDictBrowserDlg dialog(CStringTable::English(), root + QStringLiteral("/dicts"),
                           QStringLiteral("*.pdb"));
    dialog.show();
    auto* cancel = dialog.findChild<QAbstractButton*>(QStringLiteral("cancel"));
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.Chosen());
}

TEST_F(DictBrowserDlgTest, TreeOnlyModeLeavesTheListUntilItIsShownAgain) {
    CDictBrowserDlg dialog(CStringTable::English(), root + QStringLiteral("/dicts"),
                           QStringLiteral("*.pdb"));
    // isVisible() is true only while the parent window is shown too, so the visibility checks
    // below depend on this call.
    dialog.show();
    ASSERT_NE(dialog.ModeButton(CDictBrowserDlg::TreeOnly), nullptr);
    EXPECT_TRUE(dialog.ModeButton(CDictBrowserDlg::BothPanes)->isChecked());

    QTest::mouseClick(dialog.ModeButton(CDictBrowserDlg::TreeOnly), Qt::LeftButton);
    EXPECT_EQ(dialog.ViewMode(), CDictBrowserDlg::TreeOnly);
    EXPECT_TRUE(dialog.Tree()->isVisible());
    EXPECT_FALSE(dialog.List()->isVisible());
    EXPECT_TRUE(dialog.ModeButton(CDictBrowserDlg::TreeOnly)->isChecked());
    EXPECT_FALSE(dialog.ModeButton(CDictBrowserDlg::BothPanes)->isChecked());

    // The folder changes at once, but the hidden list keeps the rows of "dicts".
    dialog.Tree()->setCurrentItem(Item(dialog, root + QStringLiteral("/dicts/sub")));
    EXPECT_EQ(dialog.Folder(), root + QStringLiteral("/dicts/sub/"));
    EXPECT_EQ(Rows(dialog), kDictsRows); // not refilled

    // Showing the list again fills it for the folder selected meanwhile, hence the one file of
    // "sub".
    QTest::mouseClick(dialog.ModeButton(CDictBrowserDlg::ListOnly), Qt::LeftButton);
    EXPECT_FALSE(dialog.Tree()->isVisible());
    EXPECT_TRUE(dialog.List()->isVisible());
    EXPECT_EQ(Rows(dialog), QStringList{QStringLiteral("inner.pdb 3")});

    QTest::mouseClick(dialog.ModeButton(CDictBrowserDlg::BothPanes), Qt::LeftButton);
    EXPECT_TRUE(dialog.Tree()->isVisible());
    EXPECT_TRUE(dialog.List()->isVisible());
    EXPECT_EQ(dialog.ViewMode(), CDictBrowserDlg::BothPanes);
}

} // namespace
