/*
 * Drives the dialog that edits the repetition stage table through its real widgets, with mouse
 * clicks and key presses. The fixture opens a schedule and loads the profiles before a test builds
 * a dialog on those shared objects, fills rows with SetRow and presses a button found by its
 * object name. Results are then read from the schedule in memory, from the file through a second
 * schedule object, and from the settings. Refusals arrive as texts in the prompter, and the dialog
 * must still be visible after them.
 */
#include "repeatingdlg.h"

#include "levelset.h"
#include "profiles.h"
#include "schedulefixture.h"
#include "scriptedprompter.h"
#include "settings.h"
#include "storage/faultystorageio.h"
#include "stringtable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using StageTable = CRepetitionSchedule::StageTable;

// A schedule with the default stage table and the default four profiles
// ("Dictionary profile", "Basic", "Audio", "Profile - 1").
class RepeatingDlgTest : public ScheduleFixture {
protected:
    void SetUp() override {
        ScheduleFixture::SetUp();
        // Set before Open, but with no fault armed, so the setup runs undisturbed. A test that
        // wants a failing write arms m_io once its dialog is up.
        m_schedule.SetIo(&m_io);
        ASSERT_TRUE(m_schedule.Open(Folder(), false).Ok());
        CLevelSet levelSet;
        m_profiles.Load(Folder(), levelSet);
        // The tests choose profiles by list index, so another number of profiles would shift their
        // expected values; the setup stops here instead.
        ASSERT_EQ(m_profiles.Count(), 4);
    }

    // show() returns at once, so the test can go on to drive the widgets. The caller owns the
    // dialog and keeps it after OK or cancel, which is why result() and isVisible() can still be
    // asked then.
    std::unique_ptr<CRepeatingDlg> Open() {
        auto dialog = std::make_unique<CRepeatingDlg>(m_schedule, m_settings, m_profiles, m_strings,
                                                      m_prompter);
        dialog->show();
        return dialog;
    }
    // The ASSERT leaves only this helper: with a wrong button name the test is marked as failed
    // but runs on with nothing clicked.
    static void Click(CRepeatingDlg& dialog, const char* name) {
        auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // selection is an index of the list, not a profile number: 0 is "not defined", n is profile n
    // - 1, and -1 shows no choice at all. Row 0 is the first repeating.
    static void SetRow(CRepeatingDlg& dialog, int row, int selection, int days, int hours,
                       int minutes) {
        dialog.Profile(row)->setCurrentIndex(selection);
        dialog.Days(row)->setText(QString::number(days));
        dialog.Hours(row)->setText(QString::number(hours));
        dialog.Minutes(row)->setText(QString::number(minutes));
    }
    // Every row "not defined" except those set afterwards.
    static void ClearRows(CRepeatingDlg& dialog) {
        for (int k = 0; k < CRepeatingDlg::kRows; ++k)
            dialog.Profile(k)->setCurrentIndex(0);
    }
    // Reads the file through a separate object, so the result shows what was written and not what
    // m_schedule remembers. The check is an EXPECT because an ASSERT cannot be used in a function
    // that returns a value.
    StageTable StoredTable() {
        CRepetitionSchedule reread(m_clock, m_runStamp);
        EXPECT_TRUE(reread.OpenToRead(Folder()).Ok());
        return reread.Stages();
    }

    // Declared ahead of m_schedule, which is given its address, so that it is destroyed after it.
    // m_strings precedes the settings and profiles for the same reason: their initialisers take
    // it.
    CFaultyStorageIo m_io;
    CStringTable m_strings;
    CScriptedPrompter m_prompter;
    CSettings m_settings{m_strings};
    CProfiles m_profiles{m_strings};
    CRepetitionSchedule m_schedule{m_clock, m_runStamp};
};

} // namespace

TEST_F(RepeatingDlgTest, ShowsTheStageTableWithProfileNames) {
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Repeating"));
    QComboBox* first = dialog->Profile(0);
    // "not defined" plus four profiles. Profile p therefore sits at index p + 1: profile 3 of
    // stage 1 gives index 4, profile 2 of stage 3 gives index 3.
    ASSERT_EQ(first->count(), 5);
    EXPECT_EQ(first->itemText(0), QStringLiteral("not defined"));
    EXPECT_EQ(first->itemText(1), m_profiles.Name(0));
    EXPECT_EQ(first->itemText(4), m_profiles.Name(3));
    // Default table: profiles 3, 4, 2, 5, 6, 7 for stages 1-6; only 3 and 2
    // are in the list of four. Row 7 lies past max_rep.
    const int expected[7] = {4, -1, 3, -1, -1, -1, 0};
    const char* days[7] = {"0", "0", "0", "1", "3", "6", "0"};
    const char* hours[7] = {"0", "1", "9", "0", "0", "0", "0"};
    const char* minutes[7] = {"30", "0", "0", "0", "0", "0", "0"};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(dialog->Profile(k)->currentIndex(), expected[k]);
        EXPECT_EQ(dialog->Days(k)->text(), QLatin1String(days[k]));
        EXPECT_EQ(dialog->Hours(k)->text(), QLatin1String(hours[k]));
        EXPECT_EQ(dialog->Minutes(k)->text(), QLatin1String(minutes[k]));
    }
    EXPECT_TRUE(dialog->UseRepeat()->isChecked());
}

