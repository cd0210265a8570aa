#pragma once

#include "automoving.h"
#include "dictcontext.h"
#include "dictdatabase.h"
#include "dicttools.h"
#include "docrepetition.h"
#include "lessonengine.h"
#include "picturelookupstate.h"
#include "privatedictdatabase.h"
#include "profiles.h"
#include "recentfilelist.h"
#include "settings.h"
#include "soundlookupstate.h"
#include "statisticslog.h"

#include <QString>
#include <functional>

class CClock;
class CDictChooser;
class CProgress;
class CPrompter;
class CRandom;
class CRegistry;
class CSoundPlayer;
class CStringTable;
class CTimedStart;

// The program's single document: the open dictionary and the private one, the
// lesson, the level set and profiles, the settings, the categories and the
// statistics log. The view and the main window read and change its members.
class CZKDoc {
public:
    struct Services {
        CRegistry& registry;
        CPrompter& prompter;
        const CClock& clock;
        CRandom& random;
        CSoundPlayer* sound = nullptr;
        const CStringTable& strings;
        QString programFolder; // where profile.ini, zk_stat.log and the repetition files live
        CDictChooser* chooser = nullptr;
        // Starts the program for the next reminder; none: no reminder starts.
        CTimedStart* timedStart = nullptr;
    };

    static constexpr int kMessageCannotOpen = 57648;

    explicit CZKDoc(const Services& services);
    ~CZKDoc();
    CZKDoc(const CZKDoc&) = delete;
    CZKDoc& operator=(const CZKDoc&) = delete;

    // Opens the dictionary used last and starts the lesson (the study view's
    // first activation). State 110 when there is none or it cannot be opened.
    void StartLesson();
    // File > Open dictionary: through the chooser.
    bool OpenWithChooser();
    // Opens a dictionary by path (recent files, the command line). Opening the
    // dictionary that is open already does nothing and succeeds.
    bool OpenDictionary(const QString& path);
    // File > New dictionary: a save dialog, the languages, then the new file.
    bool CreateWithChooser();
    // At the end of the program: settings, statistics and the dictionary reach
    // their files. A file that cannot be written is told to the learner.
    void Close();

    // Tools > Clean statistics and Tools > Random order. A failure is told to
    // the learner; the dictionary stays as it was.
    CDictTools::Outcome CleanStatistics(CProgress* progress);
    CDictTools::Outcome RandomOrder(CProgress* progress);

    // The Categories dialog's changes of the open dictionary, each written at
    // once. A failure is told to the learner; the dictionary and the category
    // list then stay as they were. names: the whole list, entry 0 "no category".
    bool WriteCategoryNames(const QStringList& names);
    bool DeleteCategory(int category, CProgress* progress);
    CDictTools::Outcome CleanCategory(int category, CProgress* progress);
    CDictTools::Outcome RandomOrderInCategory(int category, CProgress* progress);
    // After the Categories dialog changed something: study goes back to all
    // categories and the block is rebuilt around the current record.
    void CategoriesChanged();

    // After the field languages changed: the display styles follow them.
    void FieldLanguagesChanged();
    // Writes the settings with the open dictionary as the one used last.
    bool SaveSettings();
    // Notes the outcome of a write of a file: a new failure is told to the
    // learner with messageId (its %s markers take the file and the reason),
    // later ones of the same file stay quiet until a write of it succeeds.
    // Returns written.
    bool NoteWrite(bool written, const CFileFailure& failure,
                   int messageId = CFileFailure::kWriteFailed);
    // Notes the outcome of a write of the open dictionary.
    bool NoteDictionaryWrite(bool written);
    // Tells the learner of a failed command on a file, even when an earlier
    // failure of the file was told: the learner asked for this one.
    void TellWriteFailure(const CFileFailure& failure, int messageId = CFileFailure::kWriteFailed);
    const QString& ProgramFolder() const { return m_programFolder; }
    qint64 RunStamp() const { return m_runStamp; }
    // The folder the Open flow starts in: that of the current dictionary, else
    // the user's documents folder (home when there is none).
    QString StartFolder() const;

    // Called when a new dictionary has been created (the editor of words opens).
    void SetCreatedHook(std::function<void()> hook) { m_createdHook = std::move(hook); }

    // Repetition mode: the repetition dictionary studied in place of the
    // learner's own (see CDocRepetition). Entering studies the records the due
    // check marked; leaving settles this run's due dates and, with reopen,
    // returns to the dictionary studied before. The store is null until it is
    // loaded.
    bool EnterRepetitionMode() { return repetition.Enter(); }
    void LeaveRepetitionMode(bool reopen) { repetition.Leave(reopen); }
    bool IsRepetitionMode() const { return repetition.IsRepetitionMode(); }
    CRepetitionStore* RepetitionStore() { return repetition.Store(); }

    CSettings settings;
    CDictContext dict;
    CDictDatabase db;
    CPrivateDictDatabase privateDb;
    CProfiles profiles;
    CStatisticsLog stats;
    CRecentFileList recentFiles;
    CSoundLookupState soundLookup;
    // The picture of the record on the study screen.
    CPictureLookupState pictureLookup;
    // Files whose last write failed; the learner hears of each failure once.
    CWriteFailures writeFailures;
    CLessonEngine engine;
    // The repetition of learned words, handed the engine's learned records.
    CDocRepetition repetition;
    // The hands-free card cycle (lesson state 50).
    CAutomoving automoving;

    CRegistry& registry() { return m_s.registry; }
    CPrompter& prompter() { return m_s.prompter; }
    const CClock& clock() const { return m_s.clock; }
    CSoundPlayer* sound() const { return m_s.sound; }
    const CStringTable& strings() const { return m_s.strings; }

private:
    bool OpenAndStart(const QString& path);
    void TellOutcome(CDictTools::Outcome outcome);
    // Tells the learner what opening a learner file found.
    void Tell(const CLoadReport& report);
    // At close, with repetition and reminders on: the system is to start the
    // program at the next due time. When nothing can start it, one line on
    // standard error says so.
    void ArmTimedStart();

    Services m_s;
    QString m_programFolder;
    QString m_openError;
    qint64 m_runStamp = 0;
    bool m_closed = false;
    std::function<void()> m_createdHook;
};
