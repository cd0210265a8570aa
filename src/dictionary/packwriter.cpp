/*
 * Writes a pack front to back from a list of names and sizes that must be known before the first
 * clip arrives. Begin checks the list with Fits, opens one of two targets and sends the result of
 * Head through Write; each WriteClip then takes the same way, and Commit finishes. m_replacing
 * chooses the target, m_active says whether writing may go on, and m_next counts the clips taken.
 * A failed write or a clip of the wrong size ends in Fail, which drops the pack.
 */
#include "packwriter.h"

#include "soundpack.h"

#include <QFileInfo>
#include <limits>

namespace {

constexpr int64_t kMaxFileSize = std::numeric_limits<uint32_t>::max();

void PutU32(QByteArray& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

} // namespace

CPackWriter::CPackWriter(CStorageIo* io) : m_io(io), m_old(io), m_saver(io) {}

CPackWriter::~CPackWriter() {
    Abort();
}

bool CPackWriter::Fits(const QList<Entry>& entries, QString* why) {
    int64_t total = CSoundPack::kHeaderSize;
    for (const Entry& e : entries) {
        if (e.name.size() > CSoundPack::kMaxNameLength) {
            if (why)
                *why = QStringLiteral("the name %1 is longer than 255 bytes")
                           .arg(QString::fromLatin1(e.name.left(40)) + QStringLiteral("..."));
            return false;
        }
        if (e.size < 0 || e.size > kMaxFileSize) {
            if (why)
                *why = QStringLiteral("the clip of %1 is larger than 4 GiB")
                           .arg(QString::fromLatin1(e.name));
            return false;
        }
        // Leaving as soon as the sum passes the limit also keeps it from overflowing, since one
        // round adds little more than 4 GiB.
        total += e.name.size() + CSoundPack::kEntryOverhead + e.size;
        if (total > kMaxFileSize) {
            if (why)
                *why = QStringLiteral("the pack would be larger than 4 GiB");
            return false;
        }
    }
    if (entries.size() > qsizetype(std::numeric_limits<uint32_t>::max())) {
        if (why)
            *why = QStringLiteral("too many entries");
        return false;
    }
    return true;
}

QByteArray CPackWriter::Head(const QList<Entry>& entries) {
    QByteArray index;
    uint32_t offset = 0;
    for (const Entry& e : entries) {
        // One byte holds the length, so a name of 256 bytes would be stored as length 0; Fits has
        // to accept the list first.
        index.append(char(uint8_t(e.name.size())));
        index.append(e.name);
        PutU32(index, uint32_t(e.size));
        PutU32(index, offset);
        // Offsets count from the end of the index, not from the start of the file: clips of 10, 0
        // and 5 bytes get 0, 10 and 10.
        offset += uint32_t(e.size);
    }
    QByteArray head;
    PutU32(head, uint32_t(CSoundPack::kHeaderSize + index.size()));
    PutU32(head, uint32_t(entries.size()));
    PutU32(head, 0);
    PutU32(head, 0);
    return head + index;
}

bool CPackWriter::Fail(const QString& error) {
    // Kept before Abort, which closes m_old but leaves m_error alone.
    m_error = error;
    Abort();
    return false;
}

bool CPackWriter::Begin(const QString& path, const QList<Entry>& entries) {
    Abort();
    m_error.clear();
    m_path = path;
    QString why;
    if (!Fits(entries, &why))
        return Fail(path + QStringLiteral(": ") + why);
    m_sizes.clear();
    for (const Entry& e : entries)
        m_sizes.append(e.size);
    m_next = 0;
    m_written = 0;
    const QFileInfo target(path);
    m_replacing = target.exists();
    if (m_replacing) {
        // Opening the old pack rolls back a change of it that was cut short.
        if (!m_old.Open(path, CStorageFile::Mode::ReadWrite) || !m_old.BeginReplacement()) {
            m_error = m_old.ErrorString();
            m_old.Close();
            return false;
        }
    } else if (!m_saver.Begin(path)) {
        m_error = m_saver.Result().Describe();
        return false;
    }
    m_active = true;
    return Write(Head(entries));
}

bool CPackWriter::Write(QByteArrayView bytes) {
    if (!m_active)
        return false;
    if (m_replacing) {
        if (!m_old.WriteReplacement(m_written, bytes.data(), bytes.size()))
            return Fail(m_old.ErrorString());
    } else if (!m_saver.Write(bytes)) {
        return Fail(m_saver.Result().Describe());
    }
    // WriteReplacement needs an explicit position, so the head is counted here as well as the
    // clips.
    m_written += bytes.size();
    return true;
}

bool CPackWriter::WriteClip(QByteArrayView clip) {
    if (!m_active)
        return false;
    // The index is already written, so a clip of another length would shift the later ones away
    // from their stored offsets. An empty clip still needs its own call.
    if (m_next >= m_sizes.size() || clip.size() != m_sizes[m_next])
        return Fail(m_path +
                    QStringLiteral(": a clip changed its size while the pack was written"));
    ++m_next;
    return Write(clip);
}

bool CPackWriter::Commit() {
    if (!m_active)
        return false;
    if (m_next != m_sizes.size())
        return Fail(m_path + QStringLiteral(": not every clip was written"));
    // From here on Write, WriteClip and a second Commit return false, and Abort no longer touches
    // m_saver.
    m_active = false;
    if (m_replacing) {
        const bool done = m_old.CommitReplacement();
        if (!done)
            m_error = m_old.ErrorString();
        m_old.Close();
        return done;
    }
    if (!m_saver.Commit()) {
        m_error = m_saver.Result().Describe();
        return false;
    }
    return true;
}

void CPackWriter::Abort() {
    if (m_replacing) {
        m_old.AbortReplacement();
        m_old.Close();
    } else if (m_active) {
        m_saver.Abort();
    }
    m_active = false;
    m_replacing = false;
}
