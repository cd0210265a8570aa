#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class CClock;

// Writes a whole UTF-16 dictionary in one pass. The bytes equal those of
// creating the dictionary and appending the records one by one, then setting
// their points and writing the category names.
class CDictBuilder {
public:
    CDictBuilder(const QString& name, uint8_t language1, uint8_t language2, uint8_t language3,
                 const CClock& clock);

    // False when the dictionary already holds the most records it can.
    bool AddRecord(const QString& word, const QString& phonetics, const QString& translation,
                   uint8_t category, uint8_t points);
    // Names of categories 1, 2, ...; at most 255. With none set, the file has no
    // categories block.
    void SetCategoryNames(const QStringList& names) { m_categoryNames = names; }
    int RecordCount() const { return int(m_records.size()); }

    // The complete file.
    QByteArray Bytes() const;
    // Writes the file through a temporary file in the same folder that is renamed
    // over the target, so it appears complete or not at all.
    bool Write(const QString& path, QString* error) const;

private:
    QString m_name;
    uint8_t m_languages[3];
    uint32_t m_date;
    std::vector<QByteArray> m_records; // encoded texts, category and points
    QStringList m_categoryNames;
};
