#pragma once

#include "repetitiondictionary.h"
#include "repetitionschedule.h"

class CClock;
class CDictContext;
class CProgress;
class CPrompter;
class CStorageIo;
class CStringTable;
struct CSoundLookupState;

// The schedule and the repetition dictionary kept in step: entry i of
// "dtrepeat.ini" and record i of "zkrepeat.pdb" stand for the same learned
// record. The store is loaded when the repetition dictionary could be opened
// or created; without it nothing is scheduled.
class CRepetitionStore {
public:
    CRepetitionStore(CDictContext& context, const CClock& clock, qint64 runStamp,
                     CPrompter* prompter, const CStringTable& strings);

    // The system calls under all three files (null: the system's own); only while closed.
    void SetIo(CStorageIo* io);

    struct Outcome {
        CRepetitionSchedule::Outcome schedule;
        CRepetitionDictionary::Outcome dictionary;
        bool Ok() const { return schedule.Ok() && dictionary.Ok(); }
    };

    // Opens the repetition dictionary (creating it), then the schedule (with
    // its backup when makeBackup is set) and the sound file.
    Outcome Open(const QString& folder, bool makeBackup);
    // Closes the dictionary and the sound file; the schedule stays open.
    void CloseFiles();
    void Close();
    bool IsLoaded() const { return m_loaded; }
    // The dictionary holds exactly one record per schedule entry.
    bool Consistent() const;

    CRepetitionSchedule& Schedule() { return m_schedule; }
    CRepetitionDictionary& Dictionary() { return m_dictionary; }

    // A record learned in an ordinary dictionary: unless the repetition
    // dictionary holds its three texts already, it gets a schedule entry, a
    // record with points 255 and, when found is given, its sound (a link to
    // the pack when link is set, else a copy of the clip). added tells whether
    // anything was added.
    Outcome ScheduleLearned(const CRepetitionSchedule::NewRecord& record,
                            const CSoundLookupState* found, bool link, bool* added = nullptr);
    // Drops the entries of stage 0 from all three files, each rewritten in
    // one pass and replaced in one step. progress (may be null) goes over the
    // entries twice (finding the finished ones, writing the schedule); packing
    // cannot be cancelled.
    Outcome Pack(CProgress* progress = nullptr);
    // Makes the repetition dictionary and the sound file anew from the
    // schedule (CRepetitionDictionary::Rebuild); the store is loaded afterwards
    // when the dictionary is open.
    CRepetitionDictionary::Outcome Rebuild(CProgress* progress = nullptr);
    // True while Pack or Rebuild run: a progress window lets events run
    // meanwhile, and nothing else may read or change the files then.
    bool IsBusy() const { return m_busy; }

private:
    CRepetitionDictionary m_dictionary;
    CRepetitionSchedule m_schedule;
    bool m_loaded = false;
    bool m_busy = false;
};
