/*
 * Checks which installed family Qt really picks for the faces asked for by name, with and without
 * a phonetic font file. Both tests change font state shared by the whole process, so the second
 * one uninstalls before installing from its folder, and ends by restoring the set-up without a
 * phonetic file.
 */
#include "fontsetup.h"

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// QFontInfo gives the family that was matched; QFont::family() would only echo the name asked for.
QString FamilyOf(const QString& face) {
    QFont font;
    font.setFamilies({face});
    return QFontInfo(font).family();
}

// The environment installed the fonts without a phonetic font file.
TEST(FontSetup, NamedFacesResolveToInstalledFonts) {
    const CFontSetup::Result result = CFontSetup::Install(QString());
    EXPECT_FALSE(result.phoneticLoaded);
    EXPECT_EQ(FamilyOf("Lucida Sans Unicode"), "DejaVu Sans");
    if (QFile::exists("/usr/share/wine/fonts/tahoma.ttf")) {
        EXPECT_TRUE(result.tahomaLoaded);
        EXPECT_EQ(FamilyOf("Tahoma"), "Tahoma");
    } else {
        EXPECT_EQ(FamilyOf("Tahoma"), "DejaVu Sans");
    }
}

TEST(FontSetup, PhoneticFontFileIsUsedWhenPresent) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    // Any TrueType file stands in for the phonetic font.
    ASSERT_TRUE(QFile::copy("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                            directory.filePath("lucide_u.ttf")));
    CFontSetup::Uninstall();
    const CFontSetup::Result result = CFontSetup::Install(directory.path());
    EXPECT_TRUE(result.phoneticLoaded);
    EXPECT_EQ(FamilyOf("Lucida Sans Unicode"), "DejaVu Sans Mono");

    CFontSetup::Uninstall();
    CFontSetup::Install(QString());
    EXPECT_EQ(FamilyOf("Lucida Sans Unicode"), "DejaVu Sans");
}

} // namespace
