#pragma once

#include "categoriesdlg.h"
#include "generaloptionsdlg.h"
#include "reminders.h"

#include <QHash>
#include <QLocale>
#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>

class CHelpDlg;
class CInterfaceLanguage;
class CScreenSaverInhibitor;
class CStringTable;
class CTimedStart;
class CZKDoc;
class CZKView;
class QAction;
class QLabel;
class QMenu;
class CRecordEditorDlg;
class CWordEditorDlg;
class QMessageBox;
class QTimer;
class QUrl;

// The program's main window: the four menus, the toolbar buttons of the study
// screen and the three status panes (exercise, score, progress). It carries out
// the commands or opens the dialog that owns them.
class CMainFrame : public QMainWindow {
public:
    // strings: the table the document reads too; interface language modules
    // are loaded into it.
    CMainFrame(CZKDoc& doc, CStringTable& strings);
    ~CMainFrame() override;

    // Puts an interface language into effect (English for 3001 and unknown
    // ids): menus, toolbar tips and panes are labelled again, the texts kept in
    // memory (category 0's name, the answer buttons) are reloaded, open dialogs
    // are told to translate themselves, the study view is redrawn. 0, or -1
    // when the module could not be loaded (English is then in effect).
    int LoadInterfaceLanguage(uint32_t id);
    // At start: the stored language, or on a first start the system's, is put
    // into effect. A module that cannot be loaded leaves English on screen
    // silently while the stored choice is kept.
    void InterfaceLanguageStartUp(const QLocale& system = QLocale::system());
    // Options > Language of program.
    void ChooseInterfaceLanguage();
    // Where the modules are looked for (the installed or build tree's folder
    // by default).
    void SetTranslationsFolder(const QString& folder);

    CZKView* View() const { return m_view; }
    // The due check at start, on the reminder timer and for the command.
    CReminders& Reminders() { return *m_reminders; }
    QAction* Action(int command) const { return m_actions.value(command); }
    // Pane texts as shown (0 exercise, 1 score, 2 progress).
    QString PaneText(int pane) const;

    // Recomputes the panes, the toolbar buttons and the enabled commands.
    void UpdateCommandState();
    // Rebuilds File > Recent File from the document's list.
    void UpdateRecentFiles();
    // Runs a command as if chosen in a menu; false when it is disabled.
    bool RunCommand(int command);

    // The help page that Help > Contents shows (the shipped one by default).
    void SetHelpPage(const QString& path) { m_helpPage = path; }
    const QString& HelpPage() const { return m_helpPage; }
    // The progress windows of the Categories dialog's operations.
    static CCategoriesDlg::ProgressFactory CategoryProgress();
    // Help > About: the box, not yet shown.
    QMessageBox* NewAboutBox();
    // The program's own help viewer, null until it was needed.
    CHelpDlg* HelpViewer() const { return m_help; }

    // Size and place of the window as the settings remember them from the last
    // run; the handheld's proportions when there are none or they do not fit a
    // screen.
    void RestoreGeometry();
    // Writes size and place into the settings (saved with them at close).
    void SaveGeometry();

    // The program's timed start, asked whether reminders can start the
    // program (a probe of the system's own when none is set).
    void SetTimedStart(CTimedStart* timedStart) { m_timedStart = timedStart; }
    // What the General options dialog needs of the reminders.
    CGeneralOptionsDlg::Reminders ReminderOptions();

    // The window's title: the dictionary's file title, or the repetition
    // dictionary's in repetition mode, then the program's name.
    QString TitleText() const;

    // The not-to-study banner over the top third of the view, shown for twice
    // the pause after an answer.
    void ShowNotToStudyBanner(int extraMessage = 0);

    // File > Start to repeat words: in repetition mode, back to the dictionary
    // studied before; otherwise the due check, asked without its first
    // question, which the program hands in here.
    void StartToRepeat();
    void SetDueCheckHook(std::function<void()> hook) { m_dueCheck = std::move(hook); }

    // File > Automoving of words (and the stop button): stops the card cycle
    // when it runs, otherwise opens its dialog and starts it on "Start".
    void ToggleAutomoving();
    // Starts the card cycle with the settings as they are (the dialog's "Start").
    void StartAutomoving();
    // The screen saver is held off while the card cycle runs.
    bool ScreenSaverHeldOff() const;

    // Tools > Editor of words and File > Add to private dictionary. The
    // dialogs run modally unless a runner is set (tests drive them).
    void EditorOfWords();
    void AddToPrivate();
    void SetWordEditorRunner(std::function<void(CWordEditorDlg&)> runner) {
        m_editorRunner = std::move(runner);
    }
    void SetPrivateEditorRunner(std::function<void(CRecordEditorDlg&)> runner) {
        m_privateRunner = std::move(runner);
    }

private:
    // The menu commands' enabled and checked states; hideNotToStudy is true
    // while the Mosaic has nothing picked.
    void UpdateMenuCommands(bool hideNotToStudy);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QAction* AddCommand(QMenu* menu, int command, const QString& fallback);
    void BuildMenus();
    // The labels of the menus, menu items and toolbar tips in the language in effect.
    void RetranslateMenus();
    void BuildToolbar();
    void BuildStatusBar();
    // Pane sizes and font for the window's width and dots per inch.
    void FitPanes();
    void OnCommand(int command);
    void CleanStatistics();
    void RandomOrder();
    void GeneralOptions();
    void RepeatingOptions();
    void OtherOptions();
    void ToggleSwapFields();
    void ToggleHidePhonetics();
    void NotToStudy();
    void NotToStudyRepeatAfter();
    void ShowHelp();
    // The check mark of the cycle's command and the toolbar buttons of the
    // lesson and of the cycle, for a cycle that starts (true) or ends.
    void ShowAutomovingControls(bool cycling);
    void ShowOwnHelp(const QUrl& page);
    void ShowAbout();
    void OpenRecent(int index);

    CZKDoc& m_doc;
    CStringTable& m_strings;
    CZKView* m_view;
    QHash<int, QAction*> m_actions;
    // The four menus (File, Options, Tools, Help) and File > Recent File.
    QMenu* m_menus[4] = {nullptr, nullptr, nullptr, nullptr};
    QMenu* m_recentMenu = nullptr;
    std::unique_ptr<CInterfaceLanguage> m_language;
    QLabel* m_panes[3] = {nullptr, nullptr, nullptr};
    QTimer* m_idleTimer;
    QString m_helpPage;
    CHelpDlg* m_help = nullptr;
    std::function<void()> m_dueCheck;
    std::function<void(CWordEditorDlg&)> m_editorRunner;
    std::function<void(CRecordEditorDlg&)> m_privateRunner;
    CTimedStart* m_timedStart = nullptr;
    std::unique_ptr<CScreenSaverInhibitor> m_screenSaver;
    // File > Automoving of words carries its check mark: the cycle was started.
    bool m_cycleChecked = false;
    std::unique_ptr<CReminders> m_reminders;
};
