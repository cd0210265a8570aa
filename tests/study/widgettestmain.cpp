#include "fontsetup.h"

#include <QApplication>
#include <gtest/gtest.h>

// The study view's tests drive real widgets; without a display they run on
// the offscreen platform (test discovery runs outside ctest's environment too).
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No phonetic font file: it is replaced by DejaVu Sans.
    CFontSetup::Install(QString());
    const int result = RUN_ALL_TESTS();
    CFontSetup::Uninstall();
    return result;
}
