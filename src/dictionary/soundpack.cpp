/*
 * Keeps sound clips in one little-endian container of header, index and clip data, and finds,
 * plays, appends and removes them by key. The header holds the data start and the entry count; an
 * index entry holds its name, clip size and a clip offset counted from the data start, so the
 * index can grow or shrink without touching offsets. Opening or creating a pack loads m_dataStart
 * and m_count, on which the other container methods rely. A lookup derives the key, follows links
 * from pack to pack and leaves positions in CSoundLookupState, which AddEntry later uses to copy
 * that entry elsewhere.
 */
#include "soundpack.h"

#include "prompter.h"
#include "soundkey.h"
#include "soundplayer.h"
#include "stringtable.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

const char* const CSoundPack::kMessageNotCreated = "Could not create the sound pack";
const char* const CSoundPack::kMessageDamaged = "The sound pack is damaged: %1";

namespace {

// Data start, clip size and clip offset are 32-bit fields in the file. Sums are formed in int64_t
// and compared with this bound before they are narrowed.
constexpr int64_t kMaxPosition = std::numeric_limits<uint32_t>::max();

uint32_t GetU32(const char* p) {
    // Plain char may be signed, and a byte of 0x80 or more would then spread its sign into the
    // higher bytes. The bytes 10 01 00 00 (hex) give 16 + 256 = 272.
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void PutU32(char* p, uint32_t v) {
    p[0] = char(v & 0xFF);
    p[1] = char((v >> 8) & 0xFF);
    p[2] = char((v >> 16) & 0xFF);
    p[3] = char((v >> 24) & 0xFF);
}

// Only regular files are opened as packs: a link may name anything, and opening
// a FIFO or a device could block or have side effects.
bool IsRegularFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Reads index entries sequentially from [16, end) through a window, so that a
// walk costs a few positioned reads instead of two per entry.
class CIndexReader {
public:
    // Stop means the entry does not lie wholly between the header and the end of the index; Io
    // means the file could not be read. Find takes Stop as the end of its search, while ReadIndex
    // and ReadEntryAt report it as damage.
    enum class Result { Ok, Stop, Io };

    CIndexReader(CStorageFile& file, int64_t end) : m_file(file), m_end(end) {}

    // An index entry as it lies in the file; name is valid until the next Read.
    struct Raw {
        // Points into the reader's window and has no terminating NUL, so length must go with it
        // and a name that is to be kept has to be copied.
        const char* name = nullptr;
        int length = 0;
        uint32_t size = 0;
        uint32_t offset = 0;
    };

    // The entry at position. Stop when it does not fit before the end of the
    // index.
    Result Read(int64_t position, Raw* entry) {
        const char* p = nullptr;
        // The length byte is fetched first, because the size of the whole entry depends on it. The
        // second Fetch may reload the window, which makes the first pointer stale, so p is set
        // again and the entry lies in one piece behind it.
        Result r = Fetch(position, 1, &p);
        if (r != Result::Ok)
            return r;
        const int n = static_cast<unsigned char>(*p);
        r = Fetch(position, 1 + n + 8, &p);
        if (r != Result::Ok)
            return r;
        entry->name = p + 1;
        entry->length = n;
        entry->size = GetU32(p + 1 + n);
        entry->offset = GetU32(p + 1 + n + 4);
        return Result::Ok;
    }

private:
    static constexpr int64_t kWindow = 16 * 1024;

    // Hands out a pointer into the window and reloads the window from pos when the requested bytes
    // are not all in it. Comparing len with m_end - pos also rejects a pos beyond the end, where
    // the difference is negative.
    Result Fetch(int64_t pos, int64_t len, const char** out) {
        if (pos < CSoundPack::kHeaderSize || len > m_end - pos)
            return Result::Stop;
        if (pos < m_start || pos + len > m_start + int64_t(m_buffer.size())) {
            // The longest request is 1 + 255 + 8 = 264 bytes, far below the 16384 of the window,
            // and the check above has already made sure that len bytes remain in the index.
            const int64_t take = std::min(kWindow, m_end - pos); // >= len
            m_buffer.resize(size_t(take));
            if (!m_file.ReadAt(pos, m_buffer.data(), take)) {
                // With an empty buffer no request can fall inside the window, so the next Fetch
                // reads the file again instead of serving bytes from the failed read.
                m_buffer.clear();
                return Result::Io;
            }
            m_start = pos;
        }
        *out = m_buffer.data() + (pos - m_start);
        return Result::Ok;
    }

    CStorageFile& m_file;
    int64_t m_end;
    int64_t m_start = 0;
    std::vector<char> m_buffer;
};

void ShowNoMemory(CPrompter* prompter, const CStringTable& strings) {
    if (prompter)
        prompter->Message(strings.Text(CSoundPack::kMessageNoMemory));
}

} // namespace

// ---- Container ------------------------------------------------------------------

CSoundPack::Status CSoundPack::FailureStatus() const {
    // Translates the last failure of the storage file into a pack status. A range failure counts
    // as damage; whatever has no case of its own becomes Io.
    switch (m_file.LastFailure()) {
    case CStorageFile::Failure::Memory:
        return Status::Memory;
    case CStorageFile::Failure::Range:
        return Status::Damaged;
    case CStorageFile::Failure::Open:
        return Status::Open;
    default:
        return Status::Io;
    }
}

// Loads the two header values after clearing them, so a failure leaves zeros and not the values of
// a pack opened earlier. The count is taken unchecked: the index walks are bounded by the data
// start and stop there if the count is too large.
CSoundPack::Status CSoundPack::ReadHeader() {
    m_dataStart = 0;
    m_count = 0;
    if (m_file.Size() < kHeaderSize)
        return Status::Damaged;
    char header[8];
    if (!m_file.ReadAt(0, header, sizeof header))
        return FailureStatus();
    const uint32_t dataStart = GetU32(header);
    // The data start may equal the file size: an empty pack is 16 bytes long and has its data
    // start at 16.
    if (dataStart < kHeaderSize || dataStart > m_file.Size())
        return Status::Damaged;
    m_dataStart = dataStart;
    m_count = GetU32(header + 4);
    return Status::Ok;
}

// Writes the first 8 header bytes and leaves the rest of the header alone. The members follow only
// after the write has succeeded, so they do not run ahead of the file.
CSoundPack::Status CSoundPack::WriteHeader(uint32_t dataStart, uint32_t count) {
    char header[8];
    PutU32(header, dataStart);
    PutU32(header + 4, count);
    if (!m_file.WriteAt(0, header, sizeof header))
        return FailureStatus();
    m_dataStart = dataStart;
    m_count = count;
    return Status::Ok;
}

// Both values are cleared before the file is opened, and a file whose header is rejected is closed
// again, so a failed Open leaves nothing of an earlier pack to work with.
CSoundPack::Status CSoundPack::Open(const QString& path, bool writable) {
    m_dataStart = 0;
    m_count = 0;
    if (!m_file.Open(path, writable ? CStorageFile::Mode::ReadWrite : CStorageFile::Mode::ReadOnly))
        return Status::Open;
    const Status status = ReadHeader();
    if (status != Status::Ok)
        m_file.Close();
    return status;
}

CSoundPack::Status CSoundPack::Create(const QString& path) {
    m_dataStart = 0;
    m_count = 0;
    // The empty pack replaces what was there in one step.
    const char empty[kHeaderSize] = {16, 0, 0, 0};
    if (!m_file.CreateWith(path, QByteArray(empty, sizeof empty))) {
        m_file.Close();
        return Status::Open;
    }
    // The same 16 that was just written as the first header field; the count stays 0. The file
    // ends at the data start, so it has neither index nor clips.
    m_dataStart = kHeaderSize;
    return Status::Ok;
}

// Runs body as one transaction: Begin, then Commit if body returns Ok, else Rollback. The header
// members are saved beforehand because body may already have changed them through WriteHeader when
// the commit fails. Append and Remove use this; RemoveAll writes a replacement file instead.
template <typename Body> CSoundPack::Status CSoundPack::Changing(Body body) {
    const uint32_t dataStart = m_dataStart;
    const uint32_t count = m_count;
    if (!m_file.Begin())
        return FailureStatus();
    Status status = body();
    if (status == Status::Ok) {
        if (!m_file.Commit())
            status = FailureStatus();
    } else {
        m_file.Rollback();
    }
    if (status != Status::Ok) {
        // The file is as it was; so are the header values.
        m_dataStart = dataStart;
        m_count = count;
    }
    return status;
}

// A missing file is created and a file of length 0 gets an empty header in place. Anything else
// must pass ReadHeader, so a file of 1 to 15 bytes is reported as damaged and is not overwritten.
CSoundPack::Status CSoundPack::OpenOrCreate(const QString& path) {
    if (!QFileInfo::exists(path))
        return Create(path);
    m_dataStart = 0;
    m_count = 0;
    if (!m_file.Open(path, CStorageFile::Mode::ReadWrite))
        return Status::Open;
    if (m_file.Size() == 0) {
        const char empty[kHeaderSize] = {16, 0, 0, 0};
        if (!m_file.WriteAt(0, empty, sizeof empty)) {
            m_file.Close();
            return Status::Open;
        }
    }
    const Status status = ReadHeader();
    if (status != Status::Ok)
        m_file.Close();
    return status;
}

// The sum is formed in 64 bits, so two large 32-bit values cannot wrap. With a data start of 100,
// an offset of 30 and a file of 150 bytes, clips of up to 20 bytes pass. An offset beyond the file
// makes the right side negative, which rejects even an empty clip.
bool CSoundPack::ClipInside(uint32_t clipSize, uint32_t clipOffset) const {
    return int64_t(clipSize) <= m_file.Size() - (int64_t(m_dataStart) + clipOffset);
}

// Walks the index from its start and returns the first entry whose name matches byte for byte, so
// of several entries with one name the earliest wins. Only the matching entry has its clip range
// checked; damage in the entries passed on the way does not spoil the search.
CSoundPack::Status CSoundPack::Find(const QByteArray& name, Entry* entry) {
    if (!m_file.IsOpen())
        return Status::Open;
    CIndexReader reader(m_file, m_dataStart);
    int64_t position = kHeaderSize;
    for (uint32_t i = 0; i < m_count; ++i) {
        CIndexReader::Raw raw;
        const CIndexReader::Result r = reader.Read(position, &raw);
        if (r == CIndexReader::Result::Io)
            return Status::Io;
        if (r == CIndexReader::Result::Stop)
            break; // C is larger than what fits in the index
        // The lengths are compared first so that memcmp stays inside both names.
        if (raw.length == name.size() &&
            std::memcmp(raw.name, name.constData(), size_t(raw.length)) == 0) {
            if (!ClipInside(raw.size, raw.offset))
                return Status::Damaged;
            *entry = Entry{position, name, raw.size, raw.offset};
            return Status::Ok;
        }
        // An entry takes one length byte, the name and two 4-byte fields: after a 5-byte name at
        // position 16 the next entry is at 30.
        position += raw.length + kEntryOverhead;
    }
    return Status::NotFound;
}

// Reads one entry without walking the index. The position must be the start of an entry, as Find
// reports it, in this same pack: the bytes there are taken as an entry, and only its fit in the
// index and its clip range are checked.
CSoundPack::Status CSoundPack::ReadEntryAt(int64_t position, Entry* entry) {
    if (!m_file.IsOpen())
        return Status::Open;
    CIndexReader reader(m_file, m_dataStart);
    CIndexReader::Raw raw;
    const CIndexReader::Result r = reader.Read(position, &raw);
    if (r == CIndexReader::Result::Io)
        return Status::Io;
    if (r == CIndexReader::Result::Stop)
        return Status::Damaged;
    if (!ClipInside(raw.size, raw.offset))
        return Status::Damaged;
    *entry = Entry{position, QByteArray(raw.name, raw.length), raw.size, raw.offset};
    return Status::Ok;
}

// Stricter than Find: all m_count entries must fit in the index and have their clips inside the
// file. Either pointer may be null; with entries null the walk just validates and measures. On
// failure end is not written, and entries may hold those read so far.
CSoundPack::Status CSoundPack::ReadIndex(QList<Entry>* entries, int64_t* end) {
    if (entries)
        entries->clear();
    if (!m_file.IsOpen())
        return Status::Open;
    CIndexReader reader(m_file, m_dataStart);
    int64_t position = kHeaderSize;
    for (uint32_t i = 0; i < m_count; ++i) {
        CIndexReader::Raw raw;
        const CIndexReader::Result r = reader.Read(position, &raw);
        if (r == CIndexReader::Result::Io)
            return Status::Io;
        if (r == CIndexReader::Result::Stop)
            return Status::Damaged;
        if (!ClipInside(raw.size, raw.offset))
            return Status::Damaged;
        if (entries)
            entries->append(
                Entry{position, QByteArray(raw.name, raw.length), raw.size, raw.offset});
        position += raw.length + kEntryOverhead;
    }
    if (end)
        *end = position;
    return Status::Ok;
}

// Reads size bytes at an absolute file position, not at an offset from the data start. The clip is
// emptied first and again after a failed read, so a caller does not see half-filled data.
CSoundPack::Status CSoundPack::ReadClipAt(int64_t position, int64_t size, QByteArray* clip) {
    clip->clear();
    if (!m_file.IsOpen())
        return Status::Open;
    // Subtracting the position from the file size, instead of adding size to it, keeps a huge size
    // from overflowing the comparison.
    if (position < m_dataStart || size < 0 || size > m_file.Size() - position)
        return Status::Damaged;
    // The size comes from the file and may be more than memory can hold, so the allocation failure
    // is turned into a status here.
    try {
        clip->resize(qsizetype(size));
    } catch (const std::bad_alloc&) {
        return Status::Memory;
    }
    if (!m_file.ReadAt(position, clip->data(), size)) {
        clip->clear();
        return FailureStatus();
    }
    return Status::Ok;
}

CSoundPack::Status CSoundPack::ReadClip(const Entry& entry, QByteArray* clip) {
    return ReadClipAt(ClipPosition(entry), entry.clipSize, clip);
}

// Adds an entry at the end of the index and its clip at the end of the data. With a data start of
// 30, a file of 130 bytes and a 3-byte name, the entry takes 12 bytes at 30, the data start
// becomes 42 and the clip goes to 142 with offset 100. A name that already exists is not looked
// for, so the new entry would stand behind the old one.
CSoundPack::Status CSoundPack::Append(const QByteArray& name, const QByteArray& clip) {
    if (!m_file.IsOpen() || !m_file.IsWritable())
        return Status::Open;
    if (name.size() > kMaxNameLength)
        return Status::TooLarge;
    const int64_t dataStart = m_dataStart;
    const int64_t length = m_file.Size();
    const int64_t grow = name.size() + kEntryOverhead;
    if (dataStart < kHeaderSize || dataStart > length)
        return Status::Damaged;
    // Each value that will be stored in 32 bits is checked before anything is written: the new
    // clip's offset, the new data start, the clip size and the count.
    if (length - dataStart > kMaxPosition || dataStart + grow > kMaxPosition ||
        int64_t(clip.size()) > kMaxPosition || m_count == std::numeric_limits<uint32_t>::max())
        return Status::TooLarge;
    // The new entry goes to the old data start, so the index must fill the
    // space up to it exactly; otherwise a walk would never reach the new entry.
    int64_t indexEnd = 0;
    const Status index = ReadIndex(nullptr, &indexEnd);
    if (index != Status::Ok)
        return index;
    if (indexEnd != dataStart)
        return Status::Damaged;

    // Built before the transaction begins, so a failed allocation leaves the function while the
    // file is still unchanged.
    std::vector<char> entry(static_cast<size_t>(grow));
    entry[0] = char(name.size());
    std::memcpy(entry.data() + 1, name.constData(), size_t(name.size()));
    PutU32(entry.data() + 1 + name.size(), uint32_t(clip.size()));
    // The offset is the length of the present data. It stays right after the move, since the data
    // start and the clip both shift by grow.
    PutU32(entry.data() + 1 + name.size() + 4, uint32_t(length - dataStart));

    // The clip data moves forward by the entry's size; the entry takes the old
    // data start, the clip goes behind the old end of the data.
    return Changing([&] {
        // The gap must be opened before the entry is written, otherwise the entry would overwrite
        // the first bytes of the clip data.
        if (!m_file.OpenGap(dataStart, grow))
            return FailureStatus();
        if (!m_file.WriteAt(dataStart, entry.data(), grow) ||
            !m_file.WriteAt(length + grow, clip.constData(), clip.size()))
            return FailureStatus();
        return WriteHeader(uint32_t(dataStart + grow), m_count + 1);
    });
}

// Removes the first entry of that name in place. The complete index is read first, because the
// overlap check and the offset corrections in RemoveEntry need all the entries.
CSoundPack::Status CSoundPack::Remove(const QByteArray& name) {
    if (!m_file.IsOpen() || !m_file.IsWritable())
        return Status::Open;
    QList<Entry> entries;
    try {
        const Status status = ReadIndex(&entries);
        if (status != Status::Ok)
            return status;
    } catch (const std::bad_alloc&) {
        return Status::Memory;
    }
    const auto found = std::find_if(entries.cbegin(), entries.cend(),
                                    [&](const Entry& e) { return e.name == name; });
    if (found == entries.cend())
        return Status::NotFound;
    const Entry removed = *found;
    // Like clipOffset, this end is counted from the data start, not from the start of the file.
    const int64_t clipEnd = int64_t(removed.clipOffset) + removed.clipSize;
    // A clip that shares bytes with the removed one would be cut; such a pack
    // is not one this layout makes, so it is left alone.
    for (const Entry& e : std::as_const(entries)) {
        // Two ranges share bytes when the later begin lies before the earlier end. For a removed
        // clip 100 to 150, a clip 140 to 160 collides (140 < 150), while one that begins at 150
        // does not. An empty clip does not collide with anything.
        if (e.position != removed.position &&
            std::max<int64_t>(e.clipOffset, removed.clipOffset) <
                std::min<int64_t>(int64_t(e.clipOffset) + e.clipSize, clipEnd))
            return Status::Damaged;
    }

    return Changing([&] { return RemoveEntry(entries, removed); });
}

// Removes many entries with one rewrite of the file instead of moving data once per name. Names
// that are not in the pack are skipped, and NotFound is returned only if none matched. A name
// listed twice takes two entries of that name, if there are two. removedCount stays 0 unless the
// whole operation succeeds.
CSoundPack::Status CSoundPack::RemoveAll(const QList<QByteArray>& names, int* removedCount) {
    if (removedCount)
        *removedCount = 0;
    if (!m_file.IsOpen() || !m_file.IsWritable())
        return Status::Open;
    try {
        QList<Entry> entries;
        int64_t indexEnd = 0;
        const Status status = ReadIndex(&entries, &indexEnd);
        if (status != Status::Ok)
            return status;
        // Each name takes the first entry of that name not taken yet, as
        // removing the names one after the other would.
        QHash<QByteArray, QList<qsizetype>> byName;
        // Filled from the back so that takeLast yields the earliest entry. If entries 1 and 4 have
        // the same name, the list is 4, 1: the first request takes 1 and the second takes 4.
        for (qsizetype e = entries.size() - 1; e >= 0; --e)
            byName[entries[e].name].append(e);
        std::vector<bool> gone(size_t(entries.size()), false);
        int count = 0;
        for (const QByteArray& name : names) {
            auto it = byName.find(name);
            if (it == byName.end() || it->isEmpty())
                continue;
            gone[size_t(it->takeLast())] = true;
            ++count;
        }
        if (count == 0)
            return Status::NotFound;

        // A clip that shares bytes with a removed one would be cut; such a pack
        // is not one this layout makes, so it is left alone. Empty clips share
        // nothing.
        struct Range {
            int64_t begin;
            int64_t end;
            bool removed;
        };
        std::vector<Range> clips;
        for (qsizetype e = 0; e < entries.size(); ++e) {
            if (entries[e].clipSize > 0)
                clips.push_back({entries[e].clipOffset,
                                 int64_t(entries[e].clipOffset) + entries[e].clipSize,
                                 gone[size_t(e)]});
        }
        // Sorted by begin, so one pass that remembers the furthest ends seen so far finds each
        // collision.
        std::sort(clips.begin(), clips.end(),
                  [](const Range& a, const Range& b) { return a.begin < b.begin; });
        int64_t endAll = 0;
        int64_t endRemoved = 0;
        std::vector<Range> cut;
        for (const Range& c : clips) {
            // A clip may not begin before the end of an earlier removed clip, and a removed clip
            // may not begin before the end of any earlier one. Two kept clips may share bytes: 0
            // to 50 and 20 to 40 pass, but a removed clip 45 to 60 after them fails, because 50 >
            // 45.
            if (endRemoved > c.begin || (c.removed && endAll > c.begin))
                return Status::Damaged;
            endAll = std::max(endAll, c.end);
            if (c.removed) {
                // No maximum is needed: c begins at or behind the old endRemoved and is not empty,
                // so its end lies further on. This also leaves cut sorted and free of overlaps, as
                // moved requires.
                endRemoved = c.end;
                cut.push_back(c);
            }
        }
        // Where a clip offset lands once the removed clips are cut out: one
        // inside a removed clip lands where that clip began.
        std::vector<int64_t> before(cut.size() + 1, 0);
        // before[r] is the number of bytes cut in front of removed clip r. Cutting 10 to 30 and 50
        // to 60 gives 0, 20, 30.
        for (size_t r = 0; r < cut.size(); ++r)
            before[r + 1] = before[r] + (cut[r].end - cut[r].begin);
        // Finds the last removed clip that begins before offset, then subtracts the bytes cut
        // before that clip and the part of it that lies in front of offset. With the cuts 10 to 30
        // and 50 to 60, offset 70 becomes 70 - 20 - 10 = 40, and an empty clip at 55 becomes 55 -
        // 20 - 5 = 30.
        auto moved = [&](int64_t offset) {
            const auto next =
                std::lower_bound(cut.begin(), cut.end(), offset,
                                 [](const Range& r, int64_t x) { return r.begin < x; });
            const size_t j = size_t(next - cut.begin());
            if (j == 0)
                return offset;
            const Range& last = cut[j - 1];
            return offset - before[j - 1] - (std::min(offset, last.end) - last.begin);
        };

        // The header and the index without the removed entries, the space
        // between the index and the data as it was.
        const int64_t dataStart = m_dataStart;
        // The whole header is read so that the bytes behind the two fields carry over unchanged.
        // The fields themselves are filled in below, once the size of the removed entries is
        // known.
        QByteArray head(kHeaderSize, '\0');
        if (!m_file.ReadAt(0, head.data(), kHeaderSize))
            return FailureStatus();
        QByteArray index;
        index.reserve(qsizetype(dataStart));
        index.append(head);
        int64_t removedIndex = 0;
        for (qsizetype e = 0; e < entries.size(); ++e) {
            const Entry& entry = entries[e];
            if (gone[size_t(e)]) {
                removedIndex += entry.Size();
                continue;
            }
            char bytes[kMaxNameLength + kEntryOverhead];
            bytes[0] = char(entry.name.size());
            std::memcpy(bytes + 1, entry.name.constData(), size_t(entry.name.size()));
            PutU32(bytes + 1 + entry.name.size(), entry.clipSize);
            PutU32(bytes + 1 + entry.name.size() + 4, uint32_t(moved(entry.clipOffset)));
            index.append(bytes, entry.Size());
        }
        // Unlike Append, this method accepts a gap between index and data. Its bytes are carried
        // over, so the data start moves back by exactly the size of the removed entries.
        if (indexEnd < dataStart) {
            QByteArray slack(dataStart - indexEnd, '\0');
            if (!m_file.ReadAt(indexEnd, slack.data(), slack.size()))
                return FailureStatus();
            index.append(slack);
        }
        PutU32(index.data(), uint32_t(dataStart - removedIndex));
        PutU32(index.data() + 4, m_count - uint32_t(count));

        // From here on ReadAt still delivers the old pack while WriteReplacement fills the new
        // file, so source positions below are old positions.
        if (!m_file.BeginReplacement())
            return FailureStatus();
        if (!m_file.WriteReplacement(0, index.constData(), index.size()))
            return FailureStatus();
        // The clip data, without the removed clips, in chunks.
        constexpr int64_t kChunk = 1 << 20;
        QByteArray buffer;
        // The size of index equals the new data start written into its header, so the clip data
        // follows at the place the header names.
        int64_t written = index.size();
        // Copies the old file positions from..to behind what has been written so far. written runs
        // on across calls, which closes up the pieces without gaps.
        auto copy = [&](int64_t from, int64_t to) {
            while (from < to) {
                const int64_t len = std::min(kChunk, to - from);
                buffer.resize(qsizetype(len));
                if (!m_file.ReadAt(from, buffer.data(), len)) {
                    // Taken before AbortReplacement, so that the status describes the failed read
                    // and not the clean-up.
                    const Status failed = FailureStatus();
                    m_file.AbortReplacement();
                    return failed;
                }
                if (!m_file.WriteReplacement(written, buffer.constData(), len))
                    return FailureStatus();
                from += len;
                written += len;
            }
            return Status::Ok;
        };
        // Copies what lies between the cuts. With a data start of 100 and one cut from 10 to 30,
        // the pieces are 100 to 110 and 130 to the end of the file.
        int64_t from = dataStart;
        for (const Range& r : cut) {
            const Status copied = copy(from, dataStart + r.begin);
            if (copied != Status::Ok)
                return copied;
            from = dataStart + r.end;
        }
        const Status copied = copy(from, m_file.Size());
        if (copied != Status::Ok)
            return copied;
        const bool committed = m_file.CommitReplacement();
        // A failure after the rename (the folder sync) still leaves the new
        // file in place: the header values are read from whichever file is open.
        const Status reread = ReadHeader();
        if (!committed)
            return FailureStatus();
        if (reread != Status::Ok)
            return reread;
        if (removedCount)
            *removedCount = count;
        return Status::Ok;
    } catch (const std::bad_alloc&) {
        // An allocation can fail before BeginReplacement as well as after it, so this call is also
        // reached when no replacement has been started.
        m_file.AbortReplacement();
        return Status::Memory;
    }
}

// Must run inside the transaction opened by Remove; entries is the index as it was before any
// move. Example: entries of 14 bytes at 16 and 30, data start 44, clips 0 to 20 and 20 to 30.
// Removing the first closes 20 bytes in front of 64, then 14 bytes in front of 30; the second
// entry now stands at 16, its offset goes from 20 to 0, and the data start becomes 30.
CSoundPack::Status CSoundPack::RemoveEntry(const QList<Entry>& entries, const Entry& removed) {
    const int64_t dataStart = m_dataStart;
    const int64_t entrySize = removed.Size();
    const int64_t clipSize = removed.clipSize;
    const int64_t clipEnd = int64_t(removed.clipOffset) + clipSize;
    // The clip goes first: its buffer is the large one, and when it cannot be
    // had nothing has been moved yet. Then the index entry, which moves the
    // data in front of the removed clip and behind it back by the entry's size.
    if (!m_file.CloseGap(dataStart + clipEnd, clipSize))
        return FailureStatus();
    if (!m_file.CloseGap(removed.position + entrySize, entrySize))
        return FailureStatus();

    // Clips that lay behind the removed one are now clipSize bytes nearer to
    // the data start. In a pack whose index order is the order of its clips
    // (the repetition sound file) these are exactly the entries after the
    // removed one.
    // An empty clip that stood inside the removed one now stands where it began.
    for (const Entry& e : std::as_const(entries)) {
        // Clips that begin at or before the removed one keep their offset, and removing an empty
        // clip shifts none.
        if (e.position == removed.position || clipSize == 0 || e.clipOffset <= removed.clipOffset)
            continue;
        // After the overlap check in Remove, an offset strictly inside the removed clip can belong
        // only to an empty clip.
        const int64_t moved =
            int64_t(e.clipOffset) >= clipEnd ? e.clipOffset - clipSize : removed.clipOffset;
        // The index has already been closed up, so entries behind the removed one are found
        // entrySize bytes earlier than entries says.
        const int64_t position =
            e.position > removed.position ? e.position - entrySize : e.position;
        char offset[4];
        PutU32(offset, uint32_t(moved));
        // Skips the length byte, the name and the 4-byte clip size to reach the offset field.
        if (!m_file.WriteAt(position + 1 + e.name.size() + 4, offset, sizeof offset))
            return FailureStatus();
    }
    return WriteHeader(uint32_t(dataStart - entrySize), m_count - 1);
}

// ---- Sounds of a dictionary -------------------------------------------------------

QString CSoundPack::PackPathFor(const QString& companionPath, Field field) {
    // Replaces the last character of the path to choose the pack of the field: "words.snd" becomes
    // "words.sn2" for the translation and stays as it is for any other field. An empty path stays
    // empty, which the lookup then refuses.
    QString path = companionPath;
    if (!path.isEmpty())
        path[path.size() - 1] = field == Field::Translation ? u'2' : u'd';
    return path;
}

// A link is an ordinary clip whose content is "LINK" and the path as UTF-16, low byte first,
// without a terminator. "a.snd" gives 4 + 2 * 5 = 14 bytes.
QByteArray CSoundPack::MakeLink(const QString& packPath) {
    QByteArray clip("LINK");
    clip.reserve(4 + 2 * packPath.size());
    for (QChar c : packPath) {
        const char16_t unit = c.unicode();
        clip.append(char(unit & 0xFF));
        clip.append(char(unit >> 8));
    }
    return clip;
}

// The marker alone, with no path behind it, does not count as a link and would be played as a
// clip.
bool CSoundPack::IsLink(const QByteArray& clip) {
    return clip.size() > 4 && clip.startsWith("LINK");
}

QString CSoundPack::LinkTarget(const QByteArray& clip) {
    if (!IsLink(clip))
        return QString();
    // An odd last byte is dropped by the division: 15 bytes hold 5 units.
    const qsizetype units = (clip.size() - 4) / 2;
    QString path(units, Qt::Uninitialized);
    const auto* bytes = reinterpret_cast<const unsigned char*>(clip.constData() + 4);
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t unit = char16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
        if (unit == 0)
            return QString(); // a path cannot hold a NUL; a damaged link
        path[i] = QChar(unit);
    }
    return path;
}

