#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class CDesktopChooser;
class CMainFrame;
class CMessageBoxPrompter;
class CRegistry;
class CSoundPlayer;
class CStringTable;
class CZKDoc;
class QLocalServer;
class QLockFile;
class CSystemClock;
class CSystemRandom;

// The application: one instance per data folder, the document, the main window
// and the start-up sequence. Options: --home DIR, --screenshot FILE,
// --version, --help, a dictionary path, or "AppRunAtTime" for a reminder start.
class CZKApp {
public:
    CZKApp();
    ~CZKApp();

    // Runs the program with the command-line arguments (without the program
    // name); returns the exit code.
    int Run(const QStringList& args);

    static QString Usage();
    // The data folder: --home, else $ZORVIK_HOME, else $XDG_DATA_HOME/zorvik.
    static QString DataFolder(const QString& home);
    // The program's own files (help, fonts): the installed share folder, or the
    // source tree's resources when run from the build tree.
    static QString ResourcesFolder();

private:
    bool TakeSingleInstance(const QString& folder);
    void StartUp(bool startedByReminder, const QString& dictionary);

    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    std::unique_ptr<CRegistry> m_registry;
    std::unique_ptr<CMessageBoxPrompter> m_prompter;
    std::unique_ptr<CSystemClock> m_clock;
    std::unique_ptr<CSystemRandom> m_random;
    std::unique_ptr<CSoundPlayer> m_sound;
    std::unique_ptr<CStringTable> m_strings;
    std::unique_ptr<CStringTable> m_menus;
    std::unique_ptr<CDesktopChooser> m_chooser;
    std::unique_ptr<CZKDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
};
