#include "sndsoundplayer.h"

#include "pcmconverter.h"
#include "pcmsource.h"
#include "qtaudiooutput.h"
#include "wavedecoder.h"

#include <QAudioFormat>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <climits>

CSndSoundPlayer::CSndSoundPlayer() : CSndSoundPlayer(std::make_unique<CQtAudioOutput>()) {}

CSndSoundPlayer::CSndSoundPlayer(std::unique_ptr<CAudioOutput> output)
    : m_output(std::move(output)), m_alive(std::make_shared<bool>(true)) {}

CSndSoundPlayer::~CSndSoundPlayer() {
    *m_alive = false;
    Stop();
}

bool CSndSoundPlayer::PlayMemory(const QByteArray& clip, unsigned flags) {
    if ((flags & NoStop) && IsPlaying())
        return false;
    Stop();
    CWaveDecoder decoder;
    if (!decoder.Decode(clip))
        return false;
    return Play(decoder, flags);
}

bool CSndSoundPlayer::PlayFile(const QString& path, unsigned flags) {
    if ((flags & NoStop) && IsPlaying())
        return false;
    Stop();
    CWaveDecoder decoder;
    if (!decoder.DecodeFile(path))
        return false;
    return Play(decoder, flags);
}

void CSndSoundPlayer::Stop() {
    ++m_generation;
    if (m_waitLoop != nullptr) {
        m_waitLoop->quit();
        m_waitLoop = nullptr;
    }
    m_output->Stop();
}

bool CSndSoundPlayer::IsPlaying() const {
    return m_output->State() == QAudio::ActiveState;
}

bool CSndSoundPlayer::Play(const CWaveDecoder& clip, unsigned flags) {
    QAudioFormat wanted;
    wanted.setSampleRate(clip.SampleRate());
    wanted.setChannelCount(clip.Channels());
    wanted.setSampleFormat(QAudioFormat::Int16);
    const QAudioFormat format = m_output->Format(wanted);
    if (!format.isValid())
        return false; // no output device
    QByteArray pcm =
        CPcmConverter::Convert(clip.Samples(), clip.Channels(), clip.SampleRate(), format);
    if (pcm.isEmpty())
        return false;

    const bool async = (flags & Async) != 0;
    const quint64 generation = ++m_generation;
    auto source = std::make_unique<CPcmSource>(std::move(pcm), async && (flags & Loop));
    source->open(QIODevice::ReadOnly);
    if (!m_output->Start(std::move(source), format, [this, generation](QAudio::State state) {
            OnStateChanged(generation, state);
        }))
        return false;
    if (async)
        return true;

    // The output goes idle once it has handed the whole clip to the device,
    // which may still be playing the end of it: wait out the clip's length.
    QElapsedTimer clock;
    clock.start();
    if (!Wait(clip.DurationMs() + kWaitMarginMs))
        return true;
    if (generation == m_generation && m_output->State() == QAudio::IdleState &&
        clock.elapsed() < clip.DurationMs()) {
        if (!Wait(clip.DurationMs() - clock.elapsed()))
            return true;
    }
    // Still going after the clip's length and the margin: the device does not
    // keep up, so the clip is cut here rather than left playing.
    if (generation == m_generation && IsPlaying())
        Stop();
    return true;
}

bool CSndSoundPlayer::Wait(qint64 ms) {
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(int(std::clamp<qint64>(ms, 0, INT_MAX)));
    m_waitLoop = &loop;
    const std::shared_ptr<bool> alive = m_alive;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!*alive)
        return false;
    if (m_waitLoop == &loop)
        m_waitLoop = nullptr;
    return true;
}

void CSndSoundPlayer::OnStateChanged(quint64 generation, QAudio::State state) {
    if (generation != m_generation || state == QAudio::ActiveState)
        return;
    // Idle: the clip has been handed to the device in full; the play stays
    // until the next one or Stop() so that the last of it is not cut off.
    // Stopped: the device failed (it was unplugged, say).
    if (m_waitLoop != nullptr) {
        m_waitLoop->quit();
        m_waitLoop = nullptr;
    }
    if (state == QAudio::StoppedState)
        m_output->Stop();
}
