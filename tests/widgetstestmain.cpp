#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Widget, dialog and sound tests need an application object; without a display
// they run on the offscreen platform (test discovery runs outside ctest's
// environment too). The user's configuration and data folders are the test
// run's own, so that nothing reaches the real settings, the real reminder
// units under $XDG_CONFIG_HOME/systemd/user, or the learner's sounds; the
// programs the tests start inherit them.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir userFolders;
    if (!userFolders.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", userFolders.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", userFolders.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