TEST_F(RepeatingDlgTest, EditsTakeDigitsOnly) {
    auto dialog = Open();
    QLineEdit* edit = dialog->Days(0);
    edit->clear();
    edit->setFocus();
    // Sent key by key, so the letter, the minus and the blank are dropped one at a time and the
    // digits around them join up to 123.
    QTest::keyClicks(edit, QStringLiteral("1a-2 3"));
    EXPECT_EQ(edit->text(), QStringLiteral("123"));
}

TEST_F(RepeatingDlgTest, UncheckingUseRepeatGreysTheRows) {
    // Must be set before Open(), as the dialog takes the state of its check box from the settings
    // when it is built. The later click then enables the rows at once, without OK.
    m_settings.useRepeat = 0;
    auto dialog = Open();
    EXPECT_FALSE(dialog->UseRepeat()->isChecked());
    for (int k = 0; k < 7; ++k) {
        EXPECT_FALSE(dialog->Profile(k)->isEnabled());
        EXPECT_FALSE(dialog->Minutes(k)->isEnabled());
    }
    QTest::mouseClick(dialog->UseRepeat(), Qt::LeftButton);
    for (int k = 0; k < 7; ++k) {
        EXPECT_TRUE(dialog->Profile(k)->isEnabled());
        EXPECT_TRUE(dialog->Days(k)->isEnabled());
    }
}

TEST_F(RepeatingDlgTest, OkPacksTheDefinedRowsAndWritesGeneral) {
    auto dialog = Open();
    ClearRows(*dialog);
    // Rows 1 and 3 defined, row 2 not: stage 1 from row 1, stage 2 from row 3.
    SetRow(*dialog, 0, 2, 0, 2, 15);
    // The nines must not reach the table: the row is not defined, so its numbers are passed over
    // and row 3 moves up to stage 2.
    SetRow(*dialog, 1, 0, 9, 9, 9);
    // 366, 24 and 60 are the largest numbers accepted; one more of each is refused in a later
    // test. List index 4 is stored as profile 3.
    SetRow(*dialog, 2, 4, 366, 24, 60);
    // The box starts checked, so this click clears it. The rows are grey from here on, yet OK
    // still stores them.
    QTest::mouseClick(dialog->UseRepeat(), Qt::LeftButton);
    Click(*dialog, "ok");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(m_prompter.Messages().isEmpty()) << m_prompter.Messages().join('|').toStdString();

    StageTable expected = StageTable::Defaults();
    expected.maxRep = 2;
    expected.stages[0] = {1, 0, 2, 15};
    expected.stages[1] = {3, 366, 24, 60};
    // Stages past max_rep keep what they held.
    EXPECT_EQ(m_schedule.Stages(), expected);
    EXPECT_EQ(StoredTable(), expected);
    EXPECT_EQ(m_settings.useRepeat, 0);
}

TEST_F(RepeatingDlgTest, RowWithoutShownProfileIsStoredAsProfile254) {
    auto dialog = Open();
    // Rows 2, 4, 5 and 6 show no profile (their stages name profiles 4..7).
    Click(*dialog, "ok");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const StageTable table = StoredTable();
    // OK without an edit is not neutral: max_rep stays 6, but the profiles 4 to 7 that the list
    // cannot show are replaced by 254. Row 7 reads "not defined" and adds no stage.
    EXPECT_EQ(table.maxRep, 6);
    const int profiles[6] = {3, 254, 2, 254, 254, 254};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(table.stages[size_t(k)].profile, profiles[k]) << k + 1;
}

