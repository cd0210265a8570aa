#pragma once

#include "progressdlg.h"

#include <memory>

// Progress that opens its window only when the operation starts reporting, so
// that a question answered No shows no window at all.
class CLazyProgress : public CProgress {
public:
    CLazyProgress(QWidget* parent, QString title) : m_parent(parent), m_title(std::move(title)) {}

    void SetRange(int low, int high) override { Dlg().SetRange(low, high); }
    void SetPos(int pos) override { Dlg().SetPos(pos); }
    void OffsetPos(int delta) override { Dlg().OffsetPos(delta); }
    bool Cancelled() override { return Dlg().Cancelled(); }
    void HideCancel() override { Dlg().HideCancel(); }

private:
    CProgressDlg& Dlg() {
        if (!m_dlg)
            m_dlg = std::make_unique<CProgressDlg>(m_parent, m_title);
        return *m_dlg;
    }

    QWidget* m_parent;
    QString m_title;
    std::unique_ptr<CProgressDlg> m_dlg;
};
