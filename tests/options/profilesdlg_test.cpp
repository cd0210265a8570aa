/*
 * Checks the dialog that lists the profiles and adds, renames or deletes them, with the rules on
 * which rows may be changed. The fixture loads the profiles from an empty temporary folder, and
 * Open() shows a dialog over them whose name requests are answered from a queue. A button or a
 * direct call changes the shared CProfiles object, and the tests read the outcome from that object
 * and from the list widget. One test sets no name asker, so that the real value dialog comes up
 * and is answered through a modal closer.
 */
#include "profilesdlg.h"

#include "gui/modalcloser.h"
#include "levelset.h"
#include "profiles.h"
#include "scriptedprompter.h"
#include "stringtable.h"
#include "valuedlg.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The default profiles of a first start, and the Profiles dialog over them
// with a scripted name request.
class ProfilesDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The folder is empty, so this gives the four default profiles, rows 0 to 3, on which the
        // row numbers in the tests rest.
        profiles.Load(dir.path(), levelSet);
    }

    std::unique_ptr<CProfilesDlg> Open() {
        auto dialog = std::make_unique<CProfilesDlg>(profiles, strings, prompter);
        dialog->SetNameAsker([this](QWidget*, bool isNew, QString& text) {
            // Noted before the answer is filled in, while text still holds what the dialog
            // offered: empty for a new profile, the old name for an edit.
            asked.append({isNew, text});
            // An empty queue plays the user who cancels.
            if (answers.isEmpty())
                return false;
            text = answers.takeFirst();
            return true;
        });
        dialog->show();
        return dialog;
    }
    // Reads the widget, while Names() reads the profiles themselves; comparing the two shows
    // whether the list follows the data.
    QStringList Rows(const CProfilesDlg& dialog) const {
        QStringList rows;
        for (int i = 0; i < dialog.List()->count(); ++i)
            rows.append(dialog.List()->item(i)->text());
        return rows;
    }
    QStringList Names() const {
        QStringList names;
        for (int i = 0; i < profiles.Count(); ++i)
            names.append(profiles.Name(i));
        return names;
    }
    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    QTemporaryDir dir;
    CStringTable strings;
    CScriptedPrompter prompter{true};
    // Built from strings, which must therefore be declared above it.
    CProfiles profiles{strings};
    CLevelSet levelSet;
    struct Request {
        bool isNew;
        QString text;
    };
    QList<Request> asked;
    QStringList answers;
};

} // namespace

TEST_F(ProfilesDlgTest, ListsTheProfilesWithTheFirstChosen) {
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Profiles"));
    EXPECT_EQ(Rows(*dialog),
              QStringList({"Dictionary profile", "Basic profile", "Audio profile", "Profile - 1"}));
    EXPECT_EQ(dialog->List()->currentRow(), 0);
    // QFont::family() gives the family asked for, so this holds even where the font is not
    // installed.
    EXPECT_EQ(dialog->List()->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(dialog->AddButton()->text(), QStringLiteral("Add"));
    EXPECT_EQ(dialog->EditButton()->text(), QStringLiteral("Edit"));
    EXPECT_EQ(dialog->DeleteButton()->text(), QStringLiteral("Delete"));
    EXPECT_EQ(dialog->OkButton()->text(), QStringLiteral("OK"));
}

TEST_F(ProfilesDlgTest, EditFromTheThirdRowAndDeleteFromTheFifth) {
    profiles.Add(QStringLiteral("Fifth"));
    profiles.Add(QStringLiteral("Sixth"));
    auto dialog = Open();
    // Rows 0 and 1 allow neither action, rows 2 and 3 only editing, rows 4 and 5 both. The two
    // added profiles are there to supply the last pair.
    const bool edit[6] = {false, false, true, true, true, true};
    const bool remove[6] = {false, false, false, false, true, true};
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        dialog->List()->setCurrentRow(row);
        EXPECT_EQ(dialog->EditButton()->isEnabled(), edit[row]);
        EXPECT_EQ(dialog->DeleteButton()->isEnabled(), remove[row]);
    }
    // No row chosen: nothing to edit or delete.
    dialog->List()->clearSelection();
    // clearSelection() leaves the current row at 5, where both buttons were enabled, so the dialog
    // must go by the selection and not by currentRow() alone.
    EXPECT_FALSE(dialog->EditButton()->isEnabled());
    EXPECT_FALSE(dialog->DeleteButton()->isEnabled());
}

