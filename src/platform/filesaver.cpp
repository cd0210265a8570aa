/*
 * Replaces a file as a whole: the new contents go to a temporary file, which is synced and then
 * renamed over the old one, so a failure before the rename leaves the old file as it was. The
 * order of calls is Begin, Write as often as needed, then Commit; Save does it in one go. m_fd is
 * -1 while no temporary file is open, and Abort closes and removes an open one. After a failure,
 * Write and Commit return false and keep the first error in m_outcome until the next Begin.
 */
#include "filesaver.h"

#include "storageio.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>

namespace {

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

} // namespace

QString CFileSaver::Outcome::Describe() const {
    QString what;
    switch (step) {
    case Step::None:
        return QString();
    case Step::Create:
        what = QStringLiteral("cannot create its temporary file ") + TemporaryPath(path);
        break;
    case Step::Write:
        what = QStringLiteral("cannot write");
        break;
    case Step::Mode:
        what = QStringLiteral("cannot keep its permissions");
        break;
    case Step::Sync:
        what = QStringLiteral("cannot write to the disk");
        break;
    case Step::Rename:
        what = QStringLiteral("cannot replace the old file");
        break;
    case Step::SyncFolder:
        what = QStringLiteral("saved, but its folder cannot be written to the disk");
        break;
    }
    return path + QStringLiteral(": ") + what + QStringLiteral(": ") +
           QString::fromLocal8Bit(std::strerror(error ? error : EIO));
}

CFileSaver::CFileSaver(CStorageIo* io) : m_io(io ? io : &CStorageIo::System()) {}

CFileSaver::~CFileSaver() {
    Abort();
}

bool CFileSaver::Fail(Step step, int error) {
    m_outcome.step = step;
    m_outcome.error = error ? error : EIO;
    // When the folder sync fails the new file is already in place, so there is nothing to take
    // back, though the caller still gets false.
    if (step != Step::SyncFolder)
        Abort();
    return false;
}

