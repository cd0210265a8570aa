/*
 * Checks how an ini document is read from text, changed, written as bytes and kept in a file. The
 * reading cases compare a one-line dump of the document, the writing cases the exact UTF-16 bytes.
 * The file cases rest on one rule: a document bound to a path by Load or Save writes itself back
 * when it is destroyed, unless Unbind was called first. Many tests therefore use inner scopes to
 * force that write, or unbind to prevent it.
 */
#include "inifile.h"

#include "storage/savesweep.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// Makes line ends visible, since a key or section name may contain them and the dump must stay on
// one line.
QString Escaped(QString text) {
    return text.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
}

// The document as one line: "[name] key=value|key=value [name] ...".
std::string Dump(const CIniFile& ini) {
    // Sections and keys appear in the order the document reports them, so the dump checks order as
    // well as content.
    QStringList parts;
    for (const QString& name : ini.Sections()) {
        const CIniSection* section = ini.Section(name);
        QStringList keys;
        for (const QString& key : section->Keys()) {
            QString value;
            section->Get(key, value);
            keys << Escaped(key) + u'=' + Escaped(value);
        }
        // A section without keys gives just "[S]", with no blank behind it.
        parts << u'[' + Escaped(name) + u']' +
                     (keys.isEmpty() ? QString() : u' ' + keys.join(u'|'));
    }
    return parts.join(u' ').toStdString();
}

struct ReadCase {
    const char* what;
    const char16_t* text; // behind the byte-order mark
    const char* expected;
};

} // namespace

class IniReader : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReader, ReadsLikeTheWriterAndTheHandEditedFiles) {
    const ReadCase& c = GetParam();
    CIniFile ini;
    // Each case is parsed with the mark in front; other tests here parse text without it.
    ini.Parse(QString(QChar(0xFEFF)) + QString::fromUtf16(c.text));
    EXPECT_EQ(Dump(ini), c.expected) << c.what;
}

// A key runs up to the next "=", across line ends if need be: "abc\r\nd=4" is one key "abc\r\nd"
// with the value 4. Units that cannot start a key, such as blanks, ";" and "#", are skipped before
// it. A value ends at CR or LF, which is why "k=" followed by a line end gives an empty value,
// while "k=" as the last thing in the text is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReader,
    ::testing::Values(
        ReadCase{"written form", u"\r\n[General]\r\ntime=0\r\nlesson=5\r\n",
                 "[General] time=0|lesson=5"},
        ReadCase{"blank before = belongs to the key", u"[S]\r\nkey =v\r\n", "[S] key =v"},
        ReadCase{"blanks and tabs after = skipped, trailing kept", u"[S]\r\nk= \t v  \r\n",
                 "[S] k=v  "},
        ReadCase{"= and line end give the empty value", u"[S]\r\nk=\r\nn=1", "[S] k=|n=1"},
        ReadCase{"key and = at the very end dropped", u"[S]\r\na=1\r\nk=", "[S] a=1"},
        ReadCase{"key without = at the end dropped", u"[S]\r\na=1\r\nabc", "[S] a=1"},
        ReadCase{"semicolon is no comment", u"[S]\r\n;note x=1\r\n", "[S] note x=1"},
        ReadCase{"number sign is no comment and runs on", u"[S]\r\n# note\r\nb=2",
                 "[S] note\\r\\nb=2"},
        ReadCase{"line without = runs into the next", u"[S]\r\nabc\r\nd=4\r\n", "[S] abc\\r\\nd=4"},
        ReadCase{"blanks in brackets belong to the name", u"[ My Sec ]\r\na=1", "[ My Sec ] a=1"},
        ReadCase{"keys before the first section ignored", u"a=1\r\nb=2\r\n[S]\r\nc=3", "[S] c=3"},
        ReadCase{"repeated header continues the section, repeated key keeps its place",
                 u"[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n[A]\r\nx=9\r\nw=4\r\n",
                 "[A] x=9|y=2|w=4 [B] z=3"},
        ReadCase{"names and keys are case-sensitive", u"[s]\r\nk=1\r\nK=2\r\n[S]\r\n",
                 "[s] k=1|K=2 [S]"},
        ReadCase{"section name runs over lines", u"[a\r\nb]\r\nk=v", "[a\\r\\nb] k=v"},
        ReadCase{"empty section name", u"[]\r\nk=v", "[] k=v"},
        ReadCase{"[ inside a key is part of it", u"[S]\r\nk[x]=1", "[S] k[x]=1"},
        ReadCase{"units that cannot start a key are skipped", u"[S]\r\n  _-!\u00C4x=1", "[S] x=1"},
        ReadCase{"= and brackets inside a value", u"[S]\r\nk=a=b[c]", "[S] k=a=b[c]"},
        ReadCase{"LF and CR alone end values", u"[S]\na=1\rb=2\n", "[S] a=1|b=2"},
        ReadCase{"the text ends at a zero unit", u"[S]\r\na=1\u0000b=2\r\n", "[S] a=1"},
        ReadCase{"text without sections", u"a=1\r\nb=2\r\n", ""},
        ReadCase{"unfinished section name dropped", u"[S]\r\na=1\r\n[T", "[S] a=1"}));

