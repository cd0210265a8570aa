#pragma once

#include <QString>
#include <QStringList>

// Fields of the tab-separated exchange format: inside a field, backslash, tab,
// LF, CR and U+0000 are written as \\ \t \n \r \0.
class CTsvCodec {
public:
    static QString Escape(const QString& field);
    // False when the field holds a backslash that starts no known escape.
    static bool Unescape(const QString& field, QString& out);
    // Splits one line (without its line end) at its tabs.
    static QStringList SplitLine(const QString& line) { return line.split(u'\t'); }
};
