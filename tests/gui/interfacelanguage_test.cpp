/*
 * Checks how the language of the interface is chosen, applied and remembered. Start builds the
 * window and hands the start-up code a system locale picked by the test; Choose changes the
 * language through the menu and its dialog; Close ends the program so that the settings are
 * written, after which StoredLanguage reads the saved number. The tests compare these three
 * places: the texts on screen, the setting in memory and the value in the file. The last test runs
 * the real program in a process of its own.
 */
#include "commandids.h"
#include "interfacelanguage.h"
#include "interfacelanguagedlg.h"
#include "mainframe.h"
#include "modalcloser.h"
#include "registry.h"
#include "settings.h"
#include "study/lessonfixture.h"
#include "zkview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QtEndian>

namespace {

// Start has to come before the other helpers, which use the window without checking that there is
// one. Calling it again after Close stands for a restart, as the saved settings stay in the
// fixture's folder.
class InterfaceLanguageTest : public LessonFixture {
protected:
    // A main window over a fresh document, started as the program starts it.
    CMainFrame& Start(const QLocale& system = QLocale(QLocale::English),
                      const QString& folder = QString()) {
        // An earlier window goes before NewDoc() makes the next document, since it was built over
        // the old one.
        frame.reset();
        CZKDoc& d = NewDoc();
        d.settings.prefs.levelSet.exercises.fill(4); // Guess translation: all three buttons
        frame = std::make_unique<CMainFrame>(d, strings);
        if (!folder.isEmpty())
            frame->SetTranslationsFolder(folder);
        // The folder has to be set before this call, which is where the language is picked and its
        // module loaded. The locale is passed in, so the result does not depend on the machine the
        // test runs on.
        frame->InterfaceLanguageStartUp(system);
        frame->resize(480, 640);
        frame->show();
        return *frame;
    }

    // Closes the program as the learner does; the settings are written.
    void Close() {
        // Closing is what saves the settings, so it comes before the window and then the document
        // are destroyed.
        frame->close();
        frame.reset();
        doc.reset();
    }

    // The fourth value of "PredLS" in the saved settings (the fixture's file
    // by default).
    uint32_t StoredLanguage(const QString& registryFile = QString()) {
        // Reads the file anew, so it sees what was written and not what the document holds. A
        // value that is missing or not 16 bytes long gives 0, which is no language in these tests.
        CRegistry saved(registryFile.isEmpty() ? Path("registry.reg") : registryFile);
        saved.Load();
        uint32_t type = 0;
        QByteArray data;
        if (!saved.QueryValue(CSettings::kKey, QStringLiteral("PredLS"), type, data) ||
            data.size() != 16)
            return 0;
        // The value is four little-endian 32-bit numbers, so the fourth begins at byte 12.
        return qFromLittleEndian<quint32>(data.constData() + 12);
    }

    // The index must be that of an existing menu: value() gives a null pointer beyond the end, and
    // it is used at once.
    QString MenuTitle(int i) const { return frame->menuBar()->actions().value(i)->text(); }
    QString ButtonText(int id) const {
        auto* b = frame->View()->findChild<QPushButton*>(QStringLiteral("button%1").arg(id));
        return b ? b->text() : QStringLiteral("<none>");
    }
    // The view as it paints now; the exercise sets the captions it shows.
    void Paint() {
        // The order matters: repaint() paints at once and so sets the captions, and the actions
        // and panes are brought up to date after that.
        frame->View()->repaint();
        QApplication::processEvents();
        frame->UpdateCommandState();
    }
    // Options > Language of program, choosing the entry named name.
    void Choose(const QString& name) {
        // Set up before the command, which waits inside the dialog until it is answered. Another
        // modal window is dismissed, and the choice is then not made.
        CModalCloser closer([&](QWidget* modal) {
            auto* dialog = dynamic_cast<CInterfaceLanguageDlg*>(modal);
            if (!dialog) {
                static_cast<QDialog*>(modal)->reject();
                return;
            }
            // The name has to be written as the dialog shows it in the present language: "German"
            // in English, but "Englisch" in German. A name not found selects nothing, and OK would
            // then give English.
            dialog->List()->setCurrentIndex(dialog->List()->findText(name));
            dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        });
        ASSERT_TRUE(frame->RunCommand(CommandId::ProgramLanguage));
        // Handles the events the switch has left in the queue, so that texts changed by them are
        // in place when the test reads them.
        QApplication::processEvents();
    }

