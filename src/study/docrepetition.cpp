/*
 * Runs the repetition of learned words beside the studied dictionary. Outside repetition mode a
 * store with its own context holds the repetition files, and Schedule adds newly learned words to
 * it. Enter closes those files and opens the repetition dictionary as the document's own database,
 * so the ordinary lesson runs on it; Leave undoes this in reverse order. Both the meaning of a
 * record index and the work of Schedule and Drop therefore depend on m_mode. Results of file work
 * are passed to the document through the Tell overloads, and the last schedule entry read is
 * cached under m_currentIndex.
 */
#include "docrepetition.h"

#include "dictcontext.h"
#include "prompter.h"
#include "repetitionfailure.h"
#include "soundpack.h"
#include "stringtable.h"
#include "zkdoc.h"

#include <QDir>
#include <QFileInfo>

CDocRepetition::CDocRepetition(CZKDoc& doc) : m_doc(doc) {}

CDocRepetition::~CDocRepetition() = default;

CRepetitionStore* CDocRepetition::Store() {
    return IsLoaded() ? m_store.get() : nullptr;
}

bool CDocRepetition::IsLoaded() const {
    return m_store && m_store->IsLoaded();
}

// Starts from a closed state, so it can be called again for another folder. Problems are told to
// the learner on the way, and the result says only whether the store ended up loaded.
bool CDocRepetition::Open(const QString& folder, qint64 runStamp) {
    Close();
    m_folder = folder;
    // The repetition dictionary has a context of its own: opening it must not
    // change the studied dictionary's languages, categories or path. A new one
    // takes the document's field languages.
    m_context = std::make_unique<CDictContext>(&m_doc.prompter(), &m_doc.strings(), &m_doc.clock());
    m_context->SetLanguages(m_doc.dict.fields[0].LanguageId(), m_doc.dict.fields[1].LanguageId(),
                            m_doc.dict.fields[2].LanguageId());
    m_store = std::make_unique<CRepetitionStore>(*m_context, m_doc.clock(), runStamp,
                                                 &m_doc.prompter(), m_doc.strings());
    const CRepetitionStore::Outcome opened = m_store->Open(folder, true);
    Tell(opened.dictionary, kMessageCannotCreate);
    if (!opened.schedule.Ok())
        Tell(opened.schedule, kMessageCannotRead);
    return m_store->IsLoaded();
}

// Does nothing in repetition mode, where Enter has already closed the store's files.
void CDocRepetition::CloseFiles() {
    if (m_store && !m_mode)
        m_store->CloseFiles();
}

// The store was built on the context, so it is destroyed first. The mode is simply dropped here;
// bringing the studied dictionary back is the work of Leave.
void CDocRepetition::Close() {
    if (m_store)
        m_store->Close();
    m_store.reset();
    m_context.reset();
    m_mode = false;
}

bool CDocRepetition::Enabled() const {
    return m_doc.settings.useRepeat != 0 && IsLoaded();
}

// Successes are passed on to NoteWrite as well as failures. An outcome without a path is reported
// under the schedule's own path when there is a store.
bool CDocRepetition::Tell(const CRepetitionSchedule::Outcome& outcome, int messageId) {
    const QString path =
        outcome.path.isEmpty() && m_store ? m_store->Schedule().Path() : outcome.path;
    CFileFailure failure(path);
    if (outcome.Ok())
        return m_doc.NoteWrite(true, failure);
    if (outcome.status == CRepetitionSchedule::Status::Damaged)
        failure.cause = CFileFailure::Cause::Damaged;
    else
        failure.detail = CRepetitionFailure::Reason(outcome, m_doc.strings());
    return m_doc.NoteWrite(false, failure, messageId);
}

bool CDocRepetition::Tell(const CRepetitionDictionary::Outcome& outcome, int messageId) {
    CFileFailure failure(outcome.path);
    if (outcome.Ok())
        return m_doc.NoteWrite(true, failure);
    failure.detail = CRepetitionFailure::Reason(outcome, m_doc.strings());
    // A file that can be neither opened nor created is told as such.
    if (outcome.status == CRepetitionDictionary::Status::NoSoundFile ||
        outcome.status == CRepetitionDictionary::Status::NoDictionary)
        messageId = kMessageCannotCreate;
    return m_doc.NoteWrite(false, failure, messageId);
}

