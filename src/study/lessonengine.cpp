/*
 * Runs a lesson over an open dictionary: a block is filled with records still to study, and
 * NextRecord picks one of them and an exercise that fits its points. Start builds the block and
 * enters NextRecord; after a judged answer NextRecord first settles the points, which may learn
 * the record and take it out of the block. When no active entries are left, the block is closed
 * and the next one built. The active part is the block size less blockLearned, so a change to one
 * must keep the other in step.
 */
#include "lessonengine.h"

#include "clock.h"
#include "dictcontext.h"
#include "dictdatabase.h"
#include "filefailure.h"
#include "lessonobserver.h"
#include "profiles.h"
#include "prompter.h"
#include "random.h"
#include "repetitionlink.h"
#include "statisticslog.h"
#include "stringtable.h"
#include "studyprefs.h"

#include <algorithm>

namespace {
constexpr int kScoreText = 2002;
constexpr int kExerciseNameBase = 64009;
constexpr int kRepetitionPane = 65098;
constexpr int kAutomovingPane = 65108;
constexpr int kNoRepetitionProfile = 65107;

QString FormatC(QString format, std::initializer_list<QString> args) {
    // Fills %d and %s in order, as the string table's printf-style texts expect.
    for (const QString& arg : args) {
        const qsizetype d = format.indexOf(QStringLiteral("%d"));
        const qsizetype s = format.indexOf(QStringLiteral("%s"));
        // A missing marker gives -1, so the smaller index counts only when both are found.
        qsizetype at = d < 0 ? s : (s < 0 ? d : std::min(d, s));
        if (at < 0)
            break;
        format.replace(at, 2, arg);
    }
    return format.replace(QStringLiteral("%%"), QStringLiteral("%"));
}
} // namespace

CLessonEngine::CLessonEngine(const Services& services) : m_s(services) {}

// Level 0 gives 0, so that the score of level 1 starts from zero; levels above 6 share the last
// threshold.
int CLessonEngine::Threshold(int level) const {
    if (level <= 0)
        return 0;
    return m_s.prefs.levelSet.thresholds[size_t(std::min(level, 6) - 1)];
}

bool CLessonEngine::Considered(uint8_t category) const {
    return m_s.dict.selectedCategory == 0 || m_s.dict.selectedCategory == category;
}

// With a block size of 10 and 3 learned, positions 0 to 6 are active.
int CLessonEngine::ActiveCount() const {
    return std::max(0, m_block.Size() - int(m_s.db.blockLearned));
}

void CLessonEngine::ResizeBlock() {
    m_block.Resize(int(std::min<uint32_t>(m_s.prefs.levelSet.wordsInBlock, 65535)));
}

uint32_t CLessonEngine::RandomUpTo(uint32_t n) {
    const uint32_t r = m_s.random.Next();
    const uint32_t s = uint32_t(m_s.clock.Now().time().second());
    return (r + s) % (n + 1);
}

void CLessonEngine::Start() {
    if (!m_s.db.IsOpen()) {
        m_state = NoDictionary;
        if (m_observer)
            m_observer->Redraw();
        return;
    }
    ResizeBlock();
    m_recordLoaded = false;
    m_s.db.currentRecord = uint16_t(BuildBlock(m_s.db.currentRecord));
    m_state = None;
    NextRecord(0);
}

uint32_t CLessonEngine::BuildBlock(uint32_t preferred) {
    CDictDatabase& db = m_s.db;
    const int n = db.RecordCount();
    int want = std::min<int>(m_block.Capacity(), n);
    // Learned records take up places: with capacity 10 and 3 learned, 7 entries are sought. If
    // they would leave no place, the learned count restarts at 0.
    if (want > db.blockLearned)
        want -= db.blockLearned;
    else
        db.blockLearned = 0;

    const int last = LastThreshold();
    int found = 0;
    int learnedSeen = 0;
    for (int i = db.blockStart; i < n && found < want; ++i) {
        uint8_t category = 0;
        uint8_t points = 0;
        db.GetCategoryAndPoints(i, category, points);
        if (!Considered(category))
            continue;
        if (points < last)
            m_block.SetEntry(found++, uint32_t(i));
        else
            ++learnedSeen;
    }
    m_block.SetFound(found);
    m_block.SetSize(found + db.blockLearned);
    // The scan starts at blockStart and stops once the block is full, so it may miss learned
    // records; the count is therefore only raised here.
    db.learnedCount = uint16_t(std::max<int>(db.learnedCount, learnedSeen));
    const int pos = m_block.PositionOf(preferred, ActiveCount());
    return pos >= 0 ? preferred : m_block.Entry(0);
}

