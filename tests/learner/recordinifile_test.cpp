/*
 * Tests a UTF-16LE section file that is edited in place. Written headers take 12 units and a key's
 * line keeps the width it first had, so a rewritten section fills the same room and those behind
 * it do not move. CRecordIniFile holds one current section: getters and setters find it by name,
 * ReadNextSection moves on, and changes stay in memory until WriteSection. Compact drops deleted
 * sections with the help of a backup, and Open finishes a compaction that was cut short. Most
 * checks compare the text or bytes on disk.
 */
#include "recordinifile.h"

#include "storage/powerlossstorageio.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The file's text behind the mark, for readable failure messages.
QString Text(const QString& path) {
    // A file without the bytes FF FE gives "<no mark>", so comparing the text checks the mark as
    // well. An odd last byte is lost in the division by two.
    const QByteArray bytes = FileBytes(path);
    if (!bytes.startsWith("\xFF\xFE"))
        return QStringLiteral("<no mark>");
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                              (bytes.size() - 2) / 2);
}

const QString kGeneral = QStringLiteral("[General]");

// Names are passed with their brackets but without the padding blanks that Header() returns.
QString Rec(int n) {
    return QStringLiteral("[rec-%1]").arg(n);
}

// A schedule as the program writes it: General, then records 1, deleted, 3.
const QString kWithDeleted = QStringLiteral("[General]   \r\n"
                                            "countRec = 2\r\n"
                                            "[rec-1]     \r\n"
                                            "field1 = dog   \r\n"
                                            "num_rep = 1\r\n"
                                            "[Deleted]   \r\n"
                                            "field1 = cat\r\n"
                                            "num_rep = 0\r\n"
                                            "[rec-3]     \r\n"
                                            "field1 = mouse\r\n"
                                            "num_rep = 4\r\n");
// What compaction has to make of kWithDeleted: the deleted section is gone and rec-3 has moved up
// to rec-2. Other lines are copied as they stand, down to the blanks behind "dog".
const QString kCompacted = QStringLiteral("[General]   \r\n"
                                          "countRec = 2\r\n"
                                          "[rec-1]     \r\n"
                                          "field1 = dog   \r\n"
                                          "num_rep = 1\r\n"
                                          "[rec-2]     \r\n"
                                          "field1 = mouse\r\n"
                                          "num_rep = 4\r\n");

