/*
 * Exercises CRegistry, a tree of keys and typed values kept in a .reg text file, through changes,
 * saves and loads in a temporary folder. A typical test fills one CRegistry, saves it and reads
 * the file back through a second one on the same path, so the comparison rests on what reached the
 * disk and not on memory. Dump and FileText turn a registry and its file into text that can be
 * compared. The later tests cover failure: unreadable files, refused changes, saves that break off
 * and a full file system, where the old file and the unsaved changes must both survive.
 */
#include "registry.h"

#include "storage/savesweep.h"
#include "testfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// The same path form serves for lookups and, in the raw files below, between the brackets of a
// section header.
const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Zorvik");

// fromHex passes over characters that are not hex digits, so the blanks in inputs such as
// "410000004200 0000" only group the bytes.
QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// The file's text, decoded from UTF-16LE after the byte-order mark.
QString FileText(const QString& path) {
    // An unopenable file, one shorter than two bytes or one without the FF FE mark gives a null
    // string, so the contains() checks of the callers fail instead of matching wrongly decoded
    // text.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 2 || uchar(bytes[0]) != 0xFF || uchar(bytes[1]) != 0xFE)
        return QString();
    // The length counts 16-bit units after the two mark bytes: a file of 10 bytes gives (10 - 2) /
    // 2 = 4. The cast reads in the machine's own byte order, so it fits UTF-16LE on a
    // little-endian machine.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                              (bytes.size() - 2) / 2);
}

// Truncate keeps the tail of a longer earlier file from surviving. The file is closed when the
// function returns, so a caller can load it straight away.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// "name|type|hex" for every value of a key, in order, then "[name]" for each subkey.
QStringList Dump(const CRegistry& registry, const QString& key) {
    // A dword 2 named "b" becomes "b|4|02000000": type 4, then the bytes as stored, low byte
    // first. Subkeys are listed by name without their contents.
    QStringList lines;
    for (const QString& name : registry.ValueNames(key)) {
        uint32_t type = 0;
        QByteArray data;
        registry.QueryValue(key, name, type, data);
        // The markers are filled one after another, so a name that itself held "%2" would be
        // altered by the next arg(). The names dumped in these tests hold no such marker.
        lines.append(
            QStringLiteral("%1|%2|%3").arg(name).arg(type).arg(QString::fromLatin1(data.toHex())));
    }
    for (const QString& subkey : registry.SubKeys(key))
        lines.append(u'[' + subkey + u']');
    return lines;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own empty
// folder, which QTemporaryDir removes afterwards.
class RegistryTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Builds a path and creates nothing; a test that needs the file must write or save it first.
    QString Path(const QString& name = QStringLiteral("registry.reg")) const {
        return dir.filePath(name);
    }
};

// One row of the round-trip table. The data is the exact byte sequence to store, which need not
// suit the type: a dword of two bytes is a valid row.
struct TypedValue {
    const char* name;
    uint32_t type;
    QByteArray data;
};