    std::unique_ptr<CMainFrame> frame;
};

} // namespace

TEST_F(InterfaceLanguageTest, SwitchingToGermanAndBackRelabelsTheWholeWindowAndAnOpenDialog) {
    CMainFrame& f = Start();
    ASSERT_TRUE(doc->OpenDictionary(MakeDictionary(5)));
    Paint();
    // Start filled the levels with exercise 4, so the state is known and the pane and button texts
    // below can be exact.
    ASSERT_EQ(doc->engine.State(), 4);
    EXPECT_EQ(MenuTitle(0), QStringLiteral("&File"));
    EXPECT_EQ(f.PaneText(0), QStringLiteral(" 1: Guess translation"));
    EXPECT_EQ(ButtonText(9993), QStringLiteral("Answer"));
    // A dialog left open while the language changes.
    CInterfaceLanguageDlg open(strings, 3001, &f);
    // Shown without waiting for an answer, so it stays open while Choose works with a dialog of
    // its own.
    open.show();
    EXPECT_EQ(open.findChild<QLabel*>()->text(), QStringLiteral("Select Language:"));

    Choose(QStringLiteral("German"));
    Paint();
    // The language is kept as a number: 3004 is German and 3001 English.
    EXPECT_EQ(doc->settings.interfaceLanguage, 3004u);
    EXPECT_EQ(MenuTitle(0), QStringLiteral("&Datei"));
    EXPECT_EQ(MenuTitle(1), QStringLiteral("&Optionen"));
    EXPECT_EQ(f.Action(CommandId::Levels)->text(), QStringLiteral("&Stufen..."));
    EXPECT_EQ(f.Action(CommandId::ProgramLanguage)->text(),
              QStringLiteral("Sprache des &Programms..."));
    EXPECT_EQ(f.Action(CommandId::NotToStudy)->toolTip(),
              QStringLiteral("Dieses Wort nicht lernen"));
    EXPECT_EQ(f.PaneText(0), QStringLiteral(" 1: Übersetzung raten"));
    // Only the label is compared, as the rest of this pane is not fixed by the test.
    EXPECT_TRUE(f.PaneText(1).startsWith(QStringLiteral("Punkte: ")))
        << f.PaneText(1).toStdString();
    EXPECT_EQ(ButtonText(9993), QStringLiteral("Antwort"));
    // The names of the category and the profile are held by the document and not by the window, so
    // they have to be translated separately.
    EXPECT_EQ(doc->dict.categories.value(0), QStringLiteral("keine Kategorie"));
    EXPECT_EQ(doc->profiles.Name(1), QStringLiteral("Grundprofil"));
    EXPECT_EQ(open.windowTitle(), QStringLiteral("Sprache der Benutzeroberfläche"));
    EXPECT_EQ(open.findChild<QLabel*>()->text(), QStringLiteral("Sprache wählen:"));
    // The entries in the list of the open dialog are renamed too, and not just its title and
    // label.
    EXPECT_NE(open.List()->findText(QStringLiteral("Deutsch")), -1);
    // The pause and stop buttons of the card cycle stay hidden.
    EXPECT_FALSE(f.Action(CommandId::PauseAutomoving)->isVisible());
    EXPECT_FALSE(f.Action(CommandId::StopAutomoving)->isVisible());

    // The dialog offers the names in German; back to English.
    Choose(QStringLiteral("Englisch"));
    Paint();
    EXPECT_EQ(doc->settings.interfaceLanguage, 3001u);
    // English needs no module, so an empty path shows that the German one was let go.
    EXPECT_TRUE(strings.ModulePath().isEmpty());
    EXPECT_EQ(MenuTitle(0), QStringLiteral("&File"));
    EXPECT_EQ(f.Action(CommandId::Levels)->text(), QStringLiteral("&Levels..."));
    EXPECT_EQ(f.PaneText(0), QStringLiteral(" 1: Guess translation"));
    EXPECT_EQ(ButtonText(9993), QStringLiteral("Answer"));
    EXPECT_EQ(doc->dict.categories.value(0), QStringLiteral("no category"));
    EXPECT_EQ(open.findChild<QLabel*>()->text(), QStringLiteral("Select Language:"));
    // A switch that succeeds tells the learner nothing.
    EXPECT_TRUE(prompter.Messages().isEmpty());
}

