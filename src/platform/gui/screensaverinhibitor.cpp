/*
 * Tracks what the caller wants apart from what the service has granted, because the answer to an
 * inhibit call arrives later. Inhibit sets the wish and sends the call; the answer's handler
 * either keeps the cookie or, if the wish is gone by then, hands it straight back. Release clears
 * the wish and returns a cookie already held.
 */
#include "screensaverinhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");

QDBusMessage Call(const QString& method) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, method);
    // A desktop without a screen saver has nothing to hold off.
    call.setAutoStartService(false);
    return call;
}

} // namespace

CScreenSaverInhibitor::CScreenSaverInhibitor() : m_state(std::make_shared<State>()) {}

CScreenSaverInhibitor::CScreenSaverInhibitor(const QDBusConnection& bus)
    : m_bus(bus), m_state(std::make_shared<State>()) {}

QDBusConnection& CScreenSaverInhibitor::Bus() {
    if (!m_bus)
        m_bus = QDBusConnection::sessionBus();
    return *m_bus;
}

CScreenSaverInhibitor::~CScreenSaverInhibitor() {
    Release();
}

bool CScreenSaverInhibitor::Requested() const {
    return m_state->wanted;
}

void CScreenSaverInhibitor::Inhibit(const QString& reason) {
    if (m_state->wanted)
        return;
    // Set before the bus is checked, so Requested reports the wish even when there is no service
    // to grant it.
    m_state->wanted = true;
    if (!Bus().isConnected() || m_state->held)
        return;
    QDBusMessage call = Call(QStringLiteral("Inhibit"));
    call << QStringLiteral("Zorvik") << reason;
    auto* watcher = new QDBusPendingCallWatcher(Bus().asyncCall(call));
    std::shared_ptr<State> state = m_state;
    // The handler gets its own copy of the connection, as it may have to send UnInhibit after this
    // object is gone.
    QDBusConnection bus = Bus();
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [state, bus](QDBusPendingCallWatcher* finished) {
                         QDBusPendingReply<uint> reply = *finished;
                         finished->deleteLater();
                         if (!reply.isValid())
                             return;
                         if (state->wanted) {
                             state->held = true;
                             state->cookie = reply.value();
                             return;
                         }
                         // Released before the answer came: give it back at once.
                         QDBusMessage undo = Call(QStringLiteral("UnInhibit"));
                         undo << reply.value();
                         QDBusConnection(bus).call(undo, QDBus::NoBlock);
                     });
}

void CScreenSaverInhibitor::Release() {
    // Cleared even when no cookie is held yet: an answer still on its way then finds the wish gone
    // and undoes itself.
    m_state->wanted = false;
    if (!m_state->held)
        return;
    // Cleared before the cookie goes back, so that a second Release, such as the destructor's,
    // sends nothing.
    m_state->held = false;
    UnInhibit(m_state->cookie);
}

void CScreenSaverInhibitor::UnInhibit(uint cookie) {
    if (!Bus().isConnected())
        return;
    QDBusMessage call = Call(QStringLiteral("UnInhibit"));
    call << cookie;
    Bus().call(call, QDBus::NoBlock);
}
