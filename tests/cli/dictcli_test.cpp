/*
 * Tests the dictionary command line program, mostly in process: the fixture hands argument lists
 * to one CDictCli, then compares its output, its error text and the files in a temporary directory
 * with what is expected. Where raw argument bytes, real output streams or input that could block
 * matter, the built program is spawned instead. Expected files are made in another way, by a model
 * of the format, a builder or record-by-record calls, so that two routes to the same bytes check
 * each other. The last two tests hold the fast text conversion against slower ones.
 */
#include "dictbuilder.h"
#include "dictcli.h"
#include "dictcontext.h"
#include "dictdatabase.h"
#include "dictionary/pdbbuilder.h"
#include "fixedclock.h"
#include "pdbformat.h"
#include "tsvcodec.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves the declaration of environ to the program; it is passed on so that the child gets
// the same environment.
extern char** environ;

namespace {

// Runs the built zorvik-dict with its standard output going to output and its
// standard error to the file errors; its exit code, -1 when a signal ended it,
// -3 when it had to be killed.
int RunTool(const QList<QByteArray>& args, const char* output, const QString& errors) {
    // Keeps the argument bytes alive until the spawn, since argv only points into them. The
    // pointers are taken in a second loop, when the vector no longer grows, and data() gives each
    // entry a writable buffer of its own.
    std::vector<QByteArray> owned{QByteArray(ZORVIK_DICT_BINARY)};
    for (const QByteArray& a : args)
        owned.push_back(a);
    std::vector<char*> argv;
    for (QByteArray& a : owned)
        argv.push_back(a.data());
    // The argument list has to end with a null pointer.
    argv.push_back(nullptr);
    const QByteArray errorPath = errors.toLocal8Bit();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A read from standard input meets the end at once instead of waiting for a terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Opened without O_CREAT, so output must name something that exists, such as /dev/null or
    // /dev/full.
    posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY, 0);
    // Truncated on each run, so the file holds the messages of the last run only.
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // Returns the error number itself rather than setting errno. A failed start gives -2, which no
    // exit code of the tool can equal.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return -2;
    // A tool that hangs is killed after ten seconds: a failure, not a stuck test.
    int status = 0;
    // Polls every 10 ms, about a thousand times at most, because a plain waitpid would wait as
    // long as the tool hangs.
    for (int waited = 0;; waited += 10) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        // An interrupted call is tried again at the next turn; another error means there is no
        // child to wait for.
        if (done < 0 && errno != EINTR)
            return -2;
        if (waited >= 10000) {
            kill(pid, SIGKILL);
            // Waits for the killed child too, so that it does not stay behind as a zombie.
            waitpid(pid, &status, 0);
            return -3;
        }
        usleep(10000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// For arguments that are proper text; those that are not valid UTF-8 have to use the overload for
// bytes.
int RunTool(const QStringList& args, const char* output, const QString& errors) {
    QList<QByteArray> bytes;
    for (const QString& a : args)
        bytes.append(a.toUtf8());
    return RunTool(bytes, output, errors);
}

// Each test gets a fresh directory and clock. The clock is declared before cli, which takes its
// address, so it is built first and destroyed last. One cli serves all runs of a test, and the
// tests rely on Output() and Errors() holding only the latest run.
class DictCliTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    int Run(const QStringList& args) { return cli.Run(args); }

    // A failing command must give the exit code, write nothing to its output, and explain itself
    // in exactly one line that contains the fragment. The arguments are added to the trace because
    // many calls share these checks.
    void ExpectFailure(const QStringList& args, int code, const char* fragment) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        EXPECT_EQ(Run(args), code);
        EXPECT_TRUE(cli.Output().isEmpty());
        const QString err = QString::fromUtf8(cli.Errors());
        EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(fragment))) << err.toStdString();
    }

    QTemporaryDir dir;
    CFixedClock clock;
    CDictCli cli{&clock};
};

} // namespace

TEST_F(DictCliTest, ImportWritesTheBytesOfCreateAndAppendOneByOne) {
    const QString tsv = Path("in.tsv");
    WriteBytes(tsv, "dog\td\xc9\x94g\tHund\tAnimals\t3\n"
                    "cat\t\tKatze\tAnimals\n"
                    "to go\t\tgehen\tVerbs\t255\n"
                    "I am here.\t\tIch bin hier.\n");
    // Languages may be given by name or by short code: these three are the numbers 0, 3 and 4 set
    // for the second dictionary. The options stand after the files.
    ASSERT_EQ(Run({QStringLiteral("import"), tsv, Path("bulk.pdb"), QStringLiteral("--name"),
                   QStringLiteral("Mix"), QStringLiteral("--languages"),
                   QStringLiteral("English,Phonetic symbols,de")}),
              0)
        << cli.Errors().constData();

    // The same dictionary made record by record.
    CDictContext context(nullptr, nullptr, &clock);
    context.SetLanguages(0, 3, 4);
    CDictDatabase db(context);
    ASSERT_TRUE(db.Create(Path("slow.pdb"), QStringLiteral("Mix")));
    // What the import must make of the lines. Categories are numbered in the order they first
    // appear, so Animals is 1 and Verbs is 2. Trailing columns may be left out: cat has no points
    // and the last line no category either, and both count as 0.
    const struct {
        const char* w;
        const char* p;
        const char* t;
        int category;
        int points;
    } rows[] = {{"dog", "d\xc9\x94g", "Hund", 1, 3},
                {"cat", "", "Katze", 1, 0},
                {"to go", "", "gehen", 2, 255},
                {"I am here.", "", "Ich bin hier.", 0, 0}};
    for (const auto& r : rows) {
        db.record.Clear();
        db.record.field1 = QString::fromUtf8(r.w);
        db.record.field2 = QString::fromUtf8(r.p);
        db.record.field3 = QString::fromUtf8(r.t);
        db.record.category = uint8_t(r.category);
        ASSERT_TRUE(db.AppendRecord());
    }
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(db.SetPointsAt(i, uint8_t(rows[i].points)));
    // The first name is empty because category 0 means no category.
    ASSERT_TRUE(
        db.WriteCategoryNames({QString(), QStringLiteral("Animals"), QStringLiteral("Verbs")}));
    // Closed before the comparison, so that the file is complete. Both files were dated by the
    // same fixed clock and can match byte for byte.
    db.Close();
    EXPECT_EQ(FileBytes(Path("bulk.pdb")), FileBytes(Path("slow.pdb")));
}

