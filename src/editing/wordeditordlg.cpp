/*
 * Lets the learner change the open dictionary from a list, and keeps the list, the file and the
 * lesson in step. A command takes the selected row, asks through the record editor or the
 * prompter, writes through doc.db and then updates the model and the selection. The record
 * commands share db.record as their buffer, so a record must be read into it before it is edited.
 * m_changeLevel keeps the strongest effect so far and is never lowered. done() hands it to Settle,
 * which either restarts the study engine or rereads the record the lesson stood on.
 */
#include "wordeditordlg.h"

#include "dpi.h"
#include "prompter.h"
#include "recordeditordlg.h"
#include "stringtable.h"
#include "stylelookup.h"
#include "textbox.h"
#include "wordlistctrl.h"
#include "wordlistmodel.h"
#include "zkdoc.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

// LearnedPoints() reads m_doc while the members are being initialized, so m_doc has to stay
// declared before m_model.
CWordEditorDlg::CWordEditorDlg(CZKDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_model(new CWordListModel(doc.db, LearnedPoints(), this)),
      m_list(new CWordListCtrl(this)), m_searchLabel(new QLabel(this)),
      m_search(new QLineEdit(this)), m_new(new QPushButton(this)), m_edit(new QPushButton(this)),
      m_delete(new QPushButton(this)), m_find(new QPushButton(this)),
      m_private(new QPushButton(this)) {
    const CStringTable& strings = doc.strings();
    setWindowTitle(strings.DialogText(kTemplate, 0));
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    resize(CDpi::Scale(320, dpiX), CDpi::Scale(420, dpiY));

    // The editor sees and writes the texts as stored: the phonetics are not
    // hidden while it runs (rewriting a record read without them would erase them).
    m_savedHidePhonetics = doc.db.hidePhonetics;
    doc.db.hidePhonetics = false;

    const struct {
        QPushButton* button;
        int id;
        const char* name;
    } buttons[] = {{m_new, kNew, "new"},
                   {m_edit, kEdit, "edit"},
                   {m_delete, kDelete, "delete"},
                   {m_find, kFind, "find"},
                   {m_private, kPrivate, "private"}};
    for (const auto& b : buttons) {
        b.button->setText(strings.DialogText(kTemplate, b.id));
        b.button->setObjectName(QString::fromLatin1(b.name));
        // A QDialog gives Enter to an auto-default button. With that off, Enter in the search box
        // only runs Find through returnPressed and does not also press a button such as New.
        b.button->setAutoDefault(false);
    }
    m_searchLabel->setText(strings.DialogText(kTemplate, kSearchLabel));
    m_searchLabel->setBuddy(m_search);
    m_search->setObjectName(QStringLiteral("search"));
    m_list->setObjectName(QStringLiteral("list"));

    // The list and the search box take the word's font of the editor style.
    CTextStyle style;
    CStyleLookup::Lookup(doc.settings.styles, CStyleLookup::kEditorRow, 1,
                         doc.dict.fields[0].LanguageId(), style);
    CTextBox box;
    box.ApplyStyle(style);
    m_list->setFont(box.Font(dpiY));
    m_search->setFont(box.Font(dpiY));

    const int iconSize = dpiX >= 192 ? 32 : 16;
    m_model->SetIcons(MakeIcon(false, iconSize), MakeIcon(true, iconSize));
    m_model->SetTopRow([this] { return m_list->TopRow(); });
    m_list->setIconSize(QSize(iconSize, iconSize));
    // The row height is set while the list has no rows: set later, every row
    // of the model would be resized one by one.
    m_list->FitRows();
    m_list->setModel(m_model);
    // The column grows with the icon: the larger 32 pixel icon adds 16 pixels to the scaled width,
    // the small one adds nothing.
    m_list->setColumnWidth(0, CDpi::Scale(18, dpiX) + (iconSize - 16));
    m_list->SetIconTapHook([this](int row) { ToggleLearned(row); });
    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection to the earlier one would no longer report anything.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { UpdateButtons(); });

    connect(m_new, &QPushButton::clicked, this, [this] { NewRecord(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { EditRecord(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { DeleteRecord(); });
    connect(m_find, &QPushButton::clicked, this, [this] { Find(); });
    connect(m_private, &QPushButton::clicked, this, [this] { AddToPrivate(); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { Find(); });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { EditRecord(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    auto* commands = new QHBoxLayout;
    commands->addWidget(m_new);
    commands->addWidget(m_edit);
    commands->addWidget(m_delete);
    commands->addWidget(m_private);
    layout->addLayout(commands);
    auto* search = new QHBoxLayout;
    search->addWidget(m_searchLabel);
    search->addWidget(m_search, 1);
    search->addWidget(m_find);
    layout->addLayout(search);

    // Where the lesson was: the row selected first.
    const int n = doc.db.IsOpen() ? doc.db.RecordCount() : 0;
    // 0xFFFF marks an empty dictionary, and Settle then has no record to go back to. A position
    // past the end falls back to record 0.
    m_startRecord = n == 0 ? 0xFFFF : doc.db.currentRecord;
    if (n > 0 && m_startRecord >= n)
        m_startRecord = 0;
    // In repetition study records are neither added nor deleted.
    const bool repeating = doc.IsRepetitionMode();
    m_new->setEnabled(!repeating);
    UpdateButtons();
}

// done() has already restored the flag when m_closed is set. This covers a dialog destroyed
// without passing through done().
CWordEditorDlg::~CWordEditorDlg() {
    if (!m_closed)
        m_doc.db.hidePhonetics = m_savedHidePhonetics;
}

// exec() returns only after done() has run Settle, so the lesson is already in order when the
// caller gets the change level.
int CWordEditorDlg::Run(CZKDoc& doc, QWidget* parent) {
    if (!doc.db.IsOpen())
        return Nothing;
    CWordEditorDlg dialog(doc, parent);
    dialog.exec();
    return dialog.ChangeLevel();
}

QIcon CWordEditorDlg::MakeIcon(bool learned, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shapes are drawn on a 16 by 16 grid and scaled, so at size 32 the factor is 2 and the
    // circle's 10 units become 20 pixels.
    const qreal s = size / 16.0;
    if (learned) {
        // A green tick.
        painter.setPen(
            QPen(QColor(0, 128, 0), 2.2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[3] = {{3 * s, 8.5 * s}, {6.5 * s, 12 * s}, {13 * s, 4 * s}};
        painter.drawPolyline(tick, 3);
    } else {
        // An empty circle.
        painter.setPen(QPen(QColor(96, 96, 96), 1.2 * s));
        painter.drawEllipse(QRectF(3 * s, 3 * s, 10 * s, 10 * s));
    }
    return QIcon(pixmap);
}

int CWordEditorDlg::LearnedPoints() const {
    return m_doc.settings.prefs.levelSet.thresholds[5];
}

int CWordEditorDlg::CurrentItem() const {
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void CWordEditorDlg::UpdateButtons() {
    const bool current = CurrentItem() >= 0;
    m_edit->setEnabled(current);
    m_delete->setEnabled(current && !m_doc.IsRepetitionMode());
    m_private->setEnabled(current);
}

void CWordEditorDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first showing positions the list; a later show event, such as after hiding, must
    // not move the learner's selection back to the start record.
    if (m_shown)
        return;
    m_shown = true;
    const int n = m_model->rowCount();
    if (n == 0)
        return;
    const int current = m_startRecord;
    // Leaves two rows of context above the start record: record 40 of 100 puts row 38 on top.
    // Record 1 would give -1, so the list starts at 0, as it does for any list of 11 rows or
    // fewer.
    int top = current - 2;
    if (top < 0 || n <= 11)
        top = 0;
    m_list->selectionModel()->setCurrentIndex(m_model->index(current, 0),
                                              QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    m_list->scrollTo(m_model->index(top, 0), QAbstractItemView::PositionAtTop);
    m_model->Fill(m_list->TopRow());
    m_list->setFocus();
}

// A row out of range, such as -1 after the last record is deleted, clears the selection.
// UpdateButtons is called directly because currentChanged is not emitted when the index stays the
// same, as can happen when another record moves into the selected row.
void CWordEditorDlg::Select(int row) {
    if (row < 0 || row >= m_model->rowCount()) {
        m_list->selectionModel()->clear();
        UpdateButtons();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_list->scrollTo(index, QAbstractItemView::EnsureVisible);
    UpdateButtons();
}

int CWordEditorDlg::RunEditor(CRecordEditorDlg& editor) {
    return m_runEditor ? m_runEditor(editor) : editor.exec();
}

void CWordEditorDlg::TellFailure(int messageId) {
    // Works on a copy, so the dictionary's path can be added without touching the failure the
    // database holds.
    CFileFailure failure = m_doc.db.LastFailure();
    failure.path = m_doc.db.Path();
    if (messageId == CFileFailure::kWriteFailed)
        m_doc.TellWriteFailure(failure);
    else
        m_doc.prompter().Message(failure.Text(m_doc.strings(), messageId));
}

int CWordEditorDlg::ReadCurrent() {
    const int current = CurrentItem();
    if (current < 0)
        return -1;
    if (!m_doc.db.ReadRecord(current)) {
        TellFailure(kCannotRead);
        return -1;
    }
    return current;
}

// Searches every record but the selected one, so pressing Find again moves on to another match.
// With nothing selected, current is -1 and the forward pass starts at record 0 and covers the
// whole dictionary.
void CWordEditorDlg::Find() {
    const QString wanted = m_search->text();
    const int n = m_model->rowCount();
    if (wanted.isEmpty() || n == 0)
        return;
    const int current = CurrentItem();
    CDictDatabase& db = m_doc.db;
    auto matches = [&wanted](const QString& word) {
        return word.startsWith(wanted, Qt::CaseInsensitive);
    };
    // Forward from the record after the current one, then backward from the
    // one before it: each is one pass over the records it covers.
    int found = -1;
    // The first match ahead is the nearest, so returning false ends the pass there.
    bool read = db.ReadWords(current + 1, n - 1, [&](int i, const QString& word, uint8_t) {
        if (!matches(word))
            return true;
        found = i;
        return false;
    });
    if (read && found < 0 && current > 0) {
        // This pass also runs upwards, so it goes on to its end and lets later matches replace
        // earlier ones. With record 5 selected and matches at 1 and 3, found ends as 3, the
        // nearest one before it.
        read = db.ReadWords(0, current - 1, [&](int i, const QString& word, uint8_t) {
            if (matches(word))
                found = i;
            return true;
        });
    }
    if (!read) {
        TellFailure(kCannotRead);
        return;
    }
    if (found < 0) {
        m_doc.prompter().Message(m_doc.strings().Text(kNotFound));
        return;
    }
    Select(found);
    m_list->setFocus();
}

void CWordEditorDlg::NewRecord() {
    if (m_doc.IsRepetitionMode() || !m_doc.db.IsOpen())
        return;
    CRecordEditorDlg editor(m_doc, CRecordEditorDlg::Mode::New, this);
    editor.SetCategory(0);
    editor.SetTexts(QString(), QString(), QString());
    if (RunEditor(editor) != QDialog::Accepted)
        return;
    CDictDatabase& db = m_doc.db;
    // The buffer may still hold the record read last. FillRecord supplies the texts and the
    // category, so whatever else was in the buffer must be cleared first or it would go into the
    // new record.
    db.record.Clear();
    editor.FillRecord(db.record);
    db.SanitizeRecord();
    // Set before the write, so the study block is rebuilt on closing even if the append fails.
    m_changeLevel = Block;
    if (!db.AppendRecord()) {
        TellFailure(CFileFailure::kWriteFailed);
        return;
    }
    m_doc.NoteDictionaryWrite(true);
    m_model->Appended();
    Select(m_model->rowCount() - 1);
}

void CWordEditorDlg::EditRecord() {
    const int current = ReadCurrent();
    CDictDatabase& db = m_doc.db;
    if (current < 0)
        return;
    // Kept now because FillRecord overwrites db.record, and the comparison after the write needs
    // the old value.
    const uint8_t oldCategory = db.record.category;
    CRecordEditorDlg editor(m_doc, CRecordEditorDlg::Mode::Change, this);
    editor.SetTexts(db.record.field1, db.record.field2, db.record.field3);
    editor.SetCategory(oldCategory);
    if (RunEditor(editor) != QDialog::Accepted)
        return;
    editor.FillRecord(db.record);
    db.SanitizeRecord();
    if (!db.RewriteRecord(current)) {
        TellFailure(CFileFailure::kWriteFailed);
        // The list and the current record show the file as it is.
        db.ReadRecord(current);
        return;
    }
    m_doc.NoteDictionaryWrite(true);
    m_model->Reread(current);
    // std::max keeps a higher level from an earlier command; a plain assignment would let a text
    // change hide a deletion.
    m_changeLevel = std::max(m_changeLevel, int(Texts));
    const uint8_t newCategory = db.record.category;
    const uint8_t studied = m_doc.dict.selectedCategory;
    // The block is affected only if the record enters or leaves the category being studied. With
    // category 3 studied, a move from 3 to 5 or from 5 to 3 gives Block, while 4 to 5 stays at
    // Texts. A selected category of 0 never raises the level here.
    if (newCategory != oldCategory && studied != 0 &&
        (oldCategory == studied || newCategory == studied))
        m_changeLevel = Block;
}

void CWordEditorDlg::DeleteRecord() {
    const int current = CurrentItem();
    CDictDatabase& db = m_doc.db;
    if (current < 0)
        return;
    if (!m_doc.prompter().Ask(m_doc.strings().Text(kAskDelete)))
        return;
    m_changeLevel = std::max(m_changeLevel, int(Deleted));
    if (m_doc.IsRepetitionMode()) {
        // Record i of the repetition dictionary stands for schedule entry i:
        // the entry leaves the schedule, the record stays.
        m_doc.repetition.Drop(current);
        m_model->Reread(current);
        return;
    }
    // Read before the deletion, because afterwards the same index stands for the next record or
    // for none.
    const bool learned = db.GetPoints(current) >= LearnedPoints();
    if (!db.DeleteRecord(current)) {
        TellFailure(CFileFailure::kWriteFailed);
        // After a refused deletion the model is loaded again, and the selection is limited to the
        // rows it now has; with no rows, min gives -1 and Select clears it.
        m_model->Reload();
        Select(std::min(current, m_model->rowCount() - 1));
        return;
    }
    m_doc.NoteDictionaryWrite(true);
    if (learned && db.learnedCount > 0)
        --db.learnedCount;
    m_model->Removed(current);
    const int n = m_model->rowCount();
    // The next record moves into the freed row and is selected. Deleting row 4 of 5 leaves n at 4,
    // so row 3 is taken; deleting the only record gives -1.
    Select(current < n ? current : n - 1);
}

void CWordEditorDlg::AddToPrivate() {
    const int current = ReadCurrent();
    CDictDatabase& db = m_doc.db;
    if (current < 0)
        return;
    CRecordEditorDlg editor(m_doc, CRecordEditorDlg::Mode::Private, this);
    editor.SetTexts(db.record.field1, db.record.field2, db.record.field3);
    editor.SetCategory(0);
    editor.SetSourceRecord(current);
    // The result is not needed: in private mode the editor stores the record itself, and the
    // studied dictionary and the change level stay as they were.
    RunEditor(editor);
}

void CWordEditorDlg::ToggleLearned(int row) {
    CDictDatabase& db = m_doc.db;
    if (row < 0 || row >= m_model->rowCount())
        return;
    const bool learned = m_model->IsLearned(row);
    // 255 points mark the record learned and 0 not learned. learnedCount follows only after a
    // successful write, so a refused one leaves it as it was.
    if (!db.SetPointsAt(row, learned ? 0 : 255)) {
        TellFailure(CFileFailure::kWriteFailed);
        m_model->Reread(row);
        return;
    }
    m_doc.NoteDictionaryWrite(true);
    // The sums are done as int and limited to 0 and 0xFFFF before the cast; otherwise 0 - 1 would
    // wrap to 65535.
    if (learned)
        db.learnedCount = uint16_t(std::max(0, db.learnedCount - 1));
    else
        db.learnedCount = uint16_t(std::min(0xFFFF, db.learnedCount + 1));
    m_model->Reread(row);
    m_changeLevel = Block;
}

void CWordEditorDlg::Settle() {
    CDictDatabase& db = m_doc.db;
    // Restored before anything else, so that the record reread below and the restarted engine work
    // with the learner's own setting, and so that it also happens when the dictionary is closed.
    db.hidePhonetics = m_savedHidePhonetics;
    if (!db.IsOpen())
        return;
    // Deleted and Block both end here; Nothing and Texts go on to the lesson's old place.
    if (m_changeLevel >= Deleted) {
        // The block is built anew from the first record.
        db.blockStart = 0;
        db.blockLearned = 0;
        db.currentRecord = 0;
        m_doc.NoteDictionaryWrite(db.FlushAppInfo());
        m_doc.engine.Start();
        return;
    }
    if (m_startRecord != 0xFFFF && m_startRecord < db.RecordCount()) {
        db.currentRecord = uint16_t(m_startRecord);
        // The editor's reads replaced db.record, so setting the index alone would leave the lesson
        // with another record's texts.
        db.ReadRecord(m_startRecord);
    }
}

void CWordEditorDlg::done(int result) {
    // However the editor is closed, the lesson follows what it changed.
    if (!m_closed) {
        m_closed = true;
        Settle();
    }
    QDialog::done(result);
}