// Both outcomes are told before they are combined; a single && expression over the calls would
// leave the schedule's failure untold whenever the dictionary failed too.
bool CDocRepetition::Tell(const CRepetitionStore::Outcome& outcome) {
    const bool dictionary = Tell(outcome.dictionary);
    const bool schedule = Tell(outcome.schedule);
    return dictionary && schedule;
}

// Fills the cache that Stage and ApplyRecordLanguages read. On failure the former entry and its
// index both stay, so the cache still matches the record it names.
bool CDocRepetition::ReadCurrentEntry(int record) {
    if (!IsLoaded())
        return false;
    CRepetitionSchedule::Entry entry;
    const CRepetitionSchedule::Outcome read = m_store->Schedule().ReadEntry(record, entry);
    if (!read.Ok()) {
        Tell(read, kMessageCannotRead);
        return false;
    }
    m_current = entry;
    m_currentIndex = record;
    return true;
}

// In repetition mode the record is an index into the schedule and its entry is advanced. Otherwise
// the index is not used: the texts come from the database's current record, which must be the word
// just learned.
void CDocRepetition::Schedule(int record) {
    if (!Enabled())
        return;
    CRepetitionSchedule& schedule = m_store->Schedule();
    if (m_mode) {
        Tell(schedule.Advance(record));
        // The cached entry may predate the advance, so the next Stage call has to read it again.
        m_currentIndex = -1;
        return;
    }
    const CDictDatabase& db = m_doc.db;
    CRepetitionSchedule::NewRecord learned;
    learned.field1 = db.record.field1;
    learned.field2 = db.record.field2;
    learned.field3 = db.record.field3;
    if (db.HasSoundPack1())
        learned.sound = CSoundPack::PackPathFor(db.CompanionPath(), CSoundPack::Field::Word);
    for (int f = 0; f < 3; ++f)
        learned.languages[size_t(f)] = m_doc.dict.fields[size_t(f)].LanguageId();
    // The document's last sound lookup is handed over only when it found something and the
    // dictionary has a pack path to go with it.
    const CSoundLookupState* found =
        (m_doc.soundLookup.found && !learned.sound.isEmpty()) ? &m_doc.soundLookup : nullptr;
    Tell(m_store->ScheduleLearned(learned, found, m_doc.settings.linkSoundPack != 0));
}

void CDocRepetition::ScheduleCurrent() {
    if (m_doc.settings.useRepeat == 0 || !m_doc.db.IsOpen() || m_doc.db.RecordCount() == 0)
        return;
    Schedule(m_doc.db.currentRecord);
}

// Gives -1 when either the entry or its profile cannot be read. The entry is read afresh even when
// it is already cached.
int CDocRepetition::StageProfile(int record) {
    if (!ReadCurrentEntry(record))
        return -1;
    int profile = -1;
    if (!m_store->Schedule().StageProfile(record, profile).Ok())
        return -1;
    return profile;
}

// An entry that cannot be read counts as stage 0. Asking for the stage and then the languages of
// one record reads the schedule only once.
int CDocRepetition::Stage(int record) {
    if (m_currentIndex != record && !ReadCurrentEntry(record))
        return 0;
    return m_current.stage;
}

void CDocRepetition::ApplyRecordLanguages(int record) {
    if (m_currentIndex != record && !ReadCurrentEntry(record))
        return;
    const std::array<int, 3>& l = m_current.languages;
    m_doc.dict.SetLanguages(l[0], l[1], l[2]);
    m_doc.settings.styles.ApplyFieldLanguages(uint8_t(l[0]), uint8_t(l[1]), uint8_t(l[2]));
    // The texts of a repetition dictionary are UTF-16; what depends on the
    // languages (keyboards, sound keys, fonts) follows the tables just set.
}

// In repetition mode the document's database is the repetition dictionary, so the same index finds
// the word there and its points are set too. Outside the mode that index would hit an unrelated
// record of the studied dictionary.
void CDocRepetition::Drop(int record) {
    if (!IsLoaded())
        return;
    Tell(m_store->Schedule().Drop(record));
    m_currentIndex = -1;
    if (m_mode && m_doc.db.IsOpen() && record >= 0 && record < m_doc.db.RecordCount())
        m_doc.NoteDictionaryWrite(m_doc.db.SetPointsAt(record, 255));
}

