#include "arabicshaper.h"

#include <array>
#include <vector>

namespace {

constexpr char16_t kFirstLetter = 0x0621;
constexpr char16_t kLastLetter = 0x064A;
constexpr char16_t kLam = 0x0644;

// The presentation forms of one letter. A letter that joins only to the
// letter before it has no initial and medial forms (0); hamza has only its
// isolated form.
struct Forms {
    char16_t isolated;
    char16_t final;
    char16_t initial;
    char16_t medial;
};

// Indexed by letter - U+0621. U+063B..U+0640 have no forms here.
constexpr std::array<Forms, kLastLetter - kFirstLetter + 1> kForms{{
    {0xFE80, 0, 0, 0},                // 0621 hamza
    {0xFE81, 0xFE82, 0, 0},           // 0622 alef with madda above
    {0xFE83, 0xFE84, 0, 0},           // 0623 alef with hamza above
    {0xFE85, 0xFE86, 0, 0},           // 0624 waw with hamza above
    {0xFE87, 0xFE88, 0, 0},           // 0625 alef with hamza below
    {0xFE89, 0xFE8A, 0xFE8B, 0xFE8C}, // 0626 yeh with hamza above
    {0xFE8D, 0xFE8E, 0, 0},           // 0627 alef
    {0xFE8F, 0xFE90, 0xFE91, 0xFE92}, // 0628 beh
    {0xFE93, 0xFE94, 0, 0},           // 0629 teh marbuta
    {0xFE95, 0xFE96, 0xFE97, 0xFE98}, // 062A teh
    {0xFE99, 0xFE9A, 0xFE9B, 0xFE9C}, // 062B theh
    {0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0}, // 062C jeem
    {0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4}, // 062D hah
    {0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8}, // 062E khah
    {0xFEA9, 0xFEAA, 0, 0},           // 062F dal
    {0xFEAB, 0xFEAC, 0, 0},           // 0630 thal
    {0xFEAD, 0xFEAE, 0, 0},           // 0631 reh
    {0xFEAF, 0xFEB0, 0, 0},           // 0632 zain
    {0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4}, // 0633 seen
    {0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8}, // 0634 sheen
    {0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC}, // 0635 sad
    {0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0}, // 0636 dad
    {0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4}, // 0637 tah
    {0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8}, // 0638 zah
    {0xFEC9, 0xFECA, 0xFECB, 0xFECC}, // 0639 ain
    {0xFECD, 0xFECE, 0xFECF, 0xFED0}, // 063A ghain
    {0, 0, 0, 0},                     // 063B
    {0, 0, 0, 0},                     // 063C
    {0, 0, 0, 0},                     // 063D
    {0, 0, 0, 0},                     // 063E
    {0, 0, 0, 0},                     // 063F
    {0, 0, 0, 0},                     // 0640 tatweel
    {0xFED1, 0xFED2, 0xFED3, 0xFED4}, // 0641 feh
    {0xFED5, 0xFED6, 0xFED7, 0xFED8}, // 0642 qaf
    {0xFED9, 0xFEDA, 0xFEDB, 0xFEDC}, // 0643 kaf
    {0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0}, // 0644 lam
    {0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4}, // 0645 meem
    {0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8}, // 0646 noon
    {0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC}, // 0647 heh
    {0xFEED, 0xFEEE, 0, 0},           // 0648 waw
    {0xFEEF, 0xFEF0, 0, 0},           // 0649 alef maksura
    {0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4}, // 064A yeh
}};

const Forms* FormsOf(QChar c) {
    if (c.unicode() < kFirstLetter || c.unicode() > kLastLetter)
        return nullptr;
    const Forms& forms = kForms[c.unicode() - kFirstLetter];
    return forms.isolated != 0 ? &forms : nullptr;
}

// Letters that join on both sides: those with an initial form.
bool JoinsBothSides(QChar c) {
    const Forms* forms = FormsOf(c);
    return forms != nullptr && forms->initial != 0;
}

// Letters that join only to the letter before them.
bool JoinsBefore(QChar c) {
    const Forms* forms = FormsOf(c);
    return forms != nullptr && forms->initial == 0 && forms->final != 0;
}

// The lam-alef ligatures of alef with madda, hamza above, hamza below and
// plain alef: isolated and final forms.
struct LamAlef {
    char16_t alef;
    char16_t isolated;
    char16_t final;
};
constexpr std::array<LamAlef, 4> kLamAlef{{
    {0x0622, 0xFEF5, 0xFEF6},
    {0x0623, 0xFEF7, 0xFEF8},
    {0x0625, 0xFEF9, 0xFEFA},
    {0x0627, 0xFEFB, 0xFEFC},
}};

const LamAlef* LamAlefOf(QChar alef) {
    for (const LamAlef& l : kLamAlef) {
        if (l.alef == alef.unicode())
            return &l;
    }
    return nullptr;
}

bool IsLamAlefLigature(QChar c) {
    return c.unicode() >= kLamAlef.front().isolated && c.unicode() <= kLamAlef.back().final;
}

bool IsTransparent(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing;
}

// Whether the character before position i, vowel signs skipped, joins to it.
bool PreviousJoins(const QString& text, qsizetype i) {
    qsizetype j = i - 1;
    while (j >= 0 && IsTransparent(text[j]))
        --j;
    return j >= 0 && JoinsBothSides(text[j]);
}

// Index of the first character after position i that is not a vowel sign.
qsizetype NextSolid(const QString& text, qsizetype i) {
    qsizetype j = i + 1;
    while (j < text.size() && IsTransparent(text[j]))
        ++j;
    return j;
}

bool NextJoins(const QString& text, qsizetype i) {
    const qsizetype j = NextSolid(text, i);
    if (j >= text.size())
        return false;
    const QChar c = text[j];
    return JoinsBothSides(c) || JoinsBefore(c) || IsLamAlefLigature(c);
}

} // namespace

