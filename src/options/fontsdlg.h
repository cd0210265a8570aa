#pragma once

#include "displaystyles.h"

#include <QDialog>
#include <QStringList>

class CZKDoc;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

// Options > Fonts: the display-style table cell by cell. For the exercise or
// regime (row) and field chosen, the face, size, bold, italic, underline and
// the text and background colours, with an example in that style. The dialog
// edits a copy of the table: OK stores the cell being edited, gives the table
// to the document and writes the settings; Cancel changes nothing.
class CFontsDlg : public QDialog {
public:
    static constexpr int kTemplate = 131;
    static constexpr int kTitle = 65052; // "Fonts"
    static constexpr int kRowCombo = 1018;
    static constexpr int kFieldCombo = 1019;
    static constexpr int kFaceCombo = 1013;
    static constexpr int kSizeCombo = 1014;
    static constexpr int kStyleGroup = 2100;
    static constexpr int kBold = 1015;
    static constexpr int kItalic = 1016;
    static constexpr int kUnderline = 1017;
    static constexpr int kTextColour = 1098;
    static constexpr int kBackColour = 1099;
    static constexpr int kExample = 1001;
    static constexpr int kExampleText = 65021; // "The thin red line for the brown fox..."
    // The faces offered: the first this many families the system lists.
    static constexpr int kMaxFaces = 50;
    // A size is stored in one byte.
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 255;
    static constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 20, 24, 28, 36};

    // Who opens the dialog: the main window starts on the row of the
    // exercise on screen, the record editor on its own row (editor of words).
    enum class Opener { MainWindow, RecordEditor };

    CFontsDlg(CZKDoc& doc, Opener opener = Opener::MainWindow, QWidget* parent = nullptr);

    // The faces offered: the first kMaxFaces of the families the system
    // lists, in its order, then those faces of the table's own list that the
    // system has beyond them (so the faces in use can always be chosen again).
    static QStringList OfferedFaces(const QStringList& families, const QStringList& tableFaces);
    // The families of Qt's font database, private ones left out.
    static QStringList SystemFamilies();

    // The row (1..15) and field (1..3) whose cell the controls show.
    int Row() const { return m_row; }
    int Field() const { return m_field; }
    // The table as edited so far (the cell on screen is in it once stored).
    const CDisplayStyles& Styles() const { return m_styles; }

    QComboBox* RowCombo() const { return m_rowCombo; }
    QComboBox* FieldCombo() const { return m_fieldCombo; }
    QComboBox* FaceCombo() const { return m_faceCombo; }
    QComboBox* SizeCombo() const { return m_sizeCombo; }
    QCheckBox* Bold() const { return m_bold; }
    QCheckBox* Italic() const { return m_italic; }
    QCheckBox* Underline() const { return m_underline; }
    QPushButton* TextColourButton() const { return m_textButton; }
    QPushButton* BackColourButton() const { return m_backButton; }
    QPlainTextEdit* Example() const { return m_example; }
    // The colours the cell on screen gets when it is stored.
    uint32_t TextColour() const { return m_textColour; }
    uint32_t BackColour() const { return m_backColour; }

    // The colour buttons: the Color dialog on that colour.
    void ChooseTextColour();
    void ChooseBackColour();

    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Shows cell (m_row, m_field) in the controls.
    void LoadCell();
    // Puts the controls into cell (m_row, m_field); false, changing nothing,
    // when the size typed is out of range (the learner is told).
    bool StoreCell();
    // The example in the face, size, style and colours the controls show.
    void UpdateExample();
    void RowChosen(int index);
    void FieldChosen(int index);
    // The text of field 1..3 of the record on screen, or the sample sentence.
    QString ExampleText(int field) const;
    // The size the size box holds, 0 when it holds no number.
    int TypedSize() const;

    CZKDoc& m_doc;
    CDisplayStyles m_styles;
    int m_row = 1;
    int m_field = 1;
    uint32_t m_textColour = 0;
    uint32_t m_backColour = 0xFFFFFF;
    QComboBox* m_rowCombo;
    QComboBox* m_fieldCombo;
    QComboBox* m_faceCombo;
    QComboBox* m_sizeCombo;
    QGroupBox* m_styleGroup;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline;
    QPushButton* m_textButton;
    QPushButton* m_backButton;
    QPlainTextEdit* m_example;
};
