/*
 * Runs a dictionary database and a sound pack side by side in one folder, from which both paths
 * are derived. Open brings up the database first and the sounds second, so the database can be in
 * use while the pack is closed; the sound methods check for that themselves. Append and MarkDue
 * bracket their edits with BeginChanges and CommitChanges, while Remove hooks a callback into the
 * database's own rewrite. Rebuild replaces both files from the schedule and opens them again. The
 * sound methods answer with a bool or a key, the record changes with an Outcome carrying path and
 * reason.
 */
#include "repetitiondictionary.h"

#include "dictbuilder.h"
#include "dictcontext.h"
#include "fieldlanguage.h"
#include "progress.h"
#include "repetitionschedule.h"
#include "soundkey.h"
#include "soundlookupstate.h"
#include "storagefile.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace {

constexpr uint8_t kNotDue = 255;

// Fixes the byte order of the numbers in the sound file, whatever the byte order of the machine.
void AppendLe32(QByteArray& out, uint32_t value) {
    char bytes[4];
    qToLittleEndian<uint32_t>(value, bytes);
    out.append(bytes, 4);
}

} // namespace

CRepetitionDictionary::CRepetitionDictionary(CDictContext& context, CPrompter* prompter,
                                             const CStringTable& strings)
    : m_context(context), m_prompter(prompter), m_strings(strings), m_db(context) {}

void CRepetitionDictionary::SetIo(CStorageIo* io) {
    m_io = io;
    m_db.SetStorageIo(io);
    m_sounds.SetStorageIo(io);
}

QString CRepetitionDictionary::Path() const {
    return QDir(m_folder).filePath(FileName());
}

QString CRepetitionDictionary::SoundPath() const {
    return QDir(m_folder).filePath(SoundFileName());
}

CRepetitionDictionary::Outcome CRepetitionDictionary::Fail(Status status, const QString& path,
                                                           const QString& reason) const {
    return Outcome{status, path, reason};
}

CRepetitionDictionary::Outcome CRepetitionDictionary::Open(const QString& folder) {
    // Ends work on the files opened before, including the reset of their study position, before
    // m_folder changes what Path() and SoundPath() return.
    Close();
    m_folder = folder;
    if (QFileInfo::exists(Path())) {
        if (!m_db.Open(Path()))
            return Fail(Status::NoDictionary, Path(), m_db.LastError());
    } else if (!m_db.Create(Path(), Name())) {
        return Fail(Status::NoDictionary, Path(), m_db.LastError());
    }
    return OpenSounds();
}

CRepetitionDictionary::Outcome CRepetitionDictionary::OpenSounds() {
    const CSoundPack::Status status = m_sounds.OpenOrCreate(SoundPath());
    if (status != CSoundPack::Status::Ok) {
        // Leaves the pack closed after a failure, so IsOpen tells AddSound and the removal methods
        // to do nothing. The database stays open.
        m_sounds.Close();
        return Fail(Status::NoSoundFile, SoundPath(),
                    status == CSoundPack::Status::Damaged ? QStringLiteral("damaged")
                                                          : m_sounds.File().ErrorString());
    }
    return Outcome{Status::Ok, Path(), QString()};
}

void CRepetitionDictionary::Close() {
    if (m_db.IsOpen()) {
        // Every repetition starts from the first record.
        m_db.blockStart = 0;
        m_db.currentRecord = 0;
        m_db.blockLearned = 0;
        m_db.learnedCount = 0;
        m_db.Close();
    }
    m_sounds.Close();
}

int CRepetitionDictionary::Find(const QString& field1, const QString& field2,
                                const QString& field3) {
    if (!m_db.IsOpen())
        return -1;
    // One read of the records in large pieces; a match is confirmed by reading
    // the record as the loop below would.
    const std::optional<int> found = m_db.FindRecordBytes(field1, field2, field3);
    if (found && *found < 0)
        return -1;
    if (found && m_db.ReadRecord(*found) && m_db.record.field1 == field1 &&
        m_db.record.field2 == field2 && m_db.record.field3 == field3)
        return *found;
    for (int i = 0; i < m_db.RecordCount(); ++i) {
        if (m_db.ReadRecord(i) && m_db.record.field1 == field1 && m_db.record.field2 == field2 &&
            m_db.record.field3 == field3) {
            return i;
        }
    }
    return -1;
}

