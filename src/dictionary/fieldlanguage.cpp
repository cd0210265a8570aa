/*
 * Turns a language id into the working tables of one dictionary field and converts its 8-bit text
 * to and from UTF-16 with them. SetLanguage looks the id up in a fixed table, resets both planes
 * to a Latin base, then patches them with overlays and fills keyboard layout slots from resources.
 * ToUnicode and FromUnicode read nothing but those two planes, so their results depend on the last
 * SetLanguage call. A resource that fails to load is reported if there is a prompter, and the
 * remaining steps still run.
 */
#include "fieldlanguage.h"

#include "chartableresources.h"
#include "prompter.h"

#include <vector>

// Sent when the resource lookup gives null; the other message covers a resource that was found but
// is too short, and a slot out of range.
const char* CFieldLanguage::kMessageNotFound = "Could not locate character table.";
const char* CFieldLanguage::kMessageNotLoaded = "Could not load character table.";

namespace {

// One row of the language table: what SetLanguage loads for a language id.
struct LanguageRow {
    const char* code;
    std::vector<int> overlays;   // plane-1 overlays, in this order
    int nationalNormal;          // layout for slot 2, 0 for none
    int nationalShifted;         // layout for slot 3
    int secondNormal;            // second-character layout for slot 6, 0 for none
    int secondShifted;           // second-character layout for slot 7, 0 for none
    int accentSlot;              // slot of the accent page, 0 for none
    int fontCharSet;
    int secondCharMode;
};

// The array is indexed by language id, so the order of the rows matters and a new language needs
// its row at its own id. Normalizing first keeps the index within 0..27.
const LanguageRow& Row(int id)
{
    static const LanguageRow rows[CFieldLanguage::kLanguageCount] = {
        /* 0 English */ {"EN", {}, 0, 0, 0, 0, 2, 1, 0},
        /* 1 (English) */ {"EN", {}, 0, 0, 0, 0, 2, 1, 0},
        /* 2 Russian */ {"RU", {202}, 200, 201, 0, 0, 0, 204, 0},
        /* 3 Phonetic */ {"IPA", {204}, 0, 0, 0, 0, 0, 1, 1},
        /* 4 German */ {"DE", {}, 208, 209, 0, 0, 4, 0, 0},
        /* 5 Latvian */ {"LV", {207}, 212, 213, 0, 0, 4, 186, 0},
        /* 6 Spanish */ {"ES", {}, 210, 211, 0, 0, 4, 0, 0},
        /* 7 Finnish */ {"FI", {}, 214, 215, 0, 0, 4, 0, 0},
        /* 8 French */ {"FR", {}, 220, 221, 0, 0, 4, 0, 0},
        /* 9 Bulgarian */ {"BG", {202}, 222, 223, 0, 0, 0, 204, 0},
        /* 10 Czech */ {"CS", {206}, 224, 225, 0, 0, 4, 238, 0},
        /* 11 Danish */ {"DA", {}, 226, 227, 0, 0, 4, 0, 0},
        /* 12 Dutch */ {"NL", {}, 228, 229, 0, 0, 4, 0, 0},
        /* 13 Estonian */ {"ET", {207}, 230, 231, 0, 0, 4, 186, 0},
        /* 14 Faeroese */ {"FO", {}, 232, 233, 0, 0, 4, 0, 0},
        /* 15 Greek */ {"EL", {216}, 234, 235, 0, 0, 0, 161, 0},
        /* 16 Hebrew */ {"HE", {217}, 236, 237, 253, 0, 0, 177, 2},
        /* 17 Hungarian */ {"HU", {206}, 238, 239, 0, 0, 4, 238, 0},
        /* 18 Italian */ {"IT", {}, 240, 241, 0, 0, 4, 0, 0},
        /* 19 Norwegian */ {"NO", {}, 242, 243, 0, 0, 4, 0, 0},
        /* 20 Polish */ {"PL", {206}, 244, 245, 0, 0, 4, 238, 0},
        /* 21 Swedish */ {"SV", {}, 246, 247, 0, 0, 4, 0, 0},
        /* 22 Arabic */ {"AR", {248}, 249, 250, 251, 252, 0, 178, 2},
        /* 23 Ukrainian */ {"UR", {202}, 254, 255, 0, 0, 0, 204, 0},
        /* 24 Turkish */ {"TU", {256}, 257, 258, 0, 0, 4, 162, 0},
        /* 25 Kazakh */ {"KK", {202, 261}, 262, 263, 0, 0, 0, 204, 0},
        /* 26 Lithuanian */ {"LT", {207}, 264, 265, 0, 0, 4, 186, 0},
        /* 27 Croatian */ {"HR", {206}, 266, 267, 0, 0, 4, 238, 0},
    };
    return rows[CFieldLanguage::NormalizeId(id)];
}

// The built-in US layouts of slots 0 and 1. Key 47 is the space bar.
constexpr char kUsNormal[] = "`1234567890-=\\qwertyuiop[]asdfghjkl;'zxcvbnm,./ ";
constexpr char kUsShifted[] = "~!@#$%^&*()_+|QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>? ";
// sizeof counts the closing NUL, so 48 keys give 49. A character lost or added in either string
// stops the build instead of shifting the keys after it.
static_assert(sizeof(kUsNormal) == CFieldLanguage::kKeys + 1);
static_assert(sizeof(kUsShifted) == CFieldLanguage::kKeys + 1);

constexpr int kPhoneticPlane2 = 205;
constexpr int kAccentNormal = 218;
constexpr int kAccentShifted = 219;
constexpr int kTurkishAccentNormal = 259;
constexpr int kTurkishAccentShifted = 260;

} // namespace

