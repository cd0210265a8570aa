#pragma once

#include <QString>
#include <QValidator>
#include <functional>

class QLineEdit;

// Keeps an edit box of a record field to what a record can hold: no more than
// a number of characters and no U+0000. A change that would add either is
// refused whole (the box keeps its text and its undo history) and reported. A text set by the
// program is not checked, and a change that only shortens it is always taken.
class CFieldValidator : public QValidator {
public:
    enum class Refusal { TooLong, Nul };

    // Installs itself on edit.
    CFieldValidator(QLineEdit* edit, int maxLength);

    // added: how many characters the refused change would have added.
    void SetRefusedHook(std::function<void(Refusal, int added)> hook) {
        m_refused = std::move(hook);
    }

    State validate(QString& input, int& pos) const override;

private:
    int m_maxLength;
    QString m_accepted; // the box's text before the change being checked
    std::function<void(Refusal, int)> m_refused;
};