TEST(IniWriter, WritesExactBytes) {
    CIniFile ini;
    // An empty document is still written with its byte-order mark.
    EXPECT_EQ(ini.Serialize(), QByteArray("\xFF\xFE", 2));

    ini.SetString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    // The length is given because the bytes contain zeros: 2 for the mark, then 12 units of 2
    // bytes each, counting every CR and LF as one unit.
    EXPECT_EQ(ini.Serialize(),
              QByteArray("\xFF\xFE\r\0\n\0[\0S\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0", 2 + 2 * 12));

    CIniFile oneEmptySection;
    oneEmptySection.Parse(u"[S]");
    // The mark and 7 units make 2 + 14 = 16 bytes. A section is written even when it has no keys.
    EXPECT_EQ(oneEmptySection.Serialize(), QByteArray("\xFF\xFE\r\0\n\0[\0S\0]\0\r\0\n\0", 16));

    // Units outside ASCII, a surrogate pair among them, go out little-endian as they are.
    CIniFile wide;
    wide.SetString(QStringLiteral("\u00E9"), QStringLiteral("k"),
                   QString::fromUtf16(u"\U0001F600"));
    EXPECT_EQ(wide.Serialize(), Utf16File(QString::fromUtf16(u"\r\n[\u00E9]\r\nk=\U0001F600\r\n")));
    // The value begins at byte 20: 2 bytes of mark, then 9 units for CR, LF, "[", the name, "]",
    // CR, LF, "k" and "=". U+1F600 is the pair D83D DE00, each half with its low byte first.
    EXPECT_EQ(wide.Serialize().mid(20, 4), QByteArray("\x3D\xD8\x00\xDE", 4));
}

TEST(IniWriter, KeepsOrderAndWritesARepeatedSectionOnce) {
    CIniFile ini;
    // The second [B] continues the first: z=5 replaces z=1 in its old place, and w=4 follows it.
    ini.Parse(u"[B]\r\nz=1\r\n[A]\r\ny=2\r\nx=3\r\n[B]\r\nw=4\r\nz=5");
    ini.SetString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("20"));
    ini.SetString(QStringLiteral("C"), QStringLiteral("v"), QStringLiteral("6"));
    // Each section starts with a line end of its own, which makes the blank line between two
    // sections. The new section C goes to the end.
    EXPECT_EQ(ini.Serialize(), Utf16File(QStringLiteral("\r\n[B]\r\nz=5\r\nw=4"
                                                        "\r\n\r\n[A]\r\ny=20\r\nx=3"
                                                        "\r\n\r\n[C]\r\nv=6\r\n")));
}

TEST(IniWriter, SeededStatisticsLog) {
    CIniFile ini;
    // Setting a value creates its section and key if they are missing, so the order of these calls
    // is the order in the file.
    for (const char* section : {"General", "Block"}) {
        for (const char* key : {"time", "lesson", "error"})
            ini.SetInt(QString::fromLatin1(section), QString::fromLatin1(key), 0);
    }
    EXPECT_EQ(ini.Serialize(),
              Utf16File(QStringLiteral("\r\n[General]\r\ntime=0\r\nlesson=0\r\nerror=0"
                                       "\r\n\r\n[Block]\r\ntime=0\r\nlesson=0\r\nerror=0"
                                       "\r\n")));
}

