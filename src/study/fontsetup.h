#pragma once

#include <QString>

// Makes the faces named by the display styles available to Qt, in one place:
// "Tahoma" from the metric-compatible font of the Wine fonts package, and
// the phonetic font "Lucida Sans Unicode" from its file lucide_u.ttf. A face
// whose file is missing is replaced by DejaVu Sans through Qt's font
// substitution. Needs a QGuiApplication.
class CFontSetup {
public:
    static constexpr const char* kDefaultFace = "Tahoma";
    static constexpr const char* kPhoneticFace = "Lucida Sans Unicode";
    static constexpr const char* kPhoneticFile = "lucide_u.ttf";
    static constexpr const char* kFallbackFace = "DejaVu Sans";

    struct Result {
        bool tahomaLoaded = false;   // false: "Tahoma" is substituted
        bool phoneticLoaded = false; // false: the phonetic font is substituted
    };

    // Registers the fonts; phoneticDirectory is the folder that holds
    // lucide_u.ttf. A second call before Uninstall() only reports.
    static Result Install(const QString& phoneticDirectory);
    // Removes the registered fonts and substitutions.
    static void Uninstall();
};
