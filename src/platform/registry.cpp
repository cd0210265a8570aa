/*
 * Keeps a tree of keys and typed values in memory and stores it as a text file in the registry
 * editor's format. Loading runs the file's bytes through DecodeText and ParseText, which rebuild
 * the tree; saving walks it with Key::Write and encodes the result in ToBytes. Changes set
 * m_changed, and Flush writes the file only when that flag is set. Lookups ignore case, while the
 * spelling a name was created with is kept. Value data is held as raw bytes, strings among them as
 * little-endian UTF-16 with a terminating NUL.
 */
#include "registry.h"

#include "smallfilereader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QtEndian>
#include <cerrno>
#include <iterator>
#include <list>

namespace {

const char* const kRootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                  "HKEY_USERS", "HKEY_CURRENT_CONFIG"};
constexpr int kRootCount = int(sizeof(kRootNames) / sizeof(kRootNames[0]));

const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");

// Lines of hex data are wrapped at about this width, as the registry editor does.
constexpr qsizetype kHexLineWidth = 76;

// Both indexes are keyed by this form, so insertions and lookups must go through it alike; the
// entry itself keeps the name as given.
QString Fold(const QString& name) {
    return name.toCaseFolded();
}

// The file is parsed line by line, so a line break inside a name or quoted text would cut its
// entry in two.
bool HasLineBreak(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

// The backslash separates the parts of a path, so it cannot occur in a name. Refusing the empty
// name also refuses paths with a doubled or trailing backslash.
bool ValidKeyName(const QString& name) {
    return !name.isEmpty() && name.size() <= CRegistry::kMaxKeyNameLength &&
           !name.contains(u'\\') && !HasLineBreak(name);
}

// Unlike a key name, a value name may be empty: that is the key's default value, written as @ in
// the file.
bool ValidValueName(const QString& name) {
    return name.size() <= CRegistry::kMaxValueNameLength && !HasLineBreak(name);
}

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// 1 to maxDigits hex digits and nothing else.
bool ParseHexNumber(QStringView text, int maxDigits, uint32_t& value) {
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    value = 0;
    for (QChar c : text) {
        const int d = HexDigit(c);
        if (d < 0)
            return false;
        // Callers allow at most 8 digits, which just fill the 32 bits. "1f" gives 1, then 1 * 16 +
        // 15 = 31.
        value = (value << 4) | uint32_t(d);
    }
    return true;
}

// Comma-separated bytes of one or two hex digits each; a trailing comma is allowed.
bool ParseHexBytes(QStringView text, QByteArray& data) {
    data.clear();
    // An empty list is valid data of zero bytes; WriteValue produces one for a value without data.
    if (text.trimmed().isEmpty())
        return true;
    const auto items = text.split(u',');
    data.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QStringView item = items[i].trimmed();
        // "01,02," splits into "01", "02" and an empty last item, which is dropped. An empty item
        // elsewhere, as in "01,,02", fails in ParseHexNumber.
        if (item.isEmpty() && i == items.size() - 1 && i > 0)
            break;
        uint32_t byte = 0;
        if (!ParseHexNumber(item, 2, byte))
            return false;
        data.append(char(byte));
    }
    return true;
}

// Reads a quoted text starting at text[start] == '"' with \\ and \" escapes.
// Returns the index after the closing quote, or -1 when it is not closed.
qsizetype ParseQuoted(QStringView text, qsizetype start, QString& out) {
    out.clear();
    for (qsizetype i = start + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            return i + 1;
        // Only a backslash or a quote can be escaped; before any other character the backslash is
        // kept as ordinary text.
        if (c == u'\\' && i + 1 < text.size() && (text[i + 1] == u'\\' || text[i + 1] == u'"')) {
            out += text[++i];
            continue;
        }
        out += c;
    }
    return -1;
}

// The inverse of ParseQuoted: a"b becomes "a\"b", quotes included.
QString Quote(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        out += c;
    }
    out += u'"';
    return out;
}

