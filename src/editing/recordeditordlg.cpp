/*
 * Edits a record in three text boxes and a category list, with an on-screen keyboard that opens
 * under the box in use. The constructor builds the widgets and Settle() completes them when the
 * dialog is shown. accept() checks the boxes and copies them to m_texts and m_category, which
 * FillRecord() reads; in private mode it also appends the record. m_keyboardField, 0 for none or 1
 * to 3, steers layout, painting and mouse handling, while m_settled keeps the dialog's own focus
 * changes from moving the keyboard. Finish() resets the shared keyboards and, in private mode,
 * restores the categories.
 */
#include "recordeditordlg.h"

#include "dictnotes.h"
#include "dictrecord.h"
#include "dpi.h"
#include "fieldlanguage.h"
#include "fieldvalidator.h"
#include "fontsdlg.h"
#include "keyboardpad.h"
#include "privatedictadder.h"
#include "prompter.h"
#include "stringtable.h"
#include "stylelookup.h"
#include "textbox.h"
#include "virtualkeyboard.h"
#include "zkdoc.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Fields are numbered from 1, but this table and the member arrays are indexed from 0, hence the f
// + 1 and field - 1 throughout.
constexpr int kLabelIds[3] = {CRecordEditorDlg::kWordLabel, CRecordEditorDlg::kPhoneticsLabel,
                              CRecordEditorDlg::kTranslationLabel};
constexpr int kBoxIds[3] = {CRecordEditorDlg::kWordBox, CRecordEditorDlg::kPhoneticsBox,
                            CRecordEditorDlg::kTranslationBox};
constexpr int kKeyIds[3] = {CRecordEditorDlg::kWordKeys, CRecordEditorDlg::kPhoneticsKeys,
                            CRecordEditorDlg::kTranslationKeys};

bool RightToLeft(int languageId) {
    return languageId == CFieldLanguage::Arabic || languageId == CFieldLanguage::Hebrew;
}

} // namespace

CRecordEditorDlg::CRecordEditorDlg(CZKDoc& doc, Mode mode, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_mode(mode), m_menuBar(new QMenuBar(this)),
      m_categoryLabel(new QLabel(this)), m_categoryBox(new QComboBox(this)),
      m_save(new QPushButton(this)), m_cancel(new QPushButton(this)) {
    const CStringTable& strings = doc.strings();
    setWindowTitle(strings.DialogText(kTemplate, 0));
    for (int f = 0; f < 3; ++f) {
        m_labels[size_t(f)] = new QLabel(strings.DialogText(kTemplate, kLabelIds[f]), this);
        auto* key = new QToolButton(this);
        key->setText(QStringLiteral("\u2328"));
        key->setCheckable(true);
        key->setObjectName(QStringLiteral("key%1").arg(f + 1));
        connect(key, &QToolButton::clicked, this, [this, f] {
            // The button shows the keyboard's state, not its own toggling.
            m_keys[size_t(f)]->setChecked(m_keyboardField == f + 1);
            PressKeyButton(f + 1);
        });
        m_keys[size_t(f)] = key;
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("field%1").arg(f + 1));
        // The focus rule in eventFilter() depends on this: without it no keyboard would follow the
        // focus into the box.
        edit->installEventFilter(this);
        auto* validator = new CFieldValidator(edit, kMaxLength);
        validator->SetRefusedHook([this](CFieldValidator::Refusal refusal, int added) {
            // A key typed at the limit is refused as a full box refuses it;
            // a paste or a U+0000 is told.
            if (refusal == CFieldValidator::Refusal::TooLong && added <= 1)
                QApplication::beep();
            else
                TellRefusal(refusal == CFieldValidator::Refusal::Nul);
        });
        m_edits[size_t(f)] = edit;
        m_labels[size_t(f)]->setBuddy(edit);
    }
    m_categoryLabel->setText(strings.DialogText(kTemplate, kCategoryLabel));
    m_categoryLabel->setBuddy(m_categoryBox);
    m_categoryBox->setObjectName(QStringLiteral("category"));
    m_categoryBox->installEventFilter(this);
    m_save->setText(strings.DialogText(kTemplate, kSave));
    m_save->setObjectName(QStringLiteral("save"));
    // Return pressed in a text box then saves.
    m_save->setDefault(true);
    m_cancel->setText(strings.DialogText(kTemplate, kCancel));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    connect(m_save, &QPushButton::clicked, this, &CRecordEditorDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CRecordEditorDlg::reject);
    // Each pad keeps a reference to a field of the document, so the document must outlive the
    // dialog.
    for (size_t f = 0; f < 3; ++f)
        m_pads[f] = std::make_unique<CKeyboardPad>(doc.dict.fields[f]);

    BuildMenu();
    // The fonts come before the layout, which takes its row heights from the size hints.
    ApplyFonts();
    const bool keyboards = doc.settings.prefs.useVirtualKeyboard;
    for (QToolButton* key : m_keys)
        key->setVisible(keyboards);
    resize(CDpi::Scale(320, logicalDpiX()), CDpi::Scale(400, logicalDpiY()));
    // A hidden window gets its resize event only when it is about to be shown, so the first layout
    // is made here.
    Relayout();
}

