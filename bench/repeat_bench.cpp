// Benchmarks of the repetition files at their largest: a schedule of 65,535
// entries with its repetition dictionary of 65,535 records. Each result is
// printed at the end as a ratio to a baseline measured in the same run.

#include "benchrecorder.h"
#include "dictbuilder.h"
#include "dictcontext.h"
#include "duecount.h"
#include "fixedclock.h"
#include "nosyncstorageio.h"
#include "repetitionstore.h"
#include "scriptedprompter.h"
#include "stringtable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

// Builds complete repetition folders in a temporary directory and times counting, scheduling,
// packing and rebuilding on them. Prepare makes the folders once through MakeFolder and they then
// serve as masters: DueCount and CopyFiles read them in place, while ScheduleOne, Pack and Rebuild
// change files and therefore work on a copy that Restore lays out anew for each iteration. Those
// three pause the clock around the copying, opening and closing, so only the operation itself is
// timed. main registers the benchmarks and prints their ratios from the figures CBenchRecorder
// kept.
constexpr int kMany = 65535;
constexpr int kFew = 10;
// Every this many entries one has finished its stages (stage 0) in the
// schedules that packing works on: 101 of 65,535, and half of them.
constexpr int kFinishedFew = 655;
// Entry 0 counts as finished too, so the numbers round up: steps of 2 from 0 to 65,534 give 32,768
// entries, and steps of 655 give 101.
constexpr int kFinishedHalf = 2;

// Used both while the folders are prepared and by the no-sync variants of Pack and Rebuild.
CNoSyncStorageIo g_noSync;
QTemporaryDir* g_dir = nullptr;
// The due times in the files and the clocks that judge them both start from this instant, so the
// same entries are due whenever the benchmark runs.
const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1705314600);

QString Folder(const QString& name) {
    return g_dir->filePath(name);
}

// Pads the value with five spaces before the line end: countRec and 10 give "countRec = 10     "
// and a CRLF.
QString Line(const QString& key, const QString& value) {
    return key + QStringLiteral(" = ") + value + QStringLiteral("     \r\n");
}

QString Time(qint64 t) {
    return CIniFile::FormatTime(QDateTime::fromSecsSinceEpoch(t));
}

