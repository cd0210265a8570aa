#pragma once

#include <QByteArray>
#include <QString>
#include <array>

class CFieldLanguage;

// The bytes of a record: three terminated texts (8-bit through the field's
// table, or UTF-16 little-endian) followed by the category and points bytes.
class CRecordCodec {
public:
    // One text with its terminator. A U+0000 inside a UTF-16 text would end the
    // text early and shift every later field, so it is stored as a space.
    static QByteArray EncodeText(const QString& text, bool utf16, const CFieldLanguage& language);
    // The same, appended to out.
    static void AppendText(QByteArray& out, QStringView text, bool utf16,
                           const CFieldLanguage& language);

    // Finds the ends of the three terminated texts at the start of data (each end
    // is the position just after its terminator). False when three terminators
    // are not there.
    static bool FindTexts(const char* data, qsizetype size, bool utf16,
                          std::array<qsizetype, 3>& ends);

    // One text without its terminator.
    static QString DecodeText(const char* data, qsizetype length, bool utf16,
                              const CFieldLanguage& language);
    // The same into out, reusing its memory when it is not shared.
    static void DecodeTextInto(QString& out, const char* data, qsizetype length, bool utf16,
                               const CFieldLanguage& language);
};
