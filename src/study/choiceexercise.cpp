#include "choiceexercise.h"

#include "exercisehost.h"
#include "stringtable.h"
#include "textbox.h"
#include "textstyle.h"
#include "zkdoc.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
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
    return i >= 0 && i < OptionCount() ? m_showing.options[size_t(i)].shown : QString();
}

QRect CChoiceExercise::OptionBand(int i) const {
    if (i < 0 || i >= OptionCount() || size_t(i + 1) >= m_tops.size())
        return QRect();
    return QRect(m_area.left(), m_tops[size_t(i)], m_area.width(),
                 m_tops[size_t(i + 1)] - m_tops[size_t(i)]);
}

bool CChoiceExercise::OptionStruck(int i) const {
    return i >= 0 && i < OptionCount() && m_showing.options[size_t(i)].struck;
}

bool CChoiceExercise::Variants() const {
    return (m_host.Doc().db.flags() & kAnswerVariants) != 0;
}

CChoiceExercise::Heights CChoiceExercise::Measure(const QPaintDevice& device,
                                                  const QRect& area) const {
    Heights h;
    CTextBox first;
    CTextBox second;
    bool hasSecond = false;
    PromptBoxes(first, second, hasSecond, false);
    first.rect = area;
    second.rect = area;
    h.prompt = first.Measure(device).height();
    h.second = hasSecond ? second.Measure(device).height() : 0;
    CTextBox probe;
    probe.ApplyStyle(m_host.Style(AnswerField()));
    h.option = QFontMetrics(probe.Font(device.logicalDpiY()), &device).height();
    return h;
}

int CChoiceExercise::Gap(const Heights& h, const QRect& area, int n) {
    const int lines = h.second > 0 ? 1 : 0;
    return (area.height() - h.prompt - h.second - n * 2 * h.option) / (n + 2 + lines);
}

void CChoiceExercise::Begin(const QRect& area) {
    CZKDoc& doc = m_host.Doc();
    m_showing = CChoiceShowing();
    m_tops.clear();
    int n = std::min(kMaxOptions, doc.db.RecordCount());
    QStringList variants;
    if (Variants()) {
        // A word cannot be chosen among variants of its translation.
        if (AnswerField() == 1) {
            RightAtOnce();
            return;
        }
        variants = doc.db.record.field3.split(u'|');
        n = int(variants.size());
    }
    // As many options as leave a positive gap around the prompt lines and
    // the options, but always two when there are two to choose from: a
    // window too small for them squeezes the options rather than answering
    // for the learner.
    const Heights heights = Measure(*m_host.Window(), area);
    while (n > 2 && Gap(heights, area, n) <= 0)
        --n;
    if (n <= 1) {
        RightAtOnce();
        return;
    }
    ChooseOptions(n, variants);
    CShowingFlags& flags = doc.engine.Flags();
    if (flags.soundPending && PronounceFirst()) {
        flags.soundPending = false;
        m_host.PlayFieldAnyway(1);
    }
}

void CChoiceExercise::Reload() {
    // The options keep their places and marks and take the texts as read now.
    CZKDoc& doc = m_host.Doc();
    const CDictRecord& record = doc.db.record;
    const QStringList variants = Variants() ? record.field3.split(u'|') : QStringList();
    int nextVariant = 1;
    for (int i = 0; i < OptionCount(); ++i) {
        CChoiceShowing::Option& option = m_showing.options[size_t(i)];
        if (i == m_showing.correct) {
            option.word = record.field1;
            option.translation = record.field3;
            option.shown = !variants.isEmpty()  ? variants.first()
                           : AnswerField() == 3 ? record.field3
                                                : record.field1;
        } else if (option.record < 0) {
            option.word = record.field1;
            option.translation = variants.value(nextVariant++);
            option.shown = option.translation;
        } else {
            ReadTexts(option.record, option);
            option.shown = AnswerField() == 3 ? option.translation : option.word;
        }
    }
}

void CChoiceExercise::Place(const QPaintDevice& device, const QRect& area) {
    const int n = OptionCount();
    const Heights heights = Measure(device, area);
    m_area = area;
    m_hasSecond = heights.second > 0;
    CTextBox probe;
    probe.ApplyStyle(m_host.Style(AnswerField()));
    m_optionSize = probe.size;
    m_tops.assign(size_t(n + 1), 0);
    m_widths.assign(size_t(n), 0);
    const int gap = Gap(heights, area, n);
    int optionsTop = 0;
    int band = 0;
    if (gap > 0) {
        const int promptBottom = area.top() + gap + heights.prompt + gap / 2;
        optionsTop = promptBottom + (m_hasSecond ? gap / 2 + heights.second + gap / 2 : 0);
        m_promptRect = QRect(area.left(), area.top(), area.width(), promptBottom - area.top());
        m_secondRect = QRect(area.left(), promptBottom, area.width(), optionsTop - promptBottom);
        band = 2 * heights.option + gap;
    } else {
        // A window smaller than the one the showing was dealt for (or one
        // with no room for two full options): the same options share the
        // height there is. The prompt lines take at most half of it, the
        // options the rest in equal bands, their font made smaller until a
        // line fits in a band.
        int prompt = heights.prompt;
        int second = heights.second;
        const int promptRoom = area.height() / 2;
        if (prompt + second > promptRoom) {
            prompt = promptRoom * prompt / (prompt + second);
            second = promptRoom - prompt;
        }
        const int promptBottom = area.top() + prompt;
        optionsTop = promptBottom + second;
        m_promptRect = QRect(area.left(), area.top(), area.width(), prompt);
        m_secondRect = QRect(area.left(), promptBottom, area.width(), second);
        band = std::max(1, (area.top() + area.height() - optionsTop) / std::max(1, n));
        while (m_optionSize > 1 &&
               QFontMetrics(OptionBox(QString(), QRect()).Font(device.logicalDpiY()), &device)
                       .height() > band - 1)
            --m_optionSize;
    }
    const QFontMetrics metrics(OptionBox(QString(), QRect()).Font(device.logicalDpiY()), &device);
    for (int i = 0; i <= n; ++i)
        m_tops[size_t(i)] = optionsTop + i * band;
    for (int i = 0; i < n; ++i)
        m_widths[size_t(i)] = metrics.horizontalAdvance(m_showing.options[size_t(i)].shown) + 4;
}

