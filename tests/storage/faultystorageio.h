#pragma once

#include "posixstorageio.h"

#include <cerrno>
#include <fcntl.h>

// Test double for the system calls under CStorageFile. It counts the calls that
// change files (opens that create or truncate, writes, truncations, renames,
// removals) and, when armed, makes the k-th of them go wrong:
//   Crash     the program stops there: that call is torn (a write applies the
//             first half of its bytes, anything else nothing) and every later
//             change is refused, so the files stay as they were at that instant.
//   DiskFull  that call fails with ENOSPC (a write after applying the first half
//             of its bytes); later calls work again.
// Syncs do nothing: the files live only as long as a test, and tests run
// thousands of changes.
class CFaultyStorageIo : public CPosixStorageIo {
public:
    enum class Fault { None, Crash, DiskFull };

    void Arm(Fault fault, int k) {
        m_fault = fault;
        m_at = k;
        m_changes = 0;
        m_stopped = false;
        m_hit = false;
        m_tearing = false;
    }
    // Changes seen since Arm.
    int Changes() const { return m_changes; }
    // The armed fault happened.
    bool Hit() const { return m_hit; }
    // Opens for writing fail with EROFS (a file system mounted read-only).
    bool readOnlyFileSystem = false;

    int Open(const char* path, int flags, mode_t mode) override {
        if (readOnlyFileSystem && (flags & O_ACCMODE) != O_RDONLY) {
            errno = EROFS;
            return -1;
        }
        if ((flags & (O_CREAT | O_TRUNC)) && !Allow())
            return Refused(-1);
        return CPosixStorageIo::Open(path, flags, mode);
    }
    ssize_t Pwrite(int fd, const void* data, size_t len, off_t pos) override {
        if (!Allow()) {
            // Only the call the fault hits is torn; a refused later write writes nothing.
            if (m_tearing && len >= 2)
                CPosixStorageIo::Pwrite(fd, data, len / 2, pos);
            return Refused(-1);
        }
        return CPosixStorageIo::Pwrite(fd, data, len, pos);
    }
    int Ftruncate(int fd, off_t size) override {
        return Allow() ? CPosixStorageIo::Ftruncate(fd, size) : Refused(-1);
    }
    int Rename(const char* from, const char* to) override {
        return Allow() ? CPosixStorageIo::Rename(from, to) : Refused(-1);
    }
    int Unlink(const char* path) override {
        return Allow() ? CPosixStorageIo::Unlink(path) : Refused(-1);
    }
    int Fdatasync(int) override { return 0; }
    int Fsync(int) override { return 0; }

private:
    // Ends a refused call: the tear belongs to the call the fault hit alone.
    int Refused(int result) {
        m_tearing = false;
        return result;
    }
    // Counts one change; false (errno set) when it must not happen.
    bool Allow() {
        if (m_stopped) {
            errno = EIO;
            return false;
        }
        ++m_changes;
        if (m_fault == Fault::None || m_changes != m_at)
            return true;
        m_hit = true;
        m_tearing = true;
        if (m_fault == Fault::Crash) {
            m_stopped = true;
            errno = EIO;
        } else {
            errno = ENOSPC;
        }
        return false;
    }

    Fault m_fault = Fault::None;
    int m_at = 0;
    int m_changes = 0;
    bool m_stopped = false;
    bool m_hit = false;
    bool m_tearing = false;
};
