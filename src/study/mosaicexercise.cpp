#include "mosaicexercise.h"

#include "dpi.h"
#include "exercisehost.h"
#include "textbox.h"
#include "textstyle.h"
#include "zkdoc.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMaxPairs = 10;
constexpr uint8_t kAnswerVariants = 0x01;
constexpr int kCellMargin = 2;
constexpr int kDividerGrip = 7;

bool SameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

int CMosaicExercise::PairRecord(int i) const {
    return i >= 0 && i < PairCount() ? m_pairs[size_t(i)].record : -1;
}

QString CMosaicExercise::PairWord(int i) const {
    return i >= 0 && i < PairCount() ? m_pairs[size_t(i)].word : QString();
}

QString CMosaicExercise::PairTranslation(int i) const {
    return i >= 0 && i < PairCount() ? m_pairs[size_t(i)].translation : QString();
}

bool CMosaicExercise::PairMatched(int i) const {
    return i >= 0 && i < PairCount() && m_pairs[size_t(i)].matched;
}

QRect CMosaicExercise::WordCell(int i) const {
    if (i < 0 || i >= PairCount())
        return QRect();
    return QRect(m_area.left(), m_pairs[size_t(i)].wordTop, m_divider - m_area.left(), m_row);
}

QRect CMosaicExercise::TranslationCell(int i) const {
    if (i < 0 || i >= PairCount())
        return QRect();
    return QRect(m_divider, m_pairs[size_t(i)].translationTop, m_area.right() - m_divider + 1,
                 m_row);
}

int CMosaicExercise::Threshold() const {
    const CZKDoc& doc = const_cast<CMosaicExercise*>(this)->m_host.Doc();
    const int level = std::clamp(doc.engine.CurrentLevel(), 1, 6);
    return doc.settings.prefs.levelSet.thresholds[size_t(level - 1)];
}

void CMosaicExercise::Load(int record) {
    CDictDatabase& db = m_host.Doc().db;
    db.currentRecord = uint16_t(record);
    db.ReadRecord(record);
}

int CMosaicExercise::RowHeight(QPainter& painter) const {
    const QPaintDevice& device = *painter.device();
    int tallest = 0;
    for (const int field : {1, 3}) {
        CTextBox probe;
        probe.ApplyStyle(m_host.Style(field));
        const QFontMetrics metrics(probe.Font(device.logicalDpiY()), &device);
        tallest = std::max(tallest, metrics.height());
    }
    return 2 * tallest + 3;
}

bool CMosaicExercise::Layout(QPainter& painter, const QRect& area) {
    CZKDoc& doc = m_host.Doc();
    CDictDatabase& db = doc.db;
    CLessonEngine& engine = doc.engine;
    m_pairs.clear();
    m_pickSide = NoSide;
    m_pick = -1;
    m_matched = 0;
    m_selection = -1;
    m_info.clear();
    m_area = area;
    m_current = db.currentRecord;
    m_divider = std::clamp(doc.settings.prefs.mosaicDivider, area.left() + 1,
                           std::max(area.left() + 1, area.right() - 1));

    if (db.flags() & kAnswerVariants)
        return false;

    // The learnable entries of the block, from the current record onward.
    const int threshold = Threshold();
    const int active = engine.ActiveCount();
    const int from = std::max(0, engine.BlockPosition(uint32_t(m_current)));
    int learnable = 0;
    std::vector<int> following; // learnable entries after the current record
    for (int step = 0; step < active; ++step) {
        const int record = int(engine.BlockEntry((from + step) % active));
        if (db.GetPoints(record) >= threshold)
            continue;
        ++learnable;
        if (record != m_current)
            following.push_back(record);
    }
    const int atOrAbove = active - learnable;

    m_row = RowHeight(painter);
    int n = std::min({kMaxPairs, learnable, (area.height() - m_row) / m_row,
                      db.RecordCount() - atOrAbove - int(db.blockStart)});
    n = std::min(n, int(following.size()) + 1);
    if (n <= 1)
        return false;

    // Spare height goes to the rows; what is left centres them.
    const int rows = n + 1; // the pairs and the information line
    if (area.height() > m_row * rows)
        m_row += (area.height() - m_row * rows) / rows;
    const int top = area.top() + (area.height() - m_row * rows) / 2;

    m_pairs.resize(size_t(n));
    std::vector<bool> taken(size_t(n), false);
    for (int i = 0; i < n; ++i) {
        Pair& pair = m_pairs[size_t(i)];
        pair.record = i == 0 ? m_current : following[size_t(i - 1)];
        Load(pair.record);
        pair.word = db.record.field1;
        pair.phonetics = db.record.field2;
        pair.translation = db.record.field3;
        pair.wordTop = top + i * m_row;
        int row = int(engine.RandomUpTo(uint32_t(n - 1)));
        // Draws that keep hitting taken rows give way to the first free one.
        for (int tries = 0; taken[size_t(row)]; ++tries)
            row = tries < 8 * n ? int(engine.RandomUpTo(uint32_t(n - 1))) : (row + 1) % n;
        taken[size_t(row)] = true;
        pair.translationTop = top + row * m_row;
    }
    Load(m_current);
    m_infoRect = QRect(area.left(), top + n * m_row, area.width(), m_row);
    return true;
}

void CMosaicExercise::RightAtOnce() {
    // A single pair is no Mosaic: the showing counts as right, without
    // statistics.
    CLessonEngine& engine = m_host.Doc().engine;
    m_pairs.clear();
    engine.AddPoints();
    engine.StorePoints();
    engine.NextRecord(1);
}

