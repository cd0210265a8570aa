/*
 * Keeps the original bytes of a file in a second file so that an interrupted change can be undone.
 * Create writes a checksummed header, Save appends records of bytes about to be overwritten, and
 * Sync makes both durable; the change itself may start only after Sync has succeeded. RollBack
 * works from the journal on disk alone, without the object's state, and checks the records before
 * it writes to the file. Each journal draws its own random salt, which goes into the CRC of its
 * records, so bytes left from another journal do not pass as records of this one.
 */
#include "storagejournal.h"

#include "storageio.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>

namespace {

// Create writes only this format; RollBack still reads the one below.
constexpr char kMagic[8] = {'Z', 'V', 'K', 'J', 'R', 'N', 'L', '2'};
constexpr char kFirstMagic[8] = {'Z', 'V', 'K', 'J', 'R', 'N', 'L', '1'};

// CRC-32 (the polynomial of zlib and PNG), eight bytes a step.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

// Table 0 is the usual byte-at-a-time table. Entry i of table s is the effect of byte i followed
// by s zero bytes, which lets Crc32 replace eight dependent steps with eight lookups.
constexpr CrcTables MakeTables() {
    CrcTables t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; ++i) {
        for (int s = 1; s < 8; ++s)
            t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    }
    return t;
}

constexpr CrcTables kCrc = MakeTables();

