/*
 * Paints a card as two halves with a line between them, taking the look of each text from the
 * style function by field number. Paint() picks which side goes on top from the mode, then fills
 * the lower half at once or only when secondHalf is set. Nothing is kept between calls, so the
 * caller passes the whole state each time.
 */
#include "automovingcard.h"

#include "automoving.h"
#include "dictrecord.h"
#include "exercise.h"
#include "textbox.h"

#include <QPainter>

void CAutomovingCard::PaintText(QPainter& painter, const QRect& rect, const QString& text,
                                const CTextStyle& style) {
    CTextBox box(text, rect);
    box.ApplyStyle(style);
    box.multiLine = true;
    box.verticalAlignment = CTextBox::AlignCentre;
    box.Draw(painter);
}

void CAutomovingCard::PaintWord(QPainter& painter, const QRect& rect, const CDictRecord& record,
                                const StyleOf& style) {
    CTextBox word(record.field1, rect);
    word.ApplyStyle(style(1));
    word.multiLine = true;
    CTextBox phonetics(record.field2, rect);
    phonetics.ApplyStyle(style(2));
    phonetics.multiLine = true;
    // The word takes its height first and the phonetics get what is left: in a rect 100 high, a
    // word of 90 leaves 10 for phonetics that need 30.
    const int wordHeight = std::min(word.Measure(*painter.device()).height(), rect.height());
    const int phoneticsHeight =
        record.field2.isEmpty()
            ? 0
            : std::min(phonetics.Measure(*painter.device()).height(), rect.height() - wordHeight);
    // Both texts are centred as one block: 60 and 20 in a height of 200 start 60 below the top.
    const int y = rect.top() + (rect.height() - wordHeight - phoneticsHeight) / 2;
    // The boxes are cut down to their texts below, so the space around them must be filled here.
    painter.fillRect(rect, CTextBox::Colour(word.backColour));
    word.rect = QRect(rect.left(), y, rect.width(), wordHeight);
    word.Draw(painter);
    if (phoneticsHeight > 0) {
        phonetics.rect = QRect(rect.left(), y + wordHeight, rect.width(), phoneticsHeight);
        phonetics.Draw(painter);
    }
}

void CAutomovingCard::Paint(QPainter& painter, const QRect& area, const CDictRecord& record,
                            uint8_t dictionaryFlags, int mode, bool secondHalf,
                            const StyleOf& style) {
    const int half = area.top() + area.height() / 2;
    const QRect top(area.left(), area.top(), area.width(), half - area.top());
    // QRect::bottom() is the last row inside, so an area of rows 0..100 gives 0..49, the line at
    // 50 and 51..100.
    const QRect bottom(area.left(), half + 1, area.width(), area.bottom() - half);
    if (mode == CAutomoving::TranslationFirst)
        PaintText(painter, top, record.field3, style(3));
    else
        PaintWord(painter, top, record, style);
    painter.setPen(Qt::black);
    painter.drawLine(area.left(), half, area.right(), half);

    if (mode == CAutomoving::FullCard) {
        PaintText(painter, bottom, record.field3, style(3));
    } else if (secondHalf) {
        // Only the answer part of the translation appears here, whereas the full card shows the
        // whole field.
        if (mode == CAutomoving::WordFirst)
            PaintText(painter, bottom, CExercise::AnswerPart(record.field3, dictionaryFlags),
                      style(3));
        else
            PaintWord(painter, bottom, record, style);
    }
}
