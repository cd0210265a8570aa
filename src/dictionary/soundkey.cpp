/*
 * Turns a text into the 8-bit key of its clip. Of converts the text with the field's language,
 * puts the record number in place of a blank result, normalizes, and cuts to the length limit
 * last, so the limit applies to the finished key.
 */
#include "soundkey.h"

#include "fieldlanguage.h"

#include <algorithm>

namespace {

QByteArray Convert(const QString& text, const CFieldLanguage& language)
{
    const qsizetype capacity = std::min<qsizetype>(text.size(), CSoundKey::kMaxLength);
    return language.FromUnicode(text, capacity);
}

bool IsBlank(const QByteArray& bytes)
{
    // all_of is true for an empty array, so an empty text counts as blank.
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return c == ' '; });
}

} // namespace

QByteArray CSoundKey::Of(const QString& text, const CFieldLanguage& language, int recordIndex)
{
    QByteArray key = Convert(text, language);
    if (IsBlank(key))
        key = Convert(QString::number(qint64(recordIndex) + 1), language);
    // "Don't (x) go" loses "(x)", becomes "DON_T__GO" and collapses to "DON_T_GO".
    key = Normalize(std::move(key));
    if (key.size() > kMaxLength)
        key.truncate(kMaxLength);
    return key;
}

QByteArray CSoundKey::Normalize(QByteArray key)
{
    // Parenthesised parts: the first "(" up to the first ")" after it goes; a
    // "(" without a ")" after it becomes a space.
    for (qsizetype open = key.indexOf('('); open >= 0; open = key.indexOf('(')) {
        // Nesting is not tracked: "a(b(c)d)e" loses "(b(c)" and leaves "ad)e".
        const qsizetype close = key.indexOf(')', open + 1);
        if (close >= 0)
            key.remove(open, close - open + 1);
        else
            key[open] = ' ';
    }

    qsizetype begin = 0;
    qsizetype end = key.size();
    while (begin < end && key[begin] == ' ')
        ++begin;
    while (end > begin && key[end - 1] == ' ')
        --end;
    key = key.mid(begin, end - begin);

    for (char& c : key) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c == ' ' || c == '/' || c == '\'')
            c = '_';
    }

    QByteArray collapsed;
    collapsed.reserve(key.size());
    for (char c : std::as_const(key)) {
        if (c == '_' && !collapsed.isEmpty() && collapsed.back() == '_')
            continue;
        collapsed.append(c);
    }
    return collapsed;
}
