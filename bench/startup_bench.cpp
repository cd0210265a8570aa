// Start-up of the program as a learner meets it, measured as whole processes:
// `zorvik --screenshot FILE DICTIONARY` starts, opens the dictionary, paints
// its first screen, saves it and closes. Baselines: a bare Qt Widgets main
// window saved the same way (barewindow), and the start on the sample
// dictionary for the start on 65,535 records. Each benchmark gives the wall
// time, the processor time of the program (counter "cpu") and its peak
// resident memory (counter "peak_MiB"); the run ends with their ratios.
//
// Run it with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// on a shared machine: the ratios are then of the medians.

#include "benchprocess.h"
#include "benchrecorder.h"
#include "benchtsv.h"
#include "dictcli.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir* g_dir = nullptr;

QString Path(const QString& name) {
    return g_dir->filePath(name);
}

// The sample dictionary and its companions, copied so that its study position
// can change without touching the build's copy.
void CopySample() {
    const QDir from(QStringLiteral(ZORVIK_SAMPLE_DIR));
    QDir().mkpath(Path(QStringLiteral("sample")));
    for (const QString& name : from.entryList({QStringLiteral("english-german.*")}, QDir::Files))
        if (!QFile::copy(from.filePath(name), Path(QStringLiteral("sample/") + name)))
            std::abort();
}

void MakeLarge() {
    QFile tsv(Path(QStringLiteral("many.tsv")));
    const QByteArray bytes = BenchTsv(65535);
    if (!tsv.open(QIODevice::WriteOnly) || tsv.write(bytes) != bytes.size())
        std::abort();
    tsv.close();
    CDictCli cli;
    if (cli.Run({QStringLiteral("import"), tsv.fileName(), Path(QStringLiteral("many.pdb")),
                 QStringLiteral("--name=Bench"),
                 QStringLiteral("--languages=English,Phonetic symbols,German"),
                 QStringLiteral("--force")}) != 0)
        std::abort();
}

QStringList ScreenshotArgs(const char* home, const QString& dictionary) {
    return {QStringLiteral("--home"), Path(QString::fromLatin1(home)),
            QStringLiteral("--screenshot"), Path(QStringLiteral("%1.png").arg(home)), dictionary};
}

void Zorvik(benchmark::State& state, const char* home, const QString& dictionary) {
    CBenchProcess::Measure(state, QStringLiteral(ZORVIK_BINARY), ScreenshotArgs(home, dictionary));
}

void BareWindow(benchmark::State& state) {
    CBenchProcess::Measure(state, QStringLiteral(BAREWINDOW_BINARY),
                           {Path(QStringLiteral("bare.png"))});
}

} // namespace

int main(int argc, char** argv) {
    // The programs render offscreen, whatever display the benchmark runs on.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    CopySample();
    MakeLarge();
    const QString sample = Path(QStringLiteral("sample/english-german.pdb"));
    const QString many = Path(QStringLiteral("many.pdb"));
    // A first start makes the data folder's files; the benchmarks measure the
    // starts after it.
    for (const auto& [home, dictionary] :
         {std::pair{"home-sample", sample}, std::pair{"home-many", many}})
        if (CBenchProcess::Run(QStringLiteral(ZORVIK_BINARY), ScreenshotArgs(home, dictionary))
                .status != 0)
            std::abort();

    auto add = [](const char* name, auto function) {
        return benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(5);
    };
    add("screenshot/bare-window", BareWindow);
    add("screenshot/sample", [sample](benchmark::State& s) { Zorvik(s, "home-sample", sample); });
    add("screenshot/65535", [many](benchmark::State& s) { Zorvik(s, "home-many", many); });

    benchmark::Initialize(&argc, argv);
    CBenchRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();

    recorder.PrintRatios(
        {
            {"start to screenshot, sample / bare window", "screenshot/sample",
             "screenshot/bare-window"},
            {"start to screenshot, 65,535 records / sample", "screenshot/65535",
             "screenshot/sample"},
        },
        true);
    std::printf(
        "\nPeak resident memory (MiB): bare window %.1f, sample %.1f, 65,535 records %.1f\n",
        recorder.PeakMiB(QStringLiteral("screenshot/bare-window")),
        recorder.PeakMiB(QStringLiteral("screenshot/sample")),
        recorder.PeakMiB(QStringLiteral("screenshot/65535")));
    return 0;
}