TEST_F(DictCliTest, ExportAndImportRoundTripEscapedFields) {
    const QString tsv = Path("in.tsv");
    // In the C++ source each backslash of the file is written twice, so four of them are an
    // escaped backslash in the file and one backslash in the dictionary.
    const QByteArray source = "a\\\\b\\tc\tline1\\nline2\\r\tnul\\0here\t\t0\n"
                              "\xc3\xa9t\xc3\xa9\t\tSommer\tSeason \\t one\t17\n";
    WriteBytes(tsv, source);
    ASSERT_EQ(Run({QStringLiteral("import"), tsv, Path("d.pdb"), QStringLiteral("--name=D")}), 0);
    ASSERT_EQ(Run({QStringLiteral("export"), Path("d.pdb")}), 0);
    // U+0000 inside a UTF-16 field is stored as a space.
    QByteArray expected = source;
    // The one expected difference: the other escapes must come back just as they were written.
    expected.replace("nul\\0here", "nul here");
    EXPECT_EQ(cli.Output(), expected);
}

TEST_F(DictCliTest, ImportDecodesTextsWhereverTheyFallInTheLine) {
    // Pieces that need work (escapes, two- to four-byte characters), each after
    // every length of plain text from 0 to 33, so that each lands at every place
    // of a block of 16 bytes; the last line ends at the end of the file. The
    // records must hold what Qt decodes and unescapes.
    const QByteArray pieces[] = {"\\\\",         "\\t",
                                 "\\n\\r",       "\xc3\xa9",
                                 "\xe2\x82\xac", "\xf0\x9f\x98\x80",
                                 "\xef\xbb\xbf", "a\xc3\xa9\\tb\xe2\x82\xac"};
    // Categories with an escape, and long ones that differ only in the middle.
    const char* const categories[] = {"d", "c\\t", "long category, A in the middle",
                                      "long category, B in the middle"};
    // A U+FEFF opening a field is text.
    auto decode = [](const QByteArray& utf8) -> QString {
        // Without the flag QStringDecoder drops a leading byte order mark, and the expected text
        // would lose a character the import keeps.
        return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)
            .decode(utf8);
    };
    for (const QByteArray& piece : pieces) {
        SCOPED_TRACE(piece.toStdString());
        QByteArray tsv;
        QStringList expected;
        for (int pad = 0; pad < 34; ++pad) {
            const QByteArray plain(pad, 'x');
            // The w keeps the piece U+FEFF from opening the file, where it would be taken for a
            // byte order mark. It also shifts the piece by one: with 15 fillers the piece starts
            // at byte 16 of the field.
            const QByteArray word = "w" + plain + piece + plain;
            // Here the piece both opens and closes the field, so it touches the tabs on either
            // side.
            const QByteArray translation = piece + plain + piece;
            // The first four lines bring in the categories in order, which gives them the numbers
            // 1 to 4. The points equal the line's index, so a record in the wrong place shows.
            tsv += word + "\t" + plain + "\t" + translation + "\t" + categories[pad % 4] + "\t" +
                   QByteArray::number(pad) + (pad == 33 ? "" : "\n");
            QString w, t;
            ASSERT_TRUE(CTsvCodec::Unescape(decode(word), w));
            ASSERT_TRUE(CTsvCodec::Unescape(decode(translation), t));
            expected << w + u'|' + decode(plain) + u'|' + t;
        }
        WriteBytes(Path("in.tsv"), tsv);
        // From the second piece on d.pdb is already there, so the import needs --force.
        ASSERT_EQ(Run({QStringLiteral("import"), Path("in.tsv"), Path("d.pdb"),
                       QStringLiteral("--name=D"), QStringLiteral("--force")}),
                  0)
            << cli.Errors().constData();
        CDictContext context;
        CDictDatabase db(context);
        ASSERT_TRUE(db.Open(Path("d.pdb"), CDictDatabase::OpenMode::ReadOnly));
        ASSERT_EQ(db.RecordCount(), 34);
        // Entry 0 stands for no category and is skipped.
        EXPECT_EQ(context.categories.mid(1),
                  QStringList({QStringLiteral("d"), QStringLiteral("c\t"),
                               QStringLiteral("long category, A in the middle"),
                               QStringLiteral("long category, B in the middle")}));
        for (int i = 0; i < 34; ++i) {
            ASSERT_TRUE(db.ReadRecord(i));
            const CDictRecord& r = db.record;
            EXPECT_EQ(r.field1 + u'|' + r.field2 + u'|' + r.field3, expected[i]) << i;
            // Record 6, for example, has the third category, 6 % 4 + 1 = 3.
            EXPECT_EQ(r.category, i % 4 + 1);
            EXPECT_EQ(r.points, i);
        }
    }
}

