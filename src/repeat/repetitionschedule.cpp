/*
 * Keeps the repetition schedule in a sectioned text file: "[General]" with the entry count, a
 * minimum date and the stage table, then one section per entry. Open loads the general values into
 * members and must succeed before entries can be used; the entry methods bring a section up with
 * Seek, then read or set its keys. Add, Advance and SettleRun change the file inside WriteAll, so
 * that their writes stand or fall together, and put the members back themselves on failure. Pack
 * and ConvertOldFile instead build the whole file in memory, replace it and open it again.
 */
#include "repetitionschedule.h"

#include "clock.h"
#include "filesaver.h"
#include "progress.h"
#include "storagefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <limits>
#include <optional>

namespace {

const QString kGeneral = QStringLiteral("[General]");
const QString kCountRec = QStringLiteral("countRec");
const QString kMinDate = QStringLiteral("min_date");
const QString kMaxRep = QStringLiteral("max_rep");
const QString kNumRep = QStringLiteral("num_rep");
const QString kDateRep = QStringLiteral("date_rep");
const QString kDateS = QStringLiteral("date_s");
const QString kLang = QStringLiteral("lang");
const QString kSound = QStringLiteral("sound");
const QString kFields[3] = {QStringLiteral("field1"), QStringLiteral("field2"),
                            QStringLiteral("field3")};

constexpr qint64 kCopyChunk = 64 * 1024;
// Layout of "dtrepeat.dat".
constexpr qint64 kOldHeader = 52;
// An entry's 16 bytes hold the stage at 0, the two times at 4 and 8 and the languages at 12 to 14;
// bytes 1 to 3 and 15 are not read.
constexpr qint64 kOldEntry = 16;

// Stages count from 1 in the keys, so stage 2 and "hour" give "rep2-hour", while the stage array
// is indexed from 0.
QString StageKey(int stage, const char* what) {
    return QStringLiteral("rep%1-%2").arg(stage).arg(QLatin1String(what));
}

// Section headers are padded with blanks to a fixed width, so they must pass through here before
// they are compared with a section name.
QString TrimRight(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].isSpace())
        --n;
    return text.left(n);
}

QDateTime ToFileTime(qint64 t) {
    // An invalid time is written as the moment 0.
    return t == 0 ? QDateTime() : QDateTime::fromSecsSinceEpoch(t);
}

// A time read from the file, or nothing when it lies outside 32-bit seconds.
// The moment 0 is written as a local time; read in another time zone it comes
// back up to a day away from 0, and still means none.
std::optional<qint64> FromFileTime(const QDateTime& time) {
    const qint64 s = time.toSecsSinceEpoch();
    // The window is 26 * 3600 = 93600 seconds to either side: -3600 gives 0, -100000 gives
    // nothing, and 100000 is kept as a real time. A result is therefore 0 or positive, which
    // ReadTime relies on for its marker.
    if (s > -26 * 3600 && s < 26 * 3600)
        return 0;
    if (s < 0 || s > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return s;
}

// The run stamp as it reads back from the file, where seconds are dropped.
qint64 AsStored(qint64 t) {
    // SettleRun and Pack find the entries of this run by comparing their date_s with the stamp for
    // equality. A stamp taken at 10:15:42 would never equal the 10:15:00 read from the file, so it
    // takes the same way through text first. If that text does not parse, the stamp stays as it
    // was.
    QDateTime read;
    if (!CIniFile::ParseTime(CIniFile::FormatTime(ToFileTime(t)), read))
        return t;
    return FromFileTime(read).value_or(t);
}

void AppendUtf16Le(QByteArray& out, const QString& text) {
    const qsizetype start = out.size();
    out.resize(start + text.size() * 2);
    // The offset is taken before the resize, since growing the array may move its data. The byte
    // order is fixed here, whatever the machine's own is.
    qToLittleEndian<char16_t>(text.utf16(), text.size(), out.data() + start);
}

// The bytes of a section as the record-slot file writes them: a 12-character
// header, then each key line at its width.
QByteArray SectionBytes(const QString& header, const QStringList& keys, const QStringList& values,
                        const QList<int>& widths) {
    QByteArray out;
    const int w = CRecordIniFile::kHeaderWidth;
    AppendUtf16Le(out, header.left(w).leftJustified(w, u' ') + QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // The spaces around the sign are given up before any text is: "num_rep = 3" has 11
        // characters, so at width 10 it becomes "num_rep=3", and only at a width below 9 is the
        // line cut. The three lists run in parallel and must be equally long.
        QString line = keys[i] + QStringLiteral(" = ") + values[i];
        if (line.size() > widths[i])
            line = keys[i] + u'=' + values[i];
        if (line.size() > widths[i])
            line.truncate(widths[i]);
        AppendUtf16Le(out, line.leftJustified(widths[i], u' ') + QStringLiteral("\r\n"));
    }
    return out;
}

// Writes a copy of from as the new version of out's file; the caller commits it.
bool CopyInto(const QString& from, const QString& to, CFileSaver& out) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    if (!out.Begin(to))
        return false;
    QByteArray chunk(kCopyChunk, Qt::Uninitialized);
    for (;;) {
        // A read of 0 bytes is the end of the file and a negative one an error. An error midway
        // returns false with the copy uncommitted.
        const qint64 got = in.read(chunk.data(), chunk.size());
        if (got < 0 || (got > 0 && !out.Write(QByteArrayView(chunk.constData(), got))))
            return false;
        if (got == 0)
            break;
    }
    return true;
}