CRepetitionDictionary::Outcome
CRepetitionDictionary::Append(const QString& field1, const QString& field2, const QString& field3) {
    if (!m_db.IsOpen())
        return Fail(Status::NotOpen, Path());
    if (!m_db.BeginChanges())
        return Fail(Status::Io, Path(), m_db.LastError());
    m_db.record.Clear();
    m_db.record.field1 = field1;
    m_db.record.field2 = field2;
    m_db.record.field3 = field3;
    // The new record is the last one, so its index is the count after appending less 1. Both steps
    // belong to one batch, so no record is kept without its "not due" mark.
    const bool ok = m_db.AppendRecord() && m_db.SetPointsAt(m_db.RecordCount() - 1, kNotDue);
    if (!ok) {
        m_db.DiscardChanges();
        return Fail(Status::Io, Path(), m_db.LastError());
    }
    if (!m_db.CommitChanges())
        return Fail(Status::Io, Path(), m_db.LastError());
    return Outcome{Status::Ok, Path(), QString()};
}

CRepetitionDictionary::Outcome CRepetitionDictionary::MarkDue(const QList<int>& records) {
    if (!m_db.IsOpen())
        return Fail(Status::NotOpen, Path());
    if (!m_db.BeginChanges())
        return Fail(Status::Io, Path(), m_db.LastError());
    for (int i : records) {
        // Indexes outside the dictionary are passed over and do not fail the batch.
        if (i < 0 || i >= m_db.RecordCount())
            continue;
        const uint8_t points = m_db.GetPoints(i);
        // For records with points 255, 40 and 0 the result is 0, 40 and 0: a record already
        // part-way through study keeps its progress.
        if ((points == 0 || points == kNotDue) && !m_db.SetPointsAt(i, 0)) {
            m_db.DiscardChanges();
            return Fail(Status::Io, Path(), m_db.LastError());
        }
    }
    if (!m_db.CommitChanges())
        return Fail(Status::Io, Path(), m_db.LastError());
    return Outcome{Status::Ok, Path(), QString()};
}

CRepetitionDictionary::Outcome CRepetitionDictionary::SetPoints(int record, int points) {
    if (!m_db.IsOpen())
        return Fail(Status::NotOpen, Path());
    // The points must lie in 0..255, since the cast keeps just the low eight bits and 256 would be
    // stored as 0. Unlike MarkDue, a record out of range is reported as a failure here.
    if (record < 0 || record >= m_db.RecordCount() || !m_db.SetPointsAt(record, uint8_t(points)))
        return Fail(Status::Io, Path(), m_db.LastError());
    return Outcome{Status::Ok, Path(), QString()};
}

bool CRepetitionDictionary::AddSound(bool link, const QString& packPath,
                                     const CSoundLookupState& found) {
    if (!m_sounds.IsOpen())
        return false;
    return CSoundPack::AddEntry(m_sounds, packPath, found,
                                link ? CSoundPack::ClipKind::Link : CSoundPack::ClipKind::Copy,
                                m_prompter, m_strings);
}

// The word is read from the database, so the key has to be fetched before the record is removed.
QByteArray CRepetitionDictionary::SoundKey(int record, int language) {
    QString word;
    uint8_t points = 0;
    if (!m_db.IsOpen() || record < 0 || record >= m_db.RecordCount() ||
        !m_db.ReadWordAndPoints(record, word, points)) {
        return QByteArray();
    }
    // The language of the record's own dictionary; the document's character
    // tables stay as they are.
    CFieldLanguage field;
    field.SetLanguage(language);
    return CSoundKey::Of(word, field, record);
}

bool CRepetitionDictionary::RemoveSound(const QByteArray& key) {
    if (!m_sounds.IsOpen() || key.isEmpty())
        return false;
    return CSoundPack::RemoveSound(m_sounds, key, m_prompter, m_strings);
}

bool CRepetitionDictionary::RemoveSounds(const QList<QByteArray>& keys) {
    if (!m_sounds.IsOpen())
        return false;
    QList<QByteArray> named;
    for (const QByteArray& key : keys) {
        if (!key.isEmpty())
            named.append(key);
    }
    // A list with no usable key counts as success and leaves the sound file alone; a closed pack
    // gives false even then.
    return named.isEmpty() || CSoundPack::RemoveSounds(m_sounds, named, m_prompter, m_strings);
}

CRepetitionDictionary::Outcome
CRepetitionDictionary::Remove(const QList<int>& records, const std::function<bool()>& together) {
    if (!m_db.IsOpen())
        return Fail(Status::NotOpen, Path());
    const int before = m_db.RecordCount();
    bool joined = false;
    bool refused = false;
    // The callback runs inside DeleteRecords and can stop it by returning false. The two flags
    // tell afterwards whether together refused, or agreed before a later step failed; these cases
    // need different handling below.
    const bool ok = m_db.DeleteRecords(std::vector<int>(records.cbegin(), records.cend()), [&] {
        if (together && !together()) {
            refused = true;
            return false;
        }
        joined = true;
        return true;
    });
    if (ok)
        return Outcome{Status::Ok, Path(), QString()};
    if (refused)
        return Fail(Status::Io, Path(), QStringLiteral("not removed"));
    // What went with it is done: a change that could not be made final (and
    // did not reach the file) is tried once more on its own.
    if (together && joined && m_db.RecordCount() == before)
        return Remove(records);
    return Fail(Status::Io, Path(), m_db.LastError());
}

