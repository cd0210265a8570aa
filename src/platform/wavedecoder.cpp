#include "wavedecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cstring>
#include <limits>
#include <sndfile.h>
#include <vector>

namespace {

// libsndfile reads the image through these callbacks; nothing is copied.
struct MemoryReader {
    const QByteArray* bytes = nullptr;
    sf_count_t position = 0;
};

sf_count_t ReaderLength(void* user) {
    return static_cast<MemoryReader*>(user)->bytes->size();
}

sf_count_t ReaderSeek(sf_count_t offset, int whence, void* user) {
    auto* reader = static_cast<MemoryReader*>(user);
    sf_count_t base = 0;
    switch (whence) {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = reader->position;
        break;
    case SEEK_END:
        base = reader->bytes->size();
        break;
    default:
        return -1;
    }
    // Offsets come from the file's own headers: refuse what would overflow or
    // lead before the start instead of trusting them.
    if (offset > 0 && base > std::numeric_limits<sf_count_t>::max() - offset)
        return -1;
    const sf_count_t target = base + offset;
    if (target < 0)
        return -1;
    reader->position = target;
    return target;
}

sf_count_t ReaderRead(void* destination, sf_count_t count, void* user) {
    auto* reader = static_cast<MemoryReader*>(user);
    const sf_count_t size = reader->bytes->size();
    if (count <= 0 || reader->position >= size)
        return 0;
    const sf_count_t n = std::min(count, size - reader->position);
    std::memcpy(destination, reader->bytes->constData() + reader->position, size_t(n));
    reader->position += n;
    return n;
}

sf_count_t ReaderWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t ReaderTell(void* user) {
    return static_cast<MemoryReader*>(user)->position;
}

} // namespace

bool CWaveDecoder::Decode(const QByteArray& image) {
    Clear();
    if (image.isEmpty())
        return false;
    SF_VIRTUAL_IO io{ReaderLength, ReaderSeek, ReaderRead, ReaderWrite, ReaderTell};
    MemoryReader reader{&image, 0};
    SF_INFO info{};
    return Read(sf_open_virtual(&io, SFM_READ, &info, &reader), info);
}

bool CWaveDecoder::DecodeFile(const QString& path) {
    Clear();
    // Only regular files: reading a pipe or a device such as /dev/zero would
    // never end.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return false;
    // libsndfile reads the file where it needs to; it is not loaded whole.
    SF_INFO format{};
    return Read(sf_open(QFile::encodeName(path).constData(), SFM_READ, &format), format);
}

bool CWaveDecoder::Read(SNDFILE* file, const SF_INFO& info) {
    if (file == nullptr)
        return false;
    const auto closeFile = qScopeGuard([file] { sf_close(file); });

    const int container = info.format & SF_FORMAT_TYPEMASK;
    if (container != SF_FORMAT_WAV && container != SF_FORMAT_WAVEX)
        return false;
    if (info.channels < 1 || info.samplerate < kMinSampleRate || info.samplerate > kMaxSampleRate)
        return false;

    // Read in pieces until libsndfile has no more: the frame count in the
    // header is not trusted for the size of anything.
    const sf_count_t chunkFrames = std::max(1, 16384 / info.channels);
    std::vector<short> chunk(size_t(chunkFrames) * size_t(info.channels));
    QList<qint16> samples;
    for (;;) {
        const sf_count_t frames = sf_readf_short(file, chunk.data(), chunkFrames);
        if (frames <= 0)
            break;
        samples.append(QList<qint16>(chunk.cbegin(), chunk.cbegin() + frames * info.channels));
    }
    if (samples.isEmpty())
        return false;

    m_sampleRate = info.samplerate;
    m_channels = info.channels;
    m_samples = std::move(samples);
    return true;
}

void CWaveDecoder::Clear() {
    m_sampleRate = 0;
    m_channels = 0;
    m_samples.clear();
}

qint64 CWaveDecoder::DurationMs() const {
    if (m_sampleRate <= 0)
        return 0;
    return (qint64(Frames()) * 1000 + m_sampleRate - 1) / m_sampleRate;
}
