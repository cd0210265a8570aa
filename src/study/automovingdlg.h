#pragma once

#include <QDialog>

class CZKDoc;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The settings of the card cycle: mode, seconds per card, the range of records
// or a category, random order and "only not studied words". "Start" stores
// them and starts the cycle, OK only stores them, Cancel keeps them.
class CAutomovingDlg : public QDialog {
public:
    static constexpr int kTemplate = 155;
    static constexpr int kTitle = 65108;        // "Automoving of words"
    static constexpr int kRangeMessage = 65109; // "Enter the range of records [a,b]..."
    static constexpr int kNoCategory = 65062;
    static constexpr int kMaxRecord = 1000000;
    // The dialog's result when it ends with "Start".
    static constexpr int kStart = 2;

    explicit CAutomovingDlg(CZKDoc& doc, QWidget* parent = nullptr);

    // Runs the dialog for the open dictionary: true when it ended with "Start"
    // (the settings are then stored).
    static bool Run(CZKDoc& doc, QWidget* parent);

    // Checks the entries and stores them into the document's settings; false,
    // with the learner told why, when an entry is refused (the dialog stays).
    bool Store();

    QRadioButton* ModeButton(int mode) const { return m_modes[mode]; }
    QLineEdit* DelayEdit() const { return m_delay; }
    QLineEdit* FromEdit() const { return m_from; }
    QLineEdit* ToEdit() const { return m_to; }
    QLabel* RangeLabel() const { return m_allowed; }
    QComboBox* CategoryBox() const { return m_category; }
    QCheckBox* RandomBox() const { return m_random; }
    QCheckBox* NotStudiedBox() const { return m_notStudied; }
    QPushButton* StartButton() const { return m_start; }
    QPushButton* OkButton() const { return m_ok; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Load();
    void CategoryChosen();

    CZKDoc& m_doc;
    QRadioButton* m_modes[3] = {nullptr, nullptr, nullptr};
    QButtonGroup* m_modeGroup = nullptr;
    QLineEdit* m_delay = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QLabel* m_allowed = nullptr;
    QComboBox* m_category = nullptr;
    QCheckBox* m_random = nullptr;
    QCheckBox* m_notStudied = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_ok = nullptr;
};
