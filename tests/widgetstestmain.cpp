#include <QApplication>
#include <gtest/gtest.h>

// Widget, dialog and sound tests need an application object; without a display
// they run on the offscreen platform (test discovery runs outside ctest's
// environment too).
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
