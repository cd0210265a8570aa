#pragma once

#include "dictdatabase.h"
#include "soundpack.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

class CDictContext;
class CProgress;
class CPrompter;
class CRepetitionSchedule;
class CStorageIo;
class CStringTable;
struct CSoundLookupState;

// The scheduled records as a dictionary of their own, "zkrepeat.pdb" in the
// program folder (record i stands for schedule entry i), with their sounds in
// "zkrepeat.snd", a sound pack keyed by each record's word. A record's points
// say whether it is to be studied: 255 not now, 0 due, 1..254 part-way.
class CRepetitionDictionary {
public:
    enum class Status {
        Ok,
        NotOpen,      // the dictionary is not open
        NoDictionary, // "zkrepeat.pdb" can be neither opened nor created
        NoSoundFile,  // "zkrepeat.snd" cannot be opened or created; sounds are not kept
        Io,           // a change failed and was undone
    };
    struct Outcome {
        Status status = Status::Ok;
        QString path;
        QString reason;
        bool Ok() const { return status == Status::Ok; }
    };

    // context: the document's shared dictionary state (a new repetition
    // dictionary takes its field languages); prompter may be null.
    CRepetitionDictionary(CDictContext& context, CPrompter* prompter, const CStringTable& strings);
    CRepetitionDictionary(const CRepetitionDictionary&) = delete;
    CRepetitionDictionary& operator=(const CRepetitionDictionary&) = delete;

    // The system calls under both files (null: the system's own); only while closed.
    void SetIo(CStorageIo* io);

    // Opens both files in folder, creating a missing one: the dictionary named
    // "Repeating of words" with the context's languages and no records, the
    // sound file as its 16-byte empty header. A dictionary that exists but
    // cannot be opened is left as it is (NoDictionary). Without the sound file
    // the dictionary is still open (NoSoundFile).
    Outcome Open(const QString& folder);
    // Writes the study position as 0 and closes both files.
    void Close();
    bool IsOpen() const { return m_db.IsOpen(); }
    bool HasSoundFile() const { return m_sounds.IsOpen(); }
    int RecordCount() const { return m_db.IsOpen() ? m_db.RecordCount() : 0; }
    QString Path() const;
    QString SoundPath() const;
    static QString FileName() { return QStringLiteral("zkrepeat.pdb"); }
    static QString SoundFileName() { return QStringLiteral("zkrepeat.snd"); }
    static QString Name() { return QStringLiteral("Repeating of words"); }

    CDictDatabase& Database() { return m_db; }
    CSoundPack& Sounds() { return m_sounds; }

    // The first record whose three texts equal these exactly; -1 when none.
    int Find(const QString& field1, const QString& field2, const QString& field3);
    // Appends a newly scheduled record: category 0, points 255 (not due yet).
    Outcome Append(const QString& field1, const QString& field2, const QString& field3);
    // Marks the records of due entries for study: points 255 and 0 become 0,
    // part-way points stay. All or nothing.
    Outcome MarkDue(const QList<int>& records);
    // Sets a record's points (255 when it is dropped in repetition mode).
    Outcome SetPoints(int record, int points);

    // Adds the sound the lookup remembered in packPath, as a link to the pack
    // or as a copy of the clip. False when nothing was added.
    bool AddSound(bool link, const QString& packPath, const CSoundLookupState& found);
    // The key under which record i's sound is kept: that of its word in the
    // given field-1 language. Empty when the record cannot be read.
    QByteArray SoundKey(int record, int language);
    // Removes the first sound kept under key. A key without a sound is not a failure.
    bool RemoveSound(const QByteArray& key);
    // The same for each key in turn, in one rewrite of the sound file. Empty
    // keys and keys without a sound are passed over.
    bool RemoveSounds(const QList<QByteArray>& keys);
    // Removes records (each once, in any order) in one rewrite of the file
    // that replaces it in one step. With together given, it runs once the new
    // file is written, and the change is kept only when together succeeds.
    Outcome Remove(const QList<int>& records,
                   const std::function<bool()>& together = std::function<bool()>());

    // Makes both files anew beside the schedule, each written in one pass: one
    // record per entry with points 0, and a link to each entry's sound pack
    // under the key of its word. progress (may be null) goes over the entries;
    // the rebuild cannot be cancelled.
    Outcome Rebuild(CRepetitionSchedule& schedule, CProgress* progress = nullptr);

private:
    Outcome Fail(Status status, const QString& path, const QString& reason = QString()) const;
    Outcome OpenSounds();

    CDictContext& m_context;
    CPrompter* m_prompter;
    const CStringTable& m_strings;
    CStorageIo* m_io = nullptr;
    CDictDatabase m_db;
    CSoundPack m_sounds;
    QString m_folder;
};
