#pragma once

#include "filesaver.h"
#include "storagefile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <cstdint>

class CStorageIo;

// Writes a whole new pack (the container of sound packs and picture packs) in
// one pass: the header, the index of every entry, then the clips back to back
// in the order of the index. The pack goes into a temporary file beside the
// target and is renamed over it only when every byte is written and synced,
// so the target is the old pack or the new one, never a mixture. An
// interrupted change of the old pack (its journal) is undone first, so that
// the journal cannot later be applied to the new file.
class CPackWriter {
public:
    struct Entry {
        QByteArray name; // the key, at most 255 bytes
        int64_t size = 0;
    };

    explicit CPackWriter(CStorageIo* io = nullptr);
    ~CPackWriter();
    CPackWriter(const CPackWriter&) = delete;
    CPackWriter& operator=(const CPackWriter&) = delete;

    // The header and index of a pack holding entries of these sizes, the clips
    // following in the same order.
    static QByteArray Head(const QList<Entry>& entries);
    // Whether such a pack can be written: every name at most 255 bytes and the
    // whole file within 32-bit positions. Otherwise why says what is wrong.
    static bool Fits(const QList<Entry>& entries, QString* why);

    // Starts the new pack at path and writes its head.
    bool Begin(const QString& path, const QList<Entry>& entries);
    // The next clip: exactly the size its entry announced.
    bool WriteClip(QByteArrayView clip);
    // Puts the new pack in place once every clip is written.
    bool Commit();
    // Leaves the old file as it was.
    void Abort();

    // The last failure, one line naming the file.
    const QString& ErrorString() const { return m_error; }

private:
    bool Write(QByteArrayView bytes);
    bool Fail(const QString& error);

    CStorageIo* m_io;
    QString m_path;
    // An existing pack is replaced through its storage file (which undid an
    // interrupted change when it opened); a new one through a file saver.
    CStorageFile m_old;
    CFileSaver m_saver;
    bool m_replacing = false;
    bool m_active = false;
    int64_t m_written = 0;
    QList<int64_t> m_sizes;
    qsizetype m_next = 0;
    QString m_error;
};
