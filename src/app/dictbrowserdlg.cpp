/*
 * Lets the user pick a file by browsing a folder tree placed above a list of files. The tree
 * drives the list: a new current item sets m_folder, and FillList() then shows that folder's
 * files, unless the list is hidden, in which case it is refilled when it comes back. Tree items
 * carry their own paths, and their subfolders are read once, on expansion or when SelectFolder()
 * walks through them. Clicking a file stores its name and accepts the dialog, after which Choose()
 * joins folder and name into the result.
 */
#include "dictbrowserdlg.h"

#include "dpi.h"
#include "stringtable.h"
#include "textbox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QSysInfo>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kPathRole = Qt::UserRole;     // the folder's path, ending with "/"
constexpr int kReadRole = Qt::UserRole + 1; // its subfolders have been read
constexpr int kSizeRole = Qt::UserRole + 2; // a file's size in bytes

// Shows the wait cursor while a folder is read.
class CWaitCursor {
public:
    // Qt stacks override cursors, so these objects may nest, as when the constructor's own one is
    // alive while ReadSubfolders() and FillList() make theirs. Each destructor takes off one
    // level.
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// Names in the order of the tree and the list: without regard to case, and
// names differing in case only in their own order.
void SortNames(QFileInfoList& entries) {
    // The second comparison settles names equal but for case: "a" and "A" compare as 0, then "A"
    // goes first by its character code. This keeps the order the same whatever order the disk
    // gives.
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const int c = QString::compare(a.fileName(), b.fileName(), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.fileName() < b.fileName();
    });
}

QString DeviceName(const CStringTable& strings) {
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? strings.DialogText(CDictBrowserDlg::kTemplate, 2900) : name;
}

} // namespace

// The string table is kept by reference and read again at each painting, so it must outlive the
// dialog.
CDictBrowserDlg::CDictBrowserDlg(const CStringTable& strings, const QString& startFolder,
                                 const QString& filter, QWidget* parent)
    : QDialog(parent), m_strings(strings), m_filter(filter) {
    CWaitCursor wait;
    setWindowTitle(strings.Text(kTitle));
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    resize(CDpi::Scale(420, dpiX), CDpi::Scale(480, dpiY));

    // The band at the top: the painted title, the view-mode buttons and Cancel.
    m_band = new QWidget(this);
    m_band->setMinimumHeight(CDpi::Scale(22, dpiY));
    auto* band = new QHBoxLayout(m_band);
    // The bottom margin keeps the buttons off the band's last pixel row, where paintEvent() draws
    // the black line.
    band->setContentsMargins(0, 1, 1, 2);
    band->setSpacing(1);
    band->addStretch(1);
    if (dpiX < 192) {
        // A high-resolution screen has room for both panes and no mode buttons.
        const QStyle::StandardPixmap icons[3] = {QStyle::SP_FileDialogDetailedView,
                                                 QStyle::SP_DirIcon, QStyle::SP_FileDialogListView};
        const char* names[3] = {"bothPanes", "treeOnly", "listOnly"};
        for (int mode = 0; mode < 3; ++mode) {
            auto* button = new QToolButton(m_band);
            button->setObjectName(QString::fromLatin1(names[mode]));
            button->setIcon(style()->standardIcon(icons[mode]));
            button->setIconSize(QSize(CDpi::Scale(16, dpiX), CDpi::Scale(15, dpiY)));
            button->setCheckable(true);
            button->setAutoRaise(true);
            connect(button, &QToolButton::clicked, this, [this, mode] { SetViewMode(mode); });
            band->addWidget(button);
            m_modeButtons[mode] = button;
        }
    }
    auto* cancel = new QPushButton(strings.DialogText(kTemplate, 1040), m_band);
    cancel->setObjectName(QStringLiteral("cancel"));
    // In a dialog, Enter presses an auto-default button. With that left on, Enter in the list
    // could cancel instead of choosing the file.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    band->addWidget(cancel);

    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setRootIsDecorated(true);
    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(2);
    m_list->setHeaderLabels(
        {strings.DialogText(kTemplate, 2901), strings.DialogText(kTemplate, 2902)});
    m_list->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_list->setColumnWidth(0, CDpi::Scale(188, dpiX));
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_list->setUniformRowHeights(true);

    // The divider starts 144 pixels (at 96 dpi) from the top of the dialog.
    m_splitter = new QSplitter(Qt::Vertical, this);
    // Dragging the divider cannot close a pane; hiding one is left to SetViewMode().
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(CDpi::Scale(6, dpiY));
    m_splitter->setStyleSheet(
        QStringLiteral("QSplitter::handle { background: white; border-top: 1px solid black; }"));
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_list);
    // The splitter begins below the band, so the band's height is taken off. At 96 dpi the tree
    // gets 144 - 22 = 122 pixels and the list 480 - 144 = 336.
    const int treeHeight = CDpi::Scale(144, dpiY) - CDpi::Scale(22, dpiY);
    m_splitter->setSizes({treeHeight, std::max(1, height() - CDpi::Scale(144, dpiY))});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_band);
    layout->addWidget(m_splitter, 1);

    // Connected before the root exists, because expanding the root and selecting the start folder
    // below rely on these handlers.
    connect(m_tree, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { ReadSubfolders(item); });
    connect(
        m_tree, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnCurrentFolderChanged(current); });
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { OnFileClicked(item); });
    // Activation adds the keyboard: Enter on a file chooses it as a click does.
    connect(m_list, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { OnFileClicked(item); });

    // The root stands for the whole file system and carries the device's name.
    auto* root = new QTreeWidgetItem(m_tree, QStringList{DeviceName(m_strings)});
    root->setIcon(0, style()->standardIcon(QStyle::SP_ComputerIcon));
    root->setData(0, kPathRole, QStringLiteral("/"));
    root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    root->setExpanded(true);

    // Comes after the connections: making the folder current is what sets m_folder and fills the
    // list for the first time.
    SelectFolder(startFolder);
    UpdateModeButtons();
}