TEST_F(InterfaceLanguageTest, TheChoiceSurvivesARestart) {
    Start();
    Choose(QStringLiteral("German"));
    Close();
    // Read after Close, because that is when the settings reach the file.
    EXPECT_EQ(StoredLanguage(), 3004u);
    // The stored choice wins over the system's language.
    CMainFrame& f = Start(QLocale(QLocale::Polish));
    // Polish is neither the stored language nor the fallback, so following the system would show
    // up as 3020 here.
    EXPECT_EQ(doc->settings.interfaceLanguage, 3004u);
    EXPECT_EQ(MenuTitle(0), QStringLiteral("&Datei"));
    EXPECT_EQ(f.Action(CommandId::Exit)->text(), QStringLiteral("&Beenden"));
}

TEST_F(InterfaceLanguageTest, AFirstStartFollowsTheSystemsLanguage) {
    // Languages the program follows get their own number; Estonian and French end up in English. A
    // null title means that the menu text is not compared for that language.
    const struct {
        QLocale::Language language;
        uint32_t id;
        const char* file;
    } cases[] = {{QLocale::German, 3004, "&Datei"},  {QLocale::Russian, 3002, nullptr},
                 {QLocale::Czech, 3010, nullptr},    {QLocale::Polish, 3020, nullptr},
                 {QLocale::Estonian, 3001, "&File"}, {QLocale::French, 3001, "&File"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QLocale::languageToString(c.language).toStdString());
        // Without the saved settings each round is a first start; otherwise the choice stored by
        // the round before would win.
        QFile::remove(Path("registry.reg"));
        Start(QLocale(c.language));
        EXPECT_EQ(doc->settings.interfaceLanguage, c.id);
        if (c.file) {
            EXPECT_EQ(MenuTitle(0), QString::fromUtf8(c.file));
        }
        Close();
        // The language that was detected is saved as if it had been chosen, so later starts no
        // longer depend on the system.
        EXPECT_EQ(StoredLanguage(), c.id);
    }
}

TEST_F(InterfaceLanguageTest, AMissingModuleRunsInEnglishSilentlyAndKeepsTheChoice) {
    Start(QLocale(QLocale::German));
    Close();
    // Makes sure that German is stored before its module is taken away.
    ASSERT_EQ(StoredLanguage(), 3004u);
    // The German module is gone; the others are there.
    QDir().mkpath(Path("translations"));
    // With another module in the folder, the folder itself is valid and German alone is missing
    // from it.
    QFile::copy(QDir(CInterfaceLanguage::DefaultFolder()).filePath(QStringLiteral("zorvik_ru.qm")),
                Path("translations/zorvik_ru.qm"));
    CMainFrame& f = Start(QLocale(QLocale::German), Path("translations"));
    EXPECT_EQ(MenuTitle(0), QStringLiteral("&File"));
    EXPECT_EQ(f.Action(CommandId::Levels)->text(), QStringLiteral("&Levels..."));
    // The window runs in English while the setting stays German, so the language comes back once
    // its module does.
    EXPECT_EQ(doc->settings.interfaceLanguage, 3004u);
    EXPECT_TRUE(prompter.Messages().isEmpty());
    Close();
    // Closing must not write the fallback over the stored choice.
    EXPECT_EQ(StoredLanguage(), 3004u);

    // Chosen through the menu, the missing module is told and English is in effect.
    Start(QLocale(QLocale::German), Path("translations"));
    // The setting is still 3004 here although the window is in English. Both are put to English
    // first, because choosing the language already in effect does nothing and the missing module
    // would not be looked for.
    doc->settings.interfaceLanguage = 3001;
    strings.UseEnglish();
    Choose(QStringLiteral("German"));
    ASSERT_EQ(prompter.Messages().size(), 1);
    EXPECT_EQ(prompter.Messages().first(),
              QStringLiteral("Could not find the library of resource"));
    // Unlike at a start, a choice that fails is not kept: the setting goes back to English, in
    // step with the window.
    EXPECT_EQ(doc->settings.interfaceLanguage, 3001u);
    EXPECT_EQ(MenuTitle(0), QStringLiteral("&File"));
}

