#pragma once

#include "exercise.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// Make up a sentence: the words of the sentence (the word field) are shown
// shuffled in a frame with the translation under it, and the learner puts
// them in order. A tap picks a piece, a tap on another piece moves the picked
// one there. "Compare" judges the order; "Answer" reveals the sentence at a
// cost, after which the pieces still have to be put in order.
class CSentenceExercise : public CExercise {
public:
    using CExercise::CExercise;

    void Paint(QPainter& painter, const QRect& area) override;
    void Tap(const QPoint& point) override;
    void Command(int control) override;
    QList<int> Buttons() const override;

    // The pieces in their present order (empty before the first draw).
    int PieceCount() const { return int(m_pieces.size()); }
    QString PieceText(int i) const { return m_pieces.value(i); }
    QRect PieceRect(int i) const { return m_rects.value(i); }
    QRect FrameRect() const { return m_frame; }
    // The piece picked by the first tap, -1 for none.
    int Picked() const { return m_pick; }
    bool AnswerShown() const { return m_answerShown; }
    // What is shown under the frame: the translation, or the sentence once
    // revealed.
    QString BelowText() const;
    // The pieces joined by spaces, as they are compared with the sentence.
    QString Joined() const;

private:
    void Start();
    void Wrong();
    void Compare();

    QStringList m_pieces;
    QList<QRect> m_rects;
    QRect m_frame;
    int m_pick = -1;
    bool m_answerShown = false;
};