TEST(IniValues, GetIntReadsLikeAtoi) {
    CIniFile ini;
    // Digits are read up to the first other character, after an optional sign that must stand
    // directly before them: "-7x" gives -7, "- 3" gives 0. A number too large for int is held at
    // 2147483647.
    ini.Parse(u"[S]\r\na=42\r\nb=  -7x\r\nc=+5\r\nd=12abc\r\ne=abc\r\nf=\r\ng=99999999999\r\n"
              u"h=- 3");
    const std::pair<const char*, int> cases[] = {{"a", 42}, {"b", -7}, {"c", 5},          {"d", 12},
                                                 {"e", 0},  {"f", 0},  {"g", 2147483647}, {"h", 0}};
    for (const auto& [key, expected] : cases) {
        // Starts at a value no case expects, so a 0 for "abc" or for an empty value must have been
        // written by GetInt. The key exists, so the call still returns true.
        int value = 1234;
        EXPECT_TRUE(ini.GetInt(QStringLiteral("S"), QString::fromLatin1(key), value)) << key;
        EXPECT_EQ(value, expected) << key;
    }
    // A missing key or section returns false and leaves the caller's variable as it was, so
    // callers can preset a default.
    int untouched = 1234;
    EXPECT_FALSE(ini.GetInt(QStringLiteral("S"), QStringLiteral("missing"), untouched));
    EXPECT_FALSE(ini.GetInt(QStringLiteral("T"), QStringLiteral("a"), untouched));
    EXPECT_EQ(untouched, 1234);
    QString text = QStringLiteral("kept");
    // Key names are case-sensitive: "A" does not find "a".
    EXPECT_FALSE(ini.GetString(QStringLiteral("S"), QStringLiteral("A"), text));
    EXPECT_EQ(text, QStringLiteral("kept"));

    ini.SetInt(QStringLiteral("S"), QStringLiteral("a"), 0);
    ini.SetInt(QStringLiteral("S"), QStringLiteral("b"), 1203);
    ini.GetString(QStringLiteral("S"), QStringLiteral("a"), text);
    EXPECT_EQ(text, QStringLiteral("0"));
    ini.GetString(QStringLiteral("S"), QStringLiteral("b"), text);
    EXPECT_EQ(text, QStringLiteral("1203"));
    // Overwriting a value leaves its key in its first place.
    EXPECT_EQ(ini.Section(QStringLiteral("S"))->Keys().first(), QStringLiteral("a"));
}

TEST(IniValues, Rectangles) {
    EXPECT_EQ(CIniFile::FormatRect(CIniRect{3, 0, 27, 0}), QStringLiteral("RECT(3,0,27,0)"));
    // The closing bracket may be missing, and a number may have blanks or a sign in front. The
    // word RECT must be in capitals and directly followed by "(", and all four numbers must be
    // there, separated by commas.
    const std::pair<const char*, bool> cases[] = {
        {"RECT(1,2,3,4)", true}, {"RECT( 1,-2, +3,4)", true}, {"RECT(1,2,3,4", true},
        {"RECT(1,2,3)", false},  {"rect(1,2,3,4)", false},    {"RECT (1,2,3,4)", false},
        {"RECT(1,2,,4)", false}, {"RECT(1;2;3;4)", false},    {"", false}};
    for (const auto& [text, ok] : cases) {
        // Four nines show that a failed parse changes nothing, even when it has already read three
        // good numbers.
        CIniRect rect{9, 9, 9, 9};
        EXPECT_EQ(CIniFile::ParseRect(QString::fromLatin1(text), rect), ok) << text;
        if (ok)
            EXPECT_EQ(rect.right, 3) << text;
        else
            EXPECT_EQ(rect, (CIniRect{9, 9, 9, 9})) << text;
    }
}

// Times are local: pin the zone to one with daylight saving.
class IniTime : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldZone = qgetenv("TZ");
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        // One hour ahead of UTC in winter and two in summer, with the change on the last Sundays
        // of March and October.
        qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        // The C library keeps the zone it has read, so a change of TZ must be announced to it,
        // here and again in TearDown.
        tzset();
    }
    void TearDown() override {
        if (m_hadZone)
            qputenv("TZ", m_oldZone);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_oldZone;
    // qgetenv returns an empty array both for an unset and for an empty TZ; this tells whether to
    // restore the variable or remove it.
    bool m_hadZone = false;
};