// Whether the file holds text that cannot be a schedule: anything but blanks
// in front of the "[General]" that heads every schedule. Such a file is
// damaged, not new, and must not be rewritten as an empty schedule.
bool HoldsOtherText(const QString& path) {
    QFile file(path);
    // A file that cannot be read is not called damaged here; opening it afterwards reports the
    // real error.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4096);
    // Text with the byte order mark is decoded as UTF-16 behind the mark, anything else byte by
    // byte, which is enough to recognise an ASCII header. Only the first 4096 bytes are judged.
    const QString text =
        head.startsWith("\xFF\xFE")
            ? QString::fromUtf16(reinterpret_cast<const char16_t*>(head.constData() + 2),
                                 (head.size() - 2) / 2)
            : QString::fromLatin1(head);
    QString start = text.trimmed();
    // U+FEFF is not a blank to trimmed(), so one left in front of the text is taken off
    // separately, with the blanks behind it.
    if (start.startsWith(QChar(0xFEFF)))
        start = start.mid(1).trimmed();
    return !start.isEmpty() && !start.startsWith(QLatin1String("[General]"));
}

} // namespace

CRepetitionSchedule::StageTable CRepetitionSchedule::StageTable::Defaults() {
    StageTable t;
    // With six stages in use the seventh row stays at zero and is not reached until maxRep is
    // raised.
    t.maxRep = 6;
    t.stages = {{{3, 0, 0, 30},
                 {4, 0, 1, 0},
                 {2, 0, 9, 0},
                 {5, 1, 0, 0},
                 {6, 3, 0, 0},
                 {7, 6, 0, 0},
                 {0, 0, 0, 0}}};
    return t;
}

// Gives the wait before a stage's repetition in seconds, with stages counted from 1; a stage
// outside the table gives 0, which means due at once. For 1 day, 2 hours and 30 minutes: 24 + 2 =
// 26 hours, 26 * 60 + 30 = 1590 minutes, 95400 seconds.
qint64 CRepetitionSchedule::StageTable::Interval(int stage) const {
    if (stage < 1 || stage > kStages)
        return 0;
    const Stage& s = stages[stage - 1];
    return ((qint64(s.days) * 24 + s.hours) * 60 + s.minutes) * 60;
}

// The limits are inclusive, so 24 hours and 60 minutes pass as well. ReadGeneral and
// ConvertOldFile both use this check, so a table from the old file meets the same limits as one
// read back from the new file.
bool CRepetitionSchedule::InRange(const Stage& stage) {
    return stage.profile >= 0 && stage.profile <= 255 && stage.days >= 0 && stage.days <= 366 &&
           stage.hours >= 0 && stage.hours <= 24 && stage.minutes >= 0 && stage.minutes <= 60;
}

CRepetitionSchedule::CRepetitionSchedule(const CClock& clock, qint64 runStamp)
    : m_clock(clock), m_runStamp(AsStored(runStamp)) {
    m_stages.maxRep = 0;
}

// The handler goes to the open record file and is also kept for the savers and storage files that
// Open, Pack and ConvertOldFile create later.
void CRepetitionSchedule::SetIo(CStorageIo* io) {
    m_io = io;
    m_file.SetIo(io);
}

QString CRepetitionSchedule::Path() const {
    return QDir(m_folder).filePath(FileName());
}

QString CRepetitionSchedule::BackupPath() const {
    return QDir(m_folder).filePath(BackupFileName());
}

// The outcome names the schedule's own path; ConvertOldFile builds its outcomes by hand where the
// old file is at fault. An entry of -1 means that no single entry is concerned.
CRepetitionSchedule::Outcome CRepetitionSchedule::Fail(Status status, int entry, const QString& key,
                                                       const QString& reason) const {
    return Outcome{status, Path(), entry, key, reason};
}

CRepetitionSchedule::Outcome CRepetitionSchedule::Done() const {
    return Outcome{Status::Ok, Path(), -1, QString(), QString()};
}

CRepetitionSchedule::Outcome CRepetitionSchedule::IoFailure(int entry) const {
    return Fail(Status::Io, entry, QString(), m_file.ErrorString());
}

void CRepetitionSchedule::Close() {
    m_file.Close();
    m_open = false;
}