namespace {

// One step of a lookup: the key in the pack at packPath. The positions go to
// state only for the first pack of the chain (state is null for linked packs).
bool LookUpKey(const QString& packPath, CSoundPack::Field field, const QByteArray& key,
               unsigned playFlags, CSoundPlayer* player, bool startedByReminder, int depth,
               CSoundLookupState* state) {
    // The depth limit ends chains that lead back to a pack already visited, which would otherwise
    // recurse without end.
    if (depth > CSoundPack::kMaxLinkDepth || !IsRegularFile(packPath))
        return false;
    CSoundPack pack;
    if (pack.Open(packPath, false) != CSoundPack::Status::Ok)
        return false;
    CSoundPack::Entry entry;
    if (pack.Find(key, &entry) != CSoundPack::Status::Ok)
        return false;
    // Recorded before the clip is read or a link followed, so the positions describe the entry in
    // the first pack, even if that entry is a link. LookUpAndPlay afterwards replaces found with
    // the result of the whole chain.
    if (state) {
        state->found = true;
        state->entryPosition = entry.position;
        state->clipPosition = pack.ClipPosition(entry);
    }
    // For a reminder the presence of the key is enough: nothing is played, and a link is not
    // followed to see whether its target exists.
    if (startedByReminder)
        return true;

    QByteArray clip;
    if (pack.ReadClip(entry, &clip) != CSoundPack::Status::Ok)
        return false;
    // The clip is in memory by now, so the pack is closed before the recursion and a chain does
    // not hold all its files open.
    pack.Close();
    if (CSoundPack::IsLink(clip)) {
        // A relative path is taken from the folder of the pack that holds the
        // link, never from the working folder.
        QString target = CSoundPack::LinkTarget(clip);
        if (target.contains(u'\\')) {
            // Packs linked on the handheld name a path there ("\My Documents\words.snd"):
            // look for that file beside the pack that holds the link.
            target = QFileInfo(packPath).dir().filePath(target.mid(target.lastIndexOf(u'\\') + 1));
        } else if (!target.isEmpty() && QDir::isRelativePath(target)) {
            target = QFileInfo(packPath).dir().filePath(target);
        }
        // The target also gets the last character for this field, so a link leads to the linked
        // dictionary's pack for the same field, whichever of its packs was named in the link.
        target = CSoundPack::PackPathFor(target, field);
        return LookUpKey(target, field, key, playFlags, player, startedByReminder, depth + 1,
                         nullptr);
    }
    // Without a player the lookup still succeeds; it just makes no sound.
    if (player)
        player->PlayMemory(clip, playFlags | CSoundPlayer::Memory);
    return true;
}

} // namespace

