#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// A D-Bus session bus of the test's own, so nothing reaches the desktop's.
// address stays empty when dbus-daemon is missing or does not start.
class CPrivateBus {
public:
    CPrivateBus() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000))
            return;
        QElapsedTimer waited;
        waited.start();
        while (!m_daemon.canReadLine() && waited.elapsed() < 5000)
            m_daemon.waitForReadyRead(100);
        address = QString::fromLatin1(m_daemon.readLine()).trimmed();
    }
    ~CPrivateBus() {
        m_daemon.kill();
        m_daemon.waitForFinished(2000);
    }
    CPrivateBus(const CPrivateBus&) = delete;
    CPrivateBus& operator=(const CPrivateBus&) = delete;
    QString address;

private:
    QProcess m_daemon;
};
