/*
 * Reads and changes one regular file so that an interrupted change can be undone. The first change
 * of a transaction locks the file and starts a journal, and Protect stores the original bytes of
 * the touched pages there before the file is written. Commit syncs the file and then removes the
 * journal; a failure, a rollback or the next open puts the old bytes back instead. Rewriting the
 * whole file takes another path: a second file is filled, synced and renamed over the first.
 * Failures are kept in shared fields that ErrorString turns into text.
 */
#include "storagefile.h"

#include "storageio.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

// Memory from malloc must go back through free, not through the delete that unique_ptr uses by
// default.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<char, FreeDeleter>;

Buffer Allocate(int64_t size) {
    // malloc reports exhaustion as null, which the gap methods test for. At least 1 byte is
    // requested because malloc(0) may return null too and would look like a failure.
    return Buffer(static_cast<char*>(std::malloc(static_cast<size_t>(std::max<int64_t>(size, 1)))));
}

// How long a change waits for another program that holds the file's lock.
constexpr int kLockWaitMs = 5000;
// The most pages saved beyond the ones a change needs (see Protect).
constexpr int64_t kMaxReadAhead = 256;

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// Why a path that is not a regular file or a folder cannot be opened.
QString NotRegularFile(mode_t mode) {
    if (S_ISFIFO(mode))
        return QStringLiteral("cannot open: a named pipe (FIFO), not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("cannot open: a device, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("cannot open: a socket, not a regular file");
    return QStringLiteral("cannot open: not a regular file");
}

} // namespace

// The journal is built from *m_io, so m_io has to be declared before m_journal in the class.
CStorageFile::CStorageFile(CStorageIo* io)
    : m_io(io ? io : &CStorageIo::System()), m_journal(*m_io) {}

CStorageFile::~CStorageFile() {
    Close();
}

void CStorageFile::SetIo(CStorageIo* io) {
    // An open descriptor belongs to the io object that made it, so a change of io is ignored until
    // the file is closed.
    if (m_fd >= 0)
        return;
    m_io = io ? io : &CStorageIo::System();
    m_journal.SetIo(*m_io);
}

bool CStorageFile::Fail(Failure failure, int error, const QString& what) {
    // Returning false lets a caller record an error and leave in one statement. The note is
    // cleared here as well, so a note on how an undo went must be set after this call.
    m_failure = failure;
    m_errno = error;
    m_what = what;
    m_note.clear();
    return false;
}

// ---- Opening and closing -------------------------------------------------------------

bool CStorageFile::Lock(int fd) {
    // The lock is tried without blocking, about every 10 ms for up to 5000 ms, so a program that
    // never lets go cannot hang this one. False means only that the time ran out.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (m_io->Flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        // A file system without locks: go on without.
        if (errno != EWOULDBLOCK)
            return true;
        if (waited.elapsed() >= kLockWaitMs)
            return false;
        QThread::msleep(10);
    }
}

void CStorageFile::Unlock() {
    // Releases just the lock held through m_fd; RecoverPath locks a descriptor of its own and
    // unlocks it itself.
    if (m_locked && m_fd >= 0)
        m_io->Flock(m_fd, LOCK_UN);
    m_locked = false;
}

// The caller must hold the lock on fd: without it, the journal of a change still going on in
// another program would look like an abandoned one and be applied.
bool CStorageFile::RollBackJournal(int fd, int* error) {
    const QString journal = JournalPath(m_path);
    CStorageJournal::Found found = CStorageJournal::Found::Nothing;
    if (!CStorageJournal::RollBack(*m_io, journal, fd, &found, error)) {
        if (found == CStorageJournal::Found::Mismatch)
            m_journalMismatch = true;
        return false;
    }
    // The journal is deleted only after the rollback has succeeded. Deleted earlier, a crash in
    // between would leave nothing to undo the change with.
    if (found != CStorageJournal::Found::Nothing &&
        !CStorageJournal::RemoveFile(*m_io, journal, error))
        return false;
    m_foundTorn = found == CStorageJournal::Found::Torn;
    return true;
}

