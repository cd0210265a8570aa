#pragma once

#include <QByteArray>
#include <QString>

// Plays wave clips. The desktop program decodes and plays them; having no audio
// device is not an error. Tests record what would have been played.
class CSoundPlayer {
public:
    // Play flags as the handheld's PlaySound took them; only these matter here.
    enum Flag : unsigned {
        Sync = 0x0000,
        Async = 0x0001,
        NoDefault = 0x0002,
        Memory = 0x0004,
        Loop = 0x0008,
        NoStop = 0x0010,
    };

    virtual ~CSoundPlayer() = default;
    // Plays a complete wave file image held in memory.
    virtual bool PlayMemory(const QByteArray& clip, unsigned flags) = 0;
    // Plays a wave file.
    virtual bool PlayFile(const QString& path, unsigned flags) = 0;
    // Stops what is playing.
    virtual void Stop() = 0;
};
