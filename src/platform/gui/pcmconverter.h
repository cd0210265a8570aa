#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QList>

// Turns decoded 16-bit samples into the sample format, rate and channel count
// an output device takes. Rates are changed by linear interpolation; a mono
// clip goes to every output channel, several channels are mixed down to one
// by their average, and otherwise channel n goes to channel n (extra output
// channels stay silent).
class CPcmConverter {
public:
    // samples: `channels` interleaved samples per frame at `sampleRate`.
    // Returns the bytes in target's layout; empty when the input or the target
    // cannot be used (no channels, no rate, unknown sample format).
    static QByteArray Convert(const QList<qint16>& samples, int channels, int sampleRate,
                              const QAudioFormat& target);
};