void CLessonEngine::NextRecord(int mode) {
    CDictDatabase& db = m_s.db;
    // Settling needs the level and record of the answered exercise, so it comes before a new
    // choice is made.
    if (mode != 0 && !SettleAnswer()) {
        // The answer could not be stored: the showing stays.
        if (m_observer)
            m_observer->Redraw();
        return;
    }
    for (;;) {
        if (m_observer)
            m_observer->PrepareNextShowing();
        if (!db.IsOpen()) {
            m_state = NoDictionary;
            break;
        }
        if (db.RecordCount() == 0) {
            m_state = NoRecords;
            break;
        }
        m_flags = CShowingFlags();
        m_previousState = m_state;
        // The automoving step chooses its own record, so nothing is chosen or redrawn here.
        // answerCounted is already set, which makes CountAnswer ignore this showing.
        if (m_previousState == Automoving) {
            m_flags.answerCounted = true;
            if (m_automovingStep) {
                m_automovingStep();
                return;
            }
        }
        m_state = None;
        m_flags.shownAt = m_s.clock.Now();

        if (int(db.blockLearned) >= m_block.Size())
            EndOfBlock();
        if (m_state != Finished) {
            // Taken before ChooseLevel, which can end the repetition.
            const bool repeating = m_repetition && m_repetition->IsRepetitionMode();
            ChooseRecord(mode);
            ChooseLevel();
            // The repetition ended for want of a profile: the lesson it went
            // back to has been started and drawn.
            if (repeating && !m_repetition->IsRepetitionMode())
                return;
        }
        // None here means that ChooseLevel found no level with an exercise for the record's
        // points.
        if (m_state == None)
            m_state = Finished;
        // In repetition mode a finished block is rebuilt, and the loop runs again if records are
        // still to study.
        if (m_state == Finished && m_repetition && m_repetition->IsRepetitionMode()) {
            const uint32_t preferred = BuildBlock(db.currentRecord);
            if (m_block.Found() > 0) {
                db.currentRecord = uint16_t(preferred);
                m_recordLoaded = false;
                mode = 0;
                continue;
            }
        }
        if (m_state >= 1 && m_state <= 12 && m_state != Mosaic && m_observer)
            m_flags.pictureFound = m_observer->FindPicture();
        break;
    }
    if (m_observer)
        m_observer->Redraw();
    if (m_state == Finished && m_repetition && m_repetition->IsRepetitionMode())
        m_repetition->RepeatedAll();
}

bool CLessonEngine::EndOfBlock() {
    CDictDatabase& db = m_s.db;
    const int n = db.RecordCount();
    if (db.learnedCount >= n) {
        db.currentRecord = 0;
        m_state = Finished;
        return false;
    }
    if (m_observer)
        m_observer->ShowBlockStatistics();
    NoteWrite(m_s.stats.CloseBlock(), m_s.stats.SaveFailure(), CFileFailure::kWriteFailed);
    // Cleared before BuildBlock, which would otherwise keep places for the learned records of the
    // closed block.
    db.blockLearned = 0;
    // Removal keeps the last slot's value: a block of records 4, 7 and 9 ends with 9 at position
    // 0, and the next scan starts there.
    const uint32_t start = m_block.Entry(0);
    if (start > uint32_t(n))
        m_state = Finished;
    db.blockStart = uint16_t(std::min<uint32_t>(start, uint32_t(n)));
    const uint32_t first = BuildBlock(db.blockStart);
    db.blockStart = uint16_t(first);
    db.currentRecord = uint16_t(first);
    // Reading it now gives ChooseRecord the points of the new first record instead of those of the
    // old one.
    if (m_block.Found() > 0 && db.ReadRecord(int(first)))
        m_recordLoaded = true;
    DictionaryWritten(db.FlushAppInfo(), CFileFailure::kWriteFailed);
    if (m_block.Found() == 0)
        m_state = Finished;
    return true;
}

// A record no longer active, such as one just learned, counts as position 0.
int CLessonEngine::ReferencePosition(uint32_t cur) const {
    return std::max(0, m_block.PositionOf(cur, ActiveCount()));
}

