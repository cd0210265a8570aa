#pragma once

#include "soundplayer.h"

#include <QAudio>
#include <QObject>
#include <memory>

class CPcmSource;
class CWaveDecoder;
class QAudioSink;
class QEventLoop;

// Plays wave clips on the default audio output: libsndfile decodes them
// (CWaveDecoder), QAudioSink plays them, in the clip's own format when the
// device takes it and converted to the device's preferred format otherwise.
//
// Without Async a play returns when the clip has ended; meanwhile a local
// event loop keeps the windows painting (input waits until the play is over)
// and gives up after the clip's length plus kWaitMarginMs. With Async it
// returns at once. Loop repeats an asynchronous clip until Stop() or the next
// play; a synchronous one plays once. A new play stops the one before it,
// unless NoStop is given: then it fails while a clip is still playing.
//
// Failures return false and show nothing: no audio output device, a clip that
// CWaveDecoder refuses, a missing file. There is no default sound, so NoDefault
// changes nothing; Memory is implied by PlayMemory.
class CSndSoundPlayer : public CSoundPlayer {
public:
    static constexpr int kWaitMarginMs = 1000;

    CSndSoundPlayer();
    ~CSndSoundPlayer() override;
    CSndSoundPlayer(const CSndSoundPlayer&) = delete;
    CSndSoundPlayer& operator=(const CSndSoundPlayer&) = delete;

    bool PlayMemory(const QByteArray& clip, unsigned flags) override;
    bool PlayFile(const QString& path, unsigned flags) override;
    void Stop() override;

    // True while a clip is being played (a looping one until it is stopped).
    bool IsPlaying() const;

private:
    bool Play(const CWaveDecoder& clip, unsigned flags);
    // Runs a local event loop for at most ms milliseconds, or until the sink
    // goes idle or stops, or Stop(). False when the player was destroyed meanwhile.
    bool Wait(qint64 ms);
    void OnStateChanged(quint64 generation, QAudio::State state);
    void Release();

    // Receives the sink's notifications; declared first so that it goes last.
    QObject m_receiver;
    std::unique_ptr<CPcmSource> m_source;
    std::unique_ptr<QAudioSink> m_sink;
    // The local event loop of a synchronous play, while it waits.
    QEventLoop* m_waitLoop = nullptr;
    // Counts plays and stops; notifications of an earlier one are ignored.
    quint64 m_generation = 0;
    // Cleared by the destructor, for a synchronous play whose player is
    // destroyed while it waits.
    std::shared_ptr<bool> m_alive;
};
