#include "zkapp.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    bool screenshot = false;
    for (int i = 1; i < argc; ++i) {
        // Help and version need no window system.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "--version") == 0) {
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

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvik"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zorvik"));
    QApplication::setApplicationVersion(QStringLiteral(ZORVIK_VERSION));
    QStringList args = QApplication::arguments();
    args.removeFirst();
    CZKApp zorvik;
    return zorvik.Run(args);
}
