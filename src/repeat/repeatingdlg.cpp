/*
 * Shows the stage table as a grid of rows and turns the edited rows back into a table. The
 * constructor fills the controls from the schedule, the profiles and the settings, and m_rows
 * keeps pointers to them for later reading. On OK, accept has TakeRows read the controls into
 * plain values, checks these, lets Pack build the new table and hands it to the schedule. The
 * setting changes and the dialog closes only after the schedule has accepted the table; every
 * earlier exit leaves the dialog open.
 */
#include "repeatingdlg.h"

#include "dpi.h"
#include "numberfield.h"
#include "profiles.h"
#include "prompter.h"
#include "repetitionfailure.h"
#include "settings.h"
#include "stringtable.h"
#include "titleband.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

CRepeatingDlg::CRepeatingDlg(CRepetitionSchedule& schedule, CSettings& settings,
                             const CProfiles& profiles, const CStringTable& strings,
                             CPrompter& prompter, QWidget* parent)
    : QDialog(parent), m_schedule(schedule), m_settings(settings), m_strings(strings),
      m_prompter(prompter), m_useRepeat(new QCheckBox(strings.DialogText(kTemplate, 1063), this)) {
    setWindowTitle(strings.Text(kTitle));
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(CDpi::Scale(10, dpiX),
                               CTitleBand::Bottom(*this, kTitle) + CDpi::Scale(6, dpiY),
                               CDpi::Scale(10, dpiX), CDpi::Scale(8, dpiY));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(CDpi::Scale(6, dpiX));
    grid->addWidget(new QLabel(m_strings.DialogText(kTemplate, 2900), this), 0, 1, 2, 1,
                    Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(new QLabel(m_strings.DialogText(kTemplate, 2901), this), 0, 2, 1, 3,
                    Qt::AlignCenter);
    const QString units[3] = {m_strings.DialogText(kTemplate, 2902),
                              m_strings.DialogText(kTemplate, 2903),
                              m_strings.DialogText(kTemplate, 2904)};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(new QLabel(units[c], this), 1, 2 + c, Qt::AlignCenter);

    // The names offered in every row: "not defined", then the profiles, profile 0 first.
    QStringList names{strings.Text(kNotDefined)};
    // Profile p ends up at list index p + 1, because index 0 is "not defined"; the constructor and
    // Pack both rely on this shift.
    for (int i = 0; i < profiles.Count(); ++i)
        names.append(profiles.Name(i));
    const CRepetitionSchedule::StageTable& table = schedule.Stages();
    const int editWidth =
        QFontMetrics(font()).horizontalAdvance(QStringLiteral("0000")) + CDpi::Scale(12, dpiX);
    for (int k = 0; k < kRows; ++k) {
        RowControls& row = m_rows[size_t(k)];
        const int line = 2 + k;
        grid->addWidget(new QLabel(QStringLiteral("%1.").arg(k + 1), this), line, 0);
        row.profile = new QComboBox(this);
        row.profile->setObjectName(QStringLiteral("profile%1").arg(k + 1));
        row.profile->addItems(names);
        row.profile->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // A stage in use shows its profile; one whose profile is not in the
        // list shows none.
        const CRepetitionSchedule::Stage& stage = table.stages[size_t(k)];
        // Stages from maxRep on are unused and show "not defined", though their old intervals
        // still fill the edits. With three profiles the list has four items, so a stored profile 2
        // selects item 3, while a stored 254 gives 255 and therefore no selection.
        const int item = k < table.maxRep ? stage.profile + 1 : 0;
        row.profile->setCurrentIndex(item < row.profile->count() ? item : -1);
        grid->addWidget(row.profile, line, 1);

        const int values[3] = {stage.days, stage.hours, stage.minutes};
        // Addresses of the row's pointers, so that the loop below can store each new edit in its
        // own field.
        QLineEdit** edits[3] = {&row.days, &row.hours, &row.minutes};
        const char* kinds[3] = {"days", "hours", "minutes"};
        for (int c = 0; c < 3; ++c) {
            auto* edit = new QLineEdit(QString::number(values[c]), this);
            edit->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(kinds[c])).arg(k + 1));
            CNumberField::DigitsOnly(edit);
            edit->setAlignment(Qt::AlignRight);
            edit->setFixedWidth(std::max(editWidth, edit->minimumSizeHint().width()));
            grid->addWidget(edit, line, 2 + c);
            *edits[c] = edit;
        }
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    m_useRepeat->setObjectName(QStringLiteral("useRepeat"));
    m_useRepeat->setChecked(settings.useRepeat != 0);
    // Connected after setChecked, so the initial state does not reach the slot; the explicit
    // EnableRows call at the end of the constructor applies it.
    connect(m_useRepeat, &QCheckBox::toggled, this, [this] { EnableRows(); });
    layout->addSpacing(CDpi::Scale(4, dpiY));
    layout->addWidget(m_useRepeat);
    layout->addStretch(1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    EnableRows();
    // Wide enough for the painted title.
    setMinimumWidth(CDpi::Scale(220, dpiX));
}

// Only switches the controls; their contents stay. accept does not look at the check box before
// reading and checking the rows, so the table must be valid even when repetition is being switched
// off.
void CRepeatingDlg::EnableRows() {
    const bool on = m_useRepeat->isChecked();
    for (const RowControls& row : m_rows) {
        row.profile->setEnabled(on);
        row.days->setEnabled(on);
        row.hours->setEnabled(on);
        row.minutes->setEnabled(on);
    }
}

bool CRepeatingDlg::TakeRows(std::array<Row, kRows>& rows) {
    for (int k = 0; k < kRows; ++k) {
        const RowControls& c = m_rows[size_t(k)];
        Row& row = rows[size_t(k)];
        // The chain stops at the first value that fails, so the user deals with one field at a
        // time. The rows are then only partly filled, and the caller must not use them.
        if (!CNumberField::Take(c.days, 0, kMaxDays, m_strings, m_prompter, row.days) ||
            !CNumberField::Take(c.hours, 0, kMaxHours, m_strings, m_prompter, row.hours) ||
            !CNumberField::Take(c.minutes, 0, kMaxMinutes, m_strings, m_prompter, row.minutes))
            return false;
        row.selection = c.profile->currentIndex();
    }
    return true;
}

// Closes the gaps between defined rows while keeping their order. If rows 1 and 3 have selections
// 1 and 3 and the others 0, stages[0] gets profile 0, stages[1] gets profile 2 and maxRep becomes
// 2. Entries from maxRep on keep what they held in before.
CRepetitionSchedule::StageTable CRepeatingDlg::Pack(const std::array<Row, kRows>& rows,
                                                    const CRepetitionSchedule::StageTable& before) {
    CRepetitionSchedule::StageTable table = before;
    int n = 0;
    for (const Row& row : rows) {
        if (row.selection == 0)
            continue;
        // A row that shows no profile keeps one that names none.
        const int profile = row.selection < 0 ? kMissingProfile : row.selection - 1;
        table.stages[size_t(n++)] = {profile, row.days, row.hours, row.minutes};
    }
    table.maxRep = n;
    return table;
}

void CRepeatingDlg::accept() {
    std::array<Row, kRows> rows{};
    if (!TakeRows(rows))
        return;
    // A row showing no profile (-1) counts as chosen here, just as Pack keeps it as a stage.
    bool anyProfile = false;
    for (const Row& row : rows)
        anyProfile = anyProfile || row.selection != 0;
    if (!anyProfile) {
        m_prompter.Message(m_strings.Text(kNoProfile));
        return;
    }
    for (int k = 0; k < kRows; ++k) {
        const Row& row = rows[size_t(k)];
        // TakeRows has limited each value to 0 or more, so the sum is 0 only when all three are.
        // Rows left "not defined" may hold zeros, since Pack drops them.
        if (row.selection != 0 && row.days + row.hours + row.minutes == 0) {
            QString text = m_strings.Text(kNoInterval);
            // The number is put in by position rather than by formatting, so a text without "%d"
            // is shown unchanged. The number is that of the row on screen, not of the packed
            // stage.
            const qsizetype at = text.indexOf(QStringLiteral("%d"));
            if (at >= 0)
                text.replace(at, 2, QString::number(k + 1));
            m_prompter.Message(text);
            m_rows[size_t(k)].days->setFocus();
            m_rows[size_t(k)].days->selectAll();
            return;
        }
    }
    // The table is kept only once "[General]" holds it.
    const CRepetitionSchedule::Outcome out = m_schedule.SetStages(Pack(rows, m_schedule.Stages()));
    if (!out.Ok()) {
        m_prompter.Message(CRepetitionFailure::Text(m_strings, kWriteFailed, out.path,
                                                    CRepetitionFailure::Reason(out, m_strings)));
        return;
    }
    // Set after the table is stored, so that a failed write leaves the setting untouched as well.
    m_settings.useRepeat = m_useRepeat->isChecked() ? 1 : 0;
    QDialog::accept();
}

void CRepeatingDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    // Drawn after the base class so that the band lies on top of the background; the layout's top
    // margin, taken from CTitleBand::Bottom, keeps the controls below it.
    CTitleBand::Paint(painter, width(), kTitle, m_strings);
}
