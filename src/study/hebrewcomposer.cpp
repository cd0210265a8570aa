#include "hebrewcomposer.h"

namespace {

constexpr char16_t kShinWithDagesh = 0xFB49;

struct Composition {
    char16_t letter;
    char16_t point;
    char16_t composed;
};

constexpr Composition kCompositions[] = {
    {0x05D9, 0x05B4, 0xFB1D}, // yod with hiriq
    {0x05F2, 0x05B7, 0xFB1F}, // yiddish yod yod with patah
    {0x05E9, 0x05C1, 0xFB2A}, // shin with shin dot
    {0x05E9, 0x05C2, 0xFB2B}, // shin with sin dot
    {0xFB49, 0x05C1, 0xFB2C}, // shin with dagesh and shin dot
    {0xFB49, 0x05C2, 0xFB2D}, // shin with dagesh and sin dot
    {0x05D0, 0x05B7, 0xFB2E}, // alef with patah
    {0x05D0, 0x05B8, 0xFB2F}, // alef with qamats
    {0x05D0, 0x05BC, 0xFB30}, // alef with mapiq
    {0x05D1, 0x05BC, 0xFB31}, // bet with dagesh
    {0x05D2, 0x05BC, 0xFB32}, // gimel with dagesh
    {0x05D3, 0x05BC, 0xFB33}, // dalet with dagesh
    {0x05D4, 0x05BC, 0xFB34}, // he with mapiq
    {0x05D5, 0x05BC, 0xFB35}, // vav with dagesh
    {0x05D6, 0x05BC, 0xFB36}, // zayin with dagesh
    {0x05D8, 0x05BC, 0xFB38}, // tet with dagesh
    {0x05D9, 0x05BC, 0xFB39}, // yod with dagesh
    {0x05DA, 0x05BC, 0xFB3A}, // final kaf with dagesh
    {0x05DB, 0x05BC, 0xFB3B}, // kaf with dagesh
    {0x05DC, 0x05BC, 0xFB3C}, // lamed with dagesh
    {0x05DE, 0x05BC, 0xFB3E}, // mem with dagesh
    {0x05E0, 0x05BC, 0xFB40}, // nun with dagesh
    {0x05E1, 0x05BC, 0xFB41}, // samekh with dagesh
    {0x05E3, 0x05BC, 0xFB43}, // final pe with dagesh
    {0x05E4, 0x05BC, 0xFB44}, // pe with dagesh
    {0x05E6, 0x05BC, 0xFB46}, // tsadi with dagesh
    {0x05E7, 0x05BC, 0xFB47}, // qof with dagesh
    {0x05E8, 0x05BC, 0xFB48}, // resh with dagesh
    {0x05E9, 0x05BC, 0xFB49}, // shin with dagesh
    {0x05EA, 0x05BC, 0xFB4A}, // tav with dagesh
    {0x05D5, 0x05B9, 0xFB4B}, // vav with holam
    {0x05D1, 0x05BF, 0xFB4C}, // bet with rafe
    {0x05DB, 0x05BF, 0xFB4D}, // kaf with rafe
    {0x05E4, 0x05BF, 0xFB4E}, // pe with rafe
    {0x05D0, 0x05DC, 0xFB4F}, // alef lamed ligature
};

char16_t Composed(QChar letter, QChar point) {
    for (const Composition& c : kCompositions) {
        if (c.letter == letter.unicode() && c.point == point.unicode())
            return c.composed;
    }
    return 0;
}

// One pass over the text; tells whether it made a shin with dagesh.
QString ComposePass(const QString& text, bool& madeShinWithDagesh) {
    madeShinWithDagesh = false;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t composed = i + 1 < text.size() ? Composed(text[i], text[i + 1]) : 0;
        if (composed == 0) {
            result.append(text[i]);
            continue;
        }
        result.append(QChar(composed));
        madeShinWithDagesh = madeShinWithDagesh || composed == kShinWithDagesh;
        ++i;
    }
    return result;
}

} // namespace

QString CHebrewComposer::Compose(const QString& text) {
    QString result = text;
    bool again = true;
    while (again)
        result = ComposePass(result, again);
    return result;
}