// Covers a dialog destroyed without passing through done(); after done() the call does nothing.
CRecordEditorDlg::~CRecordEditorDlg() {
    Finish();
}

void CRecordEditorDlg::BuildMenu() {
    const CStringTable& strings = m_doc.strings();
    QMenu* edit = m_menuBar->addMenu(strings.Text(kEditMenu));
    // UpdateMenu() uses these entries of m_actions without a null check, so a command it handles
    // must stay in this list.
    for (int command : {kUndo, kCut, kCopy, kPaste, kClear, kSelectAll}) {
        QAction* action = edit->addAction(strings.MenuText(command));
        connect(action, &QAction::triggered, this, [this, command] { RunMenuCommand(command); });
        m_actions.insert(command, action);
    }
    QMenu* options = m_menuBar->addMenu(strings.Text(kOptionsMenu));
    QAction* fonts = options->addAction(strings.MenuText(kFonts));
    connect(fonts, &QAction::triggered, this, [this] { ChooseFonts(); });
    m_actions.insert(kFonts, fonts);
    // Selection, undo state and clipboard change all the time, so the entries are enabled or
    // greyed just before the menu opens.
    connect(edit, &QMenu::aboutToShow, this, &CRecordEditorDlg::UpdateMenu);
}

// Null for a command that has no entry in the menus.
QAction* CRecordEditorDlg::MenuAction(int command) const {
    return m_actions.value(command);
}

// Looks up two styles for each field by its number and language, one for the box and one for the
// keyboard. It runs again after the fonts dialog, and the caller must then lay the dialog out
// anew.
void CRecordEditorDlg::ApplyFonts() {
    const int dpiY = logicalDpiY();
    const int languages[3] = {m_doc.dict.fields[0].LanguageId(), m_doc.dict.fields[1].LanguageId(),
                              m_doc.dict.fields[2].LanguageId()};
    for (int f = 0; f < 3; ++f) {
        CTextStyle style;
        CStyleLookup::Lookup(m_doc.settings.styles, CStyleLookup::kEditorRow, f + 1, languages[f],
                             style);
        CTextBox box;
        box.ApplyStyle(style);
        QLineEdit* edit = m_edits[size_t(f)];
        edit->setFont(box.Font(dpiY));
        const bool rtl = RightToLeft(languages[f]);
        edit->setAlignment(rtl ? Qt::AlignRight : Qt::AlignLeft);
        edit->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        CTextStyle keys;
        CStyleLookup::Lookup(m_doc.settings.styles, CStyleLookup::kKeyboardRow, f + 1, languages[f],
                             keys);
        CTextBox keyBox;
        keyBox.ApplyStyle(keys);
        m_keyboardFonts[size_t(f)] = keyBox.Font(dpiY);
    }
}

// Gives the texts of the last SetTexts() or accept(), not what is being typed. The category must
// fit a byte: -1 becomes 0 and 300 becomes 255.
void CRecordEditorDlg::FillRecord(CDictRecord& record) const {
    record.field1 = m_texts[0];
    record.field2 = m_texts[1];
    record.field3 = m_texts[2];
    record.category = uint8_t(std::clamp(m_category, 0, 255));
}

