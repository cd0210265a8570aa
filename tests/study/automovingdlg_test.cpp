/*
 * Checks the dialog from both ends. Values put into the document's settings must appear in its
 * fields, and entries made in the fields must come back as settings only through a successful
 * Store(), Start or OK. Records count from 1 in the fields but from 0 in the settings, so the
 * expected numbers differ by one between the two. Refusals are read from the fixture's prompter,
 * which collects the messages instead of stopping for an answer.
 */
#include "automovingdlg.h"
#include "study/exercisefixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The Automoving dialog: what it shows of the stored settings, the ranges it
// refuses, the category that greys the range out, and what Start and OK store.

class AutomovingDlgTest : public ExerciseFixture {
protected:
    // The tests rely on this dictionary having two named categories. With "no category" in front,
    // the position in the box equals the category number.
    CZKDoc& OpenWithCategories(int records) {
        return Open(MakeDictionary(records, {1, 2, 0}), 1, nullptr, false);
    }
};

TEST_F(AutomovingDlgTest, OpeningShowsTheStoredSettingsWithTheRangeMadeValid) {
    struct Case {
        uint32_t from, to; // stored, 0-based
        QString shownFrom, shownTo;
    };
    // Traced for 7 records: 2 and 5 become 3 and 6 by adding one. 40 would be 41, so it drops to
    // 7. With 6 and 5 only the first end is replaced, while the last stays 5 + 1 = 6.
    const Case cases[] = {
        {0, 0, "1", "7"},  // the default: the whole dictionary
        {2, 5, "3", "6"},  // as stored, 1-based
        {2, 40, "3", "7"}, // beyond the dictionary: its last record
        {6, 5, "1", "6"},  // first not below last: 1
    };
    CZKDoc& d = OpenWithCategories(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownFrom.toStdString() + "-" + c.shownTo.toStdString());
        d.settings.cycleFrom = c.from;
        d.settings.cycleTo = c.to;
        d.settings.cycleMode = 1;
        d.settings.cycleDelay = 9;
        // The settings must be in place before this line: the fields are checked without show() or
        // any other call that would load them.
        CAutomovingDlg dialog(d);
        EXPECT_EQ(dialog.FromEdit()->text(), c.shownFrom);
        EXPECT_EQ(dialog.ToEdit()->text(), c.shownTo);
        // The label gives the limits of the dictionary, so it stays the same whatever range is
        // stored.
        EXPECT_EQ(dialog.RangeLabel()->text(), QStringLiteral("[1, 7]"));
        EXPECT_TRUE(dialog.ModeButton(1)->isChecked());
        EXPECT_FALSE(dialog.ModeButton(0)->isChecked());
        EXPECT_EQ(dialog.DelayEdit()->text(), QStringLiteral("9"));
        EXPECT_TRUE(dialog.NotStudiedBox()->isChecked()); // the default
        EXPECT_FALSE(dialog.RandomBox()->isChecked());
        // "no category" and the dictionary's two categories.
        ASSERT_EQ(dialog.CategoryBox()->count(), 3);
        EXPECT_EQ(dialog.CategoryBox()->itemText(0), QStringLiteral("no category"));
        EXPECT_EQ(dialog.CategoryBox()->itemText(2), QStringLiteral("two"));
    }
}

