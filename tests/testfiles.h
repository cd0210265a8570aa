#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Whole files for tests: what a file holds ("<missing>" when it cannot be
// read, so that it never equals expected bytes), writing one, and the UTF-16
// little-endian bytes of a text, bare or as a file with its byte order mark.

inline QByteArray FileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray Utf16Le(const QString& text) {
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

inline QByteArray Utf16File(const QString& text) {
    return QByteArray("\xFF\xFE", 2) + Utf16Le(text);
}
