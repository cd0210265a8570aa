#pragma once

#include <QDialog>
#include <QString>

class CStringTable;
class QAbstractButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// File > Open dictionary: the program's own browser. The folder tree fills the
// upper pane and the dictionary files of the selected folder, with their
// sizes, the lower one; a draggable divider parts them and three buttons show
// both panes, the tree only or the list only. A single click on a file chooses
// it.
//
// Folders are read only when they are needed: the tree holds the folders along
// the start folder, and a folder's subfolders are read when it is expanded.
class CDictBrowserDlg : public QDialog {
public:
    enum ViewMode : int { BothPanes = 0, TreeOnly = 1, ListOnly = 2 };

    static constexpr int kTemplate = 147;
    static constexpr int kTitle = 65060; // "Open dictionary"

    // Opens at startFolder (an absolute path; the root when empty) and lists
    // the files whose extension the filter contains.
    CDictBrowserDlg(const CStringTable& strings, const QString& startFolder,
                    const QString& filter = QStringLiteral("*"), QWidget* parent = nullptr);
    ~CDictBrowserDlg() override;

    // Runs the browser; the chosen file's path, or empty when cancelled.
    static QString Choose(const CStringTable& strings, const QString& startFolder,
                          const QString& filter, QWidget* parent);

    // The folder shown in the list, ending with "/", and the chosen file's name.
    const QString& Folder() const { return m_folder; }
    const QString& File() const { return m_file; }
    QString Path() const { return m_folder + m_file; }
    bool Chosen() const { return m_chosen; }

    int ViewMode() const { return m_viewMode; }
    void SetViewMode(int mode);

    QTreeWidget* Tree() const { return m_tree; }
    QTreeWidget* List() const { return m_list; }
    // The view-mode button of a mode; null on a high-resolution screen, which
    // has none.
    QAbstractButton* ModeButton(int mode) const;

    // Whether a file name passes the filter: its extension, from the first "."
    // on and in lower case (empty without a "."), occurs in the filter.
    static bool Matches(const QString& fileName, const QString& filter);
    // "1023", "1K", "1024K", "1M": bytes, kilobytes from 1025 bytes on, megabytes
    // above 1048576 bytes, rounded down.
    static QString SizeText(qint64 bytes);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTreeWidgetItem* AddFolderItem(QTreeWidgetItem* parent, const QString& name,
                                   const QString& path);
    void ReadSubfolders(QTreeWidgetItem* item);
    void SelectFolder(const QString& folder);
    void OnCurrentFolderChanged(QTreeWidgetItem* item);
    void FillList(const QString& folder);
    void OnFileClicked(QTreeWidgetItem* item);
    void UpdateModeButtons();
    static QString ItemPath(const QTreeWidgetItem* item);

    const CStringTable& m_strings;
    QString m_filter;
    QString m_folder;
    QString m_file;
    bool m_chosen = false;
    int m_viewMode = BothPanes;
    QWidget* m_band = nullptr;
    QSplitter* m_splitter = nullptr;
    QTreeWidget* m_tree = nullptr;
    QTreeWidget* m_list = nullptr;
    QAbstractButton* m_modeButtons[3] = {nullptr, nullptr, nullptr};
};
