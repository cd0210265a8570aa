#pragma once

#include <cstdint>
#include <sys/stat.h>
#include <sys/types.h>

// The system calls under CStorageFile. The program uses the POSIX calls
// (CPosixStorageIo); tests put a double in between that fails or stops after a
// chosen write. Each function returns what the POSIX call of the same name
// returns and sets errno as it does.
class CStorageIo {
public:
    virtual ~CStorageIo() = default;

    virtual int Open(const char* path, int flags, mode_t mode) = 0;
    virtual int Close(int fd) = 0;
    virtual ssize_t Pread(int fd, void* data, size_t len, off_t pos) = 0;
    virtual ssize_t Pwrite(int fd, const void* data, size_t len, off_t pos) = 0;
    virtual int Ftruncate(int fd, off_t size) = 0;
    // Makes a file's data and length durable.
    virtual int Fdatasync(int fd) = 0;
    // Makes a folder's entries durable (fsync of the folder).
    virtual int Fsync(int fd) = 0;
    virtual int Fstat(int fd, struct stat* st) = 0;
    virtual int Fchmod(int fd, mode_t mode) = 0;
    virtual int Flock(int fd, int operation) = 0;
    virtual int Rename(const char* from, const char* to) = 0;
    virtual int Unlink(const char* path) = 0;

    // Pread and Pwrite until all len bytes are moved, going on after EINTR. On
    // a failure error is set (EIO for an end of file, ENOSPC for a write that
    // moved nothing) and false returned.
    bool PreadFull(int fd, void* data, int64_t len, int64_t pos, int* error);
    bool PwriteFull(int fd, const void* data, int64_t len, int64_t pos, int* error);

    // The system's calls; lives as long as the program.
    static CStorageIo& System();
};
