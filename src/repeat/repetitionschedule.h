#pragma once

#include "recordinifile.h"

#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class CClock;
class CProgress;
class CStorageIo;

// The repetition schedule "dtrepeat.ini" in the program folder: a "[General]"
// section with the number of entries, a lower bound of their due times and the
// stage table, then one "[rec-N]" section per learned record, N counted from 1.
// Entry i (from 0) stands for record i of the repetition dictionary.
//
// Times are seconds since 1970 UTC, 0 meaning none; the file keeps them as
// local times to the minute. Every "now" comes from the clock handed in.
class CRepetitionSchedule {
public:
    enum class Status {
        Ok,
        NotOpen, // the schedule was not opened, or its opening failed
        Missing, // there is no schedule file
        Open,    // the file can be neither opened nor created
        Io,      // a read or a write failed; a write leaves the file as before
        Damaged, // a section is missing or a value lies outside its range
        NoEntry, // an entry number outside 0 .. count - 1
        Full,    // the schedule holds the most entries a dictionary can
    };
    // What went wrong, with what the message needs: the file, the section (-1
    // for "[General]"), the key, and the system's reason.
    struct Outcome {
        Status status = Status::Ok;
        QString path;
        int entry = -1;
        QString key;
        QString reason;
        bool Ok() const { return status == Status::Ok; }
    };

    struct Stage {
        int profile = 0;
        int days = 0;
        int hours = 0;
        int minutes = 0;
        bool operator==(const Stage&) const = default;
    };
    struct StageTable {
        int maxRep = 6; // stages 1 .. maxRep are in use
        std::array<Stage, 7> stages{};
        // The table a new schedule starts with: 30 minutes, 1 hour, 9 hours,
        // 1 day, 3 days, 6 days.
        static StageTable Defaults();
        // Seconds until a repetition of stage k (1..7) is due; 0 for others.
        qint64 Interval(int stage) const;
        bool operator==(const StageTable&) const = default;
    };
    static constexpr int kStages = 7;
    // Ranges of the stage table: profile an 8-bit index, days 0..366, hours
    // 0..24, minutes 0..60, max_rep 0..7.
    static bool InRange(const Stage& stage);
    // The entries stand for records of one dictionary, which holds at most this many.
    static constexpr int kMaxEntries = 65535;

    struct Entry {
        int stage = 0;      // 1..max_rep: the next repetition; 0: no more
        qint64 dateRep = 0; // when the next repetition is due
        qint64 dateS = 0;   // the run stamp of the run that set dateRep, or 0
        std::array<int, 3> languages{};
        bool operator==(const Entry&) const = default;
    };
    // A record entering the schedule: its texts as the document read them, the
    // path of its dictionary's field-1 sound pack, and the field languages.
    struct NewRecord {
        QString field1;
        QString field2;
        QString field3;
        QString sound;
        std::array<int, 3> languages{};
    };

    // runStamp: the start time of this program run.
    CRepetitionSchedule(const CClock& clock, qint64 runStamp);
    CRepetitionSchedule(const CRepetitionSchedule&) = delete;
    CRepetitionSchedule& operator=(const CRepetitionSchedule&) = delete;

    // The system calls under the files (null: the system's own); only while closed.
    void SetIo(CStorageIo* io);

    // Opens "dtrepeat.ini" in folder, first copying it to "dtrepeat.bak" when
    // makeBackup is set (a failing copy is passed over). A file without
    // "[General]" gets one with no entries and the default stage table. A damaged
    // "[General]" leaves the file untouched and the schedule closed.
    Outcome Open(const QString& folder, bool makeBackup);
    // Opens an existing schedule to look at it: a file that is missing, empty,
    // not yet converted or halfway through compaction is reported, not repaired.
    Outcome OpenToRead(const QString& folder);
    void Close();
    bool IsOpen() const { return m_open; }
    const QString& Folder() const { return m_folder; }
    QString Path() const;
    QString BackupPath() const;
    static QString FileName() { return QStringLiteral("dtrepeat.ini"); }
    static QString BackupFileName() { return QStringLiteral("dtrepeat.bak"); }
    static QString OldFileName() { return QStringLiteral("dtrepeat.dat"); }

