#include "tsvcodec.h"

#include <algorithm>
#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#include <tmmintrin.h>
#endif

QString CTsvCodec::Escape(const QString& field) {
    QString out;
    AppendEscaped(out, field);
    return out;
}

void CTsvCodec::AppendEscaped(QString& out, QStringView field) {
    qsizetype run = 0; // start of the text since the last escape
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char16_t c = field[i].unicode();
        char16_t letter = 0;
        switch (c) {
        case u'\\':
            letter = u'\\';
            break;
        case u'\t':
            letter = u't';
            break;
        case u'\n':
            letter = u'n';
            break;
        case u'\r':
            letter = u'r';
            break;
        case 0:
            letter = u'0';
            break;
        default:
            continue;
        }
        out.append(field.sliced(run, i - run));
        out += u'\\';
        out += QChar(letter);
        run = i + 1;
    }
    out.append(field.sliced(run));
}

void CTsvCodec::AppendEscapedUtf8(QByteArray& out, QStringView field) {
    const qsizetype start = out.size();
    out.resize(start + MaxEscapedUtf8(field.size()));
    out.truncate(WriteEscapedUtf8(out.data() + start, field) - out.constData());
}

namespace {

// Escapes and encodes n UTF-16 units, unit(i) giving each, as UTF-8 at p. With
// terminatorTab, a U+0000 is a record's terminator and becomes a tab. ascii(p,
// i), when it can, writes a run of units that need no escape and no encoding
// (at p, one byte each) and returns how many it wrote; after a run shorter
// than it could take, unit(i) is one that needs work.
template <bool terminatorTab, typename Unit, typename Ascii>
char* WriteEscaped(char* p, qsizetype n, Unit unit, Ascii ascii) {
    for (qsizetype i = 0; i < n;) {
        i += ascii(p, i);
        if (i >= n)
            break;
        const char16_t c = unit(i++);
        if (c >= 0x20 && c < 0x80 && c != u'\\') {
            *p++ = char(c);
            continue;
        }
        if (c < 0x80) {
            char letter = 0;
            switch (c) {
            case u'\\':
                letter = '\\';
                break;
            case u'\t':
                letter = 't';
                break;
            case u'\n':
                letter = 'n';
                break;
            case u'\r':
                letter = 'r';
                break;
            case 0:
                if (terminatorTab) {
                    *p++ = '\t';
                    continue;
                }
                letter = '0';
                break;
            default:
                *p++ = char(c);
                continue;
            }
            *p++ = '\\';
            *p++ = letter;
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (c < 0xD800 || c > 0xDFFF) {
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (c < 0xDC00 && i < n && unit(i) >= 0xDC00 && unit(i) <= 0xDFFF) {
            const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (unit(i++) - 0xDC00);
            *p++ = char(0xF0 | (u >> 18));
            *p++ = char(0x80 | ((u >> 12) & 0x3F));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
        } else {
            // A surrogate without its other half, as QString::toUtf8 writes it.
            *p++ = '?';
        }
    }
    return p;
}

#if defined(__SSE2__)
// For each set of two-byte units among eight (a bit each), where each unit's
// bytes start.
constexpr auto kPlaces = [] {
    std::array<std::array<uint8_t, 8>, 256> places{};
    for (unsigned twos = 0; twos < 256; ++twos) {
        uint8_t at = 0;
        for (unsigned k = 0; k < 8; ++k) {
            places[twos][k] = at;
            at = uint8_t(at + 1 + ((twos >> k) & 1));
        }
    }
    return places;
}();

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define ZORVIK_SSSE3_AT_RUN_TIME 1
// The same as byte shuffles: the bytes of eight units' pairs (lead, trail)
// that each set of two-byte units keeps, in order; the rest of the sixteen
// bytes are zero.
constexpr auto kShuffles = [] {
    std::array<std::array<uint8_t, 16>, 256> shuffles{};
    for (unsigned twos = 0; twos < 256; ++twos) {
        unsigned at = 0;
        for (unsigned k = 0; k < 8; ++k) {
            shuffles[twos][at++] = uint8_t(2 * k);
            if ((twos >> k) & 1)
                shuffles[twos][at++] = uint8_t(2 * k + 1);
        }
        while (at < 16)
            shuffles[twos][at++] = 0x80;
    }
    return shuffles;
}();

// The x86-64 baseline has no byte shuffle: it is used where the processor has one.
const bool g_ssse3 = __builtin_cpu_supports("ssse3");

// Writes the pairs' kept bytes at out in one store (sixteen bytes: the room
// for eight two-byte units).
__attribute__((target("ssse3"))) void PlacePairs(char* out, __m128i pairs, unsigned twos) {
    const __m128i shuffle =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kShuffles[twos].data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(pairs, shuffle));
}
#endif
#endif

// The same from UTF-16 little-endian bytes, eight units at a time while they
// need neither an escape nor more than one byte each.
template <bool terminatorTab>
char* WriteEscapedFromUtf16Le(char* p, const char* bytes, qsizetype n) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    auto unit = [b](qsizetype i) { return char16_t(b[2 * i] | (b[2 * i + 1] << 8)); };
#if defined(__SSE2__)
    // Eight units at at: which of them need work (two bits each), and their
    // bytes when none does.
    auto eight = [](const unsigned char* at, __m128i& units, __m128i& bytes) -> unsigned {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // 0x20 to 0x7F (signed, so that units from 0x8000 up fail), but no backslash.
        __m128i plain = _mm_andnot_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('\\')),
                                         _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16(0x1F)),
                                                       _mm_cmplt_epi16(v, _mm_set1_epi16(0x80))));
        units = v;
        if (terminatorTab) {
            // A terminator is a tab.
            const __m128i ends = _mm_cmpeq_epi16(v, _mm_setzero_si128());
            plain = _mm_or_si128(plain, ends);
            units = _mm_or_si128(v, _mm_and_si128(ends, _mm_set1_epi16('\t')));
        }
        bytes = _mm_packus_epi16(units, units);
        return ~unsigned(_mm_movemask_epi8(plain)) & 0xFFFFu;
    };
    auto ascii = [b, n, eight](char*& out, qsizetype i) -> qsizetype {
        qsizetype done = 0;
        __m128i units;
        __m128i bytes;
        while (n - i - done >= 8) {
            const unsigned work = eight(b + 2 * (i + done), units, bytes);
            // Eight bytes written; at least eight units are left, each taking a byte or more.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
            if (work == 0) {
                out += 8;
                done += 8;
                continue;
            }
            // Units from 0x80 to 0x7FF (no tab, no control character) take
            // two bytes each: found for all eight at once, then moved to their
            // places (each writes two bytes, the next one overwrites the spare,
            // the room left for the units to come takes the last).
            const __m128i two = _mm_cmpgt_epi16(units, _mm_set1_epi16(0x7F));
            const __m128i small = _mm_and_si128(two, _mm_cmplt_epi16(units, _mm_set1_epi16(0x800)));
            if ((unsigned(_mm_movemask_epi8(small)) & work) != work) {
                const qsizetype run = __builtin_ctz(work) / 2;
                out += run;
                return done + run;
            }
            const __m128i lead = _mm_or_si128(
                _mm_and_si128(two, _mm_or_si128(_mm_srli_epi16(units, 6), _mm_set1_epi16(0xC0))),
                _mm_andnot_si128(two, units));
            const __m128i trail =
                _mm_or_si128(_mm_and_si128(units, _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80));
            const __m128i both = _mm_or_si128(lead, _mm_slli_epi16(trail, 8));
            const unsigned twos = unsigned(_mm_movemask_epi8(_mm_packs_epi16(two, two))) & 0xFFu;
            const uint8_t* places = kPlaces[twos].data();
#if defined(ZORVIK_SSSE3_AT_RUN_TIME)
            if (g_ssse3) {
                PlacePairs(out, both, twos);
            } else
#endif
            {
                alignas(16) char pairs[16];
                _mm_store_si128(reinterpret_cast<__m128i*>(pairs), both);
#pragma GCC unroll 8
                for (int k = 0; k < 8; ++k)
                    std::memcpy(out + places[k], pairs + 2 * k, 2);
            }
            // The end of the last unit's bytes: one byte each, and one more for each of the twos
            // (no popcount: without a popcount instruction in the baseline it is a library call).
            out += places[7] + 1 + ((twos >> 7) & 1);
            done += 8;
        }
        // The last few units, read with the end of the run before them: when
        // all eight are plain, those before took a byte each and are rewritten
        // as they were, so that the end of a text needs no unit by unit work.
        const qsizetype rest = n - i - done;
        if (rest > 0 && done >= 8 && eight(b + 2 * (n - 8), units, bytes) == 0) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out - (8 - rest)), bytes);
            out += rest;
            done += rest;
        }
        return done;
    };
