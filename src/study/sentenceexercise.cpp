/*
 * Cuts the sentence in field 1 into pieces, shuffles them and lets the learner move them back into
 * order. Begin() and Reload() go through Deal(), which fills m_showing.pieces; Paint() lays the
 * pieces out and records their rectangles in m_rects, which TargetAt() searches for Tap(). A piece
 * can therefore be hit only after it has been painted. Command() leads to Compare() or reveals the
 * sentence through answerShown, which also picks the text under the frame.
 */
#include "sentenceexercise.h"

#include "exercisehost.h"
#include "stringtable.h"
#include "textbox.h"
#include "textstyle.h"
#include "zkdoc.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int kExerciseName = 64021; // "Make up a sentence"
constexpr int kMargin = 4;

} // namespace

QList<int> CSentenceExercise::Buttons() const {
    return {CExerciseHost::Forgot, CExerciseHost::Answer};
}

QString CSentenceExercise::Joined() const {
    QString joined;
    for (const QString& piece : m_showing.pieces)
        joined += piece + u' ';
    while (!joined.isEmpty() && joined.back().isSpace())
        joined.chop(1);
    return joined;
}

QString CSentenceExercise::BelowText() const {
    const CZKDoc& doc = const_cast<CSentenceExercise*>(this)->m_host.Doc();
    return m_showing.answerShown ? doc.db.record.field1
                                 : AnswerPart(doc.db.record.field3, doc.db.flags());
}

void CSentenceExercise::Begin(const QRect&) {
    m_showing = CSentenceShowing();
    Deal();
}

void CSentenceExercise::Reload() {
    // The pieces stay as the learner put them while the sentence is the same;
    // a sentence read anew (the fields swapped) is dealt anew. What the
    // showing has cost is kept.
    if (m_host.Doc().db.record.field1 == m_showing.sentence)
        return;
    m_showing.pick = -1;
    Deal();
}

void CSentenceExercise::Deal() {
    CZKDoc& doc = m_host.Doc();
    m_showing.sentence = doc.db.record.field1;
    // Two spaces in a row give an empty piece.
    QStringList& pieces = m_showing.pieces;
    pieces = m_showing.sentence.split(u' ');
    const int n = int(pieces.size());
    // Each place in the first half swaps with a different place, since a draw equal to i moves on
    // by one. Two pieces get one swap and so change places; a single piece, which is what an empty
    // sentence gives, gets none.
    for (int i = 0; i < n / 2; ++i) {
        int j = int(doc.engine.RandomUpTo(uint32_t(n - 1)));
        if (j == i)
            ++j;
        if (j >= n)
            j = 0;
        pieces.swapItemsAt(i, j);
    }
}

