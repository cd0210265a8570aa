#pragma once

#include "filefailure.h"
#include "repetitionlink.h"
#include "repetitionstore.h"

#include <QString>
#include <functional>
#include <memory>

class CDictContext;
class CZKDoc;

// The document's side of the repetition of learned words. It owns the
// repetition store (the schedule "dtrepeat.ini", the repetition dictionary
// "zkrepeat.pdb" and its sounds "zkrepeat.snd"), hands it the records the
// lesson engine learns, and switches the document into and out of repetition
// mode, in which the repetition dictionary is studied in place of the
// learner's own.
//
// Open() loads the store when the document starts; CloseFiles() lets it write
// its files when the document closes. Enter() puts the studied dictionary
// aside and studies the records the due check marked (points 0) in the
// repetition dictionary; it returns false when nothing could be entered (not
// loaded, already on) or the repetition dictionary could not be opened as the
// document's (the document then has no dictionary until Leave()). Leave()
// settles the due dates of this run, reopens the store's files and, with
// reopen, the dictionary studied before, at its own position; outside
// repetition mode it does nothing. IsRepetitionMode() tells whether the
// repetition dictionary is the one studied. Store() is the store, null until
// it is loaded. DueCountForCommand() is the count the last due check left
// for "Start to repeat words" (the command is enabled above 2). Every failure
// of the store's files is told to the learner through the document.
class CDocRepetition : public CRepetitionLink {
public:
    explicit CDocRepetition(CZKDoc& doc);
    ~CDocRepetition() override;
    CDocRepetition(const CDocRepetition&) = delete;
    CDocRepetition& operator=(const CDocRepetition&) = delete;

    // Opens the store in folder (with the schedule's backup); runStamp: the
    // start of this program run. False when the store is not loaded.
    bool Open(const QString& folder, qint64 runStamp);
    // The document closes: the repetition dictionary (its study position set
    // to 0) and the sound file are closed; the schedule stays open.
    void CloseFiles();
    // Closes all three files; the store is no longer loaded.
    void Close();

    CRepetitionStore* Store();
    bool IsLoaded() const;

    bool Enter();
    void Leave(bool reopen);
    bool IsRepetitionMode() const override { return m_mode; }

    int DueCountForCommand() const { return m_dueCountForCommand; }
    void SetDueCountForCommand(int count) { m_dueCountForCommand = count; }

    // "Not to study but repeat after": schedules the document's current record
    // when repetition is switched on.
    void ScheduleCurrent();

    // Window services, set by the program: raise the main window, stop a
    // running automoving, and run (period in milliseconds) or stop (0) the
    // study view's reminder timer.
    void SetRaiseWindowHook(std::function<void()> hook) { m_raiseWindow = std::move(hook); }
    void SetStopAutomovingHook(std::function<void()> hook) { m_stopAutomoving = std::move(hook); }
    void SetReminderTimerHook(std::function<void(int periodMs)> hook) {
        m_reminderTimer = std::move(hook);
    }
    static constexpr int kReminderPeriodMs = 120000;

    // CRepetitionLink
    bool Enabled() const override;
    void Schedule(int record) override;
    int StageProfile(int record) override;
    int Stage(int record) override;
    void ApplyRecordLanguages(int record) override;
    void Drop(int record) override;
    void EndRepetition() override { Leave(true); }
    void RepeatedAll() override;

    static constexpr int kMessageRepeatedAll = 65093;
    // The store's failures: a file that cannot be created, a schedule that
    // cannot be read.
    static constexpr int kMessageCannotCreate = 66240;
    static constexpr int kMessageCannotRead = 66241;

private:
    // The outcomes of the store become messages to the learner, each file's
    // failure once until it is written again; true when all went well.
    bool Tell(const CRepetitionSchedule::Outcome& outcome,
              int messageId = CFileFailure::kWriteFailed);
    bool Tell(const CRepetitionDictionary::Outcome& outcome,
              int messageId = CFileFailure::kWriteFailed);
    bool Tell(const CRepetitionStore::Outcome& outcome);
    // Reads entry record of the schedule into the current entry.
    bool ReadCurrentEntry(int record);
    // Reopens the repetition dictionary and its sounds after repetition mode.
    bool ReopenFiles();

    CZKDoc& m_doc;
    std::unique_ptr<CDictContext> m_context;
    std::unique_ptr<CRepetitionStore> m_store;
    QString m_folder;
    bool m_mode = false;
    bool m_askRepeatedAll = false;
    int m_dueCountForCommand = 0;
    QString m_savedPath;
    int m_savedProfile = 0;
    int m_currentIndex = -1;
    CRepetitionSchedule::Entry m_current;
    std::function<void()> m_raiseWindow;
    std::function<void()> m_stopAutomoving;
    std::function<void(int)> m_reminderTimer;
};