// A schedule of n entries and its repetition dictionary, as the program
// writes them, with a link to its sound pack for every record in
// "zkrepeat.snd"; every finishedEvery-th entry has stage 0 (none for 0).
void MakeFolder(const QString& folder, int n, int finishedEvery) {
    QDir().mkpath(folder);
    const auto table = CRepetitionSchedule::StageTable::Defaults();
    // countRec has to equal the number of [rec-N] sections written below. min_date is one day
    // before kNow, which is also the earliest due time the loop produces.
    QString text = QStringLiteral("[General]   \r\n") + Line("countRec", QString::number(n)) +
                   Line("min_date", Time(kNow.toSecsSinceEpoch() - 86400)) + Line("max_rep", "6");
    // The keys count the stages from 1, the array from 0, so stages[0] becomes rep1 and stages[6]
    // becomes rep7.
    for (int k = 0; k < 7; ++k) {
        const auto& s = table.stages[k];
        text += Line(QStringLiteral("rep%1-profile").arg(k + 1), QString::number(s.profile)) +
                Line(QStringLiteral("rep%1-day").arg(k + 1), QString::number(s.days)) +
                Line(QStringLiteral("rep%1-hour").arg(k + 1), QString::number(s.hours)) +
                Line(QStringLiteral("rep%1-min").arg(k + 1), QString::number(s.minutes));
    }
    CFixedClock clock(kNow);
    // The numbers 4, 0 and 17 recur in the lang line, in SetLanguages and in the record that
    // ScheduleOne adds; they have to be changed together.
    CDictBuilder dictionary(CRepetitionDictionary::Name(), 4, 0, 17, clock);
    for (int i = 0; i < n; ++i) {
        const QString word = QStringLiteral("Wort %1").arg(i);
        // Testing finishedEvery first avoids a division by zero when no entry is to be finished.
        // The others cycle through stages 1 to 6: with 655, entry 655 gets stage 0 and entry 656
        // gets 656 % 6 + 1 = 3.
        const int stage = finishedEvery > 0 && i % finishedEvery == 0 ? 0 : i % 6 + 1;
        // Due times from a day ago to six days ahead.
        const qint64 due = kNow.toSecsSinceEpoch() + (qint64(i) * 600) % (7 * 86400) - 86400;
        // Section numbers start at 1, and the heading is padded to 12 characters: "[rec-1]" gets
        // five spaces, "[rec-65535]" one.
        text += QStringLiteral("[rec-%1]").arg(i + 1).leftJustified(12) + QStringLiteral("\r\n") +
                Line("field1", word) + Line("field2", "[vɔʁt]") +
                Line("field3", QStringLiteral("word %1").arg(i)) +
                Line("sound", "/home/ann/Dokumente/deutsch.pdd") +
                Line("num_rep", QString::number(stage)) + Line("date_rep", Time(due)) +
                Line("date_s", Time(0)) + Line("lang", "RECT(4,0,17,0)");
        // Carries the same three texts as the section above, so schedule and dictionary describe
        // the same records in the same order.
        dictionary.AddRecord(word, QStringLiteral("[vɔʁt]"), QStringLiteral("word %1").arg(i), 0,
                             255);
    }
    QFile ini(QDir(folder).filePath(CRepetitionSchedule::FileName()));
    // A byte order mark followed by the UTF-16 code units as they lie in memory, two bytes each.
    // FF FE announces little-endian text, which fits the units on a little-endian machine.
    const QByteArray bytes =
        QByteArray("\xFF\xFE", 2) +
        QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    if (!ini.open(QIODevice::WriteOnly) || ini.write(bytes) != bytes.size())
        std::abort();
    // Closing writes out what QFile still buffers; the schedule is opened from this file further
    // down.
    ini.close();
    if (!dictionary.Write(QDir(folder).filePath(CRepetitionDictionary::FileName()), nullptr))
        std::abort();
    // The sound file as scheduling the records with "LnkSnd" on leaves it:
    // rebuilding makes exactly that one.
    CFixedClock rebuildClock(kNow);
    // The prompter and the clock are declared before the context that receives their addresses, so
    // they are also destroyed after it.
    CScriptedPrompter prompter;
    CDictContext context{&prompter, nullptr, &rebuildClock};
    context.SetLanguages(4, 0, 17);
    CRepetitionSchedule schedule(rebuildClock, kNow.toSecsSinceEpoch());
    CRepetitionDictionary repetition(context, &prompter, CStringTable::English());
    // Preparation is not measured, so it need not wait for the disk.
    repetition.SetIo(&g_noSync);
    const QString pdb = QDir(folder).filePath(CRepetitionDictionary::FileName());
    // The rebuild works on the dictionary in the folder, so the one written above is set aside
    // first and put back afterwards. Of the rebuild's results, the sound file is what stays.
    const QString kept = pdb + QStringLiteral(".kept");
    if (!QFile::copy(pdb, kept) || !schedule.Open(folder, false).Ok() ||
        !repetition.Rebuild(schedule).Ok())
        std::abort();
    // Both are closed before the dictionary is replaced beneath them. The rebuilt file is then
    // removed first because QFile::rename does not overwrite an existing file.
    repetition.Close();
    schedule.Close();
    // The records keep the points of a dictionary between repetitions.
    if (!QFile::remove(pdb) || !QFile::rename(kept, pdb))
        std::abort();
}

// Puts the files of one prepared folder into the work folder.
void Restore(const QString& from) {
    const QString work = Folder("work");
    // Clears whatever the previous iteration left. This is needed as well because QFile::copy
    // refuses to replace an existing file. Callers must have closed their store on the work folder
    // by now.
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    for (const QString& f : QDir(from).entryList(QDir::Files)) {
        if (!QFile::copy(QDir(from).filePath(f), QDir(work).filePath(f)))
            std::abort();
    }
}

