/*
 * Runs a matching exercise in which words are paired with shuffled translations. Begin deals the
 * pairs into m_showing with copies of their texts, Paint lays them out through Place and draws the
 * unmatched cells, and Tap turns a point into a pick or, in the opposite column, into a call of
 * Judge. Hit tests use the geometry left by the last Place. Reading a pair's record replaces the
 * database's current one, so the methods that do it load m_showing.current again before they
 * finish. Keys move a separate selection and reach Pick and Judge through Tap.
 */
#include "mosaicexercise.h"

#include "dpi.h"
#include "exercisehost.h"
#include "textbox.h"
#include "textstyle.h"
#include "zkdoc.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace {

// Besides limiting the deal, this is the base of the target codes that TargetAt builds and Tap
// takes apart, so a pair index has to stay below it.
constexpr int kMaxPairs = 10;
constexpr uint8_t kAnswerVariants = 0x01;
constexpr int kCellMargin = 2;
constexpr int kDividerGrip = 7;

bool SameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

int CMosaicExercise::PairRecord(int i) const {
    return i >= 0 && i < PairCount() ? m_showing.pairs[size_t(i)].record : -1;
}

QString CMosaicExercise::PairWord(int i) const {
    return i >= 0 && i < PairCount() ? m_showing.pairs[size_t(i)].word : QString();
}

QString CMosaicExercise::PairTranslation(int i) const {
    return i >= 0 && i < PairCount() ? m_showing.pairs[size_t(i)].translation : QString();
}

bool CMosaicExercise::PairMatched(int i) const {
    return i >= 0 && i < PairCount() && m_showing.pairs[size_t(i)].matched;
}

QRect CMosaicExercise::WordCell(int i) const {
    if (i < 0 || i >= PairCount())
        return QRect();
    return QRect(m_area.left(), m_top + m_showing.pairs[size_t(i)].wordRow * m_row,
                 m_divider - m_area.left(), m_row);
}

QRect CMosaicExercise::TranslationCell(int i) const {
    if (i < 0 || i >= PairCount())
        return QRect();
    // QRect::right() is the last column inside the rectangle, hence the + 1: with a divider at 100
    // and a right edge of 199 the cell is 100 pixels wide.
    return QRect(m_divider, m_top + m_showing.pairs[size_t(i)].translationRow * m_row,
                 m_area.right() - m_divider + 1, m_row);
}

int CMosaicExercise::Threshold() const {
    const CZKDoc& doc = const_cast<CMosaicExercise*>(this)->m_host.Doc();
    // The clamp keeps level - 1 within 0..5 for the array access, whatever level the engine
    // reports.
    const int level = std::clamp(doc.engine.CurrentLevel(), 1, 6);
    return doc.settings.prefs.levelSet.thresholds[size_t(level - 1)];
}

// Moves the database to the record and fills db.record from it. The previous contents are lost, so
// callers copy the texts they need and then load the showing's own record again.
void CMosaicExercise::Load(int record) {
    CDictDatabase& db = m_host.Doc().db;
    db.currentRecord = uint16_t(record);
    db.ReadRecord(record);
}

// Takes the taller font of the word and translation styles and leaves room for two lines of it
// plus 3 pixels; a font height of 15 gives a row of 33.
int CMosaicExercise::RowHeight(const QPaintDevice& device) const {
    int tallest = 0;
    for (const int field : {1, 3}) {
        CTextBox probe;
        probe.ApplyStyle(m_host.Style(field));
        const QFontMetrics metrics(probe.Font(device.logicalDpiY()), &device);
        tallest = std::max(tallest, metrics.height());
    }
    return 2 * tallest + 3;
}