void CRecordEditorDlg::SetTexts(const QString& word, const QString& phonetics,
                                const QString& translation) {
    m_texts = {word, phonetics, translation};
    for (size_t f = 0; f < 3; ++f) {
        // The texts as stored are shown whatever they hold; only the
        // learner's changes are checked.
        const QValidator* validator = m_edits[f]->validator();
        // The line edit does not own its validator, so taking it off does not delete it and it can
        // be put back.
        m_edits[f]->setValidator(nullptr);
        // setText() also clears the undo history, so Undo cannot go back beyond the stored text.
        m_edits[f]->setText(m_texts[f]);
        m_edits[f]->setValidator(validator);
        // setText() leaves the cursor at the end; moved to the start, a long text shows its
        // beginning.
        m_edits[f]->setCursorPosition(0);
    }
}

// Takes a field number from 1 to 3; one outside is clamped, so 0 gives the first pad.
CKeyboardPad& CRecordEditorDlg::Pad(int field) {
    return *m_pads[size_t(std::clamp(field, 1, 3) - 1)];
}

// Finish() clears m_opened, so a dialog that is closed and shown again is settled again.
void CRecordEditorDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_opened)
        Settle();
}

void CRecordEditorDlg::Settle() {
    m_opened = true;
    const CStringTable& strings = m_doc.strings();
    // A language with its own letters starts on its national page.
    for (CFieldLanguage& language : m_doc.dict.fields) {
        if (language.HasNationalPage()) {
            language.Keyboard().StartNational(language);
            language.Keyboard().opened = true;
        }
    }
    if (RightToLeft(m_doc.dict.fields[0].LanguageId()))
        m_doc.prompter().Message(strings.Text(kRightToLeft));
    if (m_mode == Mode::Private) {
        m_labels[0]->setText(strings.Text(kPrivateWordLabel));
        // This must come before the category box is filled, because it changes the list the box is
        // filled from.
        m_doc.privateDb.LoadCategories();
    }
    m_categoryBox->clear();
    m_categoryBox->addItems(m_doc.dict.categories);
    // An empty box would give the clamp below an upper bound of -1, under its lower bound, which
    // std::clamp does not allow.
    if (m_categoryBox->count() == 0)
        m_categoryBox->addItem(strings.Text(65062));
    // A category beyond the list shows the last entry: 7 in a list of five selects index 4.
    m_categoryBox->setCurrentIndex(std::clamp(m_category, 0, m_categoryBox->count() - 1));
    // From here the focus rule is on. A new record starts in the first box, which brings up its
    // keyboard if the preference allows; the other modes start on a button and open none.
    m_settled = true;
    if (m_mode == Mode::New)
        m_edits[0]->setFocus();
    else if (m_keys[0]->isVisible())
        m_keys[0]->setFocus();
    else
        m_save->setFocus();
}

int CRecordEditorDlg::KeyboardHeight() const {
    const CVirtualKeyboard::Metrics metrics =
        CVirtualKeyboard::MetricsFor(logicalDpiX(), logicalDpiY());
    // The pad is drawn from x = 2, which leaves width - 4 for the keys, and they grow to 1.6 times
    // at most. With metrics of 200 by 80, a width of 304 gives 300 / 200 = 1.5 and a height of 120
    // + 3 = 123; from 324 on it stays at 131.
    const double across = std::min(1.6, double(width() - 4) / metrics.width);
    return int(metrics.height * across) + 3;
}

