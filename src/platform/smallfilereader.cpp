/*
 * Opens the path first and then judges the open descriptor, so the checks and the reading concern
 * the same file even if the path is replaced meanwhile. Failures after opening are collected in an
 * error and a cause. The descriptor is closed in one place before these become the result.
 */
#include "smallfilereader.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool CSmallFileReader::Read(const QString& path, qint64 maxSize, QByteArray& bytes,
                            CFileFailure& failure) {
    bytes.clear();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        failure = CFileFailure::FromErrno(path, errno);
        return false;
    }
    struct stat st;
    int error = 0;
    CFileFailure::Cause cause = CFileFailure::Cause::System;
    if (fstat(fd, &st) != 0) {
        error = errno;
    } else if (S_ISDIR(st.st_mode)) {
        error = EISDIR;
    } else if (!S_ISREG(st.st_mode)) {
        error = EINVAL;
    } else if (st.st_size > maxSize) {
        cause = CFileFailure::Cause::TooLarge;
    } else {
        // The size is fixed here, so bytes appended during the read are left out and maxSize still
        // holds.
        bytes.resize(qsizetype(st.st_size));
        qsizetype have = 0;
        while (have < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                error = errno;
            // Zero means the file ended early: cut from 100 to 60 bytes, it gives 60 bytes and
            // true.
            if (n <= 0)
                break;
            have += n;
        }
        bytes.truncate(have);
    }
    ::close(fd);
    // TooLarge leaves error at 0, so the cause has to be tested as well.
    if (error != 0 || cause != CFileFailure::Cause::System) {
        bytes.clear();
        failure = CFileFailure{path, cause, error};
        return false;
    }
    return true;
}
