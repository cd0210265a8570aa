#pragma once

#include <QByteArray>
#include <QIODevice>

// Serves a block of PCM bytes to an audio sink that pulls its data; when
// looping, it starts again from the beginning for as long as it is read.
class CPcmSource : public QIODevice {
public:
    CPcmSource(QByteArray pcm, bool loop);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool IsLooping() const { return m_loop; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QByteArray m_pcm;
    qint64 m_position = 0;
    bool m_loop;
};
