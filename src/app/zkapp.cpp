#include "zkapp.h"

#include "clock.h"
#include "dbusnotifier.h"
#include "desktopchooser.h"
#include "duecount.h"
#include "fontsetup.h"
#include "instancelock.h"
#include "interfacelanguage.h"
#include "mainframe.h"
#include "messageboxprompter.h"
#include "random.h"
#include "registry.h"
#include "remindersounds.h"
#include "screengallery.h"
#include "soundmoduleplayer.h"
#include "stringtable.h"
#include "systemdtimedstart.h"
#include "terminationsignals.h"
#include "zkdoc.h"
#include "zkview.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

QString ServerName(const QString& folder) {
    const QByteArray hash =
        QCryptographicHash::hash(QDir(folder).absolutePath().toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("zorvik-") + QString::fromLatin1(hash.toHex().left(16));
}

constexpr int kCannotUseFolder = 66104; // "Zorvik cannot use its data folder %s:\n%s"

void Print(const QString& text, FILE* stream) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// The string table's text with each "%s" replaced by the next value.
QString Fill(QString text, const QStringList& values) {
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

// Why nothing can be written into the folder (read-only, full), or empty.
QString WriteProblem(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".zorvik-probe-XXXXXX")));
    if (!probe.open())
        return probe.errorString();
    const QByteArray bytes(4096, '\n');
    if (probe.write(bytes) != bytes.size() || !probe.flush())
        return probe.errorString();
    return QString();
}

// Calls a function once, after the widget's next paint, when the window has
// been brought up to date.
class CAfterNextPaint : public QObject {
public:
    CAfterNextPaint(QWidget* widget, std::function<void()> then)
        : QObject(widget), m_then(std::move(then)) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_then) {
            // The paint runs within the window's update; the call waits for its end.
            QMetaObject::invokeMethod(
                this,
                [this, then = std::move(m_then)] {
                    deleteLater();
                    then();
                },
                Qt::QueuedConnection);
            m_then = nullptr;
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace

CZKApp::CZKApp() = default;

CZKApp::~CZKApp() {
    // The window goes before the document it shows.
    m_frame.reset();
    m_doc.reset();
}

QString CZKApp::Usage() {
    return QStringLiteral(
               "Usage: zorvik [options] [DICTIONARY.pdb]\n"
               "\n"
               "  --home DIR         keep profile.ini, zk_stat.log, the repetition files\n"
               "                     and the settings in DIR (also: ZORVIK_HOME)\n"
               "  --screenshot FILE  render the main window after start-up into a PNG\n"
               "                     file, then close normally and exit; messages go\n"
               "                     to standard error and questions are answered No\n"
               "  --screen NAME      with --screenshot: render this screen over the main\n"
               "                     window instead, one of:\n"
               "                     %1\n"
               "  --language CODE    use this interface language from now on: en, ru,\n"
               "                     de, cs, pl or et\n"
               "  --due              print which learned words are due for repetition\n"
               "                     (\"stage K: N due\" per stage, \"N due now\", \"next:\n"
               "                     YYYY-MM-DD HH:MM\" or \"next: none\") and exit, changing\n"
               "                     no file; with --home DIR, the schedule in DIR\n"
               "  --version          print the version\n"
               "  --help             print this help\n"
               "\n"
               "SIGTERM, SIGINT and SIGHUP close the program as closing its window does.\n"
               "Exit status: 0 after a normal close, 1 when the start failed, 2 for a\n"
               "wrong option or, with --due, a missing or damaged schedule.\n")
        .arg(CScreenGallery::Names().join(QStringLiteral(", ")));
}

QString CZKApp::ResourcesFolder() {
    const QStringList candidates = {
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zorvik"),
        QStringLiteral(ZORVIK_SOURCE_RESOURCES),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isDir())
            return QDir(candidate).absolutePath();
    }
    return QString();
}

QString CZKApp::DataFolder(const QString& home) {
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    const QString env = qEnvironmentVariable("ZORVIK_HOME");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/zorvik");
}

