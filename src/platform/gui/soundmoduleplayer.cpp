/*
 * Forwards plays to a player that a loadable module makes, putting off the loading until a play
 * needs it. Play first checks the request against one already waiting, then either parks it in
 * m_waiting while a hold is on or fetches the player and passes the request to Send. Resume ends
 * the hold and sends the parked request, while Stop drops it.
 */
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
    // Stays the installed path when neither candidate is a file, so the error then reported comes
    // from trying that one.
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
        // Set before the attempt, so a failed load is not repeated: later plays find m_player null
        // and return false.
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
    return Play({false, clip, QString(), flags});
}

bool CSoundModulePlayer::PlayFile(const QString& path, unsigned flags) {
    return Play({true, QByteArray(), path, flags});
}

bool CSoundModulePlayer::Play(Request request) {
    if ((request.flags & NoStop) && m_waiting)
        return false;
    if (Holds(request.flags)) {
        // Drops an earlier waiting request and stops the current player, so the newly parked play
        // replaces both.
        Stop();
        m_waiting = std::move(request);
        return true;
    }
    // A play that is not held also replaces the waiting one, which would otherwise still start at
    // Resume.
    m_waiting.reset();
    CSoundPlayer* player = Player();
    return player && Send(*player, request);
}

bool CSoundModulePlayer::Send(CSoundPlayer& player, const Request& request) {
    return request.file ? player.PlayFile(request.path, request.flags)
                        : player.PlayMemory(request.clip, request.flags);
}

void CSoundModulePlayer::Stop() {
    m_waiting.reset();
    // Uses m_player rather than Player(), so that stopping does not load the module.
    if (m_player)
        m_player->Stop();
}

void CSoundModulePlayer::Hold() {
    m_held = true;
}

void CSoundModulePlayer::Resume() {
    m_held = false;
    std::optional<Request> waiting = std::exchange(m_waiting, std::nullopt);
    if (!waiting)
        return;
    if (CSoundPlayer* player = Player())
        Send(*player, *waiting);
}
