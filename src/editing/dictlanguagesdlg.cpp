/*
 * Lets the user pick a language for each of three fields and carries the choice into the open
 * dictionary. Languages appear in two forms: string ids of their names (3001 and up), used by the
 * boxes and the remembered defaults, and the stored numbers, used by the database. InitialNameIds
 * turns stored numbers into names before the dialog opens, and Languages turns the selection back
 * afterwards. ChangeLanguages runs that whole path and leaves the writing, with its way back after
 * a failure, to Apply.
 */
#include "dictlanguagesdlg.h"

#include "dpi.h"
#include "fieldlanguage.h"
#include "stringtable.h"
#include "titleband.h"
#include "zkdoc.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

CDictLanguagesDlg::CDictLanguagesDlg(const CStringTable& strings,
                                     const std::array<int, 3>& initialNameIds, QWidget* parent)
    : QDialog(parent), m_strings(strings) {
    setWindowTitle(strings.Text(kTitle));

    // The names in alphabetical order, each carrying its string id.
    std::vector<std::pair<QString, int>> names;
    for (int i = 0; i < kNameCount; ++i)
        names.emplace_back(strings.Text(kFirstName + i), kFirstName + i);
    // The order follows the names in the interface language, so a row number says nothing about
    // the language. That is why each name travels with its id through the sort and into the box.
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.first, b.first) < 0;
    });

    auto* layout = new QVBoxLayout(this);
    // Room for the painted title above the lists.
    layout->setContentsMargins(CDpi::Scale(10, logicalDpiX()), CDpi::Scale(30, logicalDpiY()),
                               CDpi::Scale(10, logicalDpiX()), CDpi::Scale(10, logicalDpiY()));
    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    const QString labels[3] = {strings.DialogText(kTemplate, 2900),
                               strings.DialogText(kTemplate, 2901),
                               strings.DialogText(kTemplate, 2902)};
    const char* objectNames[3] = {"word", "phonetics", "translation"};
    for (size_t f = 0; f < 3; ++f) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(objectNames[f]));
        for (const auto& [name, id] : names)
            box->addItem(name, id);
        // The entry whose text is the name of the initial id.
        box->setCurrentIndex(box->findText(strings.Text(initialNameIds[f]), Qt::MatchExactly));
        form->addRow(labels[f], box);
        m_boxes[f] = box;
    }
    layout->addLayout(form);
    layout->addStretch(1);
    auto* ok = new QPushButton(strings.DialogText(kTemplate, 1026), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    setMinimumWidth(CDpi::Scale(240, logicalDpiX()));
}

std::array<int, 3> CDictLanguagesDlg::InitialNameIds(const std::array<int, 3>& currentLanguages,
                                                     const std::array<uint32_t, 3>& remembered,
                                                     uint32_t interfaceLanguage) {
    std::array<int, 3> ids{};
    // The remembered names serve only when all three are 0. Since 0 is also stored English, a
    // dictionary with English in all three fields takes this path too, while {0, 5, 0} takes the
    // one below.
    if (currentLanguages[0] == 0 && currentLanguages[1] == 0 && currentLanguages[2] == 0) {
        for (size_t f = 0; f < 3; ++f)
            ids[f] = int(remembered[f]);
        // Comes after the copy, so that it replaces the remembered translation language.
        if (interfaceLanguage == 3002)
            ids[2] = 3002;
        return ids;
    }
    for (size_t f = 0; f < 3; ++f)
        ids[f] = CFieldLanguage::NameIdOf(currentLanguages[f]);
    return ids;
}

std::array<int, 3> CDictLanguagesDlg::NameIds() const {
    std::array<int, 3> ids{};
    for (size_t f = 0; f < 3; ++f) {
        const QVariant data = m_boxes[f]->currentData();
        // Without a selection currentData is an invalid QVariant, whose toInt would give 0, an id
        // outside the names.
        ids[f] = data.isValid() ? data.toInt() : kFirstName;
    }
    return ids;
}

std::array<int, 3> CDictLanguagesDlg::Languages() const {
    std::array<int, 3> languages{};
    const std::array<int, 3> ids = NameIds();
    // Name 3001 + i is language i + 1; English (1) is stored as 0.
    for (size_t f = 0; f < 3; ++f)
        languages[f] = CFieldLanguage::NormalizeId(ids[f] - kFirstName + 1);
    return languages;
}

bool CDictLanguagesDlg::Apply(CZKDoc& doc, const std::array<int, 3>& languages) {
    CDictDatabase& db = doc.db;
    // Kept for the way back if the header cannot be written.
    const std::array<uint8_t, 3> before{db.language1, db.language2, db.language3};
    // The languages live in three places: the database's header values, the dictionary's fields
    // and the display styles. Setting them through this one function, both for the change and for
    // the way back, keeps the three in step.
    auto use = [&](uint8_t l1, uint8_t l2, uint8_t l3) {
        db.language1 = l1;
        db.language2 = l2;
        db.language3 = l3;
        doc.dict.SetLanguages(l1, l2, l3);
        doc.settings.styles.ApplyFieldLanguages(l1, l2, l3);
    };
    use(uint8_t(CFieldLanguage::NormalizeId(languages[0])),
        uint8_t(CFieldLanguage::NormalizeId(languages[1])),
        uint8_t(CFieldLanguage::NormalizeId(languages[2])));
    // With no file open the values are set in memory only, and that counts as success.
    if (!db.IsOpen())
        return true;
    // The new values must already be in the database object here, as they are part of what is
    // written.
    const bool written = db.FlushAppInfo();
    if (written) {
        doc.NoteDictionaryWrite(true);
    } else {
        // The learner asked for this change: told even when the file failed before.
        CFileFailure failure = db.LastFailure();
        failure.path = db.Path();
        doc.TellWriteFailure(failure);
        // A file that keeps its languages keeps them on screen too.
        use(before[0], before[1], before[2]);
    }
    // The stored bytes stay; the texts are converted again with the new tables.
    if (db.currentRecord < db.RecordCount())
        db.ReadRecord(db.currentRecord);
    return written;
}

bool CDictLanguagesDlg::ChangeLanguages(CZKDoc& doc, QWidget* parent) {
    CDictDatabase& db = doc.db;
    if (!db.IsOpen())
        return false;
    const std::array<int, 3> current{db.language1, db.language2, db.language3};
    CDictLanguagesDlg dialog(
        doc.strings(),
        InitialNameIds(current, doc.settings.languageDefaults, doc.settings.interfaceLanguage),
        parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The result of Apply is not passed on: it has told of a failure itself, and this method
    // reports only whether OK was pressed.
    if (accepted)
        Apply(doc, dialog.Languages());
    // Read from the dictionary's fields, not from the dialog, so a cancelled choice or one that
    // could not be written is not remembered.
    for (size_t f = 0; f < 3; ++f)
        doc.settings.languageDefaults[f] =
            uint32_t(CFieldLanguage::NameIdOf(doc.dict.fields[f].LanguageId()));
    return accepted;
}

void CDictLanguagesDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    CTitleBand::Paint(painter, width(), kTitle, m_strings);
}
