#include "choiceexercise.h"

#include "exercisehost.h"
#include "stringtable.h"
#include "textbox.h"
#include "textstyle.h"
#include "zkdoc.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kMaxOptions = 7;
constexpr int kHiddenPrompt = 65086;   // "???"
constexpr int kHearAndSpecify = 65112; // "<hear and specify true value>"
constexpr uint8_t kAnswerVariants = 0x01;

bool SameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString CChoiceExercise::OptionText(int i) const {
    return i >= 0 && i < OptionCount() ? m_options[size_t(i)].shown : QString();
}

QRect CChoiceExercise::OptionBand(int i) const {
    if (i < 0 || i >= OptionCount())
        return QRect();
    const Option& option = m_options[size_t(i)];
    return QRect(m_area.left(), option.top, m_area.width(), option.bottom - option.top);
}

bool CChoiceExercise::OptionStruck(int i) const {
    return i >= 0 && i < OptionCount() && m_options[size_t(i)].struck;
}

bool CChoiceExercise::Variants() const {
    return (m_host.Doc().db.flags() & kAnswerVariants) != 0;
}

void CChoiceExercise::Paint(QPainter& painter, const QRect& area) {
    CShowingFlags& flags = m_host.Doc().engine.Flags();
    if (flags.firstDraw) {
        flags.firstDraw = false;
        if (!Layout(painter, area)) {
            RightAtOnce();
            return;
        }
    }
    if (flags.soundPending && PronounceFirst()) {
        flags.soundPending = false;
        m_host.PlayFieldAnyway(1);
    }
    // Without a sound to hear, the audio prompt is shown so that the exercise
    // can still be done.
    const bool revealed = !Audio() || m_revealed || !flags.audioPlayed;
    CTextBox first;
    CTextBox second;
    bool hasSecond = false;
    PromptBoxes(first, second, hasSecond, revealed);
    first.rect = m_promptRect;
    first.Draw(painter);
    if (m_hasSecond) {
        second.rect = m_secondRect;
        second.Draw(painter);
    }
    for (int i = 0; i < OptionCount(); ++i)
        DrawOption(painter, i);
}

void CChoiceExercise::PromptBoxes(CTextBox& first, CTextBox& second, bool& hasSecond,
                                  bool revealed) const {
    CZKDoc& doc = m_host.Doc();
    const CDictRecord& record = doc.db.record;
    // The prompt is the other side of the record: the word when the options
    // are translations, the translation when they are words.
    const int promptField = AnswerField() == 3 ? 1 : 3;
    first.ApplyStyle(m_host.Style(promptField));
    second.ApplyStyle(m_host.Style(2));
    first.multiLine = true;
    second.multiLine = true;
    if (Audio() && !revealed) {
        first.text = doc.strings().Text(kHiddenPrompt);
        second.text = doc.strings().Text(kHearAndSpecify);
        hasSecond = true;
        return;
    }
    first.text = promptField == 1 ? record.field1 : AnswerPart(record.field3, doc.db.flags());
    second.text = promptField == 1 ? record.field2 : QString();
    hasSecond = Audio() || !second.text.isEmpty();
}

bool CChoiceExercise::Layout(QPainter& painter, const QRect& area) {
    CZKDoc& doc = m_host.Doc();
    const QPaintDevice& device = *painter.device();
    m_options.clear();
    m_selection = -1;
    m_answered = false;
    m_revealed = false;
    m_area = area;

    int n = std::min(kMaxOptions, doc.db.RecordCount());
    QStringList variants;
    if (Variants()) {
        // A word cannot be chosen among variants of its translation.
        if (AnswerField() == 1)
            return false;
        variants = doc.db.record.field3.split(u'|');
        n = int(variants.size());
    }

    CTextBox first;
    CTextBox second;
    PromptBoxes(first, second, m_hasSecond, false);
    first.rect = area;
    second.rect = area;
    const int promptHeight = first.Measure(device).height();
    const int secondHeight = m_hasSecond ? second.Measure(device).height() : 0;
    CTextBox probe;
    probe.ApplyStyle(m_host.Style(AnswerField()));
    const QFontMetrics metrics(probe.Font(device.logicalDpiY()), &device);
    const int optionHeight = metrics.height();

    // As many options as leave a positive gap around the prompt lines and the
    // options.
    const int lines = m_hasSecond ? 1 : 0;
    int gap = 0;
    for (; n > 1; --n) {
        gap =
            (area.height() - promptHeight - secondHeight - n * 2 * optionHeight) / (n + 2 + lines);
        if (gap > 0)
            break;
    }
    if (n <= 1)
        return false;

    ChooseOptions(n, variants);

    const int promptBottom = area.top() + gap + promptHeight + gap / 2;
    const int optionsTop = promptBottom + (m_hasSecond ? gap / 2 + secondHeight + gap / 2 : 0);
    m_promptRect = QRect(area.left(), area.top(), area.width(), promptBottom - area.top());
    m_secondRect = QRect(area.left(), promptBottom, area.width(), optionsTop - promptBottom);
    const int band = 2 * optionHeight + gap;
    for (int i = 0; i < n; ++i) {
        Option& option = m_options[size_t(i)];
        option.top = optionsTop + i * band;
        option.bottom = option.top + band;
        option.width = metrics.horizontalAdvance(option.shown) + 4;
    }
    return true;
}

