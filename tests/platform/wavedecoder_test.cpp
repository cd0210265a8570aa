/*
 * Generates sine waves in memory, encodes them through the testwaves helpers and checks what the
 * decoder makes of the resulting images. The parameterised suite compares rate, channels, length
 * and samples with what went in, across lossless, companded and block encodings. The remaining
 * tests damage, shorten or replace a valid image: a refused one must leave the decoder empty,
 * while one cut inside its sample data must still give the frames that are left. The last test
 * does the same through the file system, where only a regular file may be opened.
 */
#include "wavedecoder.h"

#include "platform/testwaves.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Root of the summed squared differences over that of the original signal.
double RelativeError(const QList<qint16>& decoded, const QList<qint16>& original) {
    // The loop runs over the original, so decoded must hold at least as many samples; extra
    // padding at its end is ignored. The original must not be all zero, as its energy is the
    // divisor. The sums are doubles because squares of 16-bit samples soon exceed an int: three of
    // 30000 already make 2.7 billion.
    double error = 0;
    double signal = 0;
    for (qsizetype i = 0; i < original.size(); ++i) {
        const double d = double(decoded[i]) - original[i];
        error += d * d;
        signal += double(original[i]) * original[i];
    }
    return std::sqrt(error / signal);
}

struct EncodingCase {
    const char* name;
    int format;
    int channels;
    int rate;
    // How far the decoded signal may be from the original (RelativeError);
    // 0 for lossless encodings, which must give the samples back exactly.
    double tolerance;
    // Block encodings pad the last block with silence.
    int paddingFrames;
};

// GoogleTest finds this overload by argument lookup, so it must stay in the namespace of
// EncodingCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const EncodingCase& c, std::ostream* out) {
    *out << c.name;
}

class WaveDecoderEncodings : public testing::TestWithParam<EncodingCase> {};