// False can mean two things: the mode was not entered at all, or the repetition dictionary failed
// to open. In the second case m_mode stays set, so Leave can still restore what was saved here.
bool CDocRepetition::Enter() {
    if (m_mode || !IsLoaded())
        return false;
    if (m_raiseWindow)
        m_raiseWindow();
    if (m_doc.engine.State() == CLessonEngine::Automoving && m_stopAutomoving)
        m_stopAutomoving();
    m_mode = true;
    if (m_reminderTimer)
        m_reminderTimer(0);
    m_askRepeatedAll = true;
    m_currentIndex = -1;
    // Closing writes the repetition dictionary's study position as 0.
    m_store->CloseFiles();
    // Path and profile are noted before the database is closed and reopened on another file,
    // because Leave needs them to find the way back.
    m_savedPath = m_doc.db.IsOpen() ? m_doc.db.Path() : QString();
    m_savedProfile = m_doc.profiles.CurrentIndex();
    // The studied dictionary keeps its position in its own file.
    if (m_doc.db.IsOpen())
        m_doc.NoteDictionaryWrite(m_doc.db.Close());
    const QString path = QDir(m_folder).filePath(CRepetitionDictionary::FileName());
    if (!m_doc.db.Open(path)) {
        // The learner has no dictionary until the repetition is left.
        m_doc.prompter().Message(m_doc.strings().Text(CZKDoc::kMessageCannotOpen) +
                                 QStringLiteral("\n") + m_doc.db.LastError());
        m_doc.engine.Start();
        return false;
    }
    // Cleared between Open and Start, so that the lesson starts with both counts at zero.
    m_doc.db.blockLearned = 0;
    m_doc.db.learnedCount = 0;
    m_doc.engine.Start();
    return true;
}

bool CDocRepetition::ReopenFiles() {
    const CRepetitionDictionary::Outcome opened = m_store->Dictionary().Open(m_folder);
    Tell(opened, kMessageCannotCreate);
    return m_store->Dictionary().IsOpen();
}

// With reopen false the repetition is closed down and the saved profile applied, but no dictionary
// is opened and the engine is not started; that is left to the caller.
void CDocRepetition::Leave(bool reopen) {
    if (!m_mode)
        return;
    m_mode = false;
    m_askRepeatedAll = false;
    m_currentIndex = -1;
    if (m_reminderTimer)
        m_reminderTimer(kReminderPeriodMs);
    const QString path = QDir(m_folder).filePath(CRepetitionDictionary::FileName());
    // Only the repetition dictionary is closed here, recognised by its absolute path, and this
    // comes before the store reopens the same file. After a failed Enter there is nothing open to
    // close.
    if (m_doc.db.IsOpen() &&
        QFileInfo(m_doc.db.Path()).absoluteFilePath() == QFileInfo(path).absoluteFilePath()) {
        m_doc.NoteDictionaryWrite(m_doc.db.Close());
    }
    // Without the repetition dictionary the dates are left as they are; the
    // learner still gets the dictionary studied before back.
    if (m_store && ReopenFiles())
        Tell(m_store->Schedule().SettleRun());
    m_doc.profiles.Apply(m_savedProfile, m_doc.settings.prefs.levelSet);
    if (!reopen)
        return;
    if (!m_savedPath.isEmpty() && m_doc.db.Open(m_savedPath)) {
        // Its own profile is read back; the profile studied with stays in effect.
        m_doc.profiles.ReadDictionaryProfile(m_savedPath, m_doc.db.levelFlags());
        m_doc.profiles.Apply(m_savedProfile, m_doc.settings.prefs.levelSet, true);
        m_doc.FieldLanguagesChanged();
    } else if (!m_savedPath.isEmpty()) {
        m_doc.prompter().Message(m_doc.strings().Text(CZKDoc::kMessageCannotOpen) +
                                 QStringLiteral("\n") + m_doc.db.LastError());
    }
    // Reached even when there was no earlier dictionary or it failed to open, so the engine
    // restarts on whatever state the database is in.
    m_doc.engine.Start();
}

// Asks at most once per Enter. The flag falls before the question is shown, so a call arriving
// while it is open does not ask again, and a learner who declines stays in the repetition.
void CDocRepetition::RepeatedAll() {
    if (!m_mode || !m_askRepeatedAll)
        return;
    m_askRepeatedAll = false;
    if (m_doc.prompter().Ask(m_doc.strings().Text(kMessageRepeatedAll)))
        Leave(true);
}
