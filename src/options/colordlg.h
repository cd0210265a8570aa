#pragma once

#include <QDialog>
#include <cstdint>

class CPrompter;
class CStringTable;
class QLineEdit;
class QWidget;

// The Color dialog: a colour picked by its red, green and blue components,
// each 0-255, with a sample painted in the colour they make. Opened on a
// colour 0x00BBGGRR; after OK, Colour() is the colour chosen.
class CColorDlg : public QDialog {
public:
    static constexpr int kTemplate = 159;
    static constexpr int kTitle = 65117; // "Color"
    static constexpr int kRed = 1001;
    static constexpr int kGreen = 1003;
    static constexpr int kBlue = 1005;
    static constexpr int kSample = 1038;

    CColorDlg(uint32_t colour, const CStringTable& strings, CPrompter& prompter,
              QWidget* parent = nullptr);

    // The colour the components make: red + green x 256 + blue x 65536.
    uint32_t Colour() const { return m_colour; }

    // 0 red, 1 green, 2 blue.
    QLineEdit* Component(int i) const { return m_edits[i]; }
    QWidget* Sample() const { return m_sample; }

    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Takes the components that are whole numbers in range and repaints the
    // sample; the others keep their last value.
    void ComponentsEdited();
    void ShowSample();

    const CStringTable& m_strings;
    CPrompter& m_prompter;
    uint32_t m_colour;
    QLineEdit* m_edits[3];
    QWidget* m_sample;
};