TEST_F(AutomovingDlgTest, RefusedRangesKeepTheDialogOpenWithTheirMessage) {
    CZKDoc& d = OpenWithCategories(7);
    // None of the refused entries would convert to 1 or 3 at its own end, so even a half-stored
    // range would be noticed below.
    d.settings.cycleFrom = 1;
    d.settings.cycleTo = 3;
    const QString message =
        QStringLiteral("Enter the range of records [a,b], where a < b, and b <= 7");
    // In turn: equal ends, reversed ends, and a last record one beyond the seven there are.
    const struct {
        const char* from;
        const char* to;
    } refused[] = {{"5", "5"}, {"6", "2"}, {"1", "8"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.from) + "-" + r.to);
        CAutomovingDlg dialog(d);
        dialog.show();
        dialog.FromEdit()->setText(QString::fromLatin1(r.from));
        dialog.ToEdit()->setText(QString::fromLatin1(r.to));
        // The prompter keeps its messages across the passes, so only the increase tells that this
        // click brought exactly one.
        const qsizetype before = prompter.Messages().size();
        QTest::mouseClick(dialog.StartButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()); // the dialog stays
        ASSERT_EQ(prompter.Messages().size(), before + 1);
        EXPECT_EQ(prompter.Messages().last(), message);
        EXPECT_EQ(d.settings.cycleFrom, 1u);
        EXPECT_EQ(d.settings.cycleTo, 3u);
    }
    // A delay outside 1..255 is refused with the range.
    CAutomovingDlg dialog(d);
    // The fields hold the stored range as 2 and 4, which is valid, so the delay alone causes this
    // refusal.
    dialog.DelayEdit()->setText(QStringLiteral("0"));
    EXPECT_FALSE(dialog.Store());
    EXPECT_TRUE(prompter.Messages().last().contains(QStringLiteral("255")));
}

TEST_F(AutomovingDlgTest, StartAndOkStoreTheEntriesCancelKeepsThem) {
    CZKDoc& d = OpenWithCategories(7);
    {
        CAutomovingDlg dialog(d);
        dialog.show();
        dialog.ModeButton(0)->click();
        dialog.DelayEdit()->setText(QStringLiteral("4"));
        dialog.FromEdit()->setText(QStringLiteral("2"));
        dialog.ToEdit()->setText(QStringLiteral("7"));
        dialog.RandomBox()->setChecked(true);
        dialog.NotStudiedBox()->setChecked(false);
        QTest::mouseClick(dialog.StartButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), CAutomovingDlg::kStart);
    }
    EXPECT_EQ(d.settings.cycleMode, 0);
    EXPECT_EQ(d.settings.cycleDelay, 4);
    // The entries 2 and 7 lose one each on the way into the settings.
    EXPECT_EQ(d.settings.cycleFrom, 1u); // stored 0-based
    EXPECT_EQ(d.settings.cycleTo, 6u);
    EXPECT_EQ(d.settings.cycleRandom, 1);
    EXPECT_EQ(d.settings.cycleNotStudied, 0);
    {
        CAutomovingDlg dialog(d);
        dialog.show();
        dialog.DelayEdit()->setText(QStringLiteral("12"));
        dialog.findChild<QPushButton*>(QStringLiteral("cancel"))->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // The 4 stored by Start is still there, so the 12 typed before Cancel was dropped. The next
    // block types the same 12 and leaves by OK, which makes the button the only difference.
    EXPECT_EQ(d.settings.cycleDelay, 4);
    {
        CAutomovingDlg dialog(d);
        dialog.show();
        dialog.DelayEdit()->setText(QStringLiteral("12"));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(d.settings.cycleDelay, 12);
}

TEST_F(AutomovingDlgTest, ACategoryGreysOutTheRangeAndIsStored) {
    CZKDoc& d = OpenWithCategories(7);
    CAutomovingDlg dialog(d);
    dialog.show();
    EXPECT_TRUE(dialog.FromEdit()->isEnabled());
    dialog.CategoryBox()->setCurrentIndex(2);
    EXPECT_FALSE(dialog.FromEdit()->isEnabled());
    EXPECT_FALSE(dialog.ToEdit()->isEnabled());
    dialog.CategoryBox()->setCurrentIndex(0);
    EXPECT_TRUE(dialog.ToEdit()->isEnabled());
    dialog.CategoryBox()->setCurrentIndex(2);
    // The greyed range is not checked: the learner could not correct it.
    dialog.FromEdit()->setText(QStringLiteral("5"));
    // A disabled QLineEdit blocks typing but not setText(), so 5 and 5 really are in the fields.
    // The same pair is refused when no category is chosen.
    dialog.ToEdit()->setText(QStringLiteral("5"));
    EXPECT_TRUE(dialog.Store());
    EXPECT_EQ(d.settings.cycleCategory, 2);
}