CRepetitionSchedule::Outcome CRepetitionSchedule::Open(const QString& folder, bool makeBackup) {
    // The state of an earlier file is cleared before the first check, so a failed open leaves no
    // entries and no stages behind. The folder stays set even then, and Path and HasOldFile go on
    // using it.
    Close();
    m_times.clear();
    m_folder = folder;
    m_count = 0;
    m_minDate = 0;
    m_stages = StageTable();
    m_stages.maxRep = 0;
    // The backup takes the file as it was, but only once the file has been
    // read: a damaged schedule must not replace the last good backup.
    CFileSaver backup(m_io);
    // The copy is made before the record file is opened, because opening can already change the
    // file, and it is committed only on the successful paths below. If copying fails, the schedule
    // still opens, without a new backup.
    const bool backingUp =
        makeBackup && QFileInfo::exists(Path()) && CopyInto(Path(), BackupPath(), backup);
    // An interrupted change is finished or undone by the open below, so the
    // file is judged only when none is pending.
    const bool pending = QFileInfo::exists(CStorageFile::JournalPath(Path())) ||
                         QFileInfo::exists(QDir(folder).filePath(CRecordIniFile::BackupFileName()));
    if (!pending && HoldsOtherText(Path()))
        return Fail(Status::Damaged, -1, kCountRec);
    if (!m_file.Open(folder, Path()))
        return Fail(Status::Open, -1, QString(), m_file.ErrorString());
    // This first read only tells a new file from an existing one; its value is dropped, and
    // ReadGeneral reads the count again and checks its range.
    int count = 0;
    if (!m_file.GetInt(kGeneral, kCountRec, count)) {
        if (!TrimRight(m_file.Header()).isEmpty()) {
            // A "[General]" without the count, or a first line of anything
            // else, is not a new file: it is not replaced by an empty schedule.
            m_file.Close();
            return Fail(Status::Damaged, -1, kCountRec);
        }
        Outcome out = WriteNewGeneral();
        if (!out.Ok()) {
            m_file.Close();
            return out;
        }
        m_open = true;
        if (backingUp)
            backup.Commit();
        return out;
    }
    Outcome out = ReadGeneral();
    if (!out.Ok()) {
        m_file.Close();
        m_count = 0;
        m_minDate = 0;
        m_stages = StageTable();
        m_stages.maxRep = 0;
        return out;
    }
    m_open = true;
    if (backingUp)
        backup.Commit();
    return out;
}

// Opens a schedule that must already be there: where Open would set up a new one, this reports
// Missing, and a file not in its finished form is reported as Damaged. No backup is made.
CRepetitionSchedule::Outcome CRepetitionSchedule::OpenToRead(const QString& folder) {
    Close();
    m_folder = folder;
    if (!QFileInfo::exists(Path()))
        return Fail(Status::Missing);
    // Whatever Open would rewrite before use: a file without the mark or with a
    // short first line, and the copy an interrupted compaction leaves.
    QFile file(Path());
    if (!file.open(QIODevice::ReadOnly))
        return Fail(Status::Open, -1, QString(), file.errorString());
    // The mark takes 2 bytes and each header character 2 more, so a header of 12 characters makes
    // 26 bytes. A shorter file is not ready.
    const QByteArray head = file.read(2 + 2 * CRecordIniFile::kHeaderWidth);
    bool ready = head.size() == 2 + 2 * CRecordIniFile::kHeaderWidth && head.startsWith("\xFF\xFE");
    // A line feed among the header characters means that the first line ends before its full
    // width.
    for (qsizetype k = 2; ready && k < head.size(); k += 2)
        ready = qFromLittleEndian<char16_t>(head.constData() + k) != u'\n';
    if (!ready || QFileInfo::exists(QDir(folder).filePath(CRecordIniFile::BackupFileName())))
        return Fail(Status::Damaged, -1, kCountRec);
    file.close();
    return Open(folder, false);
}

// Sets up a new file with no entries and the default stages. The members are filled first because
// SetGeneralKeys takes its values from them; the section is then appended, given its keys and
// written.
CRepetitionSchedule::Outcome CRepetitionSchedule::WriteNewGeneral() {
    // A "[General]" heads the file: one that is not there goes in front of
    // whatever the file holds, so the file must be empty.
    if (m_file.ReadNextSection() || m_file.NextSection() != CRecordIniFile::kDataStart) {
        return Fail(Status::Damaged, -1, kCountRec);
    }
    m_count = 0;
    m_minDate = 0;
    m_stages = StageTable::Defaults();
    m_file.AppendSection(kGeneral);
    SetGeneralKeys();
    if (!m_file.WriteSection())
        return IoFailure(-1);
    return Done();
}

// Reads and checks everything into locals and assigns the members at the end, so a bad value
// leaves none of them half changed. The count must be there; a missing minimum date keeps the
// value the member had.
CRepetitionSchedule::Outcome CRepetitionSchedule::ReadGeneral() {
    int count = 0;
    if (!m_file.GetInt(kGeneral, kCountRec, count))
        return Fail(Status::Damaged, -1, kCountRec);
    if (count < 0 || count > kMaxEntries)
        return Fail(Status::Damaged, -1, kCountRec);
    QString text;
    qint64 minDate = m_minDate;
    if (m_file.GetString(kGeneral, kMinDate, text)) {
        QDateTime time;
        std::optional<qint64> t;
        if (CIniFile::ParseTime(text, time))
            t = FromFileTime(time);
        // A date that is present but unreadable or out of range counts as damage, unlike a missing
        // one.
        if (!t)
            return Fail(Status::Damaged, -1, kMinDate);
        minDate = *t;
    }
    StageTable stages = m_stages;
    m_file.GetInt(kGeneral, kMaxRep, stages.maxRep);
    if (stages.maxRep < 0 || stages.maxRep > kStages)
        return Fail(Status::Damaged, -1, kMaxRep);
    for (int k = 1; k <= kStages; ++k) {
        Stage& s = stages.stages[k - 1];
        m_file.GetInt(kGeneral, StageKey(k, "profile"), s.profile);
        m_file.GetInt(kGeneral, StageKey(k, "day"), s.days);
        m_file.GetInt(kGeneral, StageKey(k, "hour"), s.hours);
        m_file.GetInt(kGeneral, StageKey(k, "min"), s.minutes);
        // One check covers the four values of a stage, so the profile key is reported whichever of
        // them is out of range.
        if (!InRange(s))
            return Fail(Status::Damaged, -1, StageKey(k, "profile"));
    }
    m_count = count;
    m_minDate = minDate;
    m_stages = stages;
    return Done();
}

