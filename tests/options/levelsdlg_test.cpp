/*
 * Drives a CLevelsDlg with clicks and key presses and compares the result with the document,
 * registry.reg, profile.ini and the dictionary's level file. The fixture makes a fresh document
 * for each test; a test that needs a dictionary calls Study before it opens the dialog. Entries
 * gather in the dialog's working profiles whenever the learner switches profile, presses Edit or
 * presses OK, and reach the settings and files only through OK. Tests of the next run close the
 * document and call NewDoc, so what they then read has come back from disk.
 */
#include "levelsdlg.h"

#include "inifile.h"
#include "pdbformat.h"
#include "settings.h"
#include "study/lessonfixture.h"
#include "testfiles.h"
#include "unwritablefolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A document over a temporary folder with a dictionary open, and the Levels
// dialog over it.
class LevelsDlgTest : public LessonFixture {
protected:
    // Overriding SetUp replaces the base version, so it has to be called by hand, and before
    // NewDoc, which works on what the base has prepared. No dictionary is opened here; tests that
    // want one call Study themselves.
    void SetUp() override {
        LessonFixture::SetUp();
        NewDoc();
    }

    // Uses show() and not exec(), so control returns at once and the test can go on sending
    // events, then read result() after OK or Cancel. The window is made active because keyboard
    // focus belongs to the active window. The caller owns the dialog, which works directly on
    // *doc.
    std::unique_ptr<CLevelsDlg> Open() {
        auto dialog = std::make_unique<CLevelsDlg>(*doc);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        return dialog;
    }
    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Chooses an entry of a closed list as the learner does with the keys, one
    // entry at a time (each a choice of its own).
    static void Choose(QComboBox* combo, int index) {
        // The distance is measured once, and its sign picks the key: from entry 0 to 3 is three
        // Downs, from 6 to 0 six Ups, and no key at all if the entry is already current. The
        // entries in between are really chosen on the way, so going from profile 0 to 3 also takes
        // and shows profiles 1 and 2. Unlike setCurrentIndex(), a key press makes the combo box
        // emit activated().
        combo->setFocus();
        const int steps = index - combo->currentIndex();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(combo, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
    // Fills the rows with points per level, not with thresholds; the running sums are the dialog's
    // work. Nothing is checked until the dialog takes the values.
    static void SetPoints(CLevelsDlg& dialog, const std::array<int, 6>& points) {
        for (int k = 0; k < 6; ++k)
            dialog.Points(k)->setText(QString::number(points[size_t(k)]));
    }
    // Returns the raw text and not numbers, so that an empty edit and a "0" remain different in a
    // comparison.
    static std::array<QString, 6> PointsShown(const CLevelsDlg& dialog) {
        std::array<QString, 6> shown;
        for (int k = 0; k < 6; ++k)
            shown[size_t(k)] = dialog.Points(k)->text();
        return shown;
    }
    // The list index doubles as the exercise number: index 0 is "not defined" and marks an unused
    // level, 1 to 12 are the exercises as they are stored in a profile.
    static std::array<int, 6> ExercisesShown(const CLevelsDlg& dialog) {
        std::array<int, 6> shown{};
        for (int k = 0; k < 6; ++k)
            shown[size_t(k)] = dialog.Exercise(k)->currentIndex();
        return shown;
    }
    // The files the dialog may write.
    QByteArray Registry() const { return FileBytes(Path("registry.reg")); }
    QByteArray ProfileIni() const { return FileBytes(Path("data/profile.ini")); }

    // profile.ini as the program writes it for these profiles 1.. (names empty).
    static QByteArray ProfileIniBytes(int current, const std::vector<CProfile>& profiles) {
        // Only profiles from 1 up are counted and listed, since profile 0 belongs to the
        // dictionary and is kept out of this file. So num is the size of the vector, while cur may
        // still be 0. Three profiles with the last one current give num=3 and cur=3.
        QString text = QStringLiteral("\r\n[General]\r\nnum=%1\r\ncur=%2\r\n")
                           .arg(profiles.size())
                           .arg(current);
        // Vector element i is profile i + 1, hence the shifted section number. The order of the
        // keys matters as well, because the tests compare the whole file byte for byte.
        for (size_t i = 0; i < profiles.size(); ++i) {
            const CProfile& p = profiles[i];
            text += QStringLiteral("\r\n[Profile%1]\r\n").arg(i + 1);
            for (int k = 0; k < 6; ++k)
                text += QStringLiteral("cl%1=%2\r\n").arg(k + 1).arg(p.thresholds[size_t(k)]);
            for (int k = 0; k < 6; ++k)
                text += QStringLiteral("nu%1=%2\r\n").arg(k + 1).arg(p.exercises[size_t(k)]);
            text += QStringLiteral("cwb=%1\r\ninc=%2\r\ndec=%3\r\nname=\r\n")
                        .arg(p.wordsInBlock)
                        .arg(p.pointsCorrect)
                        .arg(p.pointsWrong);
        }
        return Utf16File(text);
    }
    // The "pref" value in the registry file, as the next run reads it.
    QByteArray StoredPref() const {
        // Loads the file into a new CRegistry, so the value comes from disk and not from the
        // document's memory. The checks are EXPECT and not ASSERT because a fatal assertion can't
        // be used in a function that returns a value.
        CRegistry reread(Path("registry.reg"));
        EXPECT_TRUE(reread.Load());
        uint32_t type = 0;
        QByteArray data;
        EXPECT_TRUE(reread.QueryValue(CSettings::kKey, QStringLiteral("pref"), type, data));
        return data;
    }
    static CProfile Audio() {
        // The thresholds stay at 13 after level 4 because levels 5 and 6 have no exercise and add
        // nothing. Fields not set here, such as the words in a block, keep the defaults of
        // CProfile.
        CProfile audio;
        audio.thresholds = {2, 5, 10, 13, 13, 13};
        audio.exercises = {8, 9, 10, 11, 0, 0};
        return audio;
    }
};

// Sets the dictionary file's levelFlags byte.
void SetLevelFlags(const QString& path, int records, uint8_t flags) {
    // The position of the byte depends on the number of records, so the count passed must match
    // the file. Call this before the dictionary is opened. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    QByteArray bytes = FileBytes(path);
    bytes[int(CPdbFormat::AppInfoPos(records) + 8)] = char(flags);
    ASSERT_TRUE(WriteBytes(path, bytes));
}

} // namespace

// Checks the dialog as first shown, then after a change of profile. The rows show the differences
// between neighbouring thresholds: 2, 5, 10, 13, 19, 25 appear as 2, 3, 5, 3, 6, 6. The category
// is set on the document before Open, since the test expects the dialog to start with it selected.
TEST_F(LevelsDlgTest, ShowsTheLevelSetInEffectAndTheProfiles) {
    Study(MakeDictionary(6, {1, 2, 1, 2, 1, 2}));
    doc->dict.selectedCategory = 2;
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Levels"));
    ASSERT_EQ(dialog->ProfileList()->count(), 4);
    EXPECT_EQ(dialog->ProfileList()->itemText(2), QStringLiteral("Audio profile"));
    EXPECT_EQ(dialog->ProfileList()->itemText(3), QStringLiteral("Profile - 1"));
    EXPECT_EQ(dialog->ProfileList()->currentIndex(), 0);
    EXPECT_EQ(PointsShown(*dialog), (std::array<QString, 6>{"2", "3", "5", "3", "6", "6"}));
    EXPECT_EQ(ExercisesShown(*dialog), (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    // Twelve exercises and the "not defined" entry in front of them. Checking both ends of the
    // list pins down that index and exercise number agree.
    ASSERT_EQ(dialog->Exercise(0)->count(), 13);
    EXPECT_EQ(dialog->Exercise(0)->itemText(0), QStringLiteral("not defined"));
    EXPECT_EQ(dialog->Exercise(0)->itemText(12), QStringLiteral("Make up a sentence"));
    EXPECT_EQ(dialog->WordsInBlock()->text(), QStringLiteral("10"));
    EXPECT_EQ(dialog->PointsCorrect()->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog->PointsWrong()->text(), QStringLiteral("2"));
    ASSERT_EQ(dialog->Category()->count(), 3);
    EXPECT_EQ(dialog->Category()->itemText(0), QStringLiteral("no category"));
    EXPECT_EQ(dialog->Category()->itemText(2), QStringLiteral("two"));
    EXPECT_EQ(dialog->Category()->currentIndex(), 2);
    EXPECT_EQ(dialog->OkButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog->CancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(dialog->EditButton()->text(), QStringLiteral("Edit"));

    // Another profile fills the rows with its own values.
    Choose(dialog->ProfileList(), 2);
    EXPECT_EQ(dialog->Selected(), 2);
    EXPECT_EQ(PointsShown(*dialog), (std::array<QString, 6>{"2", "3", "5", "3", "0", "0"}));
    EXPECT_EQ(ExercisesShown(*dialog), (std::array<int, 6>{8, 9, 10, 11, 0, 0}));
}

// An unused level repeats the sum before it, whatever points its row shows. With row 3 cleared the
// sums run 2, 5, 5, 8, 14, 20: the 5 points of that row are skipped, and the later thresholds all
// drop by 5.
TEST_F(LevelsDlgTest, ThresholdsAreTheRunningSumsOfTheUsedLevels) {
    struct Case {
        const char* what;
        std::array<int, 6> points;
        std::array<int, 6> exercises;
        std::array<uint8_t, 6> thresholds;
    };
    const Case cases[] = {
        {"every row used", {2, 3, 5, 3, 6, 6}, {1, 2, 3, 4, 5, 6}, {2, 5, 10, 13, 19, 25}},
        {"row 3 cleared", {2, 3, 5, 3, 6, 6}, {1, 2, 0, 4, 5, 6}, {2, 5, 5, 8, 14, 20}},
        {"only the last row", {9, 9, 9, 9, 9, 7}, {0, 0, 0, 0, 0, 12}, {0, 0, 0, 0, 0, 7}},
    };
    // Each round opens a new dialog on the same document, which still holds the levels accepted in
    // the round before. That does no harm, because all six rows are set again, points and
    // exercises both.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = Open();
        SetPoints(*dialog, c.points);
        for (int k = 0; k < 6; ++k)
            dialog->Exercise(k)->setCurrentIndex(c.exercises[size_t(k)]);
        Click(dialog->OkButton());
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(doc->settings.prefs.levelSet.thresholds, c.thresholds);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(doc->settings.prefs.levelSet.exercises[size_t(k)], c.exercises[size_t(k)]);
    }
}

// A level with 0 points that is given an exercise receives default points; points already there
// are kept. The final thresholds follow from points 2, 3, 5, 3, 6, 4 with row 5 unused again: 2,
// 5, 10, 13, 13, 17.
TEST_F(LevelsDlgTest, ALevelTakenIntoUseGetsItsDefaultPoints) {
    auto dialog = Open();
    // The Audio profile: rows 5 and 6 have no exercise and 0 points.
    Choose(dialog->ProfileList(), 2);
    // Reaching entry 6 from 0 makes six choices. The first of them already takes the level into
    // use and fills in the points, and the other five must leave them alone.
    Choose(dialog->Exercise(4), 6);
    EXPECT_EQ(dialog->Points(4)->text(), QStringLiteral("6"));
    // Choosing "not defined" again keeps the points; choosing again keeps them too.
    Choose(dialog->Exercise(4), 0);
    EXPECT_EQ(dialog->Points(4)->text(), QStringLiteral("6"));
    // A row that had points keeps its own.
    Choose(dialog->Exercise(0), 3);
    EXPECT_EQ(dialog->Points(0)->text(), QStringLiteral("2"));
    // Points typed before the exercise is chosen are the learner's.
    dialog->Points(5)->setText(QStringLiteral("4"));
    Choose(dialog->Exercise(5), 1);
    EXPECT_EQ(dialog->Points(5)->text(), QStringLiteral("4"));

    // Points set to 0 and taken (here by choosing another profile) count as none.
    dialog->Points(1)->setText(QStringLiteral("0"));
    // Leaving the profile makes the dialog take the typed 0 into its working copy, and coming back
    // shows it again. Only then does the row count as having no points, so that the next exercise
    // chosen gives it the default 3.
    Choose(dialog->ProfileList(), 3);
    Choose(dialog->ProfileList(), 2);
    EXPECT_EQ(dialog->Points(1)->text(), QStringLiteral("0"));
    Choose(dialog->Exercise(1), 5);
    EXPECT_EQ(dialog->Points(1)->text(), QStringLiteral("3"));
    Click(dialog->OkButton());
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(doc->profiles.CurrentIndex(), 2);
    EXPECT_EQ(doc->settings.prefs.levelSet.exercises, (std::array<uint8_t, 6>{3, 5, 10, 11, 0, 1}));
    EXPECT_EQ(doc->settings.prefs.levelSet.thresholds,
              (std::array<uint8_t, 6>{2, 5, 10, 13, 13, 17}));
}

// Every case makes one entry invalid and expects exactly one message, an open dialog and no change
// in the document or the files.
TEST_F(LevelsDlgTest, InvalidEntriesAreRefusedAndTheDialogStaysOpen) {
    struct Case {
        const char* what;
        // Returns the edit that is to receive the text. A case that needs more than one bad field
        // also prepares the other rows here, which works because the function runs before the text
        // is set.
        QLineEdit* (*edit)(const CLevelsDlg&);
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"level points 256", [](const CLevelsDlg& d) { return d.Points(2); }, "256",
         "Please enter an integer between 0 and 255."},
        {"level points empty", [](const CLevelsDlg& d) { return d.Points(5); }, "",
         "Please enter an integer between 0 and 255."},
        {"words in block 0", [](const CLevelsDlg& d) { return d.WordsInBlock(); }, "0",
         "Please enter an integer between 1 and 65535."},
        {"words in block 65536", [](const CLevelsDlg& d) { return d.WordsInBlock(); }, "65536",
         "Please enter an integer between 1 and 65535."},
        {"correct answer 0", [](const CLevelsDlg& d) { return d.PointsCorrect(); }, "0",
         "Please enter an integer between 1 and 255."},
        {"wrong answer 256", [](const CLevelsDlg& d) { return d.PointsWrong(); }, "256",
         "Please enter an integer between 0 and 255."},
        {"points summing to 255",
         [](const CLevelsDlg& d) {
             // Row 2 is left out because the loop below has already put 7 into it. Four times 50,
             // plus 7, plus the 48 typed into the last row makes 255, the smallest sum that is
             // refused.
             for (int k : {0, 2, 3, 4})
                 d.Points(k)->setText(QStringLiteral("50"));
             return d.Points(5);
         },
         "48",
         "The total sum of points should be less 255.\nYou need to reduce the levels points."},
        {"no level used",
         [](const CLevelsDlg& d) {
             // The points stay valid, and the text "2" set afterwards is an ordinary value, so the
             // missing exercises are the only reason for the refusal.
             for (int k = 0; k < 6; ++k)
                 d.Exercise(k)->setCurrentIndex(0);
             return d.Points(0);
         },
         "2", "It is necessary to choose at least one level."},
    };
    Study(MakeDictionary(5, {1, 2}));
    // Taken after Study, so that anything opening the dictionary writes is already in them and a
    // later difference can only come from the dialog.
    const QByteArray registry = Registry();
    const QByteArray profileIni = ProfileIni();
    const CLevelSet levels = doc->settings.prefs.levelSet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the message of the case before; the check below expects a list with one single
        // entry.
        prompter.Clear();
        auto dialog = Open();
        dialog->Category()->setCurrentIndex(1);
        dialog->Points(1)->setText(QStringLiteral("7"));
        QLineEdit* edit = c.edit(*dialog);
        edit->setText(QString::fromLatin1(c.text));
        Click(dialog->OkButton());
        ASSERT_EQ(prompter.Messages(), QStringList{QString::fromUtf8(c.message)});
        // A QDialog starts with the result Rejected, so result() alone can't tell an open dialog
        // from a cancelled one. The visible window shows that it was not closed.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
        // The other entries are as the learner left them.
        EXPECT_EQ(dialog->Points(1)->text(), QStringLiteral("7"));
        EXPECT_EQ(dialog->Category()->currentIndex(), 1);
        EXPECT_EQ(doc->settings.prefs.levelSet, levels);
        EXPECT_EQ(doc->dict.selectedCategory, 0);
        EXPECT_EQ(Registry(), registry);
        EXPECT_EQ(ProfileIni(), profileIni);
    }
}

// The limit applies to the points of all six rows, used or not, while the thresholds count only
// the used ones. Here 5 × 50 + 4 = 254 passes, yet the last threshold stays at 250 because row 6
// has no exercise.
TEST_F(LevelsDlgTest, PointsSummingTo254AreTakenEvenFromUnusedRows) {
    auto dialog = Open();
    SetPoints(*dialog, {50, 50, 50, 50, 50, 4});
    dialog->Exercise(5)->setCurrentIndex(0);
    Click(dialog->OkButton());
    EXPECT_TRUE(prompter.Messages().isEmpty());
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(doc->settings.prefs.levelSet.thresholds,
              (std::array<uint8_t, 6>{50, 100, 150, 200, 250, 250}));

    // With one more point in the unused row the sum is 255: refused.
    auto again = Open();
    SetPoints(*again, {50, 50, 50, 50, 50, 5});
    Click(again->OkButton());
    EXPECT_EQ(prompter.Messages().size(), 1);
    EXPECT_NE(again->result(), QDialog::Accepted);
}

// Switching profile first takes the current entries, and a value that can't be taken undoes the
// switch. The list goes back to entry 0 and the bad text stays for the learner to mend.
TEST_F(LevelsDlgTest, AProfileThatCannotBeTakenKeepsTheListWhereItWas) {
    auto dialog = Open();
    dialog->WordsInBlock()->setText(QStringLiteral("0"));
    Choose(dialog->ProfileList(), 1);
    EXPECT_EQ(prompter.Messages().size(), 1);
    EXPECT_EQ(dialog->ProfileList()->currentIndex(), 0);
    EXPECT_EQ(dialog->Selected(), 0);
    EXPECT_EQ(dialog->WordsInBlock()->text(), QStringLiteral("0"));
    // Mended, the change goes through, and the values went into profile 0.
    dialog->WordsInBlock()->setText(QStringLiteral("12"));
    // Choose measures from the current entry, so this presses Down once again only because the
    // refused choice put the list back to 0.
    Choose(dialog->ProfileList(), 1);
    EXPECT_EQ(dialog->Selected(), 1);
    EXPECT_EQ(dialog->Working(0).wordsInBlock, 12);
    EXPECT_EQ(dialog->WordsInBlock()->text(), QStringLiteral("10"));
}

// Follows one OK through the running lesson, the document, both files and a second document that
// reads them back. The dictionary has 12 records, more than either block size, so the change from
// 10 words to 4 is visible in the block.
TEST_F(LevelsDlgTest, OkChangesTheStudyScreenAndSavesEverythingForTheNextRun) {
    const QString path = MakeDictionary(12);
    Study(path);
    ASSERT_EQ(doc->engine.State(), 1); // a record with no points is at level 1: Card
    auto dialog = Open();
    Choose(dialog->ProfileList(), 3);
    Choose(dialog->Exercise(0), 5); // Select word
    dialog->WordsInBlock()->setText(QStringLiteral("4"));
    dialog->PointsCorrect()->setText(QStringLiteral("7"));
    dialog->PointsWrong()->setText(QStringLiteral("0"));
    // The count before OK is kept for comparison, as the test asks only that the view is prepared
    // again, not how many times.
    const int prepared = view.prepared;
    Click(dialog->OkButton());
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(prompter.Messages().isEmpty());

    // At once: the level's exercise and the block's size.
    EXPECT_EQ(doc->engine.State(), 5);
    EXPECT_GT(view.prepared, prepared);
    EXPECT_EQ(doc->engine.Block().Size(), 4);
    EXPECT_EQ(doc->profiles.CurrentIndex(), 3);
    // Starts from the defaults and changes only what was entered. The thresholds stay as they are:
    // row 1 has another exercise but is still used and keeps its 2 points.
    CProfile chosen;
    chosen.exercises = {5, 2, 3, 4, 5, 6};
    chosen.wordsInBlock = 4;
    chosen.pointsCorrect = 7;
    chosen.pointsWrong = 0;
    EXPECT_EQ(doc->profiles.Profile(3), chosen);

    // The registry: "pref" holds the level set in its byte layout.
    const QByteArray pref = StoredPref();
    // Numbers are stored low byte first: four bytes for the words in a block, then two for each of
    // the six thresholds, then one for each exercise. Bytes 59 and 60 hold the points for a
    // correct and a wrong answer. The lengths are passed explicitly because the data contains zero
    // bytes, at which a plain C string would end.
    ASSERT_EQ(pref.size(), 164);
    EXPECT_EQ(pref.mid(0, 4), QByteArray("\x04\x00\x00\x00", 4));
    EXPECT_EQ(pref.mid(4, 12), QByteArray("\x02\x00\x05\x00\x0a\x00\x0d\x00\x13\x00\x19\x00", 12));
    EXPECT_EQ(pref.mid(16, 6), QByteArray("\x05\x02\x03\x04\x05\x06", 6));
    EXPECT_EQ(pref[59], 7);
    EXPECT_EQ(pref[60], 0);
    // profile.ini: the current profile and its values; the others as they were.
    EXPECT_EQ(ProfileIni(), ProfileIniBytes(3, {CProfile(), Audio(), chosen}));
    // The dictionary has no profile of its own and profile 0 is not current: no level file.
    EXPECT_FALSE(QFile::exists(CProfiles::LevelFilePath(path)));

    // The next run studies the same way.
    doc->Close();
    NewDoc();
    EXPECT_EQ(doc->profiles.CurrentIndex(), 3);
    EXPECT_EQ(doc->profiles.Profile(3), chosen);
    EXPECT_EQ(doc->settings.prefs.levelSet.wordsInBlock, 4u);
    EXPECT_EQ(doc->settings.prefs.levelSet.exercises[0], 5);
    doc->StartLesson();
    EXPECT_EQ(doc->engine.State(), 5);
}

// A dictionary with levels of its own fills profile 0, and choosing that profile has OK write a
// level file for this dictionary. The third level is then added, so the file must hold 2, 2 + 3 =
// 5 and 5 + 5 = 10, with 10 repeated for the three unused levels.
TEST_F(LevelsDlgTest, TheDictionaryProfileGoesToTheLevelFile) {
    const QString path = MakeDictionary(6);
    SetLevelFlags(path, 6, 0x01 | 0x80 | 0x40); // own levels, levels 1 and 2
    Study(path);
    // No level file yet: the Basic profile is current, profile 0 uses levels 1 and 2.
    ASSERT_EQ(doc->profiles.CurrentIndex(), 1);
    auto dialog = Open();
    Choose(dialog->ProfileList(), 0);
    EXPECT_EQ(ExercisesShown(*dialog), (std::array<int, 6>{1, 2, 0, 0, 0, 0}));
    Choose(dialog->Exercise(2), 6);
    EXPECT_EQ(dialog->Points(2)->text(), QStringLiteral("5"));
    Click(dialog->OkButton());
    ASSERT_EQ(dialog->result(), QDialog::Accepted);

    const QString expected = QStringLiteral(
        "\r\n[General]\r\ncprof=0\r\n"
        "\r\n[Profile]\r\ncwb=10\r\ncl1=2\r\ncl2=5\r\ncl3=10\r\ncl4=10\r\ncl5=10\r\ncl6=10\r\n"
        "nu1=1\r\nnu2=2\r\nnu3=6\r\nnu4=0\r\nnu5=0\r\nnu6=0\r\ninc=3\r\ndec=2\r\n");
    EXPECT_EQ(FileBytes(CProfiles::LevelFilePath(path)), Utf16File(expected));

    // Profile 0 depends on the dictionary, so it is checked only after StartLesson, once the new
    // document has one to work with.
    doc->Close();
    NewDoc();
    doc->StartLesson();
    EXPECT_EQ(doc->profiles.CurrentIndex(), 0);
    EXPECT_EQ(doc->profiles.Profile(0).exercises, (std::array<int32_t, 6>{1, 2, 6, 0, 0, 0}));
}

// Categories alternate over the records, so those of category 2 have the odd indexes 1, 3, 5 and
// 7. That gives four active records and lets the test recognise them by the remainder of a
// division by 2.
TEST_F(LevelsDlgTest, ACategoryChosenRestartsTheBlocksWithItsRecords) {
    const QString path = MakeDictionary(8, {1, 2, 1, 2, 1, 2, 1, 2});
    Study(path);
    // A start other than 0 is needed here; otherwise the check after OK could not tell a restart
    // from a value that never moved.
    doc->db.blockStart = 3;
    auto dialog = Open();
    dialog->Category()->setCurrentIndex(2);
    Click(dialog->OkButton());
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(doc->dict.selectedCategory, 2);
    EXPECT_EQ(doc->db.blockStart, 0);
    const CLessonEngine& engine = doc->engine;
    ASSERT_EQ(engine.ActiveCount(), 4);
    for (int i = 0; i < engine.ActiveCount(); ++i)
        EXPECT_EQ(engine.BlockEntry(i) % 2, 1u) << "only records of category 2";
    EXPECT_EQ(Current() % 2, 1);

    doc->Close();
    NewDoc();
    doc->StartLesson();
    EXPECT_EQ(doc->dict.selectedCategory, 2);
}

// Covers changes made in the dialog and changes made to the document's own profile list by the
// editor. Both have to be gone after Cancel, so the list as it was when the dialog opened must
// come back, names included.
TEST_F(LevelsDlgTest, CancelChangesNothingInMemoryOrOnDisk) {
    const QString path = MakeDictionary(6, {1, 2});
    Study(path);
    // Writes the settings first, so that the snapshots below are of saved files and any write by
    // the dialog would show against them.
    ASSERT_TRUE(doc->SaveSettings());
    const QByteArray registry = Registry();
    const QByteArray profileIni = ProfileIni();
    const QByteArray dictionary = FileBytes(path);
    const CLevelSet levels = doc->settings.prefs.levelSet;
    const std::vector<CProfile> profiles = doc->profiles.All();
    const int prepared = view.prepared;
    const uint8_t state = doc->engine.State();

    auto dialog = Open();
    // The Profiles dialog adds and renames on the document's list.
    dialog->SetProfilesEditor([this](QWidget*) {
        doc->profiles.Add(QStringLiteral("Mine"));
        doc->profiles.SetName(3, QStringLiteral("Renamed"));
    });
    // Clicking Edit takes these points into the working copy of profile 0, so Cancel has entered
    // values to drop as well as the text still in the fields.
    SetPoints(*dialog, {1, 1, 1, 1, 1, 1});
    Click(dialog->EditButton());
    ASSERT_EQ(dialog->ProfileList()->count(), 5);
    Choose(dialog->ProfileList(), 4);
    Choose(dialog->Exercise(0), 9);
    dialog->WordsInBlock()->setText(QStringLiteral("3"));
    dialog->Category()->setCurrentIndex(2);
    Click(dialog->CancelButton());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    EXPECT_EQ(doc->settings.prefs.levelSet, levels);
    EXPECT_EQ(doc->profiles.All(), profiles);
    EXPECT_EQ(doc->profiles.Name(3), QStringLiteral("Profile - 1"));
    EXPECT_EQ(doc->profiles.CurrentIndex(), 0);
    EXPECT_EQ(doc->dict.selectedCategory, 0);
    EXPECT_EQ(doc->engine.State(), state);
    EXPECT_EQ(view.prepared, prepared);
    EXPECT_EQ(Registry(), registry);
    EXPECT_EQ(ProfileIni(), profileIni);
    EXPECT_EQ(FileBytes(path), dictionary);
    EXPECT_FALSE(QFile::exists(CProfiles::LevelFilePath(path)));
}

// Edit takes the entries before it calls the editor, and a refusal means the editor is not called.
// When it returns, the list is read again from the document, and entries for the profiles still
// there are kept.
TEST_F(LevelsDlgTest, EditTakesTheValuesFirstAndShowsTheListAfterwards) {
    int edits = 0;
    auto dialog = Open();
    dialog->SetProfilesEditor([&](QWidget* parent) {
        ++edits;
        EXPECT_EQ(parent, dialog.get());
        // Two more profiles, then the last three go.
        doc->profiles.Add(QStringLiteral("A"));
        // The four profiles grow to six and shrink to three, so profile 3, which the learner has
        // edited, disappears together with the two new ones.
        doc->profiles.Add(QStringLiteral("B"));
        doc->profiles.RemoveLast();
        doc->profiles.RemoveLast();
        doc->profiles.RemoveLast();
    });
    // Values that cannot be taken: the Profiles dialog does not open.
    dialog->PointsCorrect()->setText(QStringLiteral("0"));
    Click(dialog->EditButton());
    EXPECT_EQ(edits, 0);
    EXPECT_EQ(prompter.Messages().size(), 1);

    dialog->PointsCorrect()->setText(QStringLiteral("4"));
    // This move also takes the 4 points into profile 0, which is no longer on screen when Edit is
    // clicked. Its value must survive the rebuilding of the list all the same.
    Choose(dialog->ProfileList(), 3);
    dialog->WordsInBlock()->setText(QStringLiteral("20"));
    Choose(dialog->ProfileList(), 2);
    dialog->WordsInBlock()->setText(QStringLiteral("30"));
    Click(dialog->EditButton());
    EXPECT_EQ(edits, 1);
    // Profile 3 is gone: the list holds three, and the Audio profile stays chosen.
    ASSERT_EQ(dialog->ProfileList()->count(), 3);
    EXPECT_EQ(dialog->Selected(), 2);
    EXPECT_EQ(dialog->ProfileList()->currentIndex(), 2);
    // What was entered for the profiles that are left stays.
    EXPECT_EQ(dialog->WordsInBlock()->text(), QStringLiteral("30"));
    EXPECT_EQ(dialog->Working(0).pointsCorrect, 4);
    Click(dialog->OkButton());
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(doc->profiles.Count(), 3);
    EXPECT_EQ(doc->profiles.CurrentIndex(), 2);
    EXPECT_EQ(doc->profiles.Profile(2).wordsInBlock, 30);
    EXPECT_EQ(doc->profiles.Profile(0).pointsCorrect, 4);
    // Profile 0 is left out of the expected file, so its 4 points are checked in the document
    // only.
    EXPECT_EQ(ProfileIni(),
              ProfileIniBytes(2, {doc->profiles.Profile(1), doc->profiles.Profile(2)}));
}

// The extra profile is added before Open so that entry 4 can be chosen. Once the editor removes
// it, the selection falls back to profile 1 and not to the dictionary's profile 0.
TEST_F(LevelsDlgTest, TheSelectedProfileGoneAfterEditShowsTheBasicProfile) {
    doc->profiles.Add(QStringLiteral("Extra"));
    auto dialog = Open();
    dialog->SetProfilesEditor([this](QWidget*) { doc->profiles.RemoveLast(); });
    Choose(dialog->ProfileList(), 4);
    Click(dialog->EditButton());
    EXPECT_EQ(dialog->Selected(), 1);
    EXPECT_EQ(dialog->ProfileList()->currentText(), QStringLiteral("Basic profile"));
}

TEST_F(LevelsDlgTest, KeysEnterForOkEscapeForCancelAndTabThroughTheFields) {
    auto dialog = Open();
    // QApplication::focusWidget() is null while no window of the program is active, so the test
    // waits before it sends keys to the focused field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // Tab visits the fields in reading order.
    std::vector<QWidget*> expected{dialog->ProfileList(), dialog->EditButton()};
    for (int k = 0; k < 6; ++k) {
        expected.push_back(dialog->Exercise(k));
        expected.push_back(dialog->Points(k));
    }
    // The element type is spelled out because the list mixes combo boxes, edits and buttons, from
    // which no common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{
             dialog->WordsInBlock(), dialog->PointsCorrect(), dialog->PointsWrong(),
             dialog->Category(), dialog->OkButton(), dialog->CancelButton()})
        expected.push_back(w);
    EXPECT_EQ(QApplication::focusWidget(), dialog->ProfileList());
    // Starts at 1 because the profile list already has the focus. Every Tab goes to the field that
    // has the focus at that moment, so one wrong step also shows up in the fields after it.
    for (size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected[i]) << "field " << i;
    }

    // Enter in an edit is OK.
    dialog->WordsInBlock()->setFocus();
    dialog->WordsInBlock()->setText(QStringLiteral("6"));
    QTest::keyClick(dialog->WordsInBlock(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(doc->settings.prefs.levelSet.wordsInBlock, 6u);

    // A second dialog with another value, 8, separates the two keys: the settings must still hold
    // the 6 accepted with Enter. The hidden window shows that Escape arrived, since Rejected is
    // also the result a dialog starts with.
    auto escaped = Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(escaped.get()));
    escaped->WordsInBlock()->setText(QStringLiteral("8"));
    QTest::keyClick(escaped->WordsInBlock(), Qt::Key_Escape);
    EXPECT_EQ(escaped->result(), QDialog::Rejected);
    EXPECT_FALSE(escaped->isVisible());
    EXPECT_EQ(doc->settings.prefs.levelSet.wordsInBlock, 6u);
}

