/*
 * Converts a dictionary's notes between the 8-bit file beside it and the Unicode text of an edit
 * box. Reading decodes line by line and ends each line with CR LF; saving splits at LF, encodes
 * each line and hands the finished bytes to CFileSaver. Both directions need the same
 * CFieldLanguage, and no state is kept between calls.
 */
#include "dictnotes.h"

#include "dictdatabase.h"
#include "fieldlanguage.h"

#include "filesaver.h"
#include <QFile>

QString CDictNotes::PathFor(const QString& dictionaryPath) {
    return CDictDatabase::Companion(dictionaryPath, "dsc");
}

QString CDictNotes::Read(const QString& path, const CFieldLanguage& language) {
    QFile file(path);
    QString text;
    if (!file.open(QIODevice::ReadOnly))
        return text;
    // Like reading with a line buffer of 1000 bytes: at most 999 bytes a line.
    char buffer[kLineBuffer];
    for (;;) {
        const qint64 got = file.readLine(buffer, sizeof buffer);
        // Zero or a negative count ends the loop, so a read error keeps the lines already decoded.
        if (got <= 0)
            break;
        qint64 length = got;
        if (length > 0 && buffer[length - 1] == '\n')
            --length;
        if (length > 0 && buffer[length - 1] == '\r')
            --length;
        text += language.ToUnicode(buffer, length);
        text += QStringLiteral("\r\n");
    }
    return text;
}

QString CDictNotes::Unkept(const QString& text, const CFieldLanguage& language) {
    QString unkept;
    // A text that comes back whole from the code page loses nothing.
    QString lines = text;
    // Line ends are structure that Save handles itself, so they are not tested against the code
    // page.
    lines.remove(u'\r');
    lines.remove(u'\n');
    if (language.ToUnicode(language.FromUnicode(lines)) == lines)
        return unkept;
    // Otherwise each character is tried on its own; a surrogate pair stays whole.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        qsizetype length = 1;
        if (lines[i].isHighSurrogate() && i + 1 < lines.size() && lines[i + 1].isLowSurrogate())
            length = 2;
        const QString character = lines.mid(i, length);
        // With the loop's own ++i this steps past both halves of a surrogate pair.
        i += length - 1;
        if (unkept.contains(character))
            continue;
        if (language.ToUnicode(language.FromUnicode(character)) != character)
            unkept += character;
    }
    return unkept;
}

bool CDictNotes::Write(const QString& path, const QString& text, const CFieldLanguage& language,
                       QString* error) {
    const CFileSaver::Outcome saved = Save(path, text, language);
    if (!saved.Ok() && error)
        *error = saved.Describe();
    return saved.Ok();
}

CFileSaver::Outcome CDictNotes::Save(const QString& path, const QString& text,
                                     const CFieldLanguage& language, CStorageIo* io) {
    QStringList lines = text.split(u'\n');
    QByteArray bytes;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const bool last = i + 1 == lines.size();
        // Text ending in a line end splits into one extra empty piece: "a\r\nb\r\n" gives "a", "b"
        // and "", saved as "a\nb\n". Empty text saves an empty file.
        if (line.isEmpty() && last)
            continue;
        QByteArray encoded = language.FromUnicode(line);
        // An LF byte left by the encoding would split the line at the next Read.
        encoded.replace('\n', QByteArray());
        bytes += encoded;
        bytes += '\n';
    }
    return CFileSaver::Save(path, bytes, io);
}