// Copies the members into the "[General]" keys in memory; nothing reaches the file until
// WriteSection. Pack relies on "[General]" being the current section afterwards, as it takes the
// header, keys and widths from there.
void CRepetitionSchedule::SetGeneralKeys() {
    m_file.SetInt(kGeneral, kCountRec, m_count);
    m_file.SetTimeValue(kGeneral, kMinDate, ToFileTime(m_minDate));
    m_file.SetInt(kGeneral, kMaxRep, m_stages.maxRep);
    for (int k = 1; k <= kStages; ++k) {
        const Stage& s = m_stages.stages[k - 1];
        m_file.SetInt(kGeneral, StageKey(k, "profile"), s.profile);
        m_file.SetInt(kGeneral, StageKey(k, "day"), s.days);
        m_file.SetInt(kGeneral, StageKey(k, "hour"), s.hours);
        m_file.SetInt(kGeneral, StageKey(k, "min"), s.minutes);
    }
}

// Writes the members as they stand, so callers change the count, the minimum date or the stages
// first and put them back if this fails.
CRepetitionSchedule::Outcome CRepetitionSchedule::WriteGeneral() {
    if (!m_open)
        return Fail(Status::NotOpen);
    SetGeneralKeys();
    if (!m_file.WriteSection())
        return IoFailure(-1);
    return Done();
}

// Entries keep the due dates they have; new intervals count from the next time a date is worked
// out. If maxRep drops to 3, an entry at stage 5 keeps its stage until Advance, which finds 6 > 3
// and ends it.
CRepetitionSchedule::Outcome CRepetitionSchedule::SetStages(const StageTable& stages) {
    if (!m_open)
        return Fail(Status::NotOpen);
    const StageTable old = m_stages;
    m_stages = stages;
    Outcome out = WriteGeneral();
    if (!out.Ok())
        m_stages = old;
    return out;
}

// Makes entry i the current section, trying the cheapest way first: it may be current already, or
// be the next one in the file, and only then is it searched for. An index outside the count gives
// NoEntry, while a counted entry whose section cannot be found means a damaged file.
CRepetitionSchedule::Outcome CRepetitionSchedule::Seek(int i) {
    if (!m_open)
        return Fail(Status::NotOpen);
    if (i < 0 || i >= m_count)
        return Fail(Status::NoEntry, i);
    const QString name = SectionName(i);
    QString current = TrimRight(m_file.Header());
    if (current == name)
        return Done();
    // Loops go through the file in order: the section after the current one is
    // read without searching.
    if (current == (i == 0 ? kGeneral : SectionName(i - 1)) && m_file.ReadNextSection() &&
        TrimRight(m_file.Header()) == name) {
        return Done();
    }
    QString value;
    // Called for its side effect: looking up a key moves the file to the section. The result is
    // ignored, because an entry without this key is still found, and the header check below
    // decides.
    m_file.GetString(name, kNumRep, value);
    if (TrimRight(m_file.Header()) == name)
        return Done();
    return Fail(Status::Damaged, i);
}

// Works on a copy, so the caller's entry changes only if every value present is valid. A key that
// is missing leaves the value the caller passed in.
CRepetitionSchedule::Outcome CRepetitionSchedule::ReadCurrentEntry(int i, Entry& entry) {
    const QString name = SectionName(i);
    Entry e = entry;
    QString text;
    if (m_file.GetString(name, kNumRep, text)) {
        e.stage = CIniFile::ParseInt(text);
        // A stage must fit in one byte, the range within which Advance also keeps it.
        if (e.stage < 0 || e.stage > 255)
            return Fail(Status::Damaged, i, kNumRep);
    }
    for (const QString& key : {kDateRep, kDateS}) {
        if (!m_file.GetString(name, key, text))
            continue;
        const std::optional<qint64> t = ReadTime(text);
        if (!t)
            return Fail(Status::Damaged, i, key);
        (key == kDateRep ? e.dateRep : e.dateS) = *t;
    }
    if (m_file.GetString(name, kLang, text)) {
        CIniRect rect;
        if (!CIniFile::ParseRect(text, rect))
            return Fail(Status::Damaged, i, kLang);
        // The languages are stored as a rectangle: left, top and right hold the three, and the
        // fourth number is written as 0 and not read.
        const int langs[3] = {rect.left, rect.top, rect.right};
        for (int k = 0; k < 3; ++k) {
            if (langs[k] < 0 || langs[k] > 255)
                return Fail(Status::Damaged, i, kLang);
            e.languages[k] = langs[k];
        }
    }
    entry = e;
    return Done();
}

