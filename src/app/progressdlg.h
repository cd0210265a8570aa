#pragma once

#include "progress.h"

#include <QDialog>

class CStringTable;
class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of long operations over all records: a bar, the
// percentage done and Cancel. It is modeless; the operation keeps the window
// alive by letting events run each time it advances the bar, and the main
// window is disabled meanwhile.
class CProgressDlg : public QDialog, public CProgress {
public:
    static constexpr int kTemplate = 110;

    // The texts come from strings (the English table when none is given).
    explicit CProgressDlg(QWidget* parent, const QString& title = QString(),
                          const CStringTable* strings = nullptr);
    ~CProgressDlg() override;

    void SetRange(int low, int high) override;
    void SetPos(int pos) override;
    void OffsetPos(int delta) override;
    bool Cancelled() override;
    void HideCancel() override;

    // "37%": the position within the range, wrapping past 100 except at 100.
    static QString PercentText(int pos, int low, int high);
    QString ShownPercent() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

private:
    void Pump();

    QProgressBar* m_bar;
    QLabel* m_percent;
    QPushButton* m_cancel;
    QString m_title;
    QWidget* m_disabledParent = nullptr;
    int m_low = 0;
    int m_high = 100;
    int m_pos = 0;
    bool m_cancelRequested = false;
};
