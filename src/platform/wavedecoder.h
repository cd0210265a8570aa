#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// libsndfile's handles (sndfile.h), declared as it declares them.
struct sf_private_tag;
struct SF_INFO;

// Decodes a wave file into interleaved 16-bit samples with libsndfile: PCM of
// any width, float, IMA and MS ADPCM, GSM 6.10, u-law, a-law and whatever else
// libsndfile reads from a WAV container. Other containers are refused, as the
// clips of the packs and the reminder sound are wave files.
class CWaveDecoder {
public:
    // Sample rates outside these are taken for a damaged header: played as
    // they are, such a clip would take hours or need gigabytes when resampled.
    static constexpr int kMinSampleRate = 1000;
    static constexpr int kMaxSampleRate = 384000;

    // Decodes a complete wave file image. False for anything that is not a wave
    // file holding at least one frame at a sample rate within the limits; the
    // decoder is empty then.
    bool Decode(const QByteArray& image);
    // Reads and decodes a regular file. False for a missing file, a directory,
    // a device or a pipe, and for whatever Decode refuses.
    bool DecodeFile(const QString& path);
    void Clear();

    int SampleRate() const { return m_sampleRate; }
    int Channels() const { return m_channels; }
    qsizetype Frames() const { return m_channels > 0 ? m_samples.size() / m_channels : 0; }
    // Channels() samples per frame, frame after frame.
    const QList<qint16>& Samples() const { return m_samples; }
    // Playing time in milliseconds, rounded up.
    qint64 DurationMs() const;

private:
    // Takes the samples of an opened file (null: it could not be opened) and
    // closes it.
    bool Read(sf_private_tag* file, const SF_INFO& info);

    int m_sampleRate = 0;
    int m_channels = 0;
    QList<qint16> m_samples;
};