// Remembers the result for each text, so that a date shared by many entries is parsed once while
// it stays in the cache. Unreadable texts are remembered too, as -1, which no valid time can be.
std::optional<qint64> CRepetitionSchedule::ReadTime(const QString& text) {
    constexpr qint64 kNotATime = -1;
    const auto known = m_times.constFind(text);
    if (known != m_times.constEnd()) {
        if (*known == kNotATime)
            return std::nullopt;
        return *known;
    }
    QDateTime time;
    std::optional<qint64> t;
    if (CIniFile::ParseTime(text, time))
        t = FromFileTime(time);
    // At 4096 texts the whole cache is emptied before the next goes in, which bounds its size
    // without tracking use.
    if (m_times.size() >= 4096)
        m_times.clear();
    m_times.insert(text, t.value_or(kNotATime));
    return t;
}

CRepetitionSchedule::Outcome CRepetitionSchedule::ReadEntry(int i, Entry& entry) {
    Outcome out = Seek(i);
    return out.Ok() ? ReadCurrentEntry(i, entry) : out;
}

void CRepetitionSchedule::SetEntryKeys(const QString& section, const Entry& entry) {
    m_file.SetInt(section, kNumRep, entry.stage);
    m_file.SetTimeValue(section, kDateRep, ToFileTime(entry.dateRep));
    m_file.SetTimeValue(section, kDateS, ToFileTime(entry.dateS));
    m_file.SetRectValue(section, kLang,
                        CIniRect{entry.languages[0], entry.languages[1], entry.languages[2], 0});
}

// Only the stage, the two times and the languages are set; the text fields and the sound of the
// section are left alone.
CRepetitionSchedule::Outcome CRepetitionSchedule::WriteEntry(int i, const Entry& entry) {
    Outcome out = Seek(i);
    if (!out.Ok())
        return out;
    SetEntryKeys(SectionName(i), entry);
    if (!m_file.WriteSection()) {
        m_file.Rollback(); // forgets the values set in memory
        return IoFailure(i);
    }
    return out;
}

// Collects what Add would need to store the entry again, so the stage and the dates are left out.
// The caller's record is replaced only when the entry could be read.
CRepetitionSchedule::Outcome CRepetitionSchedule::ReadRecord(int i, NewRecord& record) {
    Entry e;
    Outcome out = ReadEntry(i, e);
    if (!out.Ok())
        return out;
    const QString name = SectionName(i);
    NewRecord r;
    m_file.GetString(name, kFields[0], r.field1);
    m_file.GetString(name, kFields[1], r.field2);
    m_file.GetString(name, kFields[2], r.field3);
    m_file.GetString(name, kSound, r.sound);
    r.languages = e.languages;
    record = r;
    return out;
}

// Runs body as one change of the file: if it fails, its writes are rolled back and its own outcome
// is returned. Only the file is undone, so a caller that changes members inside body must save
// them before and restore them after a failure.
CRepetitionSchedule::Outcome CRepetitionSchedule::WriteAll(const std::function<Outcome()>& body) {
    if (!m_file.Begin())
        return IoFailure(-1);
    Outcome out = body();
    if (!out.Ok()) {
        m_file.Rollback();
        return out;
    }
    if (!m_file.Commit())
        return IoFailure(out.entry);
    return out;
}

CRepetitionSchedule::Outcome CRepetitionSchedule::Add(const NewRecord& record, int* index) {
    if (!m_open)
        return Fail(Status::NotOpen);
    if (m_count >= kMaxEntries)
        return Fail(Status::Full, m_count);
    const qint64 now = m_clock.Now().toSecsSinceEpoch();
    // With no stages in use the entry is stored at stage 0, without dates.
    Entry entry;
    if (m_stages.maxRep > 0) {
        entry.stage = 1;
        entry.dateRep = now + m_stages.Interval(1);
        // The stamp marks the entry as scheduled in this run, so that SettleRun or Pack can count
        // its interval again from a later moment.
        entry.dateS = m_runStamp;
    }
    entry.languages = record.languages;
    // Entries are numbered from 0 without gaps, so the old count is the new entry's index.
    const int i = m_count;
    const int oldCount = m_count;
    const qint64 oldMinDate = m_minDate;
    Outcome out = WriteAll([&]() -> Outcome {
        const QString name = SectionName(i);
        m_file.AppendSection(name);
        m_file.SetString(name, kFields[0], record.field1);
        m_file.SetString(name, kFields[1], record.field2);
        m_file.SetString(name, kFields[2], record.field3);
        m_file.SetString(name, kSound, record.sound);
        SetEntryKeys(name, entry);
        // The entry is written before WriteGeneral turns to another section. Entry and count
        // belong to the same change, or the count could name a section that does not exist.
        if (!m_file.WriteSection())
            return IoFailure(i);
        m_count = i + 1;
        if (entry.stage != 0 && entry.dateRep < m_minDate)
            m_minDate = entry.dateRep;
        return WriteGeneral();
    });
    if (!out.Ok()) {
        m_count = oldCount;
        m_minDate = oldMinDate;
        return out;
    }
    if (index)
        *index = i;
    return out;
}

