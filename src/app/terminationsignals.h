#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, kill, Ctrl+C in a terminal)
// reach the program through its event loop: the signal handler only writes the
// signal's number into a pipe, and a socket notifier hands it to the callback
// on the user-interface thread. One object at a time; the handlers that were
// there before come back when it goes.
class CTerminationSignals : public QObject {
public:
    explicit CTerminationSignals(std::function<void(int)> onSignal);
    ~CTerminationSignals() override;

    // False when the pipe or a handler could not be set up.
    bool Installed() const { return m_installed; }

private:
    void Read();

    std::function<void(int)> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
    bool m_installed = false;
    bool m_owner = false;
};
