#include "desktopchooser.h"

#include "fieldlanguage.h"
#include "stringtable.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>

QString CDesktopChooser::ChooseDictionary(const QString& folder) {
    return QFileDialog::getOpenFileName(m_parent, QString(), folder,
                                        QStringLiteral("Pdb-files (*.pdb)"));
}

QString CDesktopChooser::ChooseNewPath(const QString& suggestion) {
    QFileDialog dialog(m_parent, CStringTable::English().Text(65050), suggestion,
                       QStringLiteral("Pdb-files (*.pdb)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdb"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

bool CDesktopChooser::ChooseLanguages(std::array<int, 3>& languages) {
    const CStringTable& strings = CStringTable::English();
    QDialog dialog(m_parent);
    dialog.setWindowTitle(strings.Text(65049));
    auto* form = new QFormLayout(&dialog);
    QComboBox* boxes[3];
    const int labels[3] = {65018, 65019, 65020};
    for (int f = 0; f < 3; ++f) {
        boxes[f] = new QComboBox(&dialog);
        for (int id = 0; id < CFieldLanguage::kLanguageCount; ++id) {
            if (id == 1)
                continue;
            boxes[f]->addItem(strings.Text(CFieldLanguage::NameIdOf(id)), id);
        }
        boxes[f]->setCurrentIndex(std::max(0, boxes[f]->findData(languages[size_t(f)])));
        form->addRow(strings.Text(labels[f]), boxes[f]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    for (int f = 0; f < 3; ++f)
        languages[size_t(f)] = boxes[f]->currentData().toInt();
    return true;
}
