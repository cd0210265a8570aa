#include "soundmoduleplayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>
#include <utility>

namespace {

// The module's one entry point: a new player, owned by the caller.
using CreatePlayer = CSoundPlayer* (*)();
constexpr const char* kEntryPoint = "ZorvikCreateSoundPlayer";

} // namespace

CSoundModulePlayer::CSoundModulePlayer(Factory make)
    : m_make(make ? std::move(make) : Factory(&CSoundModulePlayer::LoadModule)) {}

CSoundModulePlayer::~CSoundModulePlayer() = default;

std::unique_ptr<CSoundPlayer> CSoundModulePlayer::LoadModule(QString& error) {
    const QStringList candidates = {
        QCoreApplication::applicationDirPath() + QStringLiteral("/" ZORVIK_SOUND_MODULE_INSTALLED),
        QStringLiteral(ZORVIK_SOUND_MODULE_BUILT),
    };
    QString path = candidates.first();
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            break;
        }
    }
    // The module stays loaded for as long as the program runs.
    QLibrary module(path);
    const auto create = reinterpret_cast<CreatePlayer>(module.resolve(kEntryPoint));
    if (!create) {
        error = module.errorString();
        return nullptr;
    }
    return std::unique_ptr<CSoundPlayer>(create());
}

CSoundPlayer* CSoundModulePlayer::Player() {
    if (!m_tried) {
        m_tried = true;
        QString error;
        m_player = m_make(error);
        if (!m_player)
            std::fprintf(stderr, "zorvik: no sound: %s\n", qPrintable(error));
    }
    return m_player.get();
}

bool CSoundModulePlayer::Holds(unsigned flags) const {
    // A play that must not cut off another goes to the player that may be
    // playing one (the reminder's chime, played before the hold).
    return m_held && (flags & Async) && !((flags & NoStop) && m_player);
}

bool CSoundModulePlayer::PlayMemory(const QByteArray& clip, unsigned flags) {
    if ((flags & NoStop) && m_waiting)
        return false;
    if (Holds(flags)) {
        Stop();
        m_waiting = true;
        m_waitingFile = false;
        m_waitingClip = clip;
        m_waitingFlags = flags;
        return true;
    }
    m_waiting = false;
    CSoundPlayer* player = Player();
    return player && player->PlayMemory(clip, flags);
}

bool CSoundModulePlayer::PlayFile(const QString& path, unsigned flags) {
    if ((flags & NoStop) && m_waiting)
        return false;
    if (Holds(flags)) {
        Stop();
        m_waiting = true;
        m_waitingFile = true;
        m_waitingPath = path;
        m_waitingFlags = flags;
        return true;
    }
    m_waiting = false;
    CSoundPlayer* player = Player();
    return player && player->PlayFile(path, flags);
}

void CSoundModulePlayer::Stop() {
    m_waiting = false;
    m_waitingClip.clear();
    m_waitingPath.clear();
    if (m_player)
        m_player->Stop();
}

void CSoundModulePlayer::Hold() {
    m_held = true;
}

void CSoundModulePlayer::Resume() {
    m_held = false;
    if (!m_waiting)
        return;
    const QByteArray clip = std::exchange(m_waitingClip, QByteArray());
    const QString path = std::exchange(m_waitingPath, QString());
    m_waiting = false;
    if (CSoundPlayer* player = Player())
        m_waitingFile ? player->PlayFile(path, m_waitingFlags)
                      : player->PlayMemory(clip, m_waitingFlags);
}
