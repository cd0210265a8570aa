#pragma once

#include <QString>

// A notice on the desktop beside the program's own window (the desktop's
// notification service). Having no such service is not an error: the notice
// is simply not shown.
class CDesktopNotifier {
public:
    virtual ~CDesktopNotifier() = default;
    // Shows a notice; a newer one replaces the program's previous one. False
    // when there is nothing to show it.
    virtual bool Notify(const QString& summary, const QString& body) = 0;
};