int CLessonEngine::NextZeroEntry(uint32_t cur) {
    const int active = ActiveCount();
    if (active <= 0)
        return -1;
    const int ref = ReferencePosition(cur);
    // With 4 active entries and the reference at 2, positions 3, 0, 1 and 2 are tried, so the
    // current record is taken only as a last resort.
    for (int step = 1; step <= active; ++step) {
        const int pos = (ref + step) % active;
        if (m_s.db.GetPoints(int(m_block.Entry(pos))) == 0)
            return pos;
    }
    return -1;
}

uint32_t CLessonEngine::Successor(uint32_t cur, bool random) {
    const int active = ActiveCount();
    if (active <= 0)
        return cur;
    const int ref = ReferencePosition(cur);
    // A random step lies in 1 to active + 1, so it can land on the reference again. From position
    // 4 of 5, a step of 1 wraps to position 0.
    const uint32_t step = random ? RandomUpTo(uint32_t(active)) + 1 : 1;
    return m_block.Entry(int((uint32_t(ref) + step) % uint32_t(active)));
}

void CLessonEngine::ChooseRecord(int mode) {
    CDictDatabase& db = m_s.db;
    const uint32_t cur = db.currentRecord;
    if (!m_recordLoaded)
        m_recordLoaded = db.ReadRecord(int(cur));
    uint32_t result = cur;
    const int zero = NextZeroEntry(cur);
    const uint32_t zeroRecord = zero >= 0 ? m_block.Entry(zero) : cur;
    // Without a judged answer, a current record with 0 points stays; otherwise another entry with
    // 0 points goes first, then the next one in the block.
    if (mode == 0 && m_previousState != Mosaic) {
        if (db.record.points != 0) {
            if (zero < 0 || zeroRecord == cur)
                result = Successor(cur, false);
            else
                result = zeroRecord;
        }
    } else if (zero >= 0) {
        result = zeroRecord;
    } else {
        // Random order applies only when no active entry has 0 points, and not after the Card.
        const bool random = m_s.prefs.randomOrder != 0 && m_previousState != Card;
        result = Successor(cur, random);
        // The plain step moves on from a random repeat, unless this is the only active entry.
        if (result == cur)
            result = Successor(cur, false);
    }
    db.currentRecord = uint16_t(result);
    m_recordLoaded = db.ReadRecord(int(result));
}

// Relies on ChooseRecord having loaded the record. In repetition mode the stage's profile is
// applied first, because the thresholds and exercises below are read from the level set it
// changes.
void CLessonEngine::ChooseLevel() {
    CDictDatabase& db = m_s.db;
    if (m_repetition && m_repetition->IsRepetitionMode()) {
        const int profile = m_repetition->StageProfile(db.currentRecord);
        if (profile < 0 || !m_s.profiles.Apply(profile, m_s.prefs.levelSet)) {
            if (m_s.prompter)
                m_s.prompter->Message(m_s.strings.Text(kNoRepetitionProfile));
            // Set before EndRepetition, so that the state of the lesson started there is not
            // overwritten.
            m_state = Finished;
            m_repetition->EndRepetition();
            return;
        }
        m_repetition->ApplyRecordLanguages(db.currentRecord);
    }
    const int p = db.record.points;
    // The first level with an exercise and a threshold above the points wins. With thresholds 10,
    // 20 and 30, 12 points give level 2, or level 3 when level 2 has exercise 0.
    for (int i = 1; i <= 6; ++i) {
        const uint8_t exercise = m_s.prefs.levelSet.exercises[size_t(i - 1)];
        if (p < Threshold(i) && exercise != 0) {
            m_state = exercise;
            m_level = i;
            return;
        }
    }
}

// Only the working points change; the points byte and the file follow in StorePoints.
void CLessonEngine::AddPoints() {
    m_s.db.record.workingPoints += m_s.prefs.levelSet.pointsCorrect;
}

// Clearing firstTry limits the loss to one per showing; NextRecord renews the flags.
void CLessonEngine::TakePoints() {
    if (!m_flags.firstTry)
        return;
    m_s.db.record.workingPoints -= m_s.prefs.levelSet.pointsWrong;
    m_flags.firstTry = false;
}

bool CLessonEngine::NoteWrite(bool written, const CFileFailure& failure, int messageId) {
    // Note stands first so that each outcome is recorded, successes too, even without an observer.
    if (m_s.writeFailures.Note(failure.path, written) && m_observer)
        m_observer->WriteFailed(failure, messageId);
    return written;
}

