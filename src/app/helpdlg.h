#pragma once

#include <QDialog>
#include <QUrl>

class QTextBrowser;

// The program's own help viewer: the help page in a text browser, for a
// desktop where no web browser takes the page. It stays open beside the main
// window while the learner studies.
class CHelpDlg : public QDialog {
public:
    static constexpr int kTitle = 66102; // "Help - Zorvik"

    CHelpDlg(const QString& title, QWidget* parent = nullptr);

    // Shows the page (a local file, with an optional anchor) and raises the viewer.
    void ShowPage(const QUrl& page);
    QTextBrowser* Browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};