// A failed write doesn't undo OK: the dialog closes as accepted, the new levels are in effect, and
// one message names the file.
TEST_F(LevelsDlgTest, AProfileFileThatCannotBeWrittenIsTold) {
    Study(MakeDictionary(4));
    CUnwritableFolder folder(Path("data"));
    // Where the folder still accepts files, for instance because of the rights of the user running
    // the tests, the write would succeed and there would be nothing to check.
    if (!folder.Works())
        GTEST_SKIP() << "this file system lets every folder take new files";
    auto dialog = Open();
    dialog->WordsInBlock()->setText(QStringLiteral("3"));
    Click(dialog->OkButton());
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    // What the learner chose is in effect; the file that did not take it is named.
    EXPECT_EQ(doc->settings.prefs.levelSet.wordsInBlock, 3u);
    ASSERT_EQ(prompter.Messages().size(), 1);
    EXPECT_TRUE(prompter.Messages()[0].contains(Path("data/profile.ini")))
        << prompter.Messages()[0].toStdString();
    // With the folder writable again, another OK with no new entries must produce the complete
    // file. The 3 words in a block went into profile 0, so they don't appear in it and the three
    // listed profiles have their default values.
    folder.Release();
    auto again = Open();
    Click(again->OkButton());
    EXPECT_EQ(ProfileIni(), ProfileIniBytes(0, {CProfile(), Audio(), CProfile()}));
}
