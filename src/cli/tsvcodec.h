#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// Fields of the tab-separated exchange format: inside a field, backslash, tab,
// LF, CR and U+0000 are written as \\ \t \n \r \0.
class CTsvCodec {
public:
    static QString Escape(const QString& field);
    // Appends the field, escaped, to out.
    static void AppendEscaped(QString& out, QStringView field);
    // Appends the field, escaped, to out in UTF-8: the bytes of
    // AppendEscaped(...).toUtf8() without the copy in between.
    static void AppendEscapedUtf8(QByteArray& out, QStringView field);
    // The same written at p, which has room for MaxEscapedUtf8(field.size())
    // bytes; returns the end of what it wrote.
    static char* WriteEscapedUtf8(char* p, QStringView field);
    // The same for a text given as UTF-16 little-endian bytes (units of them).
    static char* WriteEscapedUtf8FromUtf16Le(char* p, const char* bytes, qsizetype units);
    // At most three bytes for each UTF-16 unit (a pair of them takes four).
    static constexpr qsizetype MaxEscapedUtf8(qsizetype units) { return 3 * units; }
    // False when the field holds a backslash that starts no known escape.
    static bool Unescape(QStringView field, QString& out);
    // Splits one line (without its line end) at its tabs.
    static QStringList SplitLine(const QString& line) { return line.split(u'\t'); }
    // The same without copies: the first max columns go to columns (those the
    // line does not have are empty); returns how many columns the line has.
    static qsizetype SplitLine(QStringView line, QStringView* columns, qsizetype max);
    // What a column holds, found while splitting: a backslash, a U+0000.
    enum Mark : uint8_t { kBackslash = 1, kNul = 2 };
    // SplitLine in one pass that also marks, for each of the first max columns,
    // whether it holds a backslash or a U+0000 (marks has room for max).
    static qsizetype SplitLine(QStringView line, QStringView* columns, uint8_t* marks,
                               qsizetype max);
};
