#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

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
    // units of UTF-16 little-endian text at once, a record's three texts with
    // their terminators: each U+0000 is a terminator and becomes a tab, and
    // terminators is set to how many there were. p has room for
    // MaxEscapedUtf8(units) bytes; those past the end of what it writes may
    // change.
    static char* WriteRecordTextsUtf8(char* p, const char* bytes, qsizetype units,
                                      qsizetype& terminators);
    // Every way of doing the same that this processor can run, the one used
    // first and one that takes unit by unit last: they write the same bytes.
    using RecordTextsWriter = char* (*)(char* p, const char* bytes, qsizetype units,
                                        qsizetype& terminators);
    static const std::vector<RecordTextsWriter>& RecordTextsWriters();
    // At most three bytes for each UTF-16 unit (a pair of them takes four).
    static constexpr qsizetype MaxEscapedUtf8(qsizetype units) { return 3 * units; }
    // False when the field holds a backslash that starts no known escape.
    static bool Unescape(QStringView field, QString& out);
    // What a column holds, found while splitting: a backslash, a U+0000.
    enum Mark : uint8_t { kBackslash = 1, kNul = 2 };
    // Splits one line (without its line end) at its tabs without copies: the
    // first max columns go to columns (those the line does not have are empty)
    // and marks tells, for each of them, whether it holds a backslash or a
    // U+0000; returns how many columns the line has.
    static qsizetype SplitLine(QStringView line, QStringView* columns, uint8_t* marks,
                               qsizetype max);

    // Finds the end of the line at the start of text (its line feed, or size
    // when it has none) and the tabs in it: returns the end, sets count to the
    // number of tabs and puts the positions of the first max of them in tabs.
    static qsizetype FindLineAndTabs(const char* text, qsizetype size, qsizetype* tabs,
                                     qsizetype max, qsizetype& count);
    // Decodes one column (size bytes of UTF-8 with escapes) as UTF-16
    // little-endian at out, which has room for 2 * size + 32 bytes; returns the
    // end of what it wrote. Only what needs no report is taken: null when the
    // column is not well-formed UTF-8, holds an unknown or unfinished escape,
    // a U+0000 (raw or escaped) or a noncharacter. readable (at least size) bytes
    // at text may be read.
    static char* WriteUtf16LeFromEscapedUtf8(char* out, const char* text, qsizetype size,
                                             qsizetype readable);
};