TEST_F(DictCliTest, ImportSaysWhereUPlus0000BecameASpace) {
    const QString tsv = Path("in.tsv");
    // Written as an escape and given raw, in a field and in a category name.
    static const char text[] = "plain\t\tp\n"
                               "a\\0b\t\tc\tcat\\0x\t2\n"
                               "raw\0nul\t\tt\tcat x\n";
    // The length is given because the text holds a raw zero byte, at which a plain C string would
    // end. The 1 taken off is the terminator of the literal.
    WriteBytes(tsv, QByteArray(text, sizeof text - 1));
    ASSERT_EQ(Run({QStringLiteral("import"), tsv, Path("d.pdb"), QStringLiteral("--name=D")}), 0);
    // These are warnings: the import still returned 0. Lines and columns count from 1, and a raw
    // zero is reported just as an escaped one.
    EXPECT_EQ(QString::fromUtf8(cli.Errors()),
              QStringLiteral("zorvik-dict: %1: line 2: U+0000 in column 1 stored as a space\n"
                             "zorvik-dict: %1: line 2: U+0000 in column 4 stored as a space\n"
                             "zorvik-dict: %1: line 3: U+0000 in column 1 stored as a space\n")
                  .arg(tsv));
    ASSERT_EQ(Run({QStringLiteral("export"), Path("d.pdb")}), 0);
    EXPECT_EQ(cli.Output(), QByteArray("plain\t\tp\t\t0\n"
                                       "a b\t\tc\tcat x\t2\n"
                                       "raw nul\t\tt\tcat x\t0\n"));
}

TEST_F(DictCliTest, AppendTakesOnlyWhatImportTakes) {
    WriteBytes(Path("in.tsv"), "one\t\teins\tA\ntwo\t\tzwei\tB\n");
    ASSERT_EQ(
        Run({QStringLiteral("import"), Path("in.tsv"), Path("d.pdb"), QStringLiteral("--name=D")}),
        0);
    // Each refusal below must leave exactly these bytes.
    const QByteArray before = FileBytes(Path("d.pdb"));
    const QString errors = Path("errors.txt");
    const QByteArray file = Path("d.pdb").toUtf8();

    // Text that is not UTF-8 is refused, as import refuses it, not turned into U+FFFD.
    for (const QByteArray& word :
         {QByteArray("caf\xe9"), QByteArray("\xc3"), QByteArray("\xed\xa0\x80")}) {
        // Spawned, because a QString could not carry these bytes to cli.Run. They are a lone
        // Latin-1 letter, a lead byte with nothing after it, and the encoded surrogate U+D800. The
        // command counts as argument 1 and the file as 2, so the word is argument 3.
        EXPECT_EQ(RunTool(QList<QByteArray>{"append", file, word, "", "t"}, "/dev/null", errors),
                  1);
        const QByteArray said = FileBytes(errors);
        EXPECT_EQ(said.count('\n'), 1) << said.constData();
        EXPECT_TRUE(said.contains("argument 3")) << said.constData();
        EXPECT_TRUE(said.contains("not valid UTF-8")) << said.constData();
        EXPECT_EQ(FileBytes(Path("d.pdb")), before);
    }
    // The same check for the last text, which is argument 5.
    EXPECT_EQ(RunTool(QList<QByteArray>{"append", file, "w", "p", "\xff"}, "/dev/null", errors), 1);
    EXPECT_TRUE(FileBytes(errors).contains("argument 5")) << FileBytes(errors).constData();
    EXPECT_EQ(FileBytes(Path("d.pdb")), before);

    // Only a category the dictionary names (or none).
    for (const char* category : {"3", "255"}) {
        // The dictionary names A and B, numbers 1 and 2, so 3 is the first one without a name and
        // 255 the highest that fits a byte.
        ExpectFailure({QStringLiteral("append"), Path("d.pdb"), QStringLiteral("w"), QString(),
                       QStringLiteral("t"), QStringLiteral("--category"),
                       QString::fromLatin1(category)},
                      1, "no category");
        EXPECT_EQ(FileBytes(Path("d.pdb")), before);
    }
    // Valid UTF-8 passes by the same route, and 2 is the last category that exists.
    EXPECT_EQ(RunTool(QList<QByteArray>{"append", file, "caf\xc3\xa9", "", "t", "--category", "2"},
                      "/dev/null", errors),
              0);
    // 0 is accepted as no category, and the option may be joined to its value with an equals sign.
    EXPECT_EQ(Run({QStringLiteral("append"), Path("d.pdb"), QStringLiteral("x"), QString(),
                   QStringLiteral("y"), QStringLiteral("--category=0")}),
              0);
    ASSERT_EQ(Run({QStringLiteral("export"), Path("d.pdb")}), 0);
    EXPECT_EQ(
        QString::fromUtf8(cli.Output()),
        QStringLiteral("one\t\teins\tA\t0\ntwo\t\tzwei\tB\t0\ncafé\t\tt\tB\t0\nx\t\ty\t\t0\n"));
}

