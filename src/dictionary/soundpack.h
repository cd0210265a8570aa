#pragma once

#include "soundlookupstate.h"
#include "storagefile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

class CFieldLanguage;
class CPrompter;
class CStorageIo;
class CSoundPlayer;
class CStringTable;

// A sound pack: an indexed container of named clips (also the layout of the
// repetition sound file and of the picture pack). All numbers are 32-bit
// little-endian:
//
//   0   data start D (16 in an empty pack)
//   4   entry count C
//   8   reserved, 0
//   12  reserved, 0
//   16  index: C entries of (n: 1 byte, name: n bytes, clip size: 4, clip offset
//       relative to D: 4), back to back up to D
//   D   clip data, back to back, to the end of the file
//
// Nothing read from the file is trusted: every entry must lie inside the index
// region [16, D), every clip inside the file, and D inside the file. A walk
// stops where the next entry would not fit, whatever C says. All reads and
// writes go through CStorageFile; Append and Remove are each one transaction
// of it, so a crash, a kill or a failed write leaves the pack as it was.
class CSoundPack {
public:
    static constexpr int64_t kHeaderSize = 16;
    // Bytes of an index entry besides its name.
    static constexpr int64_t kEntryOverhead = 9;
    static constexpr int kMaxNameLength = 255;
    // Links followed from one lookup before it gives up (a cycle of links or a
    // chain this long finds nothing).
    static constexpr int kMaxLinkDepth = 8;

    enum class Status {
        Ok,
        NotFound, // no entry with that name
        Open,     // the file cannot be opened or created
        Damaged,  // a header, entry or clip lies outside where it must
        Memory,   // a working buffer cannot be had
        Io,       // a read or write failed
        TooLarge, // a name longer than 255 bytes, or a pack past 32-bit positions
    };

    // The field whose sounds a pack holds; its companion path ends in 'd' or '2'.
    enum class Field { Word = 1, Translation = 3 };

    struct Entry {
        int64_t position = 0; // file position of the index entry
        QByteArray name;
        uint32_t clipSize = 0;
        uint32_t clipOffset = 0; // relative to the data start
        int64_t Size() const { return name.size() + kEntryOverhead; }
    };

    CSoundPack() = default;
    CSoundPack(const CSoundPack&) = delete;
    CSoundPack& operator=(const CSoundPack&) = delete;

    // Opens an existing pack and checks its header. Damaged closes it again.
    Status Open(const QString& path, bool writable);
    // Makes path a new empty pack (16, 0, 0, 0), replacing what was there; the
    // pack stays open for writing.
    Status Create(const QString& path);
    // Opens path for writing; a file that does not exist, or is empty, becomes
    // an empty pack. An existing file is never truncated.
    Status OpenOrCreate(const QString& path);
    void Close() { m_file.Close(); }
    bool IsOpen() const { return m_file.IsOpen(); }
    const QString& Path() const { return m_file.Path(); }

    uint32_t DataStart() const { return m_dataStart; }
    uint32_t Count() const { return m_count; }
    int64_t FileSize() const { return m_file.Size(); }

    // The first entry called name. A name match whose clip lies outside the
    // file is Damaged (the first occurrence counts, later ones are not tried).
    Status Find(const QByteArray& name, Entry* entry);
    // The entry whose index entry starts at position (checked like a walk).
    Status ReadEntryAt(int64_t position, Entry* entry);
    // Every entry, in index order (entries may be null), and the position
    // where the walk ended (end may be null); Damaged when fewer than C entries
    // fit or a clip lies outside the file.
    Status ReadIndex(QList<Entry>* entries, int64_t* end = nullptr);

    int64_t ClipPosition(const Entry& entry) const {
        return int64_t(m_dataStart) + entry.clipOffset;
    }
    Status ReadClip(const Entry& entry, QByteArray* clip);
    // size bytes at a file position inside the clip data.
    Status ReadClipAt(int64_t position, int64_t size, QByteArray* clip);

    // Appends an entry: the clip data moves forward by the entry's size, the
    // entry goes to the old data start, the clip to the end of the file; D and
    // C are updated. Needs a writable pack whose C entries fill the index up to
    // D exactly, with their clips inside the file (else Damaged, no change).
    Status Append(const QByteArray& name, const QByteArray& clip);
    // Removes the first entry called name and its clip; NotFound when there is
    // none. Offsets of clips that lay behind the removed clip shrink by its size.
    // Damaged, with nothing changed, when the index is damaged or another entry's
    // clip shares bytes with the removed clip.
    Status Remove(const QByteArray& name);
    // Removes, for each name given, the first entry of that name not removed
    // yet, in one pass that replaces the file in one step: the result is byte
    // for byte that of Remove on each name in turn. NotFound when no name has
    // an entry; Damaged, with nothing changed, when the index is damaged or a
    // removed clip shares bytes with another clip. removedCount may be null.
    Status RemoveAll(const QList<QByteArray>& names, int* removedCount = nullptr);