TEST_F(RepeatingDlgTest, CancelChangesNothing) {
    // Taken before the dialog exists, so the comparison also covers building and showing it.
    const QByteArray before = FileBytes(Path());
    auto dialog = Open();
    ClearRows(*dialog);
    SetRow(*dialog, 0, 1, 5, 5, 5);
    QTest::mouseClick(dialog->UseRepeat(), Qt::LeftButton);
    Click(*dialog, "cancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(FileBytes(Path()), before);
    EXPECT_EQ(m_schedule.Stages(), StageTable::Defaults());
    EXPECT_EQ(m_settings.useRepeat, 1);
}

TEST_F(RepeatingDlgTest, RefusalsKeepTheDialogOpenWithTheEntries) {
    const QByteArray before = FileBytes(Path());
    struct Case {
        const char* what;
        int column; // 0 days, 1 hours, 2 minutes
        const char* text;
        const char* message;
    };
    // The three numbers are each one past their limit. An empty field is refused as well and not
    // read as 0.
    const Case cases[] = {
        {"days 367", 0, "367", "Please enter an integer between 0 and 366."},
        {"hours 25", 1, "25", "Please enter an integer between 0 and 24."},
        {"minutes 61", 2, "61", "Please enter an integer between 0 and 60."},
        {"empty days", 0, "", "Please enter an integer between 0 and 366."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_prompter.Clear();
        auto dialog = Open();
        // hasFocus() is true only inside the active window, so without this the focus check below
        // could not succeed.
        QApplication::setActiveWindow(dialog.get());
        SetRow(*dialog, 0, 1, 1, 2, 3);
        // Row 5 shows no profile, because its stage names profile 6, but its numbers are checked
        // all the same. Row 1 is filled with valid values, so the refusal must come from the
        // edited field.
        QLineEdit* edits[3] = {dialog->Days(4), dialog->Hours(4), dialog->Minutes(4)};
        edits[c.column]->setText(QString::fromLatin1(c.text));
        Click(*dialog, "ok");
        ASSERT_EQ(m_prompter.Messages(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(edits[c.column]->hasFocus());
        // The learner's other entries stay as typed; nothing is stored.
        EXPECT_EQ(dialog->Profile(0)->currentIndex(), 1);
        EXPECT_EQ(dialog->Minutes(0)->text(), QStringLiteral("3"));
        EXPECT_EQ(edits[c.column]->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(FileBytes(Path()), before);
        EXPECT_EQ(m_schedule.Stages(), StageTable::Defaults());
    }
}

TEST_F(RepeatingDlgTest, NoProfileChosenIsRefusedEvenWithTheRowsGreyed) {
    auto dialog = Open();
    ClearRows(*dialog);
    QTest::mouseClick(dialog->UseRepeat(), Qt::LeftButton);
    ASSERT_FALSE(dialog->Profile(0)->isEnabled());
    Click(*dialog, "ok");
    EXPECT_EQ(m_prompter.Messages(),
              QStringList{QStringLiteral("It is necessary to choose at least one profile.")});
    EXPECT_TRUE(dialog->isVisible());
    // The switch is kept only with an accepted table.
    EXPECT_EQ(m_settings.useRepeat, 1);
    Click(*dialog, "cancel");
    EXPECT_EQ(m_settings.useRepeat, 1);
    EXPECT_EQ(m_schedule.Stages(), StageTable::Defaults());
}

TEST_F(RepeatingDlgTest, DefinedRowWithoutIntervalIsRefusedNamingIt) {
    auto dialog = Open();
    ClearRows(*dialog);
    SetRow(*dialog, 0, 1, 0, 0, 30);
    // Rows 3 and 5 both lack an interval, while row 1 passes with its 30 minutes. A single message
    // appears, naming the lower of the two.
    SetRow(*dialog, 2, 2, 0, 0, 0);
    // A row shown without a profile counts as defined too.
    SetRow(*dialog, 4, -1, 0, 0, 0);
    Click(*dialog, "ok");
    EXPECT_EQ(m_prompter.Messages(),
              QStringList{
                  QStringLiteral("Please write values of days, hours, minutes for 3 repeating.")});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(m_schedule.Stages(), StageTable::Defaults());
}

TEST_F(RepeatingDlgTest, FailedWriteIsToldAndKeepsTheTable) {
    const QByteArray before = FileBytes(Path());
    auto dialog = Open();
    ClearRows(*dialog);
    SetRow(*dialog, 0, 1, 1, 0, 0);
    // Would turn useRepeat to 0 if the settings were changed before the table is written; the
    // check for 1 below guards that order.
    QTest::mouseClick(dialog->UseRepeat(), Qt::LeftButton);
    // Armed just before OK, so that the first write counted is one made by storing the table.
    m_io.Arm(CFaultyStorageIo::Fault::DiskFull, 1);
    Click(*dialog, "ok");
    ASSERT_EQ(m_prompter.Messages().size(), 1);
    EXPECT_TRUE(
        m_prompter.Messages()[0].startsWith(QStringLiteral("Could not write the file\n") + Path()))
        << m_prompter.Messages()[0].toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(m_schedule.Stages(), StageTable::Defaults());
    EXPECT_EQ(m_settings.useRepeat, 1);
    EXPECT_EQ(FileBytes(Path()), before);
}

TEST_F(RepeatingDlgTest, EnterIsOkAndEscapeIsCancel) {
    auto dialog = Open();
    QApplication::setActiveWindow(dialog.get());
    dialog->Minutes(0)->setFocus();
    dialog->Minutes(0)->setText(QStringLiteral("45"));
    // The key goes to the edit and not to the dialog, so this also shows that the edit lets Return
    // through to the OK button.
    QTest::keyClick(dialog->Minutes(0), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_schedule.Stages().stages[0].minutes, 45);

    auto again = Open();
    QApplication::setActiveWindow(again.get());
    again->Minutes(0)->setFocus();
    // The second dialog works on the table with the stored 45. Escape drops the 50, so 45 must
    // still be there at the end.
    again->Minutes(0)->setText(QStringLiteral("50"));
    QTest::keyClick(again->Minutes(0), Qt::Key_Escape);
    EXPECT_EQ(again->result(), QDialog::Rejected);
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(m_schedule.Stages().stages[0].minutes, 45);
}
