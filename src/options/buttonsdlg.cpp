/*
 * Lets the user assign an action to each of six hardware keys, separately for every exercise kind,
 * and turn the keys on or off as a whole. The constructor copies the document's key action table
 * and builds one combo per key position. ShowExercise fills those combos from Actions for the
 * chosen kind, and ActionChosen writes each pick back into the copy, so edits survive switching
 * between exercises. Only accept moves the copy and the switch into the document and saves them.
 */
#include "buttonsdlg.h"

#include "dpi.h"
#include "stringtable.h"
#include "titleband.h"
#include "zkdoc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kFirstExerciseName = 64010;

constexpr int kPrevWord = 65032;
constexpr int kNextWord = 65033;
constexpr int kNotToStudy = 65034; // "Check as studied (-)"
constexpr int kUp = 65035;
constexpr int kDown = 65036;
constexpr int kChangeColumn = 65037;
constexpr int kEnter = 65038;
constexpr int kForgot = 65039;
constexpr int kRecalled = 65040;
constexpr int kAnswer = 65041;
constexpr int kCompare = 65042;
constexpr int kPronunciation = 65110;

} // namespace

// A pick is stored as its place in the combo, where entry 0 is "not" and this list follows. For
// Card a stored 3 means kNotToStudy, while for Mosaic the same 3 means kChangeColumn. Reordering a
// list or inserting into it therefore changes the meaning of tables already saved; a new action
// can only go at the end.
QList<int> CButtonsDlg::Actions(int kind) {
    switch (kind) {
    case 1: // Card
        return {kPrevWord, kNextWord, kNotToStudy, kPronunciation};
    case 2: // Mosaic
        return {kUp, kDown, kChangeColumn, kEnter, kNotToStudy, kPronunciation};
    case 3: // the choice exercises
    case 5:
    case 9:
    case 10:
        return {kUp, kDown, kEnter, kNotToStudy, kPronunciation};
    case 4: // the Guess exercises
    case 7:
    case 8:
        return {kForgot, kRecalled, kAnswer, kNotToStudy, kPronunciation};
    case 6: // the Writing exercises
    case 11:
        return {kAnswer, kCompare, kNotToStudy, kPronunciation};
    default: // Make up a sentence takes no keys
        return {};
    }
}

CButtonsDlg::CButtonsDlg(CZKDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_table(doc.settings.prefs.keyActions),
      m_use(new QCheckBox(this)), m_exercise(new QComboBox(this)) {
    const CStringTable& strings = doc.strings();
    auto text = [&](int control) { return strings.DialogText(kTemplate, control); };
    setWindowTitle(text(0));
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();

    m_use->setObjectName(QStringLiteral("useButtons"));
    m_use->setText(text(kUseButtons));
    m_use->setChecked(doc.settings.prefs.useHardwareButtons);
    m_exercise->setObjectName(QStringLiteral("exercise"));
    for (int kind = 1; kind <= CStudyPrefs::kKeyRows; ++kind)
        m_exercise->addItem(strings.Text(kFirstExerciseName + kind - 1));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(CDpi::Scale(8, dpiX));
    auto* exerciseLabel = new QLabel(text(kExerciseCombo), this);
    exerciseLabel->setBuddy(m_exercise);
    grid->addWidget(exerciseLabel, 0, 0);
    grid->addWidget(m_exercise, 0, 1);
    // The longest action list gives the combos their width.
    int widest = 0;
    // Measured over all kinds, not just the first one shown, so the combos keep their width when
    // another exercise is chosen.
    const QFontMetrics metrics(font());
    for (int kind = 1; kind <= CStudyPrefs::kKeyRows; ++kind)
        for (int id : Actions(kind))
            widest = std::max(widest, metrics.horizontalAdvance(strings.Text(id)));
    for (int position = 0; position < 6; ++position) {
        auto* combo = new QComboBox(this);
        m_keys[position] = combo;
        combo->setObjectName(QStringLiteral("key%1").arg(position));
        combo->setMinimumContentsLength(1);
        combo->setMinimumWidth(widest + CDpi::Scale(40, dpiX));
        auto* label = new QLabel(text(kKeyCombos[position]), this);
        label->setBuddy(combo);
        grid->addWidget(label, position + 1, 0);
        grid->addWidget(combo, position + 1, 1);
        // The position is captured by value because the loop variable is gone by the time the
        // signal fires.
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this, position](int index) { ActionChosen(position, index); });
    }
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(CDpi::Scale(10, dpiX),
                               CTitleBand::Bottom(*this, kTitle) + CDpi::Scale(8, dpiY),
                               CDpi::Scale(10, dpiX), CDpi::Scale(8, dpiY));
    layout->addWidget(m_use);
    layout->addSpacing(CDpi::Scale(4, dpiY));
    layout->addLayout(grid);
    layout->addStretch(1);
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

    // Both lists of focusable widgets are complete only here, after the button box exists. Ten
    // widgets make nine linked pairs, hence the i + 1 bound below.
    QWidget* order[] = {m_use,     m_exercise, m_keys[0], m_keys[1], m_keys[2],
                        m_keys[3], m_keys[4],  m_keys[5], ok,        cancel};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Filled directly, before the exercise combo is connected: that combo has stood at entry 0
    // since its first item was added, so no change signal would come to fill the key combos.
    ShowExercise(1);
    connect(m_exercise, &QComboBox::currentIndexChanged, this,
            [this](int index) { ShowExercise(index + 1); });
    m_use->setFocus();
}

