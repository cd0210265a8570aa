#pragma once

#include "dictdatabase.h"

#include <cstdint>

// The private dictionary into which the learner copies words. Opening it leaves
// the document's field languages and current dictionary path alone.
class CPrivateDictDatabase : public CDictDatabase {
public:
    explicit CPrivateDictDatabase(CDictContext& context);

    void SetPrivatePath(const QString& path) { m_privatePath = path; }
    const QString& PrivatePath() const { return m_privatePath; }

    // Loads the private dictionary's category names into the document's list,
    // keeping a copy of the document's own.
    void LoadCategories();
    // Gives the document its own category names and study category back.
    void RestoreCategories();

    // Appends the record's texts and category to the private dictionary and, when
    // the studied dictionary's word sound pack has a sound for the record's word,
    // adds a link to it to the private dictionary's word sound pack. recordIndex
    // is the record's number in the studied dictionary (the key of an empty word).
    bool AddRecord(const CDictRecord& source, const QString& studiedPath, int recordIndex);

private:
    QString m_privatePath;
    QStringList m_savedCategories;
    uint8_t m_savedSelectedCategory = 0;
};
