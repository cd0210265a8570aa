#pragma once

#include "audiooutput.h"

#include <QObject>

class QAudioSink;

// The default audio device, through QAudioSink.
class CQtAudioOutput : public CAudioOutput {
public:
    CQtAudioOutput();
    ~CQtAudioOutput() override;
    CQtAudioOutput(const CQtAudioOutput&) = delete;
    CQtAudioOutput& operator=(const CQtAudioOutput&) = delete;

    QAudioFormat Format(const QAudioFormat& clip) const override;
    bool Start(std::unique_ptr<QIODevice> source, const QAudioFormat& format,
               StateHandler changed) override;
    QAudio::State State() const override;
    void Stop() override;

private:
    // Receives the sink's notifications; declared first so that it goes last.
    QObject m_receiver;
    std::unique_ptr<QIODevice> m_source;
    std::unique_ptr<QAudioSink> m_sink;
};