CDictBrowserDlg::~CDictBrowserDlg() = default;

QString CDictBrowserDlg::Choose(const CStringTable& strings, const QString& startFolder,
                                const QString& filter, QWidget* parent) {
    CDictBrowserDlg dialog(strings, startFolder, filter, parent);
    // Without a chosen file, Path() would be the bare folder, so acceptance alone is not enough.
    if (dialog.exec() != QDialog::Accepted || !dialog.Chosen())
        return QString();
    return dialog.Path();
}

// A plain substring test, not a wildcard match. With "*.pdb", "Words.PDB" gives ".pdb" and passes,
// "a.b.pdb" gives ".b.pdb" and does not, and "README" gives an empty extension, which any filter
// contains. Only the name is lower-cased, so the filter must be written in lower case.
bool CDictBrowserDlg::Matches(const QString& fileName, const QString& filter) {
    const qsizetype dot = fileName.indexOf(u'.');
    const QString extension = dot < 0 ? QString() : fileName.mid(dot).toLower();
    return filter.contains(extension);
}

// The two limits differ in kind: 1024 stays "1024" and 1025 becomes "1K", while 1048576 is still
// "1024K" and 1048577 becomes "1M". Integer division drops the rest, so 2097151 is "1M" too.
QString CDictBrowserDlg::SizeText(qint64 bytes) {
    if (bytes > 1048576)
        return QString::number(bytes / 1048576) + u'M';
    if (bytes >= 1025)
        return QString::number(bytes / 1024) + u'K';
    return QString::number(bytes);
}

QString CDictBrowserDlg::ItemPath(const QTreeWidgetItem* item) {
    return item ? item->data(0, kPathRole).toString() : QString();
}

QAbstractButton* CDictBrowserDlg::ModeButton(int mode) const {
    return mode >= 0 && mode < 3 ? m_modeButtons[mode] : nullptr;
}

// The new item belongs to its parent in the tree. The path must end with "/", since
// ReadSubfolders() and Path() append names to it directly.
QTreeWidgetItem* CDictBrowserDlg::AddFolderItem(QTreeWidgetItem* parent, const QString& name,
                                                const QString& path) {
    auto* item = new QTreeWidgetItem(parent, QStringList{name});
    item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    item->setData(0, kPathRole, path);
    // Whether it has subfolders is known once it is expanded.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void CDictBrowserDlg::ReadSubfolders(QTreeWidgetItem* item) {
    if (item == nullptr || item->data(0, kReadRole).toBool())
        return;
    // Marked before reading, so later expansions return at once and add no duplicates. Folders
    // made on disk afterwards do not appear while this dialog is open.
    item->setData(0, kReadRole, true);
    CWaitCursor wait;
    const QString path = ItemPath(item);
    QFileInfoList entries = QDir(path).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    SortNames(entries);
    for (const QFileInfo& entry : entries)
        AddFolderItem(item, entry.fileName(), path + entry.fileName() + u'/');
    // Now that the children are known, the arrow stays only where there are some; a folder that
    // yields no entries loses it.
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Walks down from the root, one path part at a time, and stops at the deepest folder found. For
// "/home/a/dicts" without a "dicts" folder, "/home/a/" becomes current. Names must match exactly,
// including case.
void CDictBrowserDlg::SelectFolder(const QString& folder) {
    QTreeWidgetItem* current = m_tree->topLevelItem(0);
    ReadSubfolders(current);
    const QStringList parts =
        folder.isEmpty()
            ? QStringList()
            : QDir::cleanPath(QDir(folder).absolutePath()).split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QTreeWidgetItem* found = nullptr;
        for (int i = 0; i < current->childCount() && !found; ++i)
            if (current->child(i)->text(0) == part)
                found = current->child(i);
        if (!found)
            break;
        current = found;
        // Read here so that the next part can be looked up among the children; the expansion that
        // follows finds the folder already read.
        ReadSubfolders(current);
        current->setExpanded(true);
    }
    // setCurrentItem() sends no signal for an item that is already current, so the handler is then
    // called directly.
    if (m_tree->currentItem() == current)
        OnCurrentFolderChanged(current);
    else
        m_tree->setCurrentItem(current);
    m_tree->scrollToItem(current);
}

