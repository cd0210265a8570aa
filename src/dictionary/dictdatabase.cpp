/*
 * Reads and edits a dictionary file laid out as a header, a list of record entries, an app-info
 * block, an optional categories block and then the records. An entry gives only where its record
 * starts, so a record ends where the next one begins or at the end of the file, and an edit that
 * changes a length has to correct the offsets after it. Open goes through ReadHeader to fill the
 * members; RecordExtent, ReadRaw and DecodeRecord then lead from an index to the texts in record.
 * Edits that shift bytes in place run inside Changing, which rolls back both the file and the
 * saved members on failure, while DeleteRecords and ExchangeRecords write a replacement file and
 * swap it in. Positions are computed from m_recordCount and m_categoriesBlockSize, so these two
 * must match the file at each step.
 */
#include "dictdatabase.h"

#include "clock.h"
#include "dictchecker.h"
#include "dictcontext.h"
#include "pdbformat.h"
#include "recordcodec.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// Records are read in pieces of this size until their three texts are complete.
constexpr int64_t kReadChunk = 4096;
// Record list entries are adjusted in batches of this many.
constexpr int64_t kEntryBatch = 8192;

// Returns what follows the last slash, so "a/b.pdb" gives "b.pdb"; a path without a slash is its
// own title.
QString FileTitleOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash + 1);
}

} // namespace

CDictDatabase::CDictDatabase(CDictContext& context) : m_context(context) {}

// Values such as currentRecord and learnedCount that changed since the last flush are lost here,
// so an owner that wants them stored calls Close first.
CDictDatabase::~CDictDatabase() {
    // Destruction closes without flushing the app-info block.
    m_file.Close();
}

// Collects the members that describe the file's layout and would be wrong after a rollback. The
// selected category lives in the shared context but is included, because WriteCategoryNames resets
// it as part of a change. The decoded record and currentRecord are not covered.
CDictDatabase::State CDictDatabase::SaveState() const {
    State state;
    state.recordCount = m_recordCount;
    state.hasCategoriesBlock = m_hasCategoriesBlock;
    state.storedNameCount = m_storedNameCount;
    state.categoriesBlockSize = m_categoriesBlockSize;
    state.selectedCategory = m_context.selectedCategory;
    return state;
}

void CDictDatabase::RestoreState(const State& state) {
    m_recordCount = state.recordCount;
    m_hasCategoriesBlock = state.hasCategoriesBlock;
    m_storedNameCount = state.storedNameCount;
    m_categoriesBlockSize = state.categoriesBlockSize;
    m_context.selectedCategory = state.selectedCategory;
}

// Starts one level of a change. Each successful call must be matched by one EndChange; after a
// failed call the depth is unchanged and EndChange must not be called for it.
bool CDictDatabase::BeginChange() {
    if (!m_file.IsOpen())
        return Fail(QStringLiteral("no dictionary is open"), EBADF);
    if (!m_file.Begin())
        return FailFile();
    // Only the step from depth 0 to 1 takes the snapshot. A nested change that took its own would
    // overwrite the values belonging to the point the file goes back to.
    if (m_changeDepth++ == 0)
        m_changeStart = SaveState();
    return true;
}

// Ends a change begun with BeginChange. When the change failed, or cannot be
// kept, the file is back where the outermost change began, and so are the
// values in memory.
bool CDictDatabase::EndChange(bool ok) {
    // An end without a begin does nothing to the file and reports failure.
    if (m_changeDepth == 0)
        return false;
    --m_changeDepth;
    bool kept = false;
    if (ok) {
        kept = m_file.Commit();
        if (!kept)
            FailFile();
    } else {
        m_file.Rollback();
    }
    // The snapshot is the outermost one even when an inner level fails. The depth has dropped by
    // only one by then, so the outer levels still have to end their own changes.
    if (!kept)
        RestoreState(m_changeStart);
    return kept;
}

// Runs body as one change: true from body commits, false rolls back. The result is true only when
// body succeeded and the commit did too, so callers can return it directly. The body sets the
// error itself through Fail or FailFile before it returns false.
template <typename Body> bool CDictDatabase::Changing(Body body) {
    if (!BeginChange())
        return false;
    return EndChange(body());
}

// Lets a caller group several edits: the Changing inside each edit then only adds a nesting level.
// One CommitChanges or DiscardChanges has to follow each successful call.
bool CDictDatabase::BeginChanges() {
    return BeginChange();
}

bool CDictDatabase::CommitChanges() {
    return EndChange(true);
}

void CDictDatabase::DiscardChanges() {
    EndChange(false);
}

// Copies the error the storage file holds into m_lastError and m_failure. It returns false so that
// callers can write "return FailFile();". It belongs right after the failing call, before another
// file operation can put a different error in place.
bool CDictDatabase::FailFile() {
    m_lastError = m_file.ErrorString();
    m_failure = CFileFailure::FromErrno(m_path, m_file.LastErrno());
    // The error number alone does not tell these cases apart, so the kind of failure overrides the
    // cause. A position outside the file means its contents are inconsistent, and there the text
    // is replaced as well.
    switch (m_file.LastFailure()) {
    case CStorageFile::Failure::Range:
        m_lastError = m_path + QStringLiteral(": damaged file (a position lies outside the file)");
        m_failure.cause = CFileFailure::Cause::Damaged;
        break;
    case CStorageFile::Failure::Busy:
        m_failure.cause = CFileFailure::Cause::Busy;
        break;
    default:
        break;
    }
    return false;
}

// Reports a problem found by this class rather than by the storage file. An error of 0 stands for
// a fault in the data and sets the cause to Damaged; EBADF, ENOMEM or EFBIG leave the cause to
// FromErrno.
bool CDictDatabase::Fail(const QString& problem, int error) {
    m_lastError = m_path + QStringLiteral(": ") + problem;
    m_failure = CFileFailure::FromErrno(m_path, error);
    if (error == 0)
        m_failure.cause = CFileFailure::Cause::Damaged;
    return false;
}

// Forgets the records and the decoded one. With m_currentSize at 0, WritePoints refuses to write
// until a record has been read again. It must run before ReadHeader, never after it, since
// ReadHeader fills m_recordCount and currentRecord.
void CDictDatabase::ResetState() {
    m_recordCount = 0;
    currentRecord = 0;
    m_currentSize = 0;
    m_currentOffset = 0;
    record.Clear();
}

// Replaces the last three characters of the path, so "words.pdb" with "img" becomes "words.img".
// Exactly three letters are taken from the array. A path shorter than three characters comes back
// unchanged.
QString CDictDatabase::Companion(const QString& path, const char letters[3]) {
    if (path.size() < 3)
        return path;
    return path.left(path.size() - 3) + QLatin1String(letters, 3);
}

bool CDictDatabase::Open(const QString& path, OpenMode mode) {
    // The dictionary open until now is flushed and closed while m_path still names it, so an error
    // in that step carries the right path.
    Close();
    m_changeDepth = 0;
    m_hasSoundPack1 = m_hasSoundPack2 = m_hasPictureFile = false;
    m_lastError.clear();
    m_damage.clear();
    m_path = path;
    const CStorageFile::Mode fileMode =
        mode == OpenMode::ReadOnly ? CStorageFile::Mode::ReadOnly : CStorageFile::Mode::ReadWrite;
    if (!m_file.Open(path, fileMode))
        return FailFile();
    m_fileTitle = FileTitleOf(path);
    ResetState();
    // The file is closed directly rather than through Close, which would flush app-info into a
    // file that has just been refused. ReadHeader may have set the record count before it failed,
    // hence the second reset.
    if (!ReadHeader(mode)) {
        m_file.Close();
        ResetState();
        return false;
    }
    m_hasOwnLevels = (m_levelFlags & CPdbFormat::kLevelFlagsOwnLevels) != 0;
    FindCompanions();
    // A secondary dictionary leaves the shared path to the main one, just as ReadHeader leaves it
    // the field languages.
    if (!m_secondary)
        m_context.currentPath = path;
    return true;
}

