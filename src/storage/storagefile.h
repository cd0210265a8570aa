#pragma once

#include "storagejournal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

class CStorageIo;

// The one file layer under dictionaries and packs: positioned reads and writes,
// resizing, and moving the tail of a file to open or close a gap. Every change
// to a dictionary or a pack goes through here.
//
// Changes are guarded by a rollback journal beside the file (JournalPath):
// before a range of the file is overwritten or cut off, its original bytes and
// the file's length are saved in the journal and synced; the change is applied;
// the file is synced and the journal removed. Changes between Begin and Commit
// form one transaction; a change made outside one is a transaction of its own.
// A failed change is undone at once. Any open that finds a journal (read-only
// ones too) first rolls the file back, so a crash or a kill at any instant
// leaves the file as it was before the transaction or as it is after it.
class CStorageFile {
public:
    enum class Mode { ReadOnly, ReadWrite, Create };
    enum class Failure { None, Open, Read, Write, Memory, Range, Journal, Busy };

    CStorageFile() : CStorageFile(nullptr) {}
    // io: the system calls to use (null: the system's own).
    explicit CStorageFile(CStorageIo* io);
    ~CStorageFile();
    CStorageFile(const CStorageFile&) = delete;
    CStorageFile& operator=(const CStorageFile&) = delete;

    // Changes the system calls used (null: the system's own); only while closed.
    void SetIo(CStorageIo* io);
    CStorageIo& Io() const { return *m_io; }

    // Create truncates an existing file or makes a new one, read/write.
    bool Open(const QString& path, Mode mode);
    // Puts a file holding contents at path in one step (written beside it and
    // renamed over whatever was there) and opens it read/write.
    bool CreateWith(const QString& path, const QByteArray& contents) {
        return CreateWith(path, {QByteArrayView(contents)});
    }
    // The same with the contents given in pieces, written back to back.
    bool CreateWith(const QString& path, std::initializer_list<QByteArrayView> pieces);
    // Ends a transaction still open by undoing it, then closes the file.
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    bool IsWritable() const { return m_writable; }
    const QString& Path() const { return m_path; }

    int64_t Size() const { return m_size; }

    // Reads exactly len bytes at pos; false (nothing promised about data) when
    // the range is not inside the file or the read fails.
    bool ReadAt(int64_t pos, void* data, int64_t len);
    // Writes len bytes at pos; the file grows when the write goes past its end.
    bool WriteAt(int64_t pos, const void* data, int64_t len);
    bool Resize(int64_t size);
    bool Sync();

    // Opens a gap of k bytes at p: the file grows by k and the bytes from p to
    // the old end move k bytes towards the end. The gap keeps its old bytes.
    bool OpenGap(int64_t p, int64_t k);
    // Closes a gap of k bytes ending at p: the bytes from p to the end move k
    // bytes towards the start and the file shrinks by k.
    bool CloseGap(int64_t p, int64_t k);

    // Transactions. Begin and Commit nest: only the outermost Commit makes the
    // changes final. A change that fails inside undoes the whole transaction at
    // once; until the outermost end every later change and Commit then fail.
    // Each successful Begin is ended by exactly one Commit or Rollback.
    bool Begin();
    // False when the transaction failed; its changes are then undone.
    bool Commit();
    // Undoes every change of the transaction.
    void Rollback();
    bool InTransaction() const { return m_depth > 0; }

    // Replacement: a complete new version of the open file is written beside it
    // (ReplacementPath) and renamed over it, so the file changes in one step.
    // Reads still see the old contents until CommitReplacement; the file then
    // stays open on the new contents, with the old file's permissions.
    bool BeginReplacement();
    bool WriteReplacement(int64_t pos, const void* data, int64_t len);
    bool CommitReplacement();
    void AbortReplacement();

    Failure LastFailure() const { return m_failure; }
    // The system's error number behind the last failure, 0 when there was none.
    int LastErrno() const { return m_errno; }
    // A one-line description of the last failure, naming the file.
    QString ErrorString() const;

    // Opens path read-only with the system's calls, refusing what is not a
    // regular file without waiting on a FIFO: the descriptor (the caller closes
    // it), or -1 with error set to one line naming the path and the reason.
    static int OpenRegularForReading(const QString& path, QString& error);

    static QString JournalPath(const QString& path) { return path + QStringLiteral("-journal"); }
    static QString ReplacementPath(const QString& path) { return path + QStringLiteral("-new"); }

    // The tail of a file is moved in chunks of max(k, kMoveChunk) bytes for a
    // gap of k bytes (never less than kMinChunk).
    static constexpr int64_t kMinChunk = 1024;
    static constexpr int64_t kMoveChunk = 64 * 1024;
    // Unit in which original bytes are saved in the journal.
    static constexpr int64_t kPageSize = 4096;

private:
    bool Fail(Failure failure, int error, const QString& what = QString());
    template <typename Body> bool Change(Body body);
    bool RawRead(int64_t pos, void* data, int64_t len);
    bool RawWrite(int64_t pos, const void* data, int64_t len);
    bool RawResize(int64_t size);
    void RefreshSize();
    bool Protect(int64_t pos, int64_t len);
    bool StartJournal();
    void UndoInside();
    bool FinishPendingUndo();
    bool RollBackJournal(int fd, int* error);
    bool RecoverPath(bool readOnly);
    bool Lock(int fd);
    void Unlock();
    bool OpenReplacement(int keepMode);

    CStorageIo* m_io;
    int m_fd = -1;
    bool m_writable = false;
    int64_t m_size = 0;
    QString m_path;
    Failure m_failure = Failure::None;
    int m_errno = 0;
    QString m_what; // replaces the usual wording of the failure
    QString m_note; // what became of the transaction after the failure

    int m_depth = 0;
    bool m_failedInside = false;
    bool m_journalActive = false;
    bool m_locked = false;
    bool m_undoPending = false;     // an undo could not finish; the journal waits
    bool m_journalMismatch = false; // the last roll-back found a journal not of this file
    bool m_foundTorn = false;       // the last roll-back removed a journal cut short
    int64_t m_originalSize = 0;
    std::vector<bool> m_saved; // pages whose original bytes are in the journal
    int64_t m_readAhead = 0;
    CStorageJournal m_journal;

    int m_newFd = -1;
    int64_t m_newSize = 0;
    int m_keepMode = -1;
};
