#include "dictbuilder.h"

#include "clock.h"
#include "fieldlanguage.h"
#include "pdbformat.h"
#include "recordcodec.h"
#include "storagefile.h"

CDictBuilder::CDictBuilder(const QString& name, uint8_t language1, uint8_t language2,
                           uint8_t language3, const CClock& clock)
    : m_name(name), m_languages{language1, language2, language3},
      m_date(static_cast<uint32_t>(clock.LocalSeconds())) {}

bool CDictBuilder::AddRecord(QStringView word, QStringView phonetics, QStringView translation,
                             uint8_t category, uint8_t points) {
    if (m_ends.size() >= size_t(CPdbFormat::kMaxRecords))
        return false;
    static const CFieldLanguage unused;
    CRecordCodec::AppendText(m_data, word, true, unused);
    CRecordCodec::AppendText(m_data, phonetics, true, unused);
    CRecordCodec::AppendText(m_data, translation, true, unused);
    m_data.append(static_cast<char>(category));
    m_data.append(static_cast<char>(points));
    m_ends.push_back(m_data.size());
    return true;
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
        CPdbFormat::PutLE32(head.data(), static_cast<uint32_t>(names.size()));
        tail += head + names;
    }

    QByteArray file = CPdbFormat::NewHeader(m_name, m_date, n);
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
        CPdbFormat::PutBE32(entry, first + static_cast<uint32_t>(start));
        entry[4] = 0;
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
    if (head.size() + m_data.size() > CPdbFormat::kMaxFileSize) {
        if (error)
            *error = path + QStringLiteral(": the dictionary would be larger than 4 GiB");
        return false;
    }
    CStorageFile file(io);
    if (!file.CreateWith(path, {head, m_data})) {
        if (error)
            *error = file.ErrorString();
        return false;
    }
    file.Close();
    return true;
}
