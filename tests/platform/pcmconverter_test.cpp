/*
 * Checks the conversion of 16-bit clips to another audio format, and the QIODevice that hands out
 * sound bytes once or in a loop. Format() describes the target and Values() reads the converted
 * bytes back as numbers, so results compare as plain lists. Samples are interleaved, one value for
 * each channel in turn, so a frame holds as many values as there are channels. Input or targets
 * that cannot be used give an empty array.
 */
#include "pcmconverter.h"
#include "pcmsource.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

QAudioFormat Format(int rate, int channels, QAudioFormat::SampleFormat sampleFormat) {
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(sampleFormat);
    return format;
}

// Copies the bytes, so their alignment does not matter. A remainder smaller than one T is dropped:
// five bytes give two qint16 values.
template <typename T> QList<T> Values(const QByteArray& bytes) {
    QList<T> values(bytes.size() / qsizetype(sizeof(T)));
    std::memcpy(values.data(), bytes.constData(), size_t(values.size()) * sizeof(T));
    return values;
}

TEST(PcmConverter, KeepsTheClipsOwnFormat) {
    // Three stereo frames that include both ends of the 16-bit range; with nothing to convert,
    // each value must come back exactly.
    const QList<qint16> samples{0, 1000, -1000, 32767, -32768, 5};
    const QByteArray out =
        CPcmConverter::Convert(samples, 2, 8000, Format(8000, 2, QAudioFormat::Int16));
    EXPECT_EQ(Values<qint16>(out), samples);
}

// The average of 100 and 300 is 200. The pair of -32768 adds up to -65536, which does not fit 16
// bits, so the sum needs a wider type.
TEST(PcmConverter, MapsChannels) {
    // Mono to stereo: both channels.
    EXPECT_EQ(Values<qint16>(CPcmConverter::Convert({100, -200}, 1, 8000,
                                                    Format(8000, 2, QAudioFormat::Int16))),
              (QList<qint16>{100, 100, -200, -200}));
    // Stereo to mono: the average.
    EXPECT_EQ(Values<qint16>(CPcmConverter::Convert({100, 300, -32768, -32768}, 2, 8000,
                                                    Format(8000, 1, QAudioFormat::Int16))),
              (QList<qint16>{200, -32768}));
    // Stereo to four channels: the first two, the others silent.
    EXPECT_EQ(Values<qint16>(CPcmConverter::Convert({100, 300}, 2, 8000,
                                                    Format(8000, 4, QAudioFormat::Int16))),
              (QList<qint16>{100, 300, 0, 0}));
}

TEST(PcmConverter, ChangesTheRateByInterpolation) {
    const QList<qint16> up = Values<qint16>(
        CPcmConverter::Convert({0, 1000, 2000}, 1, 8000, Format(16000, 1, QAudioFormat::Int16)));
    // At twice the rate the output frames fall on input positions 0, 0.5, 1, 1.5, 2 and 2.5.
    // Position 0.5 lies halfway between 0 and 1000 and gives 500; 2.5 is past the last sample,
    // which is held at 2000.
    EXPECT_EQ(up, (QList<qint16>{0, 500, 1000, 1500, 2000, 2000}));
    const QList<qint16> down = Values<qint16>(CPcmConverter::Convert(
        {0, 1, 2, 3, 4, 5, 6, 7, 8}, 1, 48000, Format(16000, 1, QAudioFormat::Int16)));
    // 48000 / 16000 = 3, so the output frames fall on input positions 0, 3 and 6.
    EXPECT_EQ(down, (QList<qint16>{0, 3, 6}));
    // 8000 to 44100 Hz: the clip keeps its length.
    const QByteArray long44 = CPcmConverter::Convert(QList<qint16>(8000, 7), 1, 8000,
                                                     Format(44100, 1, QAudioFormat::Int16));
    // One second in, one second out: 44100 frames of two bytes.
    EXPECT_EQ(long44.size(), 44100 * 2);
    // A single frame still gives a frame.
    EXPECT_EQ(CPcmConverter::Convert({42}, 1, 44100, Format(8000, 1, QAudioFormat::Int16)).size(),
              2);
}

TEST(PcmConverter, WritesEverySampleFormat) {
    const QList<qint16> samples{0, 16384, -32768, 32767};
    // Silence is 128 in unsigned 8-bit sound. 16384 / 256 = 64 gives 192, -32768 gives 0, and
    // 32767 ends at 127 + 128 = 255.
    EXPECT_EQ(Values<quint8>(
                  CPcmConverter::Convert(samples, 1, 8000, Format(8000, 1, QAudioFormat::UInt8))),
              (QList<quint8>{128, 192, 0, 255}));
    // The factor 65536 moves the 16 bits into the upper half; -32768 * 65536 is exactly the
    // smallest qint32.
    EXPECT_EQ(Values<qint32>(
                  CPcmConverter::Convert(samples, 1, 8000, Format(8000, 1, QAudioFormat::Int32))),
              (QList<qint32>{0, 16384 * 65536, -32768 * 65536, 32767 * 65536}));
    const QList<float> floats = Values<float>(
        CPcmConverter::Convert(samples, 1, 8000, Format(8000, 1, QAudioFormat::Float)));
    ASSERT_EQ(floats.size(), 4);
    EXPECT_FLOAT_EQ(floats[0], 0.0f);
    EXPECT_FLOAT_EQ(floats[1], 0.5f);
    EXPECT_FLOAT_EQ(floats[2], -1.0f);
    // 32767 / 32768 is just under 1, hence the tolerance.
    EXPECT_NEAR(floats[3], 1.0f, 1e-4);
}

TEST(PcmConverter, RefusesUnusableInputAndTargets) {
    // A usable target, so the four refusals that take it come from the input alone.
    const QAudioFormat good = Format(8000, 1, QAudioFormat::Int16);
    EXPECT_TRUE(CPcmConverter::Convert({}, 1, 8000, good).isEmpty());
    EXPECT_TRUE(CPcmConverter::Convert({1}, 2, 8000, good).isEmpty()); // not a whole frame
    EXPECT_TRUE(CPcmConverter::Convert({1, 2}, 0, 8000, good).isEmpty());
    EXPECT_TRUE(CPcmConverter::Convert({1, 2}, 1, 0, good).isEmpty());
    EXPECT_TRUE(CPcmConverter::Convert({1, 2}, 1, 8000, QAudioFormat()).isEmpty());
    EXPECT_TRUE(
        CPcmConverter::Convert({1, 2}, 1, 8000, Format(8000, 1, QAudioFormat::Unknown)).isEmpty());
}

TEST(PcmSource, ServesTheBytesOnceThenNothing) {
    CPcmSource source("abcdef", false);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(source.bytesAvailable(), 6);
    EXPECT_EQ(source.read(4), "abcd");
    // Only two of the six bytes are left, so a read may give less than was asked for.
    EXPECT_EQ(source.read(4), "ef");
    EXPECT_EQ(source.bytesAvailable(), 0);
    EXPECT_TRUE(source.read(4).isEmpty());
}

TEST(PcmSource, LoopingStartsAgainFromTheBeginning) {
    CPcmSource source("abc", true);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(source.read(8), "abcabcab");
    // The first read ended after 8 bytes, two into the third round of "abc", so this one goes on
    // with c and then wraps to a.
    EXPECT_EQ(source.read(2), "ca");
    EXPECT_GT(source.bytesAvailable(), 0);

    // Nothing to loop: no endless loop either.
    CPcmSource empty(QByteArray(), true);
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    EXPECT_TRUE(empty.read(8).isEmpty());
}

} // namespace
