/*
 * Copies bytes out of one PCM block from a read position that goes back to the start when looping.
 */
#include "pcmsource.h"

#include <algorithm>
#include <cstring>

CPcmSource::CPcmSource(QByteArray pcm, bool loop) : m_pcm(std::move(pcm)), m_loop(loop) {}

qint64 CPcmSource::bytesAvailable() const {
    // A looping source reports the whole block wherever its position is.
    const qint64 own = m_loop ? m_pcm.size() : m_pcm.size() - m_position;
    return own + QIODevice::bytesAvailable();
}

qint64 CPcmSource::readData(char* data, qint64 maxSize) {
    const qint64 size = m_pcm.size();
    qint64 done = 0;
    // The size check keeps an empty looping block from spinning here forever.
    while (done < maxSize && size > 0) {
        if (m_position >= size) {
            if (!m_loop)
                break;
            m_position = 0;
        }
        const qint64 n = std::min(maxSize - done, size - m_position);
        std::memcpy(data + done, m_pcm.constData() + m_position, size_t(n));
        m_position += n;
        done += n;
    }
    return done;
}

qint64 CPcmSource::writeData(const char*, qint64) {
    return -1;
}