    int Count() const { return m_count; }
    qint64 MinDate() const { return m_minDate; }
    int LastDueCount() const { return m_lastDueCount; }
    void SetLastDueCount(int count) { m_lastDueCount = count; }
    qint64 RunStamp() const { return m_runStamp; }
    const StageTable& Stages() const { return m_stages; }
    // Takes a new stage table and writes "[General]".
    Outcome SetStages(const StageTable& stages);

    // Writes every key of "[General]" from memory.
    Outcome WriteGeneral();
    // Reads entry i; a key the section lacks leaves that item as it was.
    Outcome ReadEntry(int i, Entry& entry);
    Outcome WriteEntry(int i, const Entry& entry);
    // The texts and the sound pack path kept with entry i.
    Outcome ReadRecord(int i, NewRecord& record);

    // A learned record enters the schedule at stage 1 (stage 0, never due, when
    // no stage is in use): one section appended, "[General]" rewritten, both in
    // one step. index receives the new entry's number.
    Outcome Add(const NewRecord& record, int* index = nullptr);
    // Entry i was learned again in repetition mode: it moves to the next stage,
    // or to stage 0 after the last one (its dates then stay).
    Outcome Advance(int i);
    // Entry i is no longer repeated.
    Outcome Drop(int i);
    // The profile of entry i's stage; max_rep for stage 0.
    Outcome StageProfile(int i, int& profile);
    // At the end of repetition mode: entries set during this run become due one
    // interval after now; min_date becomes the earliest due time.
    Outcome SettleRun();

    // Reads the entries in file order, one pass. visit may change the entry and
    // set changed, which writes it back; it returns false to stop.
    using Visitor = std::function<bool(int i, Entry& entry, bool& changed)>;
    Outcome ForEachEntry(const Visitor& visit);

    // Removes the entries of stage 0 and renumbers the others, settling those
    // set during this run, in one pass that replaces the file in one step.
    // removed receives the numbers of the removed entries, highest first (the
    // order in which the repetition dictionary drops their records), languages
    // their field languages in the same order. progress (may be null) goes
    // over the entries; packing cannot be cancelled.
    Outcome Pack(QList<int>* removed = nullptr, QList<std::array<int, 3>>* languages = nullptr,
                 CProgress* progress = nullptr);

    // The older schedule "dtrepeat.dat" beside it.
    bool HasOldFile() const;
    // The texts of record i of the repetition dictionary read with the entry's
    // field languages; false when there is no record i.
    using RecordTexts = std::function<bool(int i, const std::array<int, 3>& languages,
                                           std::array<QString, 3>& texts)>;
    // Replaces "dtrepeat.ini" with the contents of "dtrepeat.dat" and removes
    // the old file. A damaged old file is left as it is with nothing changed.
    Outcome ConvertOldFile(const RecordTexts& texts);

    static QString SectionName(int i) { return QStringLiteral("[rec-%1]").arg(i + 1); }

private:
    Outcome Fail(Status status, int entry = -1, const QString& key = QString(),
                 const QString& reason = QString()) const;
    Outcome Done() const;
    Outcome IoFailure(int entry) const;
    Outcome ReadGeneral();
    Outcome Seek(int i);
    Outcome ReadCurrentEntry(int i, Entry& entry);
    // A time value of the file in seconds; nothing when it is not a time or lies
    // outside 32-bit seconds.
    std::optional<qint64> ReadTime(const QString& text);
    void SetEntryKeys(const QString& section, const Entry& entry);
    void SetGeneralKeys();
    Outcome WriteNewGeneral();
    Outcome WriteAll(const std::function<Outcome()>& body);

    const CClock& m_clock;
    qint64 m_runStamp = 0;
    CStorageIo* m_io = nullptr;
    CRecordIniFile m_file;
    QString m_folder;
    bool m_open = false;
    int m_count = 0;
    qint64 m_minDate = 0;
    int m_lastDueCount = 0;
    StageTable m_stages;
    // Times read, by their text: turning a local time into seconds asks the
    // system for the time zone each time, and many entries share their times.
    QHash<QString, qint64> m_times;
};
