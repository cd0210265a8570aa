#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>
#include <memory>

class CStringTable;
class QTranslator;

// The interface language modules: which module file serves a language id
// (the string id of the language's name), the language a first start takes from
// the system's locale, and loading a module into the program's string table
// together with Qt's own translations of the standard dialogs' buttons.
class CInterfaceLanguage {
public:
    static constexpr uint32_t kEnglish = 3001;
    static constexpr uint32_t kRussian = 3002;
    static constexpr uint32_t kGerman = 3004;
    static constexpr uint32_t kCzech = 3010;
    static constexpr uint32_t kEstonian = 3013;
    static constexpr uint32_t kPolish = 3020;
    // The languages that have a module.
    static constexpr uint32_t kWithModule[] = {kRussian, kGerman, kCzech, kEstonian, kPolish};

    // The folder holding the compiled modules: the installed share folder, or
    // the build tree's when run from there. Empty when none exists.
    static QString DefaultFolder();
    // The language code of a module ("de" for 3004); empty for English and
    // for ids without a module, which mean English.
    static QString Code(uint32_t id);
    // The id of a language code ("en", "de", ...); 0 for an unknown code.
    static uint32_t FromCode(const QString& code);
    // The language of a first start: Czech, German, Polish and Russian
    // locales choose their module, everything else English.
    static uint32_t FromLocale(const QLocale& locale);

    CInterfaceLanguage(CStringTable& strings, const QString& folder);
    ~CInterfaceLanguage();

    const QString& Folder() const { return m_folder; }
    void SetFolder(const QString& folder) { m_folder = folder; }
    // The module file of a language id in the folder; empty for English.
    QString ModuleFile(uint32_t id) const;

    // Puts the language into effect: the module's texts replace the English
    // ones (English for 3001 and unknown ids), and Qt's standard buttons follow
    // where Qt has a translation. False when the module could not be loaded;
    // English is then in effect.
    bool Load(uint32_t id);

private:
    CStringTable& m_strings;
    QString m_folder;
    std::unique_ptr<QTranslator> m_qtTranslator;
};