TEST_F(RegistryTest, EveryTypeRoundTripsWithExactBytes) {
    // The rows go beyond well-formed data. A string may lack its terminator, hold a NUL inside, be
    // a single byte or contain half a surrogate pair (00d8 is the unit D800), and an unknown type
    // number must come back too. The row with the empty name is the key's default value. The order
    // of the rows matters, since it is compared after the reload.
    const std::vector<TypedValue> values = {
        {"text", CRegistry::kSz, CRegistry::StringBytes(QStringLiteral("Infbeg.wav"))},
        {"empty text", CRegistry::kSz, CRegistry::StringBytes(QString())},
        {"quotes \"and\" \\back\\", CRegistry::kSz,
         CRegistry::StringBytes(QStringLiteral("C:\\My \"Documents\"\\x.pdb"))},
        {"unicode", CRegistry::kSz, CRegistry::StringBytes(QStringLiteral("Словарь ÄÖ 日本"))},
        {"", CRegistry::kSz, CRegistry::StringBytes(QStringLiteral("default value"))},
        {"raw byte", CRegistry::kSz, Hex("02")},
        {"raw dword", CRegistry::kSz, Hex("05000000")},
        {"no bytes", CRegistry::kSz, QByteArray()},
        {"no terminator", CRegistry::kSz, Hex("41004200")},
        {"inner nul", CRegistry::kSz, Hex("410000004200 0000")},
        {"line break", CRegistry::kSz, CRegistry::StringBytes(QStringLiteral("a\r\nb"))},
        {"lone surrogate", CRegistry::kSz, Hex("00d841000000")},
        {"binary", CRegistry::kBinary, Hex("00ff7f80")},
        {"empty binary", CRegistry::kBinary, QByteArray()},
        {"long binary", CRegistry::kBinary, QByteArray(300, '\xA5')},
        {"dword", CRegistry::kDword, Hex("0a000000")},
        {"short dword", CRegistry::kDword, Hex("0a00")},
        {"expand", CRegistry::kExpandSz, CRegistry::StringBytes(QStringLiteral("%HOME%"))},
        {"multi", CRegistry::kMultiSz, Hex("6100000062000000 0000")},
        {"qword", CRegistry::kQword, Hex("0102030405060708")},
        {"none", CRegistry::kNone, Hex("01")},
        {"odd type", 0x12345678u, Hex("ff")},
    };
    {
        // The inner scope ends the writing registry before the file is read, so nothing it does
        // later can affect the reload.
        CRegistry registry(Path());
        ASSERT_TRUE(registry.CreateKey(kKey));
        for (const auto& v : values)
            ASSERT_TRUE(registry.SetValue(kKey, QString::fromUtf8(v.name), v.type, v.data))
                << v.name;
        ASSERT_TRUE(registry.Save());
    }
    CRegistry reloaded(Path());
    ASSERT_TRUE(reloaded.Load());
    QStringList names;
    // Hex text is compared in place of raw bytes so that a failure prints readably, and the row's
    // name says which value broke.
    for (const auto& v : values) {
        names.append(QString::fromUtf8(v.name));
        uint32_t type = 0;
        QByteArray data;
        ASSERT_TRUE(reloaded.QueryValue(kKey, QString::fromUtf8(v.name), type, data)) << v.name;
        EXPECT_EQ(type, v.type) << v.name;
        EXPECT_EQ(data.toHex(), v.data.toHex()) << v.name;
    }
    // Values must come back in the order in which they were set, not sorted by name.
    EXPECT_EQ(reloaded.ValueNames(kKey), names);

    // The text uses the registry editor's forms where they hold the bytes exactly.
    const QString text = FileText(Path());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Zorvik]\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"text\"=\"Infbeg.wav\"\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"empty text\"=\"\"\r\n")));
    // Quotes and backslashes are escaped with a backslash in the name as well as in the data, so
    // one backslash in the value appears as two in the file.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "\"quotes \\\"and\\\" \\\\back\\\\\"=\"C:\\\\My \\\"Documents\\\"\\\\x.pdb\"")));
    // The value with the empty name is written as @ and not as a pair of quotes.
    EXPECT_TRUE(text.contains(QStringLiteral("@=\"default value\"\r\n")));
    // A lone byte 02 is no UTF-16 text, so quoting it would lose it; it is written as hex with the
    // type number 1 in brackets.
    EXPECT_TRUE(text.contains(QStringLiteral("\"raw byte\"=hex(1):02\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"binary\"=hex:00,ff,7f,80\r\n")));
    // The dword form shows the number, not the byte order: the stored bytes 0a 00 00 00 read as
    // 0000000a.
    EXPECT_TRUE(text.contains(QStringLiteral("\"dword\"=dword:0000000a\r\n")));
    // Two bytes do not fill a dword, and the eight-digit form would come back as four bytes, so
    // the hex form with type 4 keeps the length.
    EXPECT_TRUE(text.contains(QStringLiteral("\"short dword\"=hex(4):0a,00\r\n")));
    // The type in brackets is hexadecimal, so 0x12345678 appears with the same digits.
    EXPECT_TRUE(text.contains(QStringLiteral("\"odd type\"=hex(12345678):ff\r\n")));
    // Long data is wrapped with continuation lines.
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