#else
    auto ascii = [](char*&, qsizetype) -> qsizetype { return 0; };
#endif
    return WriteEscaped<terminatorTab>(p, n, unit, ascii);
}

} // namespace

char* CTsvCodec::WriteEscapedUtf8(char* p, QStringView field) {
    const char16_t* s = field.utf16();
    return WriteEscaped<false>(
        p, field.size(), [s](qsizetype i) { return s[i]; },
        [](char*&, qsizetype) -> qsizetype { return 0; });
}

char* CTsvCodec::WriteRecordTextsUtf8(char* p, const char* bytes, qsizetype units) {
    return WriteEscapedFromUtf16Le<true>(p, bytes, units);
}

qsizetype CTsvCodec::FindLineAndTabs(const char* text, qsizetype size, qsizetype* tabs,
                                     qsizetype max, qsizetype& count) {
    count = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    for (; size - i >= 16; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const unsigned feeds = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
        unsigned found = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))));
        if (feeds != 0)
            found &= (feeds & (0u - feeds)) - 1; // the tabs before the line feed
        for (; found != 0; found &= found - 1) {
            if (count < max)
                tabs[count] = i + __builtin_ctz(found);
            ++count;
        }
        if (feeds != 0)
            return i + __builtin_ctz(feeds);
    }
