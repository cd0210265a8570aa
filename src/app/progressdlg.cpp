/*
 * Keeps a progress window responsive while a long operation occupies the user-interface thread.
 * SetPos and Cancelled let events run briefly, so a click on Cancel ends up in a flag that the
 * operation collects by polling. The position and range are kept apart from the bar's own, which
 * cannot hold every value a caller may pass. The constructor disables the parent's top-level
 * window, and the destructor enables it again.
 */
#include "progressdlg.h"

#include "stringtable.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

CProgressDlg::CProgressDlg(QWidget* parent, const QString& title, const CStringTable* strings)
    : QDialog(parent), m_bar(new QProgressBar(this)),
      m_percent(new QLabel(QStringLiteral(" 0 %"), this)), m_cancel(new QPushButton(this)) {
    const CStringTable& texts = strings ? *strings : CStringTable::English();
    m_cancel->setText(texts.DialogText(kTemplate, 2));
    m_title = title.isEmpty() ? texts.DialogText(kTemplate, 0) : title;
    setWindowTitle(texts.DialogText(kTemplate, 0));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 30, 10, 10);
    m_bar->setTextVisible(false);
    layout->addWidget(m_bar);
    layout->addWidget(m_percent, 0, Qt::AlignHCenter);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelRequested = true; });
    if (parent) {
        QWidget* top = parent->window();
        // A window that is already disabled is not remembered, so the destructor leaves it to
        // whoever disabled it.
        if (top->isEnabled()) {
            top->setEnabled(false);
            m_disabledParent = top;
        }
        // Disabling the parent's window also disables this child dialog; without this, Cancel
        // could not be pressed.
        setEnabled(true);
    }
    m_bar->setRange(m_low, m_high);
    show();
    Pump();
}

CProgressDlg::~CProgressDlg() {
    if (m_disabledParent)
        m_disabledParent->setEnabled(true);
}

void CProgressDlg::Pump() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QString CProgressDlg::PercentText(int pos, int low, int high) {
    if (high == low)
        return QStringLiteral("0%");
    // With range 0 to 300, position 111 gives 37; position 750 gives 250, which wraps to 50.
    int q = (pos - low) * 100 / (high - low);
    if (q != 100)
        q %= 100;
    return QStringLiteral("%1%").arg(q);
}

QString CProgressDlg::ShownPercent() const {
    return m_percent->text();
}

void CProgressDlg::SetRange(int low, int high) {
    m_low = low;
    m_high = high;
    m_bar->setRange(low, std::max(low, high));
}

void CProgressDlg::SetPos(int pos) {
    Pump();
    m_pos = pos;
    // QProgressBar ignores a value outside its range, hence the clamp; m_pos keeps the unclamped
    // sum for OffsetPos.
    m_bar->setValue(std::clamp(pos, m_bar->minimum(), m_bar->maximum()));
    const QString text = PercentText(pos, m_low, m_high);
    if (m_percent->text() != text)
        m_percent->setText(text);
}

void CProgressDlg::OffsetPos(int delta) {
    SetPos(m_pos + delta);
}

bool CProgressDlg::Cancelled() {
    Pump();
    const bool cancelled = m_cancelRequested;
    // Reading consumes the request, so one click is reported once.
    m_cancelRequested = false;
    return cancelled;
}

void CProgressDlg::HideCancel() {
    // This also stops Escape from cancelling, because reject() checks the button's visibility.
    m_cancel->hide();
}

void CProgressDlg::reject() {
    // Escape and the window's close button ask to cancel; the operation closes the window.
    if (m_cancel->isVisible())
        m_cancelRequested = true;
}

void CProgressDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    QFont font = painter.font();
    font.setPointSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 153));
    painter.drawText(QRect(10, 5, 190, 15), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    const int y = QFontMetrics(font).height() + 10;
    painter.setPen(Qt::black);
    painter.drawLine(0, y, width(), y);
}