void CChoiceExercise::ReadTexts(int record, Option& option) const {
    CDictDatabase& db = m_host.Doc().db;
    uint8_t points = 0;
    db.ReadWordAndPoints(record, option.word, points);
    db.ReadTranslation(record, option.translation);
    // The current record comes swapped when the fields are swapped; the other
    // options must show the same sides.
    if (db.swapFields)
        std::swap(option.word, option.translation);
}

void CChoiceExercise::ChooseOptions(int n, const QStringList& variants) {
    CZKDoc& doc = m_host.Doc();
    CDictDatabase& db = doc.db;
    CLessonEngine& engine = doc.engine;
    const CDictRecord& record = db.record;
    const int current = db.currentRecord;
    const int count = db.RecordCount();

    m_correct = int(engine.RandomUpTo(uint32_t(n - 1)));
    m_options.assign(size_t(n), Option());
    std::vector<int> used{current};

    // The stretch of the dictionary the random steps walk through: the block
    // from blockStart to its end or its last active entry, whichever is later.
    const int blockSize = engine.Block().Size();
    const int start = std::min<int>(db.blockStart, count - 1);
    const int active = engine.ActiveCount();
    const int lastActive = active > 0 ? int(engine.BlockEntry(active - 1)) : start;
    const int limit = std::min(count - 1, std::max(start + blockSize - 1, lastActive));
    const int span = limit - start + 1;
    const int free = span - ((current >= start && current <= limit) ? 1 : 0);
    const bool randomSteps = n < blockSize && free >= n - 1;
    auto isUsed = [&](int r) { return std::find(used.begin(), used.end(), r) != used.end(); };

    int previous = current;
    int nextVariant = 1;
    for (int i = 0; i < n; ++i) {
        Option& option = m_options[size_t(i)];
        if (i == m_correct) {
            option.record = current;
            option.word = record.field1;
            option.translation = record.field3;
            option.shown = !variants.isEmpty()  ? variants.first()
                           : AnswerField() == 3 ? record.field3
                                                : record.field1;
            continue;
        }
        if (!variants.isEmpty()) {
            option.word = record.field1;
            option.translation = variants[nextVariant++];
            option.shown = option.translation;
            continue;
        }
        int candidate;
        if (randomSteps) {
            candidate = previous;
            // Steps that keep landing on taken records (a step as long as the
            // stretch) give way to single steps, which always find one.
            for (int tries = 0;; ++tries) {
                const int step =
                    tries < 4 * span ? int(engine.RandomUpTo(uint32_t(blockSize))) + 1 : 1;
                candidate = start + (candidate - start + step) % span;
                if (candidate < start)
                    candidate += span;
                if (!isUsed(candidate))
                    break;
            }
        } else {
            candidate = start;
            while (isUsed(candidate))
                candidate = (candidate + 1) % count;
        }
        used.push_back(candidate);
        previous = candidate;
        option.record = candidate;
        ReadTexts(candidate, option);
        option.shown = AnswerField() == 3 ? option.translation : option.word;
    }

    for (int i = 0; i < n / 2; ++i) {
        const int j = int(engine.RandomUpTo(uint32_t(n - 1)));
        if (j == i || i == m_correct || j == m_correct)
            continue;
        std::swap(m_options[size_t(i)], m_options[size_t(j)]);
    }
}