TEST_F(IniTime, WritesLocalTimeToTheMinuteAndReadsItBack) {
    // The 33 seconds are there to be lost: the written form ends at the minute, so reading it back
    // below gives 1199185200.
    const QDateTime winter =
        QDateTime::fromSecsSinceEpoch(1199185200 + 33); // 2008-01-01 11:00:33 UTC
    EXPECT_EQ(CIniFile::FormatTime(winter), QStringLiteral("TIME(2008,1,1,12,0)"));
    const QDateTime summer = QDateTime::fromSecsSinceEpoch(1214913600); // 2008-07-01 12:00 UTC
    EXPECT_EQ(CIniFile::FormatTime(summer), QStringLiteral("TIME(2008,7,1,14,0)"));

    QDateTime read;
    ASSERT_TRUE(CIniFile::ParseTime(u"TIME(2008,1,1,12,0)", read));
    EXPECT_EQ(read.toSecsSinceEpoch(), 1199185200);
    ASSERT_TRUE(CIniFile::ParseTime(u"TIME(2008,7,1,14,0)", read));
    EXPECT_EQ(read.toSecsSinceEpoch(), 1214913600);

    // The time 0 ("none") is written like any other and reads back as 0.
    EXPECT_EQ(CIniFile::FormatTime(QDateTime::fromSecsSinceEpoch(0)),
              QStringLiteral("TIME(1970,1,1,1,0)"));
    // The epoch is midnight UTC, which is 1:00 in this zone.
    ASSERT_TRUE(CIniFile::ParseTime(u"TIME(1970,1,1,1,0)", read));
    EXPECT_EQ(read.toSecsSinceEpoch(), 0);

    const QDateTime kept = QDateTime::fromSecsSinceEpoch(77);
    read = kept;
    // One value too few, a wrong word, a value that is no number, and a year out of range. Each
    // must leave the caller's time untouched.
    for (const char16_t* bad : {u"TIME(2008,1,1,12)", u"DATE(2008,1,1,12,0)",
                                u"TIME(2008,1,1,12,x)", u"TIME(2000000000,1,1,1,1)"}) {
        EXPECT_FALSE(CIniFile::ParseTime(bad, read)) << QString::fromUtf16(bad).toStdString();
        EXPECT_EQ(read, kept);
    }
}

TEST(IniFile, LoadingAMissingFileLeavesTheMarkBehind) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zk_stat.log"));
    {
        CIniFile ini;
        // Load reports the failure but still binds the document to the path, so the file exists
        // once the scope has ended.
        EXPECT_FALSE(ini.Load(path));
        EXPECT_TRUE(ini.Sections().isEmpty());
        EXPECT_EQ(ini.FileName(), path);
    }
    EXPECT_EQ(FileBytes(path), QByteArray("\xFF\xFE", 2));
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("zk_stat.log")});
}

TEST(IniFile, DestructionWritesTheDocumentBackInWrittenForm) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("profile.ini"));
    // The blank before "=" belongs to the key and the one after it is dropped, so "k = v" comes
    // back as "k =v".
    ASSERT_TRUE(WriteBytes(path, Utf16File(QStringLiteral("[S]\r\nk = v\r\n;x\r\n[T]"))));
    {
        CIniFile ini;
        // Nothing is changed after loading, yet the destructor rewrites the file, and text that
        // did not parse is gone from it.
        EXPECT_TRUE(ini.Load(path));
    }
    // ";x" starts the key "x", which runs on over "[T]" and is never finished.
    EXPECT_EQ(FileBytes(path), Utf16File(QStringLiteral("\r\n[S]\r\nk =v\r\n")));
    {
        CIniFile ini;
        EXPECT_TRUE(ini.Load(path));
        ini.SetInt(QStringLiteral("S"), QStringLiteral("n"), 5);
        // Cuts the link to the file, so n=5 is dropped with the object and the file stays as it
        // was.
        ini.Unbind();
    }
    EXPECT_EQ(FileBytes(path), Utf16File(QStringLiteral("\r\n[S]\r\nk =v\r\n")));
}

TEST(IniFile, LoadEdgeCases) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.cfg"));
    CIniFile ini;

    // 8-bit text that is no UTF-8: not read, and said so.
    ASSERT_TRUE(WriteBytes(path, QByteArray("[S]\r\na=\xE9t\xE9\r\n")));
    EXPECT_FALSE(ini.Load(path));
    EXPECT_TRUE(ini.Sections().isEmpty()) << Dump(ini);
    EXPECT_EQ(ini.LastFailure().cause, CFileFailure::Cause::Encoding);

    // An odd last byte is not a unit.
    ASSERT_TRUE(WriteBytes(path, Utf16File(QStringLiteral("[S]\r\na=12")) + QByteArray("3")));
    EXPECT_TRUE(ini.Load(path));
    EXPECT_EQ(Dump(ini), "[S] a=12");

    ASSERT_TRUE(WriteBytes(path, QByteArray()));
    // An empty file loads successfully, unlike a missing one.
    EXPECT_TRUE(ini.Load(path));
    EXPECT_TRUE(ini.Sections().isEmpty());

    // Far beyond what these files hold: refused like an unreadable file.
    {
        QFile big(path);
        ASSERT_TRUE(big.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The mark makes the file valid UTF-16 at its start, so only its size can be the reason
        // for the refusal.
        big.write("\xFF\xFE", 2);
        // Growing the file by resize passes the limit without writing all that data.
        ASSERT_TRUE(big.resize(CIniFile::kMaxFileSize + 2));
    }
    // Gives the document some content, to show that a refused Load empties it and does not keep
    // the old sections.
    ini.SetInt(QStringLiteral("S"), QStringLiteral("a"), 1);
    EXPECT_FALSE(ini.Load(path));
    EXPECT_TRUE(ini.Sections().isEmpty());
    EXPECT_EQ(ini.FileName(), path);
    EXPECT_EQ(ini.LastFailure().cause, CFileFailure::Cause::TooLarge);

    EXPECT_FALSE(ini.Load(dir.path())); // a folder
    // The system's own error number is passed on, so a caller can tell a folder from other
    // failures.
    EXPECT_EQ(ini.LastFailure().error, EISDIR);
    // Keeps the destructor from writing to the path the document is bound to.
    ini.Unbind();
}

