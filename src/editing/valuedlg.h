#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class CPrompter;
class CStringTable;
class QLineEdit;
class QPushButton;

// The one-line value dialog: asks for a name (a category, a profile). The
// caller sets the text and whether it is a new value (which picks the title),
// runs the dialog and reads the text after OK. OK refuses a text longer than
// kMaxLength characters with a message and keeps the dialog open; a caller's
// own check can refuse other texts the same way.
class CValueDlg : public QDialog {
public:
    static constexpr int kTemplate = 151;
    static constexpr int kEditId = 1001;
    static constexpr int kNewTitle = 65063;  // " New value"
    static constexpr int kEditTitle = 65064; // " Edit value"
    static constexpr int kTooLong = 61716;   // "Please enter no more than %1 characters."
    static constexpr int kMaxLength = 255;

    // Tells the learner why a text cannot be taken (through the prompter) and
    // returns false, or returns true to accept it.
    using Check = std::function<bool(const QString& text)>;

    explicit CValueDlg(const CStringTable& strings, CPrompter& prompter, QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const;
    void SetNewValue(bool newValue);
    bool IsNewValue() const { return m_newValue; }
    void SetCheck(Check check) { m_check = std::move(check); }

    // The title shown for the current new-value flag.
    QString Title() const;
    QLineEdit* Edit() const { return m_edit; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    void accept() override;
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int TitleId() const { return m_newValue ? kNewTitle : kEditTitle; }

    const CStringTable& m_strings;
    CPrompter& m_prompter;
    bool m_newValue = false;
    Check m_check;
    QLineEdit* m_edit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
