/*
 * Builds the output frame by frame: each output frame is placed between two input frames, its
 * channels are mapped from both and interpolated, and WriteSample turns the result into the
 * target's sample format. Values stay doubles on the 16-bit scale until that last step. Input that
 * already has the target's layout is copied without any of this.
 */
#include "pcmconverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

template <typename T> void Store(char* out, T value) {
    std::memcpy(out, &value, sizeof value);
}

// Writes one sample, given on the 16-bit scale, in the target's sample format.
void WriteSample(char* out, double value, QAudioFormat::SampleFormat format) {
    switch (format) {
    case QAudioFormat::UInt8:
        // Silence lies at 128 in unsigned 8-bit: -32768 becomes 0, while 32767 rounds up to 256
        // and is clamped to 255.
        Store(out, quint8(std::clamp(std::lround(value / 256.0) + 128, 0L, 255L)));
        break;
    case QAudioFormat::Int16:
        Store(out, qint16(std::clamp(std::lround(value), -32768L, 32767L)));
        break;
    case QAudioFormat::Int32:
        Store(out, qint32(std::clamp(std::llround(value * 65536.0), -2147483648LL, 2147483647LL)));
        break;
    case QAudioFormat::Float:
        Store(out, float(value / 32768.0));
        break;
    default:
        break;
    }
}

} // namespace

QByteArray CPcmConverter::Convert(const QList<qint16>& samples, int channels, int sampleRate,
                                  const QAudioFormat& target) {
    const int outChannels = target.channelCount();
    const int outRate = target.sampleRate();
    const QAudioFormat::SampleFormat format = target.sampleFormat();
    if (channels < 1 || sampleRate < 1 || outChannels < 1 || outRate < 1)
        return QByteArray();
    // Each format let through here has a case in WriteSample, which the uninitialized output
    // buffer relies on to be filled completely.
    if (format != QAudioFormat::UInt8 && format != QAudioFormat::Int16 &&
        format != QAudioFormat::Int32 && format != QAudioFormat::Float)
        return QByteArray();
    // The integer division drops an incomplete last frame.
    const qint64 inFrames = samples.size() / channels;
    if (inFrames == 0)
        return QByteArray();

    if (format == QAudioFormat::Int16 && outChannels == channels && outRate == sampleRate)
        return QByteArray(reinterpret_cast<const char*>(samples.constData()),
                          qsizetype(inFrames * channels * qsizetype(sizeof(qint16))));

    // Rounded up, so that even a one-frame clip gives at least one frame.
    const qint64 outFrames = (inFrames * outRate + sampleRate - 1) / sampleRate;
    const int bytesPerSample = target.bytesPerSample();
    QByteArray out(qsizetype(outFrames * outChannels * bytesPerSample), Qt::Uninitialized);
    char* cursor = out.data();

    const auto input = [&](qint64 frame, int channel) -> double {
        return samples[qsizetype(frame * channels + channel)];
    };
    // The value of output channel c in input frame f, after the channel mapping.
    const auto mapped = [&](qint64 frame, int channel) -> double {
        if (channels == 1)
            return input(frame, 0);
        // Two channels holding 1000 and 3000 give 2000.
        if (outChannels == 1) {
            double sum = 0;
            for (int c = 0; c < channels; ++c)
                sum += input(frame, c);
            return sum / channels;
        }
        return channel < channels ? input(frame, channel) : 0.0;
    };

    for (qint64 f = 0; f < outFrames; ++f) {
        // Position of this output frame in the input, in whole and fractional frames.
        const qint64 scaled = f * sampleRate;
        // From 22050 to 44100 Hz, output frame 1 has scaled 22050: input frame 0 with a fraction
        // of 0.5.
        const qint64 first = std::min(scaled / outRate, inFrames - 1);
        // Near the end both positions are the last input frame, so its value is held and nothing
        // past the samples is read.
        const qint64 second = std::min(first + 1, inFrames - 1);
        const double fraction = double(scaled % outRate) / outRate;
        for (int c = 0; c < outChannels; ++c) {
            const double a = mapped(first, c);
            const double value = fraction == 0.0 ? a : a + (mapped(second, c) - a) * fraction;
            WriteSample(cursor, value, format);
            cursor += bytesPerSample;
        }
    }
    return out;
}
