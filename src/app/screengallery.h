#pragma once

#include <QStringList>
#include <memory>

class CMainFrame;
class CZKDoc;
class QWidget;

// The program's screens by name, built over the main window as the learner
// would meet them, so that `zorvik --screenshot FILE --screen NAME` can render
// each one without a display.
class CScreenGallery {
public:
    // The names, "main" (the main window) first.
    static QStringList Names();
    // The screen named, parented to the main window and not yet shown; null for
    // "main", for a name that is not on the list and for the screens that are
    // the main window in another state ("automoving-card", the card cycle just
    // started with the learner's settings).
    static std::unique_ptr<QWidget> Build(const QString& name, CZKDoc& doc, CMainFrame& frame);
};
