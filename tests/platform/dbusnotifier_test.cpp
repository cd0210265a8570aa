/*
 * Checks that notices reach the desktop notification service over D-Bus, that a later notice
 * replaces the one before, and that a missing bus or service does not disturb the caller. A fake
 * service on a private bus records each Notify call and answers with an id, which the notifier has
 * to send back with its next notice. Calls and replies need a running event loop, so the tests
 * wait with QTest functions that keep it going. Connection names and the session bus variable
 * belong to the whole process, so the tests clean up after themselves.
 */
#include "dbusnotifier.h"
#include "screensaverinhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "privatebus.h"

namespace {

// A stand-in notification service: remembers each Notify call and answers
// with the next id.
class CFakeNotifications : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return QString(); }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Returning false hands the message back to Qt D-Bus as not handled.
        if (message.member() != QLatin1String("Notify"))
            return false;
        // Appended before the reply is built, so the count includes this call: the first gets id
        // 40 + 1 = 41, the second 42.
        calls.append(message.arguments());
        connection.send(
            message.createReply(QVariantList{QVariant::fromValue(uint(40 + calls.size()))}));
        return true;
    }
    QList<QVariantList> calls;
};

// The stand-in service on a private bus, under a connection of its own that
// is closed at the end.
struct CNotificationService {
    CNotificationService(const QString& address, const QString& name)
        : name(name), connection(QDBusConnection::connectToBus(address, name)) {
        // Stops at the first step that fails. The object is registered before the service name, so
        // whoever finds the name also finds the object behind it.
        ok = connection.isConnected() &&
             connection.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"),
                                              &fake) &&
             connection.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    ~CNotificationService() { QDBusConnection::disconnectFromBus(name); }

    QString name;
    QDBusConnection connection;
    CFakeNotifications fake;
    bool ok = false;
};

} // namespace

TEST(DBusNotifierTest, WithoutABusNothingIsSentAndNothingWaits) {
    // The socket path does not exist, so this gives a connection object that is not connected.
    const QDBusConnection none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/zorvik-test-bus"), QStringLiteral("zorvik-none"));
    ASSERT_FALSE(none.isConnected());
    CDBusNotifier notifier(none);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(notifier.Notify("Words to repeat", "5 words"));
    // Notify() must give up at once and not sit out a D-Bus call timeout, which is far longer than
    // a second.
    EXPECT_LT(timer.elapsed(), 1000);
    QDBusConnection::disconnectFromBus(QStringLiteral("zorvik-none"));
}

TEST(DBusNotifierTest, TheServiceGetsTheNoticeAndTheNextReplacesIt) {
    CPrivateBus bus;
    if (bus.address.isEmpty())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    CNotificationService service(bus.address, QStringLiteral("zorvik-fake-service"));
    ASSERT_TRUE(service.ok);
    CFakeNotifications& fake = service.fake;
    {
        QDBusConnection client =
            QDBusConnection::connectToBus(bus.address, QStringLiteral("zorvik-client"));
        CDBusNotifier notifier(client);
        EXPECT_TRUE(notifier.Notify("Words to repeat", "5 learned words are due."));
        // Notify() does not wait for the service; the call reaches the fake while this loop
        // handles events.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fake.calls.size() == 1; }, 5000));
        const QVariantList first = fake.calls[0];
        // Notify takes eight arguments, among them the program name at 0, the id to replace at 1,
        // the summary at 3 and the body at 4. An id of 0 replaces nothing, as fits a first notice.
        ASSERT_EQ(first.size(), 8);
        EXPECT_EQ(first[0].toString(), "Zorvik");
        EXPECT_EQ(first[1].toUInt(), 0u);
        EXPECT_EQ(first[3].toString(), "Words to repeat");
        EXPECT_EQ(first[4].toString(), "5 learned words are due.");
        // The answer's id is taken before the next notice goes.
        QTest::qWait(200);
        EXPECT_TRUE(notifier.Notify("Words to repeat", "6 learned words are due."));
        ASSERT_TRUE(QTest::qWaitFor([&] { return fake.calls.size() == 2; }, 5000));
        // 41 is the id that the fake gave in its first reply.
        EXPECT_EQ(fake.calls[1][1].toUInt(), 41u) << "replaces the first notice";
    }
    service.connection.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    // A bus without the service: the notice goes nowhere, and nothing fails.
    {
        // The name is still known to Qt, so this gives back the connection opened above and not a
        // second one.
        QDBusConnection client =
            QDBusConnection::connectToBus(bus.address, QStringLiteral("zorvik-client"));
        CDBusNotifier notifier(client);
        // True says only that the notice went out on a live bus, not that a service took it.
        EXPECT_TRUE(notifier.Notify("Words to repeat", "7"));
        QTest::qWait(300);
    }
    EXPECT_EQ(fake.calls.size(), 2);
    QDBusConnection::disconnectFromBus(QStringLiteral("zorvik-client"));
}

// Connecting to the session bus costs a thread and a round trip, so the
// program's notifier and screen saver inhibitor connect only when first used.
TEST(DBusNotifierTest, TheSessionBusIsReachedOnlyWhenFirstUsed) {
    CPrivateBus bus;
    if (bus.address.isEmpty())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    CNotificationService service(bus.address, QStringLiteral("zorvik-lazy-service"));
    ASSERT_TRUE(service.ok);
    CFakeNotifications& fake = service.fake;
    // Counts the connections on the bus. The daemon gives each one a unique name that starts with
    // a colon, while names such as org.freedesktop.Notifications do not and are passed over.
    auto clients = [&] {
        const QDBusMessage reply = service.connection.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames")));
        int unique = 0;
        for (const QString& name : reply.arguments().value(0).toStringList())
            unique += name.startsWith(u':') ? 1 : 0;
        return unique;
    };
    // The fake service's own connection is already counted here, so the checks look at the
    // difference from this number.
    const int before = clients();
    const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // Points the session bus at the private one before the notifier and the inhibitor are made,
    // which get no connection passed in.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address.toUtf8());
    {
        CDBusNotifier notifier;
        CScreenSaverInhibitor inhibitor;
        inhibitor.Release(); // nothing held: nothing to say
        QTest::qWait(100);
        EXPECT_EQ(clients(), before) << "nobody connected yet";
        EXPECT_TRUE(notifier.Notify("Words to repeat", "3"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return fake.calls.size() == 1; }, 5000));
        // The one new connection comes from Notify(); the inhibitor had nothing to release and
        // added none.
        EXPECT_EQ(clients(), before + 1);
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", saved);
    service.connection.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
}
