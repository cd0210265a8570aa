#pragma once

#include "studyprefs.h"

#include <QDialog>
#include <QList>

class CZKDoc;
class QCheckBox;
class QComboBox;

// Options > Buttons: the hardware keys switched on or off, and for each
// exercise the action of each of the six keys (Key 1..Key 4, which are F5..F8
// here, Up and Down). The dialog edits a copy of the key action table; OK
// gives the table and the switch to the document, where the study screen
// uses them from the next key, and writes the settings. Cancel changes
// nothing.
class CButtonsDlg : public QDialog {
public:
    static constexpr int kTemplate = 136;
    static constexpr int kTitle = 65053; // "Hardware buttons"
    static constexpr int kUseButtons = 1024;
    static constexpr int kExerciseCombo = 1001;
    // The key combos in the order of the key positions of the table.
    static constexpr int kKeyCombos[6] = {1000, 1002, 1004, 1006, 1008, 1010};
    static constexpr int kNone = 65031; // "not", the first entry of every action list
    static constexpr int kSentence = 12;

    CButtonsDlg(CZKDoc& doc, QWidget* parent = nullptr);

    // The string ids of the actions of exercise kind 1..12, in action number
    // order (action n is entry n - 1); empty for Make up a sentence.
    static QList<int> Actions(int kind);

    // The exercise kind (1..12) whose keys the combos show.
    int Kind() const { return m_kind; }
    const CStudyPrefs::KeyActionTable& Table() const { return m_table; }

    QCheckBox* UseButtons() const { return m_use; }
    QComboBox* ExerciseCombo() const { return m_exercise; }
    // The combo of key position 0..5.
    QComboBox* KeyCombo(int position) const { return m_keys[position]; }

    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Shows the actions of exercise kind 1..12.
    void ShowExercise(int kind);
    void ActionChosen(int position, int index);

    CZKDoc& m_doc;
    CStudyPrefs::KeyActionTable m_table;
    int m_kind = 1;
    QCheckBox* m_use;
    QComboBox* m_exercise;
    QComboBox* m_keys[6];
};
