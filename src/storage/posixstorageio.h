/*
 * Declares the implementation of the storage interface that hands its calls to the operating
 * system, so code written against CStorageIo runs on real files unless it is given some other
 * implementation.
 */
#pragma once

#include "storageio.h"

// The POSIX calls themselves.
class CPosixStorageIo : public CStorageIo {
public:
    int Open(const char* path, int flags, mode_t mode) override;
    int Close(int fd) override;
    ssize_t Pread(int fd, void* data, size_t len, off_t pos) override;
    ssize_t Pwrite(int fd, const void* data, size_t len, off_t pos) override;
    int Ftruncate(int fd, off_t size) override;
    int Fdatasync(int fd) override;
    int Fsync(int fd) override;
    int Fstat(int fd, struct stat* st) override;
    int Fchmod(int fd, mode_t mode) override;
    int Flock(int fd, int operation) override;
    int Rename(const char* from, const char* to) override;
    int Unlink(const char* path) override;
};