// Fills the members from the front of the file in an order that matters: the record count gives
// the place of the app-info block, and the languages must be set before the category names can be
// decoded. On failure the members may be partly filled, so both callers close the file.
bool CDictDatabase::ReadHeader(OpenMode mode) {
    char head[80];
    if (!m_file.ReadAt(0, head, sizeof head))
        return Fail(QStringLiteral("not a dictionary (shorter than its header)"));
    m_recordCount = CPdbFormat::GetBE16(head + CPdbFormat::kCountOffset);
    // A name that fills all 32 bytes has no terminator; the bounded length keeps the read inside
    // the field.
    const qsizetype nameLength = qstrnlen(head, 32);
    m_databaseName = QString::fromLatin1(head, nameLength);
    const uint32_t sortInfo = CPdbFormat::GetBE32(head + CPdbFormat::kSortInfoOffset);

    char appInfo[CPdbFormat::kAppInfoSize];
    // This position grows with the record count, so a count too large for the file shows up here
    // as a failed read.
    if (!m_file.ReadAt(CPdbFormat::AppInfoPos(m_recordCount), appInfo, sizeof appInfo))
        return Fail(
            QStringLiteral("damaged dictionary (the record list of %1 records runs past the "
                           "end of the file)")
                .arg(m_recordCount));
    blockStart = CPdbFormat::GetBE16(appInfo + 0);
    currentRecord = CPdbFormat::GetBE16(appInfo + 2);
    learnedCount = CPdbFormat::GetBE16(appInfo + 4);
    m_flags = static_cast<uint8_t>(appInfo[6]);
    blockLearned = static_cast<uint8_t>(appInfo[7]);
    m_levelFlags = static_cast<uint8_t>(appInfo[8]);
    language1 = static_cast<uint8_t>(appInfo[9]);
    language2 = static_cast<uint8_t>(appInfo[10]);
    language3 = static_cast<uint8_t>(appInfo[11]);
    if (!m_secondary)
        m_context.SetLanguages(language1, language2, language3);

    // Category 0 is not stored in the file. The reset supplies it, and the stored names appended
    // below therefore start at index 1.
    m_context.ResetCategories();
    m_context.selectedCategory = 0;
    // The stored value serves only as a mark that a block exists; where the block lies is computed
    // from the record count.
    m_hasCategoriesBlock = sortInfo != 0;
    m_storedNameCount = 0;
    m_categoriesBlockSize = 0;
    if (m_hasCategoriesBlock) {
        const int64_t pos = CPdbFormat::CategoriesPos(m_recordCount);
        char block[CPdbFormat::kCategoriesHeaderSize];
        if (!m_file.ReadAt(pos, block, sizeof block))
            return Fail(QStringLiteral("damaged dictionary (the categories block runs past the end "
                                       "of the file)"));
        // The length is little-endian, unlike the big-endian numbers of the header and app-info.
        // It is compared with the bytes left in the file before the array is allocated, so a
        // damaged length cannot ask for gigabytes of memory.
        const int64_t length = CPdbFormat::GetLE32(block);
        if (length > m_file.Size() - pos - CPdbFormat::kCategoriesHeaderSize)
            return Fail(QStringLiteral("damaged dictionary (the category names run past the end of "
                                       "the file)"));
        QByteArray names(length, '\0');
        if (!m_file.ReadAt(pos + CPdbFormat::kCategoriesHeaderSize, names.data(), length))
            return FailFile();
        m_context.selectedCategory = static_cast<uint8_t>(block[4]);
        // The size counts the whole block, even when it holds more names than the loop below
        // takes, because DataStart needs the place where the block really ends.
        m_categoriesBlockSize = CPdbFormat::kCategoriesHeaderSize + length;
        const CFieldLanguage& language = m_context.fields[2];
        qsizetype start = 0;
        // Names are separated by zero bytes. For "a", 0, "bc", 0 the zeros are found at 1 and 4,
        // the start moves from 0 to 2 to 5, and the loop stops at the size of 5 with two names and
        // no empty one at the end. A last name without a zero runs to the end of the block.
        while (start < names.size() && m_storedNameCount < CPdbFormat::kMaxCategoryNames) {
            qsizetype zero = names.indexOf('\0', start);
            if (zero < 0)
                zero = names.size();
            m_context.categories.append(
                language.ToUnicode(names.constData() + start, zero - start));
            ++m_storedNameCount;
            start = zero + 1;
        }
    }

    // The cheap structural checks: a damaged file is read, never written.
    CDictChecker checker;
    // In read-only mode the first problem is only kept in m_damage and opening goes on; in
    // read-write mode it ends the opening, before the tail below could be cut.
    if (checker.CheckLayout(m_file) != CDictChecker::Result::Sound) {
        m_damage = checker.Problems().value(0);
        if (mode == OpenMode::ReadWrite)
            return Fail(
                QStringLiteral("damaged dictionary (%1); it is left as it is").arg(m_damage));
    }

    // Some dictionaries ask for bytes after the last record to be cut on open.
    if ((m_levelFlags & CPdbFormat::kLevelFlagsCutTail) && m_recordCount > 0 &&
        mode == OpenMode::ReadWrite) {
        RawRecord raw;
        // No marker is passed, so running out of memory shows no message here. If the last record
        // cannot be read, the tail stays and opening still succeeds.
        if (ReadRaw(m_recordCount - 1, raw, nullptr)) {
            // ReadRaw has trimmed the bytes to the texts and the two state bytes, so this is the
            // true end of the last record. After the cut the record's extent ends there too, which
            // is where GetPoints and SetCategory look for the state.
            const int64_t end = raw.offset + raw.bytes.size();
            if (end < m_file.Size() && !m_file.Resize(end))
                return FailFile();
        }
    }
    return true;
}

// Looks for readable regular files beside the dictionary that differ in the last three letters.
// m_companionPath is left at the "snd" path; the "sn2" path is only tested and not kept.
void CDictDatabase::FindCompanions() {
    auto exists = [](const QString& path) {
        QFileInfo info(path);
        return info.isFile() && info.isReadable();
    };
    m_companionPath = Companion(m_path, "img");
    m_hasPictureFile = exists(m_companionPath);
    m_companionPath = Companion(m_path, "snd");
    m_hasSoundPack1 = exists(m_companionPath);
    m_hasSoundPack2 = exists(Companion(m_path, "sn2"));
}

// Writes an empty dictionary in the languages the context holds at the moment, then reads it back
// through ReadHeader, so the members are filled the same way as by Open.
bool CDictDatabase::Create(const QString& path, const QString& name) {
    Close();
    m_changeDepth = 0;
    m_lastError.clear();
    m_path = path;
    const auto seconds = static_cast<uint32_t>(m_context.clock().LocalSeconds());
    QByteArray bytes = CPdbFormat::NewHeader(name, seconds, 0);
    bytes += CPdbFormat::NewAppInfo(static_cast<uint8_t>(m_context.fields[0].LanguageId()),
                                    static_cast<uint8_t>(m_context.fields[1].LanguageId()),
                                    static_cast<uint8_t>(m_context.fields[2].LanguageId()));
    // The new file replaces what was there in one step.
    if (!m_file.CreateWith(path, bytes)) {
        FailFile();
        m_file.Close();
        return false;
    }
    m_fileTitle = FileTitleOf(path);
    ResetState();
    // The companion flags are cleared without asking the file system, unlike in Open.
    m_hasSoundPack1 = m_hasSoundPack2 = m_hasPictureFile = false;
    m_companionPath = Companion(path, "snd");
    if (!ReadHeader(OpenMode::ReadWrite)) {
        m_file.Close();
        return false;
    }
    m_hasOwnLevels = false;
    if (!m_secondary)
        m_context.currentPath = path;
    return true;
}