// Derives the key, looks it up in the field's pack and plays the clip unless a reminder started
// the lookup. A key that is not found clears found but leaves the two positions alone. Running out
// of memory counts as not found.
bool CSoundPack::LookUpAndPlay(const QString& companionPath, Field field, const QString& text,
                               const CFieldLanguage& language, int recordIndex, unsigned playFlags,
                               CSoundPlayer* player, bool startedByReminder,
                               CSoundLookupState& state) {
    state.found = false;
    try {
        const QByteArray key = CSoundKey::Of(text, language, recordIndex);
        state.found = LookUpKey(PackPathFor(companionPath, field), field, key, playFlags, player,
                                startedByReminder, 0, &state);
    } catch (const std::bad_alloc&) {
        state.found = false;
    }
    return state.found;
}

namespace {

// Turns a pack status into a bool and at most one message; prompter may be null. Statuses without
// a case of their own show the storage file's error text if there is one, so a TooLarge result may
// bring no message. The remove functions report through it as well.
bool ReportAppend(CSoundPack& destination, CSoundPack::Status status, CPrompter* prompter,
                  const CStringTable& strings) {
    switch (status) {
    case CSoundPack::Status::Ok:
        return true;
    case CSoundPack::Status::Memory:
        ShowNoMemory(prompter, strings);
        return false;
    case CSoundPack::Status::Damaged:
        if (prompter)
            prompter->Message(
                QString::fromLatin1(CSoundPack::kMessageDamaged).arg(destination.Path()));
        return false;
    default:
        if (prompter && !destination.File().ErrorString().isEmpty())
            prompter->Message(destination.File().ErrorString());
        return false;
    }
}

} // namespace