class RecordIniFileTest : public ::testing::Test {
protected:
    QString Folder() const { return m_dir.path(); }
    QString Path() const { return m_dir.filePath(QStringLiteral("dtrepeat.ini")); }
    QString Backup() const { return m_dir.filePath(CRecordIniFile::BackupFileName()); }
    // An ASSERT needs a function returning void, and its failure leaves only this helper, not the
    // test that called it. With mark set to false the file starts straight with the text.
    void WriteText(const QString& text, bool mark = true) {
        ASSERT_TRUE(WriteBytes(Path(), mark ? Utf16File(text) : Utf16Le(text)));
    }
    bool Open(CRecordIniFile& file) { return file.Open(Folder(), Path()); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(RecordIniFileTest, OpenCreatesAMissingFileHoldingTheMarkOnly) {
    // The first pass finds no file; the second finds one that already holds just the mark. Both
    // have to end in the same state, with no section to read and no backup left over.
    for (bool exists : {false, true}) {
        if (exists) {
            ASSERT_TRUE(WriteBytes(Path(), QByteArray("\xFF\xFE", 2)));
        }
        CRecordIniFile file;
        ASSERT_TRUE(Open(file));
        EXPECT_EQ(FileBytes(Path()), QByteArray("\xFF\xFE", 2));
        EXPECT_FALSE(QFileInfo::exists(Backup()));
        EXPECT_FALSE(file.ReadNextSection());
        QString value;
        EXPECT_FALSE(file.GetString(kGeneral, QStringLiteral("countRec"), value));
    }
    CRecordIniFile file;
    // Open creates the file but not the folders above it.
    EXPECT_FALSE(file.Open(Folder(), m_dir.filePath(QStringLiteral("no/such/dtrepeat.ini"))));
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(RecordIniFileTest, AppendedSectionsHaveFixedWidthLines) {
    {
        CRecordIniFile file;
        ASSERT_TRUE(Open(file));
        ASSERT_TRUE(file.AppendSection(kGeneral));
        ASSERT_TRUE(file.SetInt(kGeneral, QStringLiteral("countRec"), 0));
        ASSERT_TRUE(file.WriteSection());
        // The first name has exactly 12 characters and fits the header. The second has 13, so its
        // closing bracket is cut off on disk.
        for (const QString& name :
             {QStringLiteral("[rec-123456]"), QStringLiteral("[rec-1234567]")}) {
            ASSERT_TRUE(file.AppendSection(name));
            ASSERT_TRUE(file.SetString(name, QStringLiteral("field1"), QStringLiteral("x")));
            ASSERT_TRUE(file.SetRectValue(name, QStringLiteral("lang"), CIniRect{3, 0, 27, 0}));
            ASSERT_TRUE(file.WriteSection());
        }
        // Growing the last section again is fine.
        ASSERT_TRUE(file.SetInt(QStringLiteral("[rec-1234567]"), QStringLiteral("num_rep"), 2));
        ASSERT_TRUE(file.WriteSection());
        // A section with no keys is its header alone.
        ASSERT_TRUE(file.AppendSection(QStringLiteral("[e]")));
        ASSERT_TRUE(file.WriteSection());
    }
    // A value written for the first time gets five spare blanks behind it, which is the room it
    // can later grow into without moving what follows.
    EXPECT_EQ(Text(Path()), QStringLiteral("[General]   \r\n"
                                           "countRec = 0     \r\n"
                                           "[rec-123456]\r\n"
                                           "field1 = x     \r\n"
                                           "lang = RECT(3,0,27,0)     \r\n"
                                           "[rec-1234567\r\n"
                                           "field1 = x     \r\n"
                                           "lang = RECT(3,0,27,0)     \r\n"
                                           "num_rep = 2     \r\n"
                                           "[e]         \r\n"));

    CRecordIniFile file;
    ASSERT_TRUE(Open(file));
    QStringList headers;
    while (file.ReadNextSection())
        headers << file.Header();
    // Header() returns the full 12 units as read, with padding, and with the cut for the long
    // name.
    EXPECT_EQ(headers,
              (QStringList{QStringLiteral("[General]   "), QStringLiteral("[rec-123456]"),
                           QStringLiteral("[rec-1234567"), QStringLiteral("[e]         ")}));
    EXPECT_EQ(file.Header(), QStringLiteral("[e]         ")); // the end keeps the last section
    CIniRect lang;
    // The search also finds sections that lie before the current one, here from the last section
    // back to the second.
    ASSERT_TRUE(file.GetRectValue(QStringLiteral("[rec-123456]"), QStringLiteral("lang"), lang));
    EXPECT_EQ(lang, (CIniRect{3, 0, 27, 0}));
    // Widths count the line without its end: key + value + 8, where 8 is " = " and five spare
    // blanks. field1 gives 6 + 1 + 8 = 15 and lang gives 4 + 14 + 8 = 26.
    EXPECT_EQ(file.Widths(), (QList<int>{15, 26}));
}

// One value written over "abc" in a slot of 12 units, with the line expected on disk and the value
// a new reader gets from it.
struct WidthCase {
    const char* value;
    const char* line; // as it stands in the file
    const char* readBack;
};

class RecordIniWidth : public RecordIniFileTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(RecordIniWidth, ValuesFitTheSlotOfTheFirstValue) {
    const WidthCase& c = GetParam();
    const QString name = Rec(1);
    {
        CRecordIniFile file;
        ASSERT_TRUE(Open(file));
        file.AppendSection(name);
        file.SetString(name, QStringLiteral("k"), QStringLiteral("abc")); // width 1 + 3 + 8
        ASSERT_TRUE(file.WriteSection());
        // With a second section behind it, the first can no longer grow, and any overrun would
        // show in the text of rec-2.
        file.AppendSection(Rec(2));
        file.SetString(Rec(2), QStringLiteral("k"), QStringLiteral("after"));
        ASSERT_TRUE(file.WriteSection());

        ASSERT_TRUE(file.SetString(name, QStringLiteral("k"), QString::fromLatin1(c.value)));
        ASSERT_TRUE(file.WriteSection());
    }
    EXPECT_EQ(Text(Path()), QStringLiteral("[rec-1]     \r\n") + QString::fromLatin1(c.line) +
                                QStringLiteral("\r\n[rec-2]     \r\nk = after     \r\n"));
    CRecordIniFile file;
    ASSERT_TRUE(Open(file));
    QString value;
    ASSERT_TRUE(file.GetString(name, QStringLiteral("k"), value));
    // Read through a new object, so a value that was cut on writing comes back cut, not as it was
    // set.
    EXPECT_EQ(value, QString::fromLatin1(c.readBack));
    EXPECT_EQ(file.Widths(), QList<int>{12});
}

// The slot holds 12 units. Up to 8 characters fit behind "k = "; with 9 or 10 the blanks around
// "=" are given up, as "k=1234567890" is just 12 long. From 11 on the value loses its end. Shorter
// lines are filled with blanks, which reading strips again.
INSTANTIATE_TEST_SUITE_P(Cases, RecordIniWidth,
                         ::testing::Values(WidthCase{"abc", "k = abc     ", "abc"},
                                           WidthCase{"1", "k = 1       ", "1"},
                                           WidthCase{"12345678", "k = 12345678", "12345678"},
                                           WidthCase{"123456789", "k=123456789 ", "123456789"},
                                           WidthCase{"1234567890", "k=1234567890", "1234567890"},
                                           WidthCase{"12345678901", "k=1234567890", "1234567890"},
                                           WidthCase{"", "k =         ", ""}));

TEST_F(RecordIniFileTest, ReadsLenientLinesAndRewritesThemInPlace) {
    const QString text = QStringLiteral("[General]   \r\n"
                                        "countRec=2\r\n"
                                        "[rec-1]     \r\n"
                                        "  field1 \t=  big dog  \r\n"
                                        "not a key line\r\n"
                                        "date_rep = TIME(2008,3,5,14,7)\r\n"
                                        "[rec-2]     \r\n"
                                        "field1 = cat\r\n");
    WriteText(text);
    const QByteArray before = FileBytes(Path());
    CRecordIniFile file;
    ASSERT_TRUE(Open(file));

    QString value;
    // Leading blanks belong to the key, while blanks and tabs before "=" do not. The value is
    // trimmed on both sides.
    ASSERT_TRUE(file.GetString(Rec(1), QStringLiteral("  field1"), value));
    EXPECT_EQ(value, QStringLiteral("big dog"));
    EXPECT_EQ(file.Keys(), (QStringList{QStringLiteral("  field1"), QStringLiteral("date_rep")}));
    // Widths come from the line as found, whatever its spacing: 22 units for the field1 line
    // including its outer blanks, 30 for date_rep. The line without "=" has no entry.
    EXPECT_EQ(file.Widths(), (QList<int>{22, 30}));
    QDateTime due;
    ASSERT_TRUE(file.GetTimeValue(Rec(1), QStringLiteral("date_rep"), due));
    EXPECT_EQ(due, QDateTime(QDate(2008, 3, 5), QTime(14, 7)));
    int count = 0;
    // This goes back to the first section and makes it current, which is why ReadNextSection below
    // gives rec-1. The failed lookup of "countrec" shows that keys are case-sensitive and does not
    // move the position.
    ASSERT_TRUE(file.GetInt(kGeneral, QStringLiteral("countRec"), count));
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(file.GetString(kGeneral, QStringLiteral("countrec"), value));

    // The next section follows without a search; reading past the end keeps it.
    ASSERT_TRUE(file.ReadNextSection());
    EXPECT_EQ(file.Header(), QStringLiteral("[rec-1]     "));
    ASSERT_TRUE(file.ReadNextSection());
    ASSERT_TRUE(file.GetString(Rec(2), QStringLiteral("field1"), value));
    EXPECT_EQ(value, QStringLiteral("cat"));
    EXPECT_FALSE(file.ReadNextSection());
    EXPECT_EQ(file.Header(), QStringLiteral("[rec-2]     "));
    ASSERT_TRUE(file.GetString(Rec(2), QStringLiteral("field1"), value));

    // A shorter value is padded; the section after rec-1 stays where it was. The
    // line without "=" is not rewritten, so its place is blanked out.
    ASSERT_TRUE(file.SetString(Rec(1), QStringLiteral("  field1"), QStringLiteral("ox")));
    // The format has no seconds, so the 30 is dropped and the time reads back as 3:04.
    const QDateTime later(QDate(2009, 1, 2), QTime(3, 4, 30));
    ASSERT_TRUE(file.SetTimeValue(Rec(1), QStringLiteral("date_rep"), later));
    ASSERT_TRUE(file.WriteSection());
    const QByteArray after = FileBytes(Path());
    // Equal size, and equal bytes from rec-2 onwards, show that the rewrite stayed within the room
    // of rec-1.
    ASSERT_EQ(after.size(), before.size());
    const qsizetype rec2 = before.indexOf(Utf16Le(QStringLiteral("[rec-2]")));
    EXPECT_EQ(after.mid(rec2), before.mid(rec2));
    // Both key lines keep their widths of 22 and 30, and date_rep moves up into the place of the
    // dropped line. "not a key line" with its CR LF took 16 units, so 15 blanks and a line feed
    // fill the end of the section.
    EXPECT_EQ(Text(Path()), QStringLiteral("[General]   \r\n"
                                           "countRec=2\r\n"
                                           "[rec-1]     \r\n"
                                           "  field1 = ox         \r\n"
                                           "date_rep = TIME(2009,1,2,3,4) \r\n"
                                           "               \n"
                                           "[rec-2]     \r\n"
                                           "field1 = cat\r\n"));

    CRecordIniFile again;
    ASSERT_TRUE(Open(again));
    ASSERT_TRUE(again.GetString(Rec(1), QStringLiteral("  field1"), value));
    EXPECT_EQ(value, QStringLiteral("ox"));
    ASSERT_TRUE(again.GetTimeValue(Rec(1), QStringLiteral("date_rep"), due));
    EXPECT_EQ(due, QDateTime(QDate(2009, 1, 2), QTime(3, 4)));
}

TEST_F(RecordIniFileTest, AbsentSectionsAndKeys) {
    WriteText(QStringLiteral("[General]   \r\ncountRec = 1\r\n[rec-1]     \r\nnum_rep = 3\r\n"));
    const QByteArray before = FileBytes(Path());
    CRecordIniFile file;
    ASSERT_TRUE(Open(file));
    int stage = 0;
    // Makes rec-1 current, so that the lookups below could wrongly be answered from it.
    ASSERT_TRUE(file.GetInt(Rec(1), QStringLiteral("num_rep"), stage));

    // Nothing of rec-1 answers for a section the file does not hold.
    int untouched = 77;
    EXPECT_FALSE(file.GetInt(Rec(2), QStringLiteral("num_rep"), untouched));
    EXPECT_EQ(untouched, 77);
    // Setting a key does not create the section; that takes AppendSection. The failed search also
    // leaves rec-1 current with its value still 3.
    EXPECT_FALSE(file.SetInt(Rec(2), QStringLiteral("num_rep"), 5));
    EXPECT_EQ(file.Header(), QStringLiteral("[rec-1]     "));
    EXPECT_EQ(file.Values(), QStringList{QStringLiteral("3")});
    EXPECT_FALSE(file.GetInt(Rec(1), QStringLiteral("date_rep"), untouched));
    // A name has to match whole: "[rec-1" is a mere prefix of an existing header and finds
    // nothing.
    EXPECT_FALSE(file.GetInt(QStringLiteral("[rec-1"), QStringLiteral("num_rep"), untouched));
    // Names are compared without trailing blanks, not cut to the header width.
    EXPECT_FALSE(
        file.GetInt(QStringLiteral("[General]   x"), QStringLiteral("countRec"), untouched));
    EXPECT_EQ(untouched, 77);
    // A rect or time that does not parse is no value.
    CIniRect rect{1, 1, 1, 1};
    EXPECT_FALSE(file.GetRectValue(Rec(1), QStringLiteral("num_rep"), rect));
    EXPECT_EQ(rect, (CIniRect{1, 1, 1, 1}));
    // Writing back an unchanged section reproduces the same bytes, since the line is exactly as
    // wide as its slot.
    ASSERT_TRUE(file.WriteSection());
    EXPECT_EQ(FileBytes(Path()), before);
}

TEST_F(RecordIniFileTest, RenameRewritesOnlyTheHeader) {
    WriteText(kWithDeleted);
    CRecordIniFile file;
    ASSERT_TRUE(Open(file));
    // Makes rec-3 current and leaves a change pending in memory. The rename acts on the current
    // section and must not store that change: num_rep stays 4 on disk.
    ASSERT_TRUE(file.SetInt(Rec(3), QStringLiteral("num_rep"), 0)); // not written
    ASSERT_TRUE(file.RenameSection(QStringLiteral("[Deleted]")));
    // Old and new header are both 12 units wide, so a plain text replacement gives the expected
    // file. The copy is needed because replace() changes the string it is called on.
    EXPECT_EQ(Text(Path()),
              QString(kWithDeleted)
                  .replace(QStringLiteral("[rec-3]     "), QStringLiteral("[Deleted]   ")));
}

TEST_F(RecordIniFileTest, CompactDropsDeletedSectionsAndRenumbers) {
    WriteText(kWithDeleted);
    {
        CRecordIniFile file;
        ASSERT_TRUE(Open(file));
        ASSERT_TRUE(file.Compact(Folder(), Path()));
        // Compact leaves the object closed, so it has to be opened again before further use.
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_EQ(Text(Path()), kCompacted);
    EXPECT_FALSE(QFileInfo::exists(Backup()));
    // Nothing else is left in the folder either.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("dtrepeat.ini")});

    // A first section that is itself deleted: the next one keeps its name.
    WriteText(QStringLiteral("[Deleted]   \r\na = 1\r\n[General]   \r\nb = 2\r\n[rec-9]     \r\n"));
    CRecordIniFile file;
    // Compact works on an object that was never opened. The first section kept is not numbered, so
    // rec-9 behind it becomes rec-1, not rec-2.
    ASSERT_TRUE(file.Compact(Folder(), Path()));
    EXPECT_EQ(Text(Path()), QStringLiteral("[General]   \r\nb = 2\r\n[rec-1]     \r\n"));
}

// A file as found on disk, byte for byte, and the text behind the mark that Open has to leave
// there.
struct ConvertCase {
    const char* what;
    QByteArray bytes;
    QString expected;
};

class RecordIniConvert : public RecordIniFileTest,
                         public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(RecordIniConvert, OpenRewritesOldFilesWithMarkAndWidths) {
    const ConvertCase& c = GetParam();
    ASSERT_TRUE(WriteBytes(Path(), c.bytes));
    CRecordIniFile file;
    ASSERT_TRUE(Open(file)) << c.what;
    // An empty expected text still demands the mark, because Text() returns "<no mark>" without
    // it.
    EXPECT_EQ(Text(Path()), c.expected) << c.what;
    EXPECT_FALSE(QFileInfo::exists(Backup())) << c.what;
    // The converted file is in use at once.
    EXPECT_EQ(file.ReadNextSection(), !c.expected.isEmpty()) << c.what;
}

// Conversion adds the mark, widens the headers to 12 units, ends lines with CR LF and drops a
// blank line before the first header. Sections after the first are renumbered, so "[x]" becomes
// "[rec-1]". Key lines are not padded: "countRec=1" stays as it is. A single byte is less than one
// unit and counts as an empty file.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordIniConvert,
    ::testing::Values(
        ConvertCase{
            "UTF-16 without the mark",
            Utf16Le(QStringLiteral("[General]\r\ncountRec=1\r\n[rec-1]\r\nnum_rep = 2\r\n")),
            QStringLiteral("[General]   \r\ncountRec=1\r\n[rec-1]     \r\nnum_rep = 2\r\n")},
        ConvertCase{"short first header",
                    Utf16File(QStringLiteral("[General]\r\na=1\r\n[x]\r\nb=2")),
                    QStringLiteral("[General]   \r\na=1\r\n[rec-1]     \r\nb=2\r\n")},
        ConvertCase{"blank line before the first header",
                    Utf16File(QStringLiteral("\r\n[General]\r\na=1\r\n")),
                    QStringLiteral("[General]   \r\na=1\r\n")},
        ConvertCase{
            "UTF-8 as a text editor saves it",
            QByteArray("[General]\ncountRec=1\n[rec-1]\nfield1 = \xC3\xA9t\xC3\xA9\n"),
            QStringLiteral(
                "[General]   \r\ncountRec=1\r\n[rec-1]     \r\nfield1 = \u00E9t\u00E9\r\n")},
        ConvertCase{
            "UTF-8 with its mark",
            QByteArray("\xEF\xBB\xBF[General]\r\ncountRec=1\r\n[rec-1]\r\nnum_rep = 2\r\n"),
            QStringLiteral("[General]   \r\ncountRec=1\r\n[rec-1]     \r\nnum_rep = 2\r\n")},
        ConvertCase{"empty file", QByteArray(), QString()},
        ConvertCase{"odd byte only", QByteArray("x"), QString()}));

// Each point at which a crash can stop a compaction, and whether the file has
// been replaced by then.
class RecordIniInterrupted : public RecordIniFileTest,
                             public ::testing::WithParamInterface<CRecordIniFile::CompactStep> {};

// Stops Compact at one step, checks what is on disk then, and lets the next Open clean up.
TEST_P(RecordIniInterrupted, OpenFinishesTheCompaction) {
    WriteText(kWithDeleted);
    {
        CRecordIniFile file;
        ASSERT_TRUE(Open(file));
        const CRecordIniFile::CompactStep stop = GetParam();
        // The probe is called at each step, and returning false makes Compact give up there and
        // report failure, leaving the files as they are at that moment.
        file.compactProbe = [stop](CRecordIniFile::CompactStep step) { return step != stop; };
        EXPECT_FALSE(file.Compact(Folder(), Path()));
    }
    EXPECT_TRUE(QFileInfo::exists(Backup()));
    // Whatever the file is now, the backup is whole.
    EXPECT_EQ(FileBytes(Backup()), Utf16File(kWithDeleted));
    // Until the last of the three steps the file is still the old one, deleted section included;
    // from then on it is the compacted one.
    const bool replaced = GetParam() == CRecordIniFile::CompactStep::FileReplaced;
    EXPECT_EQ(Text(Path()), replaced ? kCompacted : kWithDeleted);

    CRecordIniFile file;
    // Open alone does not remove deleted sections; it does so here because a backup is present.
    // The result is the same whether or not the file had been replaced.
    ASSERT_TRUE(Open(file));
    EXPECT_EQ(Text(Path()), kCompacted);
    EXPECT_FALSE(QFileInfo::exists(Backup()));
    QString value;
    // The record that used to be rec-3 answers under its new number.
    ASSERT_TRUE(file.GetString(Rec(2), QStringLiteral("field1"), value));
    EXPECT_EQ(value, QStringLiteral("mouse"));
}

INSTANTIATE_TEST_SUITE_P(Steps, RecordIniInterrupted,
                         ::testing::Values(CRecordIniFile::CompactStep::BackupMade,
                                           CRecordIniFile::CompactStep::FileWritten,
                                           CRecordIniFile::CompactStep::FileReplaced));

TEST_F(RecordIniFileTest, InterruptedRecoveryIsFinishedLater) {
    WriteText(kWithDeleted);
    // File and backup as they stand after a compaction that stopped before replacing the file.
    ASSERT_TRUE(WriteBytes(Backup(), Utf16File(kWithDeleted)));
    {
        CRecordIniFile file;
        // The probe has to be set before Open, because the recovery runs inside it. Stopping it
        // makes Open itself fail; the second object has no probe and gets through.
        file.compactProbe = [](CRecordIniFile::CompactStep step) {
            return step != CRecordIniFile::CompactStep::FileReplaced;
        };
        EXPECT_FALSE(Open(file));
        EXPECT_FALSE(file.IsOpen());
    }
    CRecordIniFile file;
    ASSERT_TRUE(Open(file));
    EXPECT_EQ(Text(Path()), kCompacted);
    EXPECT_FALSE(QFileInfo::exists(Backup()));
}

// Left-overs of a compaction that copied straight into the backup and rewrote the
// file where it stood.
TEST_F(RecordIniFileTest, OpenPicksTheWholeCopy) {
    // In the first two rows the backup is incomplete and the file is whole; in the others the
    // backup is whole and the file may be whole, damaged or missing. Each row has to end in the
    // same compacted file. The flag fileExists tells a missing file from an empty one, as both
    // have no bytes. The 40 bytes of the rewriting case are the mark and 19 units, which end
    // inside "countRec".
    const QByteArray whole = Utf16File(kWithDeleted);
    struct {
        const char* what;
        bool fileExists;
        QByteArray file;
        QByteArray backup;
    } cases[] = {
        {"stopped while copying", true, whole, whole.left(whole.size() / 2 + 1)},
        {"stopped with an empty copy", true, whole, QByteArray()},
        {"stopped right after truncating", true, QByteArray(), whole},
        {"stopped after writing the mark", true, QByteArray("\xFF\xFE", 2), whole},
        {"stopped while rewriting", true, Utf16File(kCompacted).left(40), whole},
        {"stopped before deleting the copy", true, Utf16File(kCompacted), whole},
        {"file gone, copy whole", false, QByteArray(), whole},
    };
    for (const auto& c : cases) {
        // Without this the row with no file would find the one left by the row before it.
        QFile::remove(Path());
        if (c.fileExists) {
            ASSERT_TRUE(WriteBytes(Path(), c.file));
        }
        ASSERT_TRUE(WriteBytes(Backup(), c.backup));
        CRecordIniFile file;
        ASSERT_TRUE(Open(file)) << c.what;
        EXPECT_EQ(Text(Path()), kCompacted) << c.what;
        EXPECT_FALSE(QFileInfo::exists(Backup())) << c.what;
    }
}

TEST_F(RecordIniFileTest, AnUnreadableBackupStopsOpen) {
    WriteText(kWithDeleted);
    // A folder under the backup's name exists but cannot be read as a file. Open then has no way
    // to tell which copy is whole, so it refuses and leaves the file alone.
    ASSERT_TRUE(QDir(Folder()).mkdir(CRecordIniFile::BackupFileName()));
    CRecordIniFile file;
    EXPECT_FALSE(Open(file));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(Text(Path()), kWithDeleted);
}

TEST_F(RecordIniFileTest, WritesNeverRunIntoTheNextSection) {
    // LF-only line ends (a file edited elsewhere) and a short header further on.
    const QString text = QStringLiteral("[General]   \r\n"
                                        "a = 1\n"
                                        "[rec-1]\r\n"
                                        "b = 2\r\n"
                                        "[rec-2]     \r\n"
                                        "c = 3\n");
    // The text is stored as given; Open must not convert it, because it has the mark and its first
    // header is 12 units wide.
    WriteText(text);
    const QByteArray before = FileBytes(Path());
    CRecordIniFile file;
    ASSERT_TRUE(Open(file));

    // A setter succeeds because it only changes memory; whether the section still fits is decided
    // by WriteSection.
    ASSERT_TRUE(file.SetInt(kGeneral, QStringLiteral("a"), 7));
    EXPECT_FALSE(file.WriteSection()); // "a = 7" CR LF is one unit longer than its slot
    ASSERT_TRUE(file.SetInt(Rec(1), QStringLiteral("b"), 7));
    EXPECT_FALSE(file.WriteSection()); // the header grows to 12
    // rec-1 is current, and its header has 7 units where a written one needs 12, so renaming would
    // overwrite the line below.
    EXPECT_FALSE(file.RenameSection(QStringLiteral("[Deleted]")));
    ASSERT_TRUE(file.SetInt(kGeneral, QStringLiteral("new"), 1));
    EXPECT_FALSE(file.WriteSection()); // keys are added only at the end
    // None of the four refused writes may have stored even a part of its section.
    EXPECT_EQ(FileBytes(Path()), before);

    // The last section may grow.
    ASSERT_TRUE(file.SetInt(Rec(2), QStringLiteral("c"), 9));
    ASSERT_TRUE(file.SetInt(Rec(2), QStringLiteral("d"), 1));
    ASSERT_TRUE(file.WriteSection());
    // The old key c keeps its width of 5 and gets no padding, while the new key d gets 1 + 1 + 8 =
    // 10 units. The line feed alone becomes CR LF, which is possible only because nothing follows.
    EXPECT_EQ(Text(Path()), QStringLiteral("[General]   \r\na = 1\n[rec-1]\r\nb = 2\r\n"
                                           "[rec-2]     \r\nc = 9\r\nd = 1     \r\n"));
}

TEST_F(RecordIniFileTest, DamagedLinesAndSizes) {
    // A line longer than the reader takes is read in pieces, each its own line;
    // an odd last byte is not a unit, and appending starts behind the last whole one.
    const QString longLine = QStringLiteral("x=") + QString(1500, u'y');
    ASSERT_TRUE(WriteBytes(
        Path(), Utf16File(QStringLiteral("[General]   \r\n") + longLine + QStringLiteral("\r\n")) +
                    QByteArray("z")));
    CRecordIniFile file;
    ASSERT_TRUE(Open(file));
    QString value;
    ASSERT_TRUE(file.GetString(kGeneral, QStringLiteral("x"), value));
    // "x=" takes two units of the first piece; the rest of it is the value.
    EXPECT_EQ(value.size(), CRecordIniFile::kMaxLine - 2);
    EXPECT_EQ(file.Keys(), QStringList{QStringLiteral("x")}); // the rest holds no "="
    EXPECT_EQ(file.Widths(), QList<int>{CRecordIniFile::kMaxLine});

    // A value too long for one line gets the longest slot a line can have.
    ASSERT_TRUE(file.AppendSection(Rec(1)));
    ASSERT_TRUE(file.SetString(Rec(1), QStringLiteral("field1"), QString(2000, u'w')));
    ASSERT_TRUE(file.WriteSection());
    // SectionStart() is a byte offset: 2 for the mark, then 2 per unit for the header line of 14
    // and the long line of 1502 with its CR LF. That is 3038, where the stray "z" stood, so the
    // new section overwrites it.
    EXPECT_EQ(file.SectionStart(), 2 + 2 * (14 + 1502 + 2));
    CRecordIniFile again;
    ASSERT_TRUE(Open(again));
    ASSERT_TRUE(again.GetString(Rec(1), QStringLiteral("field1"), value));
    // The blanks around "=" are dropped to make room, so "field1=" takes 7 units and the value is
    // cut to what is left of kMaxLine.
    EXPECT_EQ(value, QString(CRecordIniFile::kMaxLine - 7, u'w'));
    EXPECT_FALSE(again.ReadNextSection());
}

TEST_F(RecordIniFileTest, AnAppendedSectionStartsALineOfItsOwn) {
    // The last line has no line end.
    WriteText(QString(kWithDeleted).chopped(2));
    {
        CRecordIniFile file;
        ASSERT_TRUE(Open(file));
        // Has to supply the missing CR LF first; otherwise the new header would be glued to
        // "num_rep = 4" and both the value and the section would be lost.
        ASSERT_TRUE(file.AppendSection(Rec(4)));
        ASSERT_TRUE(file.SetInt(Rec(4), QStringLiteral("num_rep"), 2));
        ASSERT_TRUE(file.WriteSection());
    }
    // kWithDeleted ends with the line end that was chopped off, so this also proves that it was
    // put back.
    EXPECT_TRUE(Text(Path()).startsWith(kWithDeleted)) << Text(Path()).toStdString();
    CRecordIniFile file;
    ASSERT_TRUE(Open(file));
    int value = 0;
    EXPECT_TRUE(file.GetInt(Rec(3), QStringLiteral("num_rep"), value));
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(file.GetInt(Rec(4), QStringLiteral("num_rep"), value));
    EXPECT_EQ(value, 2);
}

// Compaction saves a backup and the compacted file whole and removes the
// backup: a power loss at any step, followed by the next Open, gives the old
// file or the compacted one, and a compaction that reported success is kept.
TEST_F(RecordIniFileTest, APowerLossDuringCompactionGivesTheOldOrTheCompactedFile) {
    CPowerLossStorageIo io;
    WriteText(kWithDeleted);
    // Step 0 never cuts the power: this run only counts the storage steps of a successful Compact,
    // so that the loop can fail at each of them in turn.
    io.Arm(0);
    {
        CRecordIniFile file;
        file.SetIo(&io);
        ASSERT_TRUE(file.Compact(Folder(), Path()));
    }
    const int steps = io.Steps();
    const int variants = PowerLossVariants();
    for (int k = 1; k <= steps; ++k) {
        for (int v = 0; v < variants; ++v) {
            SCOPED_TRACE("step " + std::to_string(k) + ", variant " + std::to_string(v));
            // Hidden files are included, because an interrupted run may leave more in the folder
            // than the file and its backup.
            for (const QString& f : QDir(Folder()).entryList(QDir::Files | QDir::Hidden))
                QFile::remove(QDir(Folder()).filePath(f));
            WriteText(kWithDeleted);
            io.Arm(k);
            // Declared outside the block because the object must be gone before PowerLoss()
            // changes the files, while the result is still needed afterwards.
            bool ok = false;
            {
                CRecordIniFile file;
                file.SetIo(&io);
                ok = file.Compact(Folder(), Path());
            }
            // Guards against a step that was never reached, which would pass the checks below
            // without any failure having taken place.
            ASSERT_TRUE(io.Hit());
            // Variants 0 and 1 are passed unchanged at each step. Later ones also depend on the
            // step, for example 3002 for variant 2 at step 3, so that they differ from step to
            // step.
            io.PowerLoss(v < 2 ? uint32_t(v) : uint32_t(v + 1000 * k));
            // Uses ordinary storage, like a program started again after the power loss. It is
            // closed before the file is read for comparison.
            CRecordIniFile reopened;
            ASSERT_TRUE(Open(reopened));
            reopened.Close();
            const QString now = Text(Path());
            // The old file is acceptable only if Compact did not report success. After success the
            // compacted one is required.
            EXPECT_TRUE(now == kCompacted || (!ok && now == kWithDeleted)) << qPrintable(now);
            EXPECT_FALSE(QFileInfo::exists(Backup()));
        }
    }
}