#endif
    for (; i < size; ++i) {
        if (text[i] == '\n')
            return i;
        if (text[i] == '\t') {
            if (count < max)
                tabs[count] = i;
            ++count;
        }
    }
    return size;
}

char* CTsvCodec::WriteUtf16LeFromEscapedUtf8(char* out, const char* text, qsizetype size,
                                             qsizetype readable) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    auto put = [&out](char32_t u) {
        out[0] = char(u & 0xFF);
        out[1] = char(u >> 8);
        out += 2;
    };
    auto follows = [s, size](qsizetype at) { return at < size && (s[at] & 0xC0) == 0x80; };
    qsizetype i = 0;
    while (i < size) {
#if defined(__SSE2__)
        // Sixteen bytes at a time, widened and written whole; those before the
        // first that needs work (a backslash, a U+0000, a byte from 0x80) count.
        if (readable - i >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i zero = _mm_setzero_si128();
            const unsigned work =
                unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\')),
                                                        _mm_cmpeq_epi8(v, zero)))) |
                unsigned(_mm_movemask_epi8(v));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi8(v, zero));
            const qsizetype plain = std::min<qsizetype>(work ? __builtin_ctz(work) : 16, size - i);
            i += plain;
            out += 2 * plain;
            if (plain == 16 || i >= size)
                continue;
        }
#endif
        const unsigned char b = s[i];
        if (b == 0)
            return nullptr;
        if (b == '\\') {
            if (i + 1 >= size)
                return nullptr;
            switch (s[i + 1]) {
            case '\\':
                put(u'\\');
                break;
            case 't':
                put(u'\t');
                break;
            case 'n':
                put(u'\n');
                break;
            case 'r':
                put(u'\r');
                break;
            default: // \0 and unknown escapes
                return nullptr;
            }
            i += 2;
            continue;
        }
        if (b < 0x80) {
            put(b);
            ++i;
            continue;
        }
        // Only well-formed UTF-8: no overlong forms, surrogates or values past U+10FFFF.
        char32_t u;
        if (b >= 0xC2 && b <= 0xDF) {
            if (!follows(i + 1))
                return nullptr;
            u = char32_t(b & 0x1F) << 6 | (s[i + 1] & 0x3F);
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            if (!follows(i + 1) || !follows(i + 2))
                return nullptr;
            u = char32_t(b & 0x0F) << 12 | char32_t(s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F);
            if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF))
                return nullptr;
            i += 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            if (!follows(i + 1) || !follows(i + 2) || !follows(i + 3))
                return nullptr;
            u = char32_t(b & 0x07) << 18 | char32_t(s[i + 1] & 0x3F) << 12 |
                char32_t(s[i + 2] & 0x3F) << 6 | (s[i + 3] & 0x3F);
            if (u < 0x10000 || u > 0x10FFFF)
                return nullptr;
            i += 4;
        } else {
            return nullptr;
        }
        // Noncharacters are left to the careful path too.
        if ((u >= 0xFDD0 && u <= 0xFDEF) || (u & 0xFFFE) == 0xFFFE)
            return nullptr;
        if (u >= 0x10000) {
            put(0xD800 + ((u - 0x10000) >> 10));
            put(0xDC00 + ((u - 0x10000) & 0x3FF));
        } else {
            put(u);
        }
    }
    return out;
}

bool CTsvCodec::Unescape(QStringView field, QString& out) {
    out.resize(0);
    out.reserve(field.size());
    qsizetype run = 0; // start of the text since the last escape
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != u'\\')
            continue;
        out.append(field.sliced(run, i - run));
        if (i + 1 >= field.size())
            return false;
        switch (field[++i].unicode()) {
        case u'\\':
            out += u'\\';
            break;
        case u't':
            out += u'\t';
            break;
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'0':
            out += QChar(0);
            break;
        default:
            return false;
        }
        run = i + 1;
    }
    out.append(field.sliced(run));
    return true;
}

qsizetype CTsvCodec::SplitLine(QStringView line, QStringView* columns, uint8_t* marks,
                               qsizetype max) {
    qsizetype count = 0;
    qsizetype start = 0;
    uint8_t mark = 0;
    const char16_t* s = line.utf16();
    const qsizetype n = line.size();
    for (qsizetype i = 0; i <= n; ++i) {
        const char16_t c = i < n ? s[i] : u'\t';
        if (c > u'\\')
            continue;
        if (c == u'\\') {
            mark |= kBackslash;
        } else if (c == 0) {
            mark |= kNul;
        } else if (c == u'\t') {
            if (count < max) {
                columns[count] = line.sliced(start, i - start);
                marks[count] = mark;
            }
            ++count;
            start = i + 1;
            mark = 0;
        }
    }
    for (qsizetype c = count; c < max; ++c) {
        columns[c] = QStringView();
        marks[c] = 0;
    }
    return count;
}
