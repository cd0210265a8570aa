/*
 * Edits one colour as three decimal components and shows the result as it is typed. The colour is
 * held in m_colour with red in the lowest byte; the constructor splits it into the three fields,
 * and ComponentsEdited merges usable input back while ShowSample repaints. On OK, accept checks
 * all three fields strictly and builds the colour afresh. Typing changes m_colour at once, so a
 * caller should read Colour() only after the dialog was accepted.
 */
#include "colordlg.h"

#include "dpi.h"
#include "numberfield.h"
#include "stringtable.h"
#include "titleband.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kMaxComponent = 255;

// Component i sits in byte i: for 0x00102030, i = 0 gives 0x30 (48), i = 1 gives 0x20 (32) and i =
// 2 gives 0x10 (16).
int ComponentOf(uint32_t colour, int i) {
    return int((colour >> (8 * i)) & 0xFF);
}

} // namespace

// The mask drops the top byte of the incoming colour, as later edits touch only the lower three
// bytes and would carry stray bits through to Colour().
CColorDlg::CColorDlg(uint32_t colour, const CStringTable& strings, CPrompter& prompter,
                     QWidget* parent)
    : QDialog(parent), m_strings(strings), m_prompter(prompter), m_colour(colour & 0xFFFFFF),
      m_sample(new QWidget(this)) {
    setWindowTitle(strings.DialogText(kTemplate, 0));
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    const int ids[3] = {kRed, kGreen, kBlue};
    const char* names[3] = {"red", "green", "blue"};

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(CDpi::Scale(8, dpiX));
    const QFontMetrics metrics(font());
    for (int i = 0; i < 3; ++i) {
        m_edits[i] = new QLineEdit(QString::number(ComponentOf(m_colour, i)), this);
        m_edits[i]->setObjectName(QString::fromLatin1(names[i]));
        CNumberField::DigitsOnly(m_edits[i], 3);
        m_edits[i]->setAlignment(Qt::AlignRight);
        m_edits[i]->setFixedWidth(
            std::max(metrics.horizontalAdvance(QStringLiteral("0000")) + CDpi::Scale(12, dpiX),
                     m_edits[i]->minimumSizeHint().width()));
        auto* label = new QLabel(strings.DialogText(kTemplate, ids[i]), this);
        label->setBuddy(m_edits[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(m_edits[i], i, 1);
        // textEdited reports only the user's changes, not text set by the program.
        connect(m_edits[i], &QLineEdit::textEdited, this, [this] { ComponentsEdited(); });
    }
    m_sample->setObjectName(QStringLiteral("sample"));
    // A plain QWidget does not paint its palette's Window colour unless this is on, and ShowSample
    // relies on that colour.
    m_sample->setAutoFillBackground(true);
    m_sample->setMinimumSize(CDpi::Scale(60, dpiX), CDpi::Scale(60, dpiY));
    grid->addWidget(m_sample, 0, 2, 3, 1);
    grid->setColumnStretch(2, 1);
    ShowSample();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(CDpi::Scale(10, dpiX),
                               CTitleBand::Bottom(*this, kTitle) + CDpi::Scale(8, dpiY),
                               CDpi::Scale(10, dpiX), CDpi::Scale(8, dpiY));
    layout->addLayout(grid);
    layout->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setText(strings.DialogText(kTemplate, kOk));
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setText(strings.DialogText(kTemplate, kCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    setTabOrder(m_edits[0], m_edits[1]);
    setTabOrder(m_edits[1], m_edits[2]);
    setTabOrder(m_edits[2], buttons);
    m_edits[0]->setFocus();
    m_edits[0]->selectAll();
    setMinimumWidth(std::max(CDpi::Scale(200, dpiX), CTitleBand::TextRect().right() + 1));
}

// Runs on every keystroke, so it has to tolerate half-typed input: an empty field fails the
// conversion and 300 fails the range test, and either leaves that byte as it was, without a
// message. With 0x00102030, typing 255 for green clears bits 8-15 and gives 0x0010FF30.
void CColorDlg::ComponentsEdited() {
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int value = m_edits[i]->text().toInt(&ok);
        if (ok && value >= 0 && value <= kMaxComponent)
            m_colour = (m_colour & ~(0xFFu << (8 * i))) | (uint32_t(value) << (8 * i));
    }
    ShowSample();
}

void CColorDlg::ShowSample() {
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::Window, QColor(ComponentOf(m_colour, 0), ComponentOf(m_colour, 1),
                                              ComponentOf(m_colour, 2)));
    m_sample->setPalette(palette);
    m_sample->update();
}

void CColorDlg::accept() {
    // Collected in a local, so a refused field returns with m_colour unchanged and the dialog
    // still open, even if earlier fields passed.
    uint32_t colour = 0;
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        if (!CNumberField::Take(m_edits[i], 0, kMaxComponent, m_strings, m_prompter, value))
            return;
        colour |= uint32_t(value) << (8 * i);
    }
    m_colour = colour;
    // Brings the sample in line with the colour finally taken.
    ShowSample();
    QDialog::accept();
}

void CColorDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    CTitleBand::Paint(painter, width(), kTitle, m_strings);
}
