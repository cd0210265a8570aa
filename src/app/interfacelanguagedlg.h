#pragma once

#include <QDialog>
#include <cstdint>

class CStringTable;
class QComboBox;
class QLabel;
class QPushButton;

// Options > Language of program: a drop-down list of the interface languages,
// named in the language in effect and sorted. Estonian is not offered; a
// module chosen earlier through the settings stays loadable. OK (or Enter)
// takes the choice.
class CInterfaceLanguageDlg : public QDialog {
public:
    static constexpr int kTemplate = 145;
    static constexpr int kTitle = 65056; // "Language of the interface"
    static constexpr int kPrompt = 2900; // "Select Language:"
    static constexpr int kList = 1027;
    static constexpr int kOk = 1026;

    // initial: the language in effect (0 is taken as English).
    CInterfaceLanguageDlg(const CStringTable& strings, uint32_t initial, QWidget* parent = nullptr);

    // The language chosen on OK: the id whose name is selected, English
    // without a selection.
    uint32_t Chosen() const { return m_chosen; }
    QComboBox* List() const { return m_list; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Texts and list entries in the language in effect.
    void Retranslate();
    void TakeChoice();

    const CStringTable& m_strings;
    uint32_t m_chosen;
    QLabel* m_prompt;
    QComboBox* m_list;
    QPushButton* m_ok;
};
