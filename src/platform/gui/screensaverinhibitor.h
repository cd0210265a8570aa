#pragma once

#include <QDBusConnection>
#include <QString>
#include <memory>
#include <optional>

// Keeps the desktop's screen saver away while something runs hands-free,
// through the freedesktop screen saver service on the session bus
// ("org.freedesktop.ScreenSaver", Inhibit and UnInhibit). The calls do not
// wait for their answers; a missing bus or service simply leaves the screen
// saver as it is.
class CScreenSaverInhibitor {
public:
    // On the session bus, connected on first use: the connection costs a
    // thread and a round trip that the start of the program need not wait for.
    CScreenSaverInhibitor();
    // On the bus a test hands.
    explicit CScreenSaverInhibitor(const QDBusConnection& bus);
    // Releases an inhibition still held.
    ~CScreenSaverInhibitor();
    CScreenSaverInhibitor(const CScreenSaverInhibitor&) = delete;
    CScreenSaverInhibitor& operator=(const CScreenSaverInhibitor&) = delete;

    // Asks the service to hold the screen saver off (once; again after a Release).
    void Inhibit(const QString& reason);
    // Lets the screen saver run again.
    void Release();
    // Between Inhibit and Release.
    bool Requested() const;

private:
    struct State {
        bool wanted = false;
        bool held = false; // the service gave the cookie
        uint cookie = 0;
    };
    void UnInhibit(uint cookie);

    // The bus, connecting to the session bus the first time it is asked for.
    QDBusConnection& Bus();

    std::optional<QDBusConnection> m_bus;
    // Shared with the answer's handler, which may outlive this object.
    std::shared_ptr<State> m_state;
};
