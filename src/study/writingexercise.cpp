/*
 * Has the learner type one field of the record while the other serves as the prompt, and judges
 * the typed text. Variants() decides the direction, and the expected answer, the hint and the
 * prompt all follow it. Begin() resets m_showing and empties the edit box; Paint() stacks prompt
 * and hint above that box and the keyboard below it. Buttons, key actions and the keyboard's Enter
 * reach Compare() through Command(), and what they reveal is kept in m_showing for the next
 * Paint().
 */
#include "writingexercise.h"

#include "arabicshaper.h"
#include "dictcontext.h"
#include "dpi.h"
#include "exercisehost.h"
#include "keyboardpad.h"
#include "stringtable.h"
#include "stylelookup.h"
#include "textbox.h"
#include "textstyle.h"
#include "zkdoc.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int kHiddenPrompt = 65086;   // "???"
constexpr int kHearAndSpecify = 65112; // "<hear and specify true value>"
// Bit of the dictionary flags that turns the exercise round: field 3 is typed and field 1 is
// shown.
constexpr uint8_t kAnswerVariants = 0x01;
constexpr int kWritingRow = 6;

} // namespace

QString CWritingExercise::Normalise(const QString& text) {
    QString s = text;
    // Remarks in parentheses go; an unclosed "(" becomes a space.
    for (qsizetype open = s.indexOf(u'('); open >= 0; open = s.indexOf(u'(')) {
        // Each pass takes away one "(" at least, so the loop ends. "go (away)" becomes "go ", and
        // the space left over is trimmed further down.
        const qsizetype close = s.indexOf(u')', open);
        if (close >= 0)
            s.remove(open, close - open + 1);
        else
            s[open] = u' ';
    }
    // Each mark cuts the text at its first occurrence, so only what stands before the earliest of
    // them remains: "Well, yes." is cut to "Well, yes" and then to "Well".
    for (const QChar end : {u'?', u'!', u'.', u','}) {
        const qsizetype at = s.indexOf(end);
        if (at >= 0)
            s.truncate(at);
    }
    s = s.trimmed().toUpper();
    for (QChar& c : s)
        if (c == u' ' || c == u'/' || c == u'\'')
            c = u'_';
    // One underscore goes at a time until no pair is left, so a run of any length shrinks to one:
    // "ROCK 'N' ROLL" became "ROCK__N__ROLL" and ends as "ROCK_N_ROLL".
    for (qsizetype at = s.indexOf(QStringLiteral("__")); at >= 0;
         at = s.indexOf(QStringLiteral("__")))
        s.remove(at, 1);
    return s;
}

QList<int> CWritingExercise::Buttons() const {
    return {CExerciseHost::Forgot, CExerciseHost::Answer};
}

bool CWritingExercise::Variants() const {
    return (m_host.Doc().db.flags() & kAnswerVariants) != 0;
}

int CWritingExercise::AnswerField() const {
    return Variants() ? 3 : 1;
}

QString CWritingExercise::Expected() const {
    const CZKDoc& doc = m_host.Doc();
    return Variants() ? AnswerPart(doc.db.record.field3, doc.db.flags()) : doc.db.record.field1;
}

QString CWritingExercise::Comparable(const QString& text) const {
    // Arabic letters are compared in their presentation forms, as drawn. The
    // answer box keeps the text in reading order, so neither side is reversed.
    // Forms already typed (the keyboard's lam-alef) go back to their letters
    // first, so that they take the form their place in the word needs.
    if (!m_host.Style(AnswerField()).arabic)
        return text;
    return CArabicShaper::Shape(text.normalized(QString::NormalizationForm_KC));
}

bool CWritingExercise::KeyboardOn() const {
    return m_host.Doc().settings.prefs.useVirtualKeyboard;
}

