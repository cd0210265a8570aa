/*
 * Holds together the open dictionary, the lesson engine, the settings, the statistics and the
 * repetition of learned words. The constructor loads the learner's files, StartLesson or an open
 * or create command puts a dictionary under the engine, and Close writes the data back. The engine
 * is started again after the dictionary or the order of its records changes, while the category
 * commands leave that to CategoriesChanged. Results of writes meet in one shared record of failed
 * files, which decides whether the learner is told.
 */
#include "zkdoc.h"

#include "clock.h"
#include "dictchooser.h"
#include "prompter.h"
#include "random.h"
#include "registry.h"
#include "remindertime.h"
#include "stringtable.h"
#include "timedstart.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

// Members are built in the order the header declares them, and m_s comes last there. The
// initialisers therefore read the services parameter, because m_s does not exist yet. The engine
// is handed db, dict, profiles, stats and writeFailures, so these have to stay declared before it.
CZKDoc::CZKDoc(const Services& services)
    : settings(services.strings), dict(&services.prompter, &services.strings, &services.clock),
      db(dict), privateDb(dict), profiles(services.strings),
      engine(CLessonEngine::Services{db, dict, settings.prefs, profiles, stats, services.clock,
                                     services.random, &services.prompter, services.strings,
                                     writeFailures}),
      repetition(*this), automoving(db, dict, settings, engine), m_s(services) {
    // The card cycle is built after the engine and needs it, so the engine gets its way back to
    // the cycle here, as a callback.
    engine.SetAutomovingStep([this] { automoving.ChooseNext(); });
    // The settings come first: the level set they hold is passed to the loading of the profiles
    // below.
    settings.Load(m_s.registry, m_s.prompter, &writeFailures);
    recentFiles.Read(m_s.registry);
    // Made absolute, so that the learner's files are found again even if the working directory
    // changes during the run.
    m_programFolder = QDir(m_s.programFolder).absolutePath();
    QDir().mkpath(m_programFolder);
    Tell(profiles.Load(m_programFolder, settings.prefs.levelSet));
    Tell(stats.Open(m_programFolder));
    // Taken once, in seconds, so that the whole run shares one stamp.
    m_runStamp = m_s.clock.Now().toSecsSinceEpoch();
    repetition.Open(m_programFolder, m_runStamp);
    engine.SetRepetition(&repetition);
    privateDb.SetPrivatePath(settings.privateDictionaryPath);
}

// The repetition is destroyed before the engine, being declared after it, so the engine has to let
// go of its pointer first. The settings and the recent files are not written here; that is the
// work of Close().
CZKDoc::~CZKDoc() {
    // The statistics log writes itself back when it is destroyed.
    engine.SetRepetition(nullptr);
    repetition.Close();
}

// The engine is started whatever happens above, so the view has a state to show even without a
// dictionary. An empty path, and a failure that reports no damage, pass without a message.
void CZKDoc::StartLesson() {
    const QString& path = settings.lastDictionaryPath;
    if (!path.isEmpty() && db.Open(path)) {
        profiles.ReadDictionaryProfile(path, db.levelFlags());
        FieldLanguagesChanged();
    } else if (!path.isEmpty() && !db.Damage().isEmpty()) {
        // A damaged dictionary is not studied (nothing is written into it); say why.
        m_s.prompter.Message(m_s.strings.Text(kMessageCannotOpen) + QStringLiteral("\n") +
                             db.LastError());
    }
    engine.Start();
}

// Returns false with the reason in m_openError and shows no message itself; the two callers do
// that.
bool CZKDoc::OpenAndStart(const QString& path) {
    // Try the file first, so that one that cannot be opened leaves the lesson
    // on the dictionary open now (with none open, there is nothing to keep).
    if (db.IsOpen()) {
        // The trial open has a context of its own, so reading the new file does not disturb dict,
        // which the running lesson uses.
        CDictContext scratch;
        CDictDatabase probe(scratch);
        if (!probe.Open(path)) {
            m_openError = probe.LastError();
            return false;
        }
        // The trial only reads: closing it must not write to the file that db is about to open.
        probe.CloseWithoutFlush();
    }
    // A running card cycle ends: the dictionary left keeps the record it had
    // before the cycle.
    if (automoving.Running())
        automoving.RestoreSavedRecord();
    // The file can still fail here although the trial succeeded, and with no dictionary open there
    // was no trial. The lesson is then started again on whatever db holds now.
    if (!db.Open(path)) {
        m_openError = db.LastError();
        engine.Start();
        return false;
    }
    // Another dictionary ends a repetition; its own profile then applies.
    repetition.Leave(false);
    profiles.ReadDictionaryProfile(path, db.levelFlags());
    FieldLanguagesChanged();
    recentFiles.Add(path);
    engine.Start();
    return true;
}