// Flushing has to come first: it needs the open file, the record count for the block's position
// and the values that ResetState clears. The file is closed even when the flush fails, and the
// result tells whether the values were kept. With nothing open the result is true.
bool CDictDatabase::Close() {
    bool flushed = true;
    if (m_file.IsOpen()) {
        flushed = FlushAppInfo();
        m_file.Close();
    }
    m_changeDepth = 0;
    ResetState();
    return flushed;
}

// For when the values in memory must not reach the file: position, counters and selected category
// are dropped.
void CDictDatabase::CloseWithoutFlush() {
    m_file.Close();
    m_changeDepth = 0;
    ResetState();
}

// Stores the study position, counters, flags, languages and selected category. A closed or
// read-only file has nothing to store and counts as success.
bool CDictDatabase::FlushAppInfo() {
    if (!m_file.IsOpen() || !m_file.IsWritable())
        return true;
    const int64_t pos = CPdbFormat::AppInfoPos(m_recordCount);
    char stored[CPdbFormat::kAppInfoSize];
    if (!m_file.ReadAt(pos, stored, sizeof stored))
        return FailFile();
    char appInfo[CPdbFormat::kAppInfoSize];
    // Starting from the stored bytes keeps whatever lies behind the first twelve as it is in the
    // file.
    std::copy_n(stored, sizeof stored, appInfo);
    CPdbFormat::PutBE16(appInfo + 0, blockStart);
    CPdbFormat::PutBE16(appInfo + 2, currentRecord);
    CPdbFormat::PutBE16(appInfo + 4, learnedCount);
    appInfo[6] = static_cast<char>(m_flags);
    appInfo[7] = static_cast<char>(blockLearned & 0xFF);
    appInfo[8] = static_cast<char>(m_levelFlags);
    appInfo[9] = static_cast<char>(language1);
    appInfo[10] = static_cast<char>(language2);
    appInfo[11] = static_cast<char>(language3);
    const bool categories = m_storedNameCount > 0;
    // The selected category is the byte after the four-byte length, the same one ReadHeader takes
    // from block[4].
    const int64_t selectedPos = CPdbFormat::CategoriesPos(m_recordCount) + 4;
    const char selected = static_cast<char>(m_context.selectedCategory);
    // Starts out equal to the wanted value, so that without stored names, when nothing is read,
    // the comparison below sees no difference.
    char storedSelected = selected;
    if (categories && !m_file.ReadAt(selectedPos, &storedSelected, 1))
        return FailFile();
    // A study that moved nothing changes no byte: the file is left alone,
    // which spares a change and its syncs at every close.
    if (std::equal(appInfo, appInfo + sizeof appInfo, stored) && storedSelected == selected)
        return true;
    return Changing([&] {
        if (!m_file.WriteAt(pos, appInfo, sizeof appInfo))
            return FailFile();
        if (categories && !m_file.WriteAt(selectedPos, &selected, 1))
            return FailFile();
        return true;
    });
}

// The lowest offset a record may have. Without a categories block m_categoriesBlockSize is 0, and
// this is the place where the block would begin.
int64_t CDictDatabase::DataStart() const {
    return CPdbFormat::CategoriesPos(m_recordCount) + m_categoriesBlockSize;
}

// Finds a record from its entry and the next one: entries holding 500 and 540 give a record of 40
// bytes from 500 to 540. The extent may include stray bytes behind the points, and an extent of
// length 0 passes, so callers that need the two state bytes check for them.
bool CDictDatabase::RecordExtent(int i, Extent& extent) {
    if (!m_file.IsOpen())
        return Fail(QStringLiteral("no dictionary is open"), EBADF);
    if (i < 0 || i >= m_recordCount)
        return Fail(QStringLiteral("record %1 does not exist").arg(i + 1));
    char entries[2 * CPdbFormat::kEntrySize];
    // The last entry has no neighbour in the list; what follows it is not an entry, so only one is
    // read and the file's size serves as the end.
    const bool last = i + 1 == m_recordCount;
    const int64_t length = last ? CPdbFormat::kEntrySize : 2 * CPdbFormat::kEntrySize;
    if (!m_file.ReadAt(CPdbFormat::EntryPos(i), entries, length))
        return FailFile();
    extent.offset = CPdbFormat::GetBE32(entries);
    extent.end = last ? m_file.Size() : CPdbFormat::GetBE32(entries + CPdbFormat::kEntrySize);
    if (extent.offset < DataStart() || extent.end < extent.offset || extent.end > m_file.Size())
        return Fail(
            QStringLiteral("damaged dictionary (record %1 lies outside the file)").arg(i + 1));
    return true;
}

// Loads one record without knowing the length of its texts. On success raw.bytes ends right behind
// the points and raw.ends holds, for each text, the position after its terminator. A null marker
// suppresses the out-of-memory message but not the failure.
bool CDictDatabase::ReadRaw(int i, RawRecord& raw, const char* marker) {
    Extent extent;
    if (!RecordExtent(i, extent))
        return false;
    raw.offset = extent.offset;
    const int64_t available = extent.end - extent.offset;
    const bool utf16 = IsUtf16();
    int64_t have = 0;
    // Read piece by piece until the three texts and the two state bytes are in.
    for (;;) {
        // The amount doubles until the extent is used up: with 10000 bytes available the reads
        // reach 4096, 8192 and then 10000. Only the new part is read from the file each time.
        const int64_t want = std::min(available, std::max(kReadChunk, have * 2));
        try {
            raw.bytes.resize(want);
        } catch (const std::bad_alloc&) {
            if (marker)
                m_context.ReportNoMemory(marker);
            return Fail(QStringLiteral("out of memory"), ENOMEM);
        }
        if (!m_file.ReadAt(extent.offset + have, raw.bytes.data() + have, want - have))
            return FailFile();
        have = want;
        // The texts can be complete while the state bytes still lie beyond what was read, so both
        // are required.
        if (CRecordCodec::FindTexts(raw.bytes.constData(), have, utf16, raw.ends) &&
            raw.ends[2] + 2 <= have) {
            raw.bytes.truncate(raw.ends[2] + 2);
            return true;
        }
        // The whole extent is in and something is still missing, so reading on would not help. An
        // extent of length 0 ends here as well.
        if (have == available)
            return Fail(QStringLiteral("damaged dictionary (record %1 is incomplete)").arg(i + 1));
    }
}

// Makes record i the current one. When reading fails, the record decoded before stays in place
// together with its position.
bool CDictDatabase::ReadRecord(int i) {
    RawRecord raw;
    if (!ReadRaw(i, raw, "(1)"))
        return false;
    DecodeRecord(raw.bytes.constData(), raw.ends, raw.offset, i);
    return true;
}

// Turns raw bytes into record and notes where they came from. m_currentOffset and m_currentSize
// are what WritePoints later uses to find the points byte.
void CDictDatabase::DecodeRecord(const char* data, const std::array<qsizetype, 3>& ends,
                                 int64_t offset, int i) {
    const bool utf16 = IsUtf16();
    // Each end lies behind a terminator, which has to be taken off the length. For "ab" in UTF-16,
    // ends[0] is 6 and the text is 6 - 2 = 4 bytes long.
    const qsizetype unit = utf16 ? 2 : 1;
    // The texts are decoded into the memory of the last record's.
    CRecordCodec::DecodeTextInto(record.field1, data, ends[0] - unit, utf16, m_context.fields[0]);
    CRecordCodec::DecodeTextInto(record.field2, data + ends[0], ends[1] - ends[0] - unit, utf16,
                                 m_context.fields[1]);
    CRecordCodec::DecodeTextInto(record.field3, data + ends[1], ends[2] - ends[1] - unit, utf16,
                                 m_context.fields[2]);
    // Both switches alter only the decoded copy; the bytes in the file stay as they are.
    if (swapFields) {
        std::swap(record.field1, record.field3);
        record.field2.clear();
    }
    if (hidePhonetics)
        record.field2.clear();
    record.category = static_cast<uint8_t>(data[ends[2]]);
    record.points = static_cast<uint8_t>(data[ends[2] + 1]);
    record.workingPoints = record.points;
    // Counts the texts and the two state bytes without stray bytes, so offset + size - 1 is the
    // points byte.
    m_currentSize = static_cast<uint32_t>(ends[2] + 2);
    m_currentOffset = static_cast<uint32_t>(offset);
    currentRecord = static_cast<uint16_t>(i);
}

