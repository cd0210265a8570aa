#pragma once

#include "audiooutput.h"

#include <QList>
#include <QObject>
#include <QTimer>

// Test double: an audio output that takes the formats it is told to and keeps
// the bytes of every play. A play's source is read at once, up to kPullLimit
// bytes: one that runs dry before goes idle (from the event loop), one that
// still gives bytes there (a looping clip) stays active until it is stopped.
class CRecordingAudioOutput : public CAudioOutput {
public:
    static constexpr qint64 kPullLimit = 1 << 16;

    struct Play {
        QAudioFormat format;
        QByteArray bytes;
        bool ranDry = false;
    };

    // With no device every format is invalid.
    bool device = true;
    // Formats taken as they are; every valid one when empty.
    QList<QAudioFormat> supported;
    // What the output offers for a format it does not take.
    QAudioFormat preferred;
    // Refuses every play (the device is busy, say).
    bool refuse = false;

    QAudioFormat Format(const QAudioFormat& clip) const override {
        if (!device)
            return QAudioFormat();
        return supported.isEmpty() || supported.contains(clip) ? clip : preferred;
    }

    bool Start(std::unique_ptr<QIODevice> source, const QAudioFormat& format,
               StateHandler changed) override {
        Stop();
        ++m_starts;
        if (refuse || !device || !format.isValid() || source == nullptr)
            return false;
        Play play{format, QByteArray(), false};
        char chunk[4096];
        while (play.bytes.size() < kPullLimit) {
            const qint64 n = source->read(chunk, sizeof chunk);
            if (n <= 0) {
                play.ranDry = true;
                break;
            }
            play.bytes.append(chunk, qsizetype(n));
        }
        m_plays.append(play);
        m_source = std::move(source);
        m_changed = std::move(changed);
        m_state = QAudio::ActiveState;
        if (play.ranDry)
            Notify(QAudio::IdleState);
        return true;
    }

    QAudio::State State() const override { return m_state; }

    void Stop() override {
        if (m_state != QAudio::StoppedState)
            ++m_stops;
        m_state = QAudio::StoppedState;
        m_source.reset();
        m_changed = nullptr;
    }

    // The device fails in the middle of the play.
    void Fail() { Notify(QAudio::StoppedState); }

    const QList<Play>& Plays() const { return m_plays; }
    // Plays asked for, refused ones included.
    int Starts() const { return m_starts; }
    // Plays ended by Stop() (by the player, or by the next play).
    int Stops() const { return m_stops; }

private:
    void Notify(QAudio::State state) {
        const int play = m_starts;
        QTimer::singleShot(0, &m_context, [this, play, state] {
            if (play != m_starts || !m_changed)
                return;
            m_state = state;
            const StateHandler changed = m_changed; // the handler may stop the play
            changed(state);
        });
    }

    QObject m_context;
    std::unique_ptr<QIODevice> m_source;
    StateHandler m_changed;
    QAudio::State m_state = QAudio::StoppedState;
    QList<Play> m_plays;
    int m_starts = 0;
    int m_stops = 0;
};
