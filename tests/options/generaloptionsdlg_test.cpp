/*
 * Tests the General options dialog against a real document and registry file in a temporary
 * folder. The dialog reads the settings when it is opened, keeps edits in its controls, and on OK
 * checks the numbers, stores them in the document and informs the parts that depend on them, such
 * as the reminder timer and the exercise on screen. What it needs for reminders is passed in as a
 * list of sounds and a few callbacks, which the tests replace to record or steer what happens.
 * Settings and callbacks must therefore be in place before Open is called.
 */
#include "generaloptionsdlg.h"

#include "recordingsoundplayer.h"
#include "study/lessonfixture.h"
#include "testfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A document over a temporary folder, with a sound player that records, and
// the reminder pieces the dialog is given.
class GeneralOptionsDlgTest : public LessonFixture {
protected:
    // Builds the document here instead of using the base fixture's own way, so that it gets the
    // recording player. The registry comes first because the document is given a reference to it.
    void SetUp() override {
        LessonFixture::SetUp();
        registry = std::make_unique<CRegistry>(Path("registry.reg"));
        registry->Load();
        doc = std::make_unique<CZKDoc>(CZKDoc::Services{*registry, prompter, clock, random, &player,
                                                        strings, Path("data"), &chooser});
        // The view counts how often an exercise is laid out, which the tests read as
        // view.prepared.
        doc->engine.SetObserver(&view);
        reminders.sounds = {QStringLiteral("Alarm.wav"), QStringLiteral("Infbeg.wav"),
                            QStringLiteral("Chime.wav")};
        // The prefix is made up. It only has to show that the path played went through this
        // callback.
        reminders.soundFile = [](const QString& name) { return QStringLiteral("/sounds/") + name; };
        // Keeps the minutes of each restart, so a test can see both the value and how many times
        // the timer was restarted. The callback for timed starts is left unset here.
        reminders.restartTimer = [this](int minutes) { restarts.append(minutes); };
    }

    // The caller owns the dialog. It is activated because a refused number is expected to take the
    // keyboard focus, which an inactive window would not have.
    std::unique_ptr<CGeneralOptionsDlg> Open() {
        auto dialog = std::make_unique<CGeneralOptionsDlg>(*doc, reminders);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        return dialog;
    }
    // Clicks near the left end, where a check box has its mark and its text.
    static void Click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {},
                          QPoint(std::min(8, widget->width() / 2), widget->height() / 2));
    }
    // Finds a button by its object name. The assertion returns from this helper alone, not from
    // the test that called it.
    static void Click(CGeneralOptionsDlg& dialog, const char* name) {
        auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        Click(button);
    }
    // The registry file as the settings write it now.
    QByteArray SavedSettings() {
        // Each call writes the current settings out first. Two results therefore compare the
        // settings in memory at two moments, not only what the dialog may have written itself.
        EXPECT_TRUE(doc->SaveSettings());
        return FileBytes(Path("registry.reg"));
    }

    CRecordingSoundPlayer player;
    CGeneralOptionsDlg::Reminders reminders;
    QList<int> restarts;
};

} // namespace

TEST_F(GeneralOptionsDlgTest, ShowsTheSettings) {
    CSettings& s = doc->settings;
    s.prefs.useVirtualKeyboard = false;
    s.prefs.useSoundPack = true;
    s.remindOfRepeats = 1;
    s.reminderInterval = 25;
    s.linkSoundPack = 0;
    s.alarmFile = QStringLiteral("Chime.wav");
    s.prefs.quietStartHour = 22;
    s.prefs.quietStartMinute = 15;
    s.prefs.quietEndHour = 7;
    s.prefs.quietEndMinute = 5;
    s.privateDictionaryPath = QStringLiteral("/home/me/private.pdb");
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("General options"));
    EXPECT_FALSE(dialog->VirtualKeyboard()->isChecked());
    EXPECT_TRUE(dialog->SoundPack()->isChecked());
    EXPECT_TRUE(dialog->Remind()->isChecked());
    EXPECT_EQ(dialog->Interval()->text(), QStringLiteral("25"));
    ASSERT_EQ(dialog->Sounds()->count(), 3);
    EXPECT_EQ(dialog->Sounds()->currentText(), QStringLiteral("Chime.wav"));
    // In the order start hour, start minute, end hour, end minute. Minute 5 is shown as 5, without
    // a leading zero.
    const char* quiet[4] = {"22", "15", "7", "5"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dialog->Quiet(i)->text(), QLatin1String(quiet[i])) << i;
    EXPECT_FALSE(dialog->LinkSounds()->isChecked());
    EXPECT_EQ(dialog->PrivatePath()->text(), QStringLiteral("/home/me/private.pdb"));
}

