#pragma once

#include <QByteArray>
#include <QString>

class CFieldLanguage;

// The sound key of a text: the 8-bit name under which the text's clip is
// stored in a sound pack. Derived from the text alone, so a record needs no
// reference to its clip.
class CSoundKey {
public:
    // Longest key an index entry can hold (one length byte).
    static constexpr int kMaxLength = 255;

    // The key of text in a field with the given language; recordIndex is the
    // index of the current record, whose number (index + 1) is the key of a
    // text that is empty or all spaces. The result is upper case for a..z and
    // at most kMaxLength bytes.
    static QByteArray Of(const QString& text, const CFieldLanguage& language, int recordIndex);

    // Steps 3 to 6 of the derivation on an 8-bit text: parenthesised parts
    // removed, trimmed, a..z upper-cased, space, '/' and '\'' turned into '_',
    // runs of '_' collapsed.
    static QByteArray Normalize(QByteArray key);
};
