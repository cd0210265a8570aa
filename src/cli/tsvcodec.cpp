#include "tsvcodec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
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

// Escapes and encodes unit(i) as UTF-8 at p (with its other half when it is
// the first of a surrogate pair, i then moving past both); returns the end of
// what it wrote. With terminatorTab, a U+0000 is a record's terminator and
// becomes a tab.
template <bool terminatorTab, typename Unit>
inline char* WriteUnit(char* p, qsizetype& i, qsizetype n, Unit unit) {
    const char16_t c = unit(i++);
    if (c >= 0x20 && c < 0x80 && c != u'\\') {
        *p++ = char(c);
        return p;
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
                return p;
            }
            letter = '0';
            break;
        default:
            *p++ = char(c);
            return p;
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
    return p;
}

char16_t Utf16LeUnit(const unsigned char* b, qsizetype i) {
    return char16_t(b[2 * i] | (b[2 * i + 1] << 8));
}

// Unit i of a record's texts, which is not a terminator, and the units after
// it that take three bytes or more: text in such characters (Chinese,
// Japanese) goes unit by unit, where blocks of units would stop at each one.
inline char* WriteUnitsNeedingWork(char* p, qsizetype& i, qsizetype n, const unsigned char* b) {
    do
        p = WriteUnit<true>(p, i, n, [b](qsizetype k) { return Utf16LeUnit(b, k); });
    while (i < n && Utf16LeUnit(b, i) >= 0x800);
    return p;
}

char* WriteRecordTextsPortable(char* p, const char* bytes, qsizetype n, qsizetype& terminators) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    terminators = 0;
    for (qsizetype i = 0; i < n;) {
        terminators += Utf16LeUnit(b, i) == 0;
        p = WriteUnit<true>(p, i, n, [b](qsizetype k) { return Utf16LeUnit(b, k); });
    }
    return p;
}

#if defined(__GNUC__) && defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#define ZORVIK_X86_KERNELS 1
#define ZORVIK_FAST_TARGET __attribute__((target("ssse3,popcnt")))

// For each set of two-byte units among eight (a bit each), the byte shuffle
// that keeps, in order, the bytes of the eight units' pairs (lead, trail)
// that they take: the lead of each, the trail of the two-byte ones. The rest
// of the sixteen bytes are zero.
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

// How many bytes the first k of eight units take, for each set of two-byte units.
constexpr auto kLengths = [] {
    std::array<std::array<uint8_t, 9>, 256> lengths{};
    for (unsigned twos = 0; twos < 256; ++twos)
        for (unsigned k = 1; k <= 8; ++k)
            lengths[twos][k] = uint8_t(lengths[twos][k - 1] + 1 + ((twos >> (k - 1)) & 1));
    return lengths;
}();

// Eight units converted at once: the UTF-8 bytes of those that take one byte
// (0x20 to 0x7F but a backslash, and a terminator as a tab) or two (0x80 to
// 0x7FF), in order from the first byte; twos has a bit for each two-byte unit
// and others for each unit of neither kind, whose bytes are wrong.
// ends has two bits for each terminator.
struct CEightUnits {
    __m128i bytes;
    unsigned twos;
    unsigned others;
    unsigned ends;
};

ZORVIK_FAST_TARGET inline CEightUnits ConvertEight(const unsigned char* at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    // Signed comparisons: units from 0x8000 up are below 0x20.
    const __m128i ends = _mm_cmpeq_epi16(v, _mm_setzero_si128());
    const __m128i one = _mm_andnot_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('\\')),
                                         _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16(0x1F)),
                                                       _mm_cmplt_epi16(v, _mm_set1_epi16(0x80))));
    const __m128i two = _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16(0x7F)),
                                      _mm_cmplt_epi16(v, _mm_set1_epi16(0x800)));
    const __m128i fit = _mm_or_si128(_mm_or_si128(one, ends), two);
    const __m128i units = _mm_or_si128(v, _mm_and_si128(ends, _mm_set1_epi16('\t')));
    // Each unit as a pair (lead, trail): a one-byte unit's lead is itself.
    const __m128i lead = _mm_or_si128(
        _mm_and_si128(two, _mm_or_si128(_mm_srli_epi16(units, 6), _mm_set1_epi16(0xC0))),
        _mm_andnot_si128(two, units));
    const __m128i trail =
        _mm_or_si128(_mm_and_si128(units, _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80));
    const __m128i pairs = _mm_or_si128(lead, _mm_slli_epi16(trail, 8));
    CEightUnits eight;
    eight.twos = unsigned(_mm_movemask_epi8(_mm_packs_epi16(two, two))) & 0xFFu;
    eight.others = ~unsigned(_mm_movemask_epi8(_mm_packs_epi16(fit, fit))) & 0xFFu;
    eight.ends = unsigned(_mm_movemask_epi8(ends));
    const __m128i shuffle =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kShuffles[eight.twos].data()));
    eight.bytes = _mm_shuffle_epi8(pairs, shuffle);
    return eight;
}

