#pragma once

#include <QString>
#include <functional>

class CDictRecord;
class CZKDoc;
class QWidget;

// Adds a record to the learner's private dictionary and never loses it
// silently. When no private dictionary is set, or the one set cannot be
// opened, the learner is told why and offered a new one (a save dialog that
// starts in the Documents folder); the new file's path becomes the setting and
// the record is added to it. A record that still cannot be added is reported
// with the file and the system's reason.
class CPrivateDictAdder {
public:
    static constexpr int kNotAdded = 66502;    // the append failed: file and reason
    static constexpr int kNoneSet = 66503;     // no private dictionary: create one?
    static constexpr int kCannotOpen = 66504;  // cannot be opened: file, reason; create one?
    static constexpr int kDialogTitle = 66505; // the save dialog's title
    static constexpr int kIsStudied = 66506;   // the studied dictionary itself
    static constexpr int kNotCreated = 66508;  // the new file: file and reason

    // chooser: asks for the path of a new private dictionary, starting from a
    // suggestion; empty when cancelled.
    using Chooser = std::function<QString(const QString& suggestion)>;
    CPrivateDictAdder(CZKDoc& doc, Chooser chooser);

    // Appends record (recordIndex: its number in the studied dictionary, for
    // the sound link). True when it is in the private dictionary.
    bool Add(const CDictRecord& record, int recordIndex);

    // Where a new private dictionary is suggested: "private.pdb" in the
    // learner's Documents folder (home when there is none).
    static QString DefaultPath();
    // The desktop's save dialog.
    static Chooser DesktopChooser(QWidget* parent, const QString& title);

private:
    // Offers a new private dictionary after question; true when it exists and is set.
    bool OfferNew(const QString& question);

    CZKDoc& m_doc;
    Chooser m_chooser;
};