TEST_F(RegistryTest, KeysFormATreeMatchedIgnoringCase) {
    CRegistry registry(Path());
    // Creating a deep path creates the keys above it as well, which is why kKey exists below
    // without a call of its own.
    ASSERT_TRUE(registry.CreateKey(kKey + QStringLiteral("\\Zorvik\\Recent File List")));
    ASSERT_TRUE(registry.CreateKey(kKey + QStringLiteral("\\Other")));
    EXPECT_TRUE(registry.KeyExists(kKey));
    EXPECT_TRUE(registry.KeyExists(QStringLiteral("hkey_local_machine\\SOFTWARE\\zorvik\\other")));
    // Subkeys come in the order of creation; sorted by name, "Other" would stand first.
    EXPECT_EQ(registry.SubKeys(kKey),
              (QStringList{QStringLiteral("Zorvik"), QStringLiteral("Other")}));

    // A value set under another case replaces the first and keeps its name.
    ASSERT_TRUE(registry.SetString(kKey, QStringLiteral("nameDB"), QStringLiteral("a")));
    ASSERT_TRUE(registry.SetString(kKey, QStringLiteral("NAMEDB"), QStringLiteral("b")));
    EXPECT_EQ(registry.ValueNames(kKey), QStringList{QStringLiteral("nameDB")});
    QString text;
    ASSERT_TRUE(registry.QueryString(kKey, QStringLiteral("namedb"), text));
    EXPECT_EQ(text, QStringLiteral("b"));

    // Values only go into existing keys.
    EXPECT_FALSE(registry.SetString(kKey + QStringLiteral("\\Missing"), QStringLiteral("x"),
                                    QStringLiteral("y")));
    // The result tells whether a value was there, so the second deletion of the same name gives
    // false.
    EXPECT_TRUE(registry.DeleteValue(kKey, QStringLiteral("nameDB")));
    EXPECT_FALSE(registry.DeleteValue(kKey, QStringLiteral("nameDB")));

    // Malformed paths are refused.
    const QString tooLong(CRegistry::kMaxKeyNameLength + 1, u'k');
    QString tooDeep = QStringLiteral("HKEY_CURRENT_USER");
    // The <= adds kMaxKeyDepth + 1 names below the root, one more than the constant.
    for (int i = 0; i <= CRegistry::kMaxKeyDepth; ++i)
        tooDeep += QStringLiteral("\\k");
    // In order: an unknown root, an empty name between two backslashes, an empty name at the end,
    // a name too long, a path too deep and a name with a line break, which would split the section
    // header in the file.
    for (const QString& bad :
         {QStringLiteral("HKEY_NOWHERE\\Software"), QStringLiteral("HKEY_LOCAL_MACHINE\\\\x"),
          QStringLiteral("HKEY_LOCAL_MACHINE\\x\\"), QStringLiteral("HKEY_USERS\\") + tooLong,
          tooDeep, QStringLiteral("HKEY_USERS\\line\nbreak")})
        EXPECT_FALSE(registry.CreateKey(bad)) << bad.toStdString();

    // Keys without values survive a save; deleting a key takes its subkeys.
    ASSERT_TRUE(registry.Save());
    CRegistry reloaded(Path());
    ASSERT_TRUE(reloaded.Load());
    // The comparison covers the whole tree, including keys that hold no values; the file has to
    // list those too.
    EXPECT_TRUE(reloaded == registry);
    EXPECT_TRUE(reloaded.KeyExists(kKey + QStringLiteral("\\Zorvik\\Recent File List")));
    // The deletion also ignores case, and it must remove the "Recent File List" key below the
    // named one.
    EXPECT_TRUE(reloaded.DeleteKey(kKey + QStringLiteral("\\ZORVIK")));
    EXPECT_FALSE(reloaded.KeyExists(kKey + QStringLiteral("\\Zorvik\\Recent File List")));
    EXPECT_EQ(reloaded.SubKeys(kKey), QStringList{QStringLiteral("Other")});
    // A root key cannot be deleted, even though the path is well formed.
    EXPECT_FALSE(reloaded.DeleteKey(QStringLiteral("HKEY_LOCAL_MACHINE")));
}

