#pragma once

#include <QString>

// Message boxes of the program: errors and notices, and Yes/No questions.
// The desktop program shows them with QMessageBox; tests script the answers.
class CPrompter {
public:
    virtual ~CPrompter() = default;
    // Shows a message with an OK button.
    virtual void Message(const QString& text) = 0;
    // Asks a question with Yes and No; true only for Yes.
    virtual bool Ask(const QString& text) = 0;
};