bool CStorageFile::RecoverPath(bool readOnly) {
    const QString journal = JournalPath(m_path);
    // This open only finds out whether a journal exists. O_NOFOLLOW refuses a symbolic link of
    // that name, and O_NONBLOCK keeps a FIFO from stalling the call.
    const int probe =
        m_io->Open(Native(journal).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0);
    if (probe < 0) {
        // Only ENOENT shows that there is no journal. After any other error, such as missing
        // permission, the file might be half changed, so the open has to fail.
        if (errno == ENOENT)
            return true;
        return Fail(Failure::Journal, errno, QStringLiteral("cannot read its journal ") + journal);
    }
    m_io->Close(probe);

    // A change to the file was interrupted: undo it before anything reads the file.
    const int fd = m_io->Open(Native(m_path).constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            // The file is gone; its journal belongs to nothing.
            int ignored = 0;
            CStorageJournal::RemoveFile(*m_io, journal, &ignored);
            return true;
        }
        return Fail(Failure::Journal, error,
                    readOnly ? QStringLiteral("a change to it was interrupted and must be undone "
                                              "before it can be read, which needs write access")
                             : QStringLiteral("cannot undo an interrupted change"));
    }
    struct stat st;
    if (m_io->Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_io->Close(fd);
        return true; // the open itself reports what the path is
    }
    if (!Lock(fd)) {
        m_io->Close(fd);
        return Fail(Failure::Busy, EWOULDBLOCK);
    }
    int error = 0;
    // RollBackJournal sets this flag but never clears it, so a result from an earlier call must
    // not leak into the message chosen below.
    m_journalMismatch = false;
    m_foundTorn = false;
    const bool ok = RollBackJournal(fd, &error);
    m_io->Flock(fd, LOCK_UN);
    m_io->Close(fd);
    // Such a journal was never complete, so the file was never touched; it
    // goes, but not without a word.
    if (ok && m_foundTorn)
        std::fprintf(stderr,
                     "%s: removed the journal %s: it was cut short before the file was "
                     "changed (its header is incomplete or damaged)\n",
                     Native(m_path).constData(), Native(journal).constData());
    if (ok)
        return true;
    if (m_journalMismatch)
        return Fail(Failure::Journal, 0,
                    QStringLiteral("its journal %1 does not fit it and was left alone; move the "
                                   "journal away to use the file as it is")
                        .arg(journal));
    return Fail(Failure::Journal, error,
                QStringLiteral("cannot undo an interrupted change with its journal ") + journal);
}

bool CStorageFile::Open(const QString& path, Mode mode) {
    Close();
    m_path = path;
    // Used as a reset: it wipes the failure, text and note of the previous use, and the false it
    // returns is ignored.
    Fail(Failure::None, 0);
    // This has to run before the open below. Create empties the file, and a journal still lying
    // there would later be applied to the new contents.
    if (!RecoverPath(mode == Mode::ReadOnly))
        return false;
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
    // Without blocking: opening a FIFO for reading would wait for a writer. The
    // flag changes nothing for a regular file.
    int fd = m_io->Open(Native(path).constData(), flags | O_NONBLOCK, 0644);
    if (fd < 0)
        return Fail(Failure::Open, errno);
    struct stat st;
    if (m_io->Fstat(fd, &st) != 0) {
        const int error = errno;
        m_io->Close(fd);
        return Fail(Failure::Open, error);
    }
    // A folder can be opened for reading without an error, so the type is checked afterwards, on
    // the descriptor that will really be used.
    if (!S_ISREG(st.st_mode)) {
        m_io->Close(fd);
        if (S_ISDIR(st.st_mode))
            return Fail(Failure::Open, EISDIR);
        return Fail(Failure::Open, 0, NotRegularFile(st.st_mode));
    }
    // The members are set only after every check has passed, so a failed Open leaves the object
    // closed, as Close left it.
    m_fd = fd;
    m_size = st.st_size;
    m_writable = mode != Mode::ReadOnly;
    return true;
}

