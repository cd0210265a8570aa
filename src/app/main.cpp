#include "zkapp.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kNoDisplay = 1;

// While the window system is being reached: a failure there ends the program
// with Qt's own line and one of ours, and exit status 1, not an abort.
void WindowSystemMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    if (type == QtFatalMsg) {
        std::fputs("zorvik: cannot open a window on this display\n", stderr);
        std::fflush(stderr);
        std::_Exit(kNoDisplay);
    }
}

} // namespace

int main(int argc, char** argv) {
    bool screenshot = false;
    for (int i = 1; i < argc; ++i) {
        // Help, version and the due report need no window system.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "--version") == 0 ||
            std::strcmp(argv[i], "--due") == 0) {
            QCoreApplication core(argc, argv);
            QStringList args = QCoreApplication::arguments();
            args.removeFirst();
            return CZKApp().Run(args);
        }
        if (std::strncmp(argv[i], "--screenshot", 12) == 0)
            screenshot = true;
    }
    // A screenshot without a display is rendered offscreen.
    if (screenshot && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    if (!screenshot && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Typically a reminder start from a user manager that was not given
        // the session's environment.
        std::fputs("zorvik: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n", stderr);
        return kNoDisplay;
    }

    const QtMessageHandler previous = qInstallMessageHandler(WindowSystemMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    QApplication::setApplicationName(QStringLiteral("zorvik"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zorvik"));
    QApplication::setApplicationVersion(QStringLiteral(ZORVIK_VERSION));
    QStringList args = QApplication::arguments();
    args.removeFirst();
    CZKApp zorvik;
    return zorvik.Run(args);
}