void Prepare() {
    MakeFolder(Folder("many"), kMany, 0);
    MakeFolder(Folder("few"), kFew, 0);
    // One entry short of full, so that one more can be scheduled.
    MakeFolder(Folder("almost"), kMany - 1, 0);
    // These two differ from "many" only in their share of entries with stage 0, which is the part
    // that packing is measured on.
    MakeFolder(Folder("finished"), kMany, kFinishedFew);
    MakeFolder(Folder("half-finished"), kMany, kFinishedHalf);
}

// The members are built in the order they are declared and each later one takes references or
// addresses of earlier ones, so the order must stay. Destruction runs backwards and ends the store
// first.
struct CWorld {
    CFixedClock clock{kNow};
    CScriptedPrompter prompter;
    CDictContext context{&prompter, nullptr, &clock};
    CRepetitionStore store{context, clock, kNow.toSecsSinceEpoch(), &prompter,
                           CStringTable::English()};
};

// Opens the schedule once, outside the loop, so only the count is timed. The due times repeat
// after 1,008 entries (seven days in steps of 600 seconds): entries 0 to 143 of each round lie
// before kNow and entry 144 falls exactly on it. All 10 entries of "few" are therefore in the
// past.
void DueCount(benchmark::State& state, const char* folder) {
    CWorld w;
    if (!w.store.Schedule().Open(Folder(folder), false).Ok())
        std::abort();
    for (auto _ : state) {
        CDueCount::Result r;
        if (!CDueCount::Count(w.store.Schedule(), w.clock, r).Ok())
            std::abort();
        benchmark::DoNotOptimize(r.due);
    }
}

// Scheduling one newly learned record, the search of the repetition dictionary
// included, synced as the program does it.
void ScheduleOne(benchmark::State& state, const char* folder) {
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Restore(Folder(folder));
        auto w = std::make_unique<CWorld>();
        if (!w->store.Open(Folder("work"), false).Ok())
            std::abort();
        // The word differs from the "Wort N" entries of the prepared files, so the record is new
        // to the schedule.
        CRepetitionSchedule::NewRecord r{QStringLiteral("neu %1").arg(++n),
                                         QString(),
                                         QStringLiteral("new"),
                                         QString(),
                                         {4, 0, 17}};
        state.ResumeTiming();
        bool added = false;
        // Success alone is not enough: added must be set too, or the iteration would have timed a
        // call that scheduled nothing.
        if (!w->store.ScheduleLearned(r, nullptr, true, &added).Ok() || !added)
            std::abort();
        state.PauseTiming();
        // The store goes while the clock is stopped, and before the next Restore deletes the
        // folder it has open.
        w.reset();
        // The clock has to run again at the end of the iteration, since the next one begins by
        // pausing it.
        state.ResumeTiming();
    }
}