void CMosaicExercise::Paint(QPainter& painter, const QRect& area) {
    CShowingFlags& flags = m_host.Doc().engine.Flags();
    if (flags.firstDraw) {
        flags.firstDraw = false;
        if (!Layout(painter, area)) {
            RightAtOnce();
            return;
        }
    }
    painter.fillRect(QRect(area.left(), area.top(), m_divider - area.left(), area.height()),
                     CTextBox::Colour(m_host.Style(1).backColour));
    painter.fillRect(QRect(m_divider, area.top(), area.right() - m_divider + 1, area.height()),
                     CTextBox::Colour(m_host.Style(3).backColour));
    for (int i = 0; i < PairCount(); ++i) {
        if (m_pairs[size_t(i)].matched)
            continue;
        DrawCell(painter, i, WordSide);
        DrawCell(painter, i, TranslationSide);
    }
    CTextBox info(m_info, m_infoRect);
    info.ApplyStyle(m_host.Style(2));
    info.Draw(painter);
    // The divider: two lines 2 pixels apart over the rows.
    painter.save();
    painter.setPen(Qt::black);
    for (const int x : {m_divider - 1, m_divider + 1})
        painter.drawLine(x, area.top(), x, m_infoRect.top() - 1);
    painter.restore();
}

bool CMosaicExercise::NearDivider(const QPoint& point) const {
    return !m_pairs.empty() && !m_host.Doc().engine.Flags().firstDraw &&
           std::abs(point.x() - m_divider) < kDividerGrip;
}

void CMosaicExercise::DragDivider(int x) {
    const int dpi = m_host.DpiX();
    const int leftmost = m_area.left() + CDpi::Scale(20, dpi);
    const int rightmost = m_area.right() - CDpi::Scale(20, dpi);
    int divider = x - 2;
    if (x < m_area.left() + CDpi::Scale(22, dpi))
        divider = leftmost;
    if (x > rightmost)
        divider = rightmost;
    m_divider = divider;
    m_host.Doc().settings.prefs.mosaicDivider = divider;
}

void CMosaicExercise::DrawCell(QPainter& painter, int pair, Side side) const {
    const Pair& p = m_pairs[size_t(pair)];
    const bool word = side == WordSide;
    CTextBox box(word ? p.word : p.translation, word ? WordCell(pair) : TranslationCell(pair));
    box.ApplyStyle(m_host.Style(word ? 1 : 3));
    box.SetMargins(kCellMargin, kCellMargin, kCellMargin, kCellMargin);
    box.inverted = m_pickSide == side && m_pick == pair;
    box.Draw(painter);
}

int CMosaicExercise::CellAt(Side side, const QPoint& point) const {
    for (int i = 0; i < PairCount(); ++i) {
        if (m_pairs[size_t(i)].matched)
            continue;
        const QRect cell = side == WordSide ? WordCell(i) : TranslationCell(i);
        if (cell.contains(point))
            return i;
    }
    return -1;
}

void CMosaicExercise::Tap(const QPoint& point) {
    if (m_host.Doc().engine.Flags().firstDraw || m_pairs.empty() || !m_area.contains(point))
        return;
    const Side side = point.x() < m_divider ? WordSide : TranslationSide;
    const int cell = CellAt(side, point);
    if (cell < 0)
        return;
    if (m_pickSide == NoSide) {
        Pick(side, cell);
    } else if (side == m_pickSide) {
        if (cell == m_pick) {
            m_pickSide = NoSide;
            m_pick = -1;
        } else {
            Pick(side, cell);
        }
    } else {
        Judge(cell);
    }
}

void CMosaicExercise::Pick(Side side, int pair) {
    CZKDoc& doc = m_host.Doc();
    const Pair& p = m_pairs[size_t(pair)];
    m_pickSide = side;
    m_pick = pair;
    doc.engine.Flags().firstTry = true;
    if (side == WordSide) {
        if (doc.settings.prefs.useSoundPack) {
            Load(p.record);
            m_host.PlayField(1);
            Load(m_current);
        }
        m_info = p.phonetics.isEmpty() ? p.word : p.phonetics;
    } else {
        m_info = p.translation;
    }
}

void CMosaicExercise::Judge(int tapped) {
    CZKDoc& doc = m_host.Doc();
    CLessonEngine& engine = doc.engine;
    CDictDatabase& db = doc.db;
    Pair& picked = m_pairs[size_t(m_pick)];
    Pair& other = m_pairs[size_t(tapped)];

    // Equal texts make a right pair, unless the fields are swapped: then only
    // the pair's own cell is right.
    bool right;
    if (db.swapFields)
        right = tapped == m_pick;
    else if (m_pickSide == WordSide)
        right = SameText(picked.translation, other.translation);
    else
        right = SameText(picked.word, other.word);

    Load(picked.record);
    if (!right) {
        if (engine.Flags().firstTry) {
            engine.TakePoints();
            engine.CountAnswer(false);
            // The record goes back out of the cache: its loss is stored now.
            engine.StorePoints();
        }
        Load(m_current);
        return;
    }

    engine.Flags().firstTry = false;
    engine.AddPoints();
    engine.CountAnswer(true);
    // A record already at the level's threshold gains nothing more here.
    if (db.record.points >= Threshold())
        db.record.workingPoints = db.record.points;
    engine.StorePoints();
    engine.SettleAnswer();

    // The cells tapped are the ones that go: a pair with the same text gives
    // its cell in the tapped column to the picked pair.
    if (tapped != m_pick) {
        if (m_pickSide == WordSide)
            std::swap(picked.translationTop, other.translationTop);
        else
            std::swap(picked.wordTop, other.wordTop);
    }
    m_info = QStringLiteral("%1=%2").arg(picked.word, picked.translation);
    m_host.PlayField(1);
    picked.matched = true;
    ++m_matched;
    m_pickSide = NoSide;
    m_pick = -1;
    Load(m_current);
    if (m_matched == PairCount())
        engine.NextRecord(0);
}