// Stacks the widgets from top to bottom, with y as the top of the next one. It must run after each
// change of m_keyboardField, the fonts or the width.
void CRecordEditorDlg::Relayout() {
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    const int margin = CDpi::Scale(6, dpiX);
    const int gap = CDpi::Scale(4, dpiY);
    const int width = this->width();
    m_menuBar->setGeometry(0, 0, width, m_menuBar->sizeHint().height());
    int y = m_menuBar->height() + gap;
    const int labelHeight = m_labels[0]->sizeHint().height();
    const int boxHeight = m_edits[0]->sizeHint().height();
    const int keyWidth = std::max(boxHeight, m_keys[0]->sizeHint().width());
    const bool keyboards = m_doc.settings.prefs.useVirtualKeyboard;
    // Without keyboards the boxes take over the column of the hidden key buttons.
    const int boxWidth = width - 2 * margin - (keyboards ? keyWidth + gap : 0);
    for (int f = 0; f < 3; ++f) {
        m_labels[size_t(f)]->setGeometry(margin, y, width - 2 * margin, labelHeight);
        y += labelHeight;
        m_edits[size_t(f)]->setGeometry(margin, y, boxWidth, boxHeight);
        m_keys[size_t(f)]->setGeometry(margin + boxWidth + gap, y, keyWidth, boxHeight);
        y += boxHeight + gap;
        // The room left here must agree with KeyboardArea(), because the keyboard is painted on
        // the dialog itself and a widget placed there would cover it.
        if (m_keyboardField == f + 1)
            y += KeyboardHeight() + gap;
    }
    // A hidden label stays below the keyboard, which ends at the first
    // widget under it.
    m_categoryLabel->setVisible(m_keyboardField == 0);
    m_categoryLabel->setGeometry(margin, y, width - 2 * margin, labelHeight);
    if (m_keyboardField == 0)
        y += labelHeight;
    const int comboHeight = m_categoryBox->sizeHint().height();
    m_categoryBox->setGeometry(margin, y, width - 2 * margin, comboHeight);
    y += comboHeight + 2 * gap;
    const QSize button = m_save->sizeHint().expandedTo(m_cancel->sizeHint());
    m_cancel->setGeometry(width - margin - button.width(), y, button.width(), button.height());
    m_save->setGeometry(width - margin - 2 * button.width() - gap, y, button.width(),
                        button.height());
    y += button.height() + margin;
    setMinimumHeight(y);
    // The window grows for a keyboard but is not shrunk when it closes. The resize comes back here
    // through resizeEvent(), finds the height sufficient and goes no deeper.
    if (height() < y)
        resize(width, y);
    update();
}

void CRecordEditorDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Relayout();
}

QRect CRecordEditorDlg::KeyboardArea() const {
    if (m_keyboardField == 0)
        return QRect();
    const QLineEdit* edit = m_edits[size_t(m_keyboardField - 1)];
    // QRect's bottom() is the last row inside, hence the + 1. A box at 60 with height 24 has its
    // bottom at 83, and with a gap of 4 the keyboard starts at 88, as in Relayout().
    const int top = edit->geometry().bottom() + 1 + CDpi::Scale(4, logicalDpiY());
    return QRect(0, top, width(), KeyboardHeight());
}

void CRecordEditorDlg::PressKeyButton(int field) {
    if (field < 1 || field > 3 || !m_doc.settings.prefs.useVirtualKeyboard)
        return;
    if (m_keyboardField == field) {
        HideKeyboard();
        // With the rule on, giving the box the focus would reopen the keyboard just closed.
        m_settled = false;
        m_edits[size_t(field - 1)]->setFocus();
        m_settled = true;
        return;
    }
    ShowKeyboard(field);
}

void CRecordEditorDlg::ShowKeyboard(int field) {
    if (!m_doc.settings.prefs.useVirtualKeyboard)
        return;
    // Hiding first clears the drawn flag of the other field's keyboard, which needs the old field
    // number.
    if (m_keyboardField != 0)
        HideKeyboard();
    m_keyboardField = field;
    for (int f = 0; f < 3; ++f)
        m_keys[size_t(f)]->setChecked(f + 1 == field);
    Relayout();
    // Moving the focus here must not run the focus rule again.
    m_settled = false;
    m_edits[size_t(field - 1)]->setFocus();
    // Set by hand, because a box that already has the focus gets no new focus event.
    m_focusEdit = m_edits[size_t(field - 1)];
    m_settled = true;
}

void CRecordEditorDlg::HideKeyboard() {
    if (m_keyboardField == 0)
        return;
    // The flag lives with the language, not the dialog, so it is cleared while m_keyboardField
    // still tells which one.
    m_doc.dict.fields[size_t(m_keyboardField - 1)].Keyboard().drawn = false;
    m_keyboardField = 0;
    for (QToolButton* key : m_keys)
        key->setChecked(false);
    Relayout();
}

bool CRecordEditorDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (int f = 0; f < 3; ++f) {
            if (watched == m_edits[size_t(f)]) {
                // Noted even while the rule is off, so that menu commands reach the right box.
                m_focusEdit = m_edits[size_t(f)];
                if (m_settled && m_keyboardField != f + 1)
                    ShowKeyboard(f + 1);
            }
        }
        // Only the category box closes the keyboard; moving to a button leaves it open.
        if (watched == m_categoryBox && m_settled)
            HideKeyboard();
    }
    // The event is watched, not consumed, so the box still handles its own focus.
    return QDialog::eventFilter(watched, event);
}

void CRecordEditorDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (m_keyboardField == 0 || !m_doc.settings.prefs.useVirtualKeyboard)
        return;
    // The picture is drawn after the dialog's own background, which would otherwise cover it.
    QPainter painter(this);
    Pad(m_keyboardField)
        .Draw(painter, this, KeyboardArea().top(), m_keyboardFonts[size_t(m_keyboardField - 1)]);
}

void CRecordEditorDlg::mousePressEvent(QMouseEvent* event) {
    // A press the pad does not take goes on to the dialog as usual.
    if (m_keyboardField != 0 && event->button() == Qt::LeftButton &&
        Pad(m_keyboardField).PenDown(this, event->position().toPoint())) {
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void CRecordEditorDlg::mouseMoveEvent(QMouseEvent* event) {
    if (m_keyboardField != 0)
        Pad(m_keyboardField).PenMove(this, event->position().toPoint());
    QDialog::mouseMoveEvent(event);
}

void CRecordEditorDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (m_keyboardField == 0 || event->button() != Qt::LeftButton) {
        QDialog::mouseReleaseEvent(event);
        return;
    }
    const int field = m_keyboardField;
    QLineEdit* target = m_edits[size_t(field - 1)];
    const int key = Pad(field).PenUp(this, target, event->position().toPoint());
    // field % 3 is the index of the following box: field 1 gives index 1, the second box, and
    // field 3 gives 0, back to the first.
    if (key == CVirtualKeyboard::Enter) {
        // Enter moves on to the next field; its keyboard follows the focus.
        m_edits[size_t(field % 3)]->setFocus();
    } else if (key >= 0) {
        // Typing goes on in the same box, so the rule is held off. A result of -1 leaves the focus
        // alone.
        m_settled = false;
        target->setFocus();
        m_settled = true;
    }
    event->accept();
}

// The box that last had the focus, even when a button or the menu has it now; the first box until
// one has had it.
QLineEdit* CRecordEditorDlg::FocusEdit() const {
    return m_focusEdit ? m_focusEdit : m_edits[0];
}

void CRecordEditorDlg::UpdateMenu() {
    const QLineEdit* edit = FocusEdit();
    const bool selection = edit->hasSelectedText();
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    m_actions[kUndo]->setEnabled(edit->isUndoAvailable());
    m_actions[kCut]->setEnabled(selection);
    m_actions[kCopy]->setEnabled(selection);
    m_actions[kClear]->setEnabled(selection);
    m_actions[kPaste]->setEnabled(clip && clip->hasText());
    m_actions[kSelectAll]->setEnabled(true);
}

void CRecordEditorDlg::RunMenuCommand(int command) {
    QLineEdit* edit = FocusEdit();
    switch (command) {
    case kUndo:
        edit->undo();
        break;
    case kCut:
        edit->cut();
        break;
    case kCopy:
        edit->copy();
        break;
    case kPaste:
        edit->paste();
        break;
    case kClear:
        // Without a selection del() would remove the character after the cursor.
        if (edit->hasSelectedText())
            edit->del();
        break;
    case kSelectAll:
        edit->selectAll();
        break;
    default:
        break;
    }
    // Giving the focus back must not bring up a keyboard the user has closed.
    m_settled = false;
    edit->setFocus();
    m_settled = true;
}

void CRecordEditorDlg::ChooseFonts() {
    CFontsDlg dialog(m_doc, CFontsDlg::Opener::RecordEditor, this);
    // When m_runFonts is set it runs the dialog in place of exec(), and its result counts the same
    // way.
    const int result = m_runFonts ? m_runFonts(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return;
    ApplyFonts();
    Relayout();
}

void CRecordEditorDlg::TellRefusal(bool nul) {
    // Told once the key or the paste has been handled, outside the box's own change.
    if (m_refusalPending)
        return;
    m_refusalPending = true;
    // With this as the timer's context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this, nul] {
        // Cleared before the message, so a refusal from then on is told in its turn.
        m_refusalPending = false;
        const CStringTable& strings = m_doc.strings();
        m_doc.prompter().Message(nul ? strings.Text(kNulRefused) : TooLongText());
    });
}

QString CRecordEditorDlg::TooLongText() const {
    return m_doc.strings().Text(kTooLong).replace(QStringLiteral("%1"),
                                                  QString::number(kMaxLength));
}