// One raw file and what must be left of it. An empty expected list means that kKey has neither
// values nor subkeys, which is also what a missing key dumps as.
struct ReadCase {
    const char* label;
    QByteArray file;
    QStringList expected; // Dump() of kKey
};

// Writes the byte-order mark and then the two bytes of each 16-bit unit by hand, so the result
// does not depend on the machine. The letter é, 00E9, becomes E9 00 in little-endian and 00 E9 in
// big-endian order.
QByteArray Utf16(const QString& text, bool bigEndian) {
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (QChar c : text) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? hi : lo);
        bytes.append(bigEndian ? lo : hi);
    }
    return bytes;
}

TEST_F(RegistryTest, DamagedAndHandEditedFilesReadWhatTheyCan) {
    // Ends right after the section header, so lines appended to it are values of kKey.
    const QByteArray head = "Windows Registry Editor Version 5.00\r\n\r\n"
                            "[HKEY_LOCAL_MACHINE\\Software\\Zorvik]\r\n";
    // The é tells the encodings apart: it is E9 in Latin-1, C3 A9 in UTF-8 and one 16-bit unit in
    // UTF-16. Each variant must give the same e9000000, which is the letter and the terminator.
    const QString goodText =
        QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Zorvik]\n\"a\"=\"é\"\n");
    // A bad line costs only itself, while a bad header costs its section, because the values after
    // it have no known key. In the duplicate case "A" replaces the data of "a" but keeps its name
    // and place, giving "a|1|78000000" before "b". In the deletions case "a"=- removes one value,
    // the header with a minus removes the key Old, and "d" after that header lands nowhere, so "b"
    // and [Kept] remain. Byte arrays with an explicit length hold NULs that would otherwise end
    // the literal.
    const std::vector<ReadCase> cases = {
        {"empty file", "", {}},
        {"header only", "Windows Registry Editor Version 5.00\r\n", {}},
        {"binary garbage", QByteArray("\x00\x01\xFF[\x00\"=", 8), {}},
        {"values before any key",
         "\"a\"=dword:1\r\n" + head + "\"b\"=dword:2\r\n",
         {"b|4|02000000"}},
        {"unknown root", "[HKEY_NOWHERE\\Software\\Zorvik]\r\n\"a\"=dword:1\r\n", {}},
        {"unclosed header skips its section",
         head + "\"a\"=dword:1\r\n[HKEY_LOCAL_MACHINE\\Software\\Zorvik\r\n\"b\"=dword:2\r\n",
         {"a|4|01000000"}},
        {"bad lines are skipped, good ones kept",
         head + "\"bad hex\"=hex:0g,11\r\n\"three digits\"=hex:123\r\n"
                "\"long dword\"=dword:123456789\r\n\"open string\"=\"abc\r\n"
                "\"garbage\"=\"x\" y\r\n\"no equals\" \"x\"\r\n\"open name=dword:1\r\n"
                "\"bad type\"=hex(zz):01\r\n\"unknown\"=qword:1\r\nnot a value\r\n"
                "\"ok\"=dword:a\r\n",
         {"ok|4|0a000000"}},
        {"comments, spaces, LF line ends, REGEDIT4",
         "REGEDIT4\n\n; comment\n  [HKEY_LOCAL_MACHINE\\Software\\Zorvik]  \n"
         "  \"a\" = hex(1) : 02 \n\"b\"=HEX:01,02,\n",
         {"a|1|02", "b|3|0102"}},
        {"continued hex lines",
         head + "\"pref\"=hex:01,02,\\\r\n  03,04,\\\r\n  05\r\n\"next\"=dword:1\r\n",
         {"pref|3|0102030405", "next|4|01000000"}},
        {"continuation cut off at the end of the file", head + "\"pref\"=hex:01,02,\\", {}},
        {"later duplicate wins in place",
         head + "\"a\"=dword:1\r\n\"b\"=dword:2\r\n\"A\"=\"x\"\r\n",
         {"a|1|78000000", "b|4|02000000"}},
        {"deletions",
         head + "\"a\"=dword:1\r\n\"b\"=dword:2\r\n\"a\"=-\r\n"
                "[HKEY_LOCAL_MACHINE\\Software\\Zorvik\\Old]\r\n\"c\"=dword:3\r\n"
                "[HKEY_LOCAL_MACHINE\\Software\\Zorvik\\Kept]\r\n"
                "[-HKEY_LOCAL_MACHINE\\Software\\Zorvik\\Old]\r\n\"d\"=dword:4\r\n",
         {"b|4|02000000", "[Kept]"}},
        {"unknown escapes are kept",
         head + "\"a\"=\"x\\ny\"\r\n",
         {"a|1|" + QString::fromLatin1(CRegistry::StringBytes(QStringLiteral("x\\ny")).toHex())}},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + goodText.toUtf8(), {"a|1|e9000000"}},
        {"UTF-8 without byte-order mark", goodText.toUtf8(), {"a|1|e9000000"}},
        {"Latin-1", goodText.toLatin1(), {"a|1|e9000000"}},
        {"UTF-16LE", Utf16(goodText, false), {"a|1|e9000000"}},
        {"UTF-16BE", Utf16(goodText, true), {"a|1|e9000000"}},
        {"UTF-16LE without byte-order mark", Utf16(goodText, false).mid(2), {"a|1|e9000000"}},
        {"key too deep",
         head + "[HKEY_LOCAL_MACHINE\\Software\\Zorvik" +
             QByteArray("\\k").repeated(CRegistry::kMaxKeyDepth) + "]\r\n\"deep\"=dword:1\r\n",
         {}},
    };
    for (const ReadCase& c : cases) {
        // The label is added to every failure inside the loop, since the checks themselves look
        // alike for all cases.
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(WriteFile(Path(), c.file));
        CRegistry registry(Path());
        // Damage is not a failure to load: Load gives true as long as the file itself could be
        // read, even if nothing in it was usable.
        EXPECT_TRUE(registry.Load());
        EXPECT_EQ(Dump(registry, kKey), c.expected);
        // Reading must not count as a change; otherwise merely opening a file would make a later
        // Flush rewrite it.
        EXPECT_FALSE(registry.IsChanged());
        // Whatever was read survives a save and a reload unchanged.
        ASSERT_TRUE(registry.Save());
        CRegistry reloaded(Path());
        ASSERT_TRUE(reloaded.Load());
        EXPECT_TRUE(reloaded == registry);
    }
}