// Whether eight units each take one byte (a terminator as a tab), those bytes
// and two bits for each terminator.
ZORVIK_FAST_TARGET inline bool PlainEight(const unsigned char* at, __m128i& packed,
                                          unsigned& endBits) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i ends = _mm_cmpeq_epi16(v, _mm_setzero_si128());
    const __m128i one = _mm_andnot_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('\\')),
                                         _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16(0x1F)),
                                                       _mm_cmplt_epi16(v, _mm_set1_epi16(0x80))));
    packed = _mm_packus_epi16(_mm_or_si128(v, _mm_and_si128(ends, _mm_set1_epi16('\t'))), v);
    endBits = unsigned(_mm_movemask_epi8(ends));
    return _mm_movemask_epi8(_mm_or_si128(one, ends)) == 0xFFFF;
}

// The units of a block (eight by default) written before the first of the others.
inline unsigned FitBefore(unsigned others, unsigned units = 8) {
    return others ? unsigned(__builtin_ctz(others)) : units;
}

// The record's texts eight units at a time, unit by unit only where a unit
// needs an escape or three or four bytes. Each store writes sixteen bytes:
// eight units have room for at least that many.
ZORVIK_FAST_TARGET char* WriteRecordTextsSsse3(char* p, const char* bytes, qsizetype n,
                                               qsizetype& terminators) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    qsizetype i = 0;
    qsizetype endBits = 0; // two for each terminator
    unsigned found;
    while (i < n) {
        if (n - i >= 8) {
            // Most text is plain: eight units that each take a byte are packed
            // without the rest of the work.
            __m128i packed;
            if (PlainEight(b + 2 * i, packed, found)) {
                endBits += __builtin_popcount(found);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(p), packed);
                p += 8;
                i += 8;
                continue;
            }
            const CEightUnits eight = ConvertEight(b + 2 * i);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), eight.bytes);
            const unsigned done = FitBefore(eight.others);
            endBits += __builtin_popcount(eight.ends & ((1u << (2 * done)) - 1));
            p += kLengths[eight.twos][done];
            i += done;
            if (done == 8)
                continue;
        } else if (n >= 8) {
            // The last few units, read with those before them: when those
            // fit too, they are written again, the same bytes at the same
            // place, so that the end of a text needs no unit by unit work.
            const unsigned again = unsigned(8 - (n - i));
            __m128i packed;
            if (PlainEight(b + 2 * (n - 8), packed, found)) {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(p - again), packed);
                terminators = (endBits + __builtin_popcount(found >> (2 * again))) / 2;
                return p + (n - i);
            }
            const CEightUnits eight = ConvertEight(b + 2 * (n - 8));
            if ((eight.others & ((1u << again) - 1)) == 0) {
                char* const from = p - kLengths[eight.twos][again];
                _mm_storeu_si128(reinterpret_cast<__m128i*>(from), eight.bytes);
                const unsigned done = FitBefore(eight.others);
                endBits +=
                    __builtin_popcount((eight.ends & ((1u << (2 * done)) - 1)) >> (2 * again));
                p = from + kLengths[eight.twos][done];
                i = n - 8 + done;
                if (done == 8)
                    break;
            }
        }
        if (Utf16LeUnit(b, i) == 0) {
            endBits += 2;
            *p++ = '\t';
            ++i;
        } else {
            p = WriteUnitsNeedingWork(p, i, n, b);
        }
    }
    terminators = endBits / 2;
    return p;
}
#endif

