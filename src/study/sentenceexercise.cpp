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
    for (const QString& piece : m_pieces)
        joined += piece + u' ';
    while (!joined.isEmpty() && joined.back().isSpace())
        joined.chop(1);
    return joined;
}

QString CSentenceExercise::BelowText() const {
    const CZKDoc& doc = const_cast<CSentenceExercise*>(this)->m_host.Doc();
    return m_answerShown ? doc.db.record.field1 : AnswerPart(doc.db.record.field3, doc.db.flags());
}

void CSentenceExercise::Start() {
    CZKDoc& doc = m_host.Doc();
    m_pick = -1;
    m_answerShown = false;
    // Two spaces in a row give an empty piece.
    m_pieces = doc.db.record.field1.split(u' ');
    const int n = int(m_pieces.size());
    for (int i = 0; i < n / 2; ++i) {
        int j = int(doc.engine.RandomUpTo(uint32_t(n - 1)));
        if (j == i)
            ++j;
        if (j >= n)
            j = 0;
        m_pieces.swapItemsAt(i, j);
    }
}

void CSentenceExercise::Paint(QPainter& painter, const QRect& area) {
    CZKDoc& doc = m_host.Doc();
    CShowingFlags& flags = doc.engine.Flags();
    if (flags.firstDraw) {
        flags.firstDraw = false;
        Start();
    }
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
    for (const QString& piece : m_pieces) {
        const int width = std::min(metrics.horizontalAdvance(piece + u' '), inner.width());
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
        CTextBox box(m_pieces[i], m_rects[i]);
        box.ApplyStyle(pieceStyle);
        box.backColour = below.backColour;
        box.centred = false;
        box.inverted = i == m_pick;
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
    CTextBox text(BelowText(), QRect(area.left(), m_frame.bottom() + 1, area.width(),
                                     std::max(0, bottom - m_frame.bottom())));
    text.ApplyStyle(m_answerShown ? pieceStyle : below);
    text.backColour = below.backColour;
    text.multiLine = true;
    text.Draw(painter);
}

void CSentenceExercise::Tap(const QPoint& point) {
    if (m_host.Doc().engine.Flags().firstDraw)
        return;
    int tapped = -1;
    for (int i = 0; i < m_rects.size() && i < PieceCount(); ++i)
        if (m_rects[i].contains(point)) {
            tapped = i;
            break;
        }
    if (tapped < 0)
        return;
    if (m_pick < 0) {
        m_pick = tapped;
    } else if (m_pick == tapped) {
        m_pick = -1;
    } else {
        // The picked piece takes the tapped place; those between move by one.
        m_pieces.move(m_pick, tapped);
        m_pick = -1;
    }
    m_host.RepaintNow();
}

void CSentenceExercise::Command(int control) {
    switch (control) {
    case CExerciseHost::Forgot:
        Compare();
        break;
    case CExerciseHost::Answer:
        if (m_host.Doc().engine.Flags().firstDraw)
            return;
        Wrong();
        m_answerShown = true;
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
    if (doc.engine.Flags().firstDraw)
        return;
    if (Joined().compare(doc.db.record.field1, Qt::CaseInsensitive) != 0) {
        Wrong();
        m_host.RepaintNow();
        return;
    }
    CLessonEngine& engine = doc.engine;
    engine.AddPoints();
    engine.CountAnswer(true);
    engine.StorePoints();
    m_answerShown = true;
    m_host.RepaintNow();
    m_host.AnswerFeedback();
    engine.NextRecord(1);
}
