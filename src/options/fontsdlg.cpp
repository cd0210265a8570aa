/*
 * Edits the font face, size, style and colours of every cell in the document's style table, a cell
 * being one row (an exercise or other screen) crossed with one field. The dialog works on its own
 * copy, m_styles, and the controls show just the cell at m_row and m_field. LoadCell fills the
 * controls from that cell and StoreCell writes them back, so each change of row or field must
 * store the old cell before moving the indexes and loading the new one. UpdateExample previews the
 * controls without storing anything. On OK the current cell is stored, then the whole table goes
 * to the document.
 */
#include "fontsdlg.h"

#include "colordlg.h"
#include "dpi.h"
#include "numberfield.h"
#include "stringtable.h"
#include "stylelookup.h"
#include "textbox.h"
#include "titleband.h"
#include "zkdoc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
// The names of the rows: the twelve exercises, then the automoving of words,
// the editor of words and the virtual keyboard.
constexpr int kFirstExerciseName = 64010;
// These follow the twelve exercises in the row combo and so become rows 13 to 15. A row number is
// the combo index plus one, which makes the order here significant.
constexpr int kRegimeNames[] = {65108, 65044, 65045};
constexpr int kFieldNames[] = {65018, 65019, 65020};

// Face names are compared without regard to case throughout, so "arial" and "Arial" count as one
// face.
bool SameFace(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool HasFace(const QStringList& faces, const QString& face) {
    return std::any_of(faces.cbegin(), faces.cend(),
                       [&](const QString& known) { return SameFace(known, face); });
}

} // namespace

// Works in two passes. The first takes system families in the order given, skipping empty names
// and duplicates, up to kMaxFaces. The second adds faces the style table already uses that the
// limit cut off, so the result may be longer than kMaxFaces. These take the system's spelling: a
// table face "arial" is offered as "Arial". A table face the system lacks is left out.
QStringList CFontsDlg::OfferedFaces(const QStringList& families, const QStringList& tableFaces) {
    QStringList offered;
    for (const QString& family : families) {
        if (offered.size() == kMaxFaces)
            break;
        if (!family.isEmpty() && !HasFace(offered, family))
            offered.append(family);
    }
    for (const QString& face : tableFaces) {
        if (HasFace(offered, face))
            continue;
        const auto found =
            std::find_if(families.cbegin(), families.cend(),
                         [&](const QString& family) { return SameFace(family, face); });
        if (found != families.cend())
            offered.append(*found);
    }
    return offered;
}

// Qt marks families meant for the system's own interface as private; these are kept out of the
// choice.
QStringList CFontsDlg::SystemFamilies() {
    QStringList families;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family))
            families.append(family);
    }
    return families;
}