CZKApp::Instance CZKApp::TakeSingleInstance(const QString& folder, QString& reason) {
    const QString lockPath = QDir(folder).filePath(QStringLiteral("zorvik.lock"));
    m_lock = std::make_unique<CInstanceLock>(lockPath);
    switch (m_lock->TryLock()) {
    case CInstanceLock::Result::Taken:
        m_server = std::make_unique<QLocalServer>();
        QLocalServer::removeServer(ServerName(folder));
        m_server->listen(ServerName(folder));
        QObject::connect(m_server.get(), &QLocalServer::newConnection, [this] {
            while (QLocalSocket* socket = m_server->nextPendingConnection()) {
                QObject::connect(socket, &QLocalSocket::disconnected, socket,
                                 &QObject::deleteLater);
                if (m_frame) {
                    m_frame->showNormal();
                    m_frame->raise();
                    m_frame->activateWindow();
                }
            }
        });
        return Instance::Taken;
    case CInstanceLock::Result::Failed:
        // Read-only folder, full disk: the lock file cannot be written.
        reason = WriteProblem(folder);
        if (reason.isEmpty())
            reason = QStringLiteral("%1: cannot create the lock file: %2")
                         .arg(lockPath, QString::fromLocal8Bit(std::strerror(m_lock->Error())));
        return Instance::Failed;
    case CInstanceLock::Result::Held:
        break;
    }
    // Another instance runs on this data folder: bring it to the front. It may
    // still be starting, so the hand-over is tried three times, a second apart.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(ServerName(folder));
        if (socket.waitForConnected(1000)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return Instance::HandedOver;
        }
        QThread::msleep(1000);
    }
    qint64 pid = 0;
    QString host;
    m_lock->Holder(pid, host);
    reason = QStringLiteral("another Zorvik (process %1 on %2) holds it and does not answer")
                 .arg(pid)
                 .arg(host);
    return Instance::Failed;
}