// Ticks and unticks the reminder box, to see that its controls are switched in both directions and
// not only set up once.
TEST_F(GeneralOptionsDlgTest, ReminderControlsFollowTheCheckBox) {
    doc->settings.remindOfRepeats = 0;
    auto dialog = Open();
    // In the order interval, sound list, play button.
    auto reminderEnabled = [&] {
        return std::array<bool, 3>{dialog->Interval()->isEnabled(), dialog->Sounds()->isEnabled(),
                                   dialog->Play()->isEnabled()};
    };
    EXPECT_EQ(reminderEnabled(), (std::array<bool, 3>{false, false, false}));
    Click(dialog->Remind());
    EXPECT_EQ(reminderEnabled(), (std::array<bool, 3>{true, true, true}));
    Click(dialog->Remind());
    EXPECT_EQ(reminderEnabled(), (std::array<bool, 3>{false, false, false}));
    // The rest is always there.
    EXPECT_TRUE(dialog->Quiet(0)->isEnabled());
    EXPECT_TRUE(dialog->PrivatePath()->isEnabled());
    // A timed start is possible here: nothing to warn about.
    Click(dialog->Remind());
    EXPECT_FALSE(dialog->NoTimedStart()->isVisible());
}

TEST_F(GeneralOptionsDlgTest, NoTimedStartIsToldWhileRemindersAreTicked) {
    int asked = 0;
    // Replaces the question to the system with a fixed no and counts how often it is put.
    reminders.timedStartAvailable = [&] {
        ++asked;
        return false;
    };
    doc->settings.remindOfRepeats = 0;
    auto dialog = Open();
    EXPECT_FALSE(dialog->NoTimedStart()->isVisible());
    // Nothing has been asked yet: the question waits until reminders are first ticked.
    EXPECT_EQ(asked, 0);
    Click(dialog->Remind());
    ASSERT_TRUE(dialog->NoTimedStart()->isVisible());
    EXPECT_TRUE(dialog->NoTimedStart()->text().contains(QStringLiteral("systemd")));
    EXPECT_TRUE(dialog->NoTimedStart()->text().contains(QStringLiteral("\"at\"")));
    // The sentence fits in the dialog as laid out.
    EXPECT_LE(dialog->NoTimedStart()->geometry().right(), dialog->width());
    Click(dialog->Remind());
    EXPECT_FALSE(dialog->NoTimedStart()->isVisible());
    Click(dialog->Remind());
    EXPECT_TRUE(dialog->NoTimedStart()->isVisible());
    // The system is asked once.
    EXPECT_EQ(asked, 1);
}

// Changes each control, presses OK, then reads the written file into fresh settings, so a value
// that is stored in memory but never saved is caught.
TEST_F(GeneralOptionsDlgTest, OkWritesEverySettingAndItSurvivesARestart) {
    doc->settings.remindOfRepeats = 0;
    auto dialog = Open();
    // A click reverses a check box. The boxes for the keyboard, the sound pack and the linked
    // sounds start ticked and end up off, while reminders go from off to on.
    Click(dialog->VirtualKeyboard());
    Click(dialog->SoundPack());
    Click(dialog->Remind());
    dialog->Interval()->setText(QStringLiteral("45"));
    // Item 2 is Chime.wav, as it is the third name in the list from SetUp.
    dialog->Sounds()->setCurrentIndex(2);
    const char* quiet[4] = {"23", "59", "6", "0"};
    for (int i = 0; i < 4; ++i)
        dialog->Quiet(i)->setText(QLatin1String(quiet[i]));
    Click(dialog->LinkSounds());
    dialog->PrivatePath()->setText(Path("mine.pdb"));
    Click(*dialog, "ok");
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(prompter.Messages().isEmpty());
    EXPECT_EQ(restarts, QList<int>{45});
    EXPECT_EQ(doc->privateDb.PrivatePath(), Path("mine.pdb"));

    // What the registry holds after the settings are written, read as the next run would.
    SavedSettings();
    CRegistry reread(Path("registry.reg"));
    ASSERT_TRUE(reread.Load());
    // New settings filled only from the file, so nothing can come over from the document under
    // test.
    CSettings next(strings);
    ASSERT_TRUE(next.Read(reread));
    EXPECT_FALSE(next.prefs.useVirtualKeyboard);
    EXPECT_FALSE(next.prefs.useSoundPack);
    EXPECT_EQ(next.remindOfRepeats, 1);
    EXPECT_EQ(next.reminderInterval, 45u);
    EXPECT_EQ(next.alarmFile, QStringLiteral("Chime.wav"));
    EXPECT_EQ(next.prefs.quietStartHour, 23);
    EXPECT_EQ(next.prefs.quietStartMinute, 59);
    EXPECT_EQ(next.prefs.quietEndHour, 6);
    EXPECT_EQ(next.prefs.quietEndMinute, 0);
    EXPECT_EQ(next.linkSoundPack, 0);
    EXPECT_EQ(next.privateDictionaryPath, Path("mine.pdb"));
}