// Slots 0 and 1 are filled here once; SetLanguage loads into slots 2 to 7 only, so the US layouts
// survive each change of language.
CFieldLanguage::CFieldLanguage()
{
    for (int k = 0; k < kKeys; ++k) {
        m_layouts[0][k] = static_cast<uint8_t>(kUsNormal[k]);
        m_layouts[1][k] = static_cast<uint8_t>(kUsShifted[k]);
    }
    m_layoutFlags[0] = 0x00;
    m_layoutFlags[1] = 0x03;
    SetLanguage(English);
}

int CFieldLanguage::NormalizeId(int id)
{
    // Negative ids, 1 and anything from 28 up become 0.
    return (id >= 2 && id < kLanguageCount) ? id : 0;
}

int CFieldLanguage::NameIdOf(int id)
{
    id = NormalizeId(id);
    // Id 0 takes 3001, the number that unused id 1 would have had; Russian, id 2, gives 3002.
    return id == 0 ? 3001 : 3000 + id;
}

// Maps each byte to the code point of the same value, except five Windows-1252 positions, and
// clears plane 2, where 0 means no second unit. Overlays replace just a range, so without this
// reset characters of the previous language would remain outside it.
void CFieldLanguage::LoadBaseTable()
{
    for (int b = 0; b < 256; ++b) {
        m_plane1[b] = static_cast<char16_t>(b);
        m_plane2[b] = 0;
    }
    m_plane1[0x80] = 0x20AC;
    m_plane1[0x8C] = 0x0152;
    m_plane1[0x9C] = 0x0153;
    m_plane1[0x91] = 0x2018;
    m_plane1[0x92] = 0x2019;
}

void CFieldLanguage::SetLanguage(int id, CPrompter* prompter)
{
    id = NormalizeId(id);
    const LanguageRow& row = Row(id);

    m_nameId = NameIdOf(id);
    m_languageId = id;
    m_layoutCount = 2;
    m_fontCharSet = 1;
    m_national = 1;
    m_accentSlot = 0;
    m_secondCharMode = 0;
    LoadBaseTable();

    // The normal layout goes before the shifted one, because a sparse layout also clears the slot
    // after its own. Loaded the other way round, slot 3 could be wiped by slot 2.
    if (row.nationalNormal) {
        LoadLayout(row.nationalNormal, 2, prompter);
        LoadLayout(row.nationalShifted, 3, prompter);
    }
    if (id == Turkish) {
        LoadLayout(kTurkishAccentNormal, 4, prompter);
        LoadLayout(kTurkishAccentShifted, 5, prompter);
    }
    // Later overlays win where ranges overlap: Kazakh applies 202 first and 261 on top.
    for (int overlay : row.overlays)
        LoadOverlay(overlay, false, prompter);
    if (id == Phonetic) {
        LoadOverlay(kPhoneticPlane2, true, prompter);
        // Set after both overlays so that they cannot overwrite it: byte 0x40 stands for the two
        // units U+0251 U+003A.
        m_plane1[0x40] = 0x0251;
        m_plane2[0x40] = 0x003A;
    }
    if (row.secondNormal)
        LoadLayout(row.secondNormal, 6, prompter);
    if (row.secondShifted)
        LoadLayout(row.secondShifted, 7, prompter);

    m_code = QString::fromLatin1(row.code);
    m_fontCharSet = row.fontCharSet;
    m_national = (id == English || id == Phonetic) ? 0 : 1;
    m_accentSlot = row.accentSlot;
    m_secondCharMode = row.secondCharMode;

    // Turkish already has its own accent layouts in slots 4 and 5. The others share one pair,
    // placed at slot 2 when there is no national page (English) and at slot 4 after one (German).
    if (m_accentSlot != 0 && id != Turkish) {
        LoadLayout(kAccentNormal, m_accentSlot, prompter);
        LoadLayout(kAccentShifted, m_accentSlot + 1, prompter);
    }
    // Comes last, since the keyboard is handed this object and should find the new language
    // complete.
    m_keyboard.LanguageChanged(*this);
}

