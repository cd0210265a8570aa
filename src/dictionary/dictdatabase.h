#pragma once

#include "dictrecord.h"
#include "filefailure.h"
#include "storagefile.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class CDictContext;
class CStorageIo;

// The one way into a dictionary file. Keeps the file open while the dictionary
// is in use, holds the header and app-info values in memory and caches one
// record, the current record. Every access is a positioned read or write of the
// bytes it needs; the file is never loaded whole.
//
// Every change of the file is one transaction of CStorageFile: a crash, a kill
// or a failed write in the middle of it leaves the file as it was before (a
// failure is reported and the values in memory stay those of the file).
class CDictDatabase {
public:
    enum class OpenMode { ReadWrite, ReadOnly };

    explicit CDictDatabase(CDictContext& context);
    virtual ~CDictDatabase();
    CDictDatabase(const CDictDatabase&) = delete;
    CDictDatabase& operator=(const CDictDatabase&) = delete;

    bool IsOpen() const { return m_file.IsOpen(); }
    // Closes any open file (flushing it), opens the file and reads its header,
    // app-info block and category names, and looks for companion files.
    // A read-only open never changes the file.
    bool Open(const QString& path, OpenMode mode = OpenMode::ReadWrite);
    // Closes any open file (flushing it) and creates a new empty dictionary with
    // the context's three field languages; the file stays open.
    bool Create(const QString& path, const QString& name);
    // Flushes the app-info block and closes the file; false when the flush
    // failed (LastFailure), the file is closed all the same.
    bool Close();
    // Closes the file leaving its app-info block as it is.
    void CloseWithoutFlush();
    // Writes the app-info values held in memory to the file. False when the
    // write failed (LastFailure); a dictionary opened read-only or none at all
    // has nothing to write and gives true.
    bool FlushAppInfo();

    bool ReadRecord(int i);
    // Reads the records in windows of whole records, about a megabyte each,
    // and hands each window to visit: its records [first, last), where each
    // lies in the file (offsets[k] is the start of record first + k and
    // offsets[k + 1] its end) and the window's file position. A record longer
    // than a window comes alone: whole when whole is set, else only its last
    // two bytes (its category and points). visit may change the window's bytes
    // (not the file). The current record is not changed.
    // False when a read failed or a record lies outside the file (LastError),
    // or when visit returned false.
    using WindowVisitor = std::function<bool(int first, int last, const int64_t* offsets,
                                             int64_t from, QByteArray& window)>;
    bool RecordWindows(bool whole, const WindowVisitor& visit);
    bool ReadWordAndPoints(int i, QString& word, uint8_t& points);
    bool ReadTranslation(int i, QString& translation);
    // The words and points of records first .. last in order, read in one pass
    // over the file (the record list once, then the records in pieces of about
    // a megabyte), without swapping and without touching the current record.
    // visit returns false to stop early. False when the range is not in the
    // file or a read failed (LastFailure).
    using WordVisitor = std::function<bool(int index, const QString& word, uint8_t points)>;
    bool ReadWords(int first, int last, const WordVisitor& visit);
    void SetPoints(int value);
    bool WritePoints();
    uint8_t GetPoints(int i);
    void GetCategoryAndPoints(int i, uint8_t& category, uint8_t& points);
    // False when the write failed (LastFailure).
    bool SetCategory(int i, uint8_t category);
    bool SetPointsAt(int i, uint8_t points);
    bool RewriteRecord(int i);
    bool AppendRecord();
    bool DeleteRecord(int i);
    // The first record whose three texts are exactly these, found by reading
    // the records in large pieces and comparing their bytes: -1 when there is
    // none; nothing when the file is not UTF-16 or its record list cannot be
    // read (the caller then reads record by record).
    std::optional<int> FindRecordBytes(const QString& field1, const QString& field2,
                                       const QString& field3);
    // Deletes the given records (any order, each once) in one pass over the
    // file: the result is byte for byte that of DeleteRecord on each of them,
    // highest first, and the file changes in one step. beforeCommit, when
    // given, runs once the new file is written and before it replaces the old
    // one; false from it leaves the file as it was. Not inside BeginChanges.
    bool DeleteRecords(std::vector<int> records,
                       const std::function<bool()>& beforeCommit = std::function<bool()>());
    bool WriteCategoryNames(const QStringList& names);
    // The category and points bytes of every record, read in one pass over the
    // file in large pieces. False when the file cannot be read or a record lies
    // outside it (LastFailure).
    bool ReadStates(std::vector<uint8_t>& categories, std::vector<uint8_t>& points);
    // Writes the category and points bytes of every record (one entry per
    // record) in one step, in large pieces: only the records whose bytes
    // change are written.
    bool WriteStates(const std::vector<uint8_t>& categories, const std::vector<uint8_t>& points);
    void SanitizeRecord();

    // Exchanges the contents of each pair of records (no record in two pairs),
    // in one pass over the file: the result is byte for byte that of reading
    // and rewriting the two records of each pair in turn (ReadRecord,
    // RewriteRecord), and the file changes in one step. The records are read in
    // one go when they take at most memoryLimit bytes, else one by one. The
    // current record is not read; read one afterwards.
    bool ExchangeRecords(const std::vector<std::pair<int, int>>& pairs,
                         int64_t memoryLimit = kExchangeMemoryLimit);
    static constexpr int64_t kExchangeMemoryLimit = 64 << 20;

