/*
 * Steps through the dictionary's records on a timer, within a range or one category. Whether the
 * cycle runs is read from the engine's state, while the pause flag, the tick counter and the
 * record to return to are kept here. OnTick() only counts and reports; loading the next card is
 * left to ChooseNext(), which asks NextIndex() for the record and restarts the counter.
 */
#include "automoving.h"

#include "dictcontext.h"
#include "dictdatabase.h"
#include "lessonengine.h"
#include "lessonobserver.h"
#include "settings.h"

#include <algorithm>

CAutomoving::CAutomoving(CDictDatabase& db, CDictContext& dict, CSettings& settings,
                         CLessonEngine& engine)
    : m_db(db), m_dict(dict), m_settings(settings), m_engine(engine) {}

bool CAutomoving::Running() const {
    return m_engine.State() == CLessonEngine::Automoving;
}

uint32_t CAutomoving::To() const {
    const int n = m_db.RecordCount();
    if (n <= 0)
        return 0;
    // A range stored for a larger dictionary ends at this one's last record.
    return std::min<uint32_t>(m_settings.cycleTo, uint32_t(n - 1));
}

uint32_t CAutomoving::From() const {
    // Capped by To(), so the range is never inverted: with 50 records a stored 80..120 becomes
    // 49..49.
    return std::min(m_settings.cycleFrom, To());
}

bool CAutomoving::Start() {
    if (!m_db.IsOpen() || m_db.RecordCount() == 0)
        return false;
    m_savedRecord = m_db.currentRecord;
    // The cycle steps from the range's last record, so it begins at the first
    // (in category mode, at the first record of the category after it).
    m_db.currentRecord = uint16_t(To());
    // With the range 0..9 in order, the step from 9 reaches 10, which is past the end and wraps to
    // 0.
    m_cardTicks = 0;
    m_paused = false;
    m_engine.SetState(CLessonEngine::Automoving);
    m_engine.NextRecord(0);
    return true;
}

void CAutomoving::RestoreSavedRecord() {
    // The saved index is checked again because it may not exist in the dictionary open now.
    if (m_db.IsOpen() && m_savedRecord < m_db.RecordCount()) {
        m_db.currentRecord = m_savedRecord;
        m_db.ReadRecord(m_savedRecord);
    }
}

void CAutomoving::Stop() {
    m_paused = false;
    m_engine.SetState(CLessonEngine::None);
    // The saved record goes back before the engine steps, so that the lesson continues from it and
    // not from the last card.
    RestoreSavedRecord();
    m_engine.NextRecord(0);
}

bool CAutomoving::Accepted(uint32_t index, uint8_t category) {
    uint8_t recordCategory = 0;
    uint8_t points = 0;
    m_db.GetCategoryAndPoints(int(index), recordCategory, points);
    if (category != 0 && recordCategory != category)
        return false;
    // The points limit counts only when cycleNotStudied is set; a record exactly at the threshold
    // is already refused.
    return !m_settings.cycleNotStudied || points < m_settings.prefs.levelSet.thresholds[5];
}

uint32_t CAutomoving::NextIndex(uint32_t start) {
    const uint32_t n = uint32_t(std::max(0, m_db.RecordCount()));
    if (n == 0)
        return 0;
    const uint8_t category = m_settings.cycleCategory;
    const bool random = m_settings.cycleRandom != 0;
    const uint32_t from = From();
    const uint32_t to = To();
    uint32_t cur = start;
    // Every record is looked at within n + 1 steps in order; random steps get
    // a generous bound, so a start outside the range cannot loop for ever.
    const uint64_t limit = 8 * uint64_t(n) + 8;
    for (uint64_t steps = 0; steps < limit; ++steps) {
        if (category == 0) {
            if (!random || to <= from) {
                ++cur;
            } else {
                cur += m_engine.RandomUpTo(to - from);
                if (cur > to)
                    cur = cur + 2 * from - to;
                if (cur == start)
                    ++cur;
            }
            if (cur > to || cur < from)
                cur = from;
        } else {
            if (!random) {
                ++cur;
            } else {
                cur += m_engine.RandomUpTo(n - 1);
                if (cur >= n)
                    cur = cur - n + 1;
                if (cur == start)
                    ++cur;
            }
            if (cur >= n)
                cur = 0;
        }
        // Coming back to start means that a full round in order found no other accepted record, so
        // start is returned even if it is not accepted itself.
        if (Accepted(cur, category) || cur == start)
            return cur;
    }
    // Reached when the step limit runs out; a start that is no valid index gives 0.
    return start < n ? start : 0;
}

void CAutomoving::ChooseNext() {
    const uint32_t next = NextIndex(m_db.currentRecord);
    m_db.currentRecord = uint16_t(next);
    m_db.ReadRecord(int(next));
    m_cardTicks = 0;
    if (CLessonObserver* observer = m_engine.Observer()) {
        // The flag is set from the record just read, and before the redraw.
        m_engine.Flags().pictureFound = observer->FindPicture();
        observer->Redraw();
    }
}

int CAutomoving::Duration() const {
    const int delay = std::max<int>(1, m_settings.cycleDelay);
    return m_settings.cycleMode == FullCard ? delay : 2 * delay;
}

bool CAutomoving::SecondHalf() const {
    return m_settings.cycleMode != FullCard &&
           m_cardTicks >= std::max<int>(1, m_settings.cycleDelay);
}

CAutomoving::Tick CAutomoving::OnTick() {
    if (!Running())
        return Tick::Ended;
    if (m_paused)
        return Tick::Idle;
    ++m_cardTicks;
    if (m_cardTicks < Duration()) {
        const int delay = std::max<int>(1, m_settings.cycleDelay);
        // With a delay of 4 in a two-part mode, ticks 1 to 3 wait, 4 reveals, 5 to 7 wait and 8
        // asks for the next card.
        return m_settings.cycleMode != FullCard && m_cardTicks == delay ? Tick::Reveal : Tick::Wait;
    }
    return Tick::Next;
}

QString CAutomoving::ScoreText() const {
    if (m_settings.cycleCategory != 0)
        return m_dict.categories.value(m_settings.cycleCategory);
    return QStringLiteral("(%1,%2)").arg(From() + 1).arg(To() + 1);
}

QString CAutomoving::ProgressText() const {
    return QString::number(int(m_db.currentRecord) + 1);
}
