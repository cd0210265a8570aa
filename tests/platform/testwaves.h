#pragma once

#include <QByteArray>
#include <QList>
#include <cmath>
#include <cstring>
#include <sndfile.h>

// Wave files for the sound tests, written by libsndfile into memory.
namespace testwaves {

struct MemoryFile {
    QByteArray bytes;
    sf_count_t position = 0;
};

inline sf_count_t Length(void* user) {
    return static_cast<MemoryFile*>(user)->bytes.size();
}

inline sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t base = whence == SEEK_SET   ? 0
                            : whence == SEEK_CUR ? file->position
                                                 : file->bytes.size();
    file->position = base + offset;
    return file->position;
}

inline sf_count_t Read(void* destination, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t n =
        std::max<sf_count_t>(0, std::min<sf_count_t>(count, file->bytes.size() - file->position));
    std::memcpy(destination, file->bytes.constData() + file->position, size_t(n));
    file->position += n;
    return n;
}

inline sf_count_t Write(const void* source, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    if (file->position + count > file->bytes.size())
        file->bytes.resize(qsizetype(file->position + count));
    std::memcpy(file->bytes.data() + file->position, source, size_t(count));
    file->position += count;
    return count;
}

inline sf_count_t Tell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

// Encodes interleaved samples as a file of the given libsndfile format
// (container | encoding); empty when libsndfile cannot write that format.
inline QByteArray Encode(int format, int channels, int rate, const QList<qint16>& samples) {
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    MemoryFile file;
    SF_INFO info{};
    info.format = format;
    info.channels = channels;
    info.samplerate = rate;
    SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (sound == nullptr)
        return QByteArray();
    const sf_count_t frames = samples.size() / channels;
    const bool written = sf_writef_short(sound, samples.constData(), frames) == frames;
    sf_close(sound);
    return written ? file.bytes : QByteArray();
}

// A sine of `hertz` at `amplitude` on the 16-bit scale; channel c of a
// multi-channel clip has the frequency multiplied by c + 1.
inline QList<qint16> Sine(int channels, int rate, int frames, double hertz = 440,
                          double amplitude = 12000) {
    QList<qint16> samples;
    samples.reserve(qsizetype(frames) * channels);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples.append(qint16(
                std::lround(amplitude * std::sin(2 * M_PI * hertz * (c + 1) * f / double(rate)))));
    return samples;
}

// A 16-bit PCM wave file.
inline QByteArray PcmWave(int channels, int rate, const QList<qint16>& samples) {
    return Encode(SF_FORMAT_WAV | SF_FORMAT_PCM_16, channels, rate, samples);
}

} // namespace testwaves
