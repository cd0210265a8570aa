#pragma once

#include "exercise.h"

#include <QRect>
#include <QString>
#include <vector>

class QPaintDevice;

// One showing of the Mosaic: the pairs dealt when the record was chosen, the
// rows they take, and what the learner has matched and picked.
struct CMosaicShowing {
    struct Pair {
        int record = 0;
        QString word;
        QString phonetics;
        QString translation;
        int wordRow = 0;        // row of the word's cell
        int translationRow = 0; // row of the translation's cell
        bool matched = false;
    };
    std::vector<Pair> pairs;
    int current = 0;  // the record of the showing (pair 0)
    int pickSide = 0; // CMosaicExercise::Side of the first tap
    int pick = -1;    // the pair picked
    int matched = 0;  // pairs matched
    // The cell selected by the hardware keys: its column (0 none) and row.
    int selectionSide = 0;
    int selectionRow = -1;
    QString info;        // the information line
    bool atOnce = false; // a single pair: right at once
};

// Mosaic: the words of up to ten records in the left column and their
// translations, in random rows, in the right column. A tap picks a cell, a tap
// in the other column pairs it. Every pair is judged, counted and settled on
// its own record, so a record can be learned inside the Mosaic; when every
// pair is matched the lesson moves on.
class CMosaicExercise : public CExercise {
public:
    using CExercise::CExercise;

    // Deals the pairs for the rows that fit in area.
    void Begin(const QRect& area) override;
    void Reload() override;
    void Paint(QPainter& painter, const QRect& area) override;
    void Tap(const QPoint& point) override;
    int TargetAt(const QPoint& point) const override;
    // Up, Down, Change column, Enter, Check as studied (-), Pronunciation.
    void KeyAction(int action) override;
    bool Buffered() const override { return true; }

    // Which column a pick is in.
    enum Side { NoSide = 0, WordSide = 1, TranslationSide = 2 };

    // The arrows: right moves the selection from the word column to the
    // translation column, left from the translation column (or from none) to
    // the word column.
    void ArrowRight();
    void ArrowLeft();

    const CMosaicShowing& Showing() const { return m_showing; }
    // The layout of the showing (empty before it begins).
    int PairCount() const { return int(m_showing.pairs.size()); }
    int PairRecord(int i) const;
    QString PairWord(int i) const;
    QString PairTranslation(int i) const;
    bool PairMatched(int i) const;
    // The cells of a pair on screen.
    QRect WordCell(int i) const;
    QRect TranslationCell(int i) const;
    QRect InfoRect() const { return m_infoRect; }
    QString InfoText() const { return m_showing.info; }
    int PickedSide() const { return m_showing.pickSide; }
    // The pair picked, -1 for none.
    int PickedPair() const { return m_showing.pickSide == NoSide ? -1 : m_showing.pick; }
    int MatchedCount() const { return m_showing.matched; }
    // The cell selected by the hardware keys: its side (NoSide for none) and
    // the pair whose cell it is (-1 for none).
    int SelectedSide() const { return m_showing.selectionSide; }
    int SelectedPair() const;
    QRect SelectedCell() const;

    // The divider between the columns, in view pixels; a press this close to
    // it starts a drag instead of a tap.
    int Divider() const { return m_divider; }
    bool NearDivider(const QPoint& point) const;
    // The pointer of a divider drag is at x: the divider follows, kept clear
    // of the edges, and becomes the setting.
    void DragDivider(int x);

private:
    using Pair = CMosaicShowing::Pair;

    // Places the rows of the showing in area.
    void Place(const QPaintDevice& device, const QRect& area);
    void RightAtOnce();
    int RowHeight(const QPaintDevice& device) const;
    // A text size in points made smaller as the rows are squeezed.
    int Squeezed(int points) const;
    void Load(int record);
    void Pick(Side side, int pair);
    void Judge(int tapped);
    void DrawCell(QPainter& painter, int pair, Side side) const;
    int Threshold() const;
    int CellAt(Side side, const QPoint& point) const;
    // The unmatched pair whose cell in the column is in the row, -1 for none.
    int PairInRow(Side side, int row) const;
    // The selection moved by step rows in its column, past matched cells.
    void MoveSelection(int step);
    // The selection put into the column at its row, or the nearest unmatched
    // row below it.
    void SelectColumn(Side side);

    CMosaicShowing m_showing;
    // Where the showing was placed last.
    int m_divider = 0;
    int m_row = 0;
    int m_fullRow = 0; // the row height the texts need at their sizes
    int m_top = 0;
    QRect m_area;
    QRect m_infoRect;
};
