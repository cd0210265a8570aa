#include "cardexercise.h"

#include "exercisehost.h"
#include "textbox.h"
#include "textstyle.h"
#include "zkdoc.h"

#include <QPainter>

void CCardExercise::Paint(QPainter& painter, const QRect& area) {
    CZKDoc& doc = m_host.Doc();
    CShowingFlags& flags = doc.engine.Flags();
    const CDictRecord& record = doc.db.record;
    const int half = area.top() + area.height() / 2;

    // Word and phonetics share the top half.
    CTextBox word(record.field1, QRect(area.left(), area.top(), area.width(), half - area.top()));
    word.ApplyStyle(m_host.Style(1));
    word.multiLine = true;
    word.verticalAlignment = CTextBox::AlignCentre;
    if (!record.field2.isEmpty()) {
        CTextBox phonetics(record.field2, QRect());
        phonetics.ApplyStyle(m_host.Style(2));
        phonetics.multiLine = true;
        phonetics.rect = QRect(area.left(), area.top(), area.width(), half - area.top());
        const QRect needed = phonetics.Measure(*painter.device());
        const int phoneticsHeight = std::min(needed.height() + 4, (half - area.top()) / 2);
        word.rect.setBottom(half - phoneticsHeight - 1);
        phonetics.rect = QRect(area.left(), half - phoneticsHeight, area.width(), phoneticsHeight);
        word.Draw(painter);
        phonetics.Draw(painter);
    } else {
        word.Draw(painter);
    }
    painter.setPen(Qt::black);
    painter.drawLine(area.left(), half, area.right(), half);

    CTextBox translation(AnswerPart(record.field3, doc.db.flags()),
                         QRect(area.left(), half + 1, area.width(), area.bottom() - half));
    translation.ApplyStyle(m_host.Style(3));
    translation.multiLine = true;
    translation.verticalAlignment = CTextBox::AlignCentre;
    translation.Draw(painter);

    if (flags.soundPending && doc.settings.prefs.useSoundPack) {
        flags.soundPending = false;
        m_host.PlayField(1);
    }
    flags.firstDraw = false;
}

void CCardExercise::Tap(const QPoint&) {
    NextWord();
}

void CCardExercise::NextWord() {
    CLessonEngine& engine = m_host.Doc().engine;
    engine.AddPoints();
    engine.CountAnswer(true);
    engine.StorePoints();
    engine.NextRecord(1);
}

void CCardExercise::PreviousWord() {
    m_host.Doc().engine.PreviousCardRecord();
}
