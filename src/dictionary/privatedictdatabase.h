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
    // keeping a copy of the document's own. The file is only read. When it
    // cannot be opened the list holds "no category" alone, and false is
    // returned (LastFailure says why).
    bool LoadCategories();
    // Whether the private dictionary keeps UTF-16 text, as the last
    // LoadCategories found it.
    bool PrivateIsUtf16() const { return m_privateUtf16; }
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
    bool m_privateUtf16 = false;
};