CRepetitionSchedule::Outcome CRepetitionSchedule::Advance(int i) {
    Entry entry;
    Outcome out = ReadEntry(i, entry);
    if (!out.Ok())
        return out;
    // With maxRep 6, stage 5 goes to 6, and 6 goes to 7, which is past the end and becomes 0: the
    // entry is finished and keeps its old dates. An entry at stage 0 starts again at 1.
    entry.stage = (entry.stage + 1) & 0xFF;
    if (entry.stage > m_stages.maxRep)
        entry.stage = 0;
    if (entry.stage != 0) {
        entry.dateRep = m_clock.Now().toSecsSinceEpoch() + m_stages.Interval(entry.stage);
        entry.dateS = m_runStamp;
    }
    const qint64 oldMinDate = m_minDate;
    out = WriteAll([&]() -> Outcome {
        Outcome written = WriteEntry(i, entry);
        // "[General]" is written only when the new due date is earlier than the minimum; otherwise
        // the entry alone changes.
        if (!written.Ok() || entry.stage == 0 || entry.dateRep >= m_minDate)
            return written;
        m_minDate = entry.dateRep;
        return WriteGeneral();
    });
    if (!out.Ok())
        m_minDate = oldMinDate;
    return out;
}

// The entry stays in the file at stage 0, so the count and the other indexes still hold; Pack
// takes it out later. The minimum date is not worked out again here.
CRepetitionSchedule::Outcome CRepetitionSchedule::Drop(int i) {
    Entry entry;
    Outcome out = ReadEntry(i, entry);
    if (!out.Ok())
        return out;
    entry.stage = 0;
    return WriteEntry(i, entry);
}

CRepetitionSchedule::Outcome CRepetitionSchedule::StageProfile(int i, int& profile) {
    Entry entry;
    Outcome out = ReadEntry(i, entry);
    if (!out.Ok())
        return out;
    profile = entry.stage >= 1 && entry.stage <= kStages ? m_stages.stages[entry.stage - 1].profile
                                                         : m_stages.maxRep;
    return out;
}

// Visits the entries in file order, which lets Seek step from one section to the next. The visitor
// sets changed to have its entry written and returns false to stop; a change made in that last
// call is still written. Each write stands alone unless the caller wraps the loop in WriteAll, as
// SettleRun does.
CRepetitionSchedule::Outcome CRepetitionSchedule::ForEachEntry(const Visitor& visit) {
    if (!m_open)
        return Fail(Status::NotOpen);
    for (int i = 0; i < m_count; ++i) {
        Outcome out = Seek(i);
        if (!out.Ok())
            return out;
        Entry entry;
        out = ReadCurrentEntry(i, entry);
        if (!out.Ok())
            return out;
        bool changed = false;
        const bool more = visit(i, entry, changed);
        if (changed) {
            SetEntryKeys(SectionName(i), entry);
            if (!m_file.WriteSection()) {
                m_file.Rollback(); // forgets the values set in memory
                return IoFailure(i);
            }
        }
        if (!more)
            break;
    }
    return Done();
}

// Counts the intervals of this run's entries from now instead of from the moment each was
// scheduled. An entry with a 30-minute interval added at 10:00 and settled at 11:00 is due at
// 11:30, not 10:30. The minimum date is then taken anew from the entries still in repetition, so
// it can also move later, which Add and Advance do not do.
CRepetitionSchedule::Outcome CRepetitionSchedule::SettleRun() {
    if (!m_open)
        return Fail(Status::NotOpen);
    const qint64 now = m_clock.Now().toSecsSinceEpoch();
    const qint64 oldMinDate = m_minDate;
    qint64 m = 0;
    Outcome out = WriteAll([&]() -> Outcome {
        Outcome visited = ForEachEntry([&](int, Entry& e, bool& changed) {
            if (e.stage == 0)
                return true;
            if (e.dateS == m_runStamp) {
                e.dateRep = now + m_stages.Interval(e.stage);
                // Without the stamp the entry counts as settled, and Pack will not move its date
                // again.
                e.dateS = 0;
                changed = true;
            }
            if (m == 0 || e.dateRep < m)
                m = e.dateRep;
            return true;
        });
        if (!visited.Ok())
            return visited;
        m_minDate = m;
        return WriteGeneral();
    });
    if (!out.Ok())
        m_minDate = oldMinDate;
    return out;
}

