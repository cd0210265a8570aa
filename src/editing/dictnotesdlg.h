#pragma once

#include <QDialog>
#include <QString>

class CFieldLanguage;
class CPrompter;
class CStringTable;
class CZKDoc;
class QPlainTextEdit;
class QPushButton;

// Tools > Dictionary notes: the notes file beside the dictionary in a
// multi-line edit box, with Save and Cancel. The text is converted with the
// translation field's character table. A save that fails is reported and the
// dialog stays open, so the text typed is not lost. Characters that the code
// page cannot hold are named before saving, and the learner may go on editing.
class CDictNotesDlg : public QDialog {
public:
    static constexpr int kTemplate = 149;
    static constexpr int kTitle = 65070;       // "Dictionary notes"
    static constexpr int kCannotWrite = 57648; // "Could not open/create the file"
    static constexpr int kCannotKeep = 66103;  // characters the code page cannot hold

    // Loads the notes of notesPath (empty when there is no file).
    CDictNotesDlg(const CStringTable& strings, CPrompter& prompter, const QString& notesPath,
                  const CFieldLanguage& language, QWidget* parent = nullptr);

    // The notes of the open dictionary; does nothing without one. True when
    // the notes were saved.
    static bool Run(CZKDoc& doc, QWidget* parent);

    // The text as the learner edits it, lines separated by LF.
    QString Text() const;
    QPlainTextEdit* Editor() const { return m_editor; }
    QPushButton* SaveButton() const { return m_save; }
    QPushButton* CancelButton() const { return m_cancel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Save();

    const CStringTable& m_strings;
    CPrompter& m_prompter;
    QString m_path;
    const CFieldLanguage& m_language;
    QPlainTextEdit* m_editor;
    QPushButton* m_save;
    QPushButton* m_cancel;
};
