/*
 * Reads, writes and moves bytes at absolute positions of one regular file through POSIX calls.
 * Opening sets the descriptor, the known size and the write permission together, and closing
 * resets them. The known size is the bound for reads and moves, so operations that change the
 * file's length update it. A failing call records its kind and errno and returns false; a later
 * success does not clear that record, so look at it only right after a false return.
 */
#include "storagefile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<char, FreeDeleter>;

// Uses malloc so that a lack of memory comes back as null and can be reported as a failure. At
// least 1 byte is asked for, because malloc(0) may return null without having failed.
Buffer Allocate(int64_t size)
{
    return Buffer(static_cast<char*>(std::malloc(static_cast<size_t>(std::max<int64_t>(size, 1)))));
}

} // namespace

CStorageFile::~CStorageFile()
{
    Close();
}

bool CStorageFile::Open(const QString& path, Mode mode)
{
    Close();
    m_path = path;
    m_failure = Failure::None;
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::ReadOnly:
        flags |= O_RDONLY;
        break;
    case Mode::ReadWrite:
        flags |= O_RDWR;
        break;
    case Mode::Create:
        flags |= O_RDWR | O_CREAT | O_TRUNC;
        break;
    }
    const QByteArray native = path.toLocal8Bit();
    int fd = ::open(native.constData(), flags, 0644);
    if (fd < 0)
        return Fail(Failure::Open, errno);
    // open() accepts a directory for reading, so the kind of file is checked separately. The
    // members are set only after this check, which leaves the object closed when opening fails.
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int error = errno ? errno : EISDIR;
        if (S_ISDIR(st.st_mode))
            error = EISDIR;
        ::close(fd);
        return Fail(Failure::Open, error);
    }
    m_fd = fd;
    m_size = st.st_size;
    m_writable = mode != Mode::ReadOnly;
    return true;
}

void CStorageFile::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_size = 0;
    m_writable = false;
}

bool CStorageFile::Fail(Failure failure, int error)
{
    m_failure = failure;
    m_errno = error;
    return false;
}

bool CStorageFile::ReadAt(int64_t pos, void* data, int64_t len)
{
    if (m_fd < 0)
        return Fail(Failure::Read, EBADF);
    // Comparing len with m_size - pos avoids the overflow that pos + len could have. With size
    // 100, pos 90 and len 20, 20 > 10 fails as Range.
    if (pos < 0 || len < 0 || pos > m_size || len > m_size - pos)
        return Fail(Failure::Range, 0);
    char* out = static_cast<char*>(data);
    while (len > 0) {
        ssize_t got = ::pread(m_fd, out, static_cast<size_t>(len), pos);
        if (got < 0 && errno == EINTR)
            continue;
        // A result of 0 means the file ends before m_size, so it became shorter after the size was
        // taken. That counts as EIO.
        if (got <= 0)
            return Fail(Failure::Read, got < 0 ? errno : EIO);
        out += got;
        pos += got;
        len -= got;
    }
    return true;
}

bool CStorageFile::WriteAt(int64_t pos, const void* data, int64_t len)
{
    if (m_fd < 0 || !m_writable)
        return Fail(Failure::Write, EBADF);
    if (pos < 0 || len < 0)
        return Fail(Failure::Range, 0);
    const char* in = static_cast<const char*>(data);
    int64_t at = pos;
    int64_t left = len;
    while (left > 0) {
        ssize_t put = ::pwrite(m_fd, in, static_cast<size_t>(left), at);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            // Keep the size we know in step with the file after a partial write.
            struct stat st;
            if (::fstat(m_fd, &st) == 0)
                m_size = st.st_size;
            return Fail(Failure::Write, put < 0 ? errno : ENOSPC);
        }
        in += put;
        at += put;
        left -= put;
    }
    // With size 100, 10 bytes at 95 give 105, while 10 bytes at 20 leave 100.
    m_size = std::max(m_size, pos + len);
    return true;
}

bool CStorageFile::Resize(int64_t size)
{
    if (m_fd < 0 || !m_writable)
        return Fail(Failure::Write, EBADF);
    if (size < 0)
        return Fail(Failure::Range, 0);
    if (::ftruncate(m_fd, size) != 0)
        return Fail(Failure::Write, errno);
    m_size = size;
    return true;
}

bool CStorageFile::Sync()
{
    if (m_fd < 0)
        return Fail(Failure::Write, EBADF);
    if (::fsync(m_fd) != 0)
        return Fail(Failure::Write, errno);
    return true;
}

bool CStorageFile::OpenGap(int64_t p, int64_t k)
{
    if (k == 0)
        return true;
    if (p < 0 || k < 0 || p > m_size)
        return Fail(Failure::Range, 0);
    // The buffer comes before the resize, so running out of memory leaves the file unchanged.
    const int64_t chunk = std::max(k, kMinChunk);
    Buffer buffer = Allocate(chunk);
    if (!buffer)
        return Fail(Failure::Memory, ENOMEM);
    const int64_t oldEnd = m_size;
    if (!Resize(oldEnd + k))
        return false;
    // Move back to front so that every chunk is read before it is overwritten.
    int64_t end = oldEnd;
    // With size 3000, p 500 and k 20, the ranges 1976..3000, 952..1976 and 500..952 move in that
    // order. A failure midway returns with the file already longer and partly moved.
    while (end > p) {
        int64_t len = std::min(chunk, end - p);
        int64_t from = end - len;
        if (!ReadAt(from, buffer.get(), len) || !WriteAt(from + k, buffer.get(), len))
            return false;
        end = from;
    }
    return true;
}

bool CStorageFile::CloseGap(int64_t p, int64_t k)
{
    if (k == 0)
        return true;
    if (k < 0 || p < k || p > m_size)
        return Fail(Failure::Range, 0);
    const int64_t chunk = std::max(k, kMinChunk);
    Buffer buffer = Allocate(chunk);
    if (!buffer)
        return Fail(Failure::Memory, ENOMEM);
    const int64_t oldEnd = m_size;
    // Front to back, since the target lies before the source: with size 3000, p 520 and k 20,
    // 520..1544 goes to 500 first. The file is cut only after the whole tail has been copied.
    for (int64_t from = p; from < oldEnd;) {
        int64_t len = std::min(chunk, oldEnd - from);
        if (!ReadAt(from, buffer.get(), len) || !WriteAt(from - k, buffer.get(), len))
            return false;
        from += len;
    }
    return Resize(oldEnd - k);
}

QString CStorageFile::ErrorString() const
{
    QString what;
    switch (m_failure) {
    case Failure::None:
        return QString();
    case Failure::Open:
        what = QStringLiteral("cannot open: ");
        break;
    case Failure::Read:
        what = QStringLiteral("cannot read: ");
        break;
    case Failure::Write:
        what = QStringLiteral("cannot write: ");
        break;
    case Failure::Memory:
        return m_path + QStringLiteral(": out of memory");
    case Failure::Range:
        return m_path + QStringLiteral(": position outside the file (damaged file)");
    }
    return m_path + QStringLiteral(": ") + what + QString::fromLocal8Bit(std::strerror(m_errno));
}