#if defined(ZORVIK_X86_KERNELS)
#define ZORVIK_AVX2_TARGET __attribute__((target("avx2,popcnt")))

// Sixteen units converted at once, as ConvertEight does for eight: each half
// of bytes holds the bytes of eight units from its first byte; twos and
// others have a bit for each unit and ends two bits for each terminator.
struct CSixteenUnits {
    __m256i bytes;
    unsigned twos;
    unsigned others;
    unsigned ends;
};

ZORVIK_AVX2_TARGET inline CSixteenUnits ConvertSixteen(__m256i v) {
    const __m256i ends = _mm256_cmpeq_epi16(v, _mm256_setzero_si256());
    const __m256i one =
        _mm256_andnot_si256(_mm256_cmpeq_epi16(v, _mm256_set1_epi16('\\')),
                            _mm256_and_si256(_mm256_cmpgt_epi16(v, _mm256_set1_epi16(0x1F)),
                                             _mm256_cmpgt_epi16(_mm256_set1_epi16(0x80), v)));
    const __m256i two = _mm256_and_si256(_mm256_cmpgt_epi16(v, _mm256_set1_epi16(0x7F)),
                                         _mm256_cmpgt_epi16(_mm256_set1_epi16(0x800), v));
    const __m256i fit = _mm256_or_si256(_mm256_or_si256(one, ends), two);
    const __m256i units = _mm256_or_si256(v, _mm256_and_si256(ends, _mm256_set1_epi16('\t')));
    const __m256i lead = _mm256_blendv_epi8(
        units, _mm256_or_si256(_mm256_srli_epi16(units, 6), _mm256_set1_epi16(0xC0)), two);
    const __m256i trail =
        _mm256_or_si256(_mm256_and_si256(units, _mm256_set1_epi16(0x3F)), _mm256_set1_epi16(0x80));
    const __m256i pairs = _mm256_or_si256(lead, _mm256_slli_epi16(trail, 8));
    // Packing keeps the halves apart: bits 0 to 7 are the first eight units,
    // bits 16 to 23 the others.
    const unsigned twoBits = unsigned(_mm256_movemask_epi8(_mm256_packs_epi16(two, two)));
    const unsigned fitBits = unsigned(_mm256_movemask_epi8(_mm256_packs_epi16(fit, fit)));
    CSixteenUnits sixteen;
    sixteen.twos = (twoBits & 0xFFu) | ((twoBits >> 8) & 0xFF00u);
    sixteen.others = ~((fitBits & 0xFFu) | ((fitBits >> 8) & 0xFF00u)) & 0xFFFFu;
    sixteen.ends = unsigned(_mm256_movemask_epi8(ends));
    const __m256i shuffle = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(
            reinterpret_cast<const __m128i*>(kShuffles[sixteen.twos & 0xFFu].data()))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kShuffles[sixteen.twos >> 8].data())), 1);
    sixteen.bytes = _mm256_shuffle_epi8(pairs, shuffle);
    return sixteen;
}

ZORVIK_AVX2_TARGET inline __m256i LoadSixteen(const unsigned char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// How many bytes the first k of sixteen units take.
inline unsigned SixteenLength(unsigned twos, unsigned k) {
    return k <= 8 ? kLengths[twos & 0xFFu][k]
                  : kLengths[twos & 0xFFu][8] + kLengths[twos >> 8][k - 8];
}

// Writes the bytes of sixteen converted units at p: two stores of sixteen
// bytes, the second where the first half's bytes end.
ZORVIK_AVX2_TARGET inline void StoreSixteen(char* p, const CSixteenUnits& sixteen) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(sixteen.bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + kLengths[sixteen.twos & 0xFFu][8]),
                     _mm256_extracti128_si256(sixteen.bytes, 1));
}