// Decodes the file's text: UTF-16 when it has a byte-order mark (or looks like
// UTF-16LE without one), UTF-8, and Latin-1 for anything that is not UTF-8.
QString DecodeText(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    auto utf16 = [&](qsizetype from, bool bigEndian) {
        // An odd byte at the end does not make a full unit and is left out.
        const qsizetype units = (n - from) / 2;
        QString text(units, Qt::Uninitialized);
        QChar* out = text.data();
        for (qsizetype i = 0; i < units; ++i) {
            const uchar* u = p + from + 2 * i;
            out[i] = QChar(bigEndian ? qFromBigEndian<quint16>(u) : qFromLittleEndian<quint16>(u));
        }
        return text;
    };
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE)
        return utf16(2, false);
    if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF)
        return utf16(2, true);
    // Without a mark, a non-zero byte followed by a zero one is taken as a little-endian ASCII
    // character, such as 5B 00 for an opening bracket.
    if (n >= 2 && p[0] != 0 && p[1] == 0)
        return utf16(0, false);
    QByteArrayView body(bytes);
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        body = body.sliced(3);
    // The mark was cut off above, so the flag keeps the decoder from swallowing a second U+FEFF
    // that belongs to the text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(body);
    // The error state is known only after the conversion to QString above has run the decoder.
    // Latin-1 maps each byte to one character, so this fallback cannot fail.
    if (decoder.hasError())
        return QString::fromLatin1(body);
    return text;
}

// True when a REG_SZ value can be written as "text" and read back to the same
// bytes: UTF-16 with one terminating NUL, no other NUL, no line break and no
// unpaired surrogate.
bool AsPlainText(const QByteArray& data, QString& text) {
    if (data.size() < 2 || data.size() % 2 != 0 || data.at(data.size() - 1) != 0 ||
        data.at(data.size() - 2) != 0)
        return false;
    text = CRegistry::StringFromBytes(data);
    // StringFromBytes stops at the first NUL, so the size shows whether another one lies inside.
    // "ab" takes (2 + 1) * 2 = 6 bytes and passes; a, NUL, b, NUL takes 8 but reads back as one
    // character, and 4 differs from 8.
    return (text.size() + 1) * 2 == data.size() && !HasLineBreak(text) &&
           QStringView(text).isValidUtf16();
}

} // namespace

// One key with its values and, through the list of subkeys, the whole subtree beneath it; erasing
// a key therefore removes everything below it.
struct CRegistry::Key {
    struct Value {
        QString name;
        uint32_t type = 0;
        QByteArray data;
        bool operator==(const Value&) const = default;
    };

    // Lists keep the order of creation and let any entry go in constant time;
    // the indexes find entries by their case-folded names.
    QString name;
    std::list<Value> values;
    // List iterators stay valid while other entries come and go, which is what lets the index hold
    // them. Each insertion or removal must update list and index together, and a Key must not be
    // copied, because the copied index would still point into the source's lists.
    QHash<QString, std::list<Value>::iterator> valueIndex;
    std::list<Key> subkeys;
    QHash<QString, std::list<Key>::iterator> subkeyIndex;

    Key* Child(const QString& childName) const {
        const auto it = subkeyIndex.constFind(Fold(childName));
        return it == subkeyIndex.cend() ? nullptr : &**it;
    }

    // Does not look for an existing child of that name, so the caller must have checked with Child
    // first, as MakeKey does. The returned pointer stays valid when siblings are added later.
    Key* AddChild(const QString& childName) {
        subkeys.emplace_back();
        subkeys.back().name = childName;
        subkeyIndex.insert(Fold(childName), std::prev(subkeys.end()));
        return &subkeys.back();
    }

    bool RemoveChild(const QString& childName) {
        const auto it = subkeyIndex.find(Fold(childName));
        if (it == subkeyIndex.end())
            return false;
        // The list entry is reached through the index entry, so it has to go first.
        subkeys.erase(*it);
        subkeyIndex.erase(it);
        return true;
    }

    const Value* FindValue(const QString& valueName) const {
        const auto it = valueIndex.constFind(Fold(valueName));
        return it == valueIndex.cend() ? nullptr : &**it;
    }

    // True when anything changed.
    bool Set(const QString& valueName, uint32_t type, const QByteArray& data) {
        // An existing value keeps its place in the list and the spelling of its name; only type
        // and data are replaced. Equal data returns false, so that writing the same setting again
        // does not mark the registry as changed.
        const QString folded = Fold(valueName);
        const auto it = valueIndex.constFind(folded);
        if (it != valueIndex.cend()) {
            Value& value = **it;
            if (value.type == type && value.data == data)
                return false;
            value.type = type;
            value.data = data;
            return true;
        }
        values.push_back(Value{valueName, type, data});
        valueIndex.insert(folded, std::prev(values.end()));
        return true;
    }