// In private mode the record goes into the private file, so that file's encoding counts and not
// the studied dictionary's.
bool CRecordEditorDlg::TargetIsUtf16() const {
    if (m_mode == Mode::Private)
        return m_doc.privateDb.PrivateIsUtf16();
    return m_doc.db.IsUtf16();
}

// Lists, without duplicates and separated by spaces, the characters the target cannot keep; empty
// when there are none. It reads the boxes and not m_texts, because accept() asks before it copies
// them.
QString CRecordEditorDlg::Unstorable() const {
    const bool utf16 = TargetIsUtf16();
    QStringList shown;
    auto note = [&shown](const QString& item) {
        if (!shown.contains(item))
            shown.append(item);
    };
    for (size_t f = 0; f < 3; ++f) {
        const QString text = m_edits[f]->text();
        // Control characters become spaces in every dictionary.
        for (const QChar c : text) {
            // Shown as a code, since the character itself is invisible: a tab becomes U+0009 and
            // 0x1B becomes U+001B.
            if (c.unicode() < 0x20)
                note(QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QChar(u'0')).toUpper());
        }
        // For a UTF-16 dictionary only the control characters are listed.
        if (utf16)
            continue;
        // Control characters are left out here, so that Unkept() cannot report them a second time.
        QString printable;
        for (const QChar c : text) {
            if (c.unicode() >= 0x20)
                printable += c;
        }
        const QString unkept = CDictNotes::Unkept(printable, m_doc.dict.fields[f]);
        for (qsizetype i = 0; i < unkept.size(); ++i) {
            // A character beyond U+FFFF takes two units, so both are noted together and the second
            // is skipped: U+1F600 is D83D DE00. A high surrogate at the very end is noted alone.
            if (unkept[i].isHighSurrogate() && i + 1 < unkept.size()) {
                note(unkept.mid(i, 2));
                ++i;
            } else {
                note(QString(unkept[i]));
            }
        }
    }
    return shown.join(QStringLiteral(" "));
}

// Checks first and stores afterwards: a text that is too long or a refused question leaves m_texts
// and m_category as they were.
void CRecordEditorDlg::accept() {
    const CStringTable& strings = m_doc.strings();
    CPrompter& prompter = m_doc.prompter();
    for (size_t f = 0; f < 3; ++f) {
        // Needed in spite of the validator, because SetTexts() shows stored texts without it and
        // they may exceed the limit.
        if (m_edits[f]->text().size() > kMaxLength) {
            prompter.Message(TooLongText());
            m_edits[f]->setFocus();
            return;
        }
    }
    const QString unstorable = Unstorable();
    if (!unstorable.isEmpty() &&
        !prompter.Ask(strings.Text(kUnstorable).replace(QStringLiteral("%s"), unstorable))) {
        FocusEdit()->setFocus();
        return;
    }
    for (size_t f = 0; f < 3; ++f)
        m_texts[f] = m_edits[f]->text();
    // currentIndex() is -1 when nothing is selected, which counts as the first category.
    m_category = std::max(0, m_categoryBox->currentIndex());
    if (m_mode == Mode::Private) {
        CDictRecord record;
        FillRecord(record);
        CPrivateDictAdder adder(
            m_doc, m_chooser ? m_chooser
                             : CPrivateDictAdder::DesktopChooser(
                                   this, strings.Text(CPrivateDictAdder::kDialogTitle)));
        // Not added: the dialog stays open with the texts, which are not lost.
        if (!adder.Add(record, m_sourceRecord))
            return;
    }
    // This ends in done(), so Finish() restores the categories only after the record has been
    // added.
    QDialog::accept();
}

void CRecordEditorDlg::Finish() {
    // Both done() and the destructor call this. The flag lets the categories be restored just once
    // for each time Settle() loaded them.
    if (!m_opened)
        return;
    for (int f = 1; f <= 3; ++f)
        Pad(f).Reset(this, false);
    // The private mode loaded the private dictionary's categories in Settle().
    if (m_mode == Mode::Private)
        m_doc.privateDb.RestoreCategories();
    m_opened = false;
}

// Saving, cancelling, Escape and closing the window all end here, which makes it the one place to
// clean up before the dialog closes.
void CRecordEditorDlg::done(int result) {
    Finish();
    QDialog::done(result);
}
