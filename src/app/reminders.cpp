/*
 * Connects the due check to the document, the study view and the main window. StartUp, Tick and
 * Command hand the check the repetition store and this object as its host, and the overrides below
 * carry the host calls on to the document, view, window or notifier.
 */
#include "reminders.h"

#include "desktopnotifier.h"
#include "stringtable.h"
#include "zkdoc.h"
#include "zkview.h"

#include <QWidget>

CReminders::CReminders(CZKDoc& doc, CZKView& view, QWidget& window)
    : m_doc(doc), m_view(view), m_window(window),
      m_check(doc.prompter(), doc.strings(), doc.clock()) {}

// Built anew for a check, so changed options apply from the next StartUp or Tick.
CDueCheck::Settings CReminders::Settings() const {
    CDueCheck::Settings settings;
    settings.useRepeat = m_doc.settings.useRepeat != 0;
    settings.repAlarm = m_doc.settings.remindOfRepeats != 0;
    settings.rrepMinutes = m_doc.settings.reminderInterval;
    return settings;
}

CDueCheck::Result CReminders::StartUp() {
    return m_check.StartUp(m_doc.RepetitionStore(), Settings(), *this);
}

CDueCheck::Result CReminders::Tick() {
    return m_check.Tick(m_doc.RepetitionStore(), Settings(), *this);
}

CDueCheck::Result CReminders::Command() {
    // Takes the interval straight from the document; the two repetition switches in Settings() are
    // not passed on.
    return m_check.Run(m_doc.RepetitionStore(), false, m_doc.settings.reminderInterval, *this);
}

bool CReminders::IsRepetitionMode() const {
    return m_doc.IsRepetitionMode();
}

void CReminders::EnterRepetitionMode() {
    m_doc.EnterRepetitionMode();
}

void CReminders::SetCommandDueCount(int count) {
    m_doc.repetition.SetDueCountForCommand(count);
}

void CReminders::SetReminderTimer(int periodMs) {
    m_view.SetReminderTimer(periodMs);
}

bool CReminders::WindowActive() const {
    return m_window.isActiveWindow();
}

QString CReminders::NoticeText(const CStringTable& strings, int due) {
    return strings.Text(kNoticeBody).replace(QStringLiteral("%d"), QString::number(due));
}

void CReminders::NotifyDue(int due) {
    // The notifier is optional: until SetNotifier supplies one, a notice is dropped.
    if (m_notifier)
        m_notifier->Notify(m_doc.strings().Text(kNoticeSummary), NoticeText(m_doc.strings(), due));
}