TEST_F(ProfilesDlgTest, DeleteRemovesTheLastProfileWhicheverRowIsChosen) {
    profiles.Add(QStringLiteral("Fifth"));
    profiles.Add(QStringLiteral("Sixth"));
    // Index 5 is Sixth, the last profile and so the one that the first delete takes.
    profiles.SetCurrentIndex(5);
    auto dialog = Open();
    dialog->List()->setCurrentRow(4);
    Click(dialog->DeleteButton());
    // Row 4 was chosen, yet Sixth in row 5 is gone and Fifth stays.
    EXPECT_EQ(Rows(*dialog), QStringList({"Dictionary profile", "Basic profile", "Audio profile",
                                          "Profile - 1", "Fifth"}));
    EXPECT_EQ(Names(), Rows(*dialog));
    // The current profile was the one deleted: the Basic profile takes its place.
    EXPECT_EQ(profiles.CurrentIndex(), 1);
    // Fifth still chosen: it can go too, and then no more.
    ASSERT_TRUE(dialog->DeleteButton()->isEnabled());
    Click(dialog->DeleteButton());
    EXPECT_EQ(profiles.Count(), 4);
    EXPECT_FALSE(dialog->DeleteButton()->isEnabled());
    // A direct call gets past the disabled button, so Delete() itself must refuse to go below four
    // profiles.
    dialog->Delete();
    EXPECT_EQ(profiles.Count(), 4);
}

TEST_F(ProfilesDlgTest, AddAppendsACopyOfTheBasicProfileUnderTheNameGiven) {
    // Changes the Basic profile by hand, so that the comparison below shows that a copy takes its
    // present settings.
    profiles.Profile(1).wordsInBlock = 17;
    auto dialog = Open();
    answers = {QStringLiteral("Verbs")};
    Click(dialog->AddButton());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].isNew);
    EXPECT_TRUE(asked[0].text.isEmpty());
    ASSERT_EQ(profiles.Count(), 5);
    EXPECT_EQ(profiles.Name(4), QStringLiteral("Verbs"));
    EXPECT_EQ(profiles.Profile(4), profiles.Profile(1));
    EXPECT_EQ(Rows(*dialog).last(), QStringLiteral("Verbs"));
    // Cancelled: nothing added.
    Click(dialog->AddButton());
    // The only answer in the queue went to the first click, so the second request came back as
    // cancelled.
    EXPECT_EQ(profiles.Count(), 5);
    EXPECT_EQ(dialog->List()->count(), 5);
}

TEST_F(ProfilesDlgTest, EditRenamesWithTheOldNameOffered) {
    auto dialog = Open();
    dialog->List()->setCurrentRow(3);
    answers = {QStringLiteral("Nouns")};
    Click(dialog->EditButton());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_FALSE(asked[0].isNew);
    EXPECT_EQ(asked[0].text, QStringLiteral("Profile - 1"));
    EXPECT_EQ(profiles.Name(3), QStringLiteral("Nouns"));
    EXPECT_EQ(dialog->List()->item(3)->text(), QStringLiteral("Nouns"));
    // The first two rows are never renamed.
    dialog->List()->setCurrentRow(1);
    // Called directly to get past the disabled button. The number of requests stays at 1, so
    // Edit() turns back before it asks for a name.
    dialog->Edit();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(profiles.Name(1), QStringLiteral("Basic profile"));
}

TEST_F(ProfilesDlgTest, TheValueDialogAsksForTheName) {
    // Made without Open(), so no name asker is set and the dialog has to bring up CValueDlg
    // itself.
    CProfilesDlg dialog(profiles, strings, prompter);
    dialog.show();
    QStringList titles;
    auto answer = [&](const QString& name) {
        // The callback outlives the call that makes it, so it holds its own copy of name; titles
        // is shared, to collect both titles in order.
        return [&titles, name](QWidget* modal) {
            auto* value = dynamic_cast<CValueDlg*>(modal);
            ASSERT_NE(value, nullptr);
            titles.append(value->Title());
            value->Edit()->setText(name);
            value->accept();
        };
    };
    {
        // Must exist before Add(), which does not return until the value dialog is closed. The
        // braces end this closer before the next one begins.
        CModalCloser closer(answer(QStringLiteral("Phrases")));
        dialog.Add();
    }
    ASSERT_EQ(profiles.Count(), 5);
    EXPECT_EQ(profiles.Name(4), QStringLiteral("Phrases"));
    {
        CModalCloser closer(answer(QStringLiteral("Sentences")));
        dialog.List()->setCurrentRow(4);
        dialog.Edit();
    }
    EXPECT_EQ(profiles.Name(4), QStringLiteral("Sentences"));
    EXPECT_EQ(titles, QStringList({QStringLiteral(" New value"), QStringLiteral(" Edit value")}));
}

TEST_F(ProfilesDlgTest, EnterAndEscapeCloseTheDialog) {
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        auto dialog = Open();
        // Keyboard focus takes effect only in the active window, so the window is activated before
        // the list gets the focus.
        QApplication::setActiveWindow(dialog.get());
        dialog->List()->setFocus();
        // The key goes to the list and not to the dialog, so this also shows that the list passes
        // it on.
        QTest::keyClick(dialog->List(), Qt::Key(key));
        EXPECT_FALSE(dialog->isVisible()) << key;
    }
}
