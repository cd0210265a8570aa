#pragma once

#include "desktopnotifier.h"

#include <QDBusConnection>
#include <memory>

// Notices through the freedesktop notification service on the session bus
// ("org.freedesktop.Notifications"). The call does not wait for the answer,
// so a slow or missing service never holds up the window.
class CDBusNotifier : public CDesktopNotifier {
public:
    // bus: the session bus unless a test hands its own.
    explicit CDBusNotifier(const QDBusConnection& bus = QDBusConnection::sessionBus());
    ~CDBusNotifier() override;

    bool Notify(const QString& summary, const QString& body) override;

private:
    QDBusConnection m_bus;
    // The id the service gave the last notice, to replace it; shared with the
    // answer's handler, which may outlive this object.
    std::shared_ptr<uint> m_lastId;
};
