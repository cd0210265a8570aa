#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class CDBusNotifier;
class CDesktopChooser;
class CMainFrame;
class CMessageBoxPrompter;
class CRegistry;
class CSoundPlayer;
class CStringTable;
class CZKDoc;
class CSoundModulePlayer;
class QLocalServer;
class CInstanceLock;
class CSystemClock;
class CTimedStart;
class CSystemRandom;
class CTerminationSignals;
class QWidget;

// The application: one instance per data folder, the document, the main window
// and the start-up sequence. Options: --home DIR, --screenshot FILE, --screen
// NAME, --due, --version, --help, a dictionary path, or "AppRunAtTime" for a reminder
// start. SIGTERM, SIGINT and SIGHUP close the program as closing its window does.
class CZKApp {
public:
    CZKApp();
    ~CZKApp();

    // Runs the program with the command-line arguments (without the program
    // name); returns the exit code.
    int Run(const QStringList& args);

    static QString Usage();
    // "--due": prints the schedule's due entries of the data folder; 0, or 2
    // with one error line on standard error. Changes no file.
    static int DueReport(const QString& home);
    // The data folder: --home, else $ZORVIK_HOME, else $XDG_DATA_HOME/zorvik.
    static QString DataFolder(const QString& home);
    // The program's own files (help, fonts): the installed share folder, or the
    // source tree's resources when run from the build tree.
    static QString ResourcesFolder();

    // Exit status of a start that could not go on (a dictionary named on the
    // command line that cannot be opened, a data folder that cannot be locked).
    static constexpr int kStartFailed = 1;
    static constexpr int kUsage = 2;

private:
    enum class Instance { Taken, HandedOver, Failed };
    // Locks the data folder for this process, or hands the start over to the
    // instance that holds it. A lock file that names no live instance is taken
    // over. On failure, reason says why.
    Instance TakeSingleInstance(const QString& folder, QString& reason);
    // Opens the dictionary named on the command line, or the one used last;
    // false when the named one cannot be opened.
    bool StartUp(const QString& dictionary);
    // Renders the main window, or the screen named by --screen over it, into
    // the screenshot file; true when it was saved.
    bool SaveScreenshot(const QString& file, const QString& screen);
    // Closes the program as the window's close does, once no modal box waits.
    void CloseOnSignal();

    std::unique_ptr<CInstanceLock> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    std::unique_ptr<CRegistry> m_registry;
    std::unique_ptr<CMessageBoxPrompter> m_prompter;
    std::unique_ptr<CSystemClock> m_clock;
    std::unique_ptr<CSystemRandom> m_random;
    std::unique_ptr<CSoundModulePlayer> m_sound;
    std::unique_ptr<CStringTable> m_strings;
    std::unique_ptr<CDesktopChooser> m_chooser;
    std::unique_ptr<CTimedStart> m_timedStart;
    std::unique_ptr<CDBusNotifier> m_notifier;
    std::unique_ptr<CZKDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CTerminationSignals> m_signals;
};