TEST_P(WaveDecoderEncodings, DecodesWhatLibsndfileWrote) {
    const EncodingCase& c = GetParam();
    const qsizetype frames = 4000;
    // Every channel has a different frequency, so mixed-up channels show.
    const QList<qint16> original = testwaves::Sine(c.channels, c.rate, int(frames));
    const QByteArray image = testwaves::Encode(c.format, c.channels, c.rate, original);
    // An empty image means that the encoder lacks this format, so the case stops here instead of
    // blaming the decoder.
    ASSERT_FALSE(image.isEmpty()) << "libsndfile cannot write " << c.name;

    CWaveDecoder decoder;
    ASSERT_TRUE(decoder.Decode(image));
    EXPECT_EQ(decoder.SampleRate(), c.rate);
    EXPECT_EQ(decoder.Channels(), c.channels);
    EXPECT_EQ(decoder.Samples().size(), decoder.Frames() * c.channels);
    // Block encodings can only give more frames than were written, never fewer. For ImaAdpcmMono
    // this accepts 4000 to 4512 frames; with no padding the two bounds leave exactly 4000.
    EXPECT_GE(decoder.Frames(), frames);
    EXPECT_LE(decoder.Frames(), frames + c.paddingFrames);
    // This has to be an ASSERT: RelativeError indexes the decoded samples up to the original's
    // size and would run past a shorter list.
    ASSERT_GE(decoder.Samples().size(), original.size());
    if (c.tolerance == 0)
        EXPECT_EQ(decoder.Samples().mid(0, original.size()), original);
    else
        EXPECT_LT(RelativeError(decoder.Samples(), original), c.tolerance);
    // The duration rounds up to a whole millisecond. 4000 frames at 22050 Hz last 181.4 ms and
    // give 182, while at 8000 Hz they give exactly 500.
    EXPECT_EQ(decoder.DurationMs(), (decoder.Frames() * 1000 + c.rate - 1) / c.rate);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, WaveDecoderEncodings,
    testing::Values(
        EncodingCase{"Pcm16Mono", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 0, 0},
        EncodingCase{"Pcm16Stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 0, 0},
        EncodingCase{"Pcm24", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 48000, 0, 0},
        EncodingCase{"Float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 16000, 0, 0},
        EncodingCase{"WaveExtensible", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 2, 8000, 0, 0},
        EncodingCase{"PcmU8", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 11025, 0.03, 0},
        EncodingCase{"ULaw", SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000, 0.03, 0},
        EncodingCase{"ALaw", SF_FORMAT_WAV | SF_FORMAT_ALAW, 2, 8000, 0.03, 0},
        EncodingCase{"ImaAdpcmMono", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 8000, 0.1, 512},
        EncodingCase{"ImaAdpcmStereo", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 2, 22050, 0.1, 512},
        EncodingCase{"MsAdpcmMono", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 1, 11025, 0.03, 512},
        EncodingCase{"MsAdpcmStereo", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 2, 22050, 0.03, 512},
        EncodingCase{"Gsm610", SF_FORMAT_WAV | SF_FORMAT_GSM610, 1, 8000, 0.15, 512}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

QByteArray ValidWave() {
    return testwaves::PcmWave(1, 8000, testwaves::Sine(1, 8000, 800));
}

TEST(WaveDecoder, RefusesWhatIsNotAPlayableWave) {
    const QByteArray valid = ValidWave();
    // The edits below write at fixed offsets up to byte 27, and the cuts rely on a 44-byte header
    // with samples after it.
    ASSERT_GT(valid.size(), 44);
    QByteArray garbage(4096, '\0');
    // A fixed formula keeps the bytes the same on every run. The first one is 13, so the image
    // does not begin with the letter R of RIFF.
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919 + 13) % 251);
    QByteArray badFormatTag = valid;
    badFormatTag[20] = char(0x7F); // an encoding that does not exist
    badFormatTag[21] = char(0x7F);
    // The sample rate sits at byte 24 of the canonical header.
    const auto withRate = [&valid](quint32 rate) {
        QByteArray image = valid;
        for (int i = 0; i < 4; ++i)
            image[24 + i] = char((rate >> (8 * i)) & 0xFF);
        return image;
    };
    // Both limits are themselves accepted. With the cases one below and one above them, this pins
    // the exact edges of the range.
    ASSERT_TRUE(CWaveDecoder().Decode(withRate(CWaveDecoder::kMinSampleRate)));
    ASSERT_TRUE(CWaveDecoder().Decode(withRate(CWaveDecoder::kMaxSampleRate)));
    const QByteArray noFrames = testwaves::PcmWave(1, 8000, {});
    const QByteArray aiff = testwaves::Encode(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 8000,
                                              testwaves::Sine(1, 8000, 800));
    // A helper that failed would return an empty image, which is refused as well, and these two
    // cases would then pass without testing anything.
    ASSERT_FALSE(noFrames.isEmpty());
    ASSERT_FALSE(aiff.isEmpty());

    const struct {
        const char* name;
        QByteArray image;
    } cases[] = {
        {"empty", QByteArray()},
        {"garbage", garbage},
        {"riff header only", valid.left(12)},
        {"cut inside the format chunk", valid.left(30)},
        {"no frames", noFrames},
        {"unknown encoding", badFormatTag},
        {"rate too low", withRate(CWaveDecoder::kMinSampleRate - 1)},
        {"rate too high", withRate(CWaveDecoder::kMaxSampleRate + 1)},
        {"another container", aiff},
    };
    for (const auto& c : cases) {
        // A new decoder for each case, so the zeros come from this refusal alone.
        CWaveDecoder decoder;
        EXPECT_FALSE(decoder.Decode(c.image)) << c.name;
        EXPECT_EQ(decoder.Frames(), 0) << c.name;
        EXPECT_EQ(decoder.Channels(), 0) << c.name;
    }
}

TEST(WaveDecoder, PlaysWhatIsLeftOfACutClip) {
    const QList<qint16> original = testwaves::Sine(1, 8000, 800);
    const QByteArray valid = testwaves::PcmWave(1, 8000, original);
    // The cut falls on a frame boundary, at byte 644. The header still announces all 800 frames,
    // so the count of 300 has to come from the bytes present.
    const qsizetype kept = 44 + 2 * 300; // header and 300 of the 800 frames
    CWaveDecoder decoder;
    ASSERT_TRUE(decoder.Decode(valid.left(kept)));
    EXPECT_EQ(decoder.Frames(), 300);
    EXPECT_EQ(decoder.Samples(), original.mid(0, 300));
}

TEST(WaveDecoder, FailureClearsAnEarlierClip) {
    CWaveDecoder decoder;
    ASSERT_TRUE(decoder.Decode(ValidWave()));
    // The same decoder is used again on purpose: the rate and samples of the first clip must not
    // survive the refusal.
    EXPECT_FALSE(decoder.Decode("RIFF"));
    EXPECT_EQ(decoder.SampleRate(), 0);
    EXPECT_TRUE(decoder.Samples().isEmpty());
}

TEST(WaveDecoder, DecodesRegularFilesOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString wave = dir.filePath("Infbeg.wav");
    QFile file(wave);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(ValidWave()), ValidWave().size());
    // Closing flushes the buffered bytes, so the decoder reads the complete file.
    file.close();

    CWaveDecoder decoder;
    EXPECT_TRUE(decoder.DecodeFile(wave));
    EXPECT_EQ(decoder.Frames(), 800);
    EXPECT_FALSE(decoder.DecodeFile(dir.filePath("missing.wav")));
    EXPECT_FALSE(decoder.DecodeFile(dir.path()));
    EXPECT_FALSE(decoder.DecodeFile(QString()));
    // A device would be read for ever.
    if (QFile::exists("/dev/zero")) {
        EXPECT_FALSE(decoder.DecodeFile("/dev/zero"));
    }
}

} // namespace
