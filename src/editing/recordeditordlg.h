#pragma once

#include <QDialog>
#include <QFont>
#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class CDictRecord;
class CFontsDlg;
class CKeyboardPad;
class CZKDoc;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QToolButton;

// The editor of one record: the word, the phonetics (or a comment) and the
// translation, each in its field's font with a button that opens the field's
// on-screen keyboard under it, and the record's category. Three modes: a new
// record and a changed record hand the texts back to the caller on Save; in
// the private mode Save appends the record to the private dictionary itself.
//
// Save refuses texts longer than 300 characters, and names the characters the
// dictionary cannot store as they are (outside the field's code page, or
// control characters) before storing them as spaces; the boxes refuse typing
// or pasting beyond 300 characters and U+0000.
class CRecordEditorDlg : public QDialog {
public:
    enum class Mode { New, Change, Private };

    static constexpr int kTemplate = 139;
    static constexpr int kMaxLength = 300;
    // Controls: the three boxes, their labels and keyboard buttons, the category.
    static constexpr int kWordBox = 1030, kPhoneticsBox = 1031, kTranslationBox = 1032;
    static constexpr int kWordLabel = 1038, kPhoneticsLabel = 1037, kTranslationLabel = 1036;
    static constexpr int kWordKeys = 1033, kPhoneticsKeys = 1027, kTranslationKeys = 1029;
    static constexpr int kCategoryLabel = 1056, kCategoryBox = 1051;
    static constexpr int kSave = 1, kCancel = 2;
    // Menu commands.
    static constexpr int kUndo = 57643, kCut = 57635, kCopy = 57634, kPaste = 57637, kClear = 57632,
                         kSelectAll = 57642, kFonts = 32802;
    // Messages.
    static constexpr int kTooLong = 61716;     // "Please enter no more than %1 characters."
    static constexpr int kRightToLeft = 65058; // use the editor program for Arabic and Hebrew
    static constexpr int kPrivateWordLabel = 65113;
    static constexpr int kNulRefused = 66500;
    static constexpr int kUnstorable = 66501; // characters stored as spaces: save?
    static constexpr int kEditMenu = 66507;
    static constexpr int kOptionsMenu = 32772;

    CRecordEditorDlg(CZKDoc& doc, Mode mode, QWidget* parent = nullptr);
    ~CRecordEditorDlg() override;

    void SetTexts(const QString& word, const QString& phonetics, const QString& translation);
    // The category to select (an index of the category box).
    void SetCategory(int category) { m_category = category; }
    // Private mode: the record's number in the studied dictionary (its sound).
    void SetSourceRecord(int index) { m_sourceRecord = index; }
    // Private mode: how the path of a new private dictionary is chosen.
    void SetPathChooser(std::function<QString(const QString&)> chooser) {
        m_chooser = std::move(chooser);
    }

    // How Options > Fonts runs its dialog (tests drive it; the program runs it modally).
    void SetFontsRunner(std::function<int(CFontsDlg&)> runner) { m_runFonts = std::move(runner); }

    QString Word() const { return m_texts[0]; }
    QString Phonetics() const { return m_texts[1]; }
    QString Translation() const { return m_texts[2]; }
    int Category() const { return m_category; }
    // The texts and the category as taken on Save, into record.
    void FillRecord(CDictRecord& record) const;

    // Field 1 (word), 2 (phonetics), 3 (translation).
    QLineEdit* Edit(int field) const { return m_edits[size_t(field - 1)]; }
    QToolButton* KeyButton(int field) const { return m_keys[size_t(field - 1)]; }
    QLabel* Label(int field) const { return m_labels[size_t(field - 1)]; }
    QLabel* CategoryLabel() const { return m_categoryLabel; }
    QComboBox* CategoryBox() const { return m_categoryBox; }
    QPushButton* SaveButton() const { return m_save; }
    QPushButton* CancelButton() const { return m_cancel; }
    QAction* MenuAction(int command) const;
    // The menus' enabled states for the box that has the focus, as a menu
    // shows them when it opens.
    void UpdateMenu();
    // 0 while no keyboard is shown, else the field whose keyboard is shown.
    int KeyboardField() const { return m_keyboardField; }
    // Where the shown keyboard lies (empty when none is shown).
    QRect KeyboardArea() const;
    CKeyboardPad& Pad(int field);

    // The keyboard button of a field: shows the field's keyboard, or hides it
    // when it is shown already.
    void PressKeyButton(int field);

    void accept() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenu();
    void Settle();
    // Keyboards reset and the document's categories back, once, however the dialog ends.
    void Finish();
    void ApplyFonts();
    void ShowKeyboard(int field);
    void HideKeyboard();
    void Relayout();
    int KeyboardHeight() const;
    void RunMenuCommand(int command);
    // Options > Fonts: the fonts dialog on the editor's row; on OK the boxes take the new fonts.
    void ChooseFonts();
    QLineEdit* FocusEdit() const;
    // The refused change of a box, told after the key or paste has ended.
    void TellRefusal(bool nul);
    // "Please enter no more than 300 characters."
    QString TooLongText() const;
    // The characters of the texts that the target dictionary stores as
    // something else; empty when every one is kept.
    QString Unstorable() const;
    bool TargetIsUtf16() const;

    CZKDoc& m_doc;
    Mode m_mode;
    std::array<QString, 3> m_texts;
    int m_category = 0;
    int m_sourceRecord = 0;
    std::function<QString(const QString&)> m_chooser;
    std::function<int(CFontsDlg&)> m_runFonts;

    QMenuBar* m_menuBar;
    std::array<QLabel*, 3> m_labels{};
    std::array<QToolButton*, 3> m_keys{};
    std::array<QLineEdit*, 3> m_edits{};
    QLabel* m_categoryLabel;
    QComboBox* m_categoryBox;
    QPushButton* m_save;
    QPushButton* m_cancel;
    std::array<std::unique_ptr<CKeyboardPad>, 3> m_pads;
    std::array<QFont, 3> m_keyboardFonts;
    QHash<int, QAction*> m_actions;

    int m_keyboardField = 0;
    QLineEdit* m_focusEdit = nullptr;
    bool m_settled = false; // the focus rule applies
    bool m_opened = false;  // Settle() has run
    bool m_refusalPending = false;
};
