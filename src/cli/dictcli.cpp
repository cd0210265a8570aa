/*
 * Runs the commands that create, inspect, edit, import, export and check dictionary files and
 * build their sound and picture packs. Run decodes and parses the arguments, finds the handler in
 * a table with its exact number of positional arguments, and returns the handler's exit code.
 * Results gather in m_out and messages in m_err, and Error empties m_out, so a command that fails
 * through it leaves no partial output. Import is the largest part: each line tries a quick path
 * over the raw bytes and falls back to a careful path that can report notes and errors, and the
 * target is written after the last line.
 */
#include "dictcli.h"

#include "dictbuilder.h"
#include "dictchecker.h"
#include "dictcontext.h"
#include "dictdatabase.h"
#include "fieldlanguage.h"
#include "packmaker.h"
#include "recordcodec.h"
#include "soundpack.h"
#include "storagefile.h"
#include "stringtable.h"
#include "tsvcodec.h"
#include "tsvexporter.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace {

// Language ids for word, phonetics and translation, in that order, when --languages is not given.
constexpr int kDefaultLanguages[3] = {0, 3, 2};

// Names come from the English string table, so what the user types and what info prints do not
// depend on an interface language.
QString LanguageName(int id) {
    return CStringTable::English().Text(CFieldLanguage::NameIdOf(id));
}

// A language given as an id 0..27, an English name or a short code.
bool LanguageFromText(const QString& text, int& id) {
    const QString wanted = text.trimmed();
    bool isNumber = false;
    const int number = wanted.toInt(&isNumber);
    // Text that parses as a number is settled here and is not tried as a name: one outside the
    // range is refused, and the rest pass through NormalizeId, so the stored id may differ from
    // the typed one.
    if (isNumber) {
        if (number < 0 || number >= CFieldLanguage::kLanguageCount)
            return false;
        id = CFieldLanguage::NormalizeId(number);
        return true;
    }
    CFieldLanguage language;
    // The lowest id whose English name or short code matches wins, ignoring case. Id 1 is left out
    // of the search, so no name or code leads to it.
    for (int candidate = 0; candidate < CFieldLanguage::kLanguageCount; ++candidate) {
        if (candidate == 1)
            continue;
        language.SetLanguage(candidate);
        if (wanted.compare(LanguageName(candidate), Qt::CaseInsensitive) == 0 ||
            wanted.compare(language.Code(), Qt::CaseInsensitive) == 0) {
            id = candidate;
            return true;
        }
    }
    return false;
}

// QFileInfo::exists follows links and reports false for a link whose target is gone. The second
// test catches that case, so replacing a dangling link also needs --force.
bool Exists(const QString& path) {
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

} // namespace

CDictCli::CDictCli(const CClock* clock) : m_clock(clock) {}

QString CDictCli::Usage() {
    return QStringLiteral(
        "Usage: zorvik-dict COMMAND ...\n"
        "\n"
        "  create FILE --name NAME [--languages W,P,T] [--force]\n"
        "      a new empty dictionary (languages as ids 0..27, English names or codes;\n"
        "      default 0,3,2)\n"
        "  info FILE                  name, counts, languages, study position, categories\n"
        "  export FILE                records as tab-separated lines on standard output:\n"
        "                             word, phonetics, translation, category, points\n"
        "  import TSV FILE --name NAME [--languages W,P,T] [--force]\n"
        "      a UTF-16 dictionary from tab-separated lines (the format of export)\n"
        "  append FILE WORD PHONETICS TRANSLATION [--category N]\n"
        "  delete FILE INDEX          delete record INDEX (1-based)\n"
        "  check FILE                 structural check: exit 0 sound, 1 damaged,\n"
        "                             2 cannot be read\n"
        "  sounds FILE FOLDER [--translations] [--force]\n"
        "      the sound pack of the words (FILE's .snd), or of the translations (.sn2),\n"
        "      from the wave files in FOLDER named after them (apple.wav)\n"
        "  pictures FILE FOLDER [--force]\n"
        "      the picture pack (FILE's .img) from the JPEG or PNG files in FOLDER named\n"
        "      after the words (apple.jpg, apple.png)\n"
        "\n"
        "Inside a field, \\\\ \\t \\n \\r \\0 stand for backslash, tab, LF, CR and U+0000.\n");
}

// Drops the output collected so far, adds the message to m_err and hands the code back, so that a
// handler can fail with a single return statement. Blank lines in the text are skipped: "a\n\nb"
// gives two messages.
int CDictCli::Error(const QString& text, int code) {
    m_out.clear();
    // A problem with several files is one line for each.
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
        m_err += QStringLiteral("zorvik-dict: %1\n").arg(line).toUtf8();
    return code;
}

