#include "dictbuilder.h"

#include "clock.h"
#include "fieldlanguage.h"
#include "pdbformat.h"
#include "recordcodec.h"

#include <QSaveFile>

CDictBuilder::CDictBuilder(const QString& name, uint8_t language1, uint8_t language2,
                           uint8_t language3, const CClock& clock)
    : m_name(name), m_languages{language1, language2, language3},
      m_date(static_cast<uint32_t>(clock.LocalSeconds()))
{
}

bool CDictBuilder::AddRecord(const QString& word, const QString& phonetics,
                             const QString& translation, uint8_t category, uint8_t points)
{
    if (m_records.size() >= size_t(CPdbFormat::kMaxRecords))
        return false;
    static const CFieldLanguage unused;
    QByteArray bytes = CRecordCodec::EncodeText(word, true, unused);
    bytes += CRecordCodec::EncodeText(phonetics, true, unused);
    bytes += CRecordCodec::EncodeText(translation, true, unused);
    bytes.append(static_cast<char>(category));
    bytes.append(static_cast<char>(points));
    m_records.push_back(std::move(bytes));
    return true;
}

QByteArray CDictBuilder::Bytes() const
{
    const auto n = static_cast<uint16_t>(m_records.size());
    QByteArray tail = CPdbFormat::NewAppInfo(m_languages[0], m_languages[1], m_languages[2]);
    const bool hasCategories = !m_categoryNames.isEmpty();
    if (hasCategories) {
        // Category names are 8-bit text in the translation's code page.
        CFieldLanguage language;
        language.SetLanguage(m_languages[2]);
        QByteArray names;
        const qsizetype count = std::min<qsizetype>(m_categoryNames.size(), CPdbFormat::kMaxCategoryNames);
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
    QByteArray filler = file.right(CPdbFormat::kFillerSize);
    file.chop(CPdbFormat::kFillerSize);

    qsizetype total = file.size() + CPdbFormat::kEntrySize * n + filler.size() + tail.size();
    for (const QByteArray& r : m_records)
        total += r.size();
    file.reserve(total);

    uint32_t offset = static_cast<uint32_t>(CPdbFormat::kHeaderSize + CPdbFormat::kEntrySize * n +
                                            filler.size() + tail.size());
    for (uint32_t i = 0; i < n; ++i) {
        file += CPdbFormat::Entry(offset, i);
        offset += static_cast<uint32_t>(m_records[i].size());
    }
    file += filler;
    file += tail;
    for (const QByteArray& r : m_records)
        file += r;
    return file;
}

bool CDictBuilder::Write(const QString& path, QString* error) const
{
    const QByteArray bytes = Bytes();
    if (bytes.size() > CPdbFormat::kMaxFileSize) {
        if (error)
            *error = path + QStringLiteral(": the dictionary would be larger than 4 GiB");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}
