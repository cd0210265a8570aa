/*
 * Takes a showing from its countdown to a judged answer. Begin() resets the state and starts the
 * countdown; Tick() at zero, or the Answer command, sets answerShown, by which Paint() chooses
 * between the seconds and the answer. Taps and the first three key actions go through Command(),
 * and Judge() stores the result and moves on to the next record. Paint() also records the line and
 * the rectangles that TargetAt() and the accessors read, so these describe the last paint.
 */
#include "guessexercise.h"

#include "exercisehost.h"
#include "stringtable.h"
#include "textbox.h"
#include "textstyle.h"
#include "zkdoc.h"

#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int kHiddenPrompt = 65086;   // "???"
constexpr int kHearAndSpecify = 65112; // "<hear and specify true value>"
constexpr int kForgotCaption = 65039;
constexpr int kRecalledCaption = 65040;

} // namespace

QList<int> CGuessExercise::Buttons() const {
    return {CExerciseHost::Recalled, CExerciseHost::Forgot, CExerciseHost::Answer};
}

void CGuessExercise::Begin(const QRect&) {
    CZKDoc& doc = m_host.Doc();
    m_showing = CGuessShowing();
    m_showing.remaining = doc.settings.prefs.guessCountdown;
    // A countdown setting of 0 or less shows the answer from the start, and the timer is not
    // started.
    m_showing.answerShown = m_showing.remaining <= 0;
    if (!m_showing.answerShown)
        m_host.StartCountdown();
    // Guess word shows the translation and keeps the word's sound for later.
    CShowingFlags& flags = doc.engine.Flags();
    // The flag is cleared before playing and whatever PlayField() returns, so a word without a
    // clip is not left pending.
    if (flags.soundPending && doc.settings.prefs.useSoundPack && PromptField() == 1) {
        flags.soundPending = false;
        m_host.PlayField(1);
    }
}

void CGuessExercise::Paint(QPainter& painter, const QRect& area) {
    CZKDoc& doc = m_host.Doc();
    const CShowingFlags& flags = doc.engine.Flags();
    PlaceButtons();

    m_area = area;
    m_lineY = area.top() + area.height() / 3;
    // Without a sound to hear, the audio prompt shows the word at once.
    DrawPrompt(painter, QRect(area.left(), area.top(), area.width(), m_lineY - area.top()),
               !Audio() || m_showing.answerShown || !flags.audioPlayed);
    painter.setPen(Qt::black);
    painter.drawLine(area.left(), m_lineY, area.right(), m_lineY);

    int bottom = area.bottom();
    if (QPushButton* answer = m_host.Button(CExerciseHost::Answer))
        bottom = std::min(bottom, answer->geometry().top() - 1);
    // With the area's top at 0 and a height of 300 the line lies at 100; an "Answer" button at 260
    // makes bottom 259, so the box is 159 high and covers 101 to 259. The lower limit of 0 keeps
    // the height from going negative when the button lies above the line.
    m_answerRect = QRect(area.left(), m_lineY + 1, area.width(), std::max(0, bottom - m_lineY));
    CTextBox under(QString(), m_answerRect);
    under.ApplyStyle(m_host.Style(AnswerField()));
    under.multiLine = true;
    if (m_showing.answerShown) {
        const CDictRecord& record = doc.db.record;
        under.text = AnswerField() == 1 ? record.field1 : AnswerPart(record.field3, doc.db.flags());
    } else {
        under.text = QString::number(m_showing.remaining);
        under.bold = true;
    }
    under.Draw(painter);
}

void CGuessExercise::DrawPrompt(QPainter& painter, const QRect& area, bool revealed) {
    CZKDoc& doc = m_host.Doc();
    const CDictRecord& record = doc.db.record;
    CTextBox prompt(QString(), area);
    prompt.ApplyStyle(m_host.Style(PromptField()));
    prompt.multiLine = true;
    CTextBox second;
    second.ApplyStyle(m_host.Style(2));
    second.multiLine = true;
    if (revealed) {
        prompt.text =
            PromptField() == 1 ? record.field1 : AnswerPart(record.field3, doc.db.flags());
        if (PromptField() == 1)
            second.text = record.field2;
    } else {
        prompt.text = doc.strings().Text(kHiddenPrompt);
        second.text = doc.strings().Text(kHearAndSpecify);
    }
    // The second text is empty when a translation is revealed or the record's field 2 is empty;
    // the prompt then keeps the whole area.
    if (!second.text.isEmpty()) {
        // The second line takes what it needs, at most half of the prompt's third.
        second.rect = area;
        const int height =
            std::min(second.Measure(*painter.device()).height() + 4, area.height() / 2);
        // For an area from 0 to 99 and a measured height of 20, height is 24: the prompt ends at
        // 75 and the second text takes 76 to 99. A measured 70 would be cut to 50.
        prompt.rect.setBottom(area.bottom() - height);
        second.rect = QRect(area.left(), area.bottom() - height + 1, area.width(), height);
        second.Draw(painter);
    }
    prompt.Draw(painter);
    m_promptRect = prompt.rect;
}

