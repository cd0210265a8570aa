// Benchmarks of the dictionary and pack files at their largest (65,535
// records or entries). Absolute times depend on the machine, so each result
// is printed at the end as a ratio to a baseline measured in the same run,
// most often copying the file concerned.
//
// "durable" operations sync what they write (the journal and the file), as
// the program does; their baseline is a copy that is synced too. The "no sync"
// variants run the same code with syncs skipped, against a plain copy: they
// show the work apart from waiting for the disk.

#include "benchprocess.h"
#include "benchrecorder.h"
#include "benchtsv.h"
#include "dictcli.h"
#include "dictcontext.h"
#include "dictdatabase.h"
#include "dicttools.h"
#include "fieldlanguage.h"
#include "nosyncstorageio.h"
#include "random.h"
#include "scriptedprompter.h"
#include "soundkey.h"
#include "soundlookupstate.h"
#include "soundpack.h"
#include "stringtable.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Generates dictionaries and sound packs in a temporary folder, times operations on them and sets
// the times against each other. main points g_dir at the folder, lets Prepare fill it, registers
// the benchmark functions and runs them through a CBenchRecorder. The functions find their input
// by file name through Path, so they depend on the names Prepare uses. RandomOrder and
// AppendAndDelete work on files of their own, shuffle.pdb and almost.pdb, which leaves many.pdb as
// imported for the others. After the run, PrintRatios looks up the recorded times by the
// registered benchmark names.
extern char** environ;

namespace {

// The benchmark names and ratio texts in main spell this size out, so they do not follow a change
// of the value.
constexpr int kMany = 65535;
constexpr int kFew = 10;

// Has static lifetime, so it outlasts the databases that are handed its address.
CNoSyncStorageIo g_noSync;
// Points to a local of main and is set before Prepare runs; Path dereferences it, so no path can
// be built earlier.
QTemporaryDir* g_dir = nullptr;

QString Path(const char* name) {
    return g_dir->filePath(QString::fromLatin1(name));
}

// True only when the file opened and took all the bytes. The QFile closes on return, so a caller
// can go on to read the file.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Reads a file and writes a copy of it; synced when durable.
void Copy(const QString& from, const QString& to, bool durable) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray bytes = in.readAll();
    // A raw descriptor has no Qt buffer between the write and the sync. O_TRUNC matters for
    // copy.bin, which takes copies of both the dictionary and the pack: a shorter copy leaves no
    // tail of a longer one.
    const int fd = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The whole file goes out in one call; a short count ends the program just as an error does.
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        std::abort();
    if (durable)
        ::fdatasync(fd);
    ::close(fd);
}

// Runs the import inside this process with a new CDictCli per call. ImportMany names the same
// target each time, so from its second iteration on the file already exists.
void Import(const char* tsv, const char* pdb) {
    CDictCli cli;
    if (cli.Run({QStringLiteral("import"), Path(tsv), Path(pdb), QStringLiteral("--name=Bench"),
                 QStringLiteral("--force")}) != 0)
        std::abort();
}

// A pack of n entries keyed like the words of the dictionaries, built from its
// layout (appending 65,535 entries one by one would take far longer).
void WritePack(const QString& path, int n) {
    // LookUp uses a default CFieldLanguage too; the keys written here and the keys sought there
    // must come from the same language.
    CFieldLanguage english;
    QByteArray index;
    QByteArray data;
    for (int i = 0; i < n; ++i) {
        const QByteArray key = CSoundKey::Of(QStringLiteral("word %1").arg(i), english, i);
        // Clips are 64 to 103 bytes long: 4 for the tag plus 60 + i % 40. Entry 0 has 64, entry 39
        // has 103 and entry 40 has 64 again.
        const QByteArray clip = "RIFF" + QByteArray(60 + i % 40, char(i));
        // The length prefix is a single byte, so a key can have at most 255 bytes.
        index.append(char(key.size()));
        index += key;
        // Each index entry ends with the clip's size and its offset within the data part, both
        // 32-bit with the low byte first. The clip is appended only afterwards, so data.size() is
        // still its start: entry 0 gets 64 and 0, entry 1 gets 65 and 64, entry 2 gets 66 and 129.
        for (uint32_t v : {uint32_t(clip.size()), uint32_t(data.size())})
            for (int b = 0; b < 4; ++b)
                index.append(char((v >> (8 * b)) & 0xFF));
        data += clip;
    }
    // The header is built last because its first number, the position where the data begins, needs
    // the finished index: 16 bytes of header plus the index size. The entry count and two zeros
    // fill the other 12 bytes.
    QByteArray header;
    for (uint32_t v : {uint32_t(16 + index.size()), uint32_t(n), 0u, 0u})
        for (int b = 0; b < 4; ++b)
            header.append(char((v >> (8 * b)) & 0xFF));
    if (!WriteFile(path, header + index + data))
        std::abort();
}

