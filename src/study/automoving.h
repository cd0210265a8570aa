#pragma once

#include <QString>
#include <cstdint>

class CDictContext;
class CDictDatabase;
class CLessonEngine;
class CSettings;

// The hands-free card cycle: shows one record after another of a range or a
// category for a fixed number of seconds, in lesson state 50. It never judges
// an answer nor writes points or statistics. The settings (mode, delay, order,
// range, category) are the document's; this object holds the run state.
class CAutomoving {
public:
    enum Mode : uint8_t { FullCard = 0, WordFirst = 1, TranslationFirst = 2 };
    // What a one-second tick asks of the screen.
    enum class Tick {
        Idle,   // paused: nothing changes
        Ended,  // the cycle no longer runs: the timer stops
        Wait,   // the card stays as it is
        Reveal, // half time in modes 1 and 2: the second part is shown
        Next,   // the card's time is over: the next one follows
    };
    CAutomoving(CDictDatabase& db, CDictContext& dict, CSettings& settings, CLessonEngine& engine);

    bool Running() const;
    bool Paused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }
    // Starts the cycle: remembers the current record, loads the range's last
    // record so that the first card is the range's first, and shows it.
    // False (nothing changes) without a dictionary that has records.
    bool Start();
    // Ends the cycle: the lesson goes on from the record that was current
    // before it started.
    void Stop();
    // The record current before the cycle started (restored at close).
    uint16_t SavedRecord() const { return m_savedRecord; }
    // At close while the cycle runs: the dictionary keeps the record that was
    // current before the cycle.
    void RestoreSavedRecord();

    // Chooses, loads and shows the next card (the engine's step in state 50).
    void ChooseNext();
    // The index the cycle moves to from start; start itself when no other
    // record is accepted.
    uint32_t NextIndex(uint32_t start);

    // One second of the card on screen.
    Tick OnTick();
    // The card's tick counter (seconds shown so far) and the card's time.
    int CardTicks() const { return m_cardTicks; }
    int Duration() const;
    // The second part of modes 1 and 2 is on screen.
    bool SecondHalf() const;
    // A new card is drawn for the first time: its counter starts at 0.
    void CardDrawn() { m_cardTicks = 0; }

    // The first and last record of the range (0-based) as the cycle uses them.
    uint32_t From() const;
    uint32_t To() const;
    // Score pane: "(%d,%d)" 1-based, or the category's name; progress pane:
    // the 1-based index of the record shown.
    QString ScoreText() const;
    QString ProgressText() const;

private:
    bool Accepted(uint32_t index, uint8_t category);

    CDictDatabase& m_db;
    CDictContext& m_dict;
    CSettings& m_settings;
    CLessonEngine& m_engine;
    bool m_paused = false;
    int m_cardTicks = 0;
    uint16_t m_savedRecord = 0;
};