// Whether sixteen units each take one byte (a terminator as a tab): then
// their bytes are written at p.
ZORVIK_AVX2_TARGET inline bool PlainSixteen(char* p, __m256i v, unsigned& endBits) {
    const __m256i ends = _mm256_cmpeq_epi16(v, _mm256_setzero_si256());
    const __m256i one =
        _mm256_andnot_si256(_mm256_cmpeq_epi16(v, _mm256_set1_epi16('\\')),
                            _mm256_and_si256(_mm256_cmpgt_epi16(v, _mm256_set1_epi16(0x1F)),
                                             _mm256_cmpgt_epi16(_mm256_set1_epi16(0x80), v)));
    if (unsigned(_mm256_movemask_epi8(_mm256_or_si256(one, ends))) != 0xFFFFFFFFu)
        return false;
    const __m256i units = _mm256_or_si256(v, _mm256_and_si256(ends, _mm256_set1_epi16('\t')));
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(units, units), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(packed));
    endBits = unsigned(_mm256_movemask_epi8(ends));
    return true;
}

// The same sixteen units at a time where the processor has AVX2 (most of
// those without byte compression). A text shorter than sixteen units, and the
// end of one that the last sixteen cannot take, go eight at a time.
ZORVIK_AVX2_TARGET char* WriteRecordTextsAvx2(char* p, const char* bytes, qsizetype n,
                                              qsizetype& terminators) {
    if (n < 16)
        return WriteRecordTextsSsse3(p, bytes, n, terminators);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    qsizetype i = 0;
    qsizetype endBits = 0; // two for each terminator
    unsigned found = 0;
    while (i < n) {
        if (n - i >= 16) {
            const __m256i v = LoadSixteen(b + 2 * i);
            if (PlainSixteen(p, v, found)) {
                endBits += __builtin_popcount(found);
                p += 16;
                i += 16;
                continue;
            }
            const CSixteenUnits sixteen = ConvertSixteen(v);
            StoreSixteen(p, sixteen);
            const unsigned done = FitBefore(sixteen.others, 16);
            endBits +=
                __builtin_popcount(uint64_t(sixteen.ends) & ((uint64_t(1) << (2 * done)) - 1));
            p += SixteenLength(sixteen.twos, done);
            i += done;
            if (done == 16)
                continue;
            p = WriteUnitsNeedingWork(p, i, n, b);
            continue;
        }
        // The last few units, read with those before them as ConvertEight's
        // caller does; when those before do not all fit, eight at a time.
        const unsigned again = unsigned(16 - (n - i));
        const __m256i v = LoadSixteen(b + 2 * (n - 16));
        const CSixteenUnits sixteen = ConvertSixteen(v);
        if ((sixteen.others & ((1u << again) - 1)) != 0) {
            qsizetype rest = 0;
            p = WriteRecordTextsSsse3(p, bytes + 2 * i, n - i, rest);
            endBits += 2 * rest;
            break;
        }
        char* const from = p - SixteenLength(sixteen.twos, again);
        StoreSixteen(from, sixteen);
        const unsigned done = FitBefore(sixteen.others, 16);
        endBits += __builtin_popcount(
            (uint64_t(sixteen.ends) & ((uint64_t(1) << (2 * done)) - 1)) >> (2 * again));
        p = from + SixteenLength(sixteen.twos, done);
        i = n - 16 + done;
        if (done < 16)
            p = WriteUnitsNeedingWork(p, i, n, b);
    }
    terminators = endBits / 2;
    return p;
}
#endif

#if defined(ZORVIK_X86_KERNELS)
#define ZORVIK_WIDE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt")))