TEST_F(InterfaceLanguageTest, TheDialogOffersFiveLanguagesSortedAndReadsTheChoiceByName) {
    Start();
    CInterfaceLanguageDlg english(strings, 0);
    QStringList names;
    for (int i = 0; i < english.List()->count(); ++i)
        names << english.List()->itemText(i);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Czech"), QStringLiteral("English"),
                                  QStringLiteral("German"), QStringLiteral("Polish"),
                                  QStringLiteral("Russian")}));
    // The number 0 selects English, whereas a language that is not in the list, as below, selects
    // nothing.
    EXPECT_EQ(english.List()->currentText(), QStringLiteral("English"));

    // Estonian, restored from the settings, is not offered: nothing is selected
    // and OK gives English.
    CInterfaceLanguageDlg estonian(strings, 3013);
    EXPECT_EQ(estonian.List()->currentIndex(), -1);
    // The button works without the dialog being shown; OK with no selection still accepts.
    estonian.findChild<QPushButton*>(QStringLiteral("ok"))->click();
    EXPECT_EQ(estonian.result(), QDialog::Accepted);
    EXPECT_EQ(estonian.Chosen(), 3001u);

    // Choosing the language in effect, or leaving without OK, changes nothing.
    Choose(QStringLiteral("English"));
    EXPECT_TRUE(strings.ModulePath().isEmpty());
    {
        // German picked in the list, then the dialog is closed without OK.
        CModalCloser closer([](QWidget* modal) {
            // The selection is changed first, so the test shows that picking an entry has no
            // effect until OK is pressed.
            if (auto* dialog = dynamic_cast<CInterfaceLanguageDlg*>(modal))
                dialog->List()->setCurrentIndex(dialog->List()->findText(QStringLiteral("German")));
            static_cast<QDialog*>(modal)->reject();
        });
        ASSERT_TRUE(frame->RunCommand(CommandId::ProgramLanguage));
    }
    // 3004 here would mean that the dismissed dialog had been applied.
    EXPECT_EQ(doc->settings.interfaceLanguage, 3001u);
}

TEST_F(InterfaceLanguageTest, QtsOwnButtonsFollowTheLanguage) {
    Start(QLocale(QLocale::German));
    // The texts of these buttons come from Qt's own translations and not from the program's, so
    // both have to follow the language.
    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No);
    // The ampersand that marks the shortcut letter is removed, as its place in the text is of no
    // interest here.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Ja"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Nein"));
    frame->LoadInterfaceLanguage(3001);
    // A new box is made after the switch, because the standard buttons get their text when they
    // are created.
    QMessageBox english(QMessageBox::Question, QString(), QString(),
                        QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(english.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Yes"));
}

TEST_F(InterfaceLanguageTest, AFirstStartUnderAGermanLocaleStoresGerman) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program run on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // These variables take precedence over LANG, so one left over from the tester's environment
    // would hide the German locale set below.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    program.setProcessEnvironment(env);
    // A home of its own inside the test's folder holds no saved settings, which makes this a first
    // start.
    const QString home = Path("home");
    program.start(
        QStringLiteral(ZORVIK_BINARY),
        {QStringLiteral("--home"), home, QStringLiteral("--screenshot"), Path("shot.png")});
    // The program is expected to take its screenshot and end by itself; the limit is 20 seconds.
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // The registry file is read from the home given to the program, not from the fixture's default
    // place.
    EXPECT_EQ(StoredLanguage(QDir(home).filePath(QStringLiteral("registry.reg"))), 3004u);
}