void CDictCli::Print(const QString& text) {
    m_out += text.toUtf8();
}

bool CDictCli::Parse(const QStringList& args, Options& options) {
    // Tries one option that takes a value, as "--name=X" or "--name X"; the second form consumes
    // the next argument whatever it looks like. True means that the option was recognised, not
    // that it had a value: a trailing "--name" reports an error and still returns true, which
    // stops the else-if chain below.
    auto value = [&](qsizetype& i, const QString& arg, const QString& option, QString& out) {
        if (arg.startsWith(option + u'=')) {
            out = arg.mid(option.size() + 1);
            return true;
        }
        if (arg != option)
            return false;
        if (i + 1 >= args.size()) {
            Error(QStringLiteral("%1 needs a value").arg(option), 2);
            out = QString();
            return true;
        }
        out = args[++i];
        return true;
    };
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Only a double dash marks an option, so "-5" is an ordinary argument. Text that itself
        // starts with two dashes has to follow a bare "--".
        if (optionsEnded || !arg.startsWith(QStringLiteral("--"))) {
            options.positional.append(arg);
            continue;
        }
        // The size of m_err before this argument is the only sign of a missing value, since the
        // value lambda returns true in that case too. The check at the end of the loop body
        // compares against it.
        const qsizetype errors = m_err.size();
        if (arg == QStringLiteral("--")) {
            optionsEnded = true;
        } else if (arg == QStringLiteral("--force")) {
            options.force = true;
        } else if (arg == QStringLiteral("--translations")) {
            options.translations = true;
        } else if (value(i, arg, QStringLiteral("--name"), options.name)) {
            options.hasName = true;
        } else if (value(i, arg, QStringLiteral("--languages"), options.languages)) {
            options.hasLanguages = true;
        } else if (value(i, arg, QStringLiteral("--category"), options.category)) {
            options.hasCategory = true;
        } else {
            Error(QStringLiteral("unknown option %1 (see zorvik-dict --help)").arg(arg), 2);
            return false;
        }
        if (m_err.size() != errors)
            return false;
    }
    return true;
}

// Fills the array with the defaults first, then replaces them from --languages. On false the error
// is already in m_err and the caller just returns 2; the array may then be partly replaced.
bool CDictCli::ParseLanguages(const Options& options, int languages[3]) {
    std::copy(std::begin(kDefaultLanguages), std::end(kDefaultLanguages), languages);
    if (!options.hasLanguages)
        return true;
    const QStringList parts = options.languages.split(u',');
    // All three must be given: "en,ru" splits into two parts and is refused rather than completed
    // from the defaults.
    if (parts.size() != 3) {
        Error(QStringLiteral("--languages takes three languages separated by commas, not \"%1\"")
                  .arg(options.languages),
              2);
        return false;
    }
    for (int f = 0; f < 3; ++f) {
        if (!LanguageFromText(parts[f], languages[f])) {
            Error(QStringLiteral("unknown language \"%1\" (ids 0..27, English names or codes)")
                      .arg(parts[f]),
                  2);
            return false;
        }
    }
    return true;
}

int CDictCli::Run(const QList<QByteArray>& args) {
    QStringList decoded;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // Stateless makes a sequence cut off at the end of an argument count as an error instead
        // of being kept for a next call. A new decoder for each argument keeps one argument's
        // error from carrying over to the next.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        decoded.append(decoder(args[i]));
        if (decoder.hasError()) {
            // The other Run clears both buffers, but this path returns before reaching it, so text
            // from an earlier call has to be removed here.
            m_out.clear();
            m_err.clear();
            return Error(QStringLiteral("argument %1 (\"%2\") is not valid UTF-8 text")
                             .arg(i + 1)
                             .arg(decoded.last()));
        }
    }
    return Run(decoded);
}