// Reads the first text and the points without touching record or currentRecord, so it can be used
// while another record is being studied. The text comes as stored, whatever swapFields says.
bool CDictDatabase::ReadWordAndPoints(int i, QString& word, uint8_t& points) {
    RawRecord raw;
    if (!ReadRaw(i, raw, "(2)"))
        return false;
    const qsizetype unit = IsUtf16() ? 2 : 1;
    word = CRecordCodec::DecodeText(raw.bytes.constData(), raw.ends[0] - unit, IsUtf16(),
                                    m_context.fields[0]);
    points = static_cast<uint8_t>(raw.bytes[raw.ends[2] + 1]);
    return true;
}

// The third text starts where the second one ends, terminator included. Like ReadWordAndPoints,
// this leaves the current record alone.
bool CDictDatabase::ReadTranslation(int i, QString& translation) {
    RawRecord raw;
    if (!ReadRaw(i, raw, "(3)"))
        return false;
    const qsizetype unit = IsUtf16() ? 2 : 1;
    translation =
        CRecordCodec::DecodeText(raw.bytes.constData() + raw.ends[1],
                                 raw.ends[2] - raw.ends[1] - unit, IsUtf16(), m_context.fields[2]);
    return true;
}

// Passes the first text and the points of a run of records to visit, both ends included, with one
// file read for many records. A visitor that returns false ends the walk early, and the result is
// still true. An empty range succeeds without a visit.
bool CDictDatabase::ReadWords(int first, int last, const WordVisitor& visit) {
    if (!m_file.IsOpen())
        return Fail(QStringLiteral("no dictionary is open"), EBADF);
    if (first > last)
        return true;
    if (first < 0 || last >= m_recordCount)
        return Fail(QStringLiteral("record %1 does not exist").arg((first < 0 ? first : last) + 1));
    const bool utf16 = IsUtf16();
    const qsizetype unit = utf16 ? 2 : 1;
    try {
        const int count = last - first + 1;
        std::vector<int64_t> offsets;
        // A least size of 0 lets short records through here, so that the loop below can report
        // them as incomplete. The list has one element more than count, which gives the last
        // record its end.
        if (!RecordOffsets(offsets, 0, first, count))
            return false;
        // Whole records at a time, about a megabyte per read.
        constexpr int64_t kWindow = 1 << 20;
        QByteArray window;
        std::array<qsizetype, 3> ends{};
        for (int k = 0; k < count;) {
            const int64_t begin = offsets[size_t(k)];
            int j = k + 1;
            // Adds records while the window stays within 1048576 bytes. Ends at 600000, 1000000
            // and 1100000 from the start give a window of two records. Since j starts at k + 1, a
            // single record larger than the window is still read whole.
            while (j < count && offsets[size_t(j) + 1] - begin <= kWindow)
                ++j;
            window.resize(qsizetype(offsets[size_t(j)] - begin));
            if (!m_file.ReadAt(begin, window.data(), window.size()))
                return FailFile();
            for (int r = k; r < j; ++r) {
                const char* data = window.constData() + (offsets[size_t(r)] - begin);
                const qsizetype size = qsizetype(offsets[size_t(r) + 1] - offsets[size_t(r)]);
                if (!CRecordCodec::FindTexts(data, size, utf16, ends) || ends[2] + 2 > size)
                    return Fail(QStringLiteral("damaged dictionary (record %1 is incomplete)")
                                    .arg(first + r + 1));
                const QString word =
                    CRecordCodec::DecodeText(data, ends[0] - unit, utf16, m_context.fields[0]);
                if (!visit(first + r, word, static_cast<uint8_t>(data[ends[2] + 1])))
                    return true;
            }
            k = j;
        }
    } catch (const std::bad_alloc&) {
        m_context.ReportNoMemory("(2)");
        return Fail(QStringLiteral("out of memory"), ENOMEM);
    }
    return true;
}

