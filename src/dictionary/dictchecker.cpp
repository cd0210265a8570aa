/*
 * Examines a dictionary from front to back: header, app-info block, categories block, record list,
 * then the records. Check opens the file itself and CheckLayout takes one already open; both clear
 * the results of the last run and leave the work to Examine. Damage that hides where the next part
 * lies ends the examination at once, while lesser findings are gathered through Problem and
 * RecordProblem. The result is Sound only if none were gathered.
 */
#include "dictchecker.h"

#include "pdbformat.h"
#include "recordcodec.h"
#include "storagefile.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Records are read in pieces of at least this size.
constexpr int64_t kFirstPiece = 4096;

} // namespace

void CDictChecker::Problem(const QString& text) {
    // Findings beyond the limit are dropped, but the list is then not empty, so the result is
    // still Damaged.
    if (m_problems.size() < kMaxProblems)
        m_problems.append(text);
}

void CDictChecker::RecordProblem(int index, const QString& text) {
    Problem(QStringLiteral("record %1: %2").arg(index + 1).arg(text));
}

CDictChecker::Result CDictChecker::Check(const QString& path) {
    m_problems.clear();
    m_recordCount = 0;
    CStorageFile file;
    if (!file.Open(path, CStorageFile::Mode::ReadOnly)) {
        m_problems.append(file.ErrorString());
        return Result::Unreadable;
    }
    return Examine(file, true);
}

CDictChecker::Result CDictChecker::CheckLayout(CStorageFile& file) {
    m_problems.clear();
    m_recordCount = 0;
    return Examine(file, false);
}