bool CFileSaver::Begin(const QString& path) {
    // Has to come before m_outcome is reset, because Abort finds an earlier temporary file by the
    // path held there.
    Abort();
    m_outcome = Outcome();
    m_outcome.path = path;
    m_keepMode = -1;
    m_oldSize = -1;
    // O_NONBLOCK keeps the open from hanging on a pipe. Anything but a regular file leaves mode
    // and size at -1, as a missing file does.
    const int old = m_io->Open(Native(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (old >= 0) {
        struct stat st;
        if (m_io->Fstat(old, &st) == 0 && S_ISREG(st.st_mode)) {
            m_keepMode = int(st.st_mode & 07777);
            m_oldSize = int64_t(st.st_size);
        }
        m_io->Close(old);
    }
    // Opened for reading too, because SameAsOld reads it back. Where no old mode is kept, the file
    // has 0666 less the umask.
    m_fd = m_io->Open(Native(TemporaryPath(path)).constData(),
                      O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (m_fd < 0)
        return Fail(Step::Create, errno);
    m_size = 0;
    return true;
}

bool CFileSaver::Write(QByteArrayView bytes) {
    if (m_fd < 0)
        return m_outcome.Ok() ? Fail(Step::Write, EBADF) : false;
    const char* in = bytes.data();
    int64_t left = bytes.size();
    while (left > 0) {
        // m_size is both the count written so far and the next offset: if 60 of 100 bytes go in,
        // the next turn puts 40 at offset 60.
        const ssize_t put = m_io->Pwrite(m_fd, in, size_t(left), off_t(m_size));
        if (put < 0 && errno == EINTR)
            continue;
        // A write that takes nothing and reports no error is treated as a full disk, since trying
        // again could loop for ever.
        if (put <= 0)
            return Fail(Step::Write, put < 0 ? errno : ENOSPC);
        in += put;
        left -= put;
        m_size += put;
    }
    return true;
}

bool CFileSaver::SameAsOld() {
    if (m_oldSize != m_size)
        return false;
    // O_NOFOLLOW makes the open fail on a symbolic link, which therefore counts as different.
    const int old = m_io->Open(Native(m_outcome.path).constData(),
                               O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0);
    if (old < 0)
        return false;
    constexpr size_t kChunk = 64 * 1024;
    std::unique_ptr<char[]> mine(new char[kChunk]);
    std::unique_ptr<char[]> theirs(new char[kChunk]);
    bool same = true;
    for (int64_t at = 0; same && at < m_size;) {
        const size_t want = size_t(std::min<int64_t>(int64_t(kChunk), m_size - at));
        // A short or failed read counts as a difference, which costs no more than a write. 150000
        // bytes are compared in chunks of 65536, 65536 and 18928.
        same = m_io->Pread(m_fd, mine.get(), want, off_t(at)) == ssize_t(want) &&
               m_io->Pread(old, theirs.get(), want, off_t(at)) == ssize_t(want) &&
               std::memcmp(mine.get(), theirs.get(), want) == 0;
        at += int64_t(want);
    }
    // A file that grew meanwhile is not the same.
    char more;
    same = same && m_io->Pread(old, &more, 1, off_t(m_size)) == 0;
    m_io->Close(old);
    return same;
}

bool CFileSaver::Commit() {
    if (m_fd < 0)
        return m_outcome.Ok() ? Fail(Step::Write, EBADF) : false;
    // Saving what the file already holds would only cost syncs (settings and
    // logs are saved at every close, most often unchanged).
    if (SameAsOld()) {
        Abort();
        return true;
    }
    if (m_keepMode >= 0 && m_io->Fchmod(m_fd, mode_t(m_keepMode)) != 0)
        return Fail(Step::Mode, errno);
    if (m_io->Fdatasync(m_fd) != 0)
        return Fail(Step::Sync, errno);
    // Some file systems report a failed write only when the file is closed.
    const int fd = m_fd;
    // Cleared first so that the descriptor is not closed twice. From here on Abort does nothing,
    // so the failure paths below remove the temporary file themselves.
    m_fd = -1;
    if (m_io->Close(fd) != 0 && errno != EINTR) {
        const int error = errno;
        m_io->Unlink(Native(TemporaryPath(m_outcome.path)).constData());
        m_outcome.step = Step::Sync;
        m_outcome.error = error;
        return false;
    }
    const QString temp = TemporaryPath(m_outcome.path);
    if (m_io->Rename(Native(temp).constData(), Native(m_outcome.path).constData()) != 0) {
        // Kept before Unlink, which may change errno.
        const int error = errno;
        m_io->Unlink(Native(temp).constData());
        m_outcome.step = Step::Rename;
        m_outcome.error = error;
        return false;
    }
    // The rename is durable only once the folder is.
    const int folder = m_io->Open(Native(QFileInfo(m_outcome.path).absolutePath()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder < 0)
        return Fail(Step::SyncFolder, errno);
    const bool synced = m_io->Fsync(folder) == 0;
    const int error = errno;
    m_io->Close(folder);
    // A file system that cannot sync a folder at all gives EINVAL: nothing more can be done.
    if (!synced && error != EINVAL)
        return Fail(Step::SyncFolder, error);
    return true;
}

void CFileSaver::Abort() {
    // Nothing is open after a finished Commit, so the destructor can call this without harm to the
    // saved file.
    if (m_fd < 0)
        return;
    m_io->Close(m_fd);
    m_fd = -1;
    m_io->Unlink(Native(TemporaryPath(m_outcome.path)).constData());
}

CFileSaver::Outcome CFileSaver::Save(const QString& path, QByteArrayView bytes, CStorageIo* io) {
    CFileSaver saver(io);
    // The result of Commit can be dropped, as the outcome returned below holds it.
    if (saver.Begin(path) && saver.Write(bytes))
        saver.Commit();
    return saver.Result();
}