// Rewrites the file without the entries at stage 0 and numbers the rest anew. With entries 1 and 3
// of five at stage 0, the old 0, 2 and 4 become 0, 1 and 2, and removed is {3, 1}. Indexes come
// highest first, so a caller can delete by them one after another without shifting those still to
// come; languages has the same order.
CRepetitionSchedule::Outcome CRepetitionSchedule::Pack(QList<int>* removed,
                                                       QList<std::array<int, 3>>* languages,
                                                       CProgress* progress) {
    if (!m_open)
        return Fail(Status::NotOpen);
    // Progress moves about every hundredth of the entries: 250 give a step of 2. The lower bound
    // of 1 keeps the remainder below from dividing by zero.
    const int step = std::max(1, m_count / 100);
    if (progress) {
        progress->HideCancel();
        progress->SetRange(0, m_count);
    }
    const qint64 now = m_clock.Now().toSecsSinceEpoch();
    QList<int> gone;
    QList<std::array<int, 3>> goneLanguages;
    QByteArray body;
    int kept = 0;
    qint64 m = 0;
    for (int i = 0; i < m_count; ++i) {
        if (progress && i > 0 && i % step == 0)
            progress->SetPos(i);
        Entry e;
        Outcome out = ReadEntry(i, e);
        // Nothing has been written yet, so a bad entry ends the packing with the file as it was.
        if (!out.Ok())
            return out;
        if (e.stage == 0) {
            gone.prepend(i);
            goneLanguages.prepend(e.languages);
            continue;
        }
        // ReadEntry has made this entry the current section. Its lines are taken over whole, with
        // their widths, so keys this class does not read are kept too.
        QStringList keys = m_file.Keys();
        QStringList values = m_file.Values();
        QList<int> widths = m_file.Widths();
        if (e.dateS == m_runStamp) {
            e.dateRep = now + m_stages.Interval(e.stage);
            e.dateS = 0;
            const std::pair<QString, QString> settled[2] = {
                {kDateRep, CIniFile::FormatTime(ToFileTime(e.dateRep))},
                {kDateS, CIniFile::FormatTime(ToFileTime(0))}};
            for (const auto& [key, value] : settled) {
                const qsizetype k = keys.indexOf(key);
                if (k >= 0) {
                    values[k] = value;
                } else {
                    keys.append(key);
                    values.append(value);
                    // The 8 extra characters leave room: " = " takes 3 of them and 5 stay blank
                    // for a longer value.
                    widths.append(int(key.size() + value.size() + 8));
                }
            }
        }
        if (m == 0 || e.dateRep < m)
            m = e.dateRep;
        body += SectionBytes(SectionName(kept++), keys, values, widths);
    }

    if (progress)
        progress->SetPos(m_count);
    const int oldCount = m_count;
    const qint64 oldMinDate = m_minDate;
    // The members must hold the new count and date before SetGeneralKeys, and the section's bytes
    // must be taken before the file is closed.
    m_count = kept;
    m_minDate = m;
    SetGeneralKeys();
    const QByteArray general =
        SectionBytes(m_file.Header(), m_file.Keys(), m_file.Values(), m_file.Widths());
    m_file.Close();
    CStorageFile replaced(m_io);
    const bool ok = replaced.CreateWith(Path(), {QByteArrayView("\xFF\xFE", 2), general, body});
    // The error text is saved before the storage file is closed and the schedule opened again.
    const QString reason = replaced.ErrorString();
    replaced.Close();
    if (!ok) {
        m_count = oldCount;
        m_minDate = oldMinDate;
    }
    // Either way the file is whole: reopen it as it now is.
    Outcome reopened = Open(m_folder, false);
    if (!ok)
        return Fail(Status::Io, -1, QString(), reason);
    // The lists are handed out only once the packed file is open, so a caller does not drop its
    // own records for entries that are still in the schedule.
    if (reopened.Ok() && removed)
        *removed = gone;
    if (reopened.Ok() && languages)
        *languages = goneLanguages;
    return reopened;
}

// An empty folder is refused first, since QDir would take it for the current directory.
bool CRepetitionSchedule::HasOldFile() const {
    return !m_folder.isEmpty() && QFileInfo::exists(QDir(m_folder).filePath(OldFileName()));
}

