#include "helpdlg.h"

#include "dpi.h"

#include <QTextBrowser>
#include <QVBoxLayout>

CHelpDlg::CHelpDlg(const QString& title, QWidget* parent)
    : QDialog(parent), m_browser(new QTextBrowser(this)) {
    setWindowTitle(title);
    setObjectName(QStringLiteral("helpViewer"));
    // Links to other pages open in the system's browser where there is one;
    // anchors within the help page are followed here.
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(CDpi::Scale(520, logicalDpiX()), CDpi::Scale(600, logicalDpiY()));
}

void CHelpDlg::ShowPage(const QUrl& page) {
    m_browser->setSource(page);
    show();
    raise();
    activateWindow();
}
