/*
 * Turns termination signals into ordinary callbacks: the handler writes a byte to one end of a
 * socket pair, and a notifier on the other end has Read() pass it on from the event loop.
 */
#include "terminationsignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Global because a signal handler receives no object; a descriptor of 0 or more also marks that an
// owner exists.
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[3];

// Only async-signal-safe calls here: write one byte, keep errno.
void OnSignal(int number) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

CTerminationSignals::CTerminationSignals(std::function<void(int)> onSignal)
    : m_onSignal(std::move(onSignal)) {
    // A second object stops here without becoming owner, so its destructor leaves the first one's
    // handlers alone.
    if (g_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    // A full pipe must never block the handler: the signal is already on its way.
    ::fcntl(g_pipe[1], F_SETFL, ::fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);
    ::fcntl(g_pipe[0], F_SETFL, ::fcntl(g_pipe[0], F_GETFL) | O_NONBLOCK);
    m_owner = true;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { Read(); });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    m_installed = true;
    // The sigaction call stands first, so one failure does not skip the remaining signals.
    for (size_t i = 0; i < std::size(kSignals); ++i)
        m_installed = ::sigaction(kSignals[i], &action, &g_previous[i]) == 0 && m_installed;
}

CTerminationSignals::~CTerminationSignals() {
    if (!m_owner)
        return;
    // Handlers go back before the descriptors close, or a late signal would write to a closed or
    // reused one.
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void CTerminationSignals::Read() {
    unsigned char byte = 0;
    // Drains all waiting bytes; the non-blocking read fails once none are left, ending the loop.
    while (::read(g_pipe[0], &byte, 1) == 1) {
        if (m_onSignal)
            m_onSignal(byte);
    }
}
