#pragma once

#include "lessonblock.h"
#include "showingflags.h"

#include <QString>
#include <cstdint>
#include <functional>

class CClock;
struct CFileFailure;
class CDictContext;
class CDictDatabase;
class CLessonObserver;
class CProfiles;
class CPrompter;
class CRandom;
class CRepetitionLink;
class CStatisticsLog;
class CStringTable;
class CStudyPrefs;
class CWriteFailures;

// The lesson engine: chooses the record to show and its exercise, settles the
// points of answers and moves through the blocks of a dictionary. The lesson
// position lives in the dictionary's app-info block, so a lesson resumes where
// it stopped.
class CLessonEngine {
public:
    // Lesson states besides the exercise kinds 1..12.
    enum State : uint8_t {
        None = 0,
        Card = 1,
        Mosaic = 2,
        GuessTranslation = 4,
        GuessWord = 7,
        Automoving = 50,
        Finished = 100,
        NoDictionary = 110,
        NoRecords = 120,
    };

    struct Services {
        CDictDatabase& db;
        CDictContext& dict;
        CStudyPrefs& prefs; // the level set in effect and the random order setting
        CProfiles& profiles;
        CStatisticsLog& stats;
        const CClock& clock;
        CRandom& random;
        CPrompter* prompter;
        const CStringTable& strings;
        // The files whose writes fail, shared with the document, so that the
        // learner hears of each failure once.
        CWriteFailures& writeFailures;
    };

    explicit CLessonEngine(const Services& services);

    void SetObserver(CLessonObserver* observer) { m_observer = observer; }
    CLessonObserver* Observer() const { return m_observer; }
    void SetRepetition(CRepetitionLink* repetition) { m_repetition = repetition; }
    CRepetitionLink* Repetition() const { return m_repetition; }
    // The automoving chooses its own next record (state 50).
    void SetAutomovingStep(std::function<void()> step) { m_automovingStep = std::move(step); }

    // Starts studying the open dictionary: sizes the block, builds it around the
    // current record and shows the next exercise. State 110 without a dictionary.
    void Start();
    // mode 0: choose what to show; mode 1: after a judged answer.
    void NextRecord(int mode);
    // Fills the block from blockStart; returns the preferred record when it is an
    // active entry, else the first entry.
    uint32_t BuildBlock(uint32_t preferred);
    // Reports the first answer of a showing to the statistics log.
    void CountAnswer(bool right);
    // Adds the correct-answer points to, or takes the wrong-answer points from,
    // the working points (the latter only on the first try).
    void AddPoints();
    void TakePoints();
    // Stores the working points in the record's points byte (limited to 0..255).
    // When the write fails, the record's points and working points go back to
    // what the file holds, the learner is told (the first failure of a row)
    // and the result is false: the answer is not to be settled.
    bool StorePoints();
    // "Not to study this word": drops the current record from the lesson.
    void MarkNotToStudy();
    // "Not to study but repeat after": the current record goes to the
    // repetition schedule (when repetition is on) and leaves the lesson as
    // learned; in repetition mode it moves to its next stage.
    void RepeatAfter();
    // "Prev word" in the Card.
    void PreviousCardRecord();
    // A pseudo-random number in 0..n.
    uint32_t RandomUpTo(uint32_t n);

    // Block access.
    uint32_t BlockEntry(int pos) const { return m_block.Entry(pos); }
    void SetBlockEntry(int pos, uint32_t record) { m_block.SetEntry(pos, record); }
    int ActiveCount() const;
    // Position of a record among the active entries, -1 when not there.
    int BlockPosition(uint32_t record) const { return m_block.PositionOf(record, ActiveCount()); }
    bool RemoveFromBlock(uint32_t record) { return m_block.Remove(record, ActiveCount()); }
    const CLessonBlock& Block() const { return m_block; }
    void ResizeBlock();

    uint8_t State() const { return m_state; }
    void SetState(uint8_t state) { m_state = state; }
    uint8_t PreviousState() const { return m_previousState; }
    int CurrentLevel() const { return m_level; }
    CShowingFlags& Flags() { return m_flags; }
    const CShowingFlags& Flags() const { return m_flags; }

    // Texts of the main window's panes; empty when there is nothing to show.
    QString ScoreText() const;
    QString ProgressText() const;
    QString ExercisePaneText() const;

    // Settles the stored points of the current record after an answer: caps them
    // at the level's threshold and, at the top of the ladder, learns the record.
    // False when a write failed: points and counts stay those of the file and
    // the learner has been told.
    bool SettleAnswer();

    // Notes the outcome of a write of a file; a new failure is told to the
    // learner through the observer with the message messageId. Returns written.
    bool NoteWrite(bool written, const CFileFailure& failure, int messageId);

private:
    int Threshold(int level) const; // T(level), T(0) = 0
    int LastThreshold() const { return Threshold(6); }
    bool Considered(uint8_t category) const;
    bool LearnCurrent(bool schedule);
    // In repetition mode: the lesson goes on from the repetition dictionary's start.
    void RestartRepetitionBlock();
    // Notes the outcome of a write of the dictionary; returns written.
    bool DictionaryWritten(bool written, int messageId);
    // The current record's points in memory become stored, what the file holds.
    void RestorePoints(uint8_t stored);
    bool EndOfBlock();
    void ChooseRecord(int mode);
    void ChooseLevel();
    int ReferencePosition(uint32_t cur) const;
    int NextZeroEntry(uint32_t cur);
    uint32_t Successor(uint32_t cur, bool random);

    Services m_s;
    CLessonObserver* m_observer = nullptr;
    CRepetitionLink* m_repetition = nullptr;
    std::function<void()> m_automovingStep;

    CLessonBlock m_block;
    CShowingFlags m_flags;
    uint8_t m_state = None;
    uint8_t m_previousState = None;
    int m_level = 1;
    bool m_recordLoaded = false;
};
