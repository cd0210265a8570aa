// The input is the rollback journal of a fixed file. Opening the file rolls
// back what the journal allows: nothing may crash, hang or allocate much, the
// file afterwards holds exactly what an independent reading of the journal's
// documented layout gives, and a journal that is not used leaves the file as
// it was.
#include "fuzzwork.h"
#include "storagefile.h"
#include "storagejournal.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Builds the value from the highest byte down, so the byte at `at` ends up lowest: 01 02 gives
// 0x0201. It checks no bounds; callers make sure the bytes exist.
uint64_t Le(const QByteArray& b, qsizetype at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

uint32_t Crc(const QByteArray& b) {
    return CStorageJournal::Crc32(0, b.constData(), size_t(b.size()));
}

// Removed and RolledBack both mean that opening succeeds and the journal is gone; they differ only
// in the contents expected. Refused means that opening fails and leaves both files untouched.
enum class Fate { Removed, RolledBack, Refused };

// What opening the file must do with the journal, and the file it must leave.
Fate Expected(const QByteArray& file, const QByteArray& j, QByteArray* result) {
    *result = file;
    const bool first = j.startsWith("ZVKJRNL1");
    const qsizetype headerSize = first ? 32 : 96;
    // The size tests come first so that the checksum read stays inside the input. The header's
    // last 4 bytes cover all before them: 28 bytes in the short form, 92 in the long one.
    if (j.size() < 32 || (!first && !j.startsWith("ZVKJRNL2")) || j.size() < headerSize ||
        Le(j, headerSize - 4, 4) != Crc(j.left(headerSize - 4)))
        return Fate::Removed;
    const uint64_t length = Le(j, 8, 8);
    const uint64_t identity = first ? 0 : Le(j, 20, 4);
    // The cap on length keeps the signed sums below from overflowing. At most 64 identity bytes
    // from offset 24 end at 88, before the checksum at 92.
    if (length > (uint64_t(1) << 48) || identity > 64 || identity > length)
        return Fate::Removed;
    const QByteArray salt = j.mid(16, 4);
    QByteArray rolled = file;
    int64_t beyond = 0;
    for (qsizetype pos = headerSize; j.size() - pos >= 16;) {
        const uint64_t at = Le(j, pos, 8);
        const int64_t len = int64_t(Le(j, pos + 8, 4));
        // `at` is compared unsigned before it is cast. The last test also catches a record longer
        // than the file: length 10 and len 20 give -10, which even `at` 0 exceeds.
        if (len < 1 || len > (1 << 20) || len > j.size() - pos - 16 || at > length ||
            int64_t(at) > int64_t(length) - len)
            break;
        const QByteArray data = j.mid(pos + 16, len);
        // The salt ties a record to this header. The first bad record ends the walk, but those
        // before it stay applied.
        if (Crc(salt + j.mid(pos, 12) + data) != Le(j, pos + 12, 4))
            break;
        if (rolled.size() < qsizetype(at) + len)
            rolled.resize(qsizetype(at) + len, '\0');
        rolled.replace(qsizetype(at), len, data);
        // Counts the record's bytes past the file's old end: with 9000 bytes, a record at 8990 of
        // length 30 adds 20.
        beyond += std::max<int64_t>(0, int64_t(at) + len - std::max<int64_t>(at, file.size()));
        pos += 16 + len;
    }
    // A longer old file needs its missing tail from the records: length 9100 over 9000 bytes takes
    // at least 100.
    if (int64_t(length) > file.size() && beyond < int64_t(length) - file.size())
        return Fate::Refused;
    rolled.resize(qsizetype(length), '\0');
    // Compared after the roll-back, since the identity is the restored file's beginning. The short
    // header has none, so two empty arrays match.
    if (rolled.left(qsizetype(identity)) != j.mid(24, qsizetype(identity)))
        return Fate::Refused;
    *result = rolled;
    return Fate::RolledBack;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QByteArray original = [] {
        QByteArray bytes(9000, '\0');
        // The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, byte 256
        // is 1.
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7 + i / 251);
        return bytes;
    }();
    const QString path = CFuzzWork::Path(QStringLiteral("f.bin"));
    const QString journal = CStorageFile::JournalPath(path);
    CFuzzWork::Write(path, original);
    CFuzzWork::Write(journal, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray expected;
    const Fate fate = Expected(original, input, &expected);

    CStorageFile file;
    if (file.Open(path, CStorageFile::Mode::ReadOnly)) {
        CFuzzWork::Check(fate != Fate::Refused, "a journal not of this file was used");
        CFuzzWork::Check(!QFile::exists(journal), "a used journal was left behind");
        CFuzzWork::Check(file.Size() == expected.size(), "the rolled-back file has the wrong size");
        QByteArray bytes(expected.size(), '\0');
        CFuzzWork::Check(file.ReadAt(0, bytes.data(), bytes.size()),
                         "the rolled-back file cannot be read");
        CFuzzWork::Check(bytes == expected, "the rolled-back file is not what the journal holds");
    } else {
        CFuzzWork::Check(fate == Fate::Refused, "a journal that fits was refused");
        CFuzzWork::Check(CFuzzWork::Read(path) == original, "a refused journal changed the file");
        CFuzzWork::Check(CFuzzWork::Read(journal) == input, "a refused journal was changed");
    }
    file.Close();
    QFile::remove(journal);

    // A change after a roll-back is journaled and kept like any other.
    CFuzzWork::Write(journal, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // Starts from the file the first opening left, so a usable journal is applied twice.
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
