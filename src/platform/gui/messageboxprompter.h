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

    // An information box with OK.
    void Message(const QString& text) override;
    // A question box with Yes (the default, Enter) and No (Escape or closing
    // the box); true only for Yes.
    bool Ask(const QString& text) override;

private:
    QPointer<QWidget> m_parent;
};
