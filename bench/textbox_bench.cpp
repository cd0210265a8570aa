// Line breaking of the study screen's text box. Measuring lays out the whole
// text, so its time per character must stay flat from 100 to 1,000,000
// characters; drawing stops once the box is full, so its time must not grow
// with the text. Printed as ratios of processor time within the same run
// (processor time, not wall time, so that other work on the machine does not
// blur them).

#include "textbox.h"

#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kSizes[] = {100, 1000, 10000, 100000, 1000000};

// n characters of words, or of one word without a space to break at.
QString Text(int n, bool spaces) {
    static const QString words = QStringLiteral("lorem ipsum dolor sit amet consectetur ");
    QString text;
    text.reserve(n);
    while (text.size() < n)
        text += spaces ? words : QStringLiteral("abcdefghij");
    text.truncate(n);
    return text;
}

CTextBox Box(const QString& text) {
    CTextBox box(text, QRect(0, 0, 240, 320));
    box.multiLine = true;
    box.size = 12;
    return box;
}

void Measure(benchmark::State& state, int n, bool spaces) {
    const QImage image(240, 320, QImage::Format_RGB32);
    CTextBox box = Box(Text(n, spaces));
    for (auto _ : state)
        benchmark::DoNotOptimize(box.Measure(image));
}

void Draw(benchmark::State& state, int n) {
    QImage image(240, 320, QImage::Format_RGB32);
    CTextBox box = Box(Text(n, true));
    for (auto _ : state) {
        QPainter painter(&image);
        benchmark::DoNotOptimize(box.Draw(painter));
    }
}

// Processor seconds per iteration of every benchmark run.
class CRecorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.iterations > 0 && run.run_type == Run::RT_Iteration)
                seconds[QString::fromStdString(run.benchmark_name())
                            .remove(QStringLiteral("/real_time"))] =
                    run.cpu_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    QMap<QString, double> seconds;
};

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (const int n : kSizes) {
        benchmark::RegisterBenchmark(QStringLiteral("measure-words/%1").arg(n).toUtf8().constData(),
                                     [n](benchmark::State& s) { Measure(s, n, true); })
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(
            QStringLiteral("measure-one-word/%1").arg(n).toUtf8().constData(),
            [n](benchmark::State& s) { Measure(s, n, false); })
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(QStringLiteral("draw-words/%1").arg(n).toUtf8().constData(),
                                     [n](benchmark::State& s) { Draw(s, n); })
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    CRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();

    const auto& t = recorder.seconds;
    std::printf("\nRatios (same run), time per character against the text of 100 characters:\n");
    for (const char* kind : {"measure-words", "measure-one-word"}) {
        const QString base = QStringLiteral("%1/100").arg(QLatin1String(kind));
        for (const int n : kSizes) {
            const QString name = QStringLiteral("%1/%2").arg(QLatin1String(kind)).arg(n);
            if (t.contains(name) && t.value(base) > 0)
                std::printf("  %-34s %8.2f\n", qPrintable(name), (t[name] / n) / (t[base] / 100));
        }
    }
    // From 1,000 characters on the box is full and shows the same lines.
    const QString full = QStringLiteral("draw-words/1000");
    std::printf("\nDrawing, time against the text of 1,000 characters (a full box):\n");
    for (const int n : kSizes) {
        const QString name = QStringLiteral("draw-words/%1").arg(n);
        if (t.contains(name) && t.value(full) > 0)
            std::printf("  %-34s %8.2f\n", qPrintable(name), t[name] / t[full]);
    }
    return 0;
}