bool CLessonEngine::DictionaryWritten(bool written, int messageId) {
    CFileFailure failure = m_s.db.LastFailure();
    failure.path = m_s.db.Path();
    return NoteWrite(written, failure, messageId);
}

void CLessonEngine::RestorePoints(uint8_t stored) {
    m_s.db.record.points = stored;
    m_s.db.record.workingPoints = stored;
}

bool CLessonEngine::StorePoints() {
    CDictDatabase& db = m_s.db;
    // The points in memory are those of the file until a write changes both.
    const uint8_t stored = db.record.points;
    db.SetPoints(db.record.workingPoints);
    if (DictionaryWritten(db.WritePoints(), CFileFailure::kAnswerNotStored))
        return true;
    RestorePoints(stored);
    return false;
}

void CLessonEngine::CountAnswer(bool right) {
    if (m_flags.answerCounted)
        return;
    const qint64 seconds = m_flags.shownAt.isValid() ? m_flags.shownAt.secsTo(m_s.clock.Now()) : 0;
    // The lower limit covers a clock set back during the showing, which gives a negative time.
    m_s.stats.CountAnswer(right, int(std::clamp<qint64>(seconds, 0, 0x7FFFFFFF)));
    // The Mosaic leaves the flag alone, so several answers can count in one showing.
    if (m_state != Mosaic)
        m_flags.answerCounted = true;
}

bool CLessonEngine::LearnCurrent(bool schedule) {
    CDictDatabase& db = m_s.db;
    const uint8_t stored = db.record.points;
    db.record.points = 255;
    // The write comes before the block and the counts change, so after a failure only the points
    // need restoring.
    if (!DictionaryWritten(db.WritePoints(), CFileFailure::kAnswerNotStored)) {
        RestorePoints(stored);
        return false;
    }
    if (schedule && m_repetition && m_repetition->Enabled())
        m_repetition->Schedule(db.currentRecord);
    // Done while the record still counts as active: raising blockLearned shrinks the range that
    // removal searches.
    RemoveFromBlock(db.currentRecord);
    ++db.blockLearned;
    ++db.learnedCount;
    return true;
}

bool CLessonEngine::SettleAnswer() {
    CDictDatabase& db = m_s.db;
    if (!db.IsOpen() || db.RecordCount() == 0)
        return true;
    const uint8_t stored = db.record.points;
    // Cutting the points to the level's threshold keeps one large gain from skipping a level: with
    // threshold 20, 23 becomes 20.
    const int cap = Threshold(m_level);
    if (db.record.points > cap)
        db.record.points = uint8_t(cap);
    if (!DictionaryWritten(db.WritePoints(), CFileFailure::kAnswerNotStored)) {
        RestorePoints(stored);
        return false;
    }
    if (db.record.points >= LastThreshold())
        return LearnCurrent(true);
    return true;
}

void CLessonEngine::MarkNotToStudy() {
    CDictDatabase& db = m_s.db;
    if (!db.IsOpen() || db.RecordCount() == 0)
        return;
    const uint32_t cur = db.currentRecord;
    if (m_repetition && m_repetition->IsRepetitionMode()) {
        m_repetition->Drop(int(cur));
        RestartRepetitionBlock();
        return;
    }
    // Taken now, because LearnCurrent removes the record from the block.
    const int pos = BlockPosition(cur);
    const bool inCard = m_state == Card;
    if (!LearnCurrent(false)) {
        // The record stays in the lesson: the file still has it to study.
        if (m_observer)
            m_observer->Redraw();
        return;
    }

    // Fill the gap with the next record to study after the block, if any.
    int active = ActiveCount();
    // The search starts behind the last active entry, or behind the dropped record when none is
    // left.
    const int from = active > 0 ? int(m_block.Entry(active - 1)) + 1 : int(cur) + 1;
    int appended = -1;
    const int last = LastThreshold();
    for (int i = from; i < db.RecordCount(); ++i) {
        uint8_t category = 0;
        uint8_t points = 0;
        db.GetCategoryAndPoints(i, category, points);
        if (points < last && Considered(category) && BlockPosition(uint32_t(i)) < 0) {
            appended = i;
            break;
        }
    }
    if (appended >= 0 && active < m_block.Capacity()) {
        m_block.SetEntry(active, uint32_t(appended));
        // Offsets the count made by LearnCurrent, so the new entry is active: in a block of 10
        // with 1 learned, position 9 is filled and all 10 are active again.
        --db.blockLearned;
        ++active;
    } else {
        appended = -1;
    }

    // Position pos now holds the entry that stood behind the dropped record. The Card takes that
    // one; other exercises prefer the appended record.
    uint32_t next;
    if (inCard)
        next = (pos >= 0 && pos < active) ? m_block.Entry(pos) : cur; // cur is no longer active
    else if (appended >= 0)
        next = uint32_t(appended);
    else
        next = (pos >= 0 && pos < active) ? m_block.Entry(pos) : m_block.Entry(0);
    db.currentRecord = uint16_t(next);
    NextRecord(0);
}