// Both buffers start empty, so one object can run several commands in turn. Help and version are
// answered before the options are parsed, so they work even beside a wrong option or an unknown
// command.
int CDictCli::Run(const QStringList& args) {
    m_out.clear();
    m_err.clear();
    if (args.isEmpty())
        return Error(QStringLiteral("no command given (see zorvik-dict --help)"), 2);
    if (args.contains(QStringLiteral("--help")) || args.first() == QStringLiteral("help")) {
        Print(Usage());
        return 0;
    }
    if (args.contains(QStringLiteral("--version"))) {
        Print(QStringLiteral("zorvik-dict %1\n").arg(QStringLiteral(ZORVIK_VERSION)));
        return 0;
    }
    Options options;
    // The command is taken as the first argument and the rest is parsed before the command is
    // looked up. An option placed in front, as in "--force create x", is therefore read as the
    // command name and refused.
    if (!Parse(args.mid(1), options))
        return 2;
    const QString& command = args.first();
    using Handler = int (CDictCli::*)(const Options&);
    // Each command with its handler and the exact number of positional arguments, options not
    // counted. The handlers index options.positional without checking its size, so a handler that
    // reads one more argument needs its number raised here: append reads FILE, WORD, PHONETICS and
    // TRANSLATION, hence 4.
    static const QHash<QString, std::pair<Handler, int>> commands = {
        {QStringLiteral("create"), {&CDictCli::Create, 1}},
        {QStringLiteral("info"), {&CDictCli::Info, 1}},
        {QStringLiteral("export"), {&CDictCli::Export, 1}},
        {QStringLiteral("import"), {&CDictCli::Import, 2}},
        {QStringLiteral("append"), {&CDictCli::Append, 4}},
        {QStringLiteral("delete"), {&CDictCli::Delete, 2}},
        {QStringLiteral("check"), {&CDictCli::Check, 1}},
        {QStringLiteral("sounds"), {&CDictCli::Sounds, 2}},
        {QStringLiteral("pictures"), {&CDictCli::Pictures, 2}},
    };
    const auto it = commands.find(command);
    if (it == commands.end())
        return Error(QStringLiteral("unknown command \"%1\" (see zorvik-dict --help)").arg(command),
                     2);
    if (options.positional.size() != it->second)
        return Error(QStringLiteral("%1 takes %2 argument(s), %3 given (see zorvik-dict --help)")
                         .arg(command)
                         .arg(it->second)
                         .arg(options.positional.size()),
                     2);
    return (this->*(it->first))(options);
}

// The name, the languages and the existing file are checked before the database is created, so a
// wrong call leaves a file already at the path as it was.
int CDictCli::Create(const Options& options) {
    const QString& path = options.positional[0];
    if (!options.hasName)
        return Error(QStringLiteral("create needs --name NAME"), 2);
    int languages[3];
    if (!ParseLanguages(options, languages))
        return 2;
    if (Exists(path) && !options.force)
        return Error(QStringLiteral("%1: already exists (use --force to replace it)").arg(path));
    CDictContext context(nullptr, nullptr, m_clock);
    // The languages go into the context before db.Create, which is given only the path and the
    // name.
    context.SetLanguages(languages[0], languages[1], languages[2]);
    CDictDatabase db(context);
    if (!db.Create(path, options.name))
        return Error(db.LastError());
    db.Close();
    return 0;
}

