// The drawing tests need a QGuiApplication (offscreen) and the program's fonts.

#include "fontsetup.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

class CGuiEnvironment : public testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "study_gui_tests";
        static char* argv[] = {name, nullptr};
        m_application = std::make_unique<QGuiApplication>(argc, argv);
        // No phonetic font file: it is replaced by DejaVu Sans.
        CFontSetup::Install(QString());
    }
    void TearDown() override {
        CFontSetup::Uninstall();
        m_application.reset();
    }

private:
    std::unique_ptr<QGuiApplication> m_application;
};

[[maybe_unused]] testing::Environment* const g_environment =
    testing::AddGlobalTestEnvironment(new CGuiEnvironment);

} // namespace
