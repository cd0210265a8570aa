#include "displaystyles.h"

#include "fieldlanguage.h"

#include <QtEndian>
#include <algorithm>

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kPaleYellow = 0xC0FFFF;

} // namespace

CDisplayStyles::CDisplayStyles()
    : faceNames{QStringLiteral("Tahoma"), QStringLiteral("Lucida Sans Unicode")} {
    for (int row = 1; row <= kRows; ++row) {
        Cell(row, 1) = CDisplayStyle{0, 16, 1, 0, 0, kBlack, kWhite};
        Cell(row, 2) = CDisplayStyle{1, 12, 0, 0, 0, kBlack, kWhite};
        Cell(row, 3) = CDisplayStyle{0, 14, 1, 0, 0, kBlack, kWhite};
    }
    auto inverted = [](CDisplayStyle& cell) {
        cell.textColour = kWhite;
        cell.backColour = kBlack;
    };
    Cell(1, 3).backColour = kPaleYellow; // Card
    Cell(2, 1).size = 14;                // Mosaic
    Cell(2, 1).backColour = kPaleYellow;
    Cell(2, 3).backColour = kPaleYellow;
    inverted(Cell(3, 1)); // Select translation
    inverted(Cell(3, 2));
    Cell(5, 1).size = 14; // Select word
    Cell(5, 3).size = 16;
    inverted(Cell(5, 3));
    Cell(6, 1).size = 12; // Writing
    Cell(7, 1).size = 14; // Guess word
    Cell(7, 3).size = 16;
    inverted(Cell(9, 1)); // Audio-Select translation
    inverted(Cell(9, 2));
    Cell(10, 1).size = 14; // Audio-Select word
    Cell(10, 3).size = 16;
    Cell(11, 1).size = 12; // Audio-Writing
    Cell(12, 3).bold = 0;  // Make up a sentence
    Cell(13, 1).size = 14; // Automoving
    Cell(13, 3).backColour = kPaleYellow;
    for (int field = 1; field <= kFields; ++field) // Editor of words
        Cell(14, field).size = 12;
    Cell(15, 1).size = 12; // Virtual keyboard
    Cell(15, 1).bold = 0;
    Cell(15, 3).size = 12;
    Cell(15, 3).bold = 0;
}

QString CDisplayStyles::FaceName(int row, int field) const {
    const int font = Cell(row, field).font;
    return font < faceNames.size() ? faceNames[font] : QString();
}

int CDisplayStyles::AddFaceName(const QString& name) {
    for (int i = 0; i < faceNames.size(); ++i) {
        if (faceNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    faceNames.append(name);
    return int(faceNames.size() - 1);
}

bool CDisplayStyles::SetFaceName(int row, int field, const QString& name) {
    const auto known = std::find_if(faceNames.cbegin(), faceNames.cend(), [&](const QString& face) {
        return face.compare(name, Qt::CaseInsensitive) == 0;
    });
    const qsizetype index = known - faceNames.cbegin();
    if (index >= kMaxStoredFaceNames)
        return false;
    if (known == faceNames.cend())
        faceNames.append(name);
    Cell(row, field).font = uint8_t(index);
    return true;
}

void CDisplayStyles::ApplyFieldLanguages(int language1, int language2, int language3) {
    const int languages[kFields] = {language1, language2, language3};
    for (int field = 1; field <= kFields; ++field) {
        const bool phonetic = languages[field - 1] == CFieldLanguage::Phonetic;
        for (int row = 1; row <= kRows; ++row) {
            CDisplayStyle& cell = Cell(row, field);
            if (phonetic)
                cell.font = kPhoneticFont;
            else if (cell.font == kPhoneticFont)
                cell.font = kDefaultFont;
        }
    }
}

int CDisplayStyles::StoredFaceCount() const {
    return int(qMin<qsizetype>(faceNames.size(), kMaxStoredFaceNames));
}

QByteArray CDisplayStyles::ToBytes() const {
    QByteArray bytes(kSize, '\0');
    auto* p = reinterpret_cast<uchar*>(bytes.data());
    p[kOffsetFaceCount] = uchar(StoredFaceCount());
    for (int i = 0; i < kCells; ++i) {
        const CDisplayStyle& cell = cells[size_t(i)];
        p[kOffsetFont + i] = cell.font;
        p[kOffsetSize + i] = cell.size;
        p[kOffsetBold + i] = cell.bold;
        p[kOffsetItalic + i] = cell.italic;
        p[kOffsetUnderline + i] = cell.underline;
        qToLittleEndian<quint32>(cell.textColour, p + kOffsetTextColour + 4 * i);
        qToLittleEndian<quint32>(cell.backColour, p + kOffsetBackColour + 4 * i);
    }
    return bytes;
}

bool CDisplayStyles::FromBytes(const QByteArray& data, int& faceCount) {
    if (data.size() != kSize)
        return false;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    faceCount = p[kOffsetFaceCount];
    for (int i = 0; i < kCells; ++i) {
        CDisplayStyle& cell = cells[size_t(i)];
        cell.font = p[kOffsetFont + i];
        cell.size = p[kOffsetSize + i];
        cell.bold = p[kOffsetBold + i];
        cell.italic = p[kOffsetItalic + i];
        cell.underline = p[kOffsetUnderline + i];
        cell.textColour = qFromLittleEndian<quint32>(p + kOffsetTextColour + 4 * i);
        cell.backColour = qFromLittleEndian<quint32>(p + kOffsetBackColour + 4 * i);
    }
    return true;
}