void CLessonEngine::RestartRepetitionBlock() {
    CDictDatabase& db = m_s.db;
    // Both are cleared before BuildBlock, so the scan covers the dictionary from its first record
    // and keeps no places for learned ones.
    db.blockStart = 0;
    db.blockLearned = 0;
    db.currentRecord = uint16_t(BuildBlock(0));
    m_recordLoaded = false;
    NextRecord(0);
}

void CLessonEngine::RepeatAfter() {
    CDictDatabase& db = m_s.db;
    if (!db.IsOpen() || db.RecordCount() == 0)
        return;
    const bool repeating = m_repetition && m_repetition->IsRepetitionMode();
    if (!repeating) {
        // Scheduled before MarkNotToStudy changes the current record; that call learns without
        // scheduling, so the record is entered once.
        if (m_repetition && m_repetition->Enabled())
            m_repetition->Schedule(db.currentRecord);
        MarkNotToStudy();
        return;
    }
    // Repeated as if learned again: not studied any more in this repetition.
    const uint8_t stored = db.record.points;
    db.record.points = 255;
    if (!DictionaryWritten(db.WritePoints(), CFileFailure::kAnswerNotStored)) {
        RestorePoints(stored);
        if (m_observer)
            m_observer->Redraw();
        return;
    }
    if (m_repetition->Enabled())
        m_repetition->Schedule(db.currentRecord);
    RestartRepetitionBlock();
}

void CLessonEngine::PreviousCardRecord() {
    CDictDatabase& db = m_s.db;
    if (!db.IsOpen())
        return;
    const int t1 = Threshold(1);
    for (int i = int(db.currentRecord) - 1; i >= int(db.blockStart); --i) {
        const uint8_t points = db.GetPoints(i);
        if (points > t1)
            continue;
        // A record exactly at the first threshold loses the points of one correct answer, which
        // puts it back below level 1's limit: 10 points with 5 per answer become 5.
        db.currentRecord = uint16_t(i);
        // A failed write leaves the record at the points of the file; it is
        // shown all the same.
        if (points >= t1)
            DictionaryWritten(
                db.SetPointsAt(i, uint8_t(std::max(points - m_s.prefs.levelSet.pointsCorrect, 0))),
                CFileFailure::kAnswerNotStored);
        NextRecord(0);
        return;
    }
}

QString CLessonEngine::ScoreText() const {
    if (!m_s.db.IsOpen() || m_state < 1 || m_state > 12)
        return QString();
    // The score is counted within the level: thresholds 10 and 20 with 14 working points give 4 of
    // 10.
    const int base = Threshold(m_level - 1);
    const int span = Threshold(m_level) - base;
    int score = m_s.db.record.workingPoints - base;
    if (m_state == Mosaic)
        score = std::min(score, span);
    return FormatC(m_s.strings.Text(kScoreText), {QString::number(score), QString::number(span)});
}

QString CLessonEngine::ProgressText() const {
    if (!m_s.db.IsOpen() || m_s.db.RecordCount() == 0)
        return QString();
    // Integer division rounds down: 7 of 30 records learned gives 23%.
    return QStringLiteral("%1%").arg(int(m_s.db.learnedCount) * 100 / m_s.db.RecordCount());
}

QString CLessonEngine::ExercisePaneText() const {
    // Tested first, because state 50 would fail the range check below and give an empty text.
    if (m_state == Automoving)
        return m_s.strings.Text(kAutomovingPane);
    if (!m_s.db.IsOpen() || m_state < 1 || m_state > 12)
        return QString();
    const QString name = m_s.strings.Text(kExerciseNameBase + m_state);
    if (m_repetition && m_repetition->IsRepetitionMode())
        return FormatC(m_s.strings.Text(kRepetitionPane),
                       {QString::number(m_repetition->Stage(m_s.db.currentRecord)),
                        QString::number(m_level), name});
    return QStringLiteral(" %1: %2").arg(m_level).arg(name);
}