// Stores the lowest byte first whatever the machine's byte order: 0x0102 becomes 02 01 00 00.
void PutLE32(char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

void PutLE64(char* p, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

uint32_t GetLE32(const char* p) {
    uint32_t v = 0;
    // The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended over the higher
    // bits where char is signed.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uint8_t(p[i]);
    return v;
}

uint64_t GetLE64(const char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | uint8_t(p[i]);
    return v;
}

// Covers the salt, then the 12 bytes of position and length but not the CRC field after them, then
// the data.
uint32_t RecordCrc(uint32_t salt, const char* head, const char* data, int64_t len) {
    char saltBytes[4];
    PutLE32(saltBytes, salt);
    uint32_t crc = CStorageJournal::Crc32(0, saltBytes, 4);
    crc = CStorageJournal::Crc32(crc, head, 12);
    return CStorageJournal::Crc32(crc, data, size_t(len));
}

} // namespace

// Inverting on entry and on exit lets calls be chained: passing the result for one piece as crc
// for the next gives the CRC of both joined. The first call takes 0.
uint32_t CStorageJournal::Crc32(uint32_t crc, const void* data, size_t len) {
    const auto* p = static_cast<const unsigned char*>(data);
    crc = ~crc;
    while (len >= 8) {
        // p[0] has seven more bytes after it in this step and so uses table 7, while p[7] uses
        // table 0.
        const uint32_t a = crc ^ (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                  uint32_t(p[3]) << 24);
        crc = kCrc[7][a & 0xFF] ^ kCrc[6][(a >> 8) & 0xFF] ^ kCrc[5][(a >> 16) & 0xFF] ^
              kCrc[4][a >> 24] ^ kCrc[3][p[4]] ^ kCrc[2][p[5]] ^ kCrc[1][p[6]] ^ kCrc[0][p[7]];
        p += 8;
        len -= 8;
    }
    while (len-- > 0)
        crc = kCrc[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// The journal file itself stays on disk, where a later open can still roll back from it.
CStorageJournal::~CStorageJournal() {
    Close();
}

// An error of 0 becomes EIO, so a failure never leaves m_error looking like success.
bool CStorageJournal::Failed(int error) {
    m_error = error ? error : EIO;
    return false;
}

void CStorageJournal::Close() {
    if (m_fd >= 0)
        m_io->Close(m_fd);
    m_fd = -1;
}

bool CStorageJournal::Create(const QString& path, int fd, int64_t originalLength, mode_t mode) {
    Close();
    m_path = path;
    m_error = 0;
    if (originalLength < 0 || originalLength > kMaxLength)
        return Failed(EFBIG);
    char header[kHeaderSize] = {};
    const int64_t identity = std::min(originalLength, kIdentitySize);
    int error = 0;
    // Read before the journal is opened, so that a failed read neither creates a journal nor
    // truncates one already there.
    if (!m_io->PreadFull(fd, header + 24, identity, 0, &error))
        return Failed(error);
    m_fd = m_io->Open(QFile::encodeName(path).constData(),
                      O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
    if (m_fd < 0)
        return Failed(errno);
    m_salt = QRandomGenerator::global()->generate();
    std::memcpy(header, kMagic, sizeof kMagic);
    PutLE64(header + 8, uint64_t(originalLength));
    PutLE32(header + 16, m_salt);
    PutLE32(header + 20, uint32_t(identity));
    // The CRC covers everything before its own four bytes, including the zeros left when the file
    // is too short to fill the identity.
    PutLE32(header + kHeaderSize - 4, Crc32(0, header, kHeaderSize - 4));
    if (!m_io->PwriteFull(m_fd, header, kHeaderSize, 0, &error)) {
        Close();
        return Failed(error);
    }
    m_end = kHeaderSize;
    m_unsynced = true;
    // The journal's name must survive a crash as well as its bytes, so the first Sync has to reach
    // the folder too.
    m_folderUnsynced = true;
    return true;
}

// Must run before the range is changed, as it copies what the file holds now. The range has to lie
// inside the file, since reading past the end fails.
bool CStorageJournal::Save(int fd, int64_t pos, int64_t len) {
    if (m_fd < 0)
        return Failed(EBADF);
    if (len <= 0)
        return true;
    try {
        m_buffer.resize(size_t(kRecordHeadSize + std::min(len, kMaxRecordData)));
    } catch (const std::bad_alloc&) {
        return Failed(ENOMEM);
    }
    while (len > 0) {
        const int64_t take = std::min(len, kMaxRecordData);
        char* head = m_buffer.data();
        char* data = head + kRecordHeadSize;
        int error = 0;
        if (!m_io->PreadFull(fd, data, take, pos, &error))
            return Failed(error);
        PutLE64(head, uint64_t(pos));
        PutLE32(head + 8, uint32_t(take));
        PutLE32(head + 12, RecordCrc(m_salt, head, data, take));
        if (!m_io->PwriteFull(m_fd, head, kRecordHeadSize + take, m_end, &error))
            return Failed(error);
        // Moves on only after a full write, so a record that failed halfway is overwritten by the
        // next one.
        m_end += kRecordHeadSize + take;
        pos += take;
        len -= take;
        m_unsynced = true;
    }
    return true;
}

// Each flag is cleared only once its own sync has succeeded, so a later call repeats just what is
// still owed.
bool CStorageJournal::Sync() {
    if (m_fd < 0)
        return Failed(EBADF);
    if (m_unsynced && m_io->Fdatasync(m_fd) != 0)
        return Failed(errno);
    m_unsynced = false;
    int error = 0;
    if (m_folderUnsynced && !SyncFolder(*m_io, m_path, &error))
        return Failed(error);
    m_folderUnsynced = false;
    return true;
}

bool CStorageJournal::Remove() {
    Close();
    int error = 0;
    if (!RemoveFile(*m_io, m_path, &error))
        return Failed(error);
    return true;
}

bool CStorageJournal::RemoveFile(CStorageIo& io, const QString& path, int* error) {
    if (io.Unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT) {
        *error = errno;
        return false;
    }
    // Synced even when the file was already gone: a removal lost in a crash would bring the
    // journal back, and the next open would undo a finished change.
    return SyncFolder(io, path, error);
}

bool CStorageJournal::SyncFolder(CStorageIo& io, const QString& path, int* error) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = io.Open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    const bool synced = io.Fsync(fd) == 0;
    // Kept at once, because Close may change errno.
    const int reason = errno;
    io.Close(fd);
    // EINVAL means that the folder cannot be synced on this file system, which is not counted as a
    // failure.
    if (!synced && reason != EINVAL) {
        *error = reason;
        return false;
    }
    return true;
}

// Makes two passes over the records, the first only checking and the second writing, so a journal
// that does not match leaves the file untouched. A mismatch returns false with error 0, which
// tells it from a failed system call. The journal is not removed here, so an interrupted roll-back
// can be run again.
bool CStorageJournal::RollBack(CStorageIo& io, const QString& path, int fd, Found* found,
                               int* error) {
    *found = Found::Nothing;
    const int journal = io.Open(QFile::encodeName(path).constData(),
                                O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0);
    // A journal is never a link; one is not followed (nor waited for when it is a FIFO).
    if (journal < 0) {
        if (errno == ENOENT)
            return true;
        *error = errno;
        return false;
    }
    struct Closer {
        CStorageIo& io;
        int fd;
        ~Closer() { io.Close(fd); }
    } closer{io, journal};

    struct stat st;
    if (io.Fstat(journal, &st) != 0) {
        *error = errno;
        return false;
    }
    *found = Found::Torn;
    const int64_t size = st.st_size;
    // The journal is synced before the file is changed, so one cut short here means that the
    // change had not begun and there is nothing to undo.
    if (!S_ISREG(st.st_mode) || size < kFirstFormatHeaderSize)
        return true;
    char header[kHeaderSize] = {};
    if (!io.PreadFull(journal, header, std::min(size, kHeaderSize), 0, error))
        return false;
    // The first format has no identity of its file; it is checked by its
    // length alone, as it always was.
    const bool first = std::memcmp(header, kFirstMagic, sizeof kFirstMagic) == 0;
    const int64_t headerSize = first ? kFirstFormatHeaderSize : kHeaderSize;
    const uint64_t originalLength = GetLE64(header + 8);
    const int64_t identity = first ? 0 : int64_t(GetLE32(header + 20));
    // The limits on the length and the identity keep the casts below in range and the identity
    // inside start.
    if ((!first && std::memcmp(header, kMagic, sizeof kMagic) != 0) || size < headerSize ||
        GetLE32(header + headerSize - 4) != Crc32(0, header, size_t(headerSize - 4)) ||
        originalLength > uint64_t(kMaxLength) || identity > kIdentitySize ||
        identity > int64_t(originalLength))
        return true;
    const int64_t length = int64_t(originalLength);
    const uint32_t salt = GetLE32(header + 16);
    *found = Found::Journal;
    if (io.Fstat(fd, &st) != 0) {
        *error = errno;
        return false;
    }
    const int64_t fileSize = st.st_size;

    // The file's first bytes as the roll-back would leave them: those of the
    // file now, with what the records saved of them put back.
    char start[kIdentitySize] = {};
    if (!io.PreadFull(fd, start, std::min(identity, fileSize), 0, error))
        return false;

    // Walks the records up to the first one that does not check out, writing
    // them back when apply is set; gives the bytes they hold past the file's
    // present end, or -1 when the journal or the file cannot be read or written.
    std::vector<char> buffer;
    auto walk = [&](bool apply) -> int64_t {
        int64_t beyond = 0;
        int64_t pos = headerSize;
        while (size - pos >= kRecordHeadSize) {
            char head[kRecordHeadSize];
            if (!io.PreadFull(journal, head, kRecordHeadSize, pos, error))
                return -1;
            const uint64_t at = GetLE64(head);
            const int64_t len = GetLE32(head + 8);
            // The end of the record is tested by subtraction, so a huge position cannot overflow.
            // With length 10000, a record at 8192 may hold at most 1808 bytes.
            if (len < 1 || len > kMaxRecordData || len > size - pos - kRecordHeadSize ||
                at > uint64_t(length) || int64_t(at) > length - len)
                break;
            try {
                buffer.resize(size_t(len));
            } catch (const std::bad_alloc&) {
                *error = ENOMEM;
                return -1;
            }
            if (!io.PreadFull(journal, buffer.data(), len, pos + kRecordHeadSize, error))
                return -1;
            // A record only partly written was not yet synced, so the change it was to guard had
            // not begun; the walk ends here without an error.
            if (RecordCrc(salt, head, buffer.data(), len) != GetLE32(head + 12))
                break;
            if (apply && !io.PwriteFull(fd, buffer.data(), len, int64_t(at), error))
                return -1;
            if (!apply && int64_t(at) < identity)
                std::memcpy(start + at, buffer.data(),
                            size_t(std::min<int64_t>(len, identity - int64_t(at))));
            // Counts only what lies past the present end: with fileSize 5000, a record of 4096
            // bytes at 4096 adds 8192 - 5000 = 3192, and one wholly inside adds 0.
            beyond +=
                std::max<int64_t>(0, int64_t(at) + len - std::max<int64_t>(int64_t(at), fileSize));
            pos += kRecordHeadSize + len;
        }
        return beyond;
    };
    // A file shorter than its original length was cut by the change, and
    // every byte cut was saved before the cut: a journal that does not hold
    // them does not belong to this file. It is left for the user to look at.
    const int64_t beyond = walk(false);
    if (beyond < 0)
        return false;
    // For length 12000 and fileSize 8000 the records must supply at least 4000 bytes. A file that
    // kept its length or grew is judged by its first bytes alone.
    if ((length > fileSize && beyond < length - fileSize) ||
        std::memcmp(start, header + 24, size_t(identity)) != 0) {
        *found = Found::Mismatch;
        *error = 0;
        return false;
    }
    if (walk(true) < 0)
        return false;
    // Cuts off whatever the change added past the old length. The sync must succeed before the
    // journal may go, or a crash could lose both the restored bytes and the means to restore them.
    if (io.Ftruncate(fd, off_t(length)) != 0 || io.Fdatasync(fd) != 0) {
        *error = errno;
        return false;
    }
    return true;
}