void Pack(benchmark::State& state, const char* folder, bool durable) {
    for (auto _ : state) {
        state.PauseTiming();
        Restore(Folder(folder));
        auto w = std::make_unique<CWorld>();
        // Set before Open, so the store uses the no-sync calls from the start.
        if (!durable)
            w->store.SetIo(&g_noSync);
        if (!w->store.Open(Folder("work"), false).Ok())
            std::abort();
        state.ResumeTiming();
        if (!w->store.Pack().Ok())
            std::abort();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

void Rebuild(benchmark::State& state, bool durable) {
    for (auto _ : state) {
        state.PauseTiming();
        // Starts each time from the full folder without finished entries; otherwise the steps are
        // those of Pack.
        Restore(Folder("many"));
        auto w = std::make_unique<CWorld>();
        if (!durable)
            w->store.SetIo(&g_noSync);
        if (!w->store.Open(Folder("work"), false).Ok())
            std::abort();
        state.ResumeTiming();
        if (!w->store.Rebuild().Ok())
            std::abort();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

// Reads the three files of the schedule of 65,535 entries and writes copies
// of them in one pass each; durable: each copy is synced.
void CopyFiles(benchmark::State& state, bool durable) {
    const QString from = Folder("many");
    const QString to = Folder("copy");
    QDir().mkpath(to);
    for (auto _ : state) {
        for (const QString& f : {CRepetitionSchedule::FileName(), CRepetitionDictionary::FileName(),
                                 CRepetitionDictionary::SoundFileName()}) {
            QFile in(QDir(from).filePath(f));
            QFile out(QDir(to).filePath(f));
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
                std::abort();
            const QByteArray bytes = in.readAll();
            // flush hands QFile's buffer to the system before fdatasync; in the other order the
            // sync could miss bytes still held in the process. The && chain keeps the plain
            // variant from syncing at all.
            if (out.write(bytes) != bytes.size() || !out.flush() ||
                (durable && ::fdatasync(out.handle()) != 0))
                std::abort();
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    // Builds all five folders before the options are read, so even a filtered run waits for them.
    Prepare();

    auto add = [](const char* name, auto function) {
        return benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    add("copy/files", [](benchmark::State& s) { CopyFiles(s, false); });
    add("copy-durable/files", [](benchmark::State& s) { CopyFiles(s, true); });
    add("due-count/65535", [](benchmark::State& s) { DueCount(s, "many"); });
    add("due-count/10", [](benchmark::State& s) { DueCount(s, "few"); });
    // The count is fixed because the library otherwise picks it from the timed part alone, and
    // here each iteration also copies a whole folder off the clock. The "/iterations:10" this adds
    // to the name is stripped by CBenchRecorder, so the ratio table can use the short name.
    add("schedule-one/65535", [](benchmark::State& s) {
        ScheduleOne(s, "almost");
    })->Iterations(10);
    add("schedule-one/10", [](benchmark::State& s) { ScheduleOne(s, "few"); })->Iterations(10);
    add("pack-nosync/65535-101", [](benchmark::State& s) {
        Pack(s, "finished", false);
    })->Iterations(3);
    add("pack-nosync/65535-half", [](benchmark::State& s) {
        Pack(s, "half-finished", false);
    })->Iterations(3);
    add("pack-durable/65535-101", [](benchmark::State& s) {
        Pack(s, "finished", true);
    })->Iterations(3);
    add("rebuild-nosync/65535", [](benchmark::State& s) { Rebuild(s, false); })->Iterations(3);
    add("rebuild-durable/65535", [](benchmark::State& s) { Rebuild(s, true); })->Iterations(3);

    benchmark::Initialize(&argc, argv);
    CBenchRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();

    // The first name in each row is divided by the second, and both must match a registration
    // above or the row is left out. A ratio near 1 against a copy means the operation costs about
    // as much as rewriting the three files.
    recorder.PrintRatios(
        {
            {"due count of 65,535 entries / copy of the files", "due-count/65535", "copy/files"},
            {"due count: 65,535 entries / 10", "due-count/65535", "due-count/10"},
            {"scheduling the 65,535th record / the 11th", "schedule-one/65535", "schedule-one/10"},
            {"scheduling the 65,535th record / durable copy of the files", "schedule-one/65535",
             "copy-durable/files"},
            {"packing 101 of 65,535 entries, no sync / copy", "pack-nosync/65535-101",
             "copy/files"},
            {"packing 32,768 of 65,535 entries, no sync / copy", "pack-nosync/65535-half",
             "copy/files"},
            {"packing 101 of 65,535 entries / durable copy", "pack-durable/65535-101",
             "copy-durable/files"},
            {"rebuilding from 65,535 entries, no sync / copy", "rebuild-nosync/65535",
             "copy/files"},
            {"rebuilding from 65,535 entries / durable copy", "rebuild-durable/65535",
             "copy-durable/files"},
        },
        true);
    // Measures the master folder, which the benchmarks only read, so the sizes are those of the
    // prepared files.
    const QDir many(Folder("many"));
    std::printf(
        "\nFile sizes at 65,535 entries: schedule %lld bytes, repetition dictionary %lld "
        "bytes, sound file %lld bytes\n",
        static_cast<long long>(QFile(many.filePath(CRepetitionSchedule::FileName())).size()),
        static_cast<long long>(QFile(many.filePath(CRepetitionDictionary::FileName())).size()),
        static_cast<long long>(
            QFile(many.filePath(CRepetitionDictionary::SoundFileName())).size()));
    return 0;
}