// The text files must exist before the imports, and many.pdb before its copy. Failures abort,
// since no benchmark state exists yet to report them to.
void Prepare() {
    if (!WriteFile(Path("many.tsv"), BenchTsv(kMany)) ||
        !WriteFile(Path("few.tsv"), BenchTsv(kFew)) ||
        !WriteFile(Path("almost.tsv"), BenchTsv(kMany - 1)))
        std::abort();
    Import("many.tsv", "many.pdb");
    Import("few.tsv", "few.pdb");
    Import("almost.tsv", "almost.pdb");
    // RandomOrder reorders this copy, so the benchmarks that open, export or copy many.pdb still
    // find the imported order.
    Copy(Path("many.pdb"), Path("shuffle.pdb"), false);
    WritePack(Path("many.snd"), kMany);
    WritePack(Path("few.snd"), kFew);
}

// ---- Benchmarks ----------------------------------------------------------------------

void ImportMany(benchmark::State& state) {
    for (auto _ : state)
        Import("many.tsv", "imported.pdb");
}

// Takes the same arguments as Import but starts the program anew in each iteration, so start-up is
// part of the time. Running it with 10 records as well shows how much of the total depends on the
// size.
void ImportProcess(benchmark::State& state, const char* tsv) {
    CBenchProcess::Measure(state, QStringLiteral(ZORVIK_DICT_BINARY),
                           {QStringLiteral("import"), Path(tsv), Path("process.pdb"),
                            QStringLiteral("--name=Bench"), QStringLiteral("--force")});
}

// What an import cannot do without: reading its input.
void ReadFile(benchmark::State& state, const char* name) {
    for (auto _ : state) {
        QFile in(Path(name));
        if (!in.open(QIODevice::ReadOnly))
            std::abort();
        // Keeps the compiler from dropping a read whose result is not used.
        benchmark::DoNotOptimize(in.readAll());
    }
}

// Export in the same process, its text written to a file as the program
// writes it to standard output.
void Export(benchmark::State& state) {
    for (auto _ : state) {
        CDictCli cli;
        // The output is collected in memory and written afterwards, and both steps are timed. A
        // run marked with an error is left out by CBenchRecorder, so it adds nothing to the
        // ratios.
        if (cli.Run({QStringLiteral("export"), Path("many.pdb")}) != 0 ||
            !WriteFile(Path("export.tsv"), cli.Output()))
            state.SkipWithError("export failed");
    }
}

// Its baseline: a read of the dictionary and a write of the text it holds.
void ReadAndWriteText(benchmark::State& state) {
    // The text is made once, before the loop, so the timed part holds only file access and no
    // conversion of records.
    CDictCli cli;
    if (cli.Run({QStringLiteral("export"), Path("many.pdb")}) != 0)
        std::abort();
    const QByteArray text = cli.Output();
    for (auto _ : state) {
        QFile in(Path("many.pdb"));
        if (!in.open(QIODevice::ReadOnly))
            std::abort();
        benchmark::DoNotOptimize(in.readAll());
        if (!WriteFile(Path("text.tsv"), text))
            std::abort();
    }
}

void ExportProcess(benchmark::State& state) {
    // The last argument redirects the program's standard output to a file, so the text does not
    // mix with the benchmark table.
    CBenchProcess::Measure(state, QStringLiteral(ZORVIK_DICT_BINARY),
                           {QStringLiteral("export"), Path("many.pdb")},
                           Path("export-process.tsv"));
}

void CopyFile(benchmark::State& state, const char* from, bool durable) {
    for (auto _ : state)
        Copy(Path(from), Path("copy.bin"), durable);
}

