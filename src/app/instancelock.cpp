#include "instancelock.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file system that keeps no system locks (some network ones): the lock is
// taken on the file's word alone, as there is nothing better to go by.
bool NoSystemLocks(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
}

} // namespace

CInstanceLock::CInstanceLock(const QString& path) : m_path(path) {}

CInstanceLock::~CInstanceLock() {
    Unlock();
}

CInstanceLock::Result CInstanceLock::TryLock() {
    if (m_fd >= 0)
        return Result::Taken;
    const QByteArray native = QFile::encodeName(m_path);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            m_error = errno;
            return Result::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && !NoSystemLocks(errno)) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return Result::Held;
            m_error = error;
            return Result::Failed;
        }
        // A holder that let go removed the file between the open and the
        // lock: that lock is on a file no other start finds. Again, then.
        struct stat locked;
        struct stat named;
        if (::fstat(fd, &locked) != 0 || ::stat(native.constData(), &named) != 0 ||
            locked.st_dev != named.st_dev || locked.st_ino != named.st_ino) {
            ::close(fd);
            continue;
        }
        const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                  QCoreApplication::applicationName().toUtf8() + '\n' +
                                  QSysInfo::machineHostName().toUtf8() + '\n';
        if (::ftruncate(fd, 0) != 0 ||
            ::pwrite(fd, holder.constData(), size_t(holder.size()), 0) != holder.size()) {
            m_error = errno ? errno : ENOSPC;
            ::unlink(native.constData());
            ::close(fd);
            return Result::Failed;
        }
        m_fd = fd;
        return Result::Taken;
    }
    m_error = EAGAIN;
    return Result::Failed;
}

bool CInstanceLock::Holder(qint64& pid, QString& host) const {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = file.read(4096).split('\n');
    bool ok = false;
    pid = lines.value(0).toLongLong(&ok);
    host = QString::fromUtf8(lines.value(2));
    return ok && pid > 0;
}

void CInstanceLock::Unlock() {
    if (m_fd < 0)
        return;
    // Removed while still held, so that no other start takes the old file.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}
