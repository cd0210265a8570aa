/*
 * Forwards each storage call to the matching system call and leaves errno for the caller to read.
 * Open and Ftruncate are repeated when a signal interrupts them; the others hand back what the
 * system returned, so a read or write may come up short.
 */
#include "posixstorageio.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CStorageIo& CStorageIo::System() {
    static CPosixStorageIo io;
    return io;
}

int CPosixStorageIo::Open(const char* path, int flags, mode_t mode) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int CPosixStorageIo::Close(int fd) {
    // Not repeated on EINTR: the descriptor may already be free by then, and a second close could
    // hit one that another thread has just opened.
    return ::close(fd);
}

ssize_t CPosixStorageIo::Pread(int fd, void* data, size_t len, off_t pos) {
    return ::pread(fd, data, len, pos);
}

ssize_t CPosixStorageIo::Pwrite(int fd, const void* data, size_t len, off_t pos) {
    return ::pwrite(fd, data, len, pos);
}

int CPosixStorageIo::Ftruncate(int fd, off_t size) {
    int result;
    do {
        result = ::ftruncate(fd, size);
    } while (result != 0 && errno == EINTR);
    return result;
}

int CPosixStorageIo::Fdatasync(int fd) {
    return ::fdatasync(fd);
}

int CPosixStorageIo::Fsync(int fd) {
    return ::fsync(fd);
}

int CPosixStorageIo::Fstat(int fd, struct stat* st) {
    return ::fstat(fd, st);
}

int CPosixStorageIo::Fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int CPosixStorageIo::Flock(int fd, int operation) {
    return ::flock(fd, operation);
}

int CPosixStorageIo::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int CPosixStorageIo::Unlink(const char* path) {
    return ::unlink(path);
}