    bool Remove(const QString& valueName) {
        const auto it = valueIndex.find(Fold(valueName));
        if (it == valueIndex.end())
            return false;
        values.erase(*it);
        valueIndex.erase(it);
        return true;
    }

    // Compares names with their case and both lists in order, so two keys with the same values
    // created in a different order are not equal.
    bool SameAs(const Key& other) const {
        if (name != other.name || values != other.values || subkeys.size() != other.subkeys.size())
            return false;
        for (auto a = subkeys.begin(), b = other.subkeys.begin(); a != subkeys.end(); ++a, ++b) {
            if (!a->SameAs(*b))
                return false;
        }
        return true;
    }

    void Write(const QString& path, bool isRoot, QString& out) const {
        // A root without values gets no section of its own, since loading creates the roots
        // anyway. Other keys are written even when empty, or they would be lost on the next load.
        if (!isRoot || !values.empty()) {
            out += u'[' + path + QLatin1String("]\r\n");
            for (const Value& value : values)
                WriteValue(value, out);
            out += u"\r\n";
        }
        // Parents come before their children and siblings in list order, so reading the file back
        // restores the order of creation.
        for (const Key& child : subkeys)
            child.Write(path + u'\\' + child.name, false, out);
    }

    // Uses the readable text and dword forms only when the data fits them exactly. Anything else,
    // such as a dword that is not 4 bytes long, falls through to hex with its type, so that type
    // and bytes survive the round trip.
    static void WriteValue(const Value& value, QString& out) {
        QString line = value.name.isEmpty() ? QStringLiteral("@") : Quote(value.name);
        line += u'=';
        QString text;
        if (value.type == kSz && AsPlainText(value.data, text)) {
            out += line + Quote(text) + QLatin1String("\r\n");
            return;
        }
        if (value.type == kDword && value.data.size() == 4) {
            const uint32_t dword =
                qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(value.data.constData()));
            // Padded to eight digits: 10 is written as dword:0000000a.
            out += line + QStringLiteral("dword:%1\r\n").arg(dword, 8, 16, QLatin1Char('0'));
            return;
        }
        if (value.type == kBinary)
            line += QStringLiteral("hex:");
        else
            line += QStringLiteral("hex(%1):").arg(value.type, 0, 16);
        static const char16_t kDigits[] = u"0123456789abcdef";
        const qsizetype n = value.data.size();
        for (qsizetype i = 0; i < n; ++i) {
            const uchar byte = uchar(value.data[i]);
            line += QChar(kDigits[byte >> 4]);
            line += QChar(kDigits[byte & 0xF]);
            // Lines are broken only after a comma, so a byte is not split, and ParseText joins
            // them again at the backslash. A continuation line starts with two spaces and gains 3
            // characters a byte: after 25 bytes it has 77, reaches the width and is ended by the
            // backslash as the 78th.
            if (i + 1 < n) {
                line += u',';
                if (line.size() >= kHexLineWidth) {
                    out += line + QLatin1String("\\\r\n");
                    line = QStringLiteral("  ");
                }
            }
        }
        out += line + QLatin1String("\r\n");
    }
};

CRegistry::CRegistry(const QString& filePath) : m_filePath(filePath) {
    Clear();
}

CRegistry::~CRegistry() = default;

QString CRegistry::DefaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zorvik/registry.reg");
}

// Rebuilds the roots in the order of kRootNames, on which operator== relies. Key pointers obtained
// earlier are invalid afterwards.
void CRegistry::Clear() {
    m_roots.clear();
    for (int i = 0; i < kRootCount; ++i) {
        m_roots.push_back(std::make_unique<Key>());
        m_roots.back()->name = QString::fromLatin1(kRootNames[i]);
    }
}

// Splits a path into its root and key names, and fails on an unknown root or an invalid name. The
// root is matched in any case and replaced by its standard spelling: hkey_users\A gives HKEY_USERS
// and A.
bool CRegistry::SplitPath(const QString& path, QStringList& parts) {
    parts = path.split(u'\\');
    // The extra part is the root, which does not count towards the depth. The limit also bounds
    // the recursion in Write and SameAs.
    if (parts.size() > kMaxKeyDepth + 1)
        return false;
    bool rootFound = false;
    for (int i = 0; i < kRootCount; ++i) {
        if (parts[0].compare(QLatin1String(kRootNames[i]), Qt::CaseInsensitive) == 0) {
            parts[0] = QString::fromLatin1(kRootNames[i]);
            rootFound = true;
            break;
        }
    }
    if (!rootFound)
        return false;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (!ValidKeyName(parts[i]))
            return false;
    }
    return true;
}

