/*
 * Edits the settings of the card cycle. The constructor builds the controls and calls Load() to
 * fill them; Start and OK both go through Store(), which checks the input and writes the settings,
 * and they differ only in the result the dialog closes with. Record numbers are 1-based on screen
 * and 0-based in the settings, so Load() adds one and Store() takes it off.
 */
#include "automovingdlg.h"

#include "dictcontext.h"
#include "dictdatabase.h"
#include "dpi.h"
#include "numberfield.h"
#include "prompter.h"
#include "stringtable.h"
#include "titleband.h"
#include "zkdoc.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CAutomovingDlg::CAutomovingDlg(CZKDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {
    const CStringTable& strings = doc.strings();
    setWindowTitle(strings.Text(kTitle));
    auto text = [&strings](int control) { return strings.DialogText(kTemplate, control); };
    auto* layout = new QVBoxLayout(this);
    // Room for the painted title above the controls.
    layout->setContentsMargins(CDpi::Scale(10, logicalDpiX()), CDpi::Scale(30, logicalDpiY()),
                               CDpi::Scale(10, logicalDpiX()), CDpi::Scale(10, logicalDpiY()));

    const QString modeTexts[3] = {text(1084), text(1085), text(1086)};
    m_modeGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_modes[i] = new QRadioButton(modeTexts[i], this);
        m_modes[i]->setObjectName(QStringLiteral("mode%1").arg(i));
        // The button's id is the mode value itself, which Store() reads back with checkedId().
        m_modeGroup->addButton(m_modes[i], i);
        layout->addWidget(m_modes[i]);
    }

    auto* delayRow = new QHBoxLayout;
    m_delay = new QLineEdit(this);
    m_delay->setObjectName(QStringLiteral("delay"));
    CNumberField::DigitsOnly(m_delay, 3);
    delayRow->addWidget(new QLabel(text(2900), this));
    delayRow->addWidget(m_delay);
    delayRow->addWidget(new QLabel(text(2901), this));
    delayRow->addStretch(1);
    layout->addLayout(delayRow);

    layout->addWidget(new QLabel(text(2902), this));
    auto* rangeRow = new QHBoxLayout;
    m_from = new QLineEdit(this);
    m_from->setObjectName(QStringLiteral("from"));
    CNumberField::DigitsOnly(m_from, 7);
    m_to = new QLineEdit(this);
    m_to->setObjectName(QStringLiteral("to"));
    CNumberField::DigitsOnly(m_to, 7);
    m_allowed = new QLabel(this);
    m_allowed->setObjectName(QStringLiteral("allowed"));
    rangeRow->addWidget(new QLabel(text(2903), this));
    rangeRow->addWidget(m_from);
    rangeRow->addWidget(new QLabel(text(2904), this));
    rangeRow->addWidget(m_to);
    rangeRow->addWidget(m_allowed);
    layout->addLayout(rangeRow);

    auto* categoryRow = new QHBoxLayout;
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("category"));
    categoryRow->addWidget(new QLabel(text(2905), this));
    categoryRow->addWidget(m_category, 1);
    layout->addLayout(categoryRow);

    m_random = new QCheckBox(text(1093), this);
    m_random->setObjectName(QStringLiteral("random"));
    layout->addWidget(m_random);
    m_notStudied = new QCheckBox(text(1063), this);
    m_notStudied->setObjectName(QStringLiteral("notStudied"));
    layout->addWidget(m_notStudied);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    m_start = new QPushButton(text(1090), this);
    m_start->setObjectName(QStringLiteral("start"));
    m_start->setDefault(true);
    m_ok = new QPushButton(text(1), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    auto* cancel = new QPushButton(text(2), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    buttons->addWidget(m_start);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // The dialog closes only when Store() succeeds; refused input leaves it open for correction.
    connect(m_start, &QPushButton::clicked, this, [this] {
        if (Store())
            done(kStart);
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (Store())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Filling the list in Load() can already fire this signal, so the range fields that
    // CategoryChosen() uses must exist by now.
    connect(m_category, &QComboBox::currentIndexChanged, this, [this] { CategoryChosen(); });
    Load();
    setMinimumWidth(CDpi::Scale(240, logicalDpiX()));
}

void CAutomovingDlg::Load() {
    const CSettings& s = m_doc.settings;
    const int count = m_doc.db.IsOpen() ? m_doc.db.RecordCount() : 0;
    // A stored mode above 2 selects the last button instead of reading past the array.
    m_modes[std::min<int>(s.cycleMode, 2)]->setChecked(true);
    m_delay->setText(QString::number(s.cycleDelay));
    // The range 1-based; a last record beyond the dictionary (or the first
    // one) shows the whole dictionary, a first not below the last shows 1.
    uint32_t to = s.cycleTo + 1;
    // With 50 records a stored last index of 79 becomes 80 on screen and is cut to 50. A stored 0
    // becomes 1 and also gives 50.
    if (to > uint32_t(count) || to == 1)
        to = uint32_t(count);
    uint32_t from = s.cycleFrom + 1;
    // Compared with the corrected last record: a stored first index of 79 shows as 80, is not
    // below 50, and so becomes 1.
    if (from >= to)
        from = 1;
    m_from->setText(QString::number(from));
    m_to->setText(QString::number(to));
    m_allowed->setText(QStringLiteral("[1, %1]").arg(count));

    m_category->addItem(m_doc.strings().Text(kNoCategory), 0);
    const QStringList& names = m_doc.dict.categories;
    // Entry 0 is skipped because 0 means no category, and the limit of 255 is what the 8-bit
    // setting can hold. Each item carries its category number as data, since skipped empty names
    // shift the rows: if name 2 is empty, category 3 sits in row 2.
    for (int i = 1; i < names.size() && i <= 255; ++i)
        if (!names[i].isEmpty())
            m_category->addItem(names[i], i);
    const int chosen = m_category->findData(int(s.cycleCategory));
    // A stored category that is not in the list falls back to the first row, no category.
    m_category->setCurrentIndex(chosen < 0 ? 0 : chosen);
    // Called directly as well, because setCurrentIndex() sends no signal when the row stays the
    // same.
    CategoryChosen();
    m_random->setChecked(s.cycleRandom != 0);
    m_notStudied->setChecked(s.cycleNotStudied != 0);
}

void CAutomovingDlg::CategoryChosen() {
    // The range applies only without a category, as in CAutomoving::NextIndex(). The test also
    // covers -1, no row selected.
    const bool range = m_category->currentIndex() <= 0;
    m_from->setEnabled(range);
    m_to->setEnabled(range);
}

bool CAutomovingDlg::Store() {
    const CStringTable& strings = m_doc.strings();
    CPrompter& prompter = m_doc.prompter();
    const int count = m_doc.db.IsOpen() ? m_doc.db.RecordCount() : 0;
    int delay = 0;
    // The upper bound is the largest value the 8-bit delay setting can hold.
    if (!CNumberField::Take(m_delay, 1, 255, strings, prompter, delay))
        return false;
    const int category = m_category->currentData().toInt();
    int from = 0;
    int to = 0;
    if (!CNumberField::Take(m_from, 1, kMaxRecord, strings, prompter, from) ||
        !CNumberField::Take(m_to, 1, kMaxRecord, strings, prompter, to))
        return false;
    // A category cycles over the whole dictionary: the greyed range is not
    // the learner's to correct then.
    if (category == 0 && (to > count || from >= to)) {
        // The range needs at least two records: with 50 records, 49 to 50 passes, while 5 to 5 and
        // 1 to 51 are refused.
        prompter.Message(
            strings.Text(kRangeMessage).replace(QStringLiteral("%d"), QString::number(count)));
        m_to->setFocus();
        m_to->selectAll();
        return false;
    }
    // Settings are written only from here on, after every check, so refused input leaves all of
    // them as they were.
    CSettings& s = m_doc.settings;
    // checkedId() is -1 when no button is checked, which is stored as mode 0.
    s.cycleMode = uint8_t(std::max(0, m_modeGroup->checkedId()));
    s.cycleDelay = uint8_t(delay);
    // The lower bound of 1 asked for above keeps these subtractions from going below zero: 1 to 50
    // is stored as 0 to 49.
    s.cycleFrom = uint32_t(from - 1);
    s.cycleTo = uint32_t(to - 1);
    s.cycleCategory = uint8_t(category);
    s.cycleRandom = m_random->isChecked() ? 1 : 0;
    s.cycleNotStudied = m_notStudied->isChecked() ? 1 : 0;
    return true;
}

bool CAutomovingDlg::Run(CZKDoc& doc, QWidget* parent) {
    CAutomovingDlg dialog(doc, parent);
    // True only for Start. After OK the settings are stored too, but the result is false, just as
    // after Cancel, which stores nothing.
    return dialog.exec() == kStart;
}

void CAutomovingDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    // The band is painted after the dialog's own painting, in the top margin that the constructor
    // keeps free of controls.
    CTitleBand::Paint(painter, width(), kTitle, m_doc.strings());
}