void CMosaicExercise::Begin(const QRect& area) {
    CZKDoc& doc = m_host.Doc();
    CDictDatabase& db = doc.db;
    CLessonEngine& engine = doc.engine;
    // The old showing is dropped before anything else, but current is set at once because
    // RightAtOnce and the closing Load both read it.
    m_showing = CMosaicShowing();
    m_showing.current = db.currentRecord;
    const int current = m_showing.current;

    if (db.flags() & kAnswerVariants) {
        RightAtOnce();
        return;
    }

    // The learnable entries of the block, from the current record onward.
    const int threshold = Threshold();
    const int active = engine.ActiveCount();
    // The walk starts at the current record's place in the block and wraps round, so following
    // lists the records that come after it first. A negative position starts at 0, and an empty
    // block skips the loop and its modulo.
    const int from = std::max(0, engine.BlockPosition(uint32_t(current)));
    int learnable = 0;
    std::vector<int> following; // learnable entries after the current record
    for (int step = 0; step < active; ++step) {
        const int record = int(engine.BlockEntry((from + step) % active));
        if (db.GetPoints(record) >= threshold)
            continue;
        ++learnable;
        if (record != current)
            following.push_back(record);
    }
    // Entries that already have the points for the level; they are not dealt and also lower the
    // record limit on n below.
    const int atOrAbove = active - learnable;

    const int row = RowHeight(*m_host.Window());
    // The rows that fit, but always two when there are two pairs to deal:
    // a window too small for them squeezes the rows rather than answering
    // for the learner.
    int n = std::min({kMaxPairs, learnable, std::max(2, (area.height() - row) / row),
                      db.RecordCount() - atOrAbove - int(db.blockStart)});
    // Pair 0 is the current record and the others come from following, so this bound keeps the
    // index i - 1 valid even when current itself was not counted as learnable.
    n = std::min(n, int(following.size()) + 1);
    if (n <= 1) {
        RightAtOnce();
        return;
    }

    m_showing.pairs.resize(size_t(n));
    std::vector<bool> taken(size_t(n), false);
    for (int i = 0; i < n; ++i) {
        Pair& pair = m_showing.pairs[size_t(i)];
        pair.record = i == 0 ? current : following[size_t(i - 1)];
        Load(pair.record);
        pair.word = db.record.field1;
        pair.phonetics = db.record.field2;
        pair.translation = db.record.field3;
        pair.wordRow = i;
        // The result is used directly as a row index, so it has to lie in 0..n - 1. When pair i is
        // dealt only i rows are taken, so a free one exists and the stepping after 8 * n draws
        // must reach it. Each translation row is thus given out once.
        int r = int(engine.RandomUpTo(uint32_t(n - 1)));
        // Draws that keep hitting taken rows give way to the first free one.
        for (int tries = 0; taken[size_t(r)]; ++tries)
            r = tries < 8 * n ? int(engine.RandomUpTo(uint32_t(n - 1))) : (r + 1) % n;
        taken[size_t(r)] = true;
        pair.translationRow = r;
    }
    Load(current);
}

void CMosaicExercise::Reload() {
    // Every pair takes its record's texts as read now; matches and picks stay.
    CDictDatabase& db = m_host.Doc().db;
    // A showing that was right at once has no pairs, and returning here leaves the loaded record
    // alone.
    if (m_showing.pairs.empty())
        return;
    for (Pair& pair : m_showing.pairs) {
        Load(pair.record);
        pair.word = db.record.field1;
        pair.phonetics = db.record.field2;
        pair.translation = db.record.field3;
    }
    Load(m_showing.current);
}

// Sets the geometry that drawing and hit testing share, from the device's font metrics and the
// area. With 4 pairs there are 5 rows: at a row height of 30, an area 172 high has 22 spare
// pixels, so rows grow by 4 to 34 and the 2 left over move the top down by 1. An area 100 high
// gives rows of 20 instead.
void CMosaicExercise::Place(const QPaintDevice& device, const QRect& area) {
    const int n = PairCount();
    m_area = area;
    m_row = RowHeight(device);
    m_fullRow = m_row;
    // Spare height goes to the rows; what is left centres them. A window
    // smaller than the one the pairs were dealt for shares its height among
    // the same rows, and their texts are drawn smaller to match.
    const int rows = n + 1; // the pairs and the information line
    if (area.height() > m_row * rows)
        m_row += (area.height() - m_row * rows) / rows;
    else if (area.height() < m_row * rows)
        m_row = std::max(1, area.height() / rows);
    m_top = area.top() + std::max(0, (area.height() - m_row * rows) / 2);
    m_infoRect = QRect(area.left(), m_top + n * m_row, area.width(), m_row);
    // The upper bound is raised to the lower one in a very narrow area, since std::clamp needs
    // them in order. Only m_divider is limited here; the setting keeps its value and applies again
    // when the window is wider.
    m_divider = std::clamp(m_host.Doc().settings.prefs.mosaicDivider, area.left() + 1,
                           std::max(area.left() + 1, area.right() - 1));
}