// Returns null for an invalid path as well as for a missing key. The key stays owned by the tree,
// so the pointer must not outlive the key's removal or Clear.
CRegistry::Key* CRegistry::FindKey(const QString& path) const {
    QStringList parts;
    if (!SplitPath(path, parts))
        return nullptr;
    Key* key = nullptr;
    for (const auto& root : m_roots) {
        // An exact comparison is enough, because SplitPath has already put the root into its
        // standard spelling.
        if (root->name == parts[0])
            key = root.get();
    }
    for (qsizetype i = 1; key && i < parts.size(); ++i)
        key = key->Child(parts[i]);
    return key;
}

// Creates whatever levels are missing on the way down and returns the last one. The parts must
// come from SplitPath, which has checked the names; keys that already exist leave m_changed alone.
CRegistry::Key* CRegistry::MakeKey(const QStringList& parts) {
    Key* key = nullptr;
    for (const auto& root : m_roots) {
        if (root->name == parts[0])
            key = root.get();
    }
    for (qsizetype i = 1; key && i < parts.size(); ++i) {
        Key* child = key->Child(parts[i]);
        if (!child) {
            child = key->AddChild(parts[i]);
            m_changed = true;
        }
        key = child;
    }
    return key;
}

bool CRegistry::Load() {
    // The old content goes before the file is read, so a failed load leaves just the empty roots.
    Clear();
    m_changed = false;
    QByteArray bytes;
    CFileFailure failure;
    if (!CSmallFileReader::Read(m_filePath, kMaxFileSize, bytes, failure)) {
        // No file, or no folder for it: a first start.
        if (failure.cause == CFileFailure::Cause::System &&
            (failure.error == ENOENT || failure.error == ENOTDIR))
            return true;
        m_failure = failure;
        return false;
    }
    // Parsing skips lines it does not understand and reports no error, so a file that could be
    // read counts as loaded.
    LoadFromBytes(bytes);
    return true;
}

CLoadReport CRegistry::LoadLearnerFile() {
    CLoadReport report;
    // A missing file also counts as loaded, so a first start returns a blank report; only a real
    // read failure passes the file to KeepAside.
    if (Load())
        return report;
    report.unreadable = true;
    report.readFailure = m_failure;
    report.keptAs = CFileFailure::KeepAside(m_filePath);
    return report;
}

void CRegistry::LoadFromBytes(const QByteArray& bytes) {
    Clear();
    ParseText(DecodeText(bytes));
    // Parsing creates keys through MakeKey, which sets the flag; left set, it would make the next
    // Flush rewrite the file just read.
    m_changed = false;
}

