/*
 * Answers the New and Open flows by running modal dialogs over m_parent. A cancelled path choice
 * comes back as an empty string, a cancelled language choice as false.
 */
#include "desktopchooser.h"

#include "dictbrowserdlg.h"
#include "dictlanguagesdlg.h"
#include "fieldlanguage.h"
#include "stringtable.h"

#include <QDialog>
#include <QFileDialog>

namespace {
// The file dialog of File > New dictionary: its file type.
constexpr int kNewDictionary = 2950;
} // namespace

QString CDesktopChooser::ChooseDictionary(const QString& folder) {
    return CDictBrowserDlg::Choose(m_strings, folder, QStringLiteral("*.pdb"), m_parent);
}

QString CDesktopChooser::ChooseNewPath(const QString& suggestion) {
    QFileDialog dialog(m_parent, m_strings.Text(65050), suggestion,
                       m_strings.DialogText(kNewDictionary, 1));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added when the typed name has no suffix: "words" becomes "words.pdb".
    dialog.setDefaultSuffix(QStringLiteral("pdb"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

bool CDesktopChooser::ChooseLanguages(std::array<int, 3>& languages) {
    std::array<int, 3> nameIds{};
    // The dialog takes name identifiers, so each language is converted first.
    for (size_t f = 0; f < 3; ++f)
        nameIds[f] = CFieldLanguage::NameIdOf(languages[f]);
    CDictLanguagesDlg dialog(m_strings, nameIds, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written only on acceptance; after a cancel the caller's languages are unchanged.
    languages = dialog.Languages();
    return true;
}
