#pragma once

#include "desktopnotifier.h"

#include <QDBusConnection>
#include <memory>
#include <optional>

// Notices through the freedesktop notification service on the session bus
// ("org.freedesktop.Notifications"). The call does not wait for the answer,
// so a slow or missing service never holds up the window.
class CDBusNotifier : public CDesktopNotifier {
public:
    // On the session bus, connected on first use: the connection costs a
    // thread and a round trip that the start of the program need not wait for.
    CDBusNotifier();
    // On the bus a test hands.
    explicit CDBusNotifier(const QDBusConnection& bus);
    ~CDBusNotifier() override;

    bool Notify(const QString& summary, const QString& body) override;

private:
    // The bus, connecting to the session bus the first time it is asked for.
    QDBusConnection& Bus();

    std::optional<QDBusConnection> m_bus;
    // The id the service gave the last notice, to replace it; shared with the
    // answer's handler, which may outlive this object.
    std::shared_ptr<uint> m_lastId;
};