// Reads the text line by line, with current as the key that value lines apply to. Lines that fit
// no form are skipped one at a time, so a damaged entry does not cost the rest. The format's
// header line is not checked; it is passed over like other unknown lines.
void CRegistry::ParseText(const QString& text) {
    Key* current = nullptr;
    QString logical;
    bool continued = false;
    const auto lines = QStringView(text).split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // Trimming also removes the carriage return left by splitting at line feeds, and the
        // indent of continuation lines.
        if (continued)
            logical += lines[n].trimmed();
        else
            logical = lines[n].trimmed().toString();
        // A line ending in a backslash goes on in the next one (wrapped hex data).
        continued = logical.endsWith(u'\\') && !logical.startsWith(u'[') &&
                    !logical.startsWith(u';') && n + 1 < lines.size();
        // On the last line a trailing backslash has nothing to join, so that line is processed as
        // it stands.
        if (continued) {
            logical.chop(1);
            continue;
        }
        const QString line = logical.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;

        if (line.startsWith(u'[')) {
            // Reset before the header is checked, so values below a malformed or deleting header
            // are dropped instead of landing in the previous key.
            current = nullptr;
            if (!line.endsWith(u']') || line.size() < 2)
                continue;
            const bool remove = line.size() > 2 && line[1] == u'-';
            // Cuts off the brackets and the minus sign: [-HKEY_USERS\A] has 15 characters, and the
            // 12 from index 2 are the path.
            const QString path = line.mid(remove ? 2 : 1, line.size() - (remove ? 3 : 2));
            QStringList parts;
            if (!SplitPath(path, parts))
                continue;
            if (remove) {
                // A path of one part is a root, and roots are not removed.
                if (parts.size() > 1) {
                    const QString last = parts.takeLast();
                    if (Key* parent = FindKey(parts.join(u'\\')))
                        parent->RemoveChild(last);
                }
                continue;
            }
            current = MakeKey(parts);
            continue;
        }

        if (!current || (line[0] != u'"' && line[0] != u'@'))
            continue;
        QString name;
        // Right for @, which is one character and leaves the name empty; a quoted name moves it
        // past the closing quote.
        qsizetype pos = 1;
        if (line[0] == u'"') {
            pos = ParseQuoted(line, 0, name);
            if (pos < 0)
                continue;
        }
        if (!ValidValueName(name))
            continue;
        const QStringView rest = QStringView(line).mid(pos).trimmed();
        if (!rest.startsWith(u'='))
            continue;
        const QStringView data = rest.mid(1).trimmed();
        // A bare minus sign deletes the value, just as one after the opening bracket deletes a
        // key.
        if (data == u"-") {
            current->Remove(name);
            continue;
        }
        if (data.startsWith(u'"')) {
            QString value;
            const qsizetype end = ParseQuoted(data, 0, value);
            // Text after the closing quote rejects the whole line.
            if (end < 0 || !data.mid(end).trimmed().isEmpty())
                continue;
            current->Set(name, kSz, StringBytes(value));
            continue;
        }
        if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
            uint32_t dword = 0;
            if (!ParseHexNumber(data.mid(6).trimmed(), 8, dword))
                continue;
            QByteArray bytes(4, '\0');
            // Stored little-endian whatever the machine: dword:1f becomes the bytes 1f 00 00 00.
            qToLittleEndian<quint32>(dword, bytes.data());
            current->Set(name, kDword, bytes);
            continue;
        }
        if (!data.startsWith(u"hex", Qt::CaseInsensitive))
            continue;
        // Plain hex: means binary; a number in parentheses, itself in hex, names another type, so
        // hex(b): gives type 11.
        uint32_t type = kBinary;
        QStringView list = data.mid(3).trimmed();
        if (list.startsWith(u'(')) {
            const qsizetype close = list.indexOf(u')');
            if (close < 0 || !ParseHexNumber(list.mid(1, close - 1), 8, type))
                continue;
            list = list.mid(close + 1).trimmed();
        }
        if (!list.startsWith(u':'))
            continue;
        QByteArray bytes;
        if (!ParseHexBytes(list.mid(1), bytes))
            continue;
        current->Set(name, type, bytes);
    }
}

QByteArray CRegistry::ToBytes() const {
    QString text = kHeader + QLatin1String("\r\n\r\n");
    for (const auto& root : m_roots)
        root->Write(root->name, true, text);
    // Two bytes for the mark and two for each UTF-16 unit. A registry without keys or values has
    // just the 36-character header and two line ends, so 2 + 40 * 2 = 82 bytes.
    QByteArray bytes(2 + text.size() * 2, Qt::Uninitialized);
    bytes[0] = char(0xFF);
    bytes[1] = char(0xFE);
    char* out = bytes.data() + 2;
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i].unicode(), out + 2 * i);
    return bytes;
}

// Returns false so that Save can record the failure and leave in one statement.
bool CRegistry::SaveFailed(int error) {
    m_failure = CFileFailure::FromErrno(m_filePath, error);
    return false;
}

bool CRegistry::Save() {
    // Reset first, so that the outcome of an earlier save is not mistaken for this one's.
    m_lastSave = CFileSaver::Outcome();
    if (m_readOnly)
        return SaveFailed(EROFS);
    const QFileInfo info(m_filePath);
    m_lastSave.path = m_filePath;
    if (!QDir().mkpath(info.absolutePath())) {
        m_lastSave.step = CFileSaver::Step::Create;
        // mkpath fails with EEXIST when a file stands where a folder should be.
        m_lastSave.error = errno == EEXIST ? ENOTDIR : (errno ? errno : EACCES);
        return SaveFailed(m_lastSave.error);
    }
    m_lastSave = CFileSaver::Save(m_filePath, ToBytes(), m_io);
    if (!m_lastSave.Ok())
        return SaveFailed(m_lastSave.error);
    // Cleared only after a successful save; after a failure the flag stays as it was, so a pending
    // change is tried again by the next Flush.
    m_changed = false;
    return true;
}