TEST_F(DictCliTest, ImportTakesLinesWithTheirEndsAndReportsBadTextFirst) {
    // A byte order mark at the start of the file is dropped, and blank lines make no record but
    // still count in line numbers. A line with one column is complete: the missing ones are filled
    // in, as the export shows. 999 is above the highest points, 255, and is named by its line only
    // when the whole file is valid UTF-8.
    const struct {
        const char* name;
        QByteArray tsv;
        QByteArray exported; // empty: the import fails
        const char* error;
    } cases[] = {
        {"byte order mark, CR LF, blank lines, no final line end",
         "\xef\xbb\xbfone\t\tein\r\n\r\n\ntwo\t\tzwei\tc\t3",
         "one\t\tein\t\t0\ntwo\t\tzwei\tc\t3\n", nullptr},
        {"empty", "", "", nullptr},
        {"U+FEFF opening a later line is text", "one\n\xef\xbb\xbftwo\t\tz\n",
         "one\t\t\t\t0\n\xef\xbb\xbftwo\t\tz\t\t0\n", nullptr},
        {"only line ends", "\n\r\n\n", "", nullptr},
        // A file that is not UTF-8 is reported as such even after a bad line.
        {"bad points, then bad text", "a\tb\tc\t\t999\n\xff\n", QByteArray(), "UTF-8"},
        {"bad points", "a\tb\tc\t\t999\n\xc3\xa9\n", QByteArray(), "line 1"},
        {"bad text after good lines", "a\n\n\xc3\n", QByteArray(), "UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Path("in.tsv"), c.tsv);
        const int code = Run({QStringLiteral("import"), Path("in.tsv"), Path("d.pdb"),
                              QStringLiteral("--name=D"), QStringLiteral("--force")});
        // The error text decides which way a case goes, not the exported bytes: a file that is
        // empty or has only line ends is imported, and its export is empty as well.
        if (c.error) {
            EXPECT_EQ(code, 1);
            EXPECT_TRUE(cli.Errors().contains(c.error)) << cli.Errors().constData();
            continue;
        }
        ASSERT_EQ(code, 0) << cli.Errors().constData();
        ASSERT_EQ(Run({QStringLiteral("export"), Path("d.pdb")}), 0);
        EXPECT_EQ(cli.Output(), c.exported);
    }
}

TEST_F(DictCliTest, AFirstWordStartingWithAByteOrderMarkSurvivesExportAndImport) {
    // The character U+FEFF opening the first word, and a byte order mark before it.
    WriteBytes(Path("in.tsv"), "\xef\xbb\xbf\xef\xbb\xbfword\t\tWort\nnext\t\tn\n");
    const QStringList import = {QStringLiteral("import"), Path("in.tsv"), Path("d.pdb"),
                                QStringLiteral("--name=D"), QStringLiteral("--force")};
    ASSERT_EQ(Run(import), 0);
    ASSERT_EQ(Run({QStringLiteral("export"), Path("d.pdb")}), 0);
    const QByteArray exported = cli.Output();
    // The export puts a byte order mark in front when the first word starts with U+FEFF. Without
    // it the next import would take the character itself for the mark and drop it.
    EXPECT_EQ(exported, QByteArray("\xef\xbb\xbf\xef\xbb\xbfword\t\tWort\t\t0\nnext\t\tn\t\t0\n"));
    WriteBytes(Path("in.tsv"), exported);
    ASSERT_EQ(Run(import), 0);
    ASSERT_EQ(Run({QStringLiteral("export"), Path("d.pdb")}), 0);
    // A second round must change nothing more.
    EXPECT_EQ(cli.Output(), exported);
}

TEST_F(DictCliTest, ExportConvertsEightBitFieldsThroughTheirTables) {
    TestPdb model;
    // With no flags set the texts are 8-bit, which the info command confirms below.
    model.flags = 0;
    model.languages[2] = 2; // Russian translations
    model.records = {Latin1Record("peace", "pi:s", "\xCC\xE8\xF0", 1, 9)};
    model.hasCategories = true;
    model.categoryNames = {"\xD1\xEB\xEE\xE2\xE0"};
    ASSERT_TRUE(model.Write(Path("r.pdb")));
    ASSERT_EQ(Run({QStringLiteral("export"), Path("r.pdb")}), 0);
    // The plain i of the second field comes out as ı, so that field too goes through a table of
    // its own language and is not simply copied.
    EXPECT_EQ(QString::fromUtf8(cli.Output()), QStringLiteral("peace\tpı:s\tМир\tСлова\t9\n"));
    ASSERT_EQ(Run({QStringLiteral("info"), Path("r.pdb")}), 0);
    const QString info = QString::fromUtf8(cli.Output());
    EXPECT_TRUE(info.contains(QStringLiteral("text: 8-bit\n")));
    EXPECT_TRUE(info.contains(QStringLiteral("language3: 2 Russian\n")));
    EXPECT_TRUE(info.contains(QStringLiteral("  1 Слова\n")));
}

TEST_F(DictCliTest, ReadingCommandsNeverChangeTheFile) {
    TestPdb model;
    model.levelFlags = 0x02; // would cut trailing bytes when opened for writing
    model.records = {Utf16Record(QStringLiteral("a"), QString(), QStringLiteral("b"))};
    // Four bytes that belong to no record, in a dictionary whose flags allow a tail.
    const QByteArray bytes = model.Bytes() + "tail";
    WriteBytes(Path("t.pdb"), bytes);
    EXPECT_EQ(Run({QStringLiteral("info"), Path("t.pdb")}), 0);
    EXPECT_EQ(Run({QStringLiteral("export"), Path("t.pdb")}), 0);
    // 1 says that the check found something; info and export read the same file without complaint.
    EXPECT_EQ(Run({QStringLiteral("check"), Path("t.pdb")}), 1);
    EXPECT_TRUE(cli.Output().contains("4 bytes after the last record"));
    // Compared after all three commands, so a change by one of them would show here.
    EXPECT_EQ(FileBytes(Path("t.pdb")), bytes);
}

TEST_F(DictCliTest, AppendAndDeleteUseTheInPlaceProcedures) {
    ASSERT_EQ(Run({QStringLiteral("create"), Path("a.pdb"), QStringLiteral("--name"),
                   QStringLiteral("A")}),
              0);
    ASSERT_EQ(Run({QStringLiteral("append"), Path("a.pdb"), QStringLiteral("one"), QString(),
                   QStringLiteral("eins")}),
              0);
    ASSERT_EQ(Run({QStringLiteral("append"), Path("a.pdb"), QStringLiteral("two"), QString(),
                   QStringLiteral("zwei")}),
              0);
    // Records are numbered from 1 on the command line, so this removes the word one.
    ASSERT_EQ(Run({QStringLiteral("delete"), Path("a.pdb"), QStringLiteral("1")}), 0);
    ASSERT_EQ(Run({QStringLiteral("export"), Path("a.pdb")}), 0);
    EXPECT_EQ(cli.Output(), QByteArray("two\t\tzwei\t\t0\n"));
    ASSERT_EQ(Run({QStringLiteral("check"), Path("a.pdb")}), 0);

    TestPdb model;
    model.name = "A";
    // Taken from the fixture's clock, the same that dated the file the commands made.
    model.date = uint32_t(clock.LocalSeconds());
    model.records = {
        Utf16Record(QStringLiteral("two"), QString(), QStringLiteral("zwei"), 0, 0, 1)};
    // The whole file equals one laid out afresh with the remaining record, so deleting leaves no
    // gap and no old bytes behind.
    EXPECT_EQ(FileBytes(Path("a.pdb")), model.Bytes());
}

TEST_F(DictCliTest, ErrorsAreOneLineWithoutOutput) {
    // Serves twice: as a target that must not be overwritten and as a file that is no dictionary.
    WriteBytes(Path("exists.pdb"), "keep");
    // 256 is one more than the points can hold.
    WriteBytes(Path("bad-points.tsv"), "a\tb\tc\t\t256\n");
    WriteBytes(Path("bad-escape.tsv"), "a\\x\n");
    WriteBytes(Path("six.tsv"), "a\tb\tc\td\t1\tf\n");
    WriteBytes(Path("latin1.tsv"), "caf\xE9\n");
    // 256 different names, cat0 to cat255, are one more than the numbers 1 to 255 can take, with 0
    // kept for no category.
    QByteArray many;
    for (int c = 0; c < 256; ++c)
        many += "w\t\tt\tcat" + QByteArray::number(c) + "\n";
    WriteBytes(Path("many.tsv"), many);
    ASSERT_EQ(Run({QStringLiteral("create"), Path("e.pdb"), QStringLiteral("--name=E")}), 0);

    const QString imp = QStringLiteral("import");
    const QString name = QStringLiteral("--name=X");
    ExpectFailure({imp, Path("missing.tsv"), Path("x.pdb"), name}, 1, "missing.tsv");
    ExpectFailure({imp, Path("bad-points.tsv"), Path("x.pdb"), name}, 1, "line 1");
    ExpectFailure({imp, Path("bad-escape.tsv"), Path("x.pdb"), name}, 1, "escape");
    ExpectFailure({imp, Path("six.tsv"), Path("x.pdb"), name}, 1, "6 columns");
    ExpectFailure({imp, Path("latin1.tsv"), Path("x.pdb"), name}, 1, "UTF-8");
    ExpectFailure({imp, Path("many.tsv"), Path("x.pdb"), name}, 1, "more than 255 categories");
    // The input here is bad as well, so the existing target must be reported ahead of any fault in
    // the text.
    ExpectFailure({imp, Path("six.tsv"), Path("exists.pdb"), name}, 1, "already exists");
    ExpectFailure({QStringLiteral("create"), Path("exists.pdb"), name}, 1, "already exists");
    // Exit code 2 is for a command line that makes no sense, 1 for a command that was understood
    // but failed.
    ExpectFailure(
        {QStringLiteral("create"), Path("n.pdb"), name, QStringLiteral("--languages=0,3,Klingon")},
        2, "Klingon");
    ExpectFailure({QStringLiteral("info"), Path("nothing.pdb")}, 1, "nothing.pdb");
    ExpectFailure({QStringLiteral("export"), Path("exists.pdb")}, 1, "exists.pdb");
    // The dictionary was created empty, so even the first record does not exist.
    ExpectFailure({QStringLiteral("delete"), Path("e.pdb"), QStringLiteral("1")}, 1, "no record 1");
    // The check answers 2 for a file it cannot read, because its 1 already means that damage was
    // found.
    ExpectFailure({QStringLiteral("check"), Path("nothing.pdb")}, 2, "nothing.pdb");
    ExpectFailure({QStringLiteral("frobnicate")}, 2, "unknown command");
    ExpectFailure({QStringLiteral("append"), Path("e.pdb"), QStringLiteral("w")}, 2, "takes 4");
    EXPECT_EQ(FileBytes(Path("exists.pdb")), QByteArray("keep"));
    // None of the failed imports may leave a file behind, not even those that failed on the
    // contents.
    EXPECT_FALSE(QFile::exists(Path("x.pdb")));
}

TEST_F(DictCliTest, CheckNamesTheDamagedRecord) {
    TestPdb model;
    model.records = {Utf16Record(QStringLiteral("a"), QString(), QStringLiteral("b")),
                     Utf16Record(QStringLiteral("c"), QString(), QStringLiteral("d")),
                     Utf16Record(QStringLiteral("e"), QString(), QStringLiteral("f"))};
    QByteArray bytes = model.Bytes();
    // The list of records starts at byte 78 and has 8 bytes for each, beginning with a four-byte
    // offset, highest byte first. The entry of record 2 is therefore at 86, and byte 89 is the
    // lowest of its offset.
    bytes[78 + 8 + 3] = char(bytes[78 + 8 + 3] + 1); // record 2 starts one byte late
    WriteBytes(Path("d.pdb"), bytes);
    EXPECT_EQ(Run({QStringLiteral("check"), Path("d.pdb")}), 1);
    const QString out = QString::fromUtf8(cli.Output());
    EXPECT_TRUE(out.contains(QStringLiteral("record 1: 1 stray bytes"))) << out.toStdString();

    // This time the highest byte of the same offset.
    bytes[78 + 8] = char(0x7F); // record 2 far beyond the end of the file
    WriteBytes(Path("d.pdb"), bytes);
    EXPECT_EQ(Run({QStringLiteral("check"), Path("d.pdb")}), 1);
    const QString out2 = QString::fromUtf8(cli.Output());
    // One bad offset is seen from both sides: it ends record 1 and starts record 2. Record 3 is
    // sound and must not be blamed.
    EXPECT_TRUE(out2.contains(QStringLiteral("record 1: the next record's offset")))
        << out2.toStdString();
    EXPECT_TRUE(out2.contains(QStringLiteral("record 2: offset"))) << out2.toStdString();
    EXPECT_FALSE(out2.contains(QStringLiteral("record 3"))) << out2.toStdString();

    // The list of three records ends at byte 78 + 3 * 8 = 102, so 100 bytes cut it short.
    WriteBytes(Path("short.pdb"), model.Bytes().left(100));
    EXPECT_EQ(Run({QStringLiteral("check"), Path("short.pdb")}), 1);
    EXPECT_TRUE(cli.Output().contains("record count 3"));
}

TEST_F(DictCliTest, OutputThatCannotBeWrittenFailsTheCommand) {
    ASSERT_EQ(Run({QStringLiteral("create"), Path("d.pdb"), QStringLiteral("--name=D")}), 0);
    ASSERT_EQ(Run({QStringLiteral("append"), Path("d.pdb"), QStringLiteral("one"), QString(),
                   QStringLiteral("eins")}),
              0);
    const QString errors = Path("errors.txt");
    // Each command first runs with a working output, which shows that a later failure comes from
    // the output alone. Writing to /dev/full fails on Linux with ENOSPC, as on a full disk. The
    // program is spawned because cli only collects its output.
    for (const QString& command : {QStringLiteral("export"), QStringLiteral("info"),
                                   QStringLiteral("check"), QStringLiteral("--help")}) {
        SCOPED_TRACE(command.toStdString());
        QStringList args{command};
        // The option --help stands alone; the commands need the dictionary.
        if (!command.startsWith(u'-'))
            args.append(Path("d.pdb"));
        EXPECT_EQ(RunTool(args, "/dev/null", errors), 0);
        EXPECT_EQ(FileBytes(errors), QByteArray());
        EXPECT_EQ(RunTool(args, "/dev/full", errors), 1);
        const QByteArray said = FileBytes(errors);
        EXPECT_EQ(said.count('\n'), 1) << said.constData();
        EXPECT_TRUE(said.startsWith("zorvik-dict: cannot write to standard output: "))
            << said.constData();
        // The reason given must be the system's own text for the error.
        EXPECT_TRUE(said.contains(std::strerror(ENOSPC))) << said.constData();
    }
}

TEST_F(DictCliTest, WhatIsNotARegularFileIsRefusedWithItsReason) {
    const QString fifo = Path("pipe.pdb");
    // Nobody ever writes to this pipe, so simply opening it to read would block. RunTool's time
    // limit turns such a hang into the code -3.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(Path("folder.pdb")));
    // /dev/zero never ends, so a program that read to the end would not stop. For the directory
    // the system's own message is expected.
    const struct {
        QString path;
        const char* reason;
    } files[] = {{fifo, "named pipe (FIFO), not a regular file"},
                 {QStringLiteral("/dev/zero"), "a device, not a regular file"},
                 {Path("folder.pdb"), std::strerror(EISDIR)}};
    const QString errors = Path("errors.txt");
    for (const auto& f : files) {
        const QStringList commands[] = {
            {QStringLiteral("info"), f.path},
            {QStringLiteral("export"), f.path},
            {QStringLiteral("check"), f.path},
            {QStringLiteral("import"), f.path, Path("new.pdb"), QStringLiteral("--name=N")}};
        // The import takes the odd file as its text input, not as a dictionary, and must refuse it
        // in the same way.
        for (const QStringList& args : commands) {
            SCOPED_TRACE(args.join(u' ').toStdString());
            // As with a missing file, the check gives 2 here, since it could not look at a
            // dictionary at all.
            EXPECT_EQ(RunTool(args, "/dev/null", errors), args[0] == u"check" ? 2 : 1);
            const QString said = QString::fromUtf8(FileBytes(errors));
            EXPECT_EQ(said.count(u'\n'), 1) << said.toStdString();
            EXPECT_TRUE(said.contains(f.path + QStringLiteral(": "))) << said.toStdString();
            EXPECT_TRUE(said.contains(QString::fromUtf8(f.reason))) << said.toStdString();
        }
    }
    // The refused import must not have started its target.
    EXPECT_FALSE(QFile::exists(Path("new.pdb")));
}

TEST_F(DictCliTest, DamagedDictionariesAreNeitherEditedNorExported) {
    // A dictionary of 600 records, about 20,000 bytes.
    QByteArray tsv;
    for (int i = 0; i < 600; ++i)
        tsv += "word" + QByteArray::number(i) + "\t\ttranslation\t\t" + QByteArray::number(i % 7) +
               "\n";
    WriteBytes(Path("in.tsv"), tsv);
    ASSERT_EQ(
        Run({QStringLiteral("import"), Path("in.tsv"), Path("d.pdb"), QStringLiteral("--name=D")}),
        0);
    const QByteArray sound = FileBytes(Path("d.pdb"));
    // Cutting at 10,000 bytes below is damage only if the file is longer than that.
    ASSERT_GT(sound.size(), 10000);
    // Where the list entry of a record starts, counting from 0: 78 for the first, 86 for the
    // second.
    auto offsetEntry = [](int i) { return 78 + 8 * i; };
    QByteArray swapped = sound; // records 2 and 3 listed in the wrong order
    // Exchanges only the four offset bytes of the two entries; the other four of each stay where
    // they are.
    for (int k = 0; k < 4; ++k)
        std::swap(swapped[offsetEntry(1) + k], swapped[offsetEntry(2) + k]);
    QByteArray longList = sound; // a record count whose list runs past the end
    // The count becomes 65535, whose list alone would need 524,280 bytes.
    longList[76] = char(0xFF);
    longList[77] = char(0xFF);
    QByteArray gap = sound; // the first record starts a byte late
    gap[offsetEntry(0) + 3] = char(gap[offsetEntry(0) + 3] + 1);

    const struct {
        const char* name;
        QByteArray bytes;
        const char* problem;
    } cases[] = {
        {"cut at 10,000 bytes", sound.left(10000), "past the end of the file"},
        {"stray bytes after the last record", sound + "xyz", "3 bytes after the last record"},
        {"record list past the end", longList, "record list"},
        {"offsets not ascending", swapped, "record 2: the next record's offset"},
        {"a gap before the first record", gap, "record 1: starts at byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Path("bad.pdb"), c.bytes);
        // Export only reads, but it is held to the same rule: it must fail with the same message
        // and give no partial output.
        const QStringList edits[] = {
            {QStringLiteral("append"), Path("bad.pdb"), QStringLiteral("w"), QString(),
             QStringLiteral("t")},
            {QStringLiteral("delete"), Path("bad.pdb"), QStringLiteral("1")},
            {QStringLiteral("export"), Path("bad.pdb")}};
        for (const QStringList& args : edits)
            ExpectFailure(args, 1, c.problem);
        // The refused commands must not have altered the damaged file, either by repairing it or
        // by adding to it.
        EXPECT_EQ(FileBytes(Path("bad.pdb")), c.bytes);
        EXPECT_EQ(Run({QStringLiteral("check"), Path("bad.pdb")}), 1);
    }

    // A record followed by bytes of no record (past the cheap checks) is not exported.
    TestPdb model;
    model.records = {Utf16Record(QStringLiteral("a"), QString(), QStringLiteral("b"), 0, 3),
                     Utf16Record(QStringLiteral("c"), QString(), QStringLiteral("d"), 0, 4)};
    QByteArray stray = model.Bytes();
    // Byte 89 again, the lowest of the second record's offset.
    const int second = 78 + 8 + 3;
    // Uses the lowest byte alone as the position, which holds as long as record 2 starts below
    // byte 256.
    stray.insert(int(uint8_t(stray[second])), "\x05\x06", 2); // two bytes after record 1
    // The list follows the shift, so the offsets still ascend and record 2 is read correctly. Only
    // looking into record 1 shows that it is two bytes too long.
    stray[second] = char(stray[second] + 2);
    WriteBytes(Path("stray.pdb"), stray);
    EXPECT_EQ(Run({QStringLiteral("check"), Path("stray.pdb")}), 1);
    ExpectFailure({QStringLiteral("export"), Path("stray.pdb")}, 1,
                  "record 1: 2 stray bytes after the record");
    // Records that are not three texts and their two state bytes, in the
    // ways that might pass for one.
    const struct {
        const char* name;
        // Without a second text there are too few terminators, and the record cannot be read to
        // its end. A fourth terminator adds two bytes and the x adds one, which are left over once
        // three texts, the category and the points are taken.
        QByteArray bytes; // record 1, before its category and points
        const char* problem;
    } shapes[] = {
        {"two texts", Utf16z(QStringLiteral("a")) + Utf16z(QStringLiteral("b")),
         "record 1 is incomplete"},
        {"a fourth terminator",
         Utf16z(QStringLiteral("a")) + Utf16z(QString()) + Utf16z(QStringLiteral("b")) +
             Utf16z(QString()),
         "record 1: 2 stray bytes after the record"},
        {"an odd byte",
         Utf16z(QStringLiteral("a")) + Utf16z(QString()) + Utf16z(QStringLiteral("b")) + "x",
         "record 1: 1 stray bytes after the record"},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        TestPdb odd = model;
        // Works on a copy, so each shape starts from the two good records.
        odd.records[0].bytes = shape.bytes;
        WriteBytes(Path("odd.pdb"), odd.Bytes());
        ExpectFailure({QStringLiteral("export"), Path("odd.pdb")}, 1, shape.problem);
    }

    // Bytes after the last record of a dictionary that allows them are not
    // part of it: its export is that of the dictionary without them.
    model.levelFlags = CPdbFormat::kLevelFlagsCutTail;
    WriteBytes(Path("plain.pdb"), model.Bytes());
    // The length is given because the tail starts with zero bytes. In its place a careless reader
    // might see the texts of one more record.
    WriteBytes(Path("tail.pdb"), model.Bytes() + QByteArray("\0\0\x07\0", 4));
    ASSERT_EQ(Run({QStringLiteral("export"), Path("plain.pdb")}), 0);
    const QByteArray plain = cli.Output();
    // Spelled out, so that the comparison below cannot pass on two empty exports.
    EXPECT_EQ(plain, QByteArray("a\t\tb\t\t3\nc\t\td\t\t4\n"));
    ASSERT_EQ(Run({QStringLiteral("export"), Path("tail.pdb")}), 0) << cli.Errors().constData();
    EXPECT_EQ(cli.Output(), plain);
}

// Every way of converting a record's texts that this processor runs writes
// the bytes and counts the terminators of converting them one by one (the
// last way), whatever units come where.
TEST(TsvCodecTest, RecordTextsConvertAsUnitByUnit) {
    // Covers zero, the characters that need an escape, and the borders where UTF-8 grows: 0x7F is
    // one byte, 0x80 two, 0x7FF still two and 0x800 three. The last two are the halves of a
    // surrogate pair, which may land side by side or alone.
    const char16_t kinds[] = {0,    u'a', u'\\', u'\t', u'\n',  u'\r',  0x01,   0x7F,
                              0x80, 0xE9, 0x7FF, 0x800, 0x20AC, 0xFFFF, 0xD83D, 0xDE00};
    const auto& writers = CTsvCodec::RecordTextsWriters();
    // Guards back() below, which needs at least one entry.
    ASSERT_FALSE(writers.empty());
    // A fixed seed, so that a failure comes back on the next run.
    std::mt19937 random(17);
    // Both buffers must hold the longest result for 80 units, and the second also the 64 guard
    // bytes after it.
    QByteArray expected(4096, '\0');
    QByteArray written(4096, '\0');
    for (int run = 0; run < 20000; ++run) {
        // From 0 to 80 units, so empty input and many different remainders after whole blocks are
        // tried.
        const int units = int(random() % 81);
        QByteArray bytes;
        qsizetype zeros = 0;
        for (int k = 0; k < units; ++k) {
            // Mostly plain text, as in real records, with every kind somewhere.
            const char16_t c =
                random() % 3 ? char16_t(u'a' + random() % 26) : kinds[random() % std::size(kinds)];
            // The low byte comes first: 0x20AC is laid down as AC 20.
            bytes.append(char(c & 0xFF)).append(char(c >> 8));
            zeros += c == 0;
        }
        // No real count is -1, so the unit-by-unit way has to set it.
        qsizetype count = -1;
        const char* end = writers.back()(expected.data(), bytes.constData(), units, count);
        const QByteArray unitByUnit(expected.constData(), end - expected.constData());
        ASSERT_EQ(count, zeros);
        // Leaves out the last way, which gave the expected bytes; if it is the only one, there is
        // nothing to compare.
        for (size_t w = 0; w + 1 < writers.size(); ++w) {
            // Nothing is written past the room the units are given.
            written.fill('#');
            end = writers[w](written.data(), bytes.constData(), units, count);
            ASSERT_EQ(QByteArray(written.constData(), end - written.constData()), unitByUnit)
                << w << ": " << bytes.toHex().constData();
            ASSERT_EQ(count, zeros) << w;
            // A writer may touch bytes past its own end as long as it stays within this room. The
            // 64 bytes that follow must keep their filling.
            const qsizetype room = CTsvCodec::MaxEscapedUtf8(units);
            ASSERT_EQ(written.mid(room, 64), QByteArray(64, '#')) << w;
        }
    }
}

// Export reads the records in large pieces and writes UTF-8 itself: its bytes
// are those of reading the records one by one, escaping the texts and
// converting them with Qt. The records span several pieces, one is longer than
// a piece, and the texts hold escapes and surrogates with and without their
// other half.
TEST_F(DictCliTest, ExportWritesTheBytesOfReadingRecordByRecord) {
    CDictBuilder builder(QStringLiteral("Pieces"), 0, 3, 2, clock);
    // The two halves of one surrogate pair, used together and apart below.
    const QChar high(char16_t(0xD83D));
    const QChar low(char16_t(0xDE00));
    builder.AddRecord(QString(QChar(0xFEFF)) + QStringLiteral("first"), QString(high) + low,
                      QStringLiteral("a\\b\tc\nd\re"), 1, 0);
    // Lone halves: one fills the first field, and the second field starts and ends with one. The
    // high half closing a field must not be joined with the low half that opens the next.
    builder.AddRecord(QString(high), QString(low) + QStringLiteral("x") + high,
                      QStringLiteral("\u00e9\u20ac\u0416"), 0, 7);
    // 600,000 units are 1.2 million bytes in the file, which makes this the record longer than a
    // piece.
    builder.AddRecord(QStringLiteral("long"), QString(),
                      QString(600000, u'\u00e9') + high + low + QStringLiteral("end"), 1, 255);
    // Each piece that needs work after every length of plain text from 0 to 17.
    const QString pieces[] = {QStringLiteral("\\"),
                              QStringLiteral("\t\n\r"),
                              QStringLiteral("\u00e9"),
                              QStringLiteral("\u20ac"),
                              QString(high) + low,
                              QString(high),
                              QString(low),
                              QString(9, u'\u00e9') + QStringLiteral("\u0416\u00e9")};
    for (const QString& piece : pieces) {
        for (int pad = 0; pad < 18; ++pad) {
            const QString plain(pad, u'x');
            // Eight pieces with 18 lengths each make 144 records. The third field begins with the
            // piece and the first one may do so too, when the filler is empty.
            builder.AddRecord(plain + piece + plain, plain, piece + plain + piece, 0, uint8_t(pad));
        }
    }
    const QString filler(200, u'w');
    // Each of these takes roughly 800 bytes, so the 3000 make about 2.4 million, and records come
    // to lie across the borders between pieces.
    for (int i = 0; i < 3000; ++i)
        builder.AddRecord(filler + QString::number(i), QStringLiteral("p"), filler, uint8_t(i % 2),
                          uint8_t(i % 256));
    // The name holds a tab and a backslash, so category names have to be escaped like the texts.
    builder.SetCategoryNames({QStringLiteral("Tiere\tund \\ mehr")});
    QString error;
    ASSERT_TRUE(builder.Write(Path("d.pdb"), &error)) << error.toStdString();
    CDictContext context;
    CDictDatabase db(context);
    ASSERT_TRUE(db.Open(Path("d.pdb"), CDictDatabase::OpenMode::ReadOnly));

    QString expected;
    for (int i = 0; i < db.RecordCount(); ++i) {
        ASSERT_TRUE(db.ReadRecord(i));
        const CDictRecord& r = db.record;
        // Category 0 has no name and gives an empty column.
        expected += CTsvCodec::Escape(r.field1) + u'\t' + CTsvCodec::Escape(r.field2) + u'\t' +
                    CTsvCodec::Escape(r.field3) + u'\t' +
                    CTsvCodec::Escape(r.category ? context.categories[r.category] : QString()) +
                    u'\t' + QString::number(r.points) + u'\n';
    }
    db.Close();
    // Makes sure that the file is larger than 2 MiB, so that the test cannot shrink to a single
    // small read unnoticed.
    ASSERT_GT(QFileInfo(Path("d.pdb")).size(), 2 << 20);
    // The first word opens with U+FEFF, so the export writes a byte order mark before it.
    expected.prepend(QChar(0xFEFF));

    ASSERT_EQ(Run({QStringLiteral("export"), Path("d.pdb")}), 0) << cli.Errors().constData();
    EXPECT_EQ(cli.Output(), expected.toUtf8());
    // Pins down the second record: each lone half becomes a question mark, both at the start and
    // at the end of a field.
    EXPECT_TRUE(cli.Output().contains("\t?x?\t"));
}