int CZKApp::Run(const QStringList& args) {
    QString home;
    QString screenshot;
    QString screen;
    QString dictionary;
    QString language;
    bool due = false;
    bool startedByReminder = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QStringLiteral("--due")) {
            due = true;
            continue;
        }
        if (arg == CTimedStart::Argument()) {
            startedByReminder = true;
            continue;
        }
        if (arg == QStringLiteral("--help")) {
            Print(Usage(), stdout);
            return 0;
        }
        if (arg == QStringLiteral("--version")) {
            Print(QStringLiteral("zorvik %1\n").arg(QStringLiteral(ZORVIK_VERSION)), stdout);
            return 0;
        }
        QString* value = nullptr;
        for (const auto& [name, target] : {std::pair{QStringLiteral("--home"), &home},
                                           std::pair{QStringLiteral("--screenshot"), &screenshot},
                                           std::pair{QStringLiteral("--screen"), &screen},
                                           std::pair{QStringLiteral("--language"), &language}}) {
            if (arg == name && i + 1 < args.size()) {
                *target = args[++i];
                value = target;
            } else if (arg.startsWith(name + u'=')) {
                *target = arg.mid(name.size() + 1);
                value = target;
            }
        }
        if (value)
            continue;
        if (arg.startsWith(QStringLiteral("--"))) {
            Print(QStringLiteral("zorvik: unknown option %1\n\n").arg(arg) + Usage(), stderr);
            return kUsage;
        }
        dictionary = arg;
    }
    if (due)
        return DueReport(home);
    uint32_t languageOption = 0;
    if (!language.isEmpty()) {
        languageOption = CInterfaceLanguage::FromCode(language);
        if (languageOption == 0) {
            Print(QStringLiteral("zorvik: --language %1: not one of en, ru, de, cs, pl, et\n")
                      .arg(language),
                  stderr);
            return kUsage;
        }
    }
    if (!screen.isEmpty() && (screenshot.isEmpty() || !CScreenGallery::Names().contains(screen))) {
        Print(QStringLiteral("zorvik: --screen %1 needs --screenshot FILE and one of: %2\n")
                  .arg(screen, CScreenGallery::Names().join(QStringLiteral(", "))),
              stderr);
        return kUsage;
    }

    m_strings = std::make_unique<CStringTable>();
    m_prompter = std::make_unique<CMessageBoxPrompter>();
    // A screenshot run waits for no one: its messages go to standard error.
    m_prompter->SetInteractive(screenshot.isEmpty());

    const QString folder = DataFolder(home);
    QString reason;
    Instance instance = Instance::Failed;
    if (!QDir().mkpath(folder))
        reason = QStringLiteral("%1: cannot create the folder").arg(folder);
    else
        instance = TakeSingleInstance(folder, reason);
    if (instance == Instance::HandedOver)
        return 0;
    if (instance == Instance::Failed) {
        m_prompter->SetEchoToStandardError(true);
        m_prompter->Message(Fill(m_strings->Text(kCannotUseFolder), {folder, reason}));
        return kStartFailed;
    }

    // Every start cancels a pending reminder start; the next is registered at close.
    CSystemdTimedStart::Setup timed;
    timed.program = QCoreApplication::applicationFilePath();
    if (!home.isEmpty() || !qEnvironmentVariableIsEmpty("ZORVIK_HOME"))
        timed.home = folder;
    m_timedStart = std::make_unique<CSystemdTimedStart>(timed);
    const CTimedStart::Outcome cancelled = m_timedStart->Cancel();
    if (!cancelled.Ok())
        Print(QStringLiteral("zorvik: the pending reminder start could not be cancelled: %1\n")
                  .arg(cancelled.reason),
              stderr);
    m_notifier = std::make_unique<CDBusNotifier>();

    // With --home everything the program keeps lives in that folder.
    const QString registryPath = home.isEmpty() && qEnvironmentVariableIsEmpty("ZORVIK_HOME")
                                     ? CRegistry::DefaultFilePath()
                                     : QDir(folder).filePath(QStringLiteral("registry.reg"));
    QDir().mkpath(QFileInfo(registryPath).absolutePath());
    m_registry = std::make_unique<CRegistry>(registryPath);
    const CLoadReport registryReport = m_registry->LoadLearnerFile();
    if (registryReport.unreadable)
        m_prompter->Message(registryReport.ReadText(*m_strings));
    m_clock = std::make_unique<CSystemClock>();
    m_random = std::make_unique<CSystemRandom>();
    m_sound = std::make_unique<CSoundModulePlayer>();
    m_chooser = std::make_unique<CDesktopChooser>(*m_strings);
    m_doc = std::make_unique<CZKDoc>(CZKDoc::Services{*m_registry, *m_prompter, *m_clock, *m_random,
                                                      m_sound.get(), *m_strings, folder,
                                                      m_chooser.get(), m_timedStart.get()});
    // The phonetic font "lucide_u.ttf" is taken from the program's resources when it is there.
    CFontSetup::Install(ResourcesFolder());
    m_frame = std::make_unique<CMainFrame>(*m_doc, *m_strings);
    // The interface language: the stored one, or on a first start the system's.
    if (languageOption != 0)
        m_doc->settings.requestedInterfaceLanguage = languageOption;
    m_frame->InterfaceLanguageStartUp();
    m_frame->SetTimedStart(m_timedStart.get());
    m_chooser->SetParent(m_frame.get());
    m_frame->Reminders().SetNotifier(m_notifier.get());
    m_prompter->SetParent(m_frame.get());
    m_frame->RestoreGeometry();

    // The program ends when its window closes; each path out sets the status.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, m_frame.get(),
                     [] { QApplication::exit(0); });
    m_signals = std::make_unique<CTerminationSignals>([this](int) { CloseOnSignal(); });

    if (startedByReminder) {
        // The chime sounds before the window shows; the first word's own
        // sound does not cut it off.
        const QString chime =
            CReminderSounds::ForProgram(ResourcesFolder()).Resolve(m_doc->settings.alarmFile);
        if (!chime.isEmpty() && m_sound)
            m_sound->PlayFile(chime, CSoundPlayer::Async);
        m_frame->View()->SetStartedByReminder(true);
    }
    // Sounds asked for during the start (the first word's) play once the
    // window has painted: opening the audio device need not hold it up.
    m_sound->Hold();
    m_frame->show();
    // The rest of the start runs once the event loop turns, with the window up.
    QTimer::singleShot(0, m_frame.get(), [this, dictionary, screenshot, screen] {
        const bool started = StartUp(dictionary);
        m_frame->View()->SetStartedByReminder(false);
        if (!started) {
            // Nothing was studied: the settings and the last dictionary stay as they were.
            QApplication::exit(kStartFailed);
            return;
        }
        // The repetition files are looked at once the window is up and the
        // event loop runs: conversion, consistency, the first due check.
        QTimer::singleShot(0, m_frame.get(), [this, screenshot, screen] {
            m_frame->Reminders().StartUp();
            // The start is done. Once the window has painted what it shows now
            // (at once when it is not on screen) the held sound plays, or the
            // screenshot is taken and the program ends.
            auto started = [this, screenshot, screen] {
                if (screenshot.isEmpty()) {
                    m_sound->Resume();
                    return;
                }
                const bool saved = SaveScreenshot(screenshot, screen);
                m_frame->close();
                QApplication::exit(saved ? 0 : kStartFailed);
            };
            if (!m_frame->windowHandle() || !m_frame->windowHandle()->isExposed()) {
                started();
                return;
            }
            new CAfterNextPaint(m_frame.get(), started);
            m_frame->update();
        });
    });
    const int status = QApplication::exec();
    m_signals.reset();
    return status;
}

