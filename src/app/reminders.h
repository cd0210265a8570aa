#pragma once

#include "duecheck.h"

class CDesktopNotifier;
class CZKDoc;
class CZKView;
class QWidget;

// The due check in the running program: at start once the window shows, at
// each tick of the study view's reminder timer, and for File > Start to
// repeat words (without the first question). Yes enters the document's
// repetition mode; the reminder timer is the view's. A reminder that falls
// due while the window is not the active one is also put on the desktop.
class CReminders : public CDueCheck::Host {
public:
    CReminders(CZKDoc& doc, CZKView& view, QWidget& window);

    void SetNotifier(CDesktopNotifier* notifier) { m_notifier = notifier; }

    CDueCheck::Result StartUp();
    CDueCheck::Result Tick();
    CDueCheck::Result Command();
    CDueCheck& Check() { return m_check; }

    // The desktop notice for a number of due words.
    static QString NoticeText(const CStringTable& strings, int due);
    static constexpr int kNoticeSummary = 66281;
    static constexpr int kNoticeBody = 66282;

    // CDueCheck::Host
    bool IsRepetitionMode() const override;
    void EnterRepetitionMode() override;
    void SetCommandDueCount(int count) override;
    void SetReminderTimer(int periodMs) override;
    bool WindowActive() const override;
    void NotifyDue(int due) override;

private:
    CDueCheck::Settings Settings() const;

    CZKDoc& m_doc;
    CZKView& m_view;
    QWidget& m_window;
    CDesktopNotifier* m_notifier = nullptr;
    CDueCheck m_check;
};
