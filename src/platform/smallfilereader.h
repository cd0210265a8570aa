#pragma once

#include <QByteArray>
#include <QString>

#include "filefailure.h"

// Reads a small file whole (settings, INI files). Only a regular file is read,
// and opening never blocks on a FIFO; a file larger than maxSize is refused
// with Cause::TooLarge, so a damaged or hostile file cannot make the program
// allocate without bound.
class CSmallFileReader {
public:
    // True with the file's bytes; false with the failure filled in. A file that
    // shrinks while it is read gives what it held.
    static bool Read(const QString& path, qint64 maxSize, QByteArray& bytes, CFileFailure& failure);
};