// The same thirty-two units at a time where the processor can compress bytes
// under a mask: each unit's pair (lead, trail) is made at once and the bytes
// it does not take are squeezed out. The last units of a text are read and
// written under a mask, so nothing past the text is touched.
ZORVIK_WIDE_TARGET char* WriteRecordTextsAvx512(char* p, const char* bytes, qsizetype n,
                                                qsizetype& terminators) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    const __m512i space = _mm512_set1_epi16(0x20);
    const __m512i twoStart = _mm512_set1_epi16(0x80);
    qsizetype i = 0;
    qsizetype ends = 0;
    while (i < n) {
        const qsizetype left = n - i;
        const __mmask32 in = left >= 32 ? ~__mmask32(0) : __mmask32((1u << left) - 1);
        const __m512i v = _mm512_maskz_loadu_epi16(in, b + 2 * i);
        const __mmask32 zero = _mm512_mask_cmpeq_epi16_mask(in, v, _mm512_setzero_si512());
        // 0x20 to 0x7F but a backslash; 0x80 to 0x7FF.
        const __mmask32 one =
            _mm512_mask_cmplt_epu16_mask(in, _mm512_sub_epi16(v, space), _mm512_set1_epi16(0x60)) &
            ~_mm512_cmpeq_epi16_mask(v, _mm512_set1_epi16('\\'));
        const __mmask32 two = _mm512_mask_cmplt_epu16_mask(in, _mm512_sub_epi16(v, twoStart),
                                                           _mm512_set1_epi16(0x780));
        // The units up to the first that needs an escape or three or four bytes.
        const __mmask32 others = in & ~(zero | one | two);
        const unsigned take =
            others ? unsigned(__builtin_ctz(others)) : unsigned(std::min<qsizetype>(left, 32));
        const __mmask32 taken = take == 32 ? ~__mmask32(0) : __mmask32((1u << take) - 1);
        const __m512i units = _mm512_mask_mov_epi16(v, zero, _mm512_set1_epi16('\t'));
        const __m512i lead = _mm512_mask_mov_epi16(
            units, two, _mm512_or_si512(_mm512_srli_epi16(units, 6), _mm512_set1_epi16(0xC0)));
        const __m512i trail =
            _mm512_or_si512(_mm512_and_si512(units, _mm512_set1_epi16(0x3F)), twoStart);
        const __m512i pairs = _mm512_or_si512(lead, _mm512_slli_epi16(trail, 8));
        // The bytes kept: the lead of each unit taken, the trail of the two-byte ones.
        const __m512i kept = _mm512_mask_mov_epi16(_mm512_maskz_mov_epi16(taken, twoStart),
                                                   two & taken, _mm512_set1_epi16(int16_t(0x8080)));
        const __m512i packed = _mm512_maskz_compress_epi8(_mm512_movepi8_mask(kept), pairs);
        const unsigned size = take + unsigned(__builtin_popcount(two & taken));
        _mm512_mask_storeu_epi8(p, size >= 64 ? ~__mmask64(0) : (__mmask64(1) << size) - 1, packed);
        p += size;
        i += take;
        ends += __builtin_popcount(zero & taken);
        if (others)
            p = WriteUnitsNeedingWork(p, i, n, b);
    }
    terminators = ends;
    return p;
}
#endif

// The ways this processor can run, fastest first: the x86-64 baseline has no
// byte shuffle, no popcount and no wide registers, so each of those is
// chosen at run time.
const std::vector<CTsvCodec::RecordTextsWriter> g_recordTextsWriters = [] {
    std::vector<CTsvCodec::RecordTextsWriter> writers;
#if defined(ZORVIK_X86_KERNELS)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("popcnt"))
        writers.push_back(&WriteRecordTextsAvx512);
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt"))
        writers.push_back(&WriteRecordTextsAvx2);
    if (__builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt"))
        writers.push_back(&WriteRecordTextsSsse3);
#endif
    writers.push_back(&WriteRecordTextsPortable);
    return writers;
}();

const CTsvCodec::RecordTextsWriter g_writeRecordTexts = g_recordTextsWriters.front();

} // namespace

char* CTsvCodec::WriteEscapedUtf8(char* p, QStringView field) {
    const char16_t* s = field.utf16();
    for (qsizetype i = 0; i < field.size();)
        p = WriteUnit<false>(p, i, field.size(), [s](qsizetype k) { return s[k]; });
    return p;
}

char* CTsvCodec::WriteRecordTextsUtf8(char* p, const char* bytes, qsizetype units,
                                      qsizetype& terminators) {
    return g_writeRecordTexts(p, bytes, units, terminators);
}

const std::vector<CTsvCodec::RecordTextsWriter>& CTsvCodec::RecordTextsWriters() {
    return g_recordTextsWriters;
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