TEST_F(RegistryTest, ManyDeletionsInALargeFileStayCheap) {
    // Nearly the largest file read: tens of thousands of values and keys, each
    // deleted again. Deleting must not cost a pass over the remaining entries.
    QByteArray file = "[HKEY_LOCAL_MACHINE\\Software\\Zorvik]\n";
    // With 20000 values and 10000 keys, of which 19999 and 9999 are deleted, one of each is left:
    // the last, v19999 and k9999.
    const int n = 20000;
    for (int i = 0; i < n; ++i)
        file += "\"v" + QByteArray::number(i) + "\"=hex:01\n";
    // Deletes from the front, in the order of creation, so each removal has the longest possible
    // rest behind it.
    for (int i = 0; i < n - 1; ++i)
        file += "\"v" + QByteArray::number(i) + "\"=-\n";
    for (int i = 0; i < n / 2; ++i)
        file += "[HKEY_USERS\\k" + QByteArray::number(i) + "]\n";
    for (int i = 0; i < n / 2 - 1; ++i)
        file += "[-HKEY_USERS\\k" + QByteArray::number(i) + "]\n";
    // The test must stay below the size limit, or it would say nothing about a file that can
    // really be loaded.
    ASSERT_LT(file.size(), CRegistry::kMaxFileSize);
    QElapsedTimer timer;
    timer.start();
    CRegistry registry(Path());
    // Parsing straight from memory keeps the disk out of the measured time.
    registry.LoadFromBytes(file);
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(Dump(registry, kKey), QStringList{QStringLiteral("v19999|3|01")});
    EXPECT_EQ(registry.SubKeys(QStringLiteral("HKEY_USERS")), QStringList{QStringLiteral("k9999")});
}

