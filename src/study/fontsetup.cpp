/*
 * Registers the font files it finds with Qt and substitutes another family for a face that no file
 * brought. Install() does the work once and keeps its result in the file's static state.
 * Uninstall() undoes the registrations and substitutions and clears that state, so a later
 * Install() starts over.
 */
#include "fontsetup.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QList>

namespace {

// Where Debian's fonts-wine puts its fonts.
const char* const kWineFontDirectories[] = {"/usr/share/wine/fonts", "/usr/lib/wine/fonts"};
const char* const kTahomaFiles[] = {"tahoma.ttf", "tahomabd.ttf"};

bool g_installed = false;
CFontSetup::Result g_result;
QList<int> g_fontIds;

// Registers a font file; the family it brings, or empty.
QString AddFont(const QString& path) {
    if (!QFile::exists(path))
        return {};
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        return {};
    // The id is kept before the family is looked at, so Uninstall() also removes a font whose
    // family turns out to be missing or unexpected.
    g_fontIds.append(id);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

bool InstallTahoma() {
    for (const char* directory : kWineFontDirectories) {
        bool found = false;
        for (const char* file : kTahomaFiles) {
            const QString family = AddFont(QDir(QString::fromLatin1(directory)).filePath(file));
            // AddFont() has already run here, so the second file is registered even when the first
            // one matched.
            found = found || family.compare(CFontSetup::kDefaultFace, Qt::CaseInsensitive) == 0;
        }
        // One matching file in a directory is enough; the next directory is then not tried.
        if (found)
            return true;
    }
    QFont::insertSubstitution(CFontSetup::kDefaultFace, CFontSetup::kFallbackFace);
    return false;
}

bool InstallPhonetic(const QString& directory) {
    const QString family = directory.isEmpty()
                               ? QString()
                               : AddFont(QDir(directory).filePath(CFontSetup::kPhoneticFile));
    // A missing file gives an empty family, which never matches and so falls through to the
    // substitution.
    if (family.compare(CFontSetup::kPhoneticFace, Qt::CaseInsensitive) == 0)
        return true;
    // A file under another family name still serves as the phonetic font.
    QFont::insertSubstitution(CFontSetup::kPhoneticFace,
                              family.isEmpty() ? CFontSetup::kFallbackFace : family);
    return !family.isEmpty();
}

} // namespace

CFontSetup::Result CFontSetup::Install(const QString& phoneticDirectory) {
    // The folder passed to a repeated call is ignored.
    if (g_installed)
        return g_result;
    g_result.tahomaLoaded = InstallTahoma();
    g_result.phoneticLoaded = InstallPhonetic(phoneticDirectory);
    g_installed = true;
    return g_result;
}

void CFontSetup::Uninstall() {
    for (int id : std::as_const(g_fontIds))
        QFontDatabase::removeApplicationFont(id);
    g_fontIds.clear();
    QFont::removeSubstitutions(kDefaultFace);
    QFont::removeSubstitutions(kPhoneticFace);
    g_installed = false;
    g_result = {};
}