    CStorageFile& File() { return m_file; }

    // ---- Sounds of a dictionary ---------------------------------------------

    // The pack of a field: the companion path with its last character set to
    // 'd' (words) or '2' (translations).
    static QString PackPathFor(const QString& companionPath, Field field);

    // Link clips: "LINK" and the path as UTF-16 little-endian units.
    static QByteArray MakeLink(const QString& packPath);
    static bool IsLink(const QByteArray& clip);
    static QString LinkTarget(const QByteArray& clip);

    // Looks up the sound of text (its key for the field's language and record
    // index) in the field's pack of companionPath and plays it. state.found is
    // cleared first; on a match in that pack the entry and clip positions are
    // remembered. Unless startedByReminder, the clip is read: a link is followed
    // into the linked pack (at most kMaxLinkDepth links; a relative link path
    // is taken from the linking pack's folder), anything else is
    // played from memory with flags | CSoundPlayer::Memory (player may be null).
    // Returns state.found: the clip was found (for a link: in the pack at the
    // end of the chain). A missing or damaged pack finds nothing, silently.
    static bool LookUpAndPlay(const QString& companionPath, Field field, const QString& text,
                              const CFieldLanguage& language, int recordIndex, unsigned playFlags,
                              CSoundPlayer* player, bool startedByReminder,
                              CSoundLookupState& state);

    enum class ClipKind {
        Link, // "LINK" + the source pack's path
        Copy, // the bytes of the source clip
    };

    // Adds to the pack at destinationPath (created empty when missing; "Could
    // not create the sound pack" when that fails) an entry named as the entry
    // remembered by state in the pack sourcePath, whose clip is a link to
    // sourcePath or a copy of the remembered clip. False, with nothing shown,
    // when the source cannot be opened or the remembered entry is not in it;
    // message 65043 when a buffer cannot be had.
    static bool AddEntry(const QString& destinationPath, const QString& sourcePath,
                         const CSoundLookupState& state, ClipKind kind, CPrompter* prompter,
                         const CStringTable& strings);
    static bool AddEntry(const QString& destinationPath, const QString& sourcePath,
                         const CSoundLookupState& state, ClipKind kind, CPrompter* prompter);
    static bool AddLinkEntry(const QString& destinationPath, const QString& sourcePath,
                             const CSoundLookupState& state, CPrompter* prompter) {
        return AddEntry(destinationPath, sourcePath, state, ClipKind::Link, prompter);
    }
    // The same into a pack already open for writing (the repetition sound
    // file); it stays open.
    static bool AddEntry(CSoundPack& destination, const QString& sourcePath,
                         const CSoundLookupState& state, ClipKind kind, CPrompter* prompter,
                         const CStringTable& strings);
    // Adds an entry called key whose clip is a link to sourcePath, which is not
    // opened (rebuilding the repetition sound file from records).
    static bool AddLinkWithKey(CSoundPack& destination, const QByteArray& key,
                               const QString& sourcePath, CPrompter* prompter,
                               const CStringTable& strings);
    // Removes the entry called key, if any; message 65043 when a buffer cannot
    // be had. False only on failure (a missing key is not one).
    static bool RemoveSound(CSoundPack& destination, const QByteArray& key, CPrompter* prompter,
                            const CStringTable& strings);
    // The same for many keys in one rewrite of the pack (RemoveAll).
    static bool RemoveSounds(CSoundPack& destination, const QList<QByteArray>& keys,
                             CPrompter* prompter, const CStringTable& strings);

    static const char* const kMessageNotCreated; // "Could not create the sound pack"
    static const char* const kMessageDamaged;    // "The sound pack is damaged: %1" (its path)
    static constexpr int kMessageNoMemory = 65043;

    // The system calls under the file (null: the system's own); only while closed.
    void SetStorageIo(CStorageIo* io) { m_file.SetIo(io); }

private:
    // Runs body as one transaction of the file: a failure, a crash or a kill
    // inside leaves the pack as it was.
    template <typename Body> Status Changing(Body body);
    Status RemoveEntry(const QList<Entry>& entries, const Entry& removed);
    Status ReadHeader();
    // Whether a clip of an index entry lies inside the file.
    bool ClipInside(uint32_t clipSize, uint32_t clipOffset) const;
    Status FailureStatus() const;
    Status WriteHeader(uint32_t dataStart, uint32_t count);

    CStorageFile m_file;
    uint32_t m_dataStart = 0;
    uint32_t m_count = 0;
};
