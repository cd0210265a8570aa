/*
 * Lets the learner pick the interface language from a sorted list whose names come from the string
 * table in effect. Retranslate fills all texts and the list, both from the constructor and on each
 * LanguageChange event, and carries the selection over by id. TakeChoice goes the other way and
 * turns the selected name back into an id before it accepts the dialog. The names must therefore
 * come from the same table state in both methods, which the LanguageChange handling takes care of.
 */
#include "interfacelanguagedlg.h"

#include "dpi.h"
#include "interfacelanguage.h"
#include "stringtable.h"
#include "textbox.h"
#include "titleband.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

// The languages offered. OK recognises by name every language with a module
// (Estonian too).
constexpr uint32_t kOffered[] = {CInterfaceLanguage::kEnglish, CInterfaceLanguage::kRussian,
                                 CInterfaceLanguage::kGerman, CInterfaceLanguage::kPolish,
                                 CInterfaceLanguage::kCzech};

} // namespace

CInterfaceLanguageDlg::CInterfaceLanguageDlg(const CStringTable& strings, uint32_t initial,
                                             QWidget* parent)
    : QDialog(parent), m_strings(strings),
      m_chosen(initial == 0 ? CInterfaceLanguage::kEnglish : initial), m_prompt(new QLabel(this)),
      m_list(new QComboBox(this)), m_ok(new QPushButton(this)) {
    m_list->setObjectName(QStringLiteral("language"));
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { TakeChoice(); });

    auto* layout = new QVBoxLayout(this);
    // Room for the painted title above the controls.
    layout->setContentsMargins(CDpi::Scale(10, logicalDpiX()),
                               CTitleBand::Bottom(*this, kTitle) + CDpi::Scale(6, logicalDpiY()),
                               CDpi::Scale(10, logicalDpiX()), CDpi::Scale(10, logicalDpiY()));
    layout->addWidget(m_prompt);
    layout->addWidget(m_list);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    // The list must be filled before the initial language can be looked up in it. A language that
    // is not offered gives index -1, which clears the selection.
    Retranslate();
    // The entry named like the initial language; none for a language not offered.
    m_list->setCurrentIndex(m_list->findData(m_chosen));
}

void CInterfaceLanguageDlg::Retranslate() {
    setWindowTitle(m_strings.Text(kTitle));
    m_prompt->setText(m_strings.DialogText(kTemplate, kPrompt));
    m_ok->setText(m_strings.DialogText(kTemplate, kOk));
    // The id is kept, not the row: the names are sorted anew, so the same language may land on
    // another row in another language.
    const QVariant selected = m_list->currentData();
    std::vector<std::pair<QString, uint32_t>> names;
    for (uint32_t id : kOffered)
        names.emplace_back(m_strings.Text(int(id)), id);
    // Compared by the locale's rules, so accented letters sort where a reader expects them. Equal
    // names keep the order of kOffered.
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.first, b.first) < 0;
    });
    m_list->clear();
    for (const auto& [name, id] : names)
        m_list->addItem(name, id);
    if (selected.isValid())
        m_list->setCurrentIndex(m_list->findData(selected));
    // Wide enough for the painted title in any language.
    CTextBox titleFont;
    titleFont.size = 10;
    titleFont.bold = true;
    const QFontMetrics metrics(titleFont.Font(logicalDpiY()), this);
    // For example, where scaling leaves the numbers as they are, a title 250 wide gives 250 + 30 =
    // 280, while one 150 wide gives 180 and the minimum stays at 220.
    setMinimumWidth(std::max(CDpi::Scale(220, logicalDpiX()),
                             metrics.horizontalAdvance(m_strings.Text(kTitle)) +
                                 CDpi::Scale(30, logicalDpiX())));
    update();
}

void CInterfaceLanguageDlg::TakeChoice() {
    // The choice is read back by name, as the list shows it.
    m_chosen = CInterfaceLanguage::kEnglish;
    const QString text = m_list->currentIndex() >= 0 ? m_list->currentText() : QString();
    // English is not among the languages with a module, so it results from the default above when
    // no name matches or nothing is selected.
    for (uint32_t id : CInterfaceLanguage::kWithModule) {
        if (!text.isEmpty() && text == m_strings.Text(int(id)))
            m_chosen = id;
    }
    accept();
}

void CInterfaceLanguageDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}

void CInterfaceLanguageDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    CTitleBand::Paint(painter, width(), kTitle, m_strings);
}
