#pragma once

#include <QString>
#include <cstdint>

// The one file layer under dictionaries and packs: positioned reads and writes,
// resizing, and moving the tail of a file to open or close a gap. Every change
// to a dictionary or a pack goes through here.
class CStorageFile {
public:
    enum class Mode { ReadOnly, ReadWrite, Create };
    enum class Failure { None, Open, Read, Write, Memory, Range };

    CStorageFile() = default;
    ~CStorageFile();
    CStorageFile(const CStorageFile&) = delete;
    CStorageFile& operator=(const CStorageFile&) = delete;

    // Create truncates an existing file or makes a new one, read/write.
    bool Open(const QString& path, Mode mode);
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

    Failure LastFailure() const { return m_failure; }
    // A one-line description of the last failure, naming the file.
    QString ErrorString() const;

    // Size of the chunks in which the tail of a file is moved.
    static constexpr int64_t kMinChunk = 1024;

private:
    bool Fail(Failure failure, int error);

    int m_fd = -1;
    bool m_writable = false;
    int64_t m_size = 0;
    QString m_path;
    Failure m_failure = Failure::None;
    int m_errno = 0;
};