int CDictCli::Info(const Options& options) {
    const QString& path = options.positional[0];
    // The context is handed to the database and holds the category list and the selected category
    // after Open; the lines below read them from it, not from db.
    CDictContext context;
    CDictDatabase db(context);
    if (!db.Open(path, CDictDatabase::OpenMode::ReadOnly))
        return Error(db.LastError());
    // The whole report is built here and printed once at the end.
    QString text;
    auto line = [&text](const QString& key, const QString& value) {
        text += key + QStringLiteral(": ") + value + u'\n';
    };
    auto language = [](int id) { return QStringLiteral("%1 %2").arg(id).arg(LanguageName(id)); };
    line(QStringLiteral("name"), db.DatabaseName());
    line(QStringLiteral("records"), QString::number(db.RecordCount()));
    line(QStringLiteral("text"), db.IsUtf16() ? QStringLiteral("UTF-16") : QStringLiteral("8-bit"));
    line(QStringLiteral("language1"), language(db.language1));
    line(QStringLiteral("language2"), language(db.language2));
    line(QStringLiteral("language3"), language(db.language3));
    line(QStringLiteral("blockStart"), QString::number(db.blockStart));
    line(QStringLiteral("currentRecord"), QString::number(db.currentRecord));
    line(QStringLiteral("learnedCount"), QString::number(db.learnedCount));
    line(QStringLiteral("blockLearned"), QString::number(db.blockLearned));
    // Two hexadecimal digits, padded with a zero: 5 is shown as 0x05.
    line(QStringLiteral("levelFlags"),
         QStringLiteral("0x%1").arg(db.levelFlags(), 2, 16, QLatin1Char('0')));
    // The stored selection may lie beyond the category list. The name is then empty, and trimmed()
    // below removes the space left after the number, so "7 " becomes "7".
    const QString selected = context.selectedCategory < context.categories.size()
                                 ? context.categories[context.selectedCategory]
                                 : QString();
    line(QStringLiteral("selectedCategory"),
         QStringLiteral("%1 %2").arg(context.selectedCategory).arg(selected).trimmed());
    // Entry 0 of the list is not a named category: the count leaves it out and the loop starts at
    // 1, so the numbers printed are those that append takes with --category.
    line(QStringLiteral("categories"), QString::number(context.categories.size() - 1));
    for (qsizetype c = 1; c < context.categories.size(); ++c)
        text += QStringLiteral("  %1 %2\n").arg(c).arg(context.categories[c]);
    // The files that may lie beside a dictionary, by the letters of their extension. The first
    // letter also decides the treatment below: 's' and 'i' are opened as packs, the others are
    // only listed, so a new entry must not start with either letter unless CSoundPack can read it.
    const struct {
        const char* letters;
        const char* what;
    } companions[] = {{"snd", "sound pack of words"},
                      {"sn2", "sound pack of translations"},
                      {"img", "picture pack"},
                      {"cfg", "level file"},
                      {"dsc", "notes"}};
    QStringList found;
    for (const auto& c : companions) {
        const QString companion = CDictDatabase::Companion(path, c.letters);
        if (!QFileInfo(companion).isFile())
            continue;
        QString what = QString::fromLatin1(c.what);
        // The packs say how many entries they hold.
        if (c.letters[0] == 's' || c.letters[0] == 'i') {
            CSoundPack pack;
            // Count is used only after both the opening and the reading of the index succeeded. A
            // pack that fails either step is marked as damaged in the list, and info itself still
            // succeeds.
            const CSoundPack::Status opened = pack.Open(companion, false);
            if (opened == CSoundPack::Status::Ok &&
                pack.ReadIndex(nullptr) == CSoundPack::Status::Ok)
                what += QStringLiteral(", %1 entries").arg(pack.Count());
            else
                what += QStringLiteral(", damaged");
        }
        found.append(QStringLiteral("%1 (%2)").arg(QFileInfo(companion).fileName(), what));
    }
    line(QStringLiteral("companions"),
         found.isEmpty() ? QStringLiteral("none") : found.join(QStringLiteral(", ")));
    Print(text);
    return 0;
}

int CDictCli::Export(const Options& options) {
    const QString& path = options.positional[0];
    CDictContext context;
    CDictDatabase db(context);
    if (!db.Open(path, CDictDatabase::OpenMode::ReadOnly))
        return Error(db.LastError());
    // Both ways of finding damage, the one noticed by Open and the one met while exporting, end in
    // the same message.
    auto damaged = [&](const QString& problem) {
        return Error(QStringLiteral("%1: damaged dictionary (%2); zorvik-dict check lists every "
                                    "problem")
                         .arg(path, problem));
    };
    // Open can succeed on a dictionary that has damage on record, so this has to be asked
    // separately before any record is exported.
    if (!db.Damage().isEmpty())
        return damaged(db.Damage());
    QString problem;
    // The exporter writes straight into m_out. When it fails halfway, the rows already written are
    // discarded by Error, so the caller sees either a complete export or none.
    switch (CTsvExporter::Export(db, context, m_out, problem)) {
    case CTsvExporter::Outcome::Written:
        return 0;
    case CTsvExporter::Outcome::ReadFailed:
        return Error(db.LastError());
    case CTsvExporter::Outcome::Damaged:
        break;
    }
    return damaged(problem);
}