int CStorageFile::OpenRegularForReading(const QString& path, QString& error) {
    // Works without a CStorageFile: it always uses the system's own calls and does not look for a
    // journal. The caller owns the returned descriptor and must close it; error is written only
    // when -1 is returned.
    CStorageIo& io = CStorageIo::System();
    const int fd = io.Open(Native(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    struct stat st;
    int code = fd < 0 ? errno : 0;
    if (fd >= 0 && io.Fstat(fd, &st) != 0)
        code = errno;
    if (fd >= 0 && code == 0 && S_ISREG(st.st_mode))
        return fd;
    if (fd >= 0)
        io.Close(fd);
    if (code == 0 && S_ISDIR(st.st_mode))
        code = EISDIR;
    error =
        path + QStringLiteral(": ") +
        (code != 0 ? QStringLiteral("cannot open: ") + QString::fromLocal8Bit(std::strerror(code))
                   : NotRegularFile(st.st_mode));
    return -1;
}

// Writes the pieces back to back into a second file that then takes the place of path, so pieces
// of 10 and 5 bytes land at 0 and 10. The old contents stay in place until the rename, and on
// success the object is open on the new file for reading and writing.
bool CStorageFile::CreateWith(const QString& path, std::initializer_list<QByteArrayView> pieces) {
    Close();
    m_path = path;
    Fail(Failure::None, 0);
    // An interrupted change of the file being replaced is undone first: its
    // journal would otherwise be applied to the new file.
    if (!RecoverPath(false))
        return false;
    // -1 means that there is no regular file to take permissions from; the new one then keeps
    // those it was created with.
    int keepMode = -1;
    const int old = m_io->Open(Native(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (old >= 0) {
        struct stat st;
        if (m_io->Fstat(old, &st) == 0 && S_ISREG(st.st_mode))
            keepMode = int(st.st_mode & 07777);
        m_io->Close(old);
    }
    if (!OpenReplacement(keepMode))
        return false;
    int64_t pos = 0;
    for (QByteArrayView piece : pieces) {
        // A failed write has already removed the second file, so there is nothing to clean up
        // here.
        if (!WriteReplacement(pos, piece.data(), piece.size()))
            return false;
        pos += piece.size();
    }
    return CommitReplacement();
}

void CStorageFile::Close() {
    // An unfinished replacement is dropped and an open transaction is undone, whatever its depth.
    // Both come before the unlock and the close because the undo needs the descriptor and the
    // lock.
    AbortReplacement();
    if (m_depth > 0) {
        UndoInside();
        m_depth = 0;
        m_failedInside = false;
    }
    Unlock();
    if (m_fd >= 0)
        m_io->Close(m_fd);
    m_fd = -1;
    m_size = 0;
    m_writable = false;
    // Forgetting the pending undo loses nothing: its journal is still on the disk, and RecoverPath
    // finds it at the next open.
    m_undoPending = false;
}

// ---- Reading and writing ---------------------------------------------------------------

void CStorageFile::RefreshSize() {
    struct stat st;
    if (m_fd >= 0 && m_io->Fstat(m_fd, &st) == 0)
        m_size = st.st_size;
}

bool CStorageFile::RawRead(int64_t pos, void* data, int64_t len) {
    if (m_fd < 0)
        return Fail(Failure::Read, EBADF);
    // Compares len with the space left, because pos + len could overflow for values read from a
    // damaged file. In a file of 100 bytes, a read at 90 may take 10 bytes but not 11.
    if (pos < 0 || len < 0 || pos > m_size || len > m_size - pos)
        return Fail(Failure::Range, 0);
    int error = 0;
    if (!m_io->PreadFull(m_fd, data, len, pos, &error))
        return Fail(Failure::Read, error);
    return true;
}

bool CStorageFile::RawWrite(int64_t pos, const void* data, int64_t len) {
    // Checks and saves nothing itself: the range must have gone through Protect first, or an undo
    // could not restore it.
    int error = 0;
    if (!m_io->PwriteFull(m_fd, data, len, pos, &error)) {
        // Keep the size we know in step with the file after a partial write.
        RefreshSize();
        return Fail(Failure::Write, error);
    }
    m_size = std::max(m_size, pos + len);
    return true;
}

bool CStorageFile::RawResize(int64_t size) {
    if (m_io->Ftruncate(m_fd, size) != 0)
        return Fail(Failure::Write, errno);
    m_size = size;
    return true;
}

bool CStorageFile::ReadAt(int64_t pos, void* data, int64_t len) {
    // After a failed undo the file may hold a mix of old and new bytes, so nothing is read until
    // the undo has been completed.
    if (m_undoPending && !FinishPendingUndo())
        return false;
    return RawRead(pos, data, len);
}

// Runs body as a transaction of its own, or as a step of the one already open. When a step fails,
// everything since the outermost Begin is undone, not just that step, and m_failedInside turns
// away further steps until that transaction has ended.
template <typename Body> bool CStorageFile::Change(Body body) {
    if (m_fd < 0 || !m_writable)
        return Fail(Failure::Write, EBADF);
    // While a replacement is being filled the old file must stay as it is, since the rename would
    // discard the change.
    if (m_newFd >= 0)
        return Fail(Failure::Write, EBUSY);
    if (m_undoPending && !FinishPendingUndo())
        return false;
    if (m_depth == 0) {
        // A change of its own.
        m_depth = 1;
        m_failedInside = false;
        if (!body()) {
            UndoInside();
            m_depth = 0;
            m_failedInside = false;
            return false;
        }
        return Commit();
    }
    if (m_failedInside)
        return false;
    if (!body()) {
        UndoInside();
        return false;
    }
    return true;
}

bool CStorageFile::WriteAt(int64_t pos, const void* data, int64_t len) {
    if (m_fd < 0 || !m_writable)
        return Fail(Failure::Write, EBADF);
    if (pos < 0 || len < 0)
        return Fail(Failure::Range, 0);
    if (len == 0)
        return true;
    return Change([&] { return Protect(pos, len) && RawWrite(pos, data, len); });
}

bool CStorageFile::Resize(int64_t size) {
    if (m_fd < 0 || !m_writable)
        return Fail(Failure::Write, EBADF);
    if (size < 0)
        return Fail(Failure::Range, 0);
    if (size == m_size)
        return true;
    // Only shrinking loses bytes: going from 10000 to 6000 saves 6000 to 9999. When growing, the
    // length to save is 0, yet Protect still starts the journal, whose recorded size tells the
    // undo where to cut.
    return Change(
        [&] { return Protect(size, std::max<int64_t>(0, m_size - size)) && RawResize(size); });
}

bool CStorageFile::Sync() {
    if (m_fd < 0)
        return Fail(Failure::Write, EBADF);
    if (m_io->Fdatasync(m_fd) != 0)
        return Fail(Failure::Write, errno);
    return true;
}

// Moves everything from p to the end up by k bytes. With size 100, p 60 and k 10, bytes 60..99 go
// to 70..109; 60..69 keep their old contents until the caller overwrites them.
bool CStorageFile::OpenGap(int64_t p, int64_t k) {
    if (k == 0)
        return true;
    if (m_fd < 0 || !m_writable)
        return Fail(Failure::Write, EBADF);
    if (p < 0 || k < 0 || p > m_size)
        return Fail(Failure::Range, 0);
    // The buffer is allocated before the change begins, so running out of memory leaves the file
    // and its journal untouched.
    const int64_t chunk = std::max({k, kMinChunk, kMoveChunk});
    Buffer buffer = Allocate(chunk);
    if (!buffer)
        return Fail(Failure::Memory, ENOMEM);
    return Change([&] {
        const int64_t oldEnd = m_size;
        if (!Protect(p, oldEnd - p) || !RawResize(oldEnd + k))
            return false;
        // Move back to front so that every chunk is read before it is overwritten.
        int64_t end = oldEnd;
        while (end > p) {
            // With a chunk of 32 in that example, 68..99 move to 78..109 first and then 60..67 to
            // 70..77.
            int64_t len = std::min(chunk, end - p);
            int64_t from = end - len;
            if (!RawRead(from, buffer.get(), len) || !RawWrite(from + k, buffer.get(), len))
                return false;
            end = from;
        }
        return true;
    });
}

// Removes the k bytes that end at p, not those that start there. With size 100, p 70 and k 10,
// bytes 70..99 move down to 60..89 and the size becomes 90.
bool CStorageFile::CloseGap(int64_t p, int64_t k) {
    if (k == 0)
        return true;
    if (m_fd < 0 || !m_writable)
        return Fail(Failure::Write, EBADF);
    if (k < 0 || p < k || p > m_size)
        return Fail(Failure::Range, 0);
    const int64_t chunk = std::max({k, kMinChunk, kMoveChunk});
    Buffer buffer = Allocate(chunk);
    if (!buffer)
        return Fail(Failure::Memory, ENOMEM);
    return Change([&] {
        const int64_t oldEnd = m_size;
        if (!Protect(p - k, oldEnd - (p - k)))
            return false;
        // Runs front to back, the reverse of OpenGap: each chunk moves down onto bytes that are
        // being removed or have already been copied.
        for (int64_t from = p; from < oldEnd;) {
            int64_t len = std::min(chunk, oldEnd - from);
            if (!RawRead(from, buffer.get(), len) || !RawWrite(from - k, buffer.get(), len))
                return false;
            from += len;
        }
        // The file is cut last, because until the loop has finished its end still holds bytes to
        // be moved.
        return RawResize(oldEnd - k);
    });
}

// ---- Transactions ------------------------------------------------------------------

bool CStorageFile::Begin() {
    if (m_fd < 0 || !m_writable)
        return Fail(Failure::Write, EBADF);
    if (m_newFd >= 0)
        return Fail(Failure::Write, EBUSY);
    if (m_depth == 0)
        m_failedInside = false;
    else if (m_failedInside)
        return false;
    // Only the depth is counted here; lock and journal wait for the first change. Each Begin that
    // returned true needs one Commit or Rollback, while one that returned false added no level and
    // must not be paired.
    ++m_depth;
    return true;
}

bool CStorageFile::Commit() {
    if (m_depth == 0)
        return Fail(Failure::Write, EINVAL);
    // An inner Commit makes nothing permanent and just tells whether the transaction is still
    // good. Only the outermost one goes on to the disk work below.
    if (--m_depth > 0)
        return !m_failedInside;
    if (m_failedInside) {
        m_failedInside = false;
        return false;
    }
    if (!m_journalActive)
        return true; // nothing was changed
    // The file first, then the journal goes: until it is gone an open undoes the change.
    if (m_io->Fdatasync(m_fd) != 0) {
        // The cause is recorded before the undo, so that UndoInside adds its note to this failure
        // instead of reporting one of its own.
        Fail(Failure::Write, errno);
        UndoInside();
        m_failedInside = false;
        return false;
    }
    if (!m_journal.Remove()) {
        Fail(Failure::Journal, m_journal.Error(),
             QStringLiteral("cannot remove its journal ") + JournalPath(m_path));
        UndoInside();
        m_failedInside = false;
        return false;
    }
    m_journalActive = false;
    m_saved.clear();
    // The lock is held until the journal is gone; otherwise another program could take it for an
    // interrupted change and undo what was just committed.
    Unlock();
    return true;
}

void CStorageFile::Rollback() {
    if (m_depth == 0)
        return;
    // Even from an inner level this undoes everything back to the outermost Begin. At depth 2, the
    // level that remains can only fail.
    UndoInside();
    if (--m_depth == 0)
        m_failedInside = false;
}

// Restores the file but leaves the depth to the caller. While levels are still open it marks the
// transaction as failed, so that later steps cannot build on data that is gone. A second call
// finds no active journal and changes nothing in the file.
void CStorageFile::UndoInside() {
    if (m_depth > 0)
        m_failedInside = true;
    if (!m_journalActive)
        return; // nothing was changed
    m_journal.Close();
    int error = 0;
    if (RollBackJournal(m_fd, &error)) {
        if (m_failure != Failure::None)
            m_note = QStringLiteral("; the file was left as it was");
        m_undoPending = false;
    } else {
        // A failure recorded earlier is the real cause and is kept; the failed undo then shows up
        // only in the note.
        if (m_failure == Failure::None)
            Fail(Failure::Journal, error, QStringLiteral("cannot undo a change"));
        m_note = QStringLiteral("; the change could not be undone yet (%1) and will be undone when "
                                "the file is next opened")
                     .arg(QString::fromLocal8Bit(std::strerror(error)));
        // The journal stays behind, and the next ReadAt or Change tries again through
        // FinishPendingUndo.
        m_undoPending = true;
    }
    RefreshSize();
    m_journalActive = false;
    m_saved.clear();
    Unlock();
}

bool CStorageFile::FinishPendingUndo() {
    if (!m_writable || !Lock(m_fd))
        return Fail(Failure::Journal, EBUSY,
                    QStringLiteral("an interrupted change waits to be undone"));
    m_locked = true;
    int error = 0;
    const bool ok = RollBackJournal(m_fd, &error);
    Unlock();
    // The size is read again because the rollback may have changed the length, and so may another
    // program while the lock was free.
    RefreshSize();
    if (!ok)
        return Fail(Failure::Journal, error,
                    QStringLiteral("an interrupted change could not be undone"));
    m_undoPending = false;
    return true;
}

bool CStorageFile::StartJournal() {
    // The lock keeps other programs from taking this journal for an
    // interrupted one while the change goes on.
    if (!Lock(m_fd))
        return Fail(Failure::Busy, EWOULDBLOCK);
    m_locked = true;
    // From here on the journal may exist: an undo must look for it.
    m_journalActive = true;
    // Another program may have been stopped in the middle of a change to this file.
    int error = 0;
    if (!RollBackJournal(m_fd, &error))
        return Fail(Failure::Journal, error,
                    QStringLiteral("cannot undo an interrupted change with its journal ") +
                        JournalPath(m_path));
    RefreshSize();
    // Taken only after a leftover journal has been undone, since that can change the length. This
    // size decides which bytes need saving.
    m_originalSize = m_size;
    m_readAhead = 0;
    try {
        // One flag per page, rounded up so that a partial last page has one too: with pages of
        // 4096 bytes, 8193 bytes would need 3 flags.
        m_saved.assign(size_t((m_originalSize + kPageSize - 1) / kPageSize), false);
    } catch (const std::bad_alloc&) {
        return Fail(Failure::Memory, ENOMEM);
    }
    struct stat st;
    // The journal holds copies of the file's bytes, so it is given the file's own read and write
    // permissions, or the owner's alone when those cannot be read.
    const mode_t mode = m_io->Fstat(m_fd, &st) == 0 ? (st.st_mode & 0666) : 0600;
    if (!m_journal.Create(JournalPath(m_path), m_fd, m_originalSize, mode))
        return Fail(Failure::Journal, m_journal.Error(),
                    QStringLiteral("cannot write its journal ") + JournalPath(m_path));
    return true;
}

// Saves the original bytes of the pages under [pos, pos + len) that are not
// saved yet, then syncs the journal: only then may the range change. Bytes past
// the original length need no saving; the undo cuts them off. After each save
// a few more pages than needed are taken, twice as many each time, so that a
// transaction of many small scattered writes syncs the journal a few times
// rather than once per write.
bool CStorageFile::Protect(int64_t pos, int64_t len) {
    if (!m_journalActive && !StartJournal())
        return false;
    if (!m_journal.IsOpen())
        return Fail(Failure::Journal, EBADF);
    const int64_t end = std::min(pos + len, m_originalSize);
    if (pos < end) {
        const int64_t pages = int64_t(m_saved.size());
        const int64_t last = (end - 1) / kPageSize;
        bool saved = false;
        for (int64_t p = pos / kPageSize; p <= last;) {
            // A page is saved once, before its first change. Saving it again would record bytes
            // that this transaction has already altered.
            if (m_saved[size_t(p)]) {
                ++p;
                continue;
            }
            int64_t q = p;
            // Neighbouring unsaved pages are saved as one run. If pages 2 to 6 are touched and 4
            // is already saved, the runs are 2..3 and 5..6.
            while (q <= last && !m_saved[size_t(q)])
                ++q;
            // Extra pages are taken only when the run reaches the end of the requested range, and
            // they stop at a saved page or at the end of the original file.
            if (q > last) {
                for (int64_t extra = 0; extra < m_readAhead && q < pages && !m_saved[size_t(q)];
                     ++extra)
                    ++q;
            }
            const int64_t from = p * kPageSize;
            // The last page may be partial, so the run is cut at the original length rather than
            // read past it.
            const int64_t to = std::min(q * kPageSize, m_originalSize);
            if (!m_journal.Save(m_fd, from, to - from))
                return Fail(Failure::Journal, m_journal.Error(),
                            QStringLiteral("cannot write its journal ") + JournalPath(m_path));
            std::fill(m_saved.begin() + p, m_saved.begin() + q, true);
            saved = true;
            p = q;
        }
        // Grows 1, 2, 4 and so on, reaching the limit of 256 after the ninth call that saved
        // something.
        if (saved)
            m_readAhead = std::min(std::max<int64_t>(1, m_readAhead * 2), kMaxReadAhead);
    }
    // Needed even when no page was saved: a write past the old end can be undone only if the
    // journal is already on the disk.
    if (!m_journal.Sync())
        return Fail(Failure::Journal, m_journal.Error(),
                    QStringLiteral("cannot write its journal ") + JournalPath(m_path));
    return true;
}

// ---- Replacement ----------------------------------------------------------------------

bool CStorageFile::OpenReplacement(int keepMode) {
    const QString temp = ReplacementPath(m_path);
    // O_TRUNC discards what an interrupted replacement may have left under this name, and
    // O_NOFOLLOW avoids writing through a symbolic link.
    m_newFd = m_io->Open(Native(temp).constData(),
                         O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (m_newFd < 0)
        return Fail(Failure::Open, errno, QStringLiteral("cannot create ") + temp);
    m_newSize = 0;
    m_keepMode = keepMode;
    return true;
}

bool CStorageFile::BeginReplacement() {
    if (m_fd < 0 || !m_writable)
        return Fail(Failure::Write, EBADF);
    // Not allowed inside a transaction, whose journal describes the file that the rename would
    // take away.
    if (m_depth > 0 || m_newFd >= 0)
        return Fail(Failure::Write, EBUSY);
    struct stat st;
    const int keepMode = m_io->Fstat(m_fd, &st) == 0 ? int(st.st_mode & 07777) : -1;
    return OpenReplacement(keepMode);
}

bool CStorageFile::WriteReplacement(int64_t pos, const void* data, int64_t len) {
    if (m_newFd < 0)
        return Fail(Failure::Write, EBADF);
    if (pos < 0 || len < 0)
        return Fail(Failure::Range, 0);
    int error = 0;
    if (!m_io->PwriteFull(m_newFd, data, len, pos, &error)) {
        // The first failed write gives up the whole replacement. Later calls then fail with EBADF,
        // so a file with a piece missing can never be committed.
        AbortReplacement();
        Fail(Failure::Write, error);
        m_note = QStringLiteral("; the file was left as it was");
        return false;
    }
    m_newSize = std::max(m_newSize, pos + len);
    return true;
}

bool CStorageFile::CommitReplacement() {
    if (m_newFd < 0)
        return Fail(Failure::Write, EBADF);
    const QString temp = ReplacementPath(m_path);
    int error = 0;
    // The order matters: permissions and data are settled before the rename, or a power loss could
    // leave the name on a file whose contents never reached the disk.
    if (m_keepMode >= 0 && m_io->Fchmod(m_newFd, mode_t(m_keepMode)) != 0)
        error = errno;
    else if (m_io->Fdatasync(m_newFd) != 0)
        error = errno;
    else if (m_io->Rename(Native(temp).constData(), Native(m_path).constData()) != 0)
        error = errno;
    if (error != 0) {
        AbortReplacement();
        Fail(Failure::Write, error);
        m_note = QStringLiteral("; the file was left as it was");
        return false;
    }
    Unlock();
    if (m_fd >= 0)
        m_io->Close(m_fd);
    // This descriptor follows the file through the rename, so it now stands for m_path; the one
    // closed above belonged to the replaced file.
    m_fd = m_newFd;
    m_newFd = -1;
    m_size = m_newSize;
    m_writable = true;
    // The new file is in place, but its name survives a power loss only once
    // the folder is synced.
    if (!CStorageJournal::SyncFolder(*m_io, m_path, &error))
        return Fail(Failure::Write, error,
                    QStringLiteral("cannot write its folder to the disk after replacing it"));
    return true;
}

void CStorageFile::AbortReplacement() {
    // After a successful commit m_newFd is -1, so a later Close does not try to delete anything.
    if (m_newFd < 0)
        return;
    m_io->Close(m_newFd);
    m_newFd = -1;
    m_io->Unlink(Native(ReplacementPath(m_path)).constData());
}

QString CStorageFile::ErrorString() const {
    QString what;
    switch (m_failure) {
    case Failure::None:
        return QString();
    case Failure::Open:
        what = QStringLiteral("cannot open");
        break;
    case Failure::Read:
        what = QStringLiteral("cannot read");
        break;
    case Failure::Write:
        what = QStringLiteral("cannot write");
        break;
    case Failure::Journal:
        what = QStringLiteral("cannot write its journal");
        break;
    case Failure::Busy:
        return m_path + QStringLiteral(": another program is changing it; try again later") +
               m_note;
    case Failure::Memory:
        return m_path + QStringLiteral(": out of memory") + m_note;
    case Failure::Range:
        return m_path + QStringLiteral(": position outside the file (damaged file)") + m_note;
    }
    // A text given with the failure replaces the general one for its kind.
    if (!m_what.isEmpty())
        what = m_what;
    // An error number of 0 means that the system gave no reason, so none is appended.
    if (m_errno == 0)
        return m_path + QStringLiteral(": ") + what + m_note;
    return m_path + QStringLiteral(": ") + what + QStringLiteral(": ") +
           QString::fromLocal8Bit(std::strerror(m_errno)) + m_note;
}
