#pragma once

#include "filefailure.h"
#include "filesaver.h"
#include "inisection.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

// A rectangle as the INI files store it: "RECT(left,top,right,bottom)".
struct CIniRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const CIniRect&) const = default;
};

// A small INI-style file held wholly in memory: UTF-16 little-endian with a
// byte-order mark, CR LF line ends, an empty line before each section. Used for
// profile.ini, a dictionary's level file and the statistics log.
//
// A document bound to a file name writes itself back when destroyed.
class CIniFile {
public:
    CIniFile() = default;
    ~CIniFile();
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    void Clear();
    // Binds the document to path and reads it. The text is UTF-16 little-endian
    // after the byte-order mark (the form the program writes), or UTF-8 with or
    // without its mark (a text editor's), or UTF-16 little-endian without the
    // mark. False (LastFailure) when the file is missing, cannot be read, is not
    // a regular file, is larger than kMaxFileSize or is text in none of these
    // forms; the document then stays empty but bound. An empty file is an
    // empty document.
    bool Load(const QString& path);
    // Load for the learner's own files: a file that exists but cannot be read
    // is kept aside as NAME.bad before the caller puts defaults in its place,
    // and report says so. False when the caller is to put defaults in place
    // (the file is missing or could not be read).
    bool LoadLearnerFile(const QString& path, CLoadReport& report);
    // Writes the document to its file (rebinding it to path when one is given),
    // through a temporary file renamed over the old one. False when it cannot
    // be written: the old file is then kept and LastSave tells why.
    bool Save(const QString& path = QString());
    const CFileSaver::Outcome& LastSave() const { return m_lastSave; }
    // The system calls saving goes through (null: the system's own).
    void SetStorageIo(CStorageIo* io) { m_io = io; }
    const QString& FileName() const { return m_fileName; }
    // Why the last Load or Save that failed did so.
    const CFileFailure& LastFailure() const { return m_failure; }
    // Forgets the file name, so that destruction writes nothing.
    void Unbind() { m_fileName.clear(); }

    bool GetString(const QString& section, const QString& key, QString& value) const;
    bool SetString(const QString& section, const QString& key, const QString& value);
    bool GetInt(const QString& section, const QString& key, int& value) const;
    bool SetInt(const QString& section, const QString& key, int value);

    const QStringList& Sections() const { return m_sectionOrder; }
    const CIniSection* Section(const QString& name) const;
    bool HasSection(const QString& name) const { return m_sections.contains(name); }

    // The text of a file's bytes in one of the forms Load reads; false when
    // they are in none of them.
    static bool DecodeText(const QByteArray& bytes, QString& text);

    // Replaces the sections with those read from a UTF-16 text (byte-order mark,
    // if any, skipped); the file name stays. The text ends at its first zero unit,
    // as the file buffer is read as a zero-terminated string.
    void Parse(QStringView text);
    // The exact bytes the writer produces.
    QByteArray Serialize() const;

    // Typed value forms shared with the record-slot file. ParseInt reads like
    // atoi (saturating instead of overflowing); ParseRect and ParseTime read like
    // sscanf of the written pattern and fail unless every number is present.
    // Times are local wall-clock times to the minute.
    static int ParseInt(QStringView text);
    static QString FormatInt(int value);
    static bool ParseRect(QStringView text, CIniRect& rect);
    static QString FormatRect(const CIniRect& rect);
    static bool ParseTime(QStringView text, QDateTime& time);
    static QString FormatTime(const QDateTime& time);

    // These files are a few kilobytes; anything beyond this is not one of them.
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

private:
    CIniSection& SectionFor(const QString& name);
    bool LoadFailed(CFileFailure::Cause cause, int error);

    QString m_fileName;
    CStorageIo* m_io = nullptr;
    CFileSaver::Outcome m_lastSave;
    CFileFailure m_failure;
    QStringList m_sectionOrder;
    QHash<QString, CIniSection> m_sections;
};