QString CArabicShaper::Shape(const QString& text) {
    // The ligatures first: they take the place of two letters.
    QString joined;
    joined.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const LamAlef* ligature = nullptr;
        if (text[i].unicode() == kLam && i + 1 < text.size())
            ligature = LamAlefOf(text[i + 1]);
        if (ligature == nullptr) {
            joined.append(text[i]);
            continue;
        }
        const bool final = PreviousJoins(joined, joined.size());
        joined.append(QChar(final ? ligature->final : ligature->isolated));
        ++i;
    }

    QString shaped = joined;
    for (qsizetype i = 0; i < joined.size(); ++i) {
        const Forms* forms = FormsOf(joined[i]);
        if (forms == nullptr)
            continue;
        const bool before = PreviousJoins(joined, i);
        const bool after = NextJoins(joined, i);
        if (!before && !after && NextSolid(joined, i) >= joined.size())
            continue;
        char16_t form;
        if (forms->initial == 0) // no forms that join to the next letter
            form = before ? forms->final : forms->isolated;
        else if (before)
            form = after ? forms->medial : forms->final;
        else
            form = after ? forms->initial : forms->isolated;
        if (form == 0) // hamza
            form = forms->isolated;
        shaped[i] = QChar(form);
    }
    return shaped;
}

QString CArabicShaper::ReverseForDisplay(const QString& text) {
    // Cut the text into pieces that keep their inner order: a character with
    // its combining marks (a surrogate pair counted as one character), or a
    // whole run of digits.
    struct Piece {
        qsizetype start;
        qsizetype length;
    };
    std::vector<Piece> pieces;
    bool lastWasDigit = false;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype start = i;
        char32_t codePoint = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            i += 2;
        } else {
            ++i;
        }
        while (i < text.size() && QChar::isMark(text[i].unicode()))
            ++i;
        const bool digit = QChar::isDigit(codePoint);
        if (digit && lastWasDigit)
            pieces.back().length = i - pieces.back().start;
        else
            pieces.push_back({start, i - start});
        lastWasDigit = digit;
    }

    QString reversed;
    reversed.reserve(text.size());
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
        reversed.append(QStringView(text).mid(piece->start, piece->length));
    return reversed;
}