int CMosaicExercise::Squeezed(int points) const {
    if (m_row >= m_fullRow || m_fullRow <= 0)
        return points;
    // Multiplying before dividing keeps the fraction: 12 points in a row of 20 instead of 30
    // become 12 * 20 / 30 = 8. Rows that were stretched leave the size as it is.
    return std::max(1, points * m_row / m_fullRow);
}

void CMosaicExercise::RightAtOnce() {
    // A single pair is no Mosaic: the showing counts as right, without
    // statistics.
    CLessonEngine& engine = m_host.Doc().engine;
    const int current = m_showing.current;
    // The showing is reset to one without pairs, so Paint draws nothing and TargetAt finds no
    // cell. The atOnce mark is set before the store, so it is still there for Tap when StoreAnswer
    // fails and NextRecord is not reached.
    m_showing = CMosaicShowing();
    m_showing.current = current;
    m_showing.atOnce = true;
    engine.AddPoints();
    if (!StoreAnswer(Count::None))
        return;
    engine.NextRecord(1);
}

// Lays out the rows anew on each call, then fills both columns over the full height before the
// cells. Matched pairs are skipped and so show as plain background.
void CMosaicExercise::Paint(QPainter& painter, const QRect& area) {
    if (m_showing.pairs.empty())
        return;
    Place(*painter.device(), area);
    painter.fillRect(QRect(area.left(), area.top(), m_divider - area.left(), area.height()),
                     CTextBox::Colour(m_host.Style(1).backColour));
    painter.fillRect(QRect(m_divider, area.top(), area.right() - m_divider + 1, area.height()),
                     CTextBox::Colour(m_host.Style(3).backColour));
    for (int i = 0; i < PairCount(); ++i) {
        if (m_showing.pairs[size_t(i)].matched)
            continue;
        DrawCell(painter, i, WordSide);
        DrawCell(painter, i, TranslationSide);
    }
    CTextBox info(m_showing.info, m_infoRect);
    info.ApplyStyle(m_host.Style(2));
    info.size = Squeezed(info.size);
    info.Draw(painter);
    painter.save();
    // The divider: two lines 2 pixels apart over the rows.
    painter.setPen(Qt::black);
    for (const int x : {m_divider - 1, m_divider + 1})
        painter.drawLine(x, area.top(), x, m_infoRect.top() - 1);
    // The cell selected by the keys: a black frame one pixel inside it.
    const QRect selected = SelectedCell();
    if (!selected.isNull()) {
        painter.setBrush(Qt::NoBrush);
        // The outline of drawRect reaches one pixel beyond the rectangle's width and height, so
        // the far edges go in by 2: a cell spanning 0..99 gets its frame at 1 and 98.
        painter.drawRect(selected.adjusted(1, 1, -2, -2));
    }
    painter.restore();
}

bool CMosaicExercise::NearDivider(const QPoint& point) const {
    return !m_showing.pairs.empty() && std::abs(point.x() - m_divider) < kDividerGrip;
}

// Stores the position in m_divider, so that the cells follow at once, and in the setting, from
// which the next Place takes it. The divider sits 2 pixels left of the pointer, which is why the
// left limit is tested at 22 scaled pixels while the divider stops at 20.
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
    const Pair& p = m_showing.pairs[size_t(pair)];
    const bool word = side == WordSide;
    CTextBox box(word ? p.word : p.translation, word ? WordCell(pair) : TranslationCell(pair));
    box.ApplyStyle(m_host.Style(word ? 1 : 3));
    box.size = Squeezed(box.size);
    box.SetMargins(kCellMargin, kCellMargin, kCellMargin, kCellMargin);
    box.inverted = m_showing.pickSide == side && m_showing.pick == pair;
    box.Draw(painter);
}

// Matched pairs are passed over, so their emptied cells no longer react to a tap.
int CMosaicExercise::CellAt(Side side, const QPoint& point) const {
    for (int i = 0; i < PairCount(); ++i) {
        if (m_showing.pairs[size_t(i)].matched)
            continue;
        const QRect cell = side == WordSide ? WordCell(i) : TranslationCell(i);
        if (cell.contains(point))
            return i;
    }
    return -1;
}