CTextBox CChoiceExercise::OptionBox(const QString& text, const QRect& rect) const {
    CTextBox box(text, rect);
    box.ApplyStyle(m_host.Style(AnswerField()));
    box.size = m_optionSize;
    return box;
}

void CChoiceExercise::Paint(QPainter& painter, const QRect& area) {
    if (OptionCount() == 0)
        return;
    Place(*painter.device(), area);
    const CShowingFlags& flags = m_host.Doc().engine.Flags();
    // Without a sound to hear, the audio prompt is shown so that the exercise
    // can still be done.
    const bool revealed = !Audio() || m_showing.revealed || !flags.audioPlayed;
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

void CChoiceExercise::ReadTexts(int record, CChoiceShowing::Option& option) const {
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

    int& correct = m_showing.correct;
    std::vector<CChoiceShowing::Option>& options = m_showing.options;
    correct = int(engine.RandomUpTo(uint32_t(n - 1)));
    options.assign(size_t(n), CChoiceShowing::Option());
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
        CChoiceShowing::Option& option = options[size_t(i)];
        if (i == correct) {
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
        if (j == i || i == correct || j == correct)
            continue;
        std::swap(options[size_t(i)], options[size_t(j)]);
    }
}

void CChoiceExercise::DrawOption(QPainter& painter, int i) const {
    const CChoiceShowing::Option& option = m_showing.options[size_t(i)];
    const int width = m_widths[size_t(i)];
    const CTextStyle style = m_host.Style(AnswerField());
    const QRect band = OptionBand(i);
    const bool inverted = m_showing.answered && i == m_showing.correct;
    const bool variants = Variants();

    CTextBox box = OptionBox(option.shown, band.adjusted(0, 1, 0, 0));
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
        const int left = text.left() + (text.width() - width) / 2;
        const int lines = m_host.DpiX() >= 192 ? 3 : 1;
        painter.setPen(CTextBox::Colour(style.textColour));
        for (int k = 0; k < lines; ++k) {
            const int at = y + k - lines / 2;
            painter.drawLine(left, at, left + width - 1, at);
        }
    }
    if (i == m_showing.selection) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(band.adjusted(1, 1, -2, -2));
    }
    painter.restore();
}

int CChoiceExercise::TargetAt(const QPoint& point) const {
    for (int i = 0; i < OptionCount(); ++i)
        if (OptionBand(i).contains(point))
            return i;
    return -1;
}

void CChoiceExercise::Tap(const QPoint& point) {
    if (m_showing.answered)
        return;
    // A showing right at once whose points could not be stored: a tap
    // tries again.
    if (m_showing.atOnce) {
        RightAtOnce();
        return;
    }
    const int i = TargetAt(point);
    if (i >= 0)
        Judge(i);
}

void CChoiceExercise::KeyAction(int action) {
    const int n = OptionCount();
    switch (action) {
    case 1:
    case 2:
        if (n == 0 || m_showing.answered)
            return;
        if (m_showing.selection < 0 || m_showing.selection >= n)
            m_showing.selection = action == 1 && UpStartsAtLast() ? n - 1 : 0;
        else
            m_showing.selection = (m_showing.selection + (action == 1 ? n - 1 : 1)) % n;
        m_host.RepaintNow();
        break;
    case 3:
        if (m_showing.selection >= 0 && m_showing.selection < n && !m_showing.answered)
            Judge(m_showing.selection);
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
    CChoiceShowing::Option& option = m_showing.options[size_t(i)];

    // A distractor with the same text as the answer is as good as the answer,
    // unless only the position tells them apart.
    bool right;
    if (Variants() || doc.db.swapFields)
        right = i == m_showing.correct;
    else if (AnswerField() == 3)
        right = SameText(option.translation, record.field3);
    else
        right = SameText(option.word, record.field1);

    if (!right) {
        m_showing.selection = i;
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
    if (!StoreAnswer(Count::Right))
        return;
    m_showing.revealed = true;
    m_showing.answered = true;
    m_host.RepaintNow();
    m_host.AnswerFeedback();
    engine.NextRecord(1);
}

void CChoiceExercise::RightAtOnce() {
    // Nothing to choose from: the showing counts as right, without statistics.
    CLessonEngine& engine = m_host.Doc().engine;
    m_showing = CChoiceShowing();
    m_showing.atOnce = true;
    engine.AddPoints();
    if (!StoreAnswer(Count::None))
        return;
    engine.NextRecord(1);
}