// Turns the lines of a text file into a new dictionary. Everything is gathered in the builder and
// the target is written only after the last line was accepted, so a refused line leaves an
// existing target untouched, even with --force.
int CDictCli::Import(const Options& options) {
    const QString& source = options.positional[0];
    const QString& path = options.positional[1];
    if (!options.hasName)
        return Error(QStringLiteral("import needs --name NAME"), 2);
    int languages[3];
    if (!ParseLanguages(options, languages))
        return 2;
    if (Exists(path) && !options.force)
        return Error(QStringLiteral("%1: already exists (use --force to replace it)").arg(path));

    QString openError;
    const int fd = CStorageFile::OpenRegularForReading(source, openError);
    if (fd < 0)
        return Error(openError);
    QFile file;
    // AutoCloseHandle passes the descriptor to the QFile only when open succeeds; after a failure
    // it still belongs to this function and is closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Error(QStringLiteral("%1: cannot open: %2").arg(source, file.errorString()));
    }
    // The text is taken from the mapped file (read whole when it cannot be
    // mapped) and decoded line by line, so that a large import holds no decoded
    // copy of it and fields are copied only when they hold escapes.
    QByteArray read;
    // Only a view: the bytes belong to the mapping held by file or to read. Both must stay alive
    // and unchanged until the loop ends, because the category tables below keep views into the
    // same bytes.
    QByteArrayView bytes;
    // An empty file cannot be mapped, so it takes the readAll branch and yields a dictionary
    // without records.
    uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr;
    if (mapped) {
        bytes = QByteArrayView(mapped, file.size());
    } else {
        read = file.readAll();
        bytes = read;
    }
    const QString notUtf8 = QStringLiteral("%1: not valid UTF-8 text").arg(source);
    // A file that is not UTF-8 anywhere is reported as such, before any of its lines.
    auto fail = [&](qsizetype from, const QString& text) {
        // Decodes everything from the refused line to the end of the file, just to learn whether
        // it is valid; if not, that message replaces the one about the line. The cost arises once,
        // as the import ends here.
        QStringDecoder rest(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString ignored = rest(bytes.sliced(from));
        return Error(rest.hasError() ? notUtf8 : text);
    };
    // Removed before data and size are taken below, so every line offset, including the one passed
    // to fail, counts from behind the mark.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);

    CDictBuilder builder(options.name, uint8_t(languages[0]), uint8_t(languages[1]),
                         uint8_t(languages[2]), m_clock ? *m_clock : CDictContext().clock());
    // An ASCII character grows from one byte to two in UTF-16, and longer UTF-8 sequences do not
    // more than double either, so twice the file size covers the text: "apple" takes 5 bytes here
    // and 10 in the record.
    builder.Reserve(2 * bytes.size());
    // A category's id is its position plus one, and 0 stands for no category. Ids are stored in
    // one byte, which limits the list to 255 names.
    QStringList categories;
    // Shared by the quick and the careful path, so a name gets the same id whichever of them meets
    // it first.
    QHash<QString, int> categoryIds;
    QString lastCategory; // the category of the line before, found without a lookup
    int lastCategoryId = 0;
    // The careful path: the line decoded as a whole (a U+FEFF opening it is
    // text, not a mark), split, unescaped and checked, with a note or an error
    // for whatever it changes or refuses. -1 when the line was taken, else the
    // exit code.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text;
    // The fields passed to AddRecord may be views into these strings, so they have to live until
    // that call is over. Kept outside the lambda, they are reused from line to line.
    QString unescaped[4];
    QString notes; // changes made to what the file gives, said once the import is done
    auto careful = [&](qsizetype lineStart, QByteArrayView raw, qsizetype n) -> int {
        // Sized for the largest possible result, then cut to what the decoder really wrote.
        text.resize(decoder.requiredSpace(raw.size()));
        text.truncate(decoder.appendToBuffer(text.data(), raw) - text.constData());
        if (decoder.hasError())
            return Error(notUtf8);
        const QStringView line(text);
        // n counts from 0, messages count from 1.
        auto where = [&] { return QStringLiteral("%1: line %2").arg(source).arg(n + 1); };
        QStringView columns[5];
        uint8_t marks[5];
        const qsizetype count = CTsvCodec::SplitLine(line, columns, marks, 5);
        if (count > 5)
            return fail(lineStart,
                        QStringLiteral("%1: %2 columns, at most 5 (word, phonetics, translation, "
                                       "category, points)")
                            .arg(where())
                            .arg(count));
        QStringView fields[4];
        for (int c = 0; c < 4; ++c) {
            fields[c] = columns[c];
            bool nul = marks[c] & CTsvCodec::kNul;
            // Only a column marked as holding a backslash is unescaped and copied; the others stay
            // views into text. The search for U+0000 is repeated after unescaping, because the
            // escape \0 produces one that the marks of the raw column do not show.
            if (marks[c] & CTsvCodec::kBackslash) {
                if (!CTsvCodec::Unescape(columns[c], unescaped[c]))
                    return fail(
                        lineStart,
                        QStringLiteral("%1: unknown escape in column %2").arg(where()).arg(c + 1));
                fields[c] = unescaped[c];
                nul = fields[c].contains(QChar(0));
            }
            // A field or a name cannot hold U+0000: it is stored as a space.
            if (nul)
                notes += QStringLiteral("zorvik-dict: %1: U+0000 in column %2 stored as a space\n")
                             .arg(where())
                             .arg(c + 1);
        }
        int points = 0;
        const QStringView pointsText = columns[4].trimmed();
        // An empty column means 0 points. This path is more lenient than the quick one: "0007" has
        // too many characters there but is read as 7 here.
        if (!pointsText.isEmpty()) {
            bool ok = false;
            points = pointsText.toInt(&ok);
            if (!ok || points < 0 || points > 255)
                return fail(lineStart,
                            QStringLiteral("%1: points \"%2\" are not a number from 0 to 255")
                                .arg(where(), columns[4].toString()));
        }
        int category = 0;
        if (!fields[3].isEmpty()) {
            // Sorted files repeat the same category line after line, and this comparison spares
            // them a lookup. The id is tested first because lastCategory is meaningless until a
            // category has been stored.
            if (lastCategoryId != 0 && fields[3] == lastCategory) {
                category = lastCategoryId;
            } else {
                QString name = fields[3].toString();
                // Replaced before the lookup, so that "a\0b" and "a b" become one category rather
                // than two with the same stored name.
                name.replace(QChar(0), u' ');
                category = categoryIds.value(name, 0);
                if (category == 0) {
                    // The next id would be 256, which does not fit the record's category byte.
                    if (categories.size() >= 255)
                        return fail(lineStart,
                                    QStringLiteral("%1: more than 255 categories").arg(where()));
                    categories.append(name);
                    category = int(categories.size());
                    categoryIds.insert(name, category);
                }
                lastCategory = name;
                lastCategoryId = category;
            }
        }
        if (!builder.AddRecord(fields[0], fields[1], fields[2], uint8_t(category), uint8_t(points)))
            return fail(lineStart, QStringLiteral("%1: more than 65535 records").arg(where()));
        return -1;
    };

    // The quick path takes the lines that need no note and no error (most of
    // them): the texts go from the mapped UTF-8 straight into the record as
    // UTF-16, and a category is looked up by its bytes. False sends the line to
    // the careful path, before anything is changed.
    const char* const data = bytes.data();
    const qsizetype size = bytes.size();
    // The keys are views into the file's bytes, not copies. Several spellings of one name, such as
    // one with an escape and one without, have entries of their own that lead to the same id.
    QHash<QByteArrayView, int> spelledIds; // categories by their bytes in the file
    // The spellings seen last, by a short hash of their bytes: most lines find
    // their category here without the hash table. A spelling is known by its
    // first and last eight bytes (all of it up to 16 bytes) and its length.
    struct Seen {
        QByteArrayView spelling;
        uint64_t head = 0;
        uint64_t tail = 0;
        // 0 marks a slot not used yet.
        int id = 0;
    };
    // Each hash value has one slot, and a newer spelling simply replaces the older one; the older
    // is then found in spelledIds.
    Seen seen[256];
    QByteArray nameBytes;
    auto quick = [&](qsizetype lineStart, qsizetype length, const qsizetype* tabs,
                     qsizetype tabCount) -> bool {
        // Four tabs separate five columns; a line with more needs the careful path's error
        // message.
        if (tabCount > 4)
            return false;
        const char* const line = data + lineStart;
        // Column c lies between tab c-1 and tab c, or the end of the line, and is empty when the
        // line has too few tabs. For "a", "b" and "c" separated by tabs, the tabs are at 1 and 3
        // and the length is 5: column 1 starts at 2 with size 3 - 2 = 1, column 3 is empty.
        auto column = [&](qsizetype c) {
            if (c > tabCount)
                return QByteArrayView();
            const qsizetype from = c == 0 ? 0 : tabs[c - 1] + 1;
            return QByteArrayView(line + from, (c < tabCount ? tabs[c] : length) - from);
        };
        int points = 0;
        const QByteArrayView pointsText = column(4);
        if (pointsText.size() > 3)
            return false;
        for (char digit : pointsText) {
            if (digit < '0' || digit > '9')
                return false;
            // "128" builds up as 1, 12, 128. With three digits at most the sum stays below 1000,
            // so it cannot overflow before the range check.
            points = 10 * points + (digit - '0');
        }
        if (points > 255)
            return false;
        // Twice the line length covers its text in UTF-16. Of the 40 extra bytes, three
        // terminators take 6 and the category and points 2, which leaves 32 spare, the margin
        // nameBytes gets below. Without space the line goes to the careful path, where AddRecord
        // can refuse it with a message.
        char* const record = builder.RecordSpace(2 * length + 40);
        if (!record)
            return false;
        char* p = record;
        // Lays out the record as three UTF-16 texts, low byte first, each closed by two zero
        // bytes, then one byte for the category and one for the points. The fields a, b and c with
        // no category and 5 points take 3 * 4 + 2 = 14 bytes.
        for (qsizetype c = 0; c < 3; ++c) {
            const QByteArrayView field = column(c);
            // A missing column is a null view, whose pointer must not enter the distance
            // calculated below. An empty field consists of its terminator alone.
            if (!field.isEmpty()) {
                // The last argument is the number of bytes from the field to the end of the data,
                // beyond the field's own length. A null result hands the line to the careful path;
                // the partly filled space is given up, as FinishRecord has not been called.
                p = CTsvCodec::WriteUtf16LeFromEscapedUtf8(p, field.data(), field.size(),
                                                           data + size - field.data());
                if (!p)
                    return false;
            }
            *p++ = 0;
            *p++ = 0;
        }
        int category = 0;
        const QByteArrayView spelling = column(3);
        if (!spelling.isEmpty()) {
            const qsizetype spelled = spelling.size();
            uint64_t head = 0;
            uint64_t tail = 0;
            // For 8 to 16 bytes the two halves overlap or meet and cover the whole spelling: with
            // 12 bytes, head holds bytes 0 to 7 and tail bytes 4 to 11. Shorter spellings go into
            // the zeroed head alone, and the length tells them from others with the same head.
            if (spelled >= 8) {
                std::memcpy(&head, spelling.data(), 8);
                std::memcpy(&tail, spelling.data() + spelled - 8, 8);
            } else {
                std::memcpy(&head, spelling.data(), size_t(spelled));
            }
            const uint64_t hash = (head ^ (tail * 31) ^ uint64_t(spelled)) * 0x9E3779B97F4A7C15ULL;
            // The top eight bits of the product are a number from 0 to 255, so the index always
            // fits the 256 slots.
            Seen& slot = seen[hash >> 56];
            // Beyond 16 bytes the middle is compared as well: with 20 bytes, head covers 0 to 7,
            // tail 12 to 19, and memcmp the 4 bytes from 8. A hit is therefore an exact match, not
            // just an equal hash.
            if (slot.id != 0 && slot.head == head && slot.tail == tail &&
                slot.spelling.size() == spelled &&
                (spelled <= 16 || std::memcmp(slot.spelling.data() + 8, spelling.data() + 8,
                                              size_t(spelled - 16)) == 0)) {
                category = slot.id;
            } else {
                category = spelledIds.value(spelling, 0);
                if (category == 0) {
                    // A spelling not seen before: its name, as the careful path finds it.
                    nameBytes.resize(2 * spelling.size() + 32);
                    const char* end = CTsvCodec::WriteUtf16LeFromEscapedUtf8(
                        nameBytes.data(), spelling.data(), spelling.size(), spelling.size());
                    if (!end)
                        return false;
                    // Two bytes make one UTF-16 unit. Combining them by hand, low byte first,
                    // gives the same result on every byte order: 0x41 and 0x04 become 0x0441.
                    QString name(qsizetype(end - nameBytes.constData()) / 2, Qt::Uninitialized);
                    const auto* b = reinterpret_cast<const uchar*>(nameBytes.constData());
                    for (qsizetype k = 0; k < name.size(); ++k)
                        name[k] = QChar(char16_t(b[2 * k] | (b[2 * k + 1] << 8)));
                    category = categoryIds.value(name, 0);
                    if (category == 0) {
                        // The last point at which the line may still be refused. Once the name is
                        // appended below, this path has to finish the record; returning false
                        // after that would break the promise that nothing has changed.
                        if (categories.size() >= 255)
                            return false;
                        categories.append(name);
                        category = int(categories.size());
                        categoryIds.insert(name, category);
                    }
                    spelledIds.insert(spelling, category);
                }
                // Also reached after a hit in spelledIds, so a spelling pushed out of its slot
                // returns to it when it is used again.
                slot = {spelling, head, tail, category};
            }
        }
        *p++ = char(category);
        *p++ = char(points);
        // Passes on the length really used, which is usually less than the space asked for.
        builder.FinishRecord(p - record);
        return true;
    };

    qsizetype n = 0;
    // n grows for blank lines too, so the numbers in messages match those of a text editor. A file
    // ending in a line feed gets one more pass with start equal to size, which finds an empty line
    // and skips it.
    for (qsizetype start = 0; start <= size; ++n) {
        qsizetype tabs[5];
        qsizetype tabCount = 0;
        const qsizetype lineStart = start;
        qsizetype length =
            CTsvCodec::FindLineAndTabs(data + start, size - start, tabs, 5, tabCount);
        // Advances by the length with the carriage return still in it. Done after the trimming
        // below, the next line would start on the line feed and be counted as an extra blank one.
        start += length + 1;
        if (length > 0 && data[lineStart + length - 1] == '\r')
            --length;
        if (length == 0)
            continue;
        if (quick(lineStart, length, tabs, tabCount))
            continue;
        const int code = careful(lineStart, QByteArrayView(data + lineStart, length), n);
        // Any code from 0 up ends the import before builder.Write is reached; -1 means that the
        // record was added.
        if (code >= 0)
            return code;
    }
    // The names are in id order, so the category numbers already stored in the records point to
    // the right entries.
    builder.SetCategoryNames(categories);
    QString error;
    if (!builder.Write(path, &error))
        return Error(error);
    // Notes are added only after a successful write, so m_err can hold text although the exit code
    // is 0. A failed import reports its error without them.
    m_err += notes.toUtf8();
    return 0;
}