TEST(IniFile, ReadsTheFormsATextEditorSaves) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zk_stat.log"));
    // The two characters outside ASCII come out wrong if a form is decoded with the wrong
    // encoding.
    const QString text = QStringLiteral("[General]\r\ntime=99\r\nname=Zo\u00EB \u263A\r\n");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-16 with its mark", Utf16File(text)},
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"UTF-8 without a mark", text.toUtf8()},
        {"UTF-8 with LF line ends", QString(text).remove(u'\r').toUtf8()},
        {"UTF-16 that lost its mark", Utf16Le(text)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        CIniFile ini;
        EXPECT_TRUE(ini.Load(path));
        // Unbinding leaves the content in memory, as the dump after it shows.
        ini.Unbind();
        EXPECT_EQ(Dump(ini), "[General] time=99|name=Zo\u00EB \u263A");
    }
}

TEST(IniFile, SaveRebindsAndFails) {
    QTemporaryDir dir;
    CIniFile ini;
    ini.SetInt(QStringLiteral("S"), QStringLiteral("a"), 1);
    EXPECT_FALSE(ini.Save()); // bound to nothing

    const QString path = dir.filePath(QStringLiteral("x.ini"));
    ASSERT_TRUE(ini.Save(path));
    // A successful Save to a path also binds the document to it.
    EXPECT_EQ(ini.FileName(), path);
    EXPECT_EQ(FileBytes(path), Utf16File(QStringLiteral("\r\n[S]\r\na=1\r\n")));

    // Save does not create missing folders, and below it does not replace a folder that has the
    // file's name.
    EXPECT_FALSE(ini.Save(dir.filePath(QStringLiteral("no/such/folder.ini"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    EXPECT_FALSE(ini.Save(dir.filePath(QStringLiteral("taken"))));

    CIniFile loaded;
    EXPECT_TRUE(loaded.Load(path));
    EXPECT_EQ(Dump(loaded), "[S] a=1");
    ini.Unbind();
    loaded.Unbind();
}

// profile.ini, zk_stat.log and the level files are all saved through CIniFile:
// a full disk or a power loss at any instant of a save leaves the old file or
// the new one, never an empty or half-written one, and a failure says why.
TEST(IniFile, EverySaveFailureAndPowerLossLeavesTheOldFileOrTheNew) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("profile.ini"));
    // Builds a new document for each call, so no state from an earlier save, failed or not,
    // reaches the next one.
    const WholeFileSave save = [&](CStorageIo& io) {
        CIniFile ini;
        // Must come before Save, so that the whole save goes through the given io and can be made
        // to fail there.
        ini.SetStorageIo(&io);
        // 3000 characters make more than 6000 bytes in UTF-16, so a file cut short is clearly
        // different from a whole one.
        ini.SetString(QStringLiteral("General"), QStringLiteral("name"), QString(3000, u'n'));
        ini.SetInt(QStringLiteral("General"), QStringLiteral("count"), 7);
        ini.Save(path);
        // After a failed save the destructor would otherwise write once more, beyond the save
        // being examined.
        ini.Unbind();
        return ini.LastSave();
    };
    {
        SCOPED_TRACE("over an old file");
        SweepWholeFileSave(
            path,
            [&] {
                // Puts the old file in place as the state to start from; the second sweep starts
                // with no file at all.
                ASSERT_TRUE(WriteBytes(path, Utf16File(QStringLiteral("\r\n[Old]\r\na=1\r\n"))));
            },
            save);
    }
    {
        SCOPED_TRACE("a first save");
        SweepWholeFileSave(
            path, [&] { QFile::remove(path); }, save);
    }
}
