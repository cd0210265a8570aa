#pragma once

#include <QDialog>
#include <QIcon>
#include <cstdint>
#include <functional>

class CRecordEditorDlg;
class CWordListCtrl;
class CWordListModel;
class CZKDoc;
class QLabel;
class QLineEdit;
class QPushButton;

// Tools > Editor of words: every record of the open dictionary by its word, in
// a list that reads only the rows around the part shown. The learner finds a
// word by its beginning, adds, changes and deletes records, marks a record
// learned or not with a tap on its icon, and copies a record into the private
// dictionary. Every change reaches the file at once; a change the file refuses
// is told with the file and the system's reason, and the list keeps showing
// what the file holds. Closing settles the study position: after deletions,
// additions or changes of learned states the study block is built anew from
// the first record, otherwise the lesson goes on where it was.
class CWordEditorDlg : public QDialog {
public:
    static constexpr int kTemplate = 137;
    static constexpr int kList = 1025, kNew = 1026, kEdit = 1027, kDelete = 1028, kFind = 1057,
                         kSearchBox = 1058, kPrivate = 1096, kSearchLabel = 65535;
    static constexpr int kNotFound = 65074;   // "Record is not found"
    static constexpr int kAskDelete = 57649;  // "Do you delete this record?"
    static constexpr int kCannotRead = 66509; // a read failed: file and reason

    // What the editor changed, which decides how the lesson goes on.
    enum ChangeLevel : int { Nothing = 0, Texts = 1, Deleted = 2, Block = 3 };

    explicit CWordEditorDlg(CZKDoc& doc, QWidget* parent = nullptr);
    ~CWordEditorDlg() override;

    // Runs the editor on the open dictionary (nothing without one); returns
    // the change level.
    static int Run(CZKDoc& doc, QWidget* parent);

    // How the record editor is run (tests drive it; the program runs it modally).
    using EditorRunner = std::function<int(CRecordEditorDlg&)>;
    void SetEditorRunner(EditorRunner runner) { m_runEditor = std::move(runner); }

    int ChangeLevel() const { return m_changeLevel; }
    // The selected row, -1 for none.
    int CurrentItem() const;

    CWordListCtrl* List() const { return m_list; }
    CWordListModel* Model() const { return m_model; }
    QLineEdit* SearchBox() const { return m_search; }
    QPushButton* NewButton() const { return m_new; }
    QPushButton* EditButton() const { return m_edit; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* FindButton() const { return m_find; }
    QPushButton* PrivateButton() const { return m_private; }

    void Find();
    void NewRecord();
    void EditRecord();
    void DeleteRecord();
    void AddToPrivate();
    // The tap on a row's icon: learned becomes not learned and back.
    void ToggleLearned(int row);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Select(int row);
    void UpdateButtons();
    int RunEditor(CRecordEditorDlg& editor);
    // The selected record read into the dictionary's current record: its row,
    // -1 when none is selected or the read failed (which is told).
    int ReadCurrent();
    void TellFailure(int messageId);
    int LearnedPoints() const;
    void Settle();
    static QIcon MakeIcon(bool learned, int size);

    CZKDoc& m_doc;
    int m_startRecord = 0xFFFF;
    int m_changeLevel = Nothing;
    bool m_savedHidePhonetics = false;
    bool m_shown = false;
    bool m_closed = false;
    CWordListModel* m_model;
    CWordListCtrl* m_list;
    QLabel* m_searchLabel;
    QLineEdit* m_search;
    QPushButton* m_new;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_find;
    QPushButton* m_private;
    EditorRunner m_runEditor;
};
