#include "qtaudiooutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

CQtAudioOutput::CQtAudioOutput() = default;

CQtAudioOutput::~CQtAudioOutput() {
    Stop();
}

QAudioFormat CQtAudioOutput::Format(const QAudioFormat& clip) const {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return QAudioFormat();
    return device.isFormatSupported(clip) ? clip : device.preferredFormat();
}

bool CQtAudioOutput::Start(std::unique_ptr<QIODevice> source, const QAudioFormat& format,
                           StateHandler changed) {
    Stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !format.isValid() || source == nullptr)
        return false;
    m_source = std::move(source);
    m_sink = std::make_unique<QAudioSink>(device, format);
    // Queued, so that the sink is never released from inside its own signal.
    QObject::connect(
        m_sink.get(), &QAudioSink::stateChanged, &m_receiver,
        [changed = std::move(changed)](QAudio::State state) {
            if (changed)
                changed(state);
        },
        Qt::QueuedConnection);
    m_sink->start(m_source.get());
    if (m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState) {
        Stop();
        return false;
    }
    return true;
}

QAudio::State CQtAudioOutput::State() const {
    return m_sink != nullptr ? m_sink->state() : QAudio::StoppedState;
}

void CQtAudioOutput::Stop() {
    // Out of the members first, so that the output is idle whatever happens next.
    std::unique_ptr<QAudioSink> sink = std::move(m_sink);
    std::unique_ptr<QIODevice> source = std::move(m_source);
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
