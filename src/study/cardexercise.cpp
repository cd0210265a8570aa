/*
 * Draws a record as a two-part card and turns taps and hardware keys into moves through the
 * lesson. The record on screen is whatever the document's database holds as current, so the class
 * keeps no copy of it. Going forward scores and stores an answer before the engine moves on, while
 * going back only moves. The remaining key actions are handed to the host's main commands.
 */
#include "cardexercise.h"

#include "exercisehost.h"
#include "textbox.h"
#include "textstyle.h"
#include "zkdoc.h"

#include <QPainter>

void CCardExercise::Paint(QPainter& painter, const QRect& area) {
    CZKDoc& doc = m_host.Doc();
    const CDictRecord& record = doc.db.record;
    const int half = area.top() + area.height() / 2;

    // The word with its phonetics under it, together centred in the top half.
    const QRect top(area.left(), area.top(), area.width(), half - area.top());
    CTextBox word(record.field1, top);
    word.ApplyStyle(m_host.Style(1));
    word.multiLine = true;
    CTextBox phonetics(record.field2, top);
    phonetics.ApplyStyle(m_host.Style(2));
    phonetics.multiLine = true;
    // The word takes its height first, up to the whole half, and the phonetics get only what is
    // left. With a half of 200, a word of 60 and phonetics of 40, the pair starts 50 below the
    // top.
    const int wordHeight = std::min(word.Measure(*painter.device()).height(), top.height());
    const int phoneticsHeight =
        record.field2.isEmpty()
            ? 0
            : std::min(phonetics.Measure(*painter.device()).height(), top.height() - wordHeight);
    const int y = top.top() + (top.height() - wordHeight - phoneticsHeight) / 2;
    // The two boxes cover only the strip the texts take, so the whole half gets the word's
    // background first.
    painter.fillRect(top, CTextBox::Colour(word.backColour));
    word.rect = QRect(top.left(), y, top.width(), wordHeight);
    word.Draw(painter);
    if (phoneticsHeight > 0) {
        phonetics.rect = QRect(top.left(), y + wordHeight, top.width(), phoneticsHeight);
        phonetics.Draw(painter);
    }
    painter.setPen(Qt::black);
    painter.drawLine(area.left(), half, area.right(), half);

    CTextBox translation(AnswerPart(record.field3, doc.db.flags()),
                         QRect(area.left(), half + 1, area.width(), area.bottom() - half));
    translation.ApplyStyle(m_host.Style(3));
    translation.multiLine = true;
    translation.verticalAlignment = CTextBox::AlignCentre;
    translation.Draw(painter);
}

void CCardExercise::Begin(const QRect&) {
    CZKDoc& doc = m_host.Doc();
    CShowingFlags& flags = doc.engine.Flags();
    // The flag is cleared before playing, so one pending sound is played once; with the sound pack
    // off it stays set.
    if (flags.soundPending && doc.settings.prefs.useSoundPack) {
        flags.soundPending = false;
        m_host.PlayField(1);
    }
}

void CCardExercise::Tap(const QPoint&) {
    NextWord();
}

void CCardExercise::KeyAction(int action) {
    switch (action) {
    case 1:
        PreviousWord();
        break;
    case 2:
        NextWord();
        break;
    case 3:
        m_host.RunMainCommand(CExerciseHost::NotToStudy);
        break;
    case 4:
        m_host.RunMainCommand(CExerciseHost::SoundRepeat);
        break;
    default:
        break;
    }
}

// If the answer cannot be stored, the lesson stays on this card and a later tap or key tries
// again.
void CCardExercise::NextWord() {
    CLessonEngine& engine = m_host.Doc().engine;
    engine.AddPoints();
    if (!StoreAnswer(Count::Right))
        return;
    engine.NextRecord(1);
}

void CCardExercise::PreviousWord() {
    m_host.Doc().engine.PreviousCardRecord();
}