void CSentenceExercise::Paint(QPainter& painter, const QRect& area) {
    CZKDoc& doc = m_host.Doc();
    // The buttons are placed first because the top of the Answer button limits the text under the
    // frame.
    PlaceAnswerAndCompare();
    const QPaintDevice& device = *painter.device();
    const CTextStyle below = m_host.Style(3);
    painter.fillRect(area, CTextBox::Colour(below.backColour));

    CTextBox heading(doc.strings().Text(kExerciseName), area);
    heading.ApplyStyle(below);
    heading.bold = true;
    heading.verticalAlignment = CTextBox::AlignTop;
    const int headingHeight = heading.Measure(device).height() + kMargin;
    heading.rect = QRect(area.left(), area.top() + kMargin, area.width(), headingHeight);
    heading.Draw(painter);

    // The pieces, left to right, a new line when the rest of the line is too
    // narrow for the next one.
    const CTextStyle pieceStyle = m_host.Style(1);
    CTextBox probe;
    probe.ApplyStyle(pieceStyle);
    const QFontMetrics metrics(probe.Font(device.logicalDpiY()), &device);
    const int lineHeight = metrics.height() + 2;
    const QRect inner(area.left() + 2 * kMargin, heading.rect.bottom() + 2 * kMargin,
                      area.width() - 4 * kMargin, area.height());
    int x = inner.left();
    int y = inner.top();
    m_rects.clear();
    for (const QString& piece : m_showing.pieces) {
        const int width = std::min(metrics.horizontalAdvance(piece + u' '), inner.width());
        // The test on x keeps a piece that starts a line from being pushed to yet another one.
        // With inner starting at 8 and 100 wide, x = 80 leaves 28 pixels, so a piece of 30 wraps.
        if (x > inner.left() && inner.right() + 1 - x < width) {
            x = inner.left();
            y += lineHeight;
        }
        m_rects.append(QRect(x, y, width, lineHeight));
        x += width;
    }
    m_frame = QRect(area.left() + kMargin, inner.top() - kMargin, area.width() - 2 * kMargin,
                    y + lineHeight - inner.top() + 2 * kMargin);
    for (int i = 0; i < PieceCount(); ++i) {
        CTextBox box(m_showing.pieces[i], m_rects[i]);
        box.ApplyStyle(pieceStyle);
        box.backColour = below.backColour;
        box.centred = false;
        box.inverted = i == m_showing.pick;
        box.Draw(painter);
    }
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_frame);
    painter.restore();

    // Under the frame, down to the buttons: the translation, or the sentence.
    int bottom = area.bottom();
    if (QPushButton* answer = m_host.Button(CExerciseHost::Answer))
        bottom = std::min(bottom, answer->geometry().top() - 1);
    // Pieces that reach past the button leave a height of 0, and then no line is drawn.
    CTextBox text(BelowText(), QRect(area.left(), m_frame.bottom() + 1, area.width(),
                                     std::max(0, bottom - m_frame.bottom())));
    text.ApplyStyle(m_showing.answerShown ? pieceStyle : below);
    text.backColour = below.backColour;
    text.multiLine = true;
    text.Draw(painter);
}

// Both sizes bound the loop because dealing may change the number of pieces before the next paint
// renews m_rects.
int CSentenceExercise::TargetAt(const QPoint& point) const {
    for (int i = 0; i < m_rects.size() && i < PieceCount(); ++i)
        if (m_rects[i].contains(point))
            return i;
    return -1;
}

// With A B C D, picking A and tapping C gives B C A D; picking D and tapping B gives A D B C. A
// second tap on the picked piece lets go of it, and a tap outside the pieces changes nothing.
void CSentenceExercise::Tap(const QPoint& point) {
    const int tapped = TargetAt(point);
    if (tapped < 0)
        return;
    if (m_showing.pick < 0) {
        m_showing.pick = tapped;
    } else if (m_showing.pick == tapped) {
        m_showing.pick = -1;
    } else {
        // The picked piece takes the tapped place; those between move by one.
        m_showing.pieces.move(m_showing.pick, tapped);
        m_showing.pick = -1;
    }
    m_host.RepaintNow();
}

void CSentenceExercise::Command(int control) {
    switch (control) {
    case CExerciseHost::Forgot:
        Compare();
        break;
    case CExerciseHost::Answer:
        // Asking for the answer is treated as a wrong try. The record stays, so the pieces can
        // still be ordered and compared.
        Wrong();
        m_showing.answerShown = true;
        m_host.RepaintNow();
        break;
    default:
        break;
    }
}

void CSentenceExercise::Wrong() {
    CLessonEngine& engine = m_host.Doc().engine;
    if (engine.Flags().firstTry) {
        engine.TakePoints();
        engine.CountAnswer(false);
    }
}

void CSentenceExercise::Compare() {
    CZKDoc& doc = m_host.Doc();
    if (Joined().compare(doc.db.record.field1, Qt::CaseInsensitive) != 0) {
        Wrong();
        m_host.RepaintNow();
        return;
    }
    CLessonEngine& engine = doc.engine;
    engine.AddPoints();
    if (!StoreAnswer(Count::Right))
        return;
    // The revealed sentence is painted before the feedback, and NextRecord() comes last because
    // the steps above still concern this record.
    m_showing.answerShown = true;
    m_host.RepaintNow();
    m_host.AnswerFeedback();
    engine.NextRecord(1);
}