void CGuessExercise::PlaceButtons() {
    // "Answer" stays on the left; "Forgot" goes to the middle and "Recalled"
    // to the right.
    QPushButton* answer = m_host.Button(CExerciseHost::Answer);
    QPushButton* forgot = m_host.Button(CExerciseHost::Forgot);
    QPushButton* recalled = m_host.Button(CExerciseHost::Recalled);
    if (!answer || !forgot || !recalled || !answer->parentWidget())
        return;
    SetCaption(answer, kAnswerCaption);
    SetCaption(forgot, kForgotCaption);
    SetCaption(recalled, kRecalledCaption);
    const QRect left = answer->geometry();
    const int gap = left.left();
    const int width = answer->parentWidget()->width();
    // The space between "Answer" and "Forgot" equals the left margin: with a margin of 10 and
    // buttons 100 wide, "Forgot" starts at 120. In a parent 400 wide "Recalled" starts at 290.
    const QRect middle(2 * gap + left.width(), left.top(), left.width(), left.height());
    const QRect right(width - left.width() - gap, left.top(), left.width(), left.height());
    if (forgot->geometry() != middle)
        forgot->setGeometry(middle);
    if (recalled->geometry() != right)
        recalled->setGeometry(right);
}

void CGuessExercise::Tick() {
    // A tick that still arrives once the answer is shown only stops the countdown, so remaining
    // never drops below zero.
    if (m_showing.answerShown || m_showing.remaining <= 0) {
        m_host.StopCountdown();
        return;
    }
    // Starting from 3, the third tick reaches 0 and shows the answer.
    if (--m_showing.remaining == 0)
        ShowAnswer();
}

void CGuessExercise::ShowAnswer() {
    m_host.StopCountdown();
    m_showing.answerShown = true;
}

int CGuessExercise::TargetAt(const QPoint& point) const {
    // Under the prompt's line lies the "Answer" button.
    return m_lineY >= 0 && point.y() > m_lineY && m_area.contains(point) ? 0 : -1;
}

void CGuessExercise::Tap(const QPoint& point) {
    if (TargetAt(point) < 0)
        return;
    m_host.FlashButton(CExerciseHost::Answer);
    Command(CExerciseHost::Answer);
}

void CGuessExercise::Command(int control) {
    switch (control) {
    case CExerciseHost::Answer:
        ShowAnswer();
        m_host.RepaintNow();
        break;
    case CExerciseHost::Recalled:
        Judge(true);
        break;
    case CExerciseHost::Forgot:
        Judge(false);
        break;
    default:
        break;
    }
}

void CGuessExercise::KeyAction(int action) {
    static constexpr int kButtons[3] = {CExerciseHost::Forgot, CExerciseHost::Recalled,
                                        CExerciseHost::Answer};
    if (action >= 1 && action <= 3) {
        // Actions count from 1, so action 2 takes kButtons[1], "Recalled".
        const int id = kButtons[action - 1];
        // A key stands for a button only while the button is shown.
        if (!Buttons().contains(id))
            return;
        m_host.FlashButton(id);
        Command(id);
    } else if (action == 4) {
        m_host.RunMainCommand(CExerciseHost::NotToStudy);
    } else if (action == 5) {
        m_host.RunMainCommand(CExerciseHost::SoundRepeat);
    }
}

void CGuessExercise::Judge(bool right) {
    CLessonEngine& engine = m_host.Doc().engine;
    // Judging may come while the seconds still run: this stops them and lets the repaint below
    // draw the answer in their place.
    ShowAnswer();
    if (right) {
        engine.AddPoints();
    } else {
        // "Forgot" always costs the points: it ends the showing.
        engine.Flags().firstTry = true;
        engine.TakePoints();
    }
    // After a failed write the same record stays on screen with its answer shown, without
    // feedback, and can be judged again.
    if (!StoreAnswer(right ? Count::Right : Count::Wrong))
        return;
    m_host.RepaintNow();
    m_host.AnswerFeedback();
    // Moving on comes last, because the repaint and the feedback belong to the record just judged.
    engine.NextRecord(1);
}