int CDictCli::Append(const Options& options) {
    const QString& path = options.positional[0];
    int category = 0;
    if (options.hasCategory) {
        bool ok = false;
        category = options.category.toInt(&ok);
        // The number has to fit the record's category byte; this can be judged without the
        // dictionary and so comes before opening it.
        if (!ok || category < 0 || category > 255)
            return Error(QStringLiteral("--category takes a number from 0 to 255, not \"%1\"")
                             .arg(options.category),
                         2);
    }
    CDictContext context;
    CDictDatabase db(context);
    if (!db.Open(path))
        return Error(db.LastError());
    // The list includes entry 0, so a dictionary naming 3 categories has size 4 and accepts 0 to
    // 3. Without --category the number is 0, for no category.
    if (category >= context.categories.size())
        return Error(QStringLiteral("%1: no category %2 (the dictionary names %3)")
                         .arg(path)
                         .arg(category)
                         .arg(context.categories.size() - 1));
    // Clears what the shared record buffer held before, so that members not set below do not carry
    // over into the new record.
    db.record.Clear();
    db.record.field1 = options.positional[1];
    db.record.field2 = options.positional[2];
    db.record.field3 = options.positional[3];
    db.record.category = uint8_t(category);
    if (!db.AppendRecord())
        return Error(db.LastError());
    db.Close();
    return 0;
}

