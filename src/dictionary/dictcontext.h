#pragma once

#include "fieldlanguage.h"

#include <QStringList>
#include <array>
#include <cstdint>

class CClock;
class CPrompter;
class CStringTable;

// What every dictionary opened by the document shares: the character tables of
// the three fields, the category list with the category chosen for study, the
// path of the current dictionary, and the services used to report problems.
class CDictContext {
public:
    // Any of the services may be null: then the system clock, the English table
    // and no messages are used.
    explicit CDictContext(CPrompter* prompter = nullptr, const CStringTable* strings = nullptr,
                          const CClock* clock = nullptr);

    std::array<CFieldLanguage, 3> fields; // field1, field2, field3
    QStringList categories;               // entry 0 is "no category"
    uint8_t selectedCategory = 0;
    QString currentPath;

    CPrompter* prompter() const { return m_prompter; }
    const CStringTable& strings() const { return *m_strings; }
    const CClock& clock() const { return *m_clock; }

    // Sets the three field languages (ids as stored in the dictionary).
    void SetLanguages(int language1, int language2, int language3);
    // The category list holding only category 0.
    void ResetCategories();
    // Shows message 65043 "Can not allocate a memory" followed by a marker naming the place.
    void ReportNoMemory(const char* marker) const;
    void Message(const QString& text) const;

private:
    CPrompter* m_prompter;
    const CStringTable* m_strings;
    const CClock* m_clock;
};