// Copies the entry that the last lookup found, under the name it has in the source pack, so no key
// is derived again. sourcePath must name the pack that the positions in state refer to, the first
// one of the link chain.
bool CSoundPack::AddEntry(CSoundPack& destination, const QString& sourcePath,
                          const CSoundLookupState& state, ClipKind kind, CPrompter* prompter,
                          const CStringTable& strings) {
    if (!destination.IsOpen() || !destination.File().IsWritable())
        return false;
    try {
        // Tests HasEntry and not found, because a later miss clears found while the positions of
        // the earlier hit remain usable.
        if (!state.HasEntry() || !IsRegularFile(sourcePath))
            return false;
        CSoundPack source;
        if (source.Open(sourcePath, false) != Status::Ok)
            return false;
        Entry entry;
        Status status = source.ReadEntryAt(state.entryPosition, &entry);
        if (status != Status::Ok)
            return false;
        QByteArray clip;
        // A link stores the path of the source pack instead of the sound, so playing it later
        // needs that pack to be in reach.
        if (kind == ClipKind::Link) {
            clip = MakeLink(sourcePath);
        } else {
            status = source.ReadClipAt(state.clipPosition, entry.clipSize, &clip);
            if (status == Status::Memory)
                ShowNoMemory(prompter, strings);
            if (status != Status::Ok)
                return false;
        }
        source.Close();
        return ReportAppend(destination, destination.Append(entry.name, clip), prompter, strings);
    } catch (const std::bad_alloc&) {
        ShowNoMemory(prompter, strings);
        return false;
    }
}

