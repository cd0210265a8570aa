#pragma once

#include "prompter.h"

#include <QPointer>
#include <QWidget>

// Shows the program's messages and questions in modal QMessageBox dialogs
// titled "Zorvik", over the parent window when one is set. Texts are shown
// as plain text, never interpreted as markup.
class CMessageBoxPrompter : public CPrompter {
public:
    explicit CMessageBoxPrompter(QWidget* parent = nullptr);

    // The window the boxes are shown over (the main window); may be null.
    void SetParent(QWidget* parent) { m_parent = parent; }
    QWidget* Parent() const { return m_parent; }

    static QString Title();

    // Every text also goes to standard error before its box is shown (for
    // errors that end the program, so scripts and launchers see them).
    void SetEchoToStandardError(bool echo) { m_echo = echo; }
    // No boxes at all: texts go to standard error, questions are answered No
    // (a run that renders a screenshot and must not wait for anyone).
    void SetInteractive(bool interactive) { m_interactive = interactive; }

    // An information box with OK.
    void Message(const QString& text) override;
    // A question box with Yes (the default, Enter) and No (Escape or closing
    // the box); true only for Yes.
    bool Ask(const QString& text) override;

private:
    void Echo(const QString& text) const;

    QPointer<QWidget> m_parent;
    bool m_echo = false;
    bool m_interactive = true;
};
