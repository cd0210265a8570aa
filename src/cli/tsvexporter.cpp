#include "tsvexporter.h"

#include "dictcontext.h"
#include "dictdatabase.h"
#include "recordcodec.h"
#include "tsvcodec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// The end of a line: a tab, the points in digits and a line feed, in the
// first bytes of eight, with how many there are.
struct CLineEnd {
    std::array<char, 8> bytes{};
    uint8_t size = 0;
};

constexpr auto kLineEnds = [] {
    std::array<CLineEnd, 256> ends{};
    for (int points = 0; points < 256; ++points) {
        CLineEnd& end = ends[size_t(points)];
        end.bytes[end.size++] = '\t';
        if (points >= 100)
            end.bytes[end.size++] = char('0' + points / 100);
        if (points >= 10)
            end.bytes[end.size++] = char('0' + points / 10 % 10);
        end.bytes[end.size++] = char('0' + points % 10);
        end.bytes[end.size++] = '\n';
    }
    return ends;
}();

// Room past the end of what a line writes: the category and the line end are
// copied in whole blocks of sixteen and eight bytes.
constexpr qsizetype kSlack = 32;

// The category names, escaped once, one after the other with sixteen bytes
// of room after the last so that a short one is copied in one block.
class CCategoryNames {
public:
    explicit CCategoryNames(const QStringList& names) : m_starts(size_t(names.size()) + 1, 0) {
        for (qsizetype c = 1; c < names.size(); ++c) {
            CTsvCodec::AppendEscapedUtf8(m_bytes, names[c]);
            m_starts[size_t(c) + 1] = m_bytes.size();
        }
        m_bytes.append(16, '\0');
    }
    // The bytes of category id (0, or one without a name, has none).
    qsizetype Size(unsigned id) const {
        return id > 0 && id + 1 < m_starts.size() ? m_starts[id + 1] - m_starts[id] : 0;
    }
    char* Write(char* p, unsigned id) const {
        const qsizetype size = Size(id);
        const char* from = m_bytes.constData() + m_starts[size_t(id) < m_starts.size() ? id : 0];
        if (size <= 16)
            std::memcpy(p, from, 16);
        else
            std::memcpy(p, from, size_t(size));
        return p + size;
    }
    qsizetype Longest() const {
        qsizetype longest = 0;
        for (size_t c = 1; c + 1 < m_starts.size(); ++c)
            longest = std::max(longest, m_starts[c + 1] - m_starts[c]);
        return longest;
    }

private:
    QByteArray m_bytes;
    std::vector<qsizetype> m_starts; // m_starts[c] .. m_starts[c + 1] is category c
};

} // namespace

CTsvExporter::Outcome CTsvExporter::Export(CDictDatabase& db, const CDictContext& context,
                                           QByteArray& out, QString& problem) {
    const CCategoryNames categories(context.categories);
    const qsizetype longestCategory = categories.Longest();
    const int count = db.RecordCount();
    const bool utf16 = db.IsUtf16();
    // The lines are written straight into out, which grows twice as large
    // whenever it lacks room for the next line.
    qsizetype used = out.size();
    out.resize(used + qsizetype(std::min<int64_t>(db.FileSize(), 1 << 28)));
    QString decoded[3]; // the texts of an 8-bit record
    bool damaged = false;

    // The texts of record i found one by one: false, with the problem, when it
    // does not hold three, or when bytes follow them and it is not the last
    // record (a dictionary may allow a tail after its last one).
    auto findTexts = [&](int i, const char* data, qsizetype size, std::array<qsizetype, 3>& ends) {
        if (!CRecordCodec::FindTexts(data, size, utf16, ends) || ends[2] + 2 > size) {
            problem = QStringLiteral("record %1 is incomplete").arg(i + 1);
            return false;
        }
        if (ends[2] + 2 < size && i + 1 < count) {
            problem = QStringLiteral("record %1: %2 stray bytes after the record")
                          .arg(i + 1)
                          .arg(size - ends[2] - 2);
            return false;
        }
        return true;
    };

    // The line of record i, whose size bytes are at data.
    auto writeLine = [&](int i, const char* data, qsizetype size) {
        // The units of the texts with their terminators (UTF-16), or of the
        // decoded texts (8-bit): in a sound UTF-16 record, all of it but its
        // last two bytes.
        qsizetype units = (size - 2) / 2;
        std::array<qsizetype, 3> ends{};
        if (!utf16) {
            if (!findTexts(i, data, size, ends))
                return false;
            const qsizetype starts[3] = {0, ends[0], ends[1]};
            units = 0;
            for (int f = 0; f < 3; ++f) {
                CRecordCodec::DecodeTextInto(decoded[f], data + starts[f], ends[f] - starts[f] - 1,
                                             false, context.fields[f]);
                units += decoded[f].size() + 1;
            }
        }
        // The byte order mark, the texts, the category and the line end.
        const qsizetype most = 3 + CTsvCodec::MaxEscapedUtf8(units) + longestCategory + kSlack;
        if (out.size() - used < most)
            out.resize(std::max(2 * out.size(), used + most));
        char* const start = out.data() + used;
        char* p = start;
        // Import drops a byte order mark at the start of the text: a first word
        // that begins with that character keeps it when the mark is doubled.
        if (i == 0 && (utf16 ? size > 4 && uint8_t(data[0]) == 0xFF && uint8_t(data[1]) == 0xFE
                             : decoded[0].startsWith(QChar(0xFEFF))))
            p = std::copy_n("\xEF\xBB\xBF", 3, p);
        qsizetype state = size - 2; // where the category and the points are
        if (utf16) {
            // A UTF-16 text holds no U+0000: each one is a terminator, written
            // as a tab. A sound record's texts end where its last two bytes start.
            qsizetype terminators = 0;
            char* const texts = p;
            p = CTsvCodec::WriteRecordTextsUtf8(p, data, units, terminators);
            if (terminators != 3 || size % 2 != 0 || data[state - 1] != 0 || data[state - 2] != 0) {
                // Not that shape: the texts found one by one.
                if (!findTexts(i, data, size, ends))
                    return false;
                state = ends[2];
                p = CTsvCodec::WriteRecordTextsUtf8(texts, data, state / 2, terminators);
            }
        } else {
            state = ends[2];
            for (int f = 0; f < 3; ++f) {
                p = CTsvCodec::WriteEscapedUtf8(p, decoded[f]);
                *p++ = '\t';
            }
        }
        p = categories.Write(p, uint8_t(data[state]));
        const CLineEnd& end = kLineEnds[uint8_t(data[state + 1])];
        std::memcpy(p, end.bytes.data(), end.bytes.size());
        p += end.size;
        used += p - start;
        return true;
    };

    const bool read = db.RecordWindows(
        true, [&](int first, int last, const int64_t* offsets, int64_t from, QByteArray& window) {
            for (int i = first; i < last; ++i) {
                const int64_t at = offsets[i - first];
                if (!writeLine(i, window.constData() + (at - from),
                               qsizetype(offsets[i - first + 1] - at))) {
                    damaged = true;
                    return false;
                }
            }
            return true;
        });
    out.truncate(used);
    if (damaged)
        return Outcome::Damaged;
    return read ? Outcome::Written : Outcome::ReadFailed;
}
