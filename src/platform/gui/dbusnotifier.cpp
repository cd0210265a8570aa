/*
 * Sends each notice as an asynchronous D-Bus call and remembers the id that comes back, so that
 * the next notice can take the place of the last. Notify builds and sends the call; a watcher's
 * handler stores the id later, once the event loop delivers the answer.
 */
#include "dbusnotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

} // namespace

// Id 0 asks the service for a new notice instead of a replacement.
CDBusNotifier::CDBusNotifier() : m_lastId(std::make_shared<uint>(0)) {}

CDBusNotifier::CDBusNotifier(const QDBusConnection& bus)
    : m_bus(bus), m_lastId(std::make_shared<uint>(0)) {}

QDBusConnection& CDBusNotifier::Bus() {
    if (!m_bus)
        m_bus = QDBusConnection::sessionBus();
    return *m_bus;
}

CDBusNotifier::~CDBusNotifier() = default;

bool CDBusNotifier::Notify(const QString& summary, const QString& body) {
    if (!Bus().isConnected())
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout
    call << QStringLiteral("Zorvik") << *m_lastId << QStringLiteral("zorvik") << summary << body
         << QStringList() << QVariantMap() << int(-1);
    // A bus without the service answers with an error, which is dropped.
    call.setAutoStartService(true);
    // The watcher has no parent, so its own handler has to delete it.
    auto* watcher = new QDBusPendingCallWatcher(Bus().asyncCall(call));
    std::shared_ptr<uint> lastId = m_lastId;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [lastId](QDBusPendingCallWatcher* finished) {
                         QDBusPendingReply<uint> reply = *finished;
                         // After an error answer the previous id stays in use.
                         if (reply.isValid())
                             *lastId = reply.value();
                         finished->deleteLater();
                     });
    // True means the call was handed to the bus, not that a notice was shown.
    return true;
}
