#pragma once

#include <QString>
#include <QStringList>

class CClock;
class CDictDatabase;
class CFieldLanguage;
class CProgress;
class CPrompter;
class CRandom;
class CStringTable;

// Operations over every record of a dictionary, or over the records of one
// category. Each changes the file in one step (all or nothing, also when the
// program stops in the middle), reports its progress, and those that the
// learner cannot take back ask first; the document rebuilds its study block
// afterwards.
class CDictTools {
public:
    enum class Outcome { NotStarted, Completed, Cancelled, Failed };

    // Zeroes the points of every record and the study position.
    static Outcome CleanStatistics(CDictDatabase& db, CPrompter* prompter,
                                   const CStringTable& strings, CProgress* progress);

    // Mixes the records: candidate k exchanges its contents with a randomly drawn
    // candidate that has not been placed yet. Sets blockStart to 0.
    static Outcome RandomOrder(CDictDatabase& db, CPrompter* prompter, const CStringTable& strings,
                               const CClock& clock, CRandom& random, CProgress* progress);

    // What keeps a name from being stored as a category name.
    enum class NameProblem {
        None,
        Empty,   // nothing but spaces
        Exists,  // another entry of the list has it
        Control, // a character below U+0020, which would cut the stored name
        Unkept,  // characters that the code page of the translations cannot hold
    };
    // Checks name as the new text of entry `entry` of names (names.size() for a
    // new entry); unkept receives the characters the code page cannot hold.
    static NameProblem CheckCategoryName(const QStringList& names, qsizetype entry,
                                         const QString& name, const CFieldLanguage& translations,
                                         QString* unkept = nullptr);

    // Writes names (entry 0 "no category" is not stored) as the dictionary's
    // category names and, when that worked, makes them its category list.
    static bool WriteCategoryNames(CDictDatabase& db, const QStringList& names);

    // Removes category (1 ..) from the dictionary's category list: its records
    // get no category, those of the categories after it move one number down,
    // and the list without it is written as the dictionary's category names,
    // all in one step, so the file never numbers its records for a list it
    // does not hold. On failure neither the list nor the file changes.
    static bool DeleteCategory(CDictDatabase& db, int category, CProgress* progress);

    // Zeroes the points of the records of category, after asking; learnedCount
    // becomes the number of records with at least learnedPoints points, and
    // blockStart and blockLearned 0.
    static Outcome CleanCategory(CDictDatabase& db, int category, int learnedPoints,
                                 CPrompter* prompter, const CStringTable& strings,
                                 CProgress* progress);

    // Random order among the records of category only, after asking: the
    // candidates are its records in file order. Sets blockStart to 0.
    static Outcome RandomOrderInCategory(CDictDatabase& db, int category, CPrompter* prompter,
                                         const CStringTable& strings, const CClock& clock,
                                         CRandom& random, CProgress* progress);

    // The title shown in the progress window for a command: the text after the
    // line break of the command's string.
    static QString CommandTitle(const CStringTable& strings, int id);
};