// Every record is read when everyRecord is set, else only the last one.
CDictChecker::Result CDictChecker::Examine(CStorageFile& file, bool everyRecord) {
    const int64_t size = file.Size();
    char head[80];
    if (!file.ReadAt(0, head, sizeof head)) {
        Problem(QStringLiteral("file of %1 bytes is shorter than the 80-byte header").arg(size));
        return Result::Damaged;
    }
    const int n = CPdbFormat::GetBE16(head + CPdbFormat::kCountOffset);
    // Set before the other checks, so that RecordCount gives the header's figure for a damaged
    // file too; it stays 0 when the header cannot be read.
    m_recordCount = n;
    char appInfo[CPdbFormat::kAppInfoSize];
    // The position of this block depends on n, as it lies behind the record list: a count too
    // large for the file shows up here, before the list is read.
    if (!file.ReadAt(CPdbFormat::AppInfoPos(n), appInfo, sizeof appInfo)) {
        Problem(QStringLiteral("record count %1 needs a record list and app-info block up to byte "
                               "%2, but the file has %3 bytes")
                    .arg(n)
                    .arg(CPdbFormat::CategoriesPos(n))
                    .arg(size));
        return Result::Damaged;
    }
    const bool utf16 = (static_cast<uint8_t>(appInfo[6]) & CPdbFormat::kFlagsUtf16) != 0;
    // Bytes after the last record of such a dictionary are cut when it is opened for writing.
    const bool tailCut =
        !everyRecord && (static_cast<uint8_t>(appInfo[8]) & CPdbFormat::kLevelFlagsCutTail) != 0;

    // Where the first record should start: behind the app-info block or, when there is a
    // categories block, behind its names. The offsets are measured against it below.
    int64_t dataStart = CPdbFormat::CategoriesPos(n);
    if (CPdbFormat::GetBE32(head + CPdbFormat::kSortInfoOffset) != 0) {
        char block[CPdbFormat::kCategoriesHeaderSize];
        if (!file.ReadAt(dataStart, block, sizeof block)) {
            Problem(
                QStringLiteral("categories block: missing (the file ends at byte %1)").arg(size));
            return Result::Damaged;
        }
        const int64_t length = CPdbFormat::GetLE32(block);
        // Checked before the buffer is made, so that a wrong length field cannot ask for memory
        // far beyond the size of the file.
        if (length > size - dataStart - CPdbFormat::kCategoriesHeaderSize) {
            Problem(
                QStringLiteral("categories block: names of %1 bytes run past the end of the file")
                    .arg(length));
            return Result::Damaged;
        }
        QByteArray names(length, '\0');
        if (!file.ReadAt(dataStart + CPdbFormat::kCategoriesHeaderSize, names.data(), length)) {
            Problem(file.ErrorString());
            return Result::Damaged;
        }
        // Faults within the names do not change where the records start, so the examination goes
        // on after them.
        if (length > 0 && names.back() != '\0')
            Problem(QStringLiteral("categories block: the last name has no terminator"));
        if (names.count('\0') > CPdbFormat::kMaxCategoryNames)
            Problem(QStringLiteral("categories block: %1 names, more than %2")
                        .arg(names.count('\0'))
                        .arg(CPdbFormat::kMaxCategoryNames));
        dataStart += CPdbFormat::kCategoriesHeaderSize + length;
    }

    // With no records there is no last one that a tail could follow: extra bytes are a problem
    // here even when tailCut is set.
    if (n == 0) {
        if (size != dataStart)
            Problem(QStringLiteral("%1 bytes after the end of an empty dictionary")
                        .arg(size - dataStart));
        return m_problems.isEmpty() ? Result::Sound : Result::Damaged;
    }

    // The list is read whole and its offsets taken from it as they are needed
    // (opening a dictionary checks every entry: no copy of 65,535 of them).
    const int64_t listSize = int64_t(n) * CPdbFormat::kEntrySize;
    const std::unique_ptr<char[]> list(new char[size_t(listSize)]);
    if (!file.ReadAt(CPdbFormat::EntryPos(0), list.get(), listSize)) {
        Problem(file.ErrorString());
        return Result::Damaged;
    }
    // Index n stands for the end of the file, so the last record's extent takes in any tail behind
    // it.
    auto offsetOf = [&](int i) -> int64_t {
        return i < n ? CPdbFormat::GetBE32(list.get() + i * CPdbFormat::kEntrySize) : size;
    };

    const int64_t first = offsetOf(0);
    // Reports only a gap in front of the first record. An offset before dataStart or past the end
    // is left to the loop, which would otherwise report it a second time.
    if (first != dataStart && first >= dataStart && first <= size)
        RecordProblem(0,
                      QStringLiteral("starts at byte %1, but the records should start at byte %2")
                          .arg(first)
                          .arg(dataStart));

    QByteArray bytes;
    for (int i = 0; i < n && m_problems.size() < kMaxProblems; ++i) {
        const int64_t offset = offsetOf(i);
        const int64_t end = offsetOf(i + 1);
        if (offset < dataStart || offset > size) {
            RecordProblem(i, QStringLiteral("offset %1 lies outside the records (%2 to %3)")
                                 .arg(offset)
                                 .arg(dataStart)
                                 .arg(size));
            continue;
        }
        // One wrong offset can give two findings: in a file of 1000 bytes, an offset of 2000 is
        // reported for the record before it, whose end it is, and for its own record.
        if (end > size) {
            RecordProblem(i, QStringLiteral("the next record's offset %1 lies past the end of the "
                                            "file (%2 bytes)")
                                 .arg(end)
                                 .arg(size));
            continue;
        }
        // Equal offsets pass this test. They make a record of no bytes, which fails further down
        // if it is read.
        if (end < offset) {
            RecordProblem(i,
                          QStringLiteral("the next record's offset %1 is not after this one's (%2)")
                              .arg(end)
                              .arg(offset));
            continue;
        }
        // Placed after the tests of the offsets, so that the layout check covers the whole list
        // and still reads just one record.
        if (!everyRecord && i + 1 < n)
            continue;
        // The record is read in growing pieces until its texts are in, so that
        // a long tail after the last record is not read whole.
        const int64_t extent = end - offset;
        // Each round reads again from the start of the record with twice the size, up to its
        // extent: an incomplete record of 10,000 bytes is tried with 4096, 8192 and 10,000.
        int64_t have = std::min<int64_t>(extent, kFirstPiece);
        std::array<qsizetype, 3> ends{};
        bool complete = false;
        bool readable = true;
        for (;;) {
            bytes.resize(have);
            if (!file.ReadAt(offset, bytes.data(), have)) {
                readable = false;
                break;
            }
            // ends[2] is where the category byte is, with the points after it. Texts that end at
            // 4095 in a piece of 4096 leave the points out, so a larger piece is read if the
            // record has more.
            complete = CRecordCodec::FindTexts(bytes.constData(), have, utf16, ends) &&
                       ends[2] + 2 <= have;
            if (complete || have == extent)
                break;
            have = std::min(extent, have * 2);
        }
        if (!readable) {
            RecordProblem(i, file.ErrorString());
            continue;
        }
        if (!complete) {
            // Searched once more only to tell the two causes apart: a missing text or missing
            // state bytes.
            if (!CRecordCodec::FindTexts(bytes.constData(), have, utf16, ends))
                RecordProblem(i, QStringLiteral("does not hold three terminated texts"));
            else
                RecordProblem(i, QStringLiteral("the category and points bytes are missing"));
            continue;
        }
        // With ends[2] = 20 the record uses 22 bytes; in an extent of 30 that leaves 8 to report.
        const int64_t used = ends[2] + 2;
        if (used < extent) {
            // Only CheckLayout lets this tail pass: in a full check tailCut is false and the tail
            // is reported.
            if (i + 1 == n && tailCut)
                continue;
            if (i + 1 == n)
                Problem(QStringLiteral("%1 bytes after the last record").arg(extent - used));
            else
                RecordProblem(i,
                              QStringLiteral("%1 stray bytes after the record").arg(extent - used));
        }
    }
    return m_problems.isEmpty() ? Result::Sound : Result::Damaged;
}