void CDictBrowserDlg::OnCurrentFolderChanged(QTreeWidgetItem* item) {
    if (item == nullptr)
        return;
    // Recorded even in tree-only mode, so that SetViewMode() knows which folder to list later.
    m_folder = ItemPath(item);
    if (m_viewMode != TreeOnly)
        FillList(m_folder);
}

void CDictBrowserDlg::FillList(const QString& folder) {
    CWaitCursor wait;
    m_list->setUpdatesEnabled(false);
    // Deletes the old items, so no pointer to a list item may be kept across a change of folder.
    m_list->clear();
    QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    SortNames(entries);
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    // Collected first and inserted in one go, which spares the view an update per file. The items
    // have no owner until the list takes them over.
    QList<QTreeWidgetItem*> items;
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() || !Matches(entry.fileName(), m_filter))
            continue;
        auto* item = new QTreeWidgetItem(QStringList{entry.fileName(), SizeText(entry.size())});
        item->setIcon(0, icon);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(1, kSizeRole, entry.size());
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    m_list->setUpdatesEnabled(true);
}

void CDictBrowserDlg::OnFileClicked(QTreeWidgetItem* item) {
    if (item == nullptr)
        return;
    // The name alone is enough: a file can be clicked only while the list is shown, and then the
    // list holds the files of m_folder.
    m_file = item->text(0);
    m_chosen = true;
    UpdateModeButtons();
    accept();
}

void CDictBrowserDlg::SetViewMode(int mode) {
    if (mode < BothPanes || mode > ListOnly)
        return;
    // Kept because m_viewMode is overwritten before the test below. Going from the tree only to
    // both panes refills the list; going from both panes to the list only does not.
    const int previous = m_viewMode;
    m_tree->setVisible(mode != ListOnly);
    m_list->setVisible(mode != TreeOnly);
    m_viewMode = mode;
    // In tree-only mode the list was not kept up to date.
    if (previous == TreeOnly && mode != TreeOnly && !m_folder.isEmpty())
        FillList(m_folder);
    UpdateModeButtons();
}

// Clicking the button of the current mode unchecks it, so the marks are set afresh from
// m_viewMode. setChecked() does not emit clicked(), so this does not lead back into SetViewMode().
// On high-resolution screens the pointers are null and skipped.
void CDictBrowserDlg::UpdateModeButtons() {
    for (int mode = 0; mode < 3; ++mode)
        if (m_modeButtons[mode])
            m_modeButtons[mode]->setChecked(mode == m_viewMode);
}

// The title is painted on the dialog itself and shows through the band, a plain widget that draws
// no background. The text area runs to the right edge, under the buttons, which are drawn on top.
void CDictBrowserDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    const int dpiX = logicalDpiX();
    const int bandBottom = m_band->geometry().bottom();
    CTextBox title;
    title.size = 11;
    title.bold = true;
    painter.setFont(title.Font(logicalDpiY()));
    painter.setPen(QColor(0, 0, 156));
    const QRect area(CDpi::Scale(8, dpiX), 0, width() - CDpi::Scale(8, dpiX), bandBottom);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     m_strings.Text(kTitle));
    // QRect::bottom() is the last row inside the rectangle: a band 24 pixels high at the top has
    // its line at row 23, just above the splitter, which would otherwise cover it.
    painter.fillRect(QRect(0, bandBottom, width(), 1), Qt::black);
}
