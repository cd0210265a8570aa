#pragma once

#include "exercise.h"

#include <QRect>
#include <QString>
#include <vector>

// Mosaic: the words of up to ten records in the left column and their
// translations, in random rows, in the right column. A tap picks a cell, a tap
// in the other column pairs it. Every pair is judged, counted and settled on
// its own record, so a record can be learned inside the Mosaic; when every
// pair is matched the lesson moves on.
class CMosaicExercise : public CExercise {
public:
    using CExercise::CExercise;

    void Paint(QPainter& painter, const QRect& area) override;
    void Tap(const QPoint& point) override;
    bool Buffered() const override { return true; }

    // Which column a pick is in.
    enum Side { NoSide = 0, WordSide = 1, TranslationSide = 2 };

    // The layout of the showing (empty before its first draw).
    int PairCount() const { return int(m_pairs.size()); }
    int PairRecord(int i) const;
    QString PairWord(int i) const;
    QString PairTranslation(int i) const;
    bool PairMatched(int i) const;
    // The cells of a pair on screen.
    QRect WordCell(int i) const;
    QRect TranslationCell(int i) const;
    QRect InfoRect() const { return m_infoRect; }
    QString InfoText() const { return m_info; }
    int PickedSide() const { return m_pickSide; }
    // The pair picked, -1 for none.
    int PickedPair() const { return m_pickSide == NoSide ? -1 : m_pick; }
    int MatchedCount() const { return m_matched; }
    // The option picked by the hardware keys, -1 for none.
    int Selection() const { return m_selection; }

    // The divider between the columns, in view pixels; a press this close to
    // it starts a drag instead of a tap.
    int Divider() const { return m_divider; }
    bool NearDivider(const QPoint& point) const;
    // The pointer of a divider drag is at x: the divider follows, kept clear
    // of the edges, and becomes the setting.
    void DragDivider(int x);

private:
    struct Pair {
        int record = 0;
        QString word;
        QString phonetics;
        QString translation;
        int wordTop = 0;        // y of the word's cell
        int translationTop = 0; // y of the translation's cell
        bool matched = false;
    };

    bool Layout(QPainter& painter, const QRect& area);
    void RightAtOnce();
    int RowHeight(QPainter& painter) const;
    void Load(int record);
    void Pick(Side side, int pair);
    void Judge(int tapped);
    void DrawCell(QPainter& painter, int pair, Side side) const;
    int Threshold() const;
    int CellAt(Side side, const QPoint& point) const;

    std::vector<Pair> m_pairs;
    int m_current = 0; // the record of the showing (pair 0)
    int m_divider = 0;
    int m_row = 0;
    QRect m_area;
    QRect m_infoRect;
    QString m_info;
    int m_pickSide = NoSide;
    int m_pick = -1;
    int m_matched = 0;
    int m_selection = -1;
};
