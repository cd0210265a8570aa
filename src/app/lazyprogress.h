#pragma once

#include "progressdlg.h"

#include <QElapsedTimer>
#include <memory>
#include <optional>

// Progress that opens its window only when the operation starts reporting, so
// that a question answered No shows no window at all. With a delay, the
// window opens only once the operation has been reporting for that long, so a
// short one shows none; what it reported meanwhile is handed on when it opens.
class CLazyProgress : public CProgress {
public:
    CLazyProgress(QWidget* parent, QString title, int delayMs = 0,
                  const CStringTable* strings = nullptr)
        : m_parent(parent), m_title(std::move(title)), m_delayMs(delayMs), m_strings(strings) {
        m_started.start();
    }

    void SetRange(int low, int high) override {
        m_range = {low, high};
        if (m_dlg)
            m_dlg->SetRange(low, high);
        else
            Open();
    }
    void SetPos(int pos) override {
        m_pos = pos;
        if (m_dlg)
            m_dlg->SetPos(pos);
        else
            Open();
    }
    void OffsetPos(int delta) override {
        m_pos += delta;
        if (m_dlg)
            m_dlg->OffsetPos(delta);
        else
            Open();
    }
    bool Cancelled() override { return Open() && m_dlg->Cancelled(); }
    void HideCancel() override {
        m_hideCancel = true;
        if (m_dlg)
            m_dlg->HideCancel();
    }
    // The window is open.
    bool Shown() const { return m_dlg != nullptr; }

private:
    // Opens the window once the delay has passed, with what was reported so
    // far; false while it is not open.
    bool Open() {
        if (!m_dlg && m_started.elapsed() >= m_delayMs) {
            m_dlg = std::make_unique<CProgressDlg>(m_parent, m_title, m_strings);
            if (m_hideCancel)
                m_dlg->HideCancel();
            if (m_range)
                m_dlg->SetRange(m_range->first, m_range->second);
            if (m_pos != (m_range ? m_range->first : 0))
                m_dlg->SetPos(m_pos);
        }
        return m_dlg != nullptr;
    }

    QWidget* m_parent;
    QString m_title;
    int m_delayMs;
    const CStringTable* m_strings;
    QElapsedTimer m_started;
    std::optional<std::pair<int, int>> m_range;
    int m_pos = 0;
    bool m_hideCancel = false;
    std::unique_ptr<CProgressDlg> m_dlg;
};
