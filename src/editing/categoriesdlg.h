#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class CProgress;
class CZKDoc;
class QListWidget;
class QPushButton;

// Tools > Categories: the category names of the open dictionary, "no category"
// first, with Add, Edit, Delete, and Clean statistics and Random order for the
// records of the selected category. Every change reaches the file at once, in
// one step, and the document's category list follows it; a change the file
// refuses is told and leaves list and file as they were. After any change the
// study goes back to all categories and the block is rebuilt (Run).
class CCategoriesDlg : public QDialog {
public:
    static constexpr int kTemplate = 150;
    static constexpr int kList = 1025;
    static constexpr int kAdd = 1054;
    static constexpr int kEdit = 1052;
    static constexpr int kDelete = 1053;
    static constexpr int kClean = 1055;
    static constexpr int kRandom = 1056;
    static constexpr int kOk = 1;

    static constexpr int kTitle = 65071;         // "Categories"
    static constexpr int kTooMany = 65065;       // "Do not create more than 256 categories"
    static constexpr int kNameExists = 66600;    // a category of that name exists
    static constexpr int kNameEmpty = 66601;     // a name of spaces or nothing
    static constexpr int kNameControl = 66602;   // line breaks and other control characters
    static constexpr int kNameUnkept = 66603;    // characters the code page cannot hold
    static constexpr int kCleanCommand = 32782;  // its title names the progress window
    static constexpr int kRandomCommand = 32813; // likewise
    static constexpr int kMaxEntries = 256;      // "no category" and 255 names

    // Makes the progress window of an operation, with the dialog as parent:
    // shown at once, or only once the operation has run for a moment.
    using ProgressFactory = std::function<std::unique_ptr<CProgress>(
        QWidget* parent, const QString& title, bool showAtOnce)>;

    CCategoriesDlg(CZKDoc& doc, ProgressFactory progress, QWidget* parent = nullptr);

    // The command: nothing without an open dictionary or in repetition mode.
    // Runs the dialog; after a change the document restarts the lesson over all
    // categories. True when something changed.
    static bool Run(CZKDoc& doc, ProgressFactory progress, QWidget* parent);

    bool Changed() const { return m_changed; }

    QListWidget* List() const { return m_list; }
    QPushButton* Button(int id) const;

    void Add();
    void Edit();
    void Delete();
    void CleanStatistics();
    void RandomOrder();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int SelectedEntry() const;
    void UpdateButtons();
    // Asks for a name for entry (the list's size: a new one); false on Cancel.
    bool AskName(int entry, bool newValue, QString& name);
    std::unique_ptr<CProgress> Progress(int command);
    void BackToFront();

    CZKDoc& m_doc;
    ProgressFactory m_progress;
    bool m_changed = false;
    QListWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_clean;
    QPushButton* m_random;
    QPushButton* m_ok;
};
