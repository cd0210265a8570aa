/*
 * Asks for one line of text under a title that is painted by hand instead of shown in a label.
 * SetNewValue picks the title, and the window caption and paintEvent both follow that choice. OK
 * leads to accept, which applies the length limit first and the caller's check second; only a text
 * that passes both reaches QDialog::accept. Text reads the edit box directly, so the answer is
 * still there after the dialog has closed.
 */
#include "valuedlg.h"

#include "dpi.h"
#include "prompter.h"
#include "stringtable.h"
#include "textbox.h"
#include "titleband.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

CValueDlg::CValueDlg(const CStringTable& strings, CPrompter& prompter, QWidget* parent)
    : QDialog(parent), m_strings(strings), m_prompter(prompter), m_edit(new QLineEdit(this)),
      m_ok(new QPushButton(strings.DialogText(kTemplate, 1), this)),
      m_cancel(new QPushButton(strings.DialogText(kTemplate, 2), this)) {
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();

    CTextBox font;
    font.size = 12;
    m_edit->setFont(font.Font(dpiY));
    m_edit->setObjectName(QStringLiteral("value"));
    m_ok->setObjectName(QStringLiteral("ok"));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &CValueDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // Room for the painted title and its line above the edit box.
    layout->setContentsMargins(CDpi::Scale(8, dpiX), CTitleBand::Bottom(*this, kEditTitle) + 6,
                               CDpi::Scale(8, dpiX), CDpi::Scale(8, dpiY));
    layout->addWidget(m_edit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    resize(CDpi::Scale(240, dpiX), sizeHint().height());
    SetNewValue(false);
    m_edit->setFocus();
}

void CValueDlg::setVisible(bool visible) {
    QDialog::setVisible(visible);
    // Showing gives the edit box the focus as a tab would, which selects the
    // whole text; the caret goes to the start instead.
    if (visible)
        m_edit->setCursorPosition(0);
}

void CValueDlg::SetText(const QString& text) {
    m_edit->setText(text);
    m_edit->setCursorPosition(0);
}

QString CValueDlg::Text() const {
    return m_edit->text();
}

// The title strings begin with a space, which the window caption drops. update() is needed because
// the title inside the dialog is painted, so it changes only with a repaint.
void CValueDlg::SetNewValue(bool newValue) {
    m_newValue = newValue;
    setWindowTitle(Title().trimmed());
    update();
}

QString CValueDlg::Title() const {
    return m_strings.Text(TitleId());
}

// A refusal returns before QDialog::accept, so the dialog stays open with the text untouched. A
// size of 255 passes and 256 is refused; size() counts UTF-16 units, so an emoji usually takes two
// or more.
void CValueDlg::accept() {
    const QString text = Text();
    if (text.size() > kMaxLength) {
        m_prompter.Message(m_strings.Text(kTooLong).arg(kMaxLength));
        m_edit->setFocus();
        return;
    }
    // With no check set, any text within the limit passes, even an empty one.
    if (m_check && !m_check(text)) {
        m_edit->setFocus();
        return;
    }
    QDialog::accept();
}

void CValueDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    CTitleBand::Paint(painter, width(), TitleId(), m_strings);
}