// The three check boxes take m_styleGroup as their parent in the initialiser list. Members are
// initialised in the order they are declared, so the class has to declare the group ahead of the
// boxes.
CFontsDlg::CFontsDlg(CZKDoc& doc, Opener opener, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_styles(doc.settings.styles), m_rowCombo(new QComboBox(this)),
      m_fieldCombo(new QComboBox(this)), m_faceCombo(new QComboBox(this)),
      m_sizeCombo(new QComboBox(this)), m_styleGroup(new QGroupBox(this)),
      m_bold(new QCheckBox(m_styleGroup)), m_italic(new QCheckBox(m_styleGroup)),
      m_underline(new QCheckBox(m_styleGroup)), m_textButton(new QPushButton(this)),
      m_backButton(new QPushButton(this)), m_example(new QPlainTextEdit(this)) {
    const CStringTable& strings = doc.strings();
    auto text = [&](int control) { return strings.DialogText(kTemplate, control); };
    setWindowTitle(text(0));
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();

    // Faces, in the order of their names.
    QStringList faces = OfferedFaces(SystemFamilies(), m_styles.faceNames);
    // Sorting comes after OfferedFaces, so the limit on faces applies to the system's order and
    // not to the alphabetical one.
    std::sort(faces.begin(), faces.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    m_faceCombo->setObjectName(QStringLiteral("face"));
    m_faceCombo->addItems(faces);
    m_faceCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_faceCombo->setMinimumContentsLength(16);
    m_faceCombo->setMaxVisibleItems(16);

    m_sizeCombo->setObjectName(QStringLiteral("size"));
    m_sizeCombo->setEditable(true);
    // A typed size is used for the cell but does not become a new entry in the list.
    m_sizeCombo->setInsertPolicy(QComboBox::NoInsert);
    for (int size : kSizes)
        m_sizeCombo->addItem(QString::number(size));
    // The line edit exists only once the combo has been made editable, so this has to follow
    // setEditable.
    CNumberField::DigitsOnly(m_sizeCombo->lineEdit(), 3);
    m_sizeCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_sizeCombo->setMinimumContentsLength(3);

    m_example->setObjectName(QStringLiteral("example"));
    // Otherwise Tab would be typed into the example text and keyboard users could not move on to
    // the buttons.
    m_example->setTabChangesFocus(true);
    m_example->setPlainText(ExampleText(1));
    m_example->setMinimumSize(CDpi::Scale(240, dpiX), CDpi::Scale(80, dpiY));

    m_rowCombo->setObjectName(QStringLiteral("row"));
    for (int kind = 0; kind < 12; ++kind)
        m_rowCombo->addItem(strings.Text(kFirstExerciseName + kind));
    for (int id : kRegimeNames)
        m_rowCombo->addItem(strings.Text(id));
    m_fieldCombo->setObjectName(QStringLiteral("field"));
    for (int id : kFieldNames)
        m_fieldCombo->addItem(strings.Text(id));

    // The record editor edits its own row; the main window the row of the
    // exercise on screen.
    if (opener == Opener::RecordEditor) {
        m_row = CStyleLookup::kEditorRow;
    } else {
        // A state without a row of its own yields a value below 1 here, and the first exercise is
        // shown instead.
        const int row = CStyleLookup::RowOfState(doc.engine.State());
        m_row = row >= 1 ? row : 1;
    }
    // The row and field combos are set before their signals are connected, so neither RowChosen
    // nor FieldChosen runs and tries to store controls that have not been loaded yet.
    m_rowCombo->setCurrentIndex(m_row - 1);
    m_fieldCombo->setCurrentIndex(0);

    m_styleGroup->setObjectName(QStringLiteral("style"));
    m_styleGroup->setTitle(text(kStyleGroup));
    m_bold->setObjectName(QStringLiteral("bold"));
    m_bold->setText(text(kBold));
    m_italic->setObjectName(QStringLiteral("italic"));
    m_italic->setText(text(kItalic));
    m_underline->setObjectName(QStringLiteral("underline"));
    m_underline->setText(text(kUnderline));
    auto* styleLayout = new QHBoxLayout(m_styleGroup);
    styleLayout->addWidget(m_bold);
    styleLayout->addWidget(m_italic);
    styleLayout->addWidget(m_underline);

    m_textButton->setObjectName(QStringLiteral("textColour"));
    m_textButton->setText(text(kTextColour));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then open a
    // colour dialog instead of pressing OK. The same holds for the background button.
    m_textButton->setAutoDefault(false);
    m_backButton->setObjectName(QStringLiteral("backColour"));
    m_backButton->setText(text(kBackColour));
    m_backButton->setAutoDefault(false);

    auto label = [&](int control, QWidget* buddy) {
        auto* l = new QLabel(text(control), this);
        l->setBuddy(buddy);
        return l;
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(CDpi::Scale(8, dpiX));
    grid->addWidget(label(kRowCombo, m_rowCombo), 0, 0);
    grid->addWidget(m_rowCombo, 0, 1, 1, 3);
    grid->addWidget(label(kFieldCombo, m_fieldCombo), 1, 0);
    grid->addWidget(m_fieldCombo, 1, 1, 1, 3);
    grid->addWidget(label(kFaceCombo, m_faceCombo), 2, 0);
    grid->addWidget(m_faceCombo, 2, 1);
    grid->addWidget(label(kSizeCombo, m_sizeCombo), 2, 2);
    grid->addWidget(m_sizeCombo, 2, 3);
    grid->setColumnStretch(1, 1);

    auto* colours = new QVBoxLayout;
    colours->addWidget(m_textButton);
    colours->addWidget(m_backButton);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_styleGroup, 1);
    middle->addLayout(colours);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(CDpi::Scale(10, dpiX),
                               CTitleBand::Bottom(*this, kTitle) + CDpi::Scale(8, dpiY),
                               CDpi::Scale(10, dpiX), CDpi::Scale(8, dpiY));
    layout->addLayout(grid);
    layout->addLayout(middle);
    auto* exampleLabel = new QLabel(text(kExample), this);
    exampleLabel->setBuddy(m_example);
    layout->addWidget(exampleLabel);
    layout->addWidget(m_example, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setText(text(kOk));
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setText(text(kCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    QWidget* order[] = {m_rowCombo,  m_fieldCombo, m_faceCombo,  m_sizeCombo, m_bold, m_italic,
                        m_underline, m_textButton, m_backButton, m_example,   ok,     cancel};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Loaded before the connections below, so setting up the first cell updates the example once.
    LoadCell();
    connect(m_rowCombo, &QComboBox::currentIndexChanged, this, [this](int i) { RowChosen(i); });
    connect(m_fieldCombo, &QComboBox::currentIndexChanged, this, [this](int i) { FieldChosen(i); });
    connect(m_faceCombo, &QComboBox::currentIndexChanged, this, [this] { UpdateExample(); });
    // The edit text changes both when a listed size is picked and when one is typed, so this one
    // signal covers both.
    connect(m_sizeCombo, &QComboBox::editTextChanged, this, [this] { UpdateExample(); });
    for (QCheckBox* box : {m_bold, m_italic, m_underline})
        connect(box, &QCheckBox::toggled, this, [this] { UpdateExample(); });
    connect(m_textButton, &QPushButton::clicked, this, [this] { ChooseTextColour(); });
    connect(m_backButton, &QPushButton::clicked, this, [this] { ChooseBackColour(); });
    m_rowCombo->setFocus();
}

// Shows the user's own data where possible: the matching field of the current record, with any
// field number other than 1 or 2 meaning the third. A closed database or an empty field falls back
// to the stock text.
QString CFontsDlg::ExampleText(int field) const {
    QString shown;
    if (m_doc.db.IsOpen()) {
        const CDictRecord& record = m_doc.db.record;
        shown = field == 1 ? record.field1 : field == 2 ? record.field2 : record.field3;
    }
    return shown.isEmpty() ? m_doc.strings().Text(kExampleText) : shown;
}

void CFontsDlg::LoadCell() {
    const CDisplayStyle& cell = m_styles.Cell(m_row, m_field);
    {
        // Each setter below would otherwise trigger UpdateExample while the controls hold a mix of
        // the old and new cell and the colours are still the old ones.
        const QSignalBlocker faceBlocker(m_faceCombo);
        const QSignalBlocker sizeBlocker(m_sizeCombo);
        const QSignalBlocker boldBlocker(m_bold);
        const QSignalBlocker italicBlocker(m_italic);
        const QSignalBlocker underlineBlocker(m_underline);
        // A face the system does not have is shown with none chosen.
        m_faceCombo->setCurrentIndex(
            m_faceCombo->findText(m_styles.FaceName(m_row, m_field), Qt::MatchFixedString));
        const QString size = QString::number(cell.size);
        // A size missing from the list gives -1, which selects no entry; setEditText then still
        // shows the number.
        const int sizeIndex = m_sizeCombo->findText(size);
        m_sizeCombo->setCurrentIndex(sizeIndex);
        m_sizeCombo->setEditText(size);
        m_bold->setChecked(cell.bold != 0);
        m_italic->setChecked(cell.italic != 0);
        m_underline->setChecked(cell.underline != 0);
    }
    // The colours have no control that holds them, so these members play that part until
    // StoreCell. They must be set before UpdateExample, which reads them.
    m_textColour = cell.textColour;
    m_backColour = cell.backColour;
    UpdateExample();
}

// Gives 0 for an empty, non-numeric or out-of-range size. It never prompts, as it runs while the
// user is still typing; StoreCell does the strict check.
int CFontsDlg::TypedSize() const {
    bool ok = false;
    const int size = m_sizeCombo->currentText().trimmed().toInt(&ok);
    return ok && size >= kMinSize && size <= kMaxSize ? size : 0;
}

// The size is the only input that can be refused, and it is checked before anything is written, so
// a false result leaves the cell entirely unchanged. Callers must then stay on the current cell.
bool CFontsDlg::StoreCell() {
    // Starts from the stored size, so an empty size field skips the check and keeps the old value.
    int size = m_styles.Cell(m_row, m_field).size;
    if (!m_sizeCombo->currentText().trimmed().isEmpty() &&
        !CNumberField::Take(m_sizeCombo->lineEdit(), kMinSize, kMaxSize, m_doc.strings(),
                            m_doc.prompter(), size))
        return false;
    // A new face joins the face list; when the list is full the cell keeps its face.
    if (m_faceCombo->currentIndex() >= 0)
        m_styles.SetFaceName(m_row, m_field, m_faceCombo->currentText());
    CDisplayStyle& cell = m_styles.Cell(m_row, m_field);
    // The size is narrowed to one byte, so kMaxSize must not exceed 255.
    cell.size = uint8_t(size);
    cell.bold = m_bold->isChecked() ? 1 : 0;
    cell.italic = m_italic->isChecked() ? 1 : 0;
    cell.underline = m_underline->isChecked() ? 1 : 0;
    cell.textColour = m_textColour;
    cell.backColour = m_backColour;
    return true;
}

// Builds the preview from the controls, not from the stored cell, so unsaved changes show. Where a
// control has no usable value the stored one stands in: with no face chosen the cell's face is
// used, and a half-typed size leaves the cell's size in view.
void CFontsDlg::UpdateExample() {
    CTextBox box;
    box.faceName = m_faceCombo->currentIndex() >= 0 ? m_faceCombo->currentText()
                                                    : m_styles.FaceName(m_row, m_field);
    const int typed = TypedSize();
    box.size = typed > 0 ? typed : m_styles.Cell(m_row, m_field).size;
    box.bold = m_bold->isChecked();
    box.italic = m_italic->isChecked();
    box.underline = m_underline->isChecked();
    m_example->setFont(box.Font(logicalDpiY()));
    QPalette palette = m_example->palette();
    // All three groups are set because the palette's inactive colours apply whenever another
    // window has the focus, for instance while the colour dialog is open.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, CTextBox::Colour(m_backColour));
        palette.setColor(group, QPalette::Text, CTextBox::Colour(m_textColour));
    }
    m_example->setPalette(palette);
    m_example->viewport()->update();
}

void CFontsDlg::RowChosen(int index) {
    const int row = index + 1;
    // The row already shown needs no work, and an index of -1 becomes row 0 and is ignored.
    if (row == m_row || row < 1 || row > CDisplayStyles::kRows)
        return;
    // StoreCell writes to the cell at m_row, which still names the row being left. If the size is
    // refused, the combo goes back to that row so that it agrees with the controls; the blocker
    // spares a second pass through this method.
    if (!StoreCell()) {
        const QSignalBlocker blocker(m_rowCombo);
        m_rowCombo->setCurrentIndex(m_row - 1);
        return;
    }
    // Moves only after the store. Going from row 2 to row 5 with the index changed first would
    // write row 2's settings over row 5.
    m_row = row;
    LoadCell();
}

void CFontsDlg::FieldChosen(int index) {
    const int field = index + 1;
    if (field == m_field || field < 1 || field > CDisplayStyles::kFields)
        return;
    // Same order as in RowChosen: store the cell being left, or put the combo back and stay.
    if (!StoreCell()) {
        const QSignalBlocker blocker(m_fieldCombo);
        m_fieldCombo->setCurrentIndex(m_field - 1);
        return;
    }
    m_field = field;
    // The text depends on the field alone, so it is replaced here and not when the row changes.
    // Anything the user typed into the example is lost at this point.
    m_example->setPlainText(ExampleText(field));
    LoadCell();
}

// The chosen colour goes only into m_textColour and the preview; it reaches the style table when
// StoreCell next runs. Cancelling the colour dialog leaves it as it was.
void CFontsDlg::ChooseTextColour() {
    CColorDlg dialog(m_textColour, m_doc.strings(), m_doc.prompter(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_textColour = dialog.Colour();
    UpdateExample();
}

void CFontsDlg::ChooseBackColour() {
    CColorDlg dialog(m_backColour, m_doc.strings(), m_doc.prompter(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_backColour = dialog.Colour();
    UpdateExample();
}

void CFontsDlg::accept() {
    // Cells visited earlier were stored when the user left them, but the one on screen was not. A
    // refused size keeps the dialog open and the document untouched.
    if (!StoreCell())
        return;
    // Replaces the whole table at once, so edits to several rows and fields take effect together.
    m_doc.settings.styles = m_styles;
    m_doc.SaveSettings();
    QDialog::accept();
}

void CFontsDlg::paintEvent(QPaintEvent* event) {
    // The base class paints first so that the title band is drawn over its background; the
    // layout's top margin keeps the controls below the band.
    QDialog::paintEvent(event);
    QPainter painter(this);
    CTitleBand::Paint(painter, width(), kTitle, m_doc.strings());
}