int CDictCli::Delete(const Options& options) {
    const QString& path = options.positional[0];
    bool ok = false;
    const int index = options.positional[1].toInt(&ok);
    if (!ok)
        return Error(
            QStringLiteral("INDEX must be a record number, not \"%1\"").arg(options.positional[1]),
            2);
    CDictContext context;
    CDictDatabase db(context);
    if (!db.Open(path))
        return Error(db.LastError());
    // Checked after opening, since the upper limit is the dictionary's own record count. Users
    // count from 1 and DeleteRecord from 0, so INDEX 3 deletes record 2.
    if (index < 1 || index > db.RecordCount())
        return Error(QStringLiteral("%1: no record %2 (the dictionary has %3)")
                         .arg(path)
                         .arg(index)
                         .arg(db.RecordCount()));
    if (!db.DeleteRecord(index - 1))
        return Error(db.LastError());
    db.Close();
    return 0;
}

int CDictCli::Check(const Options& options) {
    const QString& path = options.positional[0];
    CDictChecker checker;
    switch (checker.Check(path)) {
    case CDictChecker::Result::Unreadable:
        // value(0) gives an empty text instead of failing when the list is empty; Error then adds
        // no message but still returns 2.
        return Error(checker.Problems().value(0), 2);
    case CDictChecker::Result::Damaged:
        // The problems are the result the user asked for, so they go to the output. Going through
        // Error would clear it and send them to m_err instead.
        for (const QString& problem : checker.Problems())
            Print(QStringLiteral("%1: %2\n").arg(path, problem));
        return 1;
    case CDictChecker::Result::Sound:
        Print(QStringLiteral("%1: sound, %2 records\n").arg(path).arg(checker.RecordCount()));
        return 0;
    }
    // Reached only with a result outside the three cases above; it is treated as a file that could
    // not be read.
    return 2;
}

int CDictCli::Sounds(const Options& options) {
    CPackMaker maker;
    // Make reports failure by returning false, with the text in Error(). That text may name
    // several files on separate lines, which CDictCli::Error turns into one message each.
    if (!maker.Make(options.positional[0], options.positional[1],
                    options.translations ? CPackMaker::Kind::TranslationSounds
                                         : CPackMaker::Kind::WordSounds,
                    options.force))
        return Error(maker.Error());
    Print(maker.Summary());
    return 0;
}

int CDictCli::Pictures(const Options& options) {
    // Parse accepts every option for every command, so one that makes no sense here has to be
    // refused by the handler itself.
    if (options.translations)
        return Error(QStringLiteral("pictures are named after the words; --translations is "
                                    "only for sounds"),
                     2);
    CPackMaker maker;
    if (!maker.Make(options.positional[0], options.positional[1], CPackMaker::Kind::Pictures,
                    options.force))
        return Error(maker.Error());
    Print(maker.Summary());
    return 0;
}
