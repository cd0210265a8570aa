#pragma once

#include "audiooutput.h"
#include "soundplayer.h"

#include <QAudio>
#include <memory>

class CWaveDecoder;
class QEventLoop;

// Plays wave clips on an audio output (the default device unless another is
// given): libsndfile decodes them (CWaveDecoder), the output plays them, in the
// clip's own format when it takes it and converted to its preferred format
// otherwise.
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
    explicit CSndSoundPlayer(std::unique_ptr<CAudioOutput> output);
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
    // Runs a local event loop for at most ms milliseconds, or until the output
    // goes idle or stops, or Stop(). False when the player was destroyed meanwhile.
    bool Wait(qint64 ms);
    void OnStateChanged(quint64 generation, QAudio::State state);

    std::unique_ptr<CAudioOutput> m_output;
    // The local event loop of a synchronous play, while it waits.
    QEventLoop* m_waitLoop = nullptr;
    // Counts plays and stops; notifications of an earlier one are ignored.
    quint64 m_generation = 0;
    // Cleared by the destructor, for a synchronous play whose player is
    // destroyed while it waits.
    std::shared_ptr<bool> m_alive;
};
