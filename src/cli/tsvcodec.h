#pragma once

#include <QString>
#include <QStringList>

// Fields of the tab-separated exchange format: inside a field, backslash, tab,
// LF, CR and U+0000 are written as \\ \t \n \r \0.
class CTsvCodec {
public:
    static QString Escape(const QString& field);
    // False when the field holds a backslash that starts no known escape.
    static bool Unescape(QStringView field, QString& out);
    // Splits one line (without its line end) at its tabs.
    static QStringList SplitLine(const QString& line) { return line.split(u'\t'); }
    // The same without copies: the first max columns go to columns (those the
    // line does not have are empty); returns how many columns the line has.
    static qsizetype SplitLine(QStringView line, QStringView* columns, qsizetype max);
};