int CMosaicExercise::TargetAt(const QPoint& point) const {
    if (m_showing.pairs.empty() || !m_area.contains(point))
        return -1;
    const Side side = point.x() < m_divider ? WordSide : TranslationSide;
    const int cell = CellAt(side, point);
    // Side and pair are packed into one number: word cells give 10..19 and translation cells
    // 20..29. Translation cell 3 is 2 * 10 + 3 = 23, which Tap splits back into 23 / 10 = 2 and 23
    // % 10 = 3.
    return cell < 0 ? -1 : int(side) * kMaxPairs + cell;
}

void CMosaicExercise::Tap(const QPoint& point) {
    // A single pair whose points could not be stored: a tap tries again.
    if (m_showing.atOnce) {
        RightAtOnce();
        return;
    }
    const int target = TargetAt(point);
    if (target < 0)
        return;
    const Side side = Side(target / kMaxPairs);
    const int cell = target % kMaxPairs;
    // The first tap picks. A second one in the same column drops the pick if it hits the same cell
    // and moves it otherwise; in the opposite column it goes to Judge.
    if (m_showing.pickSide == NoSide) {
        Pick(side, cell);
    } else if (side == m_showing.pickSide) {
        if (cell == m_showing.pick) {
            m_showing.pickSide = NoSide;
            m_showing.pick = -1;
        } else {
            Pick(side, cell);
        }
    } else {
        Judge(cell);
    }
}

void CMosaicExercise::Pick(Side side, int pair) {
    CZKDoc& doc = m_host.Doc();
    const Pair& p = m_showing.pairs[size_t(pair)];
    m_showing.pickSide = side;
    m_showing.pick = pair;
    // Each pick starts a new try, as Judge takes points for a wrong pairing only while this flag
    // is set.
    doc.engine.Flags().firstTry = true;
    if (side == WordSide) {
        if (doc.settings.prefs.useSoundPack) {
            // The picked record is loaded just for the sound, then the showing's record is put
            // back.
            Load(p.record);
            m_host.PlayField(1);
            Load(m_showing.current);
        }
        m_showing.info = p.phonetics.isEmpty() ? p.word : p.phonetics;
    } else {
        m_showing.info = p.translation;
    }
}

// Judges the picked pair against the tapped cell of the other column and books the result on the
// picked pair's record, not on the tapped one. A wrong pairing leaves the pick in place, so the
// learner can tap another cell directly.
void CMosaicExercise::Judge(int tapped) {
    CZKDoc& doc = m_host.Doc();
    CLessonEngine& engine = doc.engine;
    CDictDatabase& db = doc.db;
    Pair& picked = m_showing.pairs[size_t(m_showing.pick)];
    Pair& other = m_showing.pairs[size_t(tapped)];

    // Equal texts make a right pair, unless the fields are swapped: then only
    // the pair's own cell is right.
    bool right;
    // Say two words share the translation "house": picking the first and tapping the second's cell
    // is right, because the texts are compared without regard to case. With swapped fields the
    // indexes must be equal.
    if (db.swapFields)
        right = tapped == m_showing.pick;
    else if (m_showing.pickSide == WordSide)
        right = SameText(picked.translation, other.translation);
    else
        right = SameText(picked.word, other.word);

    // Loaded before any points change, so that db.record below is the picked pair's record.
    Load(picked.record);
    if (!right) {
        if (engine.Flags().firstTry) {
            engine.TakePoints();
            // The record goes back out of the cache: its loss is stored now.
            // When that fails the try is not over: pairing again tries again.
            if (!StoreAnswer(Count::Wrong))
                engine.Flags().firstTry = true;
        }
        Load(m_showing.current);
        return;
    }

    engine.AddPoints();
    // A record already at the level's threshold gains nothing more here.
    if (db.record.points >= Threshold())
        db.record.workingPoints = db.record.points;
    if (!StoreAnswer(Count::Right)) {
        // The pair stays picked: pairing it again tries the write again.
        Load(m_showing.current);
        return;
    }
    // Reached only once the answer is stored; a failed write returns above with the pair unmatched
    // and the answer not settled.
    engine.Flags().firstTry = false;
    engine.SettleAnswer();

    // The cells tapped are the ones that go: a pair with the same text gives
    // its cell in the tapped column to the picked pair.
    if (tapped != m_showing.pick) {
        // Exchanging the rows keeps one pair per row in each column. The picked pair takes the
        // tapped cell and disappears with it, while the other pair moves to the cell left behind
        // and can still be matched.
        if (m_showing.pickSide == WordSide)
            std::swap(picked.translationRow, other.translationRow);
        else
            std::swap(picked.wordRow, other.wordRow);
    }
    m_showing.info = QStringLiteral("%1=%2").arg(picked.word, picked.translation);
    // Played while the picked record is still loaded, so it has to come before the Load of the
    // showing's record.
    m_host.PlayField(1);
    picked.matched = true;
    ++m_showing.matched;
    m_showing.pickSide = NoSide;
    m_showing.pick = -1;
    Load(m_showing.current);
    // The move to the next record comes last, when the match is entered and the showing's own
    // record is loaded again.
    if (m_showing.matched == PairCount())
        engine.NextRecord(0);
}