CRepetitionDictionary::Outcome CRepetitionDictionary::Rebuild(CRepetitionSchedule& schedule,
                                                              CProgress* progress) {
    Close();
    if (!schedule.IsOpen())
        return Fail(Status::NotOpen, schedule.Path());
    const int n = schedule.Count();
    // Limits progress updates to roughly a hundred: 250 entries give a step of 2. The minimum of 1
    // keeps the modulo below from dividing by zero with fewer than 100 entries.
    const int step = std::max(1, n / 100);
    if (progress) {
        progress->HideCancel();
        progress->SetRange(0, n);
    }
    // The files live beside the schedule.
    m_folder = schedule.Folder();
    CDictBuilder dictionary(Name(), uint8_t(m_context.fields[0].LanguageId()),
                            uint8_t(m_context.fields[1].LanguageId()),
                            uint8_t(m_context.fields[2].LanguageId()), m_context.clock());
    struct Sound {
        QByteArray key;
        QByteArray clip;
    };
    // Both files are prepared in memory first. An entry that cannot be read or added ends the
    // rebuild before either file is written, though the dictionary is then left closed.
    QList<Sound> sounds;
    for (int i = 0; i < n; ++i) {
        if (progress && i > 0 && i % step == 0)
            progress->SetPos(i);
        CRepetitionSchedule::NewRecord r;
        const CRepetitionSchedule::Outcome read = schedule.ReadRecord(i, r);
        if (!read.Ok())
            return Fail(Status::Io, read.path, QStringLiteral("damaged"));
        if (!dictionary.AddRecord(r.field1, r.field2, r.field3, 0, 0))
            return Fail(Status::Io, Path(), QStringLiteral("too many records"));
        // The entry has its dictionary record by now; only the pack goes without it, so record
        // numbers still follow entry numbers.
        if (r.sound.isEmpty())
            continue;
        CFieldLanguage field;
        // The key uses the entry's own field-1 language, as SoundKey does, so that a later lookup
        // by word can arrive at the same key.
        field.SetLanguage(r.languages[0]);
        sounds.append({CSoundKey::Of(r.field1, field, i), CSoundPack::MakeLink(r.sound)});
    }

    // The sound file as appending the entries one by one would leave it.
    QByteArray index;
    QByteArray data;
    for (const Sound& s : sounds) {
        index.append(char(s.key.size()));
        index.append(s.key);
        AppendLe32(index, uint32_t(s.clip.size()));
        // The size of data before the clip is added is the clip's offset within the data part.
        // Clips of 20 and 30 bytes get offsets 0 and 20. Each index entry takes 9 bytes plus its
        // key, whose length must fit in the one leading byte.
        AppendLe32(index, uint32_t(data.size()));
        data.append(s.clip);
    }
    QByteArray head;
    // The data part starts after header and index: keys of 5 and 6 bytes make an index of 14 + 15
    // = 29 bytes, so the first number is kHeaderSize + 29. The index has to be complete before
    // this is computed.
    AppendLe32(head, uint32_t(CSoundPack::kHeaderSize + index.size()));
    AppendLe32(head, uint32_t(sounds.size()));
    AppendLe32(head, 0);
    AppendLe32(head, 0);

    QString reason;
    if (!dictionary.Write(Path(), &reason, m_io))
        return Fail(Status::NoDictionary, Path(), reason);
    {
        // The block ends the life of this file object before OpenSounds opens the same path.
        CStorageFile file(m_io);
        if (!file.CreateWith(SoundPath(), {head, index, data})) {
            reason = file.ErrorString();
            // The dictionary has already been written, so it is opened even though the sounds
            // failed; the caller gets NoSoundFile with a usable database, as from Open.
            if (!m_db.Open(Path()))
                return Fail(Status::NoDictionary, Path(), m_db.LastError());
            return Fail(Status::NoSoundFile, SoundPath(), reason);
        }
    }
    if (progress)
        progress->SetPos(n);
    if (!m_db.Open(Path()))
        return Fail(Status::NoDictionary, Path(), m_db.LastError());
    return OpenSounds();
}
