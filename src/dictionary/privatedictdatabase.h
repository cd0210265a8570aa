#pragma once

#include "dictdatabase.h"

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
    // Gives the document its own category names back.
    void RestoreCategories();

private:
    QString m_privatePath;
    QStringList m_savedCategories;
};