TEST_F(RegistryTest, DefaultFileLivesInTheConfigFolder) {
    // qgetenv gives a null array for a variable that is not set and an empty one for a variable
    // set to nothing. The null test below relies on this to restore the exact earlier state.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    // The path must be asked for while the variable points to the test's folder. The environment
    // is shared by the whole process, so it is put back before the result is checked.
    const QString path = CRegistry::DefaultFilePath();
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);
    EXPECT_EQ(path, dir.filePath(QStringLiteral("zorvik/registry.reg")));
}

TEST_F(RegistryTest, UnreadableFileGivesAnEmptyRegistry) {
    // A file that does not exist is an ordinary empty start, so Load succeeds, unlike in the two
    // cases below.
    CRegistry missing(Path(QStringLiteral("none.reg")));
    EXPECT_TRUE(missing.Load());
    EXPECT_FALSE(missing.KeyExists(kKey));

    QByteArray big = "[HKEY_LOCAL_MACHINE\\Software\\Zorvik]\r\n\"a\"=dword:1\r\n";
    // The padding alone reaches the limit, so the section in front pushes the file over it. The
    // semicolons form a comment, which leaves size as the one reason to refuse the file.
    big.append(QByteArray(CRegistry::kMaxFileSize, ';'));
    ASSERT_TRUE(WriteFile(Path(), big));
    CRegistry tooBig(Path());
    EXPECT_FALSE(tooBig.Load());
    // The valid section at the start must not be read either; a file over the limit gives nothing
    // rather than a part.
    EXPECT_FALSE(tooBig.KeyExists(kKey));

    // A folder under the file's name exists but cannot be read as a file, so it counts as a
    // failure and not as missing.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.reg")));
    CRegistry folder(Path(QStringLiteral("folder.reg")));
    EXPECT_FALSE(folder.Load());
}

TEST_F(RegistryTest, AFileATextEditorSavedAsUtf8ReadsAsTheOriginal) {
    CRegistry original(Path());
    ASSERT_TRUE(original.CreateKey(kKey));
    original.SetString(kKey, QStringLiteral("nameDB"),
                       QStringLiteral("/home/zo\u00EB/w\u00F6rter.pdb"));
    // At 164 bytes this value is far too long for one line of 80 characters, so the saved text has
    // continuation lines, and the variants below test those as well.
    original.SetValue(kKey, QStringLiteral("pref"), CRegistry::kBinary, QByteArray(164, '\x07'));
    original.SetValue(kKey, QStringLiteral("CycleOpt"), CRegistry::kSz, Hex("02"));
    const QByteArray utf16 = original.ToBytes();
    // Skips the two mark bytes, since the variants below need the plain text and add their own
    // mark where they want one.
    const QString text = QString::fromUtf16(
        reinterpret_cast<const char16_t*>(utf16.constData() + 2), (utf16.size() - 2) / 2);
    // The three forms are UTF-8 without a mark, with a mark, and with bare LF line ends. Removing
    // the CR also changes the ends of the continued hex lines.
    for (const QByteArray& bytes : {text.toUtf8(), QByteArray("\xEF\xBB\xBF") + text.toUtf8(),
                                    QString(text).remove(u'\r').toUtf8()}) {
        ASSERT_TRUE(WriteFile(Path(), bytes));
        CRegistry read(Path());
        EXPECT_TRUE(read.Load());
        EXPECT_TRUE(read == original) << Dump(read, kKey).join(u' ').toStdString();
    }
}