// Both columns hold one pair per row, so at most one unmatched pair can fit; -1 means that the
// row's cell is already matched.
int CMosaicExercise::PairInRow(Side side, int row) const {
    for (int i = 0; i < PairCount(); ++i) {
        const Pair& pair = m_showing.pairs[size_t(i)];
        if (!pair.matched && (side == WordSide ? pair.wordRow : pair.translationRow) == row)
            return i;
    }
    return -1;
}

// The selection is kept as a column and row, not as a pair. After its cell is matched this gives
// -1, so no frame is drawn until the selection moves on.
int CMosaicExercise::SelectedPair() const {
    if (m_showing.selectionSide == NoSide)
        return -1;
    return PairInRow(Side(m_showing.selectionSide), m_showing.selectionRow);
}

QRect CMosaicExercise::SelectedCell() const {
    const int pair = SelectedPair();
    if (pair < 0)
        return QRect();
    return m_showing.selectionSide == WordSide ? WordCell(pair) : TranslationCell(pair);
}

void CMosaicExercise::MoveSelection(int step) {
    const int n = PairCount();
    if (n == 0 || m_showing.matched == n)
        return;
    if (m_showing.selectionSide == NoSide) {
        // From none, any move selects the first cell of the word column.
        m_showing.selectionSide = WordSide;
        m_showing.selectionRow = -1;
        step = 1;
    }
    const Side side = Side(m_showing.selectionSide);
    int row = m_showing.selectionRow;
    for (int k = 0; k < n; ++k) {
        // Adding n keeps the remainder from going negative: with 4 rows, a step of -1 from row 0
        // gives (0 - 1 + 4) % 4 = 3. An unmatched pair is known to exist here, so n steps are
        // enough to find a cell.
        row = row < 0 ? 0 : (row + step + n) % n;
        if (PairInRow(side, row) >= 0)
            break;
    }
    m_showing.selectionRow = row;
}

void CMosaicExercise::SelectColumn(Side side) {
    const int n = PairCount();
    if (n == 0 || m_showing.matched == n)
        return;
    // The search begins with the same row in the new column, then goes down and wraps: from row 2
    // of 4 it tries 2, 3, 0, 1. With no selection yet it begins at row 0.
    const int from = std::max(0, m_showing.selectionRow);
    m_showing.selectionSide = side;
    for (int k = 0; k < n; ++k) {
        m_showing.selectionRow = (from + k) % n;
        if (PairInRow(side, m_showing.selectionRow) >= 0)
            return;
    }
}

void CMosaicExercise::ArrowRight() {
    if (m_showing.selectionSide == WordSide)
        SelectColumn(TranslationSide);
}

void CMosaicExercise::ArrowLeft() {
    if (m_showing.selectionSide != WordSide)
        SelectColumn(WordSide);
}

void CMosaicExercise::KeyAction(int action) {
    switch (action) {
    case 1:
        MoveSelection(-1);
        break;
    case 2:
        MoveSelection(1);
        break;
    case 3:
        SelectColumn(m_showing.selectionSide == WordSide ? TranslationSide : WordSide);
        break;
    case 4:
        // Enter goes through Tap with the middle of the selected cell, so keys and taps share the
        // same picking and judging. A null cell means there is nothing to press.
        if (const QRect cell = SelectedCell(); !cell.isNull())
            Tap(cell.center());
        break;
    case 5:
        m_host.RunMainCommand(CExerciseHost::NotToStudy);
        break;
    case 6:
        m_host.RunMainCommand(CExerciseHost::SoundRepeat);
        break;
    default:
        break;
    }
}