// Keeps the value within one byte: -5 becomes 0 and 300 becomes 255. Only memory changes;
// WritePoints stores it.
void CDictDatabase::SetPoints(int value) {
    record.points = static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// Writes the points of the record last read, as a single byte: offset 500 and size 40 give
// position 539. The position is the one noted by ReadRecord, so after an edit that moves or
// resizes records the record must be read again first.
bool CDictDatabase::WritePoints() {
    if (!m_file.IsOpen() || m_currentSize < 2)
        return Fail(QStringLiteral("no record has been read"), EBADF);
    const char points = static_cast<char>(record.points);
    if (!m_file.WriteAt(int64_t(m_currentOffset) + m_currentSize - 1, &points, 1))
        return FailFile();
    return true;
}

// Takes the last byte of the extent, without scanning the texts. A failure gives 0, which a caller
// cannot tell from a record with 0 points.
uint8_t CDictDatabase::GetPoints(int i) {
    Extent extent;
    char points = 0;
    if (RecordExtent(i, extent) && extent.end - extent.offset >= 2)
        m_file.ReadAt(extent.end - 1, &points, 1);
    return static_cast<uint8_t>(points);
}

// Reads both state bytes at once: the category is the second byte from the end, the points the
// last. On failure both are 0.
void CDictDatabase::GetCategoryAndPoints(int i, uint8_t& category, uint8_t& points) {
    Extent extent;
    char bytes[2] = {0, 0};
    if (RecordExtent(i, extent) && extent.end - extent.offset >= 2)
        m_file.ReadAt(extent.end - 2, bytes, 2);
    category = static_cast<uint8_t>(bytes[0]);
    points = static_cast<uint8_t>(bytes[1]);
}

// Overwrites one byte in place, so no offset changes and no other record is touched. If record i
// is the current one, record.category keeps its old value.
bool CDictDatabase::SetCategory(int i, uint8_t category) {
    Extent extent;
    if (!RecordExtent(i, extent))
        return false;
    if (extent.end - extent.offset < 2)
        return Fail(QStringLiteral("damaged dictionary (record %1 is incomplete)").arg(i + 1));
    const char byte = static_cast<char>(category);
    if (!m_file.WriteAt(extent.end - 2, &byte, 1))
        return FailFile();
    return true;
}

// Works by index and needs no ReadRecord before it, unlike WritePoints; record.points is not
// updated.
bool CDictDatabase::SetPointsAt(int i, uint8_t points) {
    Extent extent;
    if (!RecordExtent(i, extent))
        return false;
    if (extent.end - extent.offset < 2)
        return Fail(QStringLiteral("damaged dictionary (record %1 is incomplete)").arg(i + 1));
    const char byte = static_cast<char>(points);
    if (!m_file.WriteAt(extent.end - 1, &byte, 1))
        return FailFile();
    return true;
}

// Adds delta to the offsets of entries first to last and leaves the rest of each entry as it is.
// The records themselves are moved by the caller. An empty range such as 0 to -1 succeeds, which
// spares callers a test for the first record or an empty dictionary.
bool CDictDatabase::AdjustOffsets(int first, int last, int64_t delta) {
    if (delta == 0 || first > last)
        return true;
    std::vector<char> batch;
    // With 8192 entries per batch, 20000 entries take three rounds of 8192, 8192 and 3616.
    for (int64_t start = first; start <= last; start += kEntryBatch) {
        const int64_t count = std::min<int64_t>(kEntryBatch, last - start + 1);
        batch.resize(count * CPdbFormat::kEntrySize);
        const int64_t pos = CPdbFormat::EntryPos(start);
        if (!m_file.ReadAt(pos, batch.data(), int64_t(batch.size())))
            return FailFile();
        for (int64_t k = 0; k < count; ++k) {
            char* entry = batch.data() + k * CPdbFormat::kEntrySize;
            // delta makes the sum a 64-bit one, so a negative shift works before the result is cut
            // back to 32 bits.
            CPdbFormat::PutBE32(entry, static_cast<uint32_t>(CPdbFormat::GetBE32(entry) + delta));
        }
        if (!m_file.WriteAt(pos, batch.data(), int64_t(batch.size())))
            return FailFile();
    }
    return true;
}

// Stores the count and only then takes it over in memory. From that moment the positions of
// app-info, categories and records are computed from the new count, so the list and the data
// behind it must already be in their new places.
bool CDictDatabase::WriteRecordCount(uint16_t count) {
    char head[80];
    if (!m_file.ReadAt(0, head, sizeof head))
        return FailFile();
    CPdbFormat::PutBE16(head + CPdbFormat::kCountOffset, count);
    if (!m_file.WriteAt(0, head, sizeof head))
        return FailFile();
    m_recordCount = count;
    return true;
}

// Encodes record as it stands in memory: three texts, then the category. The points byte is left
// to the caller, because RewriteRecord stores the present points and AppendRecord a zero. On
// failure ok is false, the error is set, and the marker shown tells which text ran out of memory.
QByteArray CDictDatabase::EncodeCurrent(const char* const markers[3], bool& ok) {
    const bool utf16 = IsUtf16();
    const QString* texts[3] = {&record.field1, &record.field2, &record.field3};
    QByteArray bytes;
    ok = true;
    for (int f = 0; f < 3; ++f) {
        try {
            bytes += CRecordCodec::EncodeText(*texts[f], utf16, m_context.fields[f]);
        } catch (const std::bad_alloc&) {
            m_context.ReportNoMemory(markers[f]);
            ok = false;
            Fail(QStringLiteral("out of memory"), ENOMEM);
            return QByteArray();
        }
    }
    bytes.append(static_cast<char>(record.category));
    return bytes;
}

// Replaces the whole extent of record i, so stray bytes behind its points go too. If 40 bytes
// become 46, the offsets of the later records rise by 6 and a gap of 6 bytes is opened at the old
// end; if they become 34, the later records move back by 6.
bool CDictDatabase::RewriteRecord(int i) {
    return Changing([&] {
        Extent extent;
        if (!RecordExtent(i, extent))
            return false;
        static const char* const markers[3] = {"(4)", "(5)", "(6)"};
        bool ok = false;
        QByteArray bytes = EncodeCurrent(markers, ok);
        if (!ok)
            return false;
        bytes.append(static_cast<char>(record.points));
        const int64_t oldSize = extent.end - extent.offset;
        const int64_t d = bytes.size() - oldSize;
        const int64_t length = m_file.Size();
        // Entries hold offsets in four bytes, so a longer file could not be described by its own
        // list.
        if (length + d > CPdbFormat::kMaxFileSize)
            return Fail(QStringLiteral("the dictionary would grow beyond 4 GiB"), EFBIG);
        // Nothing follows the last record, so for it writing and resizing are enough.
        if (i + 1 < m_recordCount) {
            if (!AdjustOffsets(i + 1, m_recordCount - 1, d))
                return false;
            const bool moved =
                d > 0 ? m_file.OpenGap(extent.end, d) : m_file.CloseGap(extent.end, -d);
            if (!moved) {
                if (m_file.LastFailure() == CStorageFile::Failure::Memory)
                    m_context.ReportNoMemory(d > 0 ? "(_gethole)" : "(_moveleft)");
                return FailFile();
            }
        }
        // The resize sets the exact length; after a shrinking edit it cuts off the bytes left at
        // the end once the later records have moved back.
        if (!m_file.WriteAt(extent.offset, bytes.constData(), bytes.size()) ||
            !m_file.Resize(length + d))
            return FailFile();
        return true;
    });
}

// Adds record at the end. The list grows by one entry in front of all the data, so the app-info,
// the categories and the existing records move back by kEntrySize to make room.
bool CDictDatabase::AppendRecord() {
    if (!m_file.IsOpen())
        return Fail(QStringLiteral("no dictionary is open"), EBADF);
    if (m_recordCount >= CPdbFormat::kMaxRecords)
        return Fail(QStringLiteral("the dictionary already holds %1 records, the most it can hold")
                        .arg(CPdbFormat::kMaxRecords));
    static const char* const markers[3] = {"(8)", "(9)", "(10)"};
    bool ok = false;
    // Encoding happens before the change begins, so running out of memory here leaves nothing to
    // roll back.
    QByteArray bytes = EncodeCurrent(markers, ok);
    if (!ok)
        return false;
    bytes.append('\0'); // a new record starts with 0 points
    record.points = 0;
    return Changing([&] {
        const int64_t length = m_file.Size();
        if (length + CPdbFormat::kEntrySize + bytes.size() > CPdbFormat::kMaxFileSize)
            return Fail(QStringLiteral("the dictionary would grow beyond 4 GiB"), EFBIG);
        const int n = m_recordCount;
        // For an empty dictionary the range is 0 to -1 and nothing is adjusted.
        if (!AdjustOffsets(0, n - 1, CPdbFormat::kEntrySize))
            return false;
        if (!m_file.OpenGap(CPdbFormat::EntryPos(n), CPdbFormat::kEntrySize)) {
            if (m_file.LastFailure() == CStorageFile::Failure::Memory)
                m_context.ReportNoMemory("(_gethole)");
            return FailFile();
        }
        if (!m_file.Resize(length + CPdbFormat::kEntrySize + bytes.size()))
            return FailFile();
        // The new record starts at the old end of the file plus the added entry: a length of 1000
        // gives an offset of 1000 + kEntrySize.
        const QByteArray entry =
            CPdbFormat::Entry(static_cast<uint32_t>(length + CPdbFormat::kEntrySize), uint32_t(n));
        if (!m_file.WriteAt(CPdbFormat::EntryPos(n), entry.constData(), entry.size()) ||
            !m_file.WriteAt(length + CPdbFormat::kEntrySize, bytes.constData(), bytes.size()))
            return FailFile();
        return WriteRecordCount(static_cast<uint16_t>(n + 1));
    });
}

// Removes two pieces, the entry in the list and the record itself. Records before i move by one
// entry, those after it by one entry and the record's size: deleting record 1 of three with 40
// bytes lowers offset 0 by kEntrySize and offset 2 by kEntrySize + 40.
bool CDictDatabase::DeleteRecord(int i) {
    return Changing([&] {
        Extent extent;
        if (!RecordExtent(i, extent))
            return false;
        const int n = m_recordCount;
        // Size and length are taken before the list changes; afterwards the entries no longer
        // describe where the bytes still lie.
        const int64_t s = extent.end - extent.offset;
        const int64_t length = m_file.Size();
        if (!AdjustOffsets(0, i - 1, -CPdbFormat::kEntrySize))
            return false;
        // Entries after the deleted one move one slot earlier.
        std::vector<char> batch;
        // Each batch is read completely before it is written one slot lower, so a write never
        // reaches entries that are still to be read.
        for (int64_t start = i + 1; start < n; start += kEntryBatch) {
            const int64_t count = std::min<int64_t>(kEntryBatch, n - start);
            batch.resize(count * CPdbFormat::kEntrySize);
            if (!m_file.ReadAt(CPdbFormat::EntryPos(start), batch.data(), int64_t(batch.size())))
                return FailFile();
            for (int64_t k = 0; k < count; ++k) {
                char* entry = batch.data() + k * CPdbFormat::kEntrySize;
                CPdbFormat::PutBE32(entry, static_cast<uint32_t>(CPdbFormat::GetBE32(entry) -
                                                                 CPdbFormat::kEntrySize - s));
            }
            if (!m_file.WriteAt(CPdbFormat::EntryPos(start - 1), batch.data(),
                                int64_t(batch.size())))
                return FailFile();
        }
        auto closeGap = [this](int64_t p, int64_t k) {
            if (m_file.CloseGap(p, k))
                return true;
            if (m_file.LastFailure() == CStorageFile::Failure::Memory)
                m_context.ReportNoMemory("(_moveleft)");
            return FailFile();
        };
        // The last slot is now spare and ends at EntryPos(n); what lies behind the list moves over
        // it.
        if (!closeGap(CPdbFormat::EntryPos(n), CPdbFormat::kEntrySize))
            return false;
        // That first move brought the record's end forward by one entry. For the last record
        // nothing lies behind it, and the final resize does the cutting.
        const int64_t recordEnd = (i + 1 < n) ? extent.end - CPdbFormat::kEntrySize : m_file.Size();
        if (!closeGap(recordEnd, s))
            return false;
        if (!WriteRecordCount(static_cast<uint16_t>(n - 1)))
            return false;
        if (!m_file.Resize(length - s - CPdbFormat::kEntrySize))
            return FailFile();
        return true;
    });
}

// Looks for the first record whose three texts match, without decoding any. No value means the
// question could not be answered, for instance because the dictionary is not UTF-16 or a read
// failed; -1 means that there is no such record. Category and points are not compared.
std::optional<int> CDictDatabase::FindRecordBytes(const QString& field1, const QString& field2,
                                                  const QString& field3) {
    if (!m_file.IsOpen() || !IsUtf16())
        return std::nullopt;
    const int n = m_recordCount;
    if (n == 0)
        return -1;
    try {
        // UTF-16 texts decode and encode to the same bytes: a record holds these
        // texts exactly when it begins with their encoding, terminators included.
        const QString* texts[3] = {&field1, &field2, &field3};
        // The terminators are part of the pattern, so "ab" does not match a record that begins
        // with "abc".
        QByteArray wanted;
        for (int f = 0; f < 3; ++f)
            wanted += CRecordCodec::EncodeText(*texts[f], true, m_context.fields[f]);
        std::vector<int64_t> offsets;
        if (!RecordOffsets(offsets, 0))
            return std::nullopt;
        // Whole records at a time, about a megabyte per read.
        constexpr int64_t kWindow = 1 << 20;
        QByteArray window;
        for (int i = 0; i < n;) {
            const int64_t begin = offsets[size_t(i)];
            int j = i + 1;
            while (j < n && offsets[size_t(j) + 1] - begin <= kWindow)
                ++j;
            window.resize(qsizetype(offsets[size_t(j)] - begin));
            if (!m_file.ReadAt(begin, window.data(), window.size()))
                return std::nullopt;
            for (int r = i; r < j; ++r) {
                const int64_t size = offsets[size_t(r) + 1] - offsets[size_t(r)];
                // The size test keeps the comparison from running on into the next record or past
                // the window.
                if (size >= wanted.size() &&
                    std::memcmp(window.constData() + (offsets[size_t(r)] - begin),
                                wanted.constData(), size_t(wanted.size())) == 0)
                    return r;
            }
            i = j;
        }
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    return -1;
}

// Deletes many records in one pass by writing a new file without them, instead of moving the data
// once per record. The indexes refer to the numbering before the deletion and may come in any
// order. beforeCommit, if given, runs when the new file is complete but not yet in place, and can
// still call the deletion off by returning false.
bool CDictDatabase::DeleteRecords(std::vector<int> records,
                                  const std::function<bool()>& beforeCommit) {
    if (!m_file.IsOpen())
        return Fail(QStringLiteral("no dictionary is open"), EBADF);
    const int n = m_recordCount;
    // Sorting brings duplicates side by side for the check below and lets one pass over the
    // entries meet the indexes in turn. A duplicate has to be refused because the new count is
    // computed from the length of this list.
    std::sort(records.begin(), records.end());
    for (size_t k = 0; k < records.size(); ++k) {
        const int i = records[k];
        if (i < 0 || i >= n || (k > 0 && records[k - 1] == i))
            return Fail(QStringLiteral("record %1 does not exist").arg(i + 1));
    }
    // With nothing to delete the file stays untouched, but the callback is still asked and can
    // still refuse.
    if (records.empty())
        return !beforeCommit || beforeCommit() || Fail(QStringLiteral("not deleted"));
    const int64_t k = int64_t(records.size());

    try {
        // The entries themselves are kept (attributes and unique ids), so the
        // list is read here rather than through RecordOffsets.
        std::vector<char> list(size_t(n) * CPdbFormat::kEntrySize);
        if (!m_file.ReadAt(CPdbFormat::EntryPos(0), list.data(), int64_t(list.size())))
            return FailFile();
        std::vector<int64_t> offsets(size_t(n) + 1);
        for (int i = 0; i < n; ++i)
            offsets[size_t(i)] = CPdbFormat::GetBE32(list.data() + i * CPdbFormat::kEntrySize);
        offsets[size_t(n)] = m_file.Size();
        // The offsets must not fall and the last element is the file's size, so together with the
        // lower bound each extent lies inside the data area.
        for (int i = 0; i < n; ++i) {
            if (offsets[size_t(i)] < DataStart() || offsets[size_t(i) + 1] < offsets[size_t(i)])
                return Fail(QStringLiteral("damaged dictionary (record %1 lies outside the file)")
                                .arg(i + 1));
        }

        // The header and the kept entries, each moved back by the entries that
        // go and the records that went before it; then what lies between the
        // record list and the first record (filler, app-info, categories).
        const int64_t first = offsets[0];
        QByteArray prefix(CPdbFormat::EntryPos(0), '\0');
        if (!m_file.ReadAt(0, prefix.data(), prefix.size()))
            return FailFile();
        CPdbFormat::PutBE16(prefix.data() + CPdbFormat::kCountOffset, uint16_t(n - k));
        QByteArray middle(first - CPdbFormat::EntryPos(n), '\0');
        if (!m_file.ReadAt(CPdbFormat::EntryPos(n), middle.data(), middle.size()))
            return FailFile();
        // gone adds up the sizes of the deleted records passed so far. With offsets 200, 230, 260
        // and 300 and records 1 and 2 deleted, entry 0 becomes 200 - 2 * kEntrySize, and entry 3
        // becomes 300 - 2 * kEntrySize - 70. The entries' share is the full k from the start,
        // since the list lies in front of all records.
        int64_t gone = 0;
        size_t next = 0;
        for (int i = 0; i < n; ++i) {
            const char* entry = list.data() + i * CPdbFormat::kEntrySize;
            if (next < records.size() && records[next] == i) {
                gone += offsets[size_t(i) + 1] - offsets[size_t(i)];
                ++next;
                continue;
            }
            char moved[CPdbFormat::kEntrySize];
            std::memcpy(moved, entry, sizeof moved);
            CPdbFormat::PutBE32(moved,
                                uint32_t(offsets[size_t(i)] - k * CPdbFormat::kEntrySize - gone));
            prefix.append(moved, sizeof moved);
        }
        prefix += middle;

        if (!m_file.BeginReplacement())
            return FailFile();
        // Drops the half-written replacement; the dictionary itself has not been changed up to
        // that point.
        auto abandon = [this] {
            m_file.AbortReplacement();
            return false;
        };
        if (!m_file.WriteReplacement(0, prefix.constData(), prefix.size()))
            return FailFile();
        // The kept records, run by run, in chunks.
        constexpr int64_t kChunk = 1 << 20;
        QByteArray buffer;
        int64_t written = prefix.size();
        int64_t from = first;
        // Copies the kept bytes from "from" up to end and advances both positions. Between
        // neighbouring deleted records the range is empty and nothing is written.
        auto copy = [&](int64_t end) {
            while (from < end) {
                const int64_t len = std::min(kChunk, end - from);
                buffer.resize(len);
                if (!m_file.ReadAt(from, buffer.data(), len)) {
                    // The error is taken over before the replacement is dropped, so that it
                    // describes the failed read.
                    FailFile();
                    return abandon();
                }
                if (!m_file.WriteReplacement(written, buffer.constData(), len))
                    return FailFile();
                from += len;
                written += len;
            }
            return true;
        };
        for (int i : records) {
            if (!copy(offsets[size_t(i)]))
                return false;
            // Skips the deleted record: the next run starts where it ended. The copy after the
            // loop takes the run behind the last deleted record.
            from = offsets[size_t(i) + 1];
        }
        if (!copy(offsets[size_t(n)]))
            return false;
        if (beforeCommit && !beforeCommit()) {
            abandon();
            return Fail(QStringLiteral("not deleted"));
        }
        const bool committed = m_file.CommitReplacement();
        // A failure after the rename (the folder sync) still leaves the new file in place.
        if (m_file.Size() == written)
            m_recordCount = uint16_t(n - k);
        if (!committed)
            return FailFile();
    } catch (const std::bad_alloc&) {
        m_file.AbortReplacement();
        return Fail(QStringLiteral("out of memory"), ENOMEM);
    }
    return true;
}

// Stores the names of categories 1 and up; names[0] stands for "no category" and must be present,
// though it is not written. The list in the context is not changed here, but the selected category
// goes back to 0.
bool CDictDatabase::WriteCategoryNames(const QStringList& names) {
    if (!m_file.IsOpen())
        return Fail(QStringLiteral("no dictionary is open"), EBADF);
    QByteArray block;
    const qsizetype count = std::min<qsizetype>(names.size() - 1, CPdbFormat::kMaxCategoryNames);
    // In a one-byte character table the names "Verb" and "Noun" after entry 0 give 10 bytes, each
    // name followed by a zero.
    for (qsizetype c = 1; c <= count; ++c) {
        block += m_context.fields[2].FromUnicode(names[c]);
        block.append('\0');
    }
    return Changing([&] {
        const int64_t t = block.size();
        const int64_t p = CPdbFormat::CategoriesPos(m_recordCount);
        int64_t d = 0;
        // Without a block, room is made for the header and the names together; otherwise only the
        // difference between the old and new length of the names is inserted or taken out.
        if (!m_hasCategoriesBlock) {
            d = t + CPdbFormat::kCategoriesHeaderSize;
            if (!m_file.OpenGap(p, d)) {
                if (m_file.LastFailure() == CStorageFile::Failure::Memory)
                    m_context.ReportNoMemory("(_gethole)");
                return FailFile();
            }
        } else {
            char old[4];
            if (!m_file.ReadAt(p, old, 4))
                return FailFile();
            const int64_t t0 = CPdbFormat::GetLE32(old);
            d = t - t0;
            // This point lies inside the old block, a little before its end. That is enough,
            // because the block is written anew below and only what follows it has to arrive
            // unchanged, shifted by d.
            const int64_t at = p + 2 + t0;
            const bool moved = d > 0 ? m_file.OpenGap(at, d) : m_file.CloseGap(at, -d);
            if (!moved) {
                if (m_file.LastFailure() == CStorageFile::Failure::Memory)
                    m_context.ReportNoMemory(d > 0 ? "(_gethole)" : "(_moveleft)");
                return FailFile();
            }
        }
        m_hasCategoriesBlock = true;
        // The records lie behind the block, so all their offsets change by the same amount.
        if (!AdjustOffsets(0, m_recordCount - 1, d))
            return false;
        // The zero fill makes the selected category byte 0, in step with
        // m_context.selectedCategory below.
        QByteArray head(CPdbFormat::kCategoriesHeaderSize, '\0');
        CPdbFormat::PutLE32(head.data(), static_cast<uint32_t>(t));
        head += block;
        if (!m_file.WriteAt(p, head.constData(), head.size()))
            return FailFile();
        char sortInfo[4];
        // A value other than 0 here is what makes ReadHeader look for the block the next time.
        CPdbFormat::PutBE32(sortInfo, static_cast<uint32_t>(p));
        if (!m_file.WriteAt(CPdbFormat::kSortInfoOffset, sortInfo, 4))
            return FailFile();
        m_storedNameCount = int(count);
        m_categoriesBlockSize = CPdbFormat::kCategoriesHeaderSize + t;
        m_context.selectedCategory = 0;
        return true;
    });
}

// Fills offsets with count starts and one closing end, so record k of the range spans offsets[k]
// to offsets[k + 1]. A negative count means up to the last record. leastSize is the smallest
// record accepted.
bool CDictDatabase::RecordOffsets(std::vector<int64_t>& offsets, int64_t leastSize, int first,
                                  int count) {
    if (count < 0)
        count = m_recordCount - first;
    // The entry of the record after the range is read with it, when there is one.
    const bool toEnd = first + count == m_recordCount;
    // For 3 records from index 2 in a dictionary of 10, four entries are read and the fourth is
    // the end. In a dictionary of 5 only three are read, and the file's size closes the list.
    const int entries = count + (toEnd ? 0 : 1);
    offsets.assign(size_t(count) + 1, 0);
    std::vector<char> list(size_t(entries) * CPdbFormat::kEntrySize);
    if (entries > 0 &&
        !m_file.ReadAt(CPdbFormat::EntryPos(first), list.data(), int64_t(list.size())))
        return FailFile();
    for (int k = 0; k < entries; ++k)
        offsets[size_t(k)] = CPdbFormat::GetBE32(list.data() + k * CPdbFormat::kEntrySize);
    if (toEnd)
        offsets[size_t(count)] = m_file.Size();
    const int64_t start = DataStart();
    const int64_t size = m_file.Size();
    // Falling offsets are refused even with a leastSize of 0, since their difference is negative.
    for (int k = 0; k < count; ++k) {
        if (offsets[size_t(k)] < start || offsets[size_t(k) + 1] - offsets[size_t(k)] < leastSize ||
            offsets[size_t(k) + 1] > size)
            return Fail(QStringLiteral("damaged dictionary (record %1 lies outside the file)")
                            .arg(first + k + 1));
    }
    return true;
}

// Walks through the records in windows of whole records. visit gets the range i to j without j,
// the offsets counted from i, the file position of the window's first byte, and the window itself,
// which it may alter. Unlike in ReadWords, a false from visit is a failure, and the visitor sets
// the error.
bool CDictDatabase::RecordWindows(bool whole, const WindowVisitor& visit) {
    if (!m_file.IsOpen())
        return Fail(QStringLiteral("no dictionary is open"), EBADF);
    try {
        std::vector<int64_t> offsets;
        if (!RecordOffsets(offsets))
            return false;
        const int n = m_recordCount;
        constexpr int64_t kWindow = 1 << 20;
        QByteArray window;
        for (int i = 0; i < n;) {
            const int64_t begin = offsets[size_t(i)];
            int j = i + 1;
            while (j < n && offsets[size_t(j) + 1] - begin <= kWindow)
                ++j;
            const int64_t end = offsets[size_t(j)];
            // Only a record that stands alone can exceed the window. When the caller needs just
            // the state, its last two bytes are read: a record from 5000000 to 8000000 is read
            // from 7999998.
            const int64_t from = end - begin > kWindow && !whole ? end - 2 : begin;
            window.resize(qsizetype(end - from));
            if (!m_file.ReadAt(from, window.data(), window.size()))
                return FailFile();
            if (!visit(i, j, offsets.data() + i, from, window))
                return false;
            i = j;
        }
    } catch (const std::bad_alloc&) {
        return Fail(QStringLiteral("out of memory"), ENOMEM);
    }
    return true;
}

// Collects category and points by record index. If reading fails midway, the records not reached
// keep 0.
bool CDictDatabase::ReadStates(std::vector<uint8_t>& categories, std::vector<uint8_t>& points) {
    categories.assign(size_t(m_recordCount), 0);
    points.assign(size_t(m_recordCount), 0);
    return RecordWindows(
        false, [&](int first, int last, const int64_t* offsets, int64_t from, QByteArray& window) {
            for (int r = first; r < last; ++r) {
                // The state is the last two bytes of the extent, made relative to the window: an
                // end at 540 in a window from 500 gives index 38. This also holds for a window of
                // two bytes.
                const char* state = window.constData() + (offsets[r - first + 1] - 2 - from);
                categories[size_t(r)] = uint8_t(state[0]);
                points[size_t(r)] = uint8_t(state[1]);
            }
            return true;
        });
}

// Stores the states of all records as one change; both lists must have one element per record.
// Windows in which nothing differs are not written.
bool CDictDatabase::WriteStates(const std::vector<uint8_t>& categories,
                                const std::vector<uint8_t>& points) {
    if (categories.size() != size_t(m_recordCount) || points.size() != size_t(m_recordCount))
        return Fail(QStringLiteral("the states of %1 records were given for %2")
                        .arg(categories.size())
                        .arg(m_recordCount));
    return Changing([&] {
        return RecordWindows(false, [&](int first, int last, const int64_t* offsets, int64_t from,
                                        QByteArray& window) {
            // The span of changed bytes in the window; -1 means none so far. Changes at 38 and 118
            // give low 38 and high 120, a single write of 82 bytes in which the bytes between keep
            // their values.
            qsizetype low = -1;
            qsizetype high = -1;
            for (int r = first; r < last; ++r) {
                const qsizetype at = qsizetype(offsets[r - first + 1] - 2 - from);
                const char state[2] = {char(categories[size_t(r)]), char(points[size_t(r)])};
                if (window[at] == state[0] && window[at + 1] == state[1])
                    continue;
                window[at] = state[0];
                window[at + 1] = state[1];
                if (low < 0)
                    low = at;
                high = at + 2;
            }
            // One write from the first changed byte to the last of the window.
            return low < 0 || m_file.WriteAt(from + low, window.constData() + low, high - low) ||
                   FailFile();
        });
    });
}

// Replaces control characters, the zero character among them, by spaces one for one, so the
// lengths stay the same. It works on record in memory and has to run before RewriteRecord or
// AppendRecord to have an effect on the file.
void CDictDatabase::SanitizeRecord() {
    for (QString* text : {&record.field1, &record.field2, &record.field3}) {
        for (QChar& c : *text) {
            if (c.unicode() < 0x20)
                c = u' ';
        }
    }
}

// A record's bytes as RewriteRecord writes them after ReadRecord read it:
// the three texts decoded and encoded again (in UTF-16 that gives the same
// bytes), the category and the points. Stray bytes after the points are not
// part of it. data and size are the record's extent; i is its index.
bool CDictDatabase::RewrittenBytes(const char* data, int64_t size, int i, QByteArray& bytes) {
    const bool utf16 = IsUtf16();
    std::array<qsizetype, 3> ends{};
    if (!CRecordCodec::FindTexts(data, size, utf16, ends) || ends[2] + 2 > size)
        return Fail(QStringLiteral("damaged dictionary (record %1 is incomplete)").arg(i + 1));
    if (utf16) {
        bytes = QByteArray(data, ends[2] + 2);
        return true;
    }
    // Each text begins where the one before it ends. This part handles one-byte text only, so one
    // byte is taken off for the terminator.
    const qsizetype starts[3] = {0, ends[0], ends[1]};
    bytes.clear();
    for (int f = 0; f < 3; ++f) {
        const QString text = CRecordCodec::DecodeText(data + starts[f], ends[f] - starts[f] - 1,
                                                      false, m_context.fields[f]);
        bytes += CRecordCodec::EncodeText(text, false, m_context.fields[f]);
    }
    bytes.append(data[ends[2]]);
    bytes.append(data[ends[2] + 1]);
    return true;
}

// Swaps the places of records pairwise by writing the file anew. Each index may occur in one pair
// only. Entries stay where they are and get new offsets, so their other bytes remain with the
// index and do not travel with the record. Swapped records go through RewrittenBytes, the others
// are copied with their full extent.
bool CDictDatabase::ExchangeRecords(const std::vector<std::pair<int, int>>& pairs,
                                    int64_t memoryLimit) {
    if (!m_file.IsOpen())
        return Fail(QStringLiteral("no dictionary is open"), EBADF);
    const int n = m_recordCount;
    // source[p] is the record that ends up at place p. For four records and the pair 0 and 2 it
    // holds 2, 1, 0, 3.
    std::vector<int> source(static_cast<size_t>(n));
    std::vector<bool> moved(size_t(n), false);
    for (int i = 0; i < n; ++i)
        source[size_t(i)] = i;
    for (const auto& [a, b] : pairs) {
        if (a < 0 || b < 0 || a >= n || b >= n || a == b || moved[size_t(a)] || moved[size_t(b)])
            return Fail(
                QStringLiteral("records %1 and %2 cannot be exchanged").arg(a + 1).arg(b + 1));
        source[size_t(a)] = b;
        source[size_t(b)] = a;
        moved[size_t(a)] = moved[size_t(b)] = true;
    }
    if (pairs.empty())
        return true;

    try {
        // Everything in front of the first record keeps its bytes but for the offsets.
        std::vector<int64_t> offsets;
        if (!RecordOffsets(offsets, 0))
            return false;
        const int64_t first = offsets[0];
        QByteArray prefix(first, '\0');
        if (!m_file.ReadAt(0, prefix.data(), prefix.size()))
            return FailFile();

        // The records are taken in another order than the file's: when they fit
        // in memoryLimit they are read in one go, else one by one.
        const bool whole = m_file.Size() - first <= memoryLimit;
        QByteArray region;
        if (whole) {
            region.resize(m_file.Size() - first);
            if (!m_file.ReadAt(first, region.data(), region.size()))
                return FailFile();
        }
        QByteArray scratch;
        // Gives the bytes of record i, either from the region in memory or freshly read. In the
        // second case data points into scratch, which the next call overwrites, so the bytes must
        // be used before that.
        auto extent = [&](int i, const char*& data, int64_t& size) {
            size = offsets[size_t(i) + 1] - offsets[size_t(i)];
            if (whole) {
                data = region.constData() + (offsets[size_t(i)] - first);
                return true;
            }
            scratch.resize(size);
            data = scratch.constData();
            return m_file.ReadAt(offsets[size_t(i)], scratch.data(), size) || FailFile();
        };

        if (!m_file.BeginReplacement())
            return FailFile();
        constexpr qsizetype kFlushSize = 1 << 20;
        QByteArray out;
        out.reserve(kFlushSize + 4096);
        // written is where the next flush goes and pos where the next record will start; pos is
        // ahead by the bytes waiting in out.
        int64_t written = first;
        int64_t pos = first;
        auto flush = [&] {
            if (!m_file.WriteReplacement(written, out.constData(), out.size()))
                return FailFile();
            written += out.size();
            out.clear();
            return true;
        };
        QByteArray bytes;
        for (int p = 0; p < n; ++p) {
            const int from = source[size_t(p)];
            const char* data = nullptr;
            int64_t size = 0;
            if (!extent(from, data, size) ||
                (moved[size_t(p)] && !RewrittenBytes(data, size, from, bytes))) {
                m_file.AbortReplacement();
                return false;
            }
            // Encoding again can change the length of a one-byte record, so the offsets follow the
            // bytes produced rather than the old size.
            const int64_t length = moved[size_t(p)] ? bytes.size() : size;
            CPdbFormat::PutBE32(prefix.data() + CPdbFormat::EntryPos(p),
                                static_cast<uint32_t>(pos));
            pos += length;
            if (pos > CPdbFormat::kMaxFileSize) {
                m_file.AbortReplacement();
                return Fail(QStringLiteral("the dictionary would grow beyond 4 GiB"), EFBIG);
            }
            out.append(moved[size_t(p)] ? bytes.constData() : data, length);
            if (out.size() >= kFlushSize && !flush())
                return false;
        }
        // The front part goes last, because its offsets are complete only after the last record
        // has been placed. Until the commit the dictionary keeps its old contents.
        if (!flush() || !m_file.WriteReplacement(0, prefix.constData(), prefix.size()) ||
            !m_file.CommitReplacement())
            return FailFile();
    } catch (const std::bad_alloc&) {
        m_file.AbortReplacement();
        return Fail(QStringLiteral("out of memory"), ENOMEM);
    }
    return true;
}
