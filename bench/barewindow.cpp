// The baseline of the start-up benchmark: a bare Qt Widgets main window with a
// menu bar, a label and a status bar, rendered and saved as a PNG file the way
// `zorvik --screenshot FILE` saves its window, then closed.
// Usage: barewindow FILE (offscreen without a display).

#include <QApplication>
#include <QImageWriter>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    QMainWindow window;
    for (const char* title : {"&File", "&Edit", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Exit"));
    window.setCentralWidget(new QLabel(QStringLiteral("Hello"), &window));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(480, 640);
    window.show();
    bool saved = false;
    QTimer::singleShot(0, &window, [&] {
        saved = QImageWriter(file, "png").write(window.grab().toImage());
        window.close();
        QApplication::exit(0);
    });
    QApplication::exec();
    return saved ? 0 : 1;
}
