/*
 * Shows the category names in a list whose row numbers are the indexes into the document's list,
 * and turns button clicks into changes of the open dictionary. Each command first takes the
 * selected entry or asks for a name, then has the document do the work, and only after success
 * brings the list widget into line and sets m_changed. The longer operations run with a progress
 * window made by the caller's factory; it is destroyed before the dialog takes the focus back. Run
 * reads m_changed after the dialog closes and tells the document once, however many changes were
 * made.
 */
#include "categoriesdlg.h"

#include "dicttools.h"
#include "dpi.h"
#include "progress.h"
#include "prompter.h"
#include "stringtable.h"
#include "textbox.h"
#include "titleband.h"
#include "valuedlg.h"
#include "zkdoc.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

CCategoriesDlg::CCategoriesDlg(CZKDoc& doc, ProgressFactory progress, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_progress(std::move(progress)), m_list(new QListWidget(this)) {
    const CStringTable& strings = doc.strings();
    setWindowTitle(strings.DialogText(kTemplate, 0));
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();

    auto button = [&](int id, const char* name) {
        auto* b = new QPushButton(strings.DialogText(kTemplate, id), this);
        b->setObjectName(QString::fromLatin1(name));
        // A push button in a QDialog is auto-default by default, so Enter could start a command
        // such as Delete from the list.
        b->setAutoDefault(false);
        return b;
    };
    m_add = button(kAdd, "add");
    m_edit = button(kEdit, "edit");
    m_delete = button(kDelete, "delete");
    m_clean = button(kClean, "clean");
    m_random = button(kRandom, "random");
    m_ok = button(kOk, "ok");
    connect(m_add, &QPushButton::clicked, this, [this] { Add(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { Edit(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { Delete(); });
    connect(m_clean, &QPushButton::clicked, this, [this] { CleanStatistics(); });
    connect(m_random, &QPushButton::clicked, this, [this] { RandomOrder(); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // The names in 12-point "Tahoma", one row per entry, "no category" first.
    CTextBox font;
    font.size = 12;
    // The names are kept in the code page of field 2, the same field AskName checks them against,
    // so the font takes its character set.
    font.charSet = doc.dict.fields[2].FontCharSet();
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setFont(font.Font(dpiY));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
    m_list->addItems(doc.dict.categories);
    // Connected after the buttons exist, because UpdateButtons enables and disables them.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { Edit(); });

    auto* layout = new QVBoxLayout(this);
    // Room for the painted title above the list.
    layout->setContentsMargins(CDpi::Scale(6, dpiX), CTitleBand::Bottom(*this, kTitle) + 4,
                               CDpi::Scale(6, dpiX), CDpi::Scale(6, dpiY));
    layout->addWidget(m_list, 1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(m_add, 0, 0);
    buttons->addWidget(m_edit, 0, 1);
    buttons->addWidget(m_delete, 0, 2);
    buttons->addWidget(m_clean, 1, 0, 1, 2);
    buttons->addWidget(m_random, 1, 2);
    layout->addLayout(buttons);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_ok);
    layout->addLayout(bottom);
    resize(CDpi::Scale(320, dpiX), CDpi::Scale(400, dpiY));

    m_list->setCurrentRow(0);
    // Called directly as well, so that the buttons are right even if setting the row sends no
    // signal.
    UpdateButtons();
    m_list->setFocus();
}

bool CCategoriesDlg::Run(CZKDoc& doc, ProgressFactory progress, QWidget* parent) {
    if (!doc.db.IsOpen() || doc.IsRepetitionMode())
        return false;
    CCategoriesDlg dialog(doc, std::move(progress), parent);
    dialog.exec();
    // Every change is in the file already, however the dialog was closed.
    if (!dialog.Changed())
        return false;
    // Called once after the dialog has closed, not after each change.
    doc.CategoriesChanged();
    return true;
}

QPushButton* CCategoriesDlg::Button(int id) const {
    switch (id) {
    case kAdd:
        return m_add;
    case kEdit:
        return m_edit;
    case kDelete:
        return m_delete;
    case kClean:
        return m_clean;
    case kRandom:
        return m_random;
    case kOk:
        return m_ok;
    default:
        return nullptr;
    }
}

// Gives the index of the selected category, or -1 for "no category" in row 0 and for no selection
// (Qt's row -1). With four entries, rows 1 to 3 are returned as they are. The upper bound keeps
// callers from indexing past the document's list if the widget has more rows than it.
int CCategoriesDlg::SelectedEntry() const {
    const int row = m_list->currentRow();
    return row >= 1 && row < m_doc.dict.categories.size() ? row : -1;
}

void CCategoriesDlg::UpdateButtons() {
    // "no category" can be neither edited, deleted, cleaned nor shuffled.
    const bool entry = SelectedEntry() > 0;
    for (QPushButton* b : {m_edit, m_delete, m_clean, m_random})
        b->setEnabled(entry);
}

// name goes in as the text shown first and is replaced only when the dialog is accepted, so after
// Cancel the caller's string is unchanged. The check runs inside the value dialog: returning false
// after a message refuses the text. It captures locals by reference, which is sound because
// value.exec() finishes before this method returns.
bool CCategoriesDlg::AskName(int entry, bool newValue, QString& name) {
    const CStringTable& strings = m_doc.strings();
    CPrompter& prompter = m_doc.prompter();
    CValueDlg value(strings, prompter, this);
    value.SetNewValue(newValue);
    value.SetText(name);
    value.SetCheck([&](const QString& text) {
        QString unkept;
        switch (CDictTools::CheckCategoryName(m_doc.dict.categories, entry, text,
                                              m_doc.dict.fields[2], &unkept)) {
        case CDictTools::NameProblem::None:
            return true;
        case CDictTools::NameProblem::Empty:
            prompter.Message(strings.Text(kNameEmpty));
            return false;
        case CDictTools::NameProblem::Exists:
            prompter.Message(strings.Text(kNameExists).replace(QStringLiteral("%s"), text));
            return false;
        case CDictTools::NameProblem::Control:
            prompter.Message(strings.Text(kNameControl));
            return false;
        case CDictTools::NameProblem::Unkept:
            prompter.Message(strings.Text(kNameUnkept).replace(QStringLiteral("%s"), unkept));
            return false;
        }
        // Reached only for a value outside the cases above; such a name is refused.
        return false;
    });
    if (value.exec() != QDialog::Accepted)
        return false;
    name = value.Text();
    return true;
}

void CCategoriesDlg::Add() {
    const QStringList& names = m_doc.dict.categories;
    // The size counts "no category" too. With 255 entries one more is still taken and gets index
    // 255; with 256 the command stops before asking for a name.
    if (names.size() >= kMaxEntries) {
        m_doc.prompter().Message(m_doc.strings().Text(kTooMany));
        return;
    }
    QString name;
    // The size is the index the new entry will have, so it matches no existing entry in the check.
    if (!AskName(int(names.size()), true, name))
        return;
    // The sum is a new list; the document's own list is not touched here, so a refused write needs
    // no undoing.
    if (!m_doc.WriteCategoryNames(names + QStringList{name}))
        return;
    m_list->addItem(name);
    m_changed = true;
}

void CCategoriesDlg::Edit() {
    const int entry = SelectedEntry();
    if (entry < 1)
        return;
    QString name = m_doc.dict.categories[entry];
    // A name accepted without a change is not written and does not count as a change, so it causes
    // no rebuild in Run.
    if (!AskName(entry, false, name) || name == m_doc.dict.categories[entry])
        return;
    // Works on a copy for the same reason as in Add: the old name stays in place if the write is
    // refused.
    QStringList names = m_doc.dict.categories;
    names[entry] = name;
    if (!m_doc.WriteCategoryNames(names))
        return;
    m_list->item(entry)->setText(name);
    m_changed = true;
}

void CCategoriesDlg::Delete() {
    const int entry = SelectedEntry();
    if (entry < 1)
        return;
    std::unique_ptr<CProgress> progress = Progress(0);
    const bool deleted = m_doc.DeleteCategory(entry, progress.get());
    // The progress window is a child of this dialog and must be gone before the dialog is raised
    // and activated.
    progress.reset();
    BackToFront();
    if (!deleted)
        return;
    // takeItem removes the row but hands the item to the caller, who must delete it.
    delete m_list->takeItem(entry);
    // Selects the entry that moved up into the freed row, or the new last one. With four rows,
    // deleting row 2 selects row 2 again; deleting row 3 leaves three rows, and min(3, 2) selects
    // row 2. Deleting the only named category ends on row 0.
    m_list->setCurrentRow(std::min(entry, m_list->count() - 1));
    m_changed = true;
}

void CCategoriesDlg::CleanStatistics() {
    const int entry = SelectedEntry();
    if (entry < 1)
        return;
    std::unique_ptr<CProgress> progress = Progress(kCleanCommand);
    const CDictTools::Outcome outcome = m_doc.CleanCategory(entry, progress.get());
    progress.reset();
    BackToFront();
    // Unlike in RandomOrder, a cancelled run does not count as a change here.
    if (outcome == CDictTools::Outcome::Completed)
        m_changed = true;
}

void CCategoriesDlg::RandomOrder() {
    const int entry = SelectedEntry();
    if (entry < 1)
        return;
    std::unique_ptr<CProgress> progress = Progress(kRandomCommand);
    const CDictTools::Outcome outcome = m_doc.RandomOrderInCategory(entry, progress.get());
    progress.reset();
    BackToFront();
    // A cancelled shuffle keeps the exchanges made before the cancel.
    if (outcome == CDictTools::Outcome::Completed || outcome == CDictTools::Outcome::Cancelled)
        m_changed = true;
}

// Makes the progress window for a command, or gives null when the caller supplied no factory; the
// operations are then handed a null pointer. Command 0 stands for deletion, which has no command
// title here and borrows the text of the Delete button. Only the shuffle asks for its window at
// once.
std::unique_ptr<CProgress> CCategoriesDlg::Progress(int command) {
    if (!m_progress)
        return nullptr;
    const QString title = command ? CDictTools::CommandTitle(m_doc.strings(), command)
                                  : m_doc.strings().DialogText(kTemplate, kDelete);
    return m_progress(this, title, command == kRandomCommand);
}

// Closing a progress window can leave another window active, so the dialog is raised and the list
// gets the keyboard again.
void CCategoriesDlg::BackToFront() {
    raise();
    activateWindow();
    m_list->setFocus();
}

// The title is painted on the dialog's own surface, in the strip that the layout's top margin
// keeps free of widgets.
void CCategoriesDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    CTitleBand::Paint(painter, width(), kTitle, m_doc.strings());
}