int CZKApp::DueReport(const QString& home) {
    CSystemClock clock;
    QStringList lines;
    const int status = CDueCount::DueReport(DataFolder(home), clock, lines);
    const QString text = QStringLiteral("%1\n").arg(lines.join(u'\n'));
    if (status == 0)
        Print(text, stdout);
    else
        Print(QStringLiteral("zorvik: ") + text, stderr);
    return status;
}

bool CZKApp::SaveScreenshot(const QString& file, const QString& screen) {
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder)) {
        Print(
            QStringLiteral("zorvik: %1: cannot create the folder for the screenshot\n").arg(folder),
            stderr);
        return false;
    }
    std::unique_ptr<QWidget> shown = CScreenGallery::Build(screen, *m_doc, *m_frame);
    QWidget* target = m_frame.get();
    if (shown) {
        shown->show();
        target = shown.get();
    }
    // Layouts and the first paint of what was just shown.
    QApplication::processEvents();
    QImageWriter writer(file, "png");
    if (!writer.write(target->grab().toImage())) {
        Print(QStringLiteral("zorvik: %1: cannot write the screenshot: %2\n")
                  .arg(file, writer.errorString()),
              stderr);
        return false;
    }
    return true;
}

void CZKApp::CloseOnSignal() {
    if (!m_frame) {
        QApplication::exit(0);
        return;
    }
    // A box or dialog waiting for an answer is cancelled first; once the code
    // that opened it has gone on, the window closes.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        QTimer::singleShot(0, m_frame.get(), [this] { CloseOnSignal(); });
        return;
    }
    m_frame->close();
    QApplication::exit(0);
}

bool CZKApp::StartUp(const QString& dictionary) {
    if (!dictionary.isEmpty()) {
        // A dictionary named on the command line that cannot be opened ends the
        // start; scripts and launchers find the message on standard error too.
        m_prompter->SetEchoToStandardError(true);
        const bool opened = m_doc->OpenDictionary(QFileInfo(dictionary).absoluteFilePath());
        m_prompter->SetEchoToStandardError(false);
        if (!opened)
            return false;
    } else {
        m_doc->StartLesson();
    }
    m_frame->UpdateRecentFiles();
    m_frame->UpdateCommandState();
    return true;
}