// The resource holds the first and last byte value, then one little-endian 16-bit unit for each
// value between them, both included. A range 0xC0..0xFF has 64 units and needs 2 + 128 = 130
// bytes.
bool CFieldLanguage::LoadOverlay(int resource, bool plane2, CPrompter* prompter)
{
    QByteArrayView data = CCharTableResources::Find(resource);
    if (data.isNull()) {
        if (prompter)
            prompter->Message(QString::fromLatin1(kMessageNotFound));
        return false;
    }
    if (data.size() < 2) {
        if (prompter)
            prompter->Message(QString::fromLatin1(kMessageNotLoaded));
        return false;
    }
    const uint8_t low = static_cast<uint8_t>(data[0]);
    const uint8_t high = static_cast<uint8_t>(data[1]);
    // A reversed range counts as an empty overlay and succeeds without changes.
    if (high < low)
        return true;
    const qsizetype count = high - low + 1;
    // Checked before the first write, so a resource that is too short leaves the plane as it was.
    if (data.size() < 2 + 2 * count) {
        if (prompter)
            prompter->Message(QString::fromLatin1(kMessageNotLoaded));
        return false;
    }
    auto& plane = plane2 ? m_plane2 : m_plane1;
    for (qsizetype i = 0; i < count; ++i) {
        const uint8_t lo = static_cast<uint8_t>(data[2 + 2 * i]);
        const uint8_t hi = static_cast<uint8_t>(data[3 + 2 * i]);
        plane[low + i] = static_cast<char16_t>(lo | (hi << 8));
    }
    return true;
}

bool CFieldLanguage::LoadLayout(int resource, int slot, CPrompter* prompter)
{
    QByteArrayView data = CCharTableResources::Find(resource);
    if (data.isNull()) {
        if (prompter)
            prompter->Message(QString::fromLatin1(kMessageNotFound));
        return false;
    }
    if (data.isEmpty() || slot < 0 || slot >= kSlots) {
        if (prompter)
            prompter->Message(QString::fromLatin1(kMessageNotLoaded));
        return false;
    }
    const uint8_t flags = static_cast<uint8_t>(data[0]);
    // The top bit only selects the sparse or the full form; the lower seven are kept as the
    // layout's flags.
    m_layoutFlags[slot] = flags & 0x7F;
    if (flags & 0x80) {
        // Sparse form: clear this slot and the next, then set (index, code) pairs.
        m_layouts[slot].fill(0);
        if (slot + 1 < kSlots)
            m_layouts[slot + 1].fill(0);
        // An odd byte at the end is ignored, and so are key indexes of 48 and above.
        for (qsizetype i = 1; i + 1 < data.size(); i += 2) {
            const uint8_t key = static_cast<uint8_t>(data[i]);
            if (key < kKeys)
                m_layouts[slot][key] = static_cast<uint8_t>(data[i + 1]);
        }
    } else {
        // A full layout shorter than 48 keys leaves the remaining keys of the slot unchanged.
        const qsizetype count = std::min<qsizetype>(kKeys, data.size() - 1);
        for (qsizetype k = 0; k < count; ++k)
            m_layouts[slot][k] = static_cast<uint8_t>(data[1 + k]);
    }
    // The second-character layouts in slots 6 and 7 are not counted. German reaches 6 when
    // everything loads: two built in, two national, two accent.
    if (slot < 6)
        ++m_layoutCount;
    return true;
}

QString CFieldLanguage::ToUnicode(const char* bytes, qsizetype length) const
{
    QString result;
    result.reserve(length);
    // Only length ends the text; a zero byte is converted like the others.
    for (qsizetype i = 0; i < length; ++i) {
        const uint8_t b = static_cast<uint8_t>(bytes[i]);
        result += QChar(m_plane1[b]);
        if (m_plane2[b] != 0)
            result += QChar(m_plane2[b]);
    }
    return result;
}

QByteArray CFieldLanguage::FromUnicode(const QString& text, qsizetype capacity) const
{
    const qsizetype n = text.size();
    const qsizetype m = std::max<qsizetype>(0, std::min(capacity, n));
    // Positions 0..m; position m only ever receives the terminator.
    std::vector<uint8_t> out(static_cast<size_t>(m + 1), 0x20);
    const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());

    // Every byte value in ascending order claims the places where its character
    // stands; a byte whose two planes match two units takes both places.
    for (int v = 0; v < 256; ++v) {
        const char16_t unit = m_plane1[v];
        const char16_t second = m_plane2[v];
        for (qsizetype p = 0; p < m; ++p) {
            if (s[p] != unit)
                continue;
            // A space marks a place not yet claimed, so what no byte matches stays a space.
            if (out[p] == 0x20)
                out[p] = static_cast<uint8_t>(v);
            if (p + 1 < m) {
                // In Phonetic, U+0251 U+003A matches byte 0x40 on both planes: the first place
                // gets 0x40 and the second gets 0, which marks it as absorbed. A pair cut by the
                // capacity is not recognized, as its second unit lies outside m.
                if (second == s[p + 1]) {
                    out[p] = static_cast<uint8_t>(v);
                    out[p + 1] = 0;
                } else if (out[p + 1] != 0 && second == 0) {
                    // Among single bytes for the same character the highest wins here, but a place
                    // followed by an absorbed one keeps its pair byte.
                    out[p] = static_cast<uint8_t>(v);
                }
            }
        }
    }

    QByteArray result;
    result.reserve(m);
    for (qsizetype p = 0; p < m; ++p) {
        // Absorbed places are dropped, so the result can be shorter than m and holds no zero
        // bytes.
        if (out[p] != 0)
            result.append(static_cast<char>(out[p]));
    }
    return result;
}
