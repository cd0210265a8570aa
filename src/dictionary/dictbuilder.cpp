/*
 * Collects records in memory in their final byte form and puts the file together at the end.
 * RecordSpace gives room behind the used part of m_data, and FinishRecord moves m_used over what
 * was written there and notes its end in m_ends; AddRecord goes through both. Head works out the
 * record list from those ends, so it covers just the records finished so far, and Write stores
 * head and records in one go.
 */
#include "dictbuilder.h"

#include "clock.h"
#include "fieldlanguage.h"
#include "pdbformat.h"
#include "recordcodec.h"
#include "storagefile.h"

#include <algorithm>

CDictBuilder::CDictBuilder(const QString& name, uint8_t language1, uint8_t language2,
                           uint8_t language3, const CClock& clock)
    : m_name(name), m_languages{language1, language2, language3},
      m_date(static_cast<uint32_t>(clock.LocalSeconds())) {}

bool CDictBuilder::AddRecord(QStringView word, QStringView phonetics, QStringView translation,
                             uint8_t category, uint8_t points) {
    const QStringView texts[3] = {word, phonetics, translation};
    // Two bytes per unit and 8 more: three terminators of two bytes, the category and the points.
    // Texts of 3, 0 and 2 units take 2 * 5 + 8 = 18 bytes.
    char* const start = RecordSpace(2 * (word.size() + phonetics.size() + translation.size()) + 8);
    if (!start)
        return false;
    char* p = start;
    for (QStringView text : texts) {
        const char16_t* units = text.utf16();
        // A U+0000 would end the text early: it is stored as a space.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unit = units[i] == 0 ? u' ' : units[i];
            // Low byte first whatever the byte order of the processor.
            p[2 * i] = static_cast<char>(unit & 0xFF);
            p[2 * i + 1] = static_cast<char>(unit >> 8);
        }
        p += 2 * text.size();
        *p++ = 0;
        *p++ = 0;
    }
    *p++ = static_cast<char>(category);
    *p++ = static_cast<char>(points);
    FinishRecord(p - start);
    return true;
}

char* CDictBuilder::RecordSpace(qsizetype size) {
    // Head narrows the count to 16 bits and relies on this limit.
    if (m_ends.size() >= size_t(CPdbFormat::kMaxRecords))
        return nullptr;
    // Grows by half or more at a time, so that each byte moves few times.
    if (m_data.size() - m_used < size)
        m_data.resize(std::max(m_used + size, m_data.size() + m_data.size() / 2));
    // Good until m_data is resized again, which may move the bytes: the record must be written and
    // finished before the next call.
    return m_data.data() + m_used;
}

void CDictBuilder::FinishRecord(qsizetype size) {
    m_used += size;
    m_ends.push_back(m_used);
}

QByteArray CDictBuilder::Head() const {
    const auto n = static_cast<uint16_t>(m_ends.size());
    QByteArray tail = CPdbFormat::NewAppInfo(m_languages[0], m_languages[1], m_languages[2]);
    const bool hasCategories = !m_categoryNames.isEmpty();
    if (hasCategories) {
        // Category names are 8-bit text in the translation's code page.
        CFieldLanguage language;
        language.SetLanguage(m_languages[2]);
        QByteArray names;
        const qsizetype count =
            std::min<qsizetype>(m_categoryNames.size(), CPdbFormat::kMaxCategoryNames);
        for (qsizetype c = 0; c < count; ++c) {
            names += language.FromUnicode(m_categoryNames[c]);
            names.append('\0');
        }
        QByteArray head(CPdbFormat::kCategoriesHeaderSize, '\0');
        // The length counts the terminators too: names of 2 and 1 bytes give 5.
        CPdbFormat::PutLE32(head.data(), static_cast<uint32_t>(names.size()));
        tail += head + names;
    }

    QByteArray file = CPdbFormat::NewHeader(m_name, m_date, n);
    // A value other than zero here is what tells CDictChecker that a categories block follows the
    // app-info block.
    if (hasCategories)
        CPdbFormat::PutBE32(file.data() + CPdbFormat::kSortInfoOffset,
                            static_cast<uint32_t>(CPdbFormat::CategoriesPos(n)));
    // The header's 80 bytes end with the filler, which follows the record list.
    const QByteArray filler = file.right(CPdbFormat::kFillerSize);
    file.chop(CPdbFormat::kFillerSize);
    file.reserve(file.size() + CPdbFormat::kEntrySize * n + filler.size() + tail.size());

    // The record list: each record's offset and its index as unique id.
    const uint32_t first = static_cast<uint32_t>(
        CPdbFormat::kHeaderSize + CPdbFormat::kEntrySize * n + filler.size() + tail.size());
    file.resize(CPdbFormat::kHeaderSize + CPdbFormat::kEntrySize * n);
    char* entry = file.data() + CPdbFormat::kHeaderSize;
    for (uint32_t i = 0; i < n; ++i, entry += CPdbFormat::kEntrySize) {
        const qsizetype start = i == 0 ? 0 : m_ends[i - 1];
        // Offsets count from the start of the file, while m_ends counts from the first record:
        // with first = 500 and records of 18 and 20 bytes the entries hold 500 and 518.
        CPdbFormat::PutBE32(entry, first + static_cast<uint32_t>(start));
        entry[4] = 0;
        // The index in three bytes, highest first: record 300 gives 0, 1, 44.
        entry[5] = static_cast<char>(i >> 16);
        entry[6] = static_cast<char>(i >> 8);
        entry[7] = static_cast<char>(i);
    }
    file += filler;
    file += tail;
    return file;
}

bool CDictBuilder::Write(const QString& path, QString* error, CStorageIo* io) const {
    const QByteArray head = Head();
    // Offsets in the record list have 32 bits and would wrap in a larger file, so it is refused
    // before anything is created.
    if (head.size() + m_used > CPdbFormat::kMaxFileSize) {
        if (error)
            *error = path + QStringLiteral(": the dictionary would be larger than 4 GiB");
        return false;
    }
    CStorageFile file(io);
    // Only the first m_used bytes are records; the rest of m_data is room.
    if (!file.CreateWith(path, {head, QByteArrayView(m_data).first(m_used)})) {
        if (error)
            *error = file.ErrorString();
        return false;
    }
    file.Close();
    return true;
}
