#pragma once

#include "repetitiondictionary.h"
#include "repetitionschedule.h"

#include <QString>

class CStringTable;

// The reasons of failed changes of the repetition files as the learner reads
// them, from the string table.
class CRepetitionFailure {
public:
    static constexpr int kFull = 66401;    // the schedule holds all the entries it can
    static constexpr int kMissing = 66402; // the file does not exist
    static constexpr int kNotOpen = 66403; // the file is not open

    static QString Reason(const CRepetitionSchedule::Outcome& outcome, const CStringTable& strings);
    static QString Reason(const CRepetitionDictionary::Outcome& outcome,
                          const CStringTable& strings);
    // messageId's %s markers filled with the path and the reason, in this order.
    static QString Text(const CStringTable& strings, int messageId, const QString& path,
                        const QString& reason);
};
