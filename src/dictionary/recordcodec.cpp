/*
 * Turns texts into the stored bytes of a record and back. To read one, FindTexts first locates the
 * three terminators, and the caller then passes each piece without its terminator to DecodeText or
 * DecodeTextInto. The language matters only for 8-bit text; UTF-16 is handled byte by byte with
 * the low byte first, whatever the machine's own order.
 */
#include "recordcodec.h"

#include "fieldlanguage.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

QByteArray CRecordCodec::EncodeText(const QString& text, bool utf16,
                                    const CFieldLanguage& language) {
    QByteArray bytes;
    AppendText(bytes, text, utf16, language);
    return bytes;
}

void CRecordCodec::AppendText(QByteArray& out, QStringView text, bool utf16,
                              const CFieldLanguage& language) {
    if (!utf16) {
        out += language.FromUnicode(text.toString());
        out.append('\0');
        return;
    }
    const qsizetype start = out.size();
    // One extra unit makes room for the terminator, so "Ab" takes 6 bytes: 41 00 62 00 00 00. The
    // pointer is fetched after the resize because that may move the buffer.
    out.resize(start + 2 * (text.size() + 1));
    char* p = out.data() + start;
    const char16_t* units = text.utf16();
    // Without branches, so that the compiler can do many units at once.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = units[i] == 0 ? u' ' : units[i];
        p[2 * i] = static_cast<char>(unit & 0xFF);
        p[2 * i + 1] = static_cast<char>(unit >> 8);
    }
    p[2 * text.size()] = 0;
    p[2 * text.size() + 1] = 0;
}

// On false, the ends found so far are filled in and the others keep their old values, so the
// result must be checked first.
bool CRecordCodec::FindTexts(const char* data, qsizetype size, bool utf16,
                             std::array<qsizetype, 3>& ends) {
    int found = 0;
    if (utf16) {
        qsizetype p = 0;
#if defined(__SSE2__)
        // Eight units at a time, taking the terminators among them in order.
        for (; p + 16 <= size && found < 3; p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p));
            unsigned zeros = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, _mm_setzero_si128())));
            while (zeros != 0 && found < 3) {
                // If the third unit is zero, bits 4 and 5 are set: at is 4 and the text ends at p
                // + 6. Clearing both bits moves on to the next terminator.
                const int at = __builtin_ctz(zeros); // even: two bits for each unit
                ends[found++] = p + at + 2;
                zeros &= ~(3u << at);
            }
        }
        if (found == 3)
            return true;
#endif
        while (p + 1 < size && found < 3) {
            // Four units at a time while none of them is a terminator.
            if (p + 8 <= size) {
                uint64_t v;
                std::memcpy(&v, data + p, sizeof v);
                // A zero unit borrows and sets its top bit, while ~v masks out units that had that
                // bit already, such as 0x8001. A result of 0 therefore proves that none of the
                // four is zero.
                if (((v - 0x0001000100010001ULL) & ~v & 0x8000800080008000ULL) == 0) {
                    p += 8;
                    continue;
                }
            }
            // Ending at size - 1 keeps data[p + 1] inside the buffer, and an odd last byte is not
            // taken for a unit.
            const qsizetype stop = std::min(size - 1, p + 8);
            for (; p < stop && found < 3; p += 2) {
                if (data[p] == 0 && data[p + 1] == 0)
                    ends[found++] = p + 2;
            }
        }
    } else {
        // The bytes "ab", 0, "c", 0, 0 give the ends 3, 5 and 6, the third text being empty.
        for (qsizetype p = 0; p < size && found < 3; ++p) {
            if (data[p] == 0)
                ends[found++] = p + 1;
        }
    }
    return found == 3;
}

QString CRecordCodec::DecodeText(const char* data, qsizetype length, bool utf16,
                                 const CFieldLanguage& language) {
    QString text;
    DecodeTextInto(text, data, length, utf16, language);
    return text;
}

void CRecordCodec::DecodeTextInto(QString& text, const char* data, qsizetype length, bool utf16,
                                  const CFieldLanguage& language) {
    if (!utf16) {
        text = language.ToUnicode(data, length);
        return;
    }
    // An odd last byte is dropped: 5 bytes give 2 units.
    text.resize(length / 2);
    QChar* out = text.data();
    for (qsizetype i = 0; i < length / 2; ++i)
        out[i] = QChar(static_cast<char16_t>(static_cast<uint8_t>(data[2 * i]) |
                                             (static_cast<uint8_t>(data[2 * i + 1]) << 8)));
}
