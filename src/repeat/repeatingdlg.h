#pragma once

#include "repetitionschedule.h"

#include <QDialog>
#include <array>

class CPrompter;
class CProfiles;
class CSettings;
class CStringTable;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Options > Repeating: switches the repetition of learned words on or off and
// edits the stage table of the schedule, one row per repetition with the
// level profile to use and the interval after which it comes. OK checks the
// rows, packs the defined ones into stages 1, 2, ... and writes the schedule's
// "[General]"; nothing changes before that succeeds, so Cancel leaves memory
// and files as they were.
class CRepeatingDlg : public QDialog {
public:
    static constexpr int kRows = CRepetitionSchedule::kStages;
    static constexpr int kTemplate = 153;
    static constexpr int kTitle = 65099;       // "Repeating"
    static constexpr int kNotDefined = 64009;  // "not defined"
    static constexpr int kNoProfile = 65091;   // "It is necessary to choose at least one profile."
    static constexpr int kNoInterval = 65092;  // "... values of days, hours, minutes for %d ..."
    static constexpr int kWriteFailed = 66200; // the file, the reason
    static constexpr int kMaxDays = 366;
    static constexpr int kMaxHours = 24;
    static constexpr int kMaxMinutes = 60;
    // The profile stored for a row whose list shows no profile.
    static constexpr int kMissingProfile = 254;

    // The rows show the schedule's stage table and the profiles' names; the
    // check box the "UseRepeat" setting.
    CRepeatingDlg(CRepetitionSchedule& schedule, CSettings& settings, const CProfiles& profiles,
                  const CStringTable& strings, CPrompter& prompter, QWidget* parent = nullptr);

    // Row k (0..6): its profile list and its days, hours and minutes edits.
    QComboBox* Profile(int row) const { return m_rows[size_t(row)].profile; }
    QLineEdit* Days(int row) const { return m_rows[size_t(row)].days; }
    QLineEdit* Hours(int row) const { return m_rows[size_t(row)].hours; }
    QLineEdit* Minutes(int row) const { return m_rows[size_t(row)].minutes; }
    QCheckBox* UseRepeat() const { return m_useRepeat; }

    // What OK would store: the rows' choices packed into a stage table, from
    // the table shown. Rows without a profile ("not defined") are left out.
    struct Row {
        int selection = 0; // list index: 0 "not defined", p + 1 profile p, -1 none shown
        int days = 0;
        int hours = 0;
        int minutes = 0;
    };
    static CRepetitionSchedule::StageTable Pack(const std::array<Row, kRows>& rows,
                                                const CRepetitionSchedule::StageTable& before);

    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct RowControls {
        QComboBox* profile = nullptr;
        QLineEdit* days = nullptr;
        QLineEdit* hours = nullptr;
        QLineEdit* minutes = nullptr;
    };
    void EnableRows();
    // Takes the rows' values with their range checks; false when one failed.
    bool TakeRows(std::array<Row, kRows>& rows);

    CRepetitionSchedule& m_schedule;
    CSettings& m_settings;
    const CStringTable& m_strings;
    CPrompter& m_prompter;
    std::array<RowControls, kRows> m_rows{};
    QCheckBox* m_useRepeat;
};
