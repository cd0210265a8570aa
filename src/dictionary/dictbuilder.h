#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class CClock;
class CStorageIo;

// Writes a whole UTF-16 dictionary in one pass. The bytes equal those of
// creating the dictionary and appending the records one by one, then setting
// their points and writing the category names.
class CDictBuilder {
public:
    CDictBuilder(const QString& name, uint8_t language1, uint8_t language2, uint8_t language3,
                 const CClock& clock);

    // False when the dictionary already holds the most records it can.
    bool AddRecord(QStringView word, QStringView phonetics, QStringView translation,
                   uint8_t category, uint8_t points);
    // Room for one record of at most size bytes after the others, for the
    // caller to write its bytes there (three UTF-16 little-endian texts with
    // their terminators, the category and the points) and end it with
    // FinishRecord; null when the dictionary already holds the most records it
    // can. A record not finished is dropped by the next call.
    char* RecordSpace(qsizetype size);
    // Keeps the first size bytes written into RecordSpace as the next record.
    void FinishRecord(qsizetype size);
    // Names of categories 1, 2, ...; at most 255. With none set, the file has no
    // categories block.
    void SetCategoryNames(const QStringList& names) { m_categoryNames = names; }
    int RecordCount() const { return int(m_ends.size()); }

    // The complete file.
    QByteArray Bytes() const { return Head() + m_data.first(m_used); }
    // Room for this many bytes of records (two per character of the texts and
    // four more per record), so that a large import does not move them while
    // they grow.
    void Reserve(qsizetype bytes) {
        if (bytes > m_data.size())
            m_data.resize(bytes);
    }
    // Writes the file beside the target and renames it over the target, so it
    // appears complete or not at all (an interrupted change of the old file is
    // undone first, see CStorageFile::CreateWith).
    // io: the system calls to use (null: the system's own).
    bool Write(const QString& path, QString* error, CStorageIo* io = nullptr) const;

private:
    // Everything in front of the records.
    QByteArray Head() const;

    QString m_name;
    uint8_t m_languages[3];
    uint32_t m_date;
    QByteArray m_data;             // the records back to back: texts, category, points
    qsizetype m_used = 0;          // how much of m_data they fill (the rest is room)
    std::vector<qsizetype> m_ends; // where each record ends in m_data
    QStringList m_categoryNames;
};