bool CRegistry::Flush() {
    return !m_changed || Save();
}

// Creates missing parents too, and also returns true when the key already exists.
bool CRegistry::CreateKey(const QString& path) {
    QStringList parts;
    if (m_readOnly || !SplitPath(path, parts))
        return false;
    return MakeKey(parts) != nullptr;
}

bool CRegistry::KeyExists(const QString& path) const {
    return FindKey(path) != nullptr;
}

bool CRegistry::DeleteKey(const QString& path) {
    QStringList parts;
    // A path of one part is a root, which cannot be deleted.
    if (m_readOnly || !SplitPath(path, parts) || parts.size() < 2)
        return false;
    // Taking off the last part leaves the parent's path: for HKEY_USERS\A\B the child B is removed
    // from HKEY_USERS\A, with everything below it.
    const QString name = parts.takeLast();
    Key* parent = FindKey(parts.join(u'\\'));
    if (!parent || !parent->RemoveChild(name))
        return false;
    m_changed = true;
    return true;
}

// Lists direct children only, in order of creation. A missing key gives the same empty list as one
// without children.
QStringList CRegistry::SubKeys(const QString& path) const {
    QStringList names;
    if (const Key* key = FindKey(path)) {
        for (const auto& child : key->subkeys)
            names.append(child.name);
    }
    return names;
}

// On failure type and data are left untouched.
bool CRegistry::QueryValue(const QString& key, const QString& name, uint32_t& type,
                           QByteArray& data) const {
    const Key* k = FindKey(key);
    const Key::Value* value = k ? k->FindValue(name) : nullptr;
    if (!value)
        return false;
    type = value->type;
    data = value->data;
    return true;
}

// The key must exist already, as it is not created here. Setting what is already stored succeeds
// without marking a change.
bool CRegistry::SetValue(const QString& key, const QString& name, uint32_t type,
                         const QByteArray& data) {
    Key* k = m_readOnly || !ValidValueName(name) ? nullptr : FindKey(key);
    if (!k)
        return false;
    if (k->Set(name, type, data))
        m_changed = true;
    return true;
}

bool CRegistry::DeleteValue(const QString& key, const QString& name) {
    Key* k = m_readOnly ? nullptr : FindKey(key);
    if (!k || !k->Remove(name))
        return false;
    m_changed = true;
    return true;
}

// The default value appears as an empty name.
QStringList CRegistry::ValueNames(const QString& key) const {
    QStringList names;
    if (const Key* k = FindKey(key)) {
        for (const auto& value : k->values)
            names.append(value.name);
    }
    return names;
}

bool CRegistry::SetString(const QString& key, const QString& name, const QString& text) {
    return SetValue(key, name, kSz, StringBytes(text));
}

// Does not check the type: the data of any value is read as UTF-16 up to the first NUL.
bool CRegistry::QueryString(const QString& key, const QString& name, QString& text) const {
    uint32_t type = 0;
    QByteArray data;
    if (!QueryValue(key, name, type, data))
        return false;
    text = StringFromBytes(data);
    return true;
}

QByteArray CRegistry::StringBytes(const QString& text) {
    // The zero fill supplies the terminating NUL: "ab" becomes 61 00 62 00 00 00, and empty text
    // two zero bytes.
    QByteArray bytes((text.size() + 1) * 2, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i].unicode(), bytes.data() + 2 * i);
    return bytes;
}

QString CRegistry::StringFromBytes(const QByteArray& data) {
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    // Rounds down, so an odd last byte is ignored. Data without a terminating NUL is read to its
    // end.
    const qsizetype units = data.size() / 2;
    QString text;
    text.reserve(units);
    for (qsizetype i = 0; i < units; ++i) {
        const quint16 unit = qFromLittleEndian<quint16>(p + 2 * i);
        if (unit == 0)
            break;
        text += QChar(unit);
    }
    return text;
}

// Compares contents alone, not file paths or pending changes. Roots are paired by index, which
// works because Clear creates them in a fixed order.
bool CRegistry::operator==(const CRegistry& other) const {
    for (size_t i = 0; i < m_roots.size(); ++i) {
        if (!m_roots[i]->SameAs(*other.m_roots[i]))
            return false;
    }
    return true;
}
