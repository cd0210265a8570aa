// libFuzzer target for picture packs: the input is a pack. It is looked up
// with the names of its first entries, a few fixed keys and a few words, and
// pictures are read at the ranges found and at ranges taken from the input.
// Every result is checked against a plain walk of the input bytes: a lookup
// finds exactly the first entry of that name whose data lies inside the file
// and holds the 3 skipped bytes, and a picture read is exactly the input's
// bytes at that range. Nothing may crash or read outside the file.

#include "fieldlanguage.h"
#include "fuzzwork.h"
#include "picturepack.h"
#include "soundkey.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

uint32_t U32At(const QByteArray& b, int64_t pos) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + pos);
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int64_t I64At(const QByteArray& b, int64_t pos) {
    uint64_t v = 0;
    std::memcpy(&v, b.constData() + pos, sizeof v);
    return int64_t(v);
}

// The input read without the code under test: the header, and the entries
// that lie wholly inside [16, data start) in index order, at most count.
struct CReference {
    struct Entry {
        QByteArray name;
        uint32_t size = 0;
        uint32_t offset = 0;
    };

    explicit CReference(const QByteArray& bytes) : m_bytes(bytes) {
        if (bytes.size() < 16)
            return;
        m_dataStart = U32At(bytes, 0);
        if (m_dataStart < 16 || m_dataStart > bytes.size())
            return;
        m_valid = true;
        const uint32_t count = U32At(bytes, 4);
        int64_t pos = 16;
        for (uint32_t i = 0; i < count; ++i) {
            if (pos + 1 > m_dataStart)
                break;
            const int n = static_cast<unsigned char>(bytes.at(qsizetype(pos)));
            if (pos + 1 + n + 8 > m_dataStart)
                break;
            m_entries.append(Entry{bytes.mid(pos + 1, n), U32At(bytes, pos + 1 + n),
                                   U32At(bytes, pos + 1 + n + 4)});
            pos += 1 + n + 8;
        }
    }

    // Whether ReadPicture may succeed on this range: inside the data region
    // and at least the skipped bytes long.
    bool RangeIsPicture(int64_t offset, int64_t size) const {
        return m_valid && size >= CPicturePack::kSkippedBytes && offset >= m_dataStart &&
               offset <= m_bytes.size() && size <= m_bytes.size() - offset;
    }

    // What a lookup of key must give.
    CPictureLookupState Expected(const QByteArray& key) const {
        CPictureLookupState state;
        for (const Entry& e : m_entries) {
            if (e.name != key)
                continue;
            const int64_t offset = m_dataStart + int64_t(e.offset);
            if (RangeIsPicture(offset, e.size)) {
                state.found = true;
                state.offset = offset;
                state.size = e.size;
            }
            break; // the first entry of the name decides
        }
        return state;
    }

    const QByteArray& m_bytes;
    int64_t m_dataStart = 0;
    bool m_valid = false;
    QList<Entry> m_entries;
};

// Reads the picture at a range and checks it against the reference.
void CheckRead(const QString& pack, const CReference& reference, int64_t offset, int64_t size) {
    QByteArray jpeg("left over");
    const CPicturePack::Status status = CPicturePack::ReadPicture(pack, offset, size, &jpeg);
    if (!reference.RangeIsPicture(offset, size)) {
        CFuzzWork::Check(status != CPicturePack::Status::Ok, "read a range outside the data");
        CFuzzWork::Check(jpeg.isEmpty(), "a failed read left bytes");
        return;
    }
    CFuzzWork::Check(status == CPicturePack::Status::Ok, "a range inside the data did not read");
    CFuzzWork::Check(jpeg == reference.m_bytes.mid(offset + CPicturePack::kSkippedBytes,
                                                   size - CPicturePack::kSkippedBytes),
                     "picture bytes differ from the input");
}

void CheckLookup(const QString& pack, const CReference& reference, const QByteArray& key) {
    const CPictureLookupState expected = reference.Expected(key);
    CPictureLookupState state;
    state.found = true; // a lookup must clear it
    const bool found = CPicturePack::LookupKey(pack, key, state);
    CFuzzWork::Check(found == state.found, "lookup result differs from its flag");
    CFuzzWork::Check(state.found == expected.found,
                     "lookup found a different entry than the first match");
    if (!state.found)
        return;
    CFuzzWork::Check(state.offset == expected.offset && state.size == expected.size,
                     "lookup remembered a different range");
    CheckRead(pack, reference, state.offset, state.size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 256 * 1024)
        return 0;
    static const CFieldLanguage english;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString pack =
        CPicturePack::PackPathOf(QDir(CFuzzWork::Folder()).filePath(QStringLiteral("words.pdb")));
    {
        QFile f(pack);
        CFuzzWork::Check(f.open(QIODevice::WriteOnly | QIODevice::Truncate),
                         "cannot write the work file");
        CFuzzWork::Check(f.write(bytes) == bytes.size(), "cannot write the work file");
    }
    const CReference reference(bytes);

    // The names of the first entries, and fixed keys (the empty one included).
    for (qsizetype i = 0; i < reference.m_entries.size() && i < 4; ++i)
        CheckLookup(pack, reference, reference.m_entries[i].name);
    for (const char* key : {"DOG", "12", "A_CAT_DOG", ""})
        CheckLookup(pack, reference, QByteArray(key));

    // Words go through their sound key.
    for (const char* word : {"dog", "a cat (the house) / dog", "", "it's"}) {
        const QString text = QString::fromLatin1(word);
        CPictureLookupState byWord;
        CPicturePack::Lookup(pack, text, english, 11, byWord);
        const CPictureLookupState expected = reference.Expected(CSoundKey::Of(text, english, 11));
        CFuzzWork::Check(byWord.found == expected.found, "word lookup differs from its key's");
        if (byWord.found)
            CFuzzWork::Check(byWord.offset == expected.offset && byWord.size == expected.size,
                             "word lookup remembered a different range");
    }

    // Ranges taken from the input's last bytes, and edges of the file.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    const int64_t end = bytes.size();
    if (end >= 32) {
        CheckRead(pack, reference, I64At(bytes, end - 16), I64At(bytes, end - 8));
        CheckRead(pack, reference, U32At(bytes, end - 8), U32At(bytes, end - 4));
    }
    for (const CReference::Entry& e : reference.m_entries.mid(0, 4))
        CheckRead(pack, reference, reference.m_dataStart + int64_t(e.offset), e.size);
    CheckRead(pack, reference, reference.m_dataStart, end - reference.m_dataStart);
    CheckRead(pack, reference, end - 3, 3);
    CheckRead(pack, reference, end - 2, 3);
    CheckRead(pack, reference, kMax, kMax);
    CheckRead(pack, reference, -1, 4);
    return 0;
}
