#pragma once

#include "soundplayer.h"

#include <QList>

// Test double: keeps every request instead of playing it.
class CRecordingSoundPlayer : public CSoundPlayer {
public:
    struct Request {
        QByteArray clip; // empty for a file
        QString path;    // empty for a clip from memory
        unsigned flags = 0;
    };

    bool PlayMemory(const QByteArray& clip, unsigned flags) override
    {
        m_requests.append({clip, QString(), flags});
        return true;
    }
    bool PlayFile(const QString& path, unsigned flags) override
    {
        m_requests.append({QByteArray(), path, flags});
        return true;
    }
    void Stop() override { ++m_stops; }

    const QList<Request>& Requests() const { return m_requests; }
    int Stops() const { return m_stops; }
    void Clear() { m_requests.clear(); }

private:
    QList<Request> m_requests;
    int m_stops = 0;
};
