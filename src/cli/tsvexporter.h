#pragma once

#include <QByteArray>
#include <QString>

class CDictContext;
class CDictDatabase;

// Writes a dictionary's records as the tab-separated lines zorvik-dict import
// reads: word, phonetics, translation (escaped), category name and points, in
// UTF-8 with a line feed after each.
class CTsvExporter {
public:
    enum class Outcome {
        Written,
        ReadFailed, // the database's LastError tells why
        Damaged,    // problem tells where
    };
    // Appends the lines of the open database's records to out; on failure out
    // holds part of them.
    static Outcome Export(CDictDatabase& db, const CDictContext& context, QByteArray& out,
                          QString& problem);
};