void CWritingExercise::DrawKeyboard(QPainter& painter) {
    QLineEdit* edit = m_host.Edit();
    if (!edit)
        return;
    CZKDoc& doc = m_host.Doc();
    const int field = AnswerField();
    // Fields are numbered from 1, the array from 0.
    CFieldLanguage& language = doc.db.context().fields[field - 1];
    // A language with its own letters is typed on its national page: the
    // keyboard opens there the first time it is shown for that language.
    CVirtualKeyboard& keyboard = language.Keyboard();
    if (!keyboard.opened) {
        keyboard.StartNational(language);
        keyboard.opened = true;
    }
    CTextStyle style;
    CStyleLookup::Lookup(doc.settings.styles, CStyleLookup::kKeyboardRow, field,
                         language.LanguageId(), style);
    CTextBox probe;
    probe.ApplyStyle(style);
    const int gap = CDpi::Scale(6, m_host.DpiY());
    m_host.KeyboardPad(field).Draw(painter, m_host.Window(), edit->geometry().bottom() + gap,
                                   probe.Font(m_host.DpiY()));
}

void CWritingExercise::PenDown(const QPoint& point) {
    if (KeyboardOn())
        m_host.KeyboardPad(AnswerField()).PenDown(m_host.Window(), point);
}

void CWritingExercise::PenMove(const QPoint& point) {
    if (KeyboardOn())
        m_host.KeyboardPad(AnswerField()).PenMove(m_host.Window(), point);
}

void CWritingExercise::PenUp(const QPoint& point) {
    if (!KeyboardOn())
        return;
    QLineEdit* edit = m_host.Edit();
    const int key = m_host.KeyboardPad(AnswerField()).PenUp(m_host.Window(), edit, point);
    if (edit && key >= 0)
        edit->setFocus();
    // Enter works like the compare button. It is handled last because a right answer moves the
    // lesson on to the next record.
    if (key == CVirtualKeyboard::Enter)
        Command(CExerciseHost::Forgot);
}

QString CWritingExercise::HintText() const {
    if (m_showing.answerShown)
        return Expected();
    // One star for each character that is compared, not for each one stored: "ice cream (food)" is
    // normalised to "ICE_CREAM" and gives 9 stars.
    return QString(Normalise(Comparable(Expected())).size(), u'*');
}

void CWritingExercise::Begin(const QRect&) {
    CZKDoc& doc = m_host.Doc();
    m_showing = CWritingShowing();
    if (QLineEdit* edit = m_host.Edit()) {
        edit->clear();
        edit->show();
        edit->setFocus();
    }
    CShowingFlags& flags = doc.engine.Flags();
    if (Audio() && flags.soundPending && doc.settings.prefs.useSoundPack) {
        // Cleared along with the playing, so that the automatic sound is not started again for
        // this showing.
        flags.soundPending = false;
        m_host.PlayField(1);
    }
}

void CWritingExercise::PlaceControls() {
    if (!PlaceAnswerAndCompare())
        return;
    if (QLineEdit* edit = m_host.Edit()) {
        // Both Writing exercises type in the font of Writing's word.
        const CZKDoc& doc = m_host.Doc();
        CTextStyle style;
        CStyleLookup::Lookup(doc.settings.styles, kWritingRow, 1, doc.db.language1, style);
        CTextBox probe;
        probe.ApplyStyle(style);
        const QFont font = probe.Font(edit->logicalDpiY());
        // Placing happens on every paint, so the font is set only when it really changes.
        if (edit->font() != font)
            edit->setFont(font);
        if (!edit->isVisible() && !m_host.BannerShown())
            edit->show();
    }
}