void OpenAndReadFirst(benchmark::State& state, const char* pdb) {
    CDictContext context;
    CDictDatabase db(context);
    for (auto _ : state) {
        if (!db.Open(Path(pdb)) || !db.ReadRecord(0))
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(db.record.field1);
        // Closing belongs to the timed iteration, and the next one opens the file again.
        db.CloseWithoutFlush();
    }
}

void RandomOrder(benchmark::State& state, bool durable) {
    CScriptedPrompter prompter(true);
    CDictContext context(&prompter);
    CDictDatabase db(context);
    // Null for the durable variant; only the other one is given the object that skips syncs.
    // AppendAndDelete chooses in the same way.
    db.SetStorageIo(durable ? nullptr : &g_noSync);
    CSystemRandom random;
    for (auto _ : state) {
        // Opening is timed along with the reordering. Each iteration starts from the file as the
        // one before left it, and the durable and no-sync variants share that file.
        if (!db.Open(Path("shuffle.pdb")) ||
            CDictTools::RandomOrder(db, &prompter, CStringTable::English(), context.clock(), random,
                                    nullptr) != CDictTools::Outcome::Completed)
            state.SkipWithError("random order failed");
        db.CloseWithoutFlush();
    }
}

// One append to a dictionary of 65,534 records and one delete of its last
// record, so that each iteration starts from the same file.
void AppendAndDelete(benchmark::State& state, bool durable, bool append) {
    CDictContext context;
    CDictDatabase db(context);
    db.SetStorageIo(durable ? nullptr : &g_noSync);
    // Opened once outside the loop, so unlike in RandomOrder the times hold no opening.
    if (!db.Open(Path("almost.pdb")))
        std::abort();
    for (auto _ : state) {
        db.record.Clear();
        db.record.field1 = QStringLiteral("appended");
        db.record.field3 = QStringLiteral("angehängt");
        // Both branches append and then delete; only the operation that append selects runs with
        // the clock on, and the other is the untimed counterpart. After the append there are
        // 65,535 records, so RecordCount() - 1 is 65,534, the record just added.
        if (append) {
            if (!db.AppendRecord())
                state.SkipWithError("append failed");
            state.PauseTiming();
            db.DeleteRecord(db.RecordCount() - 1);
            state.ResumeTiming();
        } else {
            state.PauseTiming();
            db.AppendRecord();
            state.ResumeTiming();
            if (!db.DeleteRecord(db.RecordCount() - 1))
                state.SkipWithError("delete failed");
        }
    }
    db.CloseWithoutFlush();
}