TEST_F(RegistryTest, AnUnreadableFileIsKeptAsOneBadCopy) {
    QByteArray big = "[HKEY_LOCAL_MACHINE\\Software\\Zorvik]\r\n\"a\"=dword:1\r\n";
    big.append(QByteArray(CRegistry::kMaxFileSize, ';'));
    ASSERT_TRUE(WriteFile(Path(), big));
    // A bad copy from an earlier time is in the way; it must be replaced, so that unreadable files
    // do not pile up.
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("registry.reg.bad")), "older"));
    CRegistry registry(Path());
    // Unlike Load, this moves the unreadable file aside, so a later save under the normal name
    // cannot overwrite what the learner had.
    const CLoadReport report = registry.LoadLearnerFile();
    EXPECT_TRUE(report.unreadable);
    EXPECT_EQ(report.readFailure.cause, CFileFailure::Cause::TooLarge);
    EXPECT_EQ(report.keptAs, Path(QStringLiteral("registry.reg.bad")));
    EXPECT_FALSE(QFile::exists(Path()));
    QFile kept(report.keptAs);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The copy must be complete, including the part past the size limit that stopped the reading.
    EXPECT_EQ(kept.readAll(), big);
    EXPECT_FALSE(registry.KeyExists(kKey));

    // A missing file is a first start, not an unreadable one.
    CRegistry fresh(Path(QStringLiteral("none.reg")));
    EXPECT_FALSE(fresh.LoadLearnerFile().unreadable);
}

TEST_F(RegistryTest, SaveReplacesTheFileAtomically) {
    // The folder zorvik does not exist yet; the first save has to create it.
    CRegistry registry(dir.filePath(QStringLiteral("zorvik/registry.reg")));
    ASSERT_TRUE(registry.CreateKey(kKey));
    ASSERT_TRUE(registry.SetString(kKey, QStringLiteral("nameDB"), QStringLiteral("first")));
    EXPECT_TRUE(registry.IsChanged());
    ASSERT_TRUE(registry.Save()); // creates the missing folder
    EXPECT_FALSE(registry.IsChanged());
    ASSERT_TRUE(registry.SetString(kKey, QStringLiteral("nameDB"), QStringLiteral("second")));
    // Flush saves because the second SetString left an unsaved change; a successful Save had
    // cleared the mark before.
    ASSERT_TRUE(registry.Flush());
    // The registry file must stand alone in the folder after two saves. The listing leaves out
    // hidden names.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("zorvik"))).entryList(QDir::Files),
              QStringList{QStringLiteral("registry.reg")});
    EXPECT_TRUE(FileText(registry.FilePath()).contains(QStringLiteral("\"nameDB\"=\"second\"")));

    // Setting a value to what it holds changes nothing, so Flush writes nothing.
    ASSERT_TRUE(QFile::remove(registry.FilePath()));
    ASSERT_TRUE(registry.SetString(kKey, QStringLiteral("nameDB"), QStringLiteral("second")));
    EXPECT_TRUE(registry.Flush());
    EXPECT_FALSE(QFile::exists(registry.FilePath()));
}

TEST_F(RegistryTest, FailedSaveLeavesTheOldFileAndTheChanges) {
    // A file where the folder should be: saving fails even for root.
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("blocker")), "x"));
    CRegistry blocked(dir.filePath(QStringLiteral("blocker/registry.reg")));
    ASSERT_TRUE(blocked.CreateKey(kKey));
    EXPECT_FALSE(blocked.Save());
    // The failed Save keeps the change pending, so Flush tries again and fails again instead of
    // reporting that there is nothing to do.
    EXPECT_FALSE(blocked.Flush());
    EXPECT_TRUE(blocked.IsChanged());
    EXPECT_TRUE(blocked.KeyExists(kKey));

    CRegistry registry(Path());
    ASSERT_TRUE(registry.CreateKey(kKey));
    ASSERT_TRUE(registry.SetString(kKey, QStringLiteral("a"), QStringLiteral("kept")));
    ASSERT_TRUE(registry.Save());
    const QString before = FileText(Path());
    // From here on every change and the save itself are refused, whether or not the key or value
    // exists.
    registry.SetReadOnly(true);
    EXPECT_FALSE(registry.CreateKey(kKey));
    EXPECT_FALSE(registry.SetString(kKey, QStringLiteral("a"), QStringLiteral("lost")));
    EXPECT_FALSE(registry.DeleteValue(kKey, QStringLiteral("a")));
    EXPECT_FALSE(registry.DeleteKey(kKey));
    EXPECT_FALSE(registry.Save());
    EXPECT_TRUE(registry.KeyExists(kKey)); // reading still works
    EXPECT_EQ(FileText(Path()), before);
}

} // namespace