void CWritingExercise::Paint(QPainter& painter, const QRect& area) {
    CZKDoc& doc = m_host.Doc();
    const CShowingFlags& flags = doc.engine.Flags();
    // Must come before the layout below, which is measured from the top of the edit box.
    PlaceControls();

    const QPaintDevice& device = *painter.device();
    QLineEdit* edit = m_host.Edit();
    const int editTop = edit ? edit->geometry().top() : area.top() + area.height() / 4;
    CTextBox hint(HintText(), QRect());
    hint.ApplyStyle(m_host.Style(AnswerField()));
    const QFontMetrics metrics(hint.Font(device.logicalDpiY()), &device);
    const int hintHeight = metrics.height() + 4;
    // Two pixel rows stay free above the edit box: with editTop 100 and a height of 20, the hint
    // covers rows 78 to 97.
    m_hintRect = QRect(area.left(), editTop - hintHeight - 2, area.width(), hintHeight);
    hint.rect = m_hintRect;
    hint.Draw(painter);

    // The prompt: the other side of the record, or in Audio-Writing "???"
    // until the sound is heard and the answer shown.
    const QRect promptArea(area.left(), area.top(), area.width(),
                           std::max(0, m_hintRect.top() - area.top()));
    // The prompt is hidden only once the sound has played. Until then, or when no sound can be
    // had, the learner sees the written prompt and is not left without a question.
    const bool hidden = Audio() && !m_showing.revealed && flags.audioPlayed;
    const CDictRecord& record = doc.db.record;
    CTextBox prompt(QString(), promptArea);
    prompt.multiLine = true;
    if (hidden) {
        prompt.ApplyStyle(m_host.Style(1));
        prompt.text = doc.strings().Text(kHiddenPrompt);
        // The first and last characters, the angle brackets, are cut off; the string must have at
        // least two characters for this.
        CTextBox second(doc.strings().Text(kHearAndSpecify).mid(1).chopped(1), promptArea);
        second.ApplyStyle(m_host.Style(2));
        second.multiLine = true;
        // The instruction gets at most half of the area, so the prompt keeps the rest: in an area
        // 60 high, a text that needs 44 is held to 30.
        const int height = std::min(second.Measure(device).height() + 4, promptArea.height() / 2);
        second.rect =
            QRect(promptArea.left(), promptArea.bottom() - height + 1, promptArea.width(), height);
        second.Draw(painter);
        prompt.rect.setBottom(second.rect.top() - 1);
    } else {
        const int field = Variants() ? 1 : 3;
        prompt.ApplyStyle(m_host.Style(field));
        prompt.text = field == 1 ? record.field1 : record.field3;
    }
    prompt.Draw(painter);
    m_promptRect = prompt.rect;
    m_prompt = prompt.text;
    if (KeyboardOn())
        DrawKeyboard(painter);
}

void CWritingExercise::Command(int control) {
    switch (control) {
    case CExerciseHost::Forgot:
        Compare();
        break;
    case CExerciseHost::Answer:
        Wrong();
        // answerShown turns the stars of the hint into the answer, and revealed uncovers the
        // prompt. The record stays, so the answer can still be typed.
        m_showing.answerShown = true;
        m_showing.revealed = true;
        m_host.RepaintNow();
        break;
    default:
        break;
    }
}

void CWritingExercise::KeyAction(int action) {
    if (action == 1 || action == 2) {
        const int id = action == 1 ? CExerciseHost::Answer : CExerciseHost::Forgot;
        // A key stands for a button only while the button is shown.
        if (!Buttons().contains(id))
            return;
        m_host.FlashButton(id);
        Command(id);
    } else if (action == 3) {
        m_host.RunMainCommand(CExerciseHost::NotToStudy);
    } else if (action == 4) {
        m_host.RunMainCommand(CExerciseHost::SoundRepeat);
    }
}

void CWritingExercise::Wrong() {
    CLessonEngine& engine = m_host.Doc().engine;
    if (engine.Flags().firstTry) {
        engine.TakePoints();
        engine.CountAnswer(false);
    }
    // The focus returns after each wrong try, whether or not it cost points, so that typing can go
    // on.
    if (QLineEdit* edit = m_host.Edit())
        edit->setFocus();
}

void CWritingExercise::Compare() {
    QLineEdit* edit = m_host.Edit();
    // Both sides pass through the same two steps, so "Ice cream!" matches a stored "ice cream
    // (food)": each becomes "ICE_CREAM". Without an edit box the typed text counts as empty.
    const QString typed = Normalise(Comparable(edit ? edit->text() : QString()));
    const QString expected = Normalise(Comparable(Expected()));
    if (typed.size() < expected.size() || typed.compare(expected, Qt::CaseInsensitive) != 0) {
        Wrong();
        return;
    }
    CLessonEngine& engine = m_host.Doc().engine;
    engine.AddPoints();
    // When the answer is not stored, nothing is revealed and the lesson stays on this record.
    if (!StoreAnswer(Count::Right))
        return;
    m_showing.answerShown = true;
    m_showing.revealed = true;
    m_host.RepaintNow();
    m_host.AnswerFeedback();
    engine.NextRecord(1);
}
