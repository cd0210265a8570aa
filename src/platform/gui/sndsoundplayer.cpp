#include "sndsoundplayer.h"

#include "pcmconverter.h"
#include "pcmsource.h"
#include "wavedecoder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <climits>

CSndSoundPlayer::CSndSoundPlayer() : m_alive(std::make_shared<bool>(true)) {}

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
    Release();
}

bool CSndSoundPlayer::IsPlaying() const {
    return m_sink != nullptr && m_sink->state() == QAudio::ActiveState;
}

bool CSndSoundPlayer::Play(const CWaveDecoder& clip, unsigned flags) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;

    QAudioFormat format;
    format.setSampleRate(clip.SampleRate());
    format.setChannelCount(clip.Channels());
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        format = device.preferredFormat();
    QByteArray pcm =
        CPcmConverter::Convert(clip.Samples(), clip.Channels(), clip.SampleRate(), format);
    if (pcm.isEmpty())
        return false;

    const bool async = (flags & Async) != 0;
    const quint64 generation = ++m_generation;
    m_source = std::make_unique<CPcmSource>(std::move(pcm), async && (flags & Loop));
    m_source->open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(device, format);
    // Queued, so that the sink is never released from inside its own signal.
    QObject::connect(
        m_sink.get(), &QAudioSink::stateChanged, &m_receiver,
        [this, generation](QAudio::State state) { OnStateChanged(generation, state); },
        Qt::QueuedConnection);
    m_sink->start(m_source.get());
    if (m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState) {
        Release();
        return false;
    }
    if (async)
        return true;

    // The sink goes idle once it has handed the whole clip to the device,
    // which may still be playing the end of it: wait out the clip's length.
    QElapsedTimer clock;
    clock.start();
    if (!Wait(clip.DurationMs() + kWaitMarginMs))
        return true;
    if (generation == m_generation && m_sink != nullptr && m_sink->state() == QAudio::IdleState &&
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
    // Idle: the clip has been handed to the device in full; the sink stays
    // until the next play or Stop() so that the last of it is not cut off.
    // Stopped: the device failed (it was unplugged, say).
    if (m_waitLoop != nullptr) {
        m_waitLoop->quit();
        m_waitLoop = nullptr;
    }
    if (state == QAudio::StoppedState)
        Release();
}

void CSndSoundPlayer::Release() {
    // Out of the members first, so that the player is idle whatever happens next.
    std::unique_ptr<QAudioSink> sink = std::move(m_sink);
    std::unique_ptr<CPcmSource> source = std::move(m_source);
    if (sink == nullptr)
        return;
    QObject::disconnect(sink.get(), nullptr, &m_receiver, nullptr);
    sink->stop();
    // A sink may run pending events while it is destroyed; that happens from
    // the event loop then, not in the middle of a play or Stop(). The source
    // goes with it, after it.
    if (source != nullptr)
        source.release()->setParent(sink.get());
    sink.release()->deleteLater();
}
