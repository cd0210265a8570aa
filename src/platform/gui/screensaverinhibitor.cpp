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

CScreenSaverInhibitor::CScreenSaverInhibitor(const QDBusConnection& bus)
    : m_bus(bus), m_state(std::make_shared<State>()) {}

CScreenSaverInhibitor::~CScreenSaverInhibitor() {
    Release();
}

bool CScreenSaverInhibitor::Requested() const {
    return m_state->wanted;
}

void CScreenSaverInhibitor::Inhibit(const QString& reason) {
    if (m_state->wanted)
        return;
    m_state->wanted = true;
    if (!m_bus.isConnected() || m_state->held)
        return;
    QDBusMessage call = Call(QStringLiteral("Inhibit"));
    call << QStringLiteral("Zorvik") << reason;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call));
    std::shared_ptr<State> state = m_state;
    QDBusConnection bus = m_bus;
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
    m_state->wanted = false;
    if (!m_state->held)
        return;
    m_state->held = false;
    UnInhibit(m_state->cookie);
}

void CScreenSaverInhibitor::UnInhibit(uint cookie) {
    if (!m_bus.isConnected())
        return;
    QDBusMessage call = Call(QStringLiteral("UnInhibit"));
    call << cookie;
    m_bus.call(call, QDBus::NoBlock);
}