// Opens the destination, or creates it if it is missing, and passes on to the overload for an open
// pack. Failures to open are reported here, since the other overload returns silently for a pack
// that is not open.
bool CSoundPack::AddEntry(const QString& destinationPath, const QString& sourcePath,
                          const CSoundLookupState& state, ClipKind kind, CPrompter* prompter,
                          const CStringTable& strings) {
    CSoundPack destination;
    switch (destination.OpenOrCreate(destinationPath)) {
    case Status::Ok:
        break;
    case Status::Damaged:
        if (prompter)
            prompter->Message(QString::fromLatin1(kMessageDamaged).arg(destinationPath));
        return false;
    case Status::Memory:
        ShowNoMemory(prompter, strings);
        return false;
    default:
        if (prompter)
            prompter->Message(QString::fromLatin1(kMessageNotCreated));
        return false;
    }
    return AddEntry(destination, sourcePath, state, kind, prompter, strings);
}

bool CSoundPack::AddEntry(const QString& destinationPath, const QString& sourcePath,
                          const CSoundLookupState& state, ClipKind kind, CPrompter* prompter) {
    return AddEntry(destinationPath, sourcePath, state, kind, prompter, CStringTable::English());
}

// The key is stored as given, without normalizing, so it has to be in the form CSoundKey::Of
// produces or a lookup will miss it. sourcePath is not checked for existence; a link is resolved
// when it is looked up.
bool CSoundPack::AddLinkWithKey(CSoundPack& destination, const QByteArray& key,
                                const QString& sourcePath, CPrompter* prompter,
                                const CStringTable& strings) {
    if (!destination.IsOpen() || !destination.File().IsWritable())
        return false;
    try {
        return ReportAppend(destination, destination.Append(key, MakeLink(sourcePath)), prompter,
                            strings);
    } catch (const std::bad_alloc&) {
        ShowNoMemory(prompter, strings);
        return false;
    }
}

bool CSoundPack::RemoveSound(CSoundPack& destination, const QByteArray& key, CPrompter* prompter,
                             const CStringTable& strings) {
    if (!destination.IsOpen() || !destination.File().IsWritable())
        return false;
    const Status status = destination.Remove(key);
    // A key that is not there counts as success, as there is nothing left to remove. If several
    // entries share the key, one call removes the first of them.
    if (status == Status::NotFound)
        return true;
    return ReportAppend(destination, status, prompter, strings);
}

bool CSoundPack::RemoveSounds(CSoundPack& destination, const QList<QByteArray>& keys,
                              CPrompter* prompter, const CStringTable& strings) {
    if (!destination.IsOpen() || !destination.File().IsWritable())
        return false;
    // RemoveAll applies the list as a whole, so on success the keys that were present are gone in
    // one step and the unknown ones were passed over.
    const Status status = destination.RemoveAll(keys);
    if (status == Status::NotFound)
        return true;
    return ReportAppend(destination, status, prompter, strings);
}
