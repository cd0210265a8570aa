// The input is the rollback journal of a fixed file. Opening the file rolls
// back what the journal allows: nothing may crash, hang or allocate much, the
// file may not grow past what the journal holds, and a journal that is not
// used leaves the file as it was.
#include "fuzzwork.h"
#include "storagefile.h"

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QByteArray original = [] {
        QByteArray bytes(9000, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7 + i / 251);
        return bytes;
    }();
    const QString path = CFuzzWork::Path(QStringLiteral("f.bin"));
    const QString journal = CStorageFile::JournalPath(path);
    CFuzzWork::Write(path, original);
    CFuzzWork::Write(journal, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    CStorageFile file;
    if (file.Open(path, CStorageFile::Mode::ReadOnly)) {
        CFuzzWork::Check(!QFile::exists(journal), "a used journal was left behind");
        CFuzzWork::Check(file.Size() <= original.size() + qint64(size),
                         "the file grew past the journal");
        char byte = 0;
        if (file.Size() > 0)
            CFuzzWork::Check(file.ReadAt(file.Size() - 1, &byte, 1),
                             "the rolled-back file cannot be read");
    } else {
        CFuzzWork::Check(CFuzzWork::Read(path) == original, "a refused journal changed the file");
    }
    file.Close();
    QFile::remove(journal);

    // A change after a roll-back is journaled and kept like any other.
    CFuzzWork::Write(journal, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (file.Open(path, CStorageFile::Mode::ReadWrite)) {
        const int64_t length = file.Size();
        CFuzzWork::Check(file.OpenGap(length / 2, 100) && file.CloseGap(length / 2 + 100, 100),
                         "a change after a roll-back failed");
        CFuzzWork::Check(file.Size() == length, "a gap opened and closed changed the length");
        file.Close();
        CFuzzWork::Check(!QFile::exists(journal), "a journal outlived its change");
    }
    QFile::remove(journal);
    return 0;
}