QString CZKDoc::StartFolder() const {
    if (!dict.currentPath.isEmpty())
        return QFileInfo(dict.currentPath).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

// False stands for a missing chooser, a cancelled dialog and a failed open alike; only the failed
// open shows a message.
bool CZKDoc::OpenWithChooser() {
    if (!m_s.chooser)
        return false;
    const QString path = m_s.chooser->ChooseDictionary(StartFolder());
    if (path.isEmpty())
        return false;
    if (!OpenAndStart(path)) {
        m_s.prompter.Message(m_s.strings.Text(kMessageCannotOpen) + QStringLiteral("\n") +
                             m_openError);
        return false;
    }
    return true;
}

// Both paths are made absolute before they are compared, so a relative path and the full path of
// the same file count as equal. Links are not followed, so a link to the open file counts as
// another file.
bool CZKDoc::OpenDictionary(const QString& path) {
    if (db.IsOpen() &&
        QFileInfo(path).absoluteFilePath() == QFileInfo(db.Path()).absoluteFilePath())
        return true;
    if (!OpenAndStart(path)) {
        m_s.prompter.Message(m_s.strings.Text(kMessageCannotOpen) + QStringLiteral("\n") +
                             m_openError);
        return false;
    }
    return true;
}

// Goes round until a file is created or the learner cancels one of the two dialogs. After a failed
// attempt the path just tried becomes the next suggestion.
bool CZKDoc::CreateWithChooser() {
    if (!m_s.chooser)
        return false;
    QString suggestion = QDir(StartFolder()).filePath(QStringLiteral("new"));
    for (;;) {
        const QString path = m_s.chooser->ChooseNewPath(suggestion);
        if (path.isEmpty())
            return false;
        std::array<int, 3> languages{};
        // The last choices are kept as the string ids of the languages' names.
        for (int f = 0; f < 3; ++f)
            languages[size_t(f)] =
                CFieldLanguage::NormalizeId(int(settings.languageDefaults[size_t(f)]) - 3000);
        if (!m_s.chooser->ChooseLanguages(languages))
            return false;
        // Kept before the file is created, so that the next round after a failure offers the
        // languages just chosen. A cancelled dialog returns above and leaves the old defaults.
        for (int f = 0; f < 3; ++f)
            settings.languageDefaults[size_t(f)] =
                uint32_t(CFieldLanguage::NameIdOf(languages[size_t(f)]));
        // Create is given only a path and a name, so the languages have to be in the context by
        // now.
        dict.SetLanguages(languages[0], languages[1], languages[2]);
        // The name is the file name up to its first dot.
        const QString name = QFileInfo(path).fileName().section(u'.', 0, 0);
        if (db.Create(path, name))
            break;
        m_s.prompter.Message(m_s.strings.Text(kMessageCannotOpen) + QStringLiteral("\n") +
                             db.LastError());
        suggestion = path;
    }
    recentFiles.Add(db.Path());
    repetition.Leave(false);
    dict.ResetCategories();
    dict.selectedCategory = 0;
    FieldLanguagesChanged();
    engine.Start();
    // Called last, when the lesson already stands on the new dictionary.
    if (m_createdHook)
        m_createdHook();
    return true;
}

void CZKDoc::FieldLanguagesChanged() {
    // A field in phonetic symbols is shown in the phonetic font in every style.
    settings.styles.ApplyFieldLanguages(db.language1, db.language2, db.language3);
}

bool CZKDoc::SaveSettings() {
    return settings.Write(m_s.registry, m_s.prompter, db.IsOpen() ? db.Path() : QString(),
                          &writeFailures);
}

bool CZKDoc::NoteWrite(bool written, const CFileFailure& failure, int messageId) {
    if (writeFailures.Note(failure.path, written))
        m_s.prompter.Message(failure.Text(m_s.strings, messageId));
    return written;
}

// The two parts are independent: one report can bring both messages. An unreadable file is told
// every time, a failed save only as NoteWrite allows.
void CZKDoc::Tell(const CLoadReport& report) {
    if (report.unreadable)
        m_s.prompter.Message(report.ReadText(m_s.strings));
    if (report.saveFailed)
        NoteWrite(false, report.saveFailure);
}

// The answer of Note is ignored because the message appears in any case. The failure is still
// noted, so that a later failed write of the same file stays quiet.
void CZKDoc::TellWriteFailure(const CFileFailure& failure, int messageId) {
    writeFailures.Note(failure.path, false);
    m_s.prompter.Message(failure.Text(m_s.strings, messageId));
}

// Failures are remembered by path. Setting it to the dictionary's own path makes a success clear
// the same entry that a failure made.
bool CZKDoc::NoteDictionaryWrite(bool written) {
    CFileFailure failure = db.LastFailure();
    failure.path = db.Path();
    return NoteWrite(written, failure);
}

// The order matters: the settings take the path from db while it is still open, and the reminder
// reads the repetition schedule before its files are closed. A second call does nothing.
void CZKDoc::Close() {
    if (m_closed)
        return;
    m_closed = true;
    // The dictionary keeps the record it had before a running card cycle.
    if (automoving.Running())
        automoving.RestoreSavedRecord();
    // The dictionary studied before a repetition is the one used last.
    repetition.Leave(true);
    SaveSettings();
    NoteWrite(recentFiles.Write(m_s.registry), m_s.registry.LastFailure());
    ArmTimedStart();
    repetition.CloseFiles();
    NoteWrite(stats.Save(), stats.SaveFailure());
    // Asked before closing, so that closing with no dictionary open is not noted as a write.
    const bool open = db.IsOpen();
    const bool flushed = db.Close();
    if (open)
        NoteDictionaryWrite(flushed);
}

// Without a loaded repetition store, 0 is passed as the earliest due time. A failure goes to
// standard error and not into a message box.
void CZKDoc::ArmTimedStart() {
    if (!m_s.timedStart)
        return;
    CRepetitionStore* store = RepetitionStore();
    CReminderTime::Reminders reminders;
    reminders.useRepeat = settings.useRepeat != 0;
    reminders.repAlarm = settings.remindOfRepeats != 0;
    reminders.rrepMinutes = settings.reminderInterval;
    reminders.quiet = {settings.prefs.quietStartHour, settings.prefs.quietStartMinute,
                       settings.prefs.quietEndHour, settings.prefs.quietEndMinute};
    const CTimedStart::Outcome outcome =
        CReminderTime::Arm(*m_s.timedStart, store ? store->Schedule().MinDate() : 0,
                           m_s.clock.Now().toSecsSinceEpoch(), reminders);
    if (!outcome.Ok()) {
        const QByteArray line = QStringLiteral("zorvik: no reminder will start the program: %1\n")
                                    .arg(outcome.reason)
                                    .toLocal8Bit();
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
    }
}

// Any outcome but NotStarted restarts the lesson, since the records it was built on may have
// changed.
CDictTools::Outcome CZKDoc::CleanStatistics(CProgress* progress) {
    // The repetition dictionary's points say what is due: never cleaned.
    if (IsRepetitionMode())
        return CDictTools::Outcome::NotStarted;
    const CDictTools::Outcome outcome =
        CDictTools::CleanStatistics(db, &m_s.prompter, m_s.strings, progress);
    TellOutcome(outcome);
    if (outcome != CDictTools::Outcome::NotStarted)
        engine.Start();
    return outcome;
}

CDictTools::Outcome CZKDoc::RandomOrder(CProgress* progress) {
    // Record i of the repetition dictionary stands for schedule entry i.
    if (IsRepetitionMode())
        return CDictTools::Outcome::NotStarted;
    const CDictTools::Outcome outcome =
        CDictTools::RandomOrder(db, &m_s.prompter, m_s.strings, m_s.clock, m_s.random, progress);
    TellOutcome(outcome);
    if (outcome != CDictTools::Outcome::NotStarted) {
        engine.Start();
        SaveSettings();
    }
    return outcome;
}

bool CZKDoc::WriteCategoryNames(const QStringList& names) {
    if (IsRepetitionMode() || !db.IsOpen())
        return false;
    const bool written = CDictTools::WriteCategoryNames(db, names);
    TellOutcome(written ? CDictTools::Outcome::Completed : CDictTools::Outcome::Failed);
    return written;
}

bool CZKDoc::DeleteCategory(int category, CProgress* progress) {
    if (IsRepetitionMode() || !db.IsOpen())
        return false;
    const bool deleted = CDictTools::DeleteCategory(db, category, progress);
    TellOutcome(deleted ? CDictTools::Outcome::Completed : CDictTools::Outcome::Failed);
    return deleted;
}

CDictTools::Outcome CZKDoc::CleanCategory(int category, CProgress* progress) {
    if (IsRepetitionMode())
        return CDictTools::Outcome::NotStarted;
    const CDictTools::Outcome outcome = CDictTools::CleanCategory(
        db, category, settings.prefs.levelSet.thresholds[5], &m_s.prompter, m_s.strings, progress);
    TellOutcome(outcome);
    return outcome;
}

CDictTools::Outcome CZKDoc::RandomOrderInCategory(int category, CProgress* progress) {
    if (IsRepetitionMode())
        return CDictTools::Outcome::NotStarted;
    const CDictTools::Outcome outcome = CDictTools::RandomOrderInCategory(
        db, category, &m_s.prompter, m_s.strings, m_s.clock, m_s.random, progress);
    TellOutcome(outcome);
    return outcome;
}

// Returning to category 0 matters after a deletion, when the selected number may no longer stand
// for the same category. The block counters are cleared before the engine starts, so that no old
// block is carried over.
void CZKDoc::CategoriesChanged() {
    dict.selectedCategory = 0;
    db.blockStart = 0;
    db.blockLearned = 0;
    engine.Start();
}

// Completed clears an earlier failure of the dictionary's file, Failed is told each time, and
// other outcomes say nothing.
void CZKDoc::TellOutcome(CDictTools::Outcome outcome) {
    if (outcome == CDictTools::Outcome::Completed) {
        NoteDictionaryWrite(true);
    } else if (outcome == CDictTools::Outcome::Failed) {
        CFileFailure failure = db.LastFailure();
        failure.path = db.Path();
        TellWriteFailure(failure);
    }
}
