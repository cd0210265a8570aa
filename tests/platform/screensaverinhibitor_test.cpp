/*
 * Tests that CScreenSaverInhibitor asks the desktop's screen saver service over D-Bus to hold off,
 * and takes the request back on release or destruction. A fake service on a private bus hands out
 * cookies and records which are still held. Messages travel through the event loop, so the tests
 * wait for the fake's state to change instead of checking it right after a call. A separate test
 * runs with no bus at all.
 */
#include "screensaverinhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "privatebus.h"

namespace {

// A stand-in screen saver service: hands out cookies and notes what is held.
class CFakeScreenSaver : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return QString(); }
    // Returning true tells Qt that the message has been answered; with false Qt replies with an
    // error itself.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("Inhibit")) {
            inhibitArguments = message.arguments();
            const uint cookie = ++lastCookie;
            held.append(cookie);
            // The cookie goes out as an unsigned 32-bit number, the type the screen saver
            // interface prescribes.
            connection.send(message.createReply(QVariantList{QVariant::fromValue(cookie)}));
            return true;
        }
        if (message.member() == QLatin1String("UnInhibit")) {
            // removeAll ignores a cookie that is not held, so giving one back twice leaves the
            // list right.
            held.removeAll(message.arguments().value(0).toUInt());
            ++released;
            connection.send(message.createReply());
            return true;
        }
        return false;
    }
    QVariantList inhibitArguments;
    QList<uint> held;
    // Incremented before use, so the first cookie is 7. Starting above zero keeps a real cookie
    // apart from the 0 that a missing argument converts to.
    uint lastCookie = 6;
    int released = 0;
};

} // namespace

TEST(ScreenSaverInhibitorTest, WithoutABusNothingFailsAndNothingWaits) {
    const QDBusConnection none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/zorvik-test-bus"), QStringLiteral("zorvik-none"));
    ASSERT_FALSE(none.isConnected());
    QElapsedTimer timer;
    timer.start();
    {
        CScreenSaverInhibitor inhibitor(none);
        inhibitor.Inhibit(QStringLiteral("Automoving of words"));
        // Requested tells what the caller asked for, not what a service granted, so it is true
        // even without a connection.
        EXPECT_TRUE(inhibitor.Requested());
        inhibitor.Release();
        EXPECT_FALSE(inhibitor.Requested());
    }
    // A call that waited for an answer would run into a D-Bus timeout far longer than this second.
    EXPECT_LT(timer.elapsed(), 1000);
    QDBusConnection::disconnectFromBus(QStringLiteral("zorvik-none"));
}

TEST(ScreenSaverInhibitorTest, TheScreenSaverIsHeldOffUntilReleased) {
    CPrivateBus bus;
    if (bus.address.isEmpty())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    QDBusConnection service =
        QDBusConnection::connectToBus(bus.address, QStringLiteral("zorvik-fake-saver"));
    ASSERT_TRUE(service.isConnected());
    CFakeScreenSaver fake;
    // The object is registered before the service name, so no call can reach the name while
    // nothing is there to answer it.
    ASSERT_TRUE(
        service.registerVirtualObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &fake));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    {
        QDBusConnection client =
            QDBusConnection::connectToBus(bus.address, QStringLiteral("zorvik-client"));
        CScreenSaverInhibitor inhibitor(client);
        inhibitor.Inhibit(QStringLiteral("Automoving of words"));
        inhibitor.Inhibit(QStringLiteral("Automoving of words")); // once only
        ASSERT_TRUE(QTest::qWaitFor([&] { return fake.held.size() == 1; }, 5000));
        EXPECT_EQ(fake.inhibitArguments.value(0).toString(), QStringLiteral("Zorvik"));
        EXPECT_EQ(fake.inhibitArguments.value(1).toString(), QStringLiteral("Automoving of words"));
        // The fake records the cookie before the client has received it. Without this pause
        // Release might run while the answer is still on its way, which is the separate case
        // tested at the end.
        QTest::qWait(100); // the cookie's answer arrives
        inhibitor.Release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return fake.held.isEmpty(); }, 5000));

        // Held again, then given back by the destructor.
        inhibitor.Inhibit(QStringLiteral("Automoving of words"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return fake.held.size() == 1; }, 5000));
        QTest::qWait(100);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.held.isEmpty(); }, 5000));
    // Released before the service answered: the cookie goes back at once.
    {
        QDBusConnection client =
            QDBusConnection::connectToBus(bus.address, QStringLiteral("zorvik-client"));
        CScreenSaverInhibitor inhibitor(client);
        inhibitor.Inhibit(QStringLiteral("Automoving of words"));
        inhibitor.Release();
        // The inhibitor must live until the late answer arrives, since only then does it learn
        // which cookie to give back.
        QTest::qWait(300);
    }
    EXPECT_TRUE(fake.held.isEmpty());
    // An empty list alone would also fit a request that never arrived. Cookies 7, 8 and 9 prove
    // three requests, and that the repeated Inhibit above sent none.
    EXPECT_EQ(fake.lastCookie, 9u);
    QDBusConnection::disconnectFromBus(QStringLiteral("zorvik-client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("zorvik-fake-saver"));
}
