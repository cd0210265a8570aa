#pragma once

#include "soundplayer.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The program's sound player. The playing itself (libsndfile, Qt Multimedia
// and the sound server's client library) lives in the module "zorvik-sound.so"
// and is loaded on the first play: the libraries it needs would otherwise be
// loaded and set up at every start, before the window could show.
//
// Until Resume, asynchronous plays wait and the last one asked for starts
// then: the first word's sound need not hold up the window's first paint.
// A waiting play counts as playing (NoStop refuses a new one) and as played.
// Synchronous plays are not held.
class CSoundModulePlayer : public CSoundPlayer {
public:
    // Makes the player that plays; null with the reason when there is none.
    using Factory = std::function<std::unique_ptr<CSoundPlayer>(QString& error)>;

    // With no factory the module is looked for beside the program.
    explicit CSoundModulePlayer(Factory make = Factory());
    ~CSoundModulePlayer() override;
    CSoundModulePlayer(const CSoundModulePlayer&) = delete;
    CSoundModulePlayer& operator=(const CSoundModulePlayer&) = delete;

    bool PlayMemory(const QByteArray& clip, unsigned flags) override;
    bool PlayFile(const QString& path, unsigned flags) override;
    void Stop() override;

    void Hold();
    void Resume();

    // Loads the module: installed, it lies in the program's library folder;
    // in the build tree, where the build put it.
    static std::unique_ptr<CSoundPlayer> LoadModule(QString& error);

private:
    // A play asked for: a clip in memory or a file.
    struct Request {
        bool file = false;
        QByteArray clip;
        QString path;
        unsigned flags = 0;
    };
    bool Play(Request request);
    static bool Send(CSoundPlayer& player, const Request& request);

    // The player that plays, made on first use; null when it cannot be (said
    // once on standard error: the program goes on without sound).
    CSoundPlayer* Player();
    // Whether a play with these flags waits for Resume.
    bool Holds(unsigned flags) const;

    Factory m_make;
    std::unique_ptr<CSoundPlayer> m_player;
    bool m_tried = false;
    bool m_held = false;
    // The asynchronous play asked for while held.
    std::optional<Request> m_waiting;
};
