#include "zkapp.h"

#include "clock.h"
#include "desktopchooser.h"
#include "fontsetup.h"
#include "mainframe.h"
#include "messageboxprompter.h"
#include "random.h"
#include "registry.h"
#include "sndsoundplayer.h"
#include "stringtable.h"
#include "zkdoc.h"
#include "zkview.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

namespace {

const QString kReminderStart = QStringLiteral("AppRunAtTime");

QString ServerName(const QString& folder) {
    const QByteArray hash =
        QCryptographicHash::hash(QDir(folder).absolutePath().toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("zorvik-") + QString::fromLatin1(hash.toHex().left(16));
}

void Print(const QString& text, FILE* stream) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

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
        "                     file, then close normally and exit\n"
        "  --version          print the version\n"
        "  --help             print this help\n");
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

bool CZKApp::TakeSingleInstance(const QString& folder) {
    m_lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("zorvik.lock")));
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(200)) {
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
        return true;
    }
    // Another instance runs on this data folder: bring it to the front.
    QLocalSocket socket;
    socket.connectToServer(ServerName(folder));
    if (socket.waitForConnected(1000)) {
        socket.write("raise\n");
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
    }
    return false;
}

int CZKApp::Run(const QStringList& args) {
    QString home;
    QString screenshot;
    QString dictionary;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QStringLiteral("--help")) {
            Print(Usage(), stdout);
            return 0;
        }
        if (arg == QStringLiteral("--version")) {
            Print(QStringLiteral("zorvik %1\n").arg(QStringLiteral(ZORVIK_VERSION)), stdout);
            return 0;
        }
        if ((arg == QStringLiteral("--home") || arg == QStringLiteral("--screenshot")) &&
            i + 1 < args.size()) {
            (arg == QStringLiteral("--home") ? home : screenshot) = args[++i];
        } else if (arg.startsWith(QStringLiteral("--home="))) {
            home = arg.mid(7);
        } else if (arg.startsWith(QStringLiteral("--screenshot="))) {
            screenshot = arg.mid(13);
        } else if (arg.startsWith(QStringLiteral("--"))) {
            Print(QStringLiteral("zorvik: unknown option %1\n\n").arg(arg) + Usage(), stderr);
            return 2;
        } else {
            dictionary = arg;
        }
    }

    const QString folder = DataFolder(home);
    if (!QDir().mkpath(folder)) {
        Print(QStringLiteral("zorvik: %1: cannot create the data folder\n").arg(folder), stderr);
        return 1;
    }
    if (!TakeSingleInstance(folder))
        return 0;

    // With --home everything the program keeps lives in that folder.
    const QString registryPath = home.isEmpty() && qEnvironmentVariableIsEmpty("ZORVIK_HOME")
                                     ? CRegistry::DefaultFilePath()
                                     : QDir(folder).filePath(QStringLiteral("registry.reg"));
    QDir().mkpath(QFileInfo(registryPath).absolutePath());
    m_registry = std::make_unique<CRegistry>(registryPath);
    m_registry->Load();
    m_strings = std::make_unique<CStringTable>();
    m_menus = std::make_unique<CStringTable>(
        CStringTable::FromResource(QStringLiteral(":/strings/menus.txt")));
    m_prompter = std::make_unique<CMessageBoxPrompter>();
    m_clock = std::make_unique<CSystemClock>();
    m_random = std::make_unique<CSystemRandom>();
    m_sound = std::make_unique<CSndSoundPlayer>();
    m_chooser = std::make_unique<CDesktopChooser>();
    m_doc = std::make_unique<CZKDoc>(CZKDoc::Services{*m_registry, *m_prompter, *m_clock, *m_random,
                                                      m_sound.get(), *m_strings, folder,
                                                      m_chooser.get()});
    // The phonetic font "lucide_u.ttf" is taken from the program's resources when it is there.
    CFontSetup::Install(ResourcesFolder());
    m_frame = std::make_unique<CMainFrame>(*m_doc, *m_menus);
    m_chooser->SetParent(m_frame.get());
    m_prompter->SetParent(m_frame.get());

    const bool startedByReminder = dictionary == kReminderStart;
    if (startedByReminder)
        dictionary.clear();
    m_frame->show();
    // The rest of the start runs once the event loop turns, with the window up.
    QTimer::singleShot(
        0, [this, startedByReminder, dictionary] { StartUp(startedByReminder, dictionary); });
    if (!screenshot.isEmpty()) {
        QTimer::singleShot(400, [this, screenshot] {
            QApplication::processEvents();
            const bool saved = m_frame->grab().save(screenshot, "PNG");
            if (!saved)
                Print(QStringLiteral("zorvik: %1: cannot write the screenshot\n").arg(screenshot),
                      stderr);
            m_frame->close();
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}

void CZKApp::StartUp(bool startedByReminder, const QString& dictionary) {
    if (startedByReminder && m_sound && !m_doc->settings.alarmFile.isEmpty())
        m_sound->PlayFile(m_doc->settings.alarmFile, CSoundPlayer::Async);
    if (!dictionary.isEmpty()) {
        if (!m_doc->OpenDictionary(QFileInfo(dictionary).absoluteFilePath()))
            m_doc->StartLesson();
    } else {
        m_doc->StartLesson();
    }
    m_frame->UpdateRecentFiles();
    m_frame->UpdateCommandState();
}
