#include "tsvcodec.h"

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

// Escapes and encodes n UTF-16 units, unit(i) giving each, as UTF-8 at p.
template <typename Unit> char* WriteEscaped(char* p, qsizetype n, Unit unit) {
    for (qsizetype i = 0; i < n;) {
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

} // namespace

char* CTsvCodec::WriteEscapedUtf8(char* p, QStringView field) {
    const char16_t* s = field.utf16();
    return WriteEscaped(p, field.size(), [s](qsizetype i) { return s[i]; });
}

char* CTsvCodec::WriteEscapedUtf8FromUtf16Le(char* p, const char* bytes, qsizetype units) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return WriteEscaped(p, units,
                        [b](qsizetype i) { return char16_t(b[2 * i] | (b[2 * i + 1] << 8)); });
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

qsizetype CTsvCodec::SplitLine(QStringView line, QStringView* columns, qsizetype max) {
    qsizetype count = 0;
    qsizetype start = 0;
    for (;;) {
        qsizetype tab = line.indexOf(u'\t', start);
        const qsizetype end = tab < 0 ? line.size() : tab;
        if (count < max)
            columns[count] = line.sliced(start, end - start);
        ++count;
        if (tab < 0)
            break;
        start = tab + 1;
    }
    for (qsizetype c = count; c < max; ++c)
        columns[c] = QStringView();
    return count;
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
