#pragma once

#include "exercise.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// One showing of Make up a sentence: the pieces in the learner's order.
struct CSentenceShowing {
    QString sentence; // the sentence the pieces were dealt from
    QStringList pieces;
    int pick = -1;            // the piece picked by the first tap
    bool answerShown = false; // the sentence is revealed
};

// Make up a sentence: the words of the sentence (the word field) are shown
// shuffled in a frame with the translation under it, and the learner puts
// them in order. A tap picks a piece, a tap on another piece moves the picked
// one there. "Compare" judges the order; "Answer" reveals the sentence at a
// cost, after which the pieces still have to be put in order.
class CSentenceExercise : public CExercise {
public:
    using CExercise::CExercise;

    // Deals the pieces.
    void Begin(const QRect& area) override;
    void Reload() override;
    void Paint(QPainter& painter, const QRect& area) override;
    void Tap(const QPoint& point) override;
    int TargetAt(const QPoint& point) const override;
    void Command(int control) override;
    QList<int> Buttons() const override;

    // The pieces in their present order (empty before the first draw).
    int PieceCount() const { return int(m_showing.pieces.size()); }
    QString PieceText(int i) const { return m_showing.pieces.value(i); }
    QRect PieceRect(int i) const { return m_rects.value(i); }
    QRect FrameRect() const { return m_frame; }
    // The piece picked by the first tap, -1 for none.
    int Picked() const { return m_showing.pick; }
    bool AnswerShown() const { return m_showing.answerShown; }
    // What is shown under the frame: the translation, or the sentence once
    // revealed.
    QString BelowText() const;
    // The pieces joined by spaces, as they are compared with the sentence.
    QString Joined() const;

private:
    void Deal();
    void Wrong();
    void Compare();

    CSentenceShowing m_showing;
    // Where the pieces were placed last.
    QList<QRect> m_rects;
    QRect m_frame;
};
