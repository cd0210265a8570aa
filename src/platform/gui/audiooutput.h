#pragma once

#include <QAudio>
#include <QAudioFormat>
#include <QIODevice>
#include <functional>
#include <memory>

// Where the sound player sends decoded PCM: one play at a time, pulled from a
// source. The program plays on the default audio device (CQtAudioOutput);
// tests record what they are given.
class CAudioOutput {
public:
    using StateHandler = std::function<void(QAudio::State)>;

    virtual ~CAudioOutput() = default;

    // The format to play a clip of format `clip` in: `clip` itself when the
    // output takes it, else the output's preferred format; an invalid format
    // when there is no output.
    virtual QAudioFormat Format(const QAudioFormat& clip) const = 0;

    // Ends what was playing and starts pulling bytes in `format` from the open
    // source, which the output keeps until the next Start or Stop. When the
    // play goes idle (everything handed on) or stops (the output failed),
    // `changed` is told from the event loop, never from inside these calls; a
    // notice already under way when the play ends may still arrive. False when
    // the output refuses the play.
    virtual bool Start(std::unique_ptr<QIODevice> source, const QAudioFormat& format,
                       StateHandler changed) = 0;

    // Active while a play is pulled, idle once it is all handed on, stopped
    // when nothing plays.
    virtual QAudio::State State() const = 0;

    // Ends the play and lets its source go.
    virtual void Stop() = 0;
};
