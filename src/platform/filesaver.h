#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>

class CStorageIo;

// Saves a whole file in one step: the new contents go into a temporary file in
// the same folder (PATH-new), every write, the sync and the close are checked,
// the old file's permissions are kept, and only then is the temporary file
// renamed over the old one and the folder synced. On any failure before the
// rename the temporary file is removed and the old file stays as it was.
class CFileSaver {
public:
    // The step that failed.
    enum class Step { None, Create, Write, Mode, Sync, Rename, SyncFolder };
    struct Outcome {
        Step step = Step::None;
        int error = 0; // the system's reason (errno)
        QString path;  // the file that was being saved
        bool Ok() const { return step == Step::None; }
        // True when the new contents are in place even though the save failed
        // (only the folder sync after the rename failed).
        bool Replaced() const { return step == Step::SyncFolder; }
        // One line naming the file, what failed and the system's reason.
        QString Describe() const;
    };

    // io: the system calls to use (null: the system's own).
    explicit CFileSaver(CStorageIo* io = nullptr);
    ~CFileSaver();
    CFileSaver(const CFileSaver&) = delete;
    CFileSaver& operator=(const CFileSaver&) = delete;

    // Starts a new version of the file at path.
    bool Begin(const QString& path);
    // Appends bytes to the new version; false (and the save abandoned) on a failure.
    bool Write(QByteArrayView bytes);
    // Puts the new version in place. When it holds the very bytes of the old
    // file, the old file stays and nothing is synced: it is already on disk.
    bool Commit();
    // Abandons the new version; the old file stays.
    void Abort();
    const Outcome& Result() const { return m_outcome; }

    // Begin, Write and Commit in one call.
    static Outcome Save(const QString& path, QByteArrayView bytes, CStorageIo* io = nullptr);
    static QString TemporaryPath(const QString& path) { return path + QStringLiteral("-new"); }

private:
    bool Fail(Step step, int error);
    // Whether the new version's bytes are those of the old file.
    bool SameAsOld();

    CStorageIo* m_io;
    Outcome m_outcome;
    int m_fd = -1;
    int64_t m_size = 0;
    int m_keepMode = -1;
    int64_t m_oldSize = -1; // the old file's size; -1 when there is none
};
