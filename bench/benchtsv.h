#pragma once

#include <QByteArray>

// Tab-separated lines as zorvik-dict import reads them: a word, phonetics,
// a translation with non-ASCII letters, one of 50 categories and points.
inline QByteArray BenchTsv(int records) {
    QByteArray tsv;
    for (int i = 0; i < records; ++i)
        tsv += "word " + QByteArray::number(i) +
               "\tw\xc9\x9c\xcb\x90"
               "d\t\xc3\x9c"
               "bersetzung " +
               QByteArray::number(i) + " (Beispiel)\tgroup " + QByteArray::number(i % 50) + "\t" +
               QByteArray::number(i % 256) + "\n";
    return tsv;
}