// last is the number of the pack's final entry, and it is passed both in the text and as the
// number that WritePack gave to CSoundKey::Of as i. A pack of 10 is asked for "word 9".
void LookUp(benchmark::State& state, const char* pack, int last) {
    CFieldLanguage english;
    const QString text = QStringLiteral("word %1").arg(last);
    for (auto _ : state) {
        // A new state for each lookup, so an earlier hit cannot hide a miss.
        CSoundLookupState found;
        CSoundPack::LookUpAndPlay(Path(pack), CSoundPack::Field::Word, text, english, last, 0,
                                  nullptr, false, found);
        if (!found.found)
            state.SkipWithError("key not found");
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The folder is deleted when main returns, so the file sizes at the end have to be read before
    // that.
    QTemporaryDir dir;
    g_dir = &dir;
    // Runs before the benchmark options are parsed, so all files are made even when a filter
    // selects a single benchmark.
    Prepare();

    // Returns the registered benchmark so that a call can still change its unit. UseRealTime adds
    // "/real_time" to the reported name, which CBenchRecorder strips again so that the names given
    // here match those in the ratio table.
    auto add = [](const char* name, auto function) {
        return benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    // Other programs: the wall time of each run, their processor time as a counter.
    auto addProcess = [](const char* name, auto function) {
        // Manual time is required here: CBenchProcess::Measure sets the time of each iteration
        // from the child's wall time.
        return benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    };
    add("import/65535", ImportMany);
    addProcess("import-process/65535", [](benchmark::State& s) { ImportProcess(s, "many.tsv"); });
    addProcess("import-process/10", [](benchmark::State& s) { ImportProcess(s, "few.tsv"); });
    add("read/import-input", [](benchmark::State& s) { ReadFile(s, "many.tsv"); });
    add("export/65535", Export);
    addProcess("export-process/65535", ExportProcess);
    add("read-and-write-text/65535", ReadAndWriteText);
    add("copy-durable/dictionary", [](benchmark::State& s) { CopyFile(s, "many.pdb", true); });
    add("copy/dictionary", [](benchmark::State& s) { CopyFile(s, "many.pdb", false); });
    // The later Unit call replaces milliseconds in the printed table only; the recorder works in
    // seconds, so the ratios are unaffected.
    add("open-read-first/65535", [](benchmark::State& s) {
        OpenAndReadFirst(s, "many.pdb");
    })->Unit(benchmark::kMicrosecond);
    add("open-read-first/10", [](benchmark::State& s) {
        OpenAndReadFirst(s, "few.pdb");
    })->Unit(benchmark::kMicrosecond);
    add("random-order-durable/65535", [](benchmark::State& s) { RandomOrder(s, true); });
    add("random-order-nosync/65535", [](benchmark::State& s) { RandomOrder(s, false); });
    add("append-durable/65535", [](benchmark::State& s) { AppendAndDelete(s, true, true); });
    add("delete-durable/65535", [](benchmark::State& s) { AppendAndDelete(s, true, false); });
    add("append-nosync/65535", [](benchmark::State& s) { AppendAndDelete(s, false, true); });
    add("delete-nosync/65535", [](benchmark::State& s) { AppendAndDelete(s, false, false); });
    add("sound-lookup/65535", [](benchmark::State& s) {
        LookUp(s, "many.snd", kMany - 1);
    })->Unit(benchmark::kMicrosecond);
    add("sound-lookup/10", [](benchmark::State& s) {
        LookUp(s, "few.snd", kFew - 1);
    })->Unit(benchmark::kMicrosecond);
    add("copy/pack", [](benchmark::State& s) { CopyFile(s, "many.snd", false); });

    benchmark::Initialize(&argc, argv);
    // Serves as the reporter during the run and holds the figures that PrintRatios needs
    // afterwards.
    CBenchRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();

    // Each row gives a text, the measured benchmark, its baseline and perhaps a second baseline
    // that is added to the first: an import of 0.30 s against a copy of 0.10 s and a read of 0.05
    // s prints 2.00. A name that did not run, for instance because of a filter or a spelling that
    // differs from the registration, drops its row silently. The final true adds the processor
    // time column.
    recorder.PrintRatios(
        {
            {"import of 65,535 records / durable copy of the result", "import/65535",
             "copy-durable/dictionary"},
            {"import of 65,535 records / durable copy of the result + read of the input",
             "import/65535", "copy-durable/dictionary", "read/import-input"},
            {"zorvik-dict import of 65,535 records / of 10 (processes)", "import-process/65535",
             "import-process/10"},
            {"export of 65,535 records / read of the file + write of the text", "export/65535",
             "read-and-write-text/65535"},
            {"zorvik-dict export of 65,535 records (process) / read + write",
             "export-process/65535", "read-and-write-text/65535"},
            {"open and read the first record: 65,535 records / 10", "open-read-first/65535",
             "open-read-first/10"},
            {"random order of 65,535 records / durable copy", "random-order-durable/65535",
             "copy-durable/dictionary"},
            {"random order of 65,535 records, no sync / copy", "random-order-nosync/65535",
             "copy/dictionary"},
            {"append at the end of 65,534 records / durable copy", "append-durable/65535",
             "copy-durable/dictionary"},
            {"delete at the end of 65,535 records / durable copy", "delete-durable/65535",
             "copy-durable/dictionary"},
            {"append, no sync / copy", "append-nosync/65535", "copy/dictionary"},
            {"delete, no sync / copy", "delete-nosync/65535", "copy/dictionary"},
            {"sound key lookup, pack of 65,535 entries / of 10", "sound-lookup/65535",
             "sound-lookup/10"},
            {"sound key lookup, pack of 65,535 entries / copy of the pack", "sound-lookup/65535",
             "copy/pack"},
        },
        true);
    std::printf("\nFile sizes: dictionary of 65,535 records %lld bytes, pack of 65,535 entries "
                "%lld bytes\n",
                static_cast<long long>(QFile(Path("many.pdb")).size()),
                static_cast<long long>(QFile(Path("many.snd")).size()));
    return 0;
}
