#pragma once

#include "inifile.h"
#include "storagefile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// An INI-syntax file kept open and worked on one section at a time (the
// repetition schedule "dtrepeat.ini"). Every line keeps a fixed width, so a
// section is rewritten in place without moving the rest of the file: header
// lines are 12 characters, a key line keeps the width it had when first written.
// The file is UTF-16 little-endian with a byte-order mark and CR LF line ends.
//
// Only the current section is held in memory; addressing another one searches
// the file for its header line. Names are the bracketed headers ("[General]").
class CRecordIniFile {
public:
    // Points at which Compact asks compactProbe whether to go on; a test answers
    // false to leave the files as a crash at that point would.
    enum class CompactStep { BackupMade, FileWritten, FileReplaced };

    CRecordIniFile() = default;
    ~CRecordIniFile();
    CRecordIniFile(const CRecordIniFile&) = delete;
    CRecordIniFile& operator=(const CRecordIniFile&) = delete;

    // Opens the file for update, creating it (byte-order mark only) when it does
    // not exist. First finishes a compaction that was interrupted (a
    // "dtrepeat.bk2" left in backupFolder); then rewrites a file saved as UTF-8
    // (with or without its mark) in UTF-16; then converts a file without the mark
    // or with a first line shorter than a header by compacting it. False when the
    // file can be neither opened nor created, or a left-over compaction cannot be
    // finished (the files are then left as they are).
    bool Open(const QString& backupFolder, const QString& path);
    void Close();
    bool IsOpen() const { return m_file.IsOpen(); }
    // The system calls under the file (null: the system's own); only while closed.
    void SetIo(CStorageIo* io) {
        m_io = io;
        m_file.SetIo(io);
    }
    // Changes between Begin and Commit reach the file together or not at all
    // (the rollback journal of CStorageFile). Commit is false when a change or
    // the commit failed; the file then holds what it held before Begin.
    bool Begin() { return m_file.Begin(); }
    bool Commit();
    void Rollback();
    // The failure behind the last false, naming the file.
    QString ErrorString() const { return m_file.ErrorString(); }
    const QString& Path() const { return m_path; }

    // Reads the section at the next-section position; false at the end of the
    // file (the current section then stays as it was).
    bool ReadNextSection();
    // Starts a new, empty current section at the end of the file; nothing is
    // written until WriteSection.
    bool AppendSection(const QString& name);
    // Writes the current section at its place. False when it would grow into the
    // section after it (keys may only be added to the last section).
    bool WriteSection();
    // Sets the current section's name and rewrites only its header line.
    bool RenameSection(const QString& name);

    // Lookups and sets make the named section current first. A section the
    // file does not hold gives false and leaves the current section as it was.
    bool GetString(const QString& section, const QString& key, QString& value);
    bool GetInt(const QString& section, const QString& key, int& value);
    bool GetRectValue(const QString& section, const QString& key, CIniRect& rect);
    bool GetTimeValue(const QString& section, const QString& key, QDateTime& time);
    // Changes memory only; WriteSection puts the section into the file.
    bool SetString(const QString& section, const QString& key, const QString& value);
    bool SetInt(const QString& section, const QString& key, int value);
    bool SetRectValue(const QString& section, const QString& key, const CIniRect& rect);
    bool SetTimeValue(const QString& section, const QString& key, const QDateTime& time);

    // Rewrites the file without "[Deleted]" sections, the first kept section
    // under its own name and the others as "[rec-1]", "[rec-2]", ... The old
    // file is first copied to "dtrepeat.bk2" in backupFolder, which is removed
    // when the new file is in place. Closes the file; Open it again afterwards.
    bool Compact(const QString& backupFolder, const QString& path);

    // How the last backup or compacted copy was saved.
    const CFileSaver::Outcome& LastSave() const { return m_lastSave; }

    // The current section.
    const QString& Header() const { return m_header; }
    const QStringList& Keys() const { return m_keys; }
    const QStringList& Values() const { return m_values; }
    const QList<int>& Widths() const { return m_widths; }
    qint64 SectionStart() const { return m_sectionStart; }
    qint64 NextSection() const { return m_nextSection; }

    static constexpr int kHeaderWidth = 12;
    // Longest line the reader takes in one piece; longer lines are split.
    static constexpr int kMaxLine = 1023;
    static constexpr qint64 kDataStart = 2;
    static QString BackupFileName() { return QStringLiteral("dtrepeat.bk2"); }

    std::function<bool(CompactStep)> compactProbe;

private:
    // Rewrites a file a text editor saved as UTF-8 in UTF-16 with the mark.
    // False when it could not be rewritten.
    bool ConvertUtf8(const QString& path);

    struct Line {
        QString text;
        qint64 start = 0;
        qint64 end = 0;
    };
    struct Section {
        QString header;
        QStringList keys;
        QStringList values;
        QList<int> widths;
        qint64 start = 0;
        qint64 headerEnd = 0;
        qint64 next = 0;
    };
    // A window of the file kept in memory, so that lines are not read one
    // system call at a time.
    struct ReadCache {
        QByteArray bytes;
        qint64 pos = 0;
        bool failed = false;
    };
    enum class Outcome { Done, Failed, Halted };

    static bool ReadLine(CStorageFile& file, ReadCache& cache, qint64 pos, qint64 end, Line& line);
    static bool ReadSection(CStorageFile& file, ReadCache& cache, qint64 pos, qint64 end,
                            Section& section);
    static QByteArray HeaderBytes(const QString& header);
    static QByteArray SectionBytes(const Section& section);
    bool CopyFile(const QString& from, const QString& to);
    bool RemoveBackup(const QString& backup);
    static bool IsProperPrefix(const QString& prefixPath, const QString& path);

    Outcome CompactFrom(const QString& source, const QString& target);
    bool Recover(const QString& backupFolder, const QString& path);
    bool Probe(CompactStep step) const { return !compactProbe || compactProbe(step); }
    bool MakeCurrent(const QString& name);
    // Drops what memory holds of the file after it was rolled back.
    void Forget();
    void SetCurrent(const Section& section);
    int KeyIndex(const QString& key) const;
    qint64 End() const;
    bool WriteSlot(qint64 start, qint64 slotEnd, const QByteArray& bytes);

    CStorageIo* m_io = nullptr;
    CStorageFile m_file;
    CFileSaver::Outcome m_lastSave;
    ReadCache m_cache;
    QString m_path;
    bool m_hasCurrent = false;
    qint64 m_sectionStart = kDataStart;
    qint64 m_headerEnd = kDataStart;
    qint64 m_nextSection = kDataStart;
    QString m_header;
    QStringList m_keys;
    QStringList m_values;
    QList<int> m_widths;
};
