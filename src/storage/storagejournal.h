#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <sys/types.h>
#include <vector>

class CStorageIo;

// The rollback journal beside a file ("<file>-journal"): the file's length and
// the original bytes of every range a change is about to overwrite, saved and
// synced before the change touches the file, so that an interrupted change can
// be undone.
//
// Layout, numbers little-endian:
//   header, 96 bytes: magic "ZVKJRNL2", original length (8), salt (4),
//     length P of the file's first bytes (4, 0..kIdentitySize), the file's
//     first P bytes as they were (kIdentitySize, zero after P), reserved (4,
//     zero), CRC-32 of the 92 bytes before it (4)
//   records, back to back: file position (8), length L (4, 1..kMaxRecordData),
//     CRC-32 of the salt, the 12 bytes before it and the data (4), L bytes of data
// Journals of the first format ("ZVKJRNL1", a 32-byte header without the
// file's first bytes) are still rolled back.
//
// A journal whose header does not check out was cut short before the file was
// touched: it is simply removed. Records are used up to the first one that
// does not check out; every record is complete and synced before the range it
// saves is changed, so a torn record saved a range that was never changed.
// A journal belongs to its file when the file, rolled back with it, starts
// with the bytes its header holds (a dictionary's or pack's header: its name,
// dates and counts); one that does not is left alone.
class CStorageJournal {
public:
    static constexpr int64_t kHeaderSize = 96;
    static constexpr int64_t kFirstFormatHeaderSize = 32;
    static constexpr int64_t kIdentitySize = 64;
    static constexpr int64_t kRecordHeadSize = 16;
    static constexpr int64_t kMaxRecordData = 1 << 20;
    // Files longer than this are not journaled (positions stay far from overflow).
    static constexpr int64_t kMaxLength = int64_t(1) << 48;

    // Nothing: no journal. Torn: a journal cut short before the file was
    // touched. Journal: one to roll back with. Mismatch: a journal that is not
    // this file's (its records cannot restore the file's original length, or
    // the file rolled back with it would not start as it started).
    enum class Found { Nothing, Torn, Journal, Mismatch };

    explicit CStorageJournal(CStorageIo& io) : m_io(&io) {}
    ~CStorageJournal();
    CStorageJournal(const CStorageJournal&) = delete;
    CStorageJournal& operator=(const CStorageJournal&) = delete;

    // Creates the journal at path, replacing any file there, and writes its
    // header for the file fd, which is originalLength bytes long.
    bool Create(const QString& path, int fd, int64_t originalLength, mode_t mode);
    // Saves the bytes [pos, pos + len) of the file fd.
    bool Save(int fd, int64_t pos, int64_t len);
    // Makes what was saved durable; the first time also the journal's folder entry.
    bool Sync();
    // Closes the journal and removes it.
    bool Remove();
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    void SetIo(CStorageIo& io) { m_io = &io; }
    // errno of the last failure.
    int Error() const { return m_error; }

    // Rolls the file fd back with the journal at path: the saved bytes go back,
    // the file gets its original length and is synced. found tells what was
    // there; only a Journal changes the file. False, with error set (0 for a
    // Mismatch), when the journal cannot be used or read, or the file cannot be
    // written; the journal stays.
    static bool RollBack(CStorageIo& io, const QString& path, int fd, Found* found, int* error);
    // Removes the file at path and syncs its folder.
    static bool RemoveFile(CStorageIo& io, const QString& path, int* error);
    // Syncs the folder that holds path, so that names created, renamed or
    // removed in it survive a power loss. False, with error set, when the
    // folder cannot be opened or synced (a file system that cannot sync
    // folders at all, EINVAL, counts as synced).
    static bool SyncFolder(CStorageIo& io, const QString& path, int* error);

    static uint32_t Crc32(uint32_t crc, const void* data, size_t len);

private:
    bool Failed(int error);

    CStorageIo* m_io;
    QString m_path;
    int m_fd = -1;
    int64_t m_end = 0;
    uint32_t m_salt = 0;
    bool m_unsynced = false;
    bool m_folderUnsynced = false;
    int m_error = 0;
    std::vector<char> m_buffer;
};
