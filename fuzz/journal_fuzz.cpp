// The input is the rollback journal of a fixed file. Opening the file rolls
// back what the journal allows: nothing may crash, hang or allocate much, the
// file may not grow past what the journal holds, and a journal that is not
// used leaves the file as it was.
#include "storagefile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir& Folder() {
    static QTemporaryDir dir;
    return dir;
}

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "journal_fuzz: %s\n", what);
        std::abort();
    }
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    Check(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write a work file");
    f.write(bytes);
}

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QByteArray original = [] {
        QByteArray bytes(9000, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7 + i / 251);
        return bytes;
    }();
    const QString path = Folder().filePath(QStringLiteral("f.bin"));
    const QString journal = CStorageFile::JournalPath(path);
    Write(path, original);
    Write(journal, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    CStorageFile file;
    if (file.Open(path, CStorageFile::Mode::ReadOnly)) {
        Check(!QFile::exists(journal), "a used journal was left behind");
        Check(file.Size() <= original.size() + qint64(size), "the file grew past the journal");
        char byte = 0;
        if (file.Size() > 0)
            Check(file.ReadAt(file.Size() - 1, &byte, 1), "the rolled-back file cannot be read");
    } else {
        Check(Read(path) == original, "a refused journal changed the file");
    }
    file.Close();
    QFile::remove(journal);

    // A change after a roll-back is journaled and kept like any other.
    Write(journal, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (file.Open(path, CStorageFile::Mode::ReadWrite)) {
        const int64_t length = file.Size();
        Check(file.OpenGap(length / 2, 100) && file.CloseGap(length / 2 + 100, 100),
              "a change after a roll-back failed");
        Check(file.Size() == length, "a gap opened and closed changed the length");
        file.Close();
        Check(!QFile::exists(journal), "a journal outlived its change");
    }
    QFile::remove(journal);
    return 0;
}