void CButtonsDlg::ShowExercise(int kind) {
    // Also catches the index -1 that a combo reports when nothing is selected, which arrives here
    // as kind 0 and would index the table out of range.
    if (kind < 1 || kind > CStudyPrefs::kKeyRows)
        return;
    m_kind = kind;
    {
        // Keeps setCurrentIndex from calling back into this method through the connected signal.
        const QSignalBlocker blocker(m_exercise);
        m_exercise->setCurrentIndex(kind - 1);
    }
    const CStringTable& strings = m_doc.strings();
    QStringList list{strings.Text(kNone)};
    for (int id : Actions(kind))
        list.append(strings.Text(id));
    // The lesson takes no keys in Make up a sentence: its keys are shown
    // with nothing to choose.
    const bool takesKeys = kind != kSentence;
    for (int position = 0; position < 6; ++position) {
        QComboBox* combo = m_keys[position];
        // Adding items to an empty combo selects entry 0 and signals it. Unblocked, ActionChosen
        // would write 0 into the table just before the stored action is read below, wiping the
        // assignment.
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItems(list);
        // A stored action beyond the list shows as no choice.
        const int action = m_table[size_t(kind - 1)][size_t(position)];
        // Card has five entries, so a stored 4 selects kPronunciation and a stored 5 selects
        // nothing. The stored byte itself stays as it was until the user picks an entry.
        combo->setCurrentIndex(action < list.size() ? action : -1);
        combo->setEnabled(takesKeys);
    }
}

void CButtonsDlg::ActionChosen(int position, int index) {
    // An index of -1 means no choice and leaves the stored action alone; the row of Make up a
    // sentence is never rewritten.
    if (index < 0 || m_kind == kSentence)
        return;
    // The longest list has seven entries, so the index is at most 6 and fits the byte. Positions
    // run 0 to 5, which leaves the seventh byte of the row untouched.
    m_table[size_t(m_kind - 1)][size_t(position)] = uint8_t(index);
}

void CButtonsDlg::accept() {
    // A reference into the document, so both assignments below are already in its settings when
    // SaveSettings runs.
    CStudyPrefs& prefs = m_doc.settings.prefs;
    prefs.useHardwareButtons = m_use->isChecked();
    prefs.keyActions = m_table;
    m_doc.SaveSettings();
    QDialog::accept();
}

void CButtonsDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    CTitleBand::Paint(painter, width(), kTitle, m_doc.strings());
}