// Replaces the schedule with the contents of the old binary file. All numbers are checked before
// anything is written, and the old file is deleted last, after the new schedule has been opened.
CRepetitionSchedule::Outcome CRepetitionSchedule::ConvertOldFile(const RecordTexts& texts) {
    const QString oldPath = QDir(m_folder).filePath(OldFileName());
    auto damaged = [&](const QString& key) {
        return Outcome{Status::Damaged, oldPath, -1, key, QString()};
    };
    QByteArray bytes;
    {
        CStorageFile old(m_io);
        if (!old.Open(oldPath, CStorageFile::Mode::ReadOnly))
            return Outcome{Status::Open, oldPath, -1, QString(), old.ErrorString()};
        if (old.Size() < kOldHeader)
            return damaged(kCountRec);
        // The header and the entries it counts; the count is checked before
        // anything that size is read.
        bytes.resize(kOldHeader);
        if (!old.ReadAt(0, bytes.data(), kOldHeader))
            return Outcome{Status::Io, oldPath, -1, QString(), old.ErrorString()};
        const qint32 n = qFromLittleEndian<qint32>(bytes.constData());
        // Three entries need 52 + 16 * 3 = 100 bytes; a longer file is accepted and its tail
        // ignored.
        if (n < 0 || n > kMaxEntries || old.Size() < kOldHeader + kOldEntry * n)
            return damaged(kCountRec);
        bytes.resize(kOldHeader + kOldEntry * n);
        if (!old.ReadAt(kOldHeader, bytes.data() + kOldHeader, kOldEntry * n))
            return Outcome{Status::Io, oldPath, -1, QString(), old.ErrorString()};
    }
    const uchar* p = reinterpret_cast<const uchar*>(bytes.constData());
    // Times are signed 32-bit seconds. A negative one is damage, while 0 passes and means none.
    auto time = [](const uchar* at) -> std::optional<qint64> {
        const qint32 t = qFromLittleEndian<qint32>(at);
        return t < 0 ? std::nullopt : std::optional<qint64>(t);
    };
    const int n = qFromLittleEndian<qint32>(p);
    const std::optional<qint64> minDate = time(p + 4);
    if (!minDate)
        return damaged(kMinDate);
    StageTable stages;
    // The header holds the count at 0, the minimum date at 4, the due count at 8 and maxRep at 12.
    // Seven stages follow by column, not by row: profiles from 13, days from 20 with two bytes
    // each, hours from 34 and minutes from 41.
    stages.maxRep = p[12];
    if (stages.maxRep > kStages)
        return damaged(kMaxRep);
    for (int k = 0; k < kStages; ++k) {
        Stage& s = stages.stages[k];
        s.profile = p[13 + k];
        s.days = qFromLittleEndian<quint16>(p + 20 + 2 * k);
        s.hours = p[34 + k];
        s.minutes = p[41 + k];
        if (!InRange(s))
            return damaged(StageKey(k + 1, "profile"));
    }
    QList<Entry> entries;
    for (int i = 0; i < n; ++i) {
        const uchar* e = p + kOldHeader + kOldEntry * i;
        const std::optional<qint64> dateRep = time(e + 4);
        const std::optional<qint64> dateS = time(e + 8);
        if (!dateRep || !dateS)
            return Outcome{Status::Damaged, oldPath, i, dateRep ? kDateS : kDateRep, QString()};
        entries.append(Entry{e[0], *dateRep, *dateS, {e[12], e[13], e[14]}});
    }

    // The new schedule is written beside the old one and renamed over it: a
    // failure or a crash leaves the old schedule and the old file, which the
    // next start converts again. Each key line gets the width a newly set key
    // gets, its key and value and 8.
    using Keys = QList<std::pair<QString, QString>>;
    auto section = [](const QString& header, const Keys& keys) {
        QStringList names;
        QStringList values;
        QList<int> widths;
        for (const auto& [key, value] : keys) {
            names << key;
            values << value;
            // A line is never wider than the file's limit; SectionBytes cuts a text that does not
            // fit.
            widths << int(
                std::min<qsizetype>(key.size() + value.size() + 8, CRecordIniFile::kMaxLine));
        }
        return SectionBytes(header, names, values, widths);
    };
    // These must stay the same four keys that SetEntryKeys writes and ReadCurrentEntry reads.
    auto entryKeys = [](const Entry& e) {
        return Keys{{kNumRep, CIniFile::FormatInt(e.stage)},
                    {kDateRep, CIniFile::FormatTime(ToFileTime(e.dateRep))},
                    {kDateS, CIniFile::FormatTime(ToFileTime(e.dateS))},
                    {kLang, CIniFile::FormatRect(
                                CIniRect{e.languages[0], e.languages[1], e.languages[2], 0})}};
    };
    Keys general{{kCountRec, CIniFile::FormatInt(n)},
                 {kMinDate, CIniFile::FormatTime(ToFileTime(*minDate))},
                 {kMaxRep, CIniFile::FormatInt(stages.maxRep)}};
    for (int k = 1; k <= kStages; ++k) {
        const Stage& st = stages.stages[k - 1];
        general << std::pair{StageKey(k, "profile"), CIniFile::FormatInt(st.profile)}
                << std::pair{StageKey(k, "day"), CIniFile::FormatInt(st.days)}
                << std::pair{StageKey(k, "hour"), CIniFile::FormatInt(st.hours)}
                << std::pair{StageKey(k, "min"), CIniFile::FormatInt(st.minutes)};
    }
    QByteArray body = section(kGeneral, general);
    for (int i = 0; i < n; ++i) {
        Keys keys;
        std::array<QString, 3> fields;
        // Without a callback, or when it returns false, the entry is written with no text fields
        // but keeps its place, so the numbering still matches the count.
        if (texts && texts(i, entries[i].languages, fields))
            keys = {{kFields[2], fields[2]}, {kFields[1], fields[1]}, {kFields[0], fields[0]}};
        body += section(SectionName(i), keys + entryKeys(entries[i]));
    }
    m_file.Close();
    m_open = false;
    {
        CStorageFile file(m_io);
        if (!file.CreateWith(Path(), {QByteArrayView("\xFF\xFE", 2), body})) {
            // The reason is copied first. The earlier schedule is then opened again so that the
            // object stays usable, and the failed write is reported whatever that open gives.
            const QString reason = file.ErrorString();
            file.Close();
            Open(m_folder, false);
            return Fail(Status::Io, -1, QString(), reason);
        }
    }
    Outcome out = Open(m_folder, false);
    if (!out.Ok())
        return out;
    // Taken only after the new schedule has opened; p points into the bytes read at the start, not
    // into the old file.
    m_lastDueCount = qFromLittleEndian<qint32>(p + 8);
    // If the removal fails, the new schedule is open and complete, yet the outcome is a failure
    // and HasOldFile still finds the old file.
    if (!QFile::remove(oldPath))
        return Outcome{Status::Io, oldPath, -1, QString(), QStringLiteral("cannot remove")};
    return out;
}
