#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// One cell of the display-style table: how one field of one exercise is drawn.
// Colours are 0x00BBGGRR.
struct CDisplayStyle {
    uint8_t font = 0;  // index into the face-name list
    uint8_t size = 12; // points
    uint8_t bold = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint32_t textColour = 0x000000;
    uint32_t backColour = 0xFFFFFF;

    bool operator==(const CDisplayStyle&) const = default;
};

// The display-style table: a list of font face names and 15 rows (exercise
// kinds 1..12, automoving, editor of words, virtual keyboard) of 3 fields
// (word, transcription, translation). Kept in the registry value "fonts",
// 588 bytes, one array per attribute in cell order (row k, field f) at
// 3 x (k - 1) + (f - 1):
//
//   0  1       n, the number of face names stored under "font%d"
//   1  45      font index of each cell
//  46  45      size
//  91  45      bold
// 136  45      italic
// 181  45      underline
// 226  2       reserved (zero)
// 228  45 x 4  text colour, 32-bit little-endian
// 408  45 x 4  back colour, 32-bit little-endian
class CDisplayStyles {
public:
    static constexpr int kRows = 15;
    static constexpr int kFields = 3;
    static constexpr int kCells = kRows * kFields;
    static constexpr int kSize = 588;
    // The face-name count is stored in one byte.
    static constexpr int kMaxStoredFaceNames = 255;

    static constexpr int kOffsetFaceCount = 0;
    static constexpr int kOffsetFont = 1;
    static constexpr int kOffsetSize = 46;
    static constexpr int kOffsetBold = 91;
    static constexpr int kOffsetItalic = 136;
    static constexpr int kOffsetUnderline = 181;
    static constexpr int kOffsetTextColour = 228;
    static constexpr int kOffsetBackColour = 408;

    // The default table: faces "Tahoma" (0) and "Lucida Sans Unicode" (1, the
    // phonetic font) and the default style of every cell.
    CDisplayStyles();

    QStringList faceNames;
    std::array<CDisplayStyle, kCells> cells;

    static int CellIndex(int row, int field) { return 3 * (row - 1) + (field - 1); }
    // Row 1..15, field 1..3.
    CDisplayStyle& Cell(int row, int field) { return cells[size_t(CellIndex(row, field))]; }
    const CDisplayStyle& Cell(int row, int field) const {
        return cells[size_t(CellIndex(row, field))];
    }
    // The face name of a cell; empty when its index lies beyond the list (the
    // platform then chooses a font).
    QString FaceName(int row, int field) const;
    // The index of a face name in the list, compared ignoring case; the name is
    // appended when it is not there yet.
    int AddFaceName(const QString& name);
    // Sets the face of a cell, appending the name to the list when it is new;
    // false, changing nothing, when a new name would get an index beyond the
    // stored face names.
    bool SetFaceName(int row, int field, const QString& name);

    // The face indices of the default faces.
    static constexpr int kDefaultFont = 0;
    static constexpr int kPhoneticFont = 1;
    // Follows the languages of the three fields: every row's cell of a field
    // in phonetic symbols takes the phonetic font; in any other field the
    // cells with the phonetic font take the default font.
    void ApplyFieldLanguages(int language1, int language2, int language3);

    // The table with the face count min(number of names, kMaxStoredFaceNames).
    QByteArray ToBytes() const;
    int StoredFaceCount() const;
    // Takes the cells from a stored value and sets faceCount to the stored n;
    // false, changing nothing, unless it is exactly kSize bytes.
    bool FromBytes(const QByteArray& data, int& faceCount);

    bool operator==(const CDisplayStyles&) const = default;
};