TEST_F(GeneralOptionsDlgTest, CancelChangesNothing) {
    // Puts an exercise on screen. Without one, an unchanged count of layouts would prove nothing.
    Study(MakeDictionary(5));
    const QByteArray before = SavedSettings();
    const CStudyPrefs prefs = doc->settings.prefs;
    const int prepared = view.prepared;
    auto dialog = Open();
    Click(dialog->VirtualKeyboard());
    Click(dialog->Remind());
    dialog->Interval()->setText(QStringLiteral("3"));
    dialog->Quiet(0)->setText(QStringLiteral("5"));
    dialog->Sounds()->setCurrentIndex(0);
    dialog->PrivatePath()->setText(QStringLiteral("/elsewhere.pdb"));
    Click(*dialog, "cancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(doc->settings.prefs, prefs);
    // 10 and the sound below are the values from before the dialog, not those typed.
    EXPECT_EQ(doc->settings.reminderInterval, 10u);
    EXPECT_EQ(doc->settings.alarmFile, QStringLiteral("Infbeg.wav"));
    EXPECT_TRUE(doc->privateDb.PrivatePath().isEmpty());
    EXPECT_TRUE(restarts.isEmpty());
    EXPECT_EQ(view.prepared, prepared);
    // Saves once more and compares, which also covers settings that have no check of their own
    // above.
    EXPECT_EQ(SavedSettings(), before);
}

// Each case puts one bad number into an otherwise valid dialog. The refusal must name the range,
// put the focus on the field, and leave the other entries and the document as they were.
TEST_F(GeneralOptionsDlgTest, OutOfRangeNumbersAreRefusedAndTheDialogStaysOpen) {
    struct Case {
        const char* what;
        int edit; // 0..3 quiet time, 4 the interval
        const char* text;
        const char* message;
    };
    // The values lie one past a limit, such as 24 for an hour or 1441 for an interval of at most
    // 1440 minutes; one case is an empty field, which is refused like a number out of range.
    const Case cases[] = {
        {"start hour 24", 0, "24", "Please enter an integer between 0 and 23."},
        {"start minute 60", 1, "60", "Please enter an integer between 0 and 59."},
        {"end hour 24", 2, "24", "Please enter an integer between 0 and 23."},
        {"end minute empty", 3, "", "Please enter an integer between 0 and 59."},
        {"interval 0", 4, "0", "Please enter an integer between 1 and 1440."},
        {"interval 1441", 4, "1441", "Please enter an integer between 1 and 1440."},
    };
    const QByteArray before = SavedSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.Clear();
        // The interval is checked only while reminders are on, so the last two cases depend on
        // this.
        doc->settings.remindOfRepeats = 1;
        auto dialog = Open();
        Click(dialog->VirtualKeyboard());
        dialog->PrivatePath()->setText(QStringLiteral("/typed.pdb"));
        // Numbers 0 to 3 select a quiet time field directly; 4 stands for the interval.
        QLineEdit* edit = c.edit < 4 ? dialog->Quiet(c.edit) : dialog->Interval();
        edit->setText(QString::fromLatin1(c.text));
        Click(*dialog, "ok");
        ASSERT_EQ(prompter.Messages(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(dialog->PrivatePath()->text(), QStringLiteral("/typed.pdb"));
        EXPECT_FALSE(dialog->VirtualKeyboard()->isChecked());
        EXPECT_TRUE(doc->settings.prefs.useVirtualKeyboard);
        EXPECT_TRUE(doc->settings.privateDictionaryPath.isEmpty());
        // The loop itself turned reminders on. They go off again so that the only differences from
        // the bytes kept before could come from the dialog.
        doc->settings.remindOfRepeats = 0;
        EXPECT_EQ(SavedSettings(), before);
    }
}

// Opens the dialog three times on the same document, each time starting from what the previous OK
// stored.
TEST_F(GeneralOptionsDlgTest, ReminderIntervalRestartsTheTimerOnlyWhenChanged) {
    doc->settings.remindOfRepeats = 1;
    auto same = Open();
    // OK with the interval untouched must leave a running timer alone.
    Click(*same, "ok");
    EXPECT_EQ(same->result(), QDialog::Accepted);
    EXPECT_TRUE(restarts.isEmpty());

    auto changed = Open();
    // Leading zeros are accepted and the text is read as decimal, so 007 gives 7 minutes.
    changed->Interval()->setText(QStringLiteral("007"));
    Click(*changed, "ok");
    EXPECT_EQ(restarts, QList<int>{7});
    EXPECT_EQ(doc->settings.reminderInterval, 7u);

    // Reminders off: an interval the timer cannot use leaves the setting as it was.
    auto off = Open();
    Click(off->Remind());
    // Out of range, but with reminders off it is neither refused nor stored: the 7 from before
    // stays.
    off->Interval()->setText(QStringLiteral("0"));
    Click(*off, "ok");
    EXPECT_EQ(off->result(), QDialog::Accepted);
    EXPECT_TRUE(prompter.Messages().isEmpty());
    EXPECT_EQ(doc->settings.reminderInterval, 7u);
    EXPECT_EQ(doc->settings.remindOfRepeats, 0);
    // Still the one restart from the second dialog.
    EXPECT_EQ(restarts, QList<int>{7});
}

TEST_F(GeneralOptionsDlgTest, ReminderSoundChoiceAndPlaying) {
    doc->settings.remindOfRepeats = 1;
    // The last of equal names is chosen.
    reminders.sounds = {QStringLiteral("Infbeg.wav"), QStringLiteral("Other.wav"),
                        QStringLiteral("Infbeg.wav")};
    auto dialog = Open();
    // Items 0 and 2 both carry the stored name Infbeg.wav; item 2 wins.
    EXPECT_EQ(dialog->Sounds()->currentIndex(), 2);
    Click(dialog->Play());
    ASSERT_EQ(player.Requests().size(), 1);
    EXPECT_EQ(player.Requests()[0].path, QStringLiteral("/sounds/Infbeg.wav"));
    // The sound has to be started without waiting for its end, or the dialog would stand still
    // while it plays.
    EXPECT_TRUE(player.Requests()[0].flags & CSoundPlayer::Async);

    // A stored sound that is not listed: no choice, nothing played, and OK
    // stores the list's empty text.
    doc->settings.alarmFile = QStringLiteral("Gone.wav");
    auto missing = Open();
    EXPECT_EQ(missing->Sounds()->currentIndex(), -1);
    // Drops the request of the first dialog, so that the next check sees only what this click
    // causes.
    player.Clear();
    Click(missing->Play());
    EXPECT_TRUE(player.Requests().isEmpty());
    Click(*missing, "ok");
    EXPECT_EQ(doc->settings.alarmFile, QString());
}

TEST_F(GeneralOptionsDlgTest, KeyboardChangeLaysTheExerciseOutAgain) {
    Study(MakeDictionary(5));
    int prepared = view.prepared;
    auto unchanged = Open();
    // OK alone must not lay the exercise out again; the count taken above therefore still holds
    // for the second dialog.
    Click(*unchanged, "ok");
    EXPECT_EQ(view.prepared, prepared);

    auto changed = Open();
    Click(changed->VirtualKeyboard());
    Click(*changed, "ok");
    // Only an increase is demanded, so the test does not fix how many layouts one change may take.
    EXPECT_GT(view.prepared, prepared);
    EXPECT_FALSE(doc->settings.prefs.useVirtualKeyboard);
}

TEST_F(GeneralOptionsDlgTest, BrowseTakesTheChosenFile) {
    doc->settings.privateDictionaryPath = QStringLiteral("/old.pdb");
    auto dialog = Open();
    QStringList offered;
    QString answer = QStringLiteral("/chosen/private.pdb");
    // Stands in for the system's file dialog. It records the path it is offered and returns
    // answer, which is captured by reference so that the test can change it between clicks.
    dialog->SetFileChooser([&](const QString& current) {
        offered.append(current);
        return answer;
    });
    Click(dialog->Browse());
    EXPECT_EQ(offered, QStringList{QStringLiteral("/old.pdb")});
    EXPECT_EQ(dialog->PrivatePath()->text(), QStringLiteral("/chosen/private.pdb"));
    // An empty answer means that no file was chosen, and the path already in the field must stay.
    answer.clear();
    Click(dialog->Browse());
    EXPECT_EQ(dialog->PrivatePath()->text(), QStringLiteral("/chosen/private.pdb"));
}
