/*
 * Edits the profile list in place: row i of the list widget stands for profile i, so whatever Add,
 * Edit and Delete change in m_profiles they repeat in m_list at the same position. Names come from
 * AskName, and a cancelled one leaves both lists untouched. OK merely closes the dialog, since the
 * changes are already made; a caller that wants to go back must keep its own copy beforehand.
 * EnableButtons follows the current row and the selection, while Edit and Delete test the row
 * themselves, as they are public.
 */
#include "profilesdlg.h"

#include "dpi.h"
#include "profiles.h"
#include "stringtable.h"
#include "textbox.h"
#include "titleband.h"
#include "valuedlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

CProfilesDlg::CProfilesDlg(CProfiles& profiles, const CStringTable& strings, CPrompter& prompter,
                           QWidget* parent)
    : QDialog(parent), m_profiles(profiles), m_strings(strings), m_prompter(prompter),
      m_list(new QListWidget(this)), m_add(new QPushButton(this)), m_edit(new QPushButton(this)),
      m_delete(new QPushButton(this)), m_ok(new QPushButton(this)) {
    auto text = [&strings](int control) { return strings.DialogText(kTemplate, control); };
    setWindowTitle(text(0));
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();

    m_list->setObjectName(QStringLiteral("list"));
    CTextBox font;
    font.faceName = QStringLiteral("Arial");
    font.size = 12;
    m_list->setFont(font.Font(dpiY));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < profiles.Count(); ++i)
        m_list->addItem(profiles.Name(i));
    // Chosen before the signals are connected; the call of EnableButtons at the end of the
    // constructor covers this first choice.
    m_list->setCurrentRow(0);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { EnableButtons(); });
    // The selection can change while the current row stays, as when Ctrl+click clears it, so both
    // signals are needed.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { EnableButtons(); });

    const std::pair<QPushButton*, int> buttons[] = {
        {m_add, kAdd}, {m_edit, kEdit}, {m_delete, kDelete}, {m_ok, kOk}};
    const char* names[] = {"add", "edit", "delete", "ok"};
    for (int i = 0; i < 4; ++i) {
        buttons[i].first->setObjectName(QString::fromLatin1(names[i]));
        buttons[i].first->setText(text(buttons[i].second));
        buttons[i].first->setAutoDefault(false);
    }
    // As none of the four buttons is auto-default, Enter presses OK even while another of them has
    // the focus.
    m_ok->setDefault(true);
    connect(m_add, &QPushButton::clicked, this, [this] { Add(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { Edit(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { Delete(); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(CDpi::Scale(10, dpiX),
                               CTitleBand::Bottom(*this, kTitle) + CDpi::Scale(6, dpiY),
                               CDpi::Scale(10, dpiX), CDpi::Scale(8, dpiY));
    layout->addWidget(m_list, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_add);
    row->addWidget(m_edit);
    row->addWidget(m_delete);
    row->addStretch(1);
    row->addWidget(m_ok);
    layout->addLayout(row);

    setTabOrder(m_list, m_add);
    setTabOrder(m_add, m_edit);
    setTabOrder(m_edit, m_delete);
    setTabOrder(m_delete, m_ok);
    m_list->setFocus();
    resize(CDpi::Scale(280, dpiX), CDpi::Scale(260, dpiY));
    EnableButtons();
}

void CProfilesDlg::EnableButtons() {
    const int row = m_list->currentRow();
    // The row is tested first because an empty list has current row -1, for which item gives null.
    // Row 3 can be renamed but not deleted; row 4 allows both.
    const bool selected = row >= 0 && m_list->item(row)->isSelected();
    m_edit->setEnabled(selected && row >= kFirstRenamed);
    m_delete->setEnabled(selected && row >= kFirstDeleted);
}

bool CProfilesDlg::AskName(bool isNew, QString& text) {
    if (m_asker)
        return m_asker(this, isNew, text);
    CValueDlg dialog(m_strings, m_prompter, this);
    dialog.SetNewValue(isNew);
    dialog.SetText(text);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written back after OK alone, so a cancelled dialog leaves the caller's text as it was.
    text = dialog.Text();
    return true;
}

void CProfilesDlg::Add() {
    QString name;
    if (!AskName(true, name))
        return;
    m_profiles.Add(name);
    // Add must append for this to be the new profile; its name is read back, so the row shows what
    // was stored.
    m_list->addItem(m_profiles.Name(m_profiles.Count() - 1));
    EnableButtons();
}

void CProfilesDlg::Edit() {
    const int row = m_list->currentRow();
    if (row < kFirstRenamed || row >= m_profiles.Count())
        return;
    QString name = m_profiles.Name(row);
    if (!AskName(false, name))
        return;
    m_profiles.SetName(row, name);
    m_list->item(row)->setText(m_profiles.Name(row));
}

void CProfilesDlg::Delete() {
    const int row = m_list->currentRow();
    // With 7 profiles and row 5 chosen, profile 6 and row 6 go; with 4 profiles nothing does.
    if (row < kFirstDeleted || m_profiles.Count() <= kFirstDeleted)
        return;
    // The last profile goes, whichever row is chosen.
    m_profiles.RemoveLast();
    // takeItem hands the item over to the caller, who has to delete it.
    delete m_list->takeItem(m_list->count() - 1);
    EnableButtons();
}

void CProfilesDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    CTitleBand::Paint(painter, width(), kTitle, m_strings);
}