void CChoiceExercise::DrawOption(QPainter& painter, int i) const {
    const Option& option = m_options[size_t(i)];
    const CTextStyle style = m_host.Style(AnswerField());
    const QRect band = OptionBand(i);
    const bool inverted = m_answered && i == m_correct;
    const bool variants = Variants();

    CTextBox box(option.shown, band.adjusted(0, 1, 0, 0));
    box.ApplyStyle(style);
    box.inverted = inverted;
    box.strikeOut = option.struck && !variants;
    box.Draw(painter);

    // The line above the option; above the right answer it takes the options'
    // background so that the inverted band stands on its own.
    painter.save();
    painter.setPen(inverted ? CTextBox::Colour(style.backColour) : QColor(Qt::black));
    painter.drawLine(band.left(), band.top(), band.right(), band.top());

    if (option.struck && variants) {
        // A variant is struck through with drawn lines, three on a dense screen.
        const QFontMetrics metrics(box.Font(painter.device()->logicalDpiY()), painter.device());
        const QRect text = band.adjusted(0, 1, 0, 0);
        const int lineTop = text.top() + (text.height() - metrics.height()) / 2;
        const int y = lineTop + metrics.ascent() - metrics.strikeOutPos();
        const int left = text.left() + (text.width() - option.width) / 2;
        const int lines = m_host.DpiX() >= 192 ? 3 : 1;
        painter.setPen(CTextBox::Colour(style.textColour));
        for (int k = 0; k < lines; ++k) {
            const int at = y + k - lines / 2;
            painter.drawLine(left, at, left + option.width - 1, at);
        }
    }
    if (i == m_selection) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(band.adjusted(1, 1, -2, -2));
    }
    painter.restore();
}

void CChoiceExercise::Tap(const QPoint& point) {
    if (m_host.Doc().engine.Flags().firstDraw || m_answered)
        return;
    for (int i = 0; i < OptionCount(); ++i) {
        if (OptionBand(i).contains(point)) {
            Judge(i);
            return;
        }
    }
}

void CChoiceExercise::KeyAction(int action) {
    const int n = OptionCount();
    switch (action) {
    case 1:
    case 2:
        if (n == 0 || m_answered || m_host.Doc().engine.Flags().firstDraw)
            return;
        if (m_selection < 0 || m_selection >= n)
            m_selection = action == 1 && UpStartsAtLast() ? n - 1 : 0;
        else
            m_selection = (m_selection + (action == 1 ? n - 1 : 1)) % n;
        m_host.RepaintNow();
        break;
    case 3:
        if (m_selection >= 0 && m_selection < n && !m_answered &&
            !m_host.Doc().engine.Flags().firstDraw)
            Judge(m_selection);
        break;
    case 4:
        m_host.RunMainCommand(CExerciseHost::NotToStudy);
        break;
    case 5:
        m_host.RunMainCommand(CExerciseHost::SoundRepeat);
        break;
    default:
        break;
    }
}

void CChoiceExercise::Judge(int i) {
    CZKDoc& doc = m_host.Doc();
    CLessonEngine& engine = doc.engine;
    const CDictRecord& record = doc.db.record;
    Option& option = m_options[size_t(i)];

    // A distractor with the same text as the answer is as good as the answer,
    // unless only the position tells them apart.
    bool right;
    if (Variants() || doc.db.swapFields)
        right = i == m_correct;
    else if (AnswerField() == 3)
        right = SameText(option.translation, record.field3);
    else
        right = SameText(option.word, record.field1);

    if (!right) {
        m_selection = i;
        option.struck = true;
        // A word with the same translation (a synonym) is wrong but not held
        // against the learner.
        const bool synonym = AnswerField() == 1 && SameText(option.translation, record.field3);
        if (engine.Flags().firstTry && !synonym) {
            engine.TakePoints();
            engine.CountAnswer(false);
        }
        m_host.RepaintNow();
        return;
    }

    engine.AddPoints();
    engine.CountAnswer(true);
    engine.StorePoints();
    m_revealed = true;
    m_answered = true;
    m_host.RepaintNow();
    m_host.AnswerFeedback();
    engine.NextRecord(1);
}

void CChoiceExercise::RightAtOnce() {
    // Nothing to choose from: the showing counts as right, without statistics.
    CLessonEngine& engine = m_host.Doc().engine;
    m_options.clear();
    engine.AddPoints();
    engine.StorePoints();
    engine.NextRecord(1);
}