    // Groups the changes made until CommitChanges into one transaction: they
    // reach the file all or not at all. Groups nest; a change that fails inside
    // undoes the whole group at once. Each successful BeginChanges is ended by
    // one CommitChanges (false when the group failed and was undone) or one
    // DiscardChanges (which undoes the group).
    bool BeginChanges();
    bool CommitChanges();
    void DiscardChanges();

    // The system calls under the file (null: the system's own); only while closed.
    void SetStorageIo(CStorageIo* io) { m_file.SetIo(io); }

    // A one-line description of the last failure (file and problem), for callers
    // that report errors themselves.
    const QString& LastError() const { return m_lastError; }
    // The last failure as the interface reports it: the file and the cause.
    const CFileFailure& LastFailure() const { return m_failure; }
    // The first problem that the structural check made on the last Open found
    // (empty: none). A dictionary with one opens only read-only: an open for
    // writing fails with it, so that nothing is written into a damaged file.
    const QString& Damage() const { return m_damage; }

    // Header and app-info values.
    const QString& Path() const { return m_path; }
    const QString& DatabaseName() const { return m_databaseName; }
    const QString& FileTitle() const { return m_fileTitle; }
    int RecordCount() const { return m_recordCount; }
    bool IsUtf16() const { return m_flags & 0x02; }
    bool IsWritable() const { return m_file.IsWritable(); }
    int64_t FileSize() const { return m_file.Size(); }

    uint16_t currentRecord = 0;
    uint16_t blockStart = 0;
    uint16_t blockLearned = 0;
    uint16_t learnedCount = 0;
    uint8_t flags() const { return m_flags; }
    void setFlags(uint8_t value) { m_flags = value; }
    uint8_t levelFlags() const { return m_levelFlags; }
    uint8_t language1 = 0;
    uint8_t language2 = 0;
    uint8_t language3 = 0;

    CDictRecord record; // the current record

    // Companion files found on open.
    bool HasSoundPack1() const { return m_hasSoundPack1; }
    bool HasSoundPack2() const { return m_hasSoundPack2; }
    bool HasPictureFile() const { return m_hasPictureFile; }
    const QString& CompanionPath() const { return m_companionPath; }
    // The dictionary's path with its last three characters replaced.
    static QString Companion(const QString& path, const char letters[3]);

    bool swapFields = false;
    bool hidePhonetics = false;
    bool HasCategoriesBlock() const { return m_hasCategoriesBlock; }
    bool HasOwnLevels() const { return m_hasOwnLevels; }
    bool IsSecondary() const { return m_secondary; }
    uint32_t CurrentRecordSize() const { return m_currentSize; }
    uint32_t CurrentRecordOffset() const { return m_currentOffset; }

    CDictContext& context() const { return m_context; }

protected:
    bool m_secondary = false;

private:
    struct Extent {
        int64_t offset = 0;
        int64_t end = 0;
    };
    struct RawRecord {
        QByteArray bytes; // the three texts and the two state bytes
        std::array<qsizetype, 3> ends{};
        int64_t offset = 0;
    };

    // The values of the file held in memory that a change can alter.
    struct State {
        uint16_t recordCount = 0;
        bool hasCategoriesBlock = false;
        int storedNameCount = 0;
        int64_t categoriesBlockSize = 0;
        uint8_t selectedCategory = 0;
    };

    State SaveState() const;
    void RestoreState(const State& state);
    bool BeginChange();
    bool EndChange(bool ok);
    template <typename Body> bool Changing(Body body);
    bool RewrittenBytes(const char* data, int64_t size, int i, QByteArray& bytes);
    bool ReadHeader(OpenMode mode);
    void FindCompanions();
    void ResetState();
    bool RecordExtent(int i, Extent& extent);
    int64_t DataStart() const;
    bool ReadRaw(int i, RawRecord& raw, const char* marker);
    // The offsets of count records from first (all of them by default) and,
    // last, where the record after them starts (the file size after the last
    // record), from one read of the record list; false when a record lies
    // outside the file or is shorter than leastSize bytes (by default its two
    // state bytes).
    bool RecordOffsets(std::vector<int64_t>& offsets, int64_t leastSize = 2, int first = 0,
                       int count = -1);
    // Makes the record whose texts end at ends in data (the record's first byte)
    // the current record; offset is where it lies in the file.
    void DecodeRecord(const char* data, const std::array<qsizetype, 3>& ends, int64_t offset,
                      int i);
    bool AdjustOffsets(int first, int last, int64_t delta);
    bool WriteRecordCount(uint16_t count);
    QByteArray EncodeCurrent(const char* const markers[3], bool& ok);
    bool FailFile();
    // problem: the description for LastError; error: the system error number
    // behind it, 0 when the file itself is at fault.
    bool Fail(const QString& problem, int error = 0);

    CDictContext& m_context;
    CStorageFile m_file;
    QString m_path;
    QString m_databaseName;
    QString m_fileTitle;
    uint16_t m_recordCount = 0;
    uint8_t m_flags = 0;
    uint8_t m_levelFlags = 0;
    bool m_hasSoundPack1 = false;
    QString m_companionPath;
    bool m_hasSoundPack2 = false;
    bool m_hasCategoriesBlock = false;
    int m_storedNameCount = 0;
    int64_t m_categoriesBlockSize = 0;
    bool m_hasOwnLevels = false;
    bool m_hasPictureFile = false;
    uint32_t m_currentSize = 0;
    uint32_t m_currentOffset = 0;
    QString m_lastError;
    CFileFailure m_failure;
    QString m_damage;
    int m_changeDepth = 0;
    State m_changeStart;
};
