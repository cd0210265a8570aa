#pragma once

#include <QString>

class CClock;
class CDictDatabase;
class CProgress;
class CPrompter;
class CRandom;
class CStringTable;

// Operations over every record of a dictionary. Both ask the learner first and
// report their progress; the document rebuilds its study block afterwards.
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

    // The title shown in the progress window for a command: the text after the
    // line break of the command's string.
    static QString CommandTitle(const CStringTable& strings, int id);
};
