/*
 * Turns single positioned reads and writes, which may move fewer bytes than asked, into transfers
 * that complete or fail. A failed one may already have moved some bytes, so the buffer or the
 * written range then holds a mix of old and new.
 */
#include "storageio.h"

#include <cerrno>

bool CStorageIo::PreadFull(int fd, void* data, int64_t len, int64_t pos, int* error) {
    char* out = static_cast<char*>(data);
    while (len > 0) {
        const ssize_t got = Pread(fd, out, size_t(len), off_t(pos));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            *error = got < 0 ? errno : EIO;
            return false;
        }
        out += got;
        pos += got;
        len -= got;
    }
    return true;
}

bool CStorageIo::PwriteFull(int fd, const void* data, int64_t len, int64_t pos, int* error) {
    const char* in = static_cast<const char*>(data);
    while (len > 0) {
        const ssize_t put = Pwrite(fd, in, size_t(len), off_t(pos));
        if (put < 0 && errno == EINTR)
            continue;
        // A return of zero sets no errno, and trying again could loop forever.
        if (put <= 0) {
            *error = put < 0 ? errno : ENOSPC;
            return false;
        }
        in += put;
        pos += put;
        len -= put;
    }
    return true;
}
