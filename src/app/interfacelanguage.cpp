/*
 * Maps language ids to short codes and the codes to compiled translation files in one folder, then
 * switches the program's string table and Qt's own button texts together. Load gets its file name
 * through ModuleFile and Code, and an empty name stands for English on that path. The Qt
 * translator that one Load installs is kept until the next Load or the destructor takes it out, so
 * there is at most one from each object.
 */
#include "interfacelanguage.h"

#include "stringtable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

QString CInterfaceLanguage::DefaultFolder() {
    const QString program = QCoreApplication::applicationDirPath();
    const QStringList candidates = {
        program + QStringLiteral("/../share/zorvik/translations"),
        // The build tree: the program lies in build/src/app.
        program + QStringLiteral("/../../resources/translations"),
        QStringLiteral(ZORVIK_BUILD_TRANSLATIONS),
    };
    // The first folder that exists wins, so an installed program takes its share folder before the
    // build tree's.
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isDir())
            return QDir(candidate).absolutePath();
    }
    return QString();
}

QString CInterfaceLanguage::Code(uint32_t id) {
    switch (id) {
    case kRussian:
        return QStringLiteral("ru");
    case kGerman:
        return QStringLiteral("de");
    case kCzech:
        return QStringLiteral("cs");
    case kEstonian:
        return QStringLiteral("et");
    case kPolish:
        return QStringLiteral("pl");
    default:
        return QString();
    }
}

uint32_t CInterfaceLanguage::FromCode(const QString& code) {
    if (code == QStringLiteral("en"))
        return kEnglish;
    // English is answered above because Code gives an empty string for it. An empty code matches
    // nothing here and gives 0.
    for (uint32_t id : kWithModule) {
        if (Code(id) == code)
            return id;
    }
    return 0;
}

uint32_t CInterfaceLanguage::FromLocale(const QLocale& locale) {
    switch (locale.language()) {
    case QLocale::Czech:
        return kCzech;
    case QLocale::German:
        return kGerman;
    case QLocale::Polish:
        return kPolish;
    case QLocale::Russian:
        return kRussian;
    default:
        return kEnglish;
    }
}

CInterfaceLanguage::CInterfaceLanguage(CStringTable& strings, const QString& folder)
    : m_strings(strings), m_folder(folder) {}

CInterfaceLanguage::~CInterfaceLanguage() {
    if (m_qtTranslator)
        QCoreApplication::removeTranslator(m_qtTranslator.get());
}

QString CInterfaceLanguage::ModuleFile(uint32_t id) const {
    const QString code = Code(id);
    if (code.isEmpty())
        return QString();
    return QDir(m_folder).filePath(QStringLiteral("zorvik_%1.qm").arg(code));
}

bool CInterfaceLanguage::Load(uint32_t id) {
    const QString file = ModuleFile(id);
    // English needs no file and counts as loaded. A language with a module but no folder also puts
    // English into effect, but returns false.
    bool loaded = file.isEmpty();
    if (file.isEmpty() || m_folder.isEmpty())
        m_strings.UseEnglish();
    else
        loaded = m_strings.LoadModule(file);

    // Qt's own texts (Yes, No, Cancel of the standard boxes) in the same language.
    if (m_qtTranslator) {
        // The old translator goes even when the new module failed, so the buttons do not stay in
        // the former language beside English texts.
        QCoreApplication::removeTranslator(m_qtTranslator.get());
        m_qtTranslator.reset();
    }
    if (loaded && !file.isEmpty()) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("qtbase_") + Code(id),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            // Qt keeps just the pointer, so the translator must live on in m_qtTranslator. When Qt
            // has no file for the language, the local object is dropped and Load still returns
            // true.
            QCoreApplication::installTranslator(translator.get());
            m_qtTranslator = std::move(translator);
        }
    }
    return loaded;
}