// Every failure and power loss during a save of registry.reg, the first one
// and one over a good file, leaves the old file or the new one.
TEST(RegistrySave, EverySaveFailureAndPowerLossLeavesTheOldFileOrTheNew) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry.reg"));
    // Builds a new registry on each call and does not load the file, so every run writes the same
    // content whatever an earlier, broken run left at the path. The storage object has to be set
    // before Save for the writing to go through it.
    const WholeFileSave save = [&](CStorageIo& io) {
        CRegistry registry(path);
        registry.SetStorageIo(&io);
        registry.CreateKey(kKey);
        registry.SetString(kKey, QStringLiteral("nameDB"), QString(2000, u'd'));
        registry.Save();
        return registry.LastSave();
    };
    {
        SCOPED_TRACE("over an old file");
        // The first function sets up the starting state. The old file is a mark, the letter W and
        // a line end in UTF-16LE, eight bytes; the explicit length keeps the NULs.
        SweepWholeFileSave(
            path, [&] { ASSERT_TRUE(WriteFile(path, QByteArray("\xFF\xFEW\0\r\0\n\0", 8))); },
            save);
    }
    {
        SCOPED_TRACE("a first save");
        // Here the starting state is no file at all. remove() giving false when there is none does
        // no harm.
        SweepWholeFileSave(
            path, [&] { QFile::remove(path); }, save);
    }
}

// A small file system that is full: the save fails with the system's reason,
// and the good file stays whole with no temporary file beside it. Needs root
// (to mount a tmpfs); skipped elsewhere.
TEST(RegistrySave, OnAFullFileSystemTheGoodFileStays) {
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    // The mount is tried only as root, thanks to the short-circuit, and covers the temporary
    // folder with 64 KiB of space.
    if (geteuid() != 0 || mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    // Declared after dir and therefore destroyed before it: the file system is unmounted first and
    // the folder removed afterwards. It also runs when an ASSERT leaves the test early.
    struct Unmount {
        QByteArray at;
        ~Unmount() { umount(at.constData()); }
    } unmount{mountPoint};

    const QString path = dir.filePath(QStringLiteral("registry.reg"));
    {
        CRegistry good(path);
        ASSERT_TRUE(good.CreateKey(kKey));
        ASSERT_TRUE(good.SetString(kKey, QStringLiteral("nameDB"), QStringLiteral("good")));
        ASSERT_TRUE(good.Save());
    }
    // Taken before the disk is filled, as the reference for the file after the failed save.
    const QByteArray before = FileBytes(path);
    {
        QFile filler(dir.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        // flush() hands each block to the system at once, so a full disk ends the loop here and
        // does not stay hidden in QFile's buffer. The filler file remains and keeps the space
        // taken.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    CRegistry registry(path);
    ASSERT_TRUE(registry.Load());
    // The value has 20000 characters, about 40000 bytes in UTF-16, so it cannot fit into any small
    // remainder the filler left.
    ASSERT_TRUE(registry.SetString(kKey, QStringLiteral("nameDB"), QString(20000, u'x')));
    EXPECT_FALSE(registry.Save());
    EXPECT_EQ(registry.LastSave().error, ENOSPC);
    EXPECT_TRUE(registry.LastSave().Describe().startsWith(path));
    // The change stays marked as unsaved, so it can be saved once there is room.
    EXPECT_TRUE(registry.IsChanged());
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_FALSE(QFile::exists(CFileSaver::TemporaryPath(path)));
}
