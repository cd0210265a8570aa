#pragma once

#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <initializer_list>

// Prints Google Benchmark's table and keeps, for every benchmark run, its
// wall and processor seconds per iteration, so that a run can end with ratios
// of its own figures. A benchmark that runs other programs gives their
// processor time as its counter "cpu" (seconds per iteration), which is then
// taken instead of the benchmark's own. With --benchmark_repetitions, the
// ratios are of the medians of the repetitions.
class CBenchRecorder : public benchmark::ConsoleReporter {
public:
    struct Ratio {
        const char* what;
        const char* measured;
        const char* baseline;
        // Second baseline, added to the first (a read and a copy), or null.
        const char* baseline2 = nullptr;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.iterations > 0 && run.run_type == Run::RT_Iteration && !run.error_occurred) {
                QString name = QString::fromStdString(run.benchmark_name());
                name.remove(QStringLiteral("/real_time"));
                name.remove(QStringLiteral("/manual_time"));
                name.remove(QRegularExpression(QStringLiteral("/iterations:\\d+")));
                name.remove(QRegularExpression(QStringLiteral("/repeats:\\d+")));
                m_wall[name].append(run.real_accumulated_time / double(run.iterations));
                const auto cpu = run.counters.find("cpu");
                m_cpu[name].append(cpu != run.counters.end()
                                       ? double(cpu->second)
                                       : run.cpu_accumulated_time / double(run.iterations));
                const auto peak = run.counters.find("peak_MiB");
                if (peak != run.counters.end())
                    m_peak[name].append(double(peak->second));
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Median seconds per iteration of a benchmark (wall time), 0 when it did not run.
    double Seconds(const QString& name) const { return Median(m_wall.value(name)); }

    // One line per ratio whose benchmarks ran: wall time, and with withCpu the
    // processor time as well.
    void PrintRatios(std::initializer_list<Ratio> ratios, bool withCpu = false) const {
        std::printf(withCpu ? "\nRatios (same run), wall time and processor time:\n"
                            : "\nRatios (same run):\n");
        for (const Ratio& r : ratios) {
            const QString a = QString::fromLatin1(r.measured);
            const QString b = QString::fromLatin1(r.baseline);
            const QString b2 = r.baseline2 ? QString::fromLatin1(r.baseline2) : QString();
            if (!m_wall.contains(a) || !m_wall.contains(b) ||
                (!b2.isEmpty() && !m_wall.contains(b2)))
                continue;
            auto ratio = [&](const QMap<QString, QList<double>>& figures) {
                const double base =
                    Median(figures.value(b)) + (b2.isEmpty() ? 0.0 : Median(figures.value(b2)));
                return base > 0 ? Median(figures.value(a)) / base : 0.0;
            };
            if (withCpu)
                std::printf("  %-72s %8.2f %8.2f\n", r.what, ratio(m_wall), ratio(m_cpu));
            else
                std::printf("  %-72s %8.2f\n", r.what, ratio(m_wall));
        }
    }

    // The largest resident memory of the programs a benchmark ran, in MiB (median
    // of the repetitions), 0 when it measured none.
    double PeakMiB(const QString& name) const { return Median(m_peak.value(name)); }

private:
    static double Median(QList<double> values) {
        if (values.isEmpty())
            return 0;
        std::sort(values.begin(), values.end());
        const qsizetype n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    QMap<QString, QList<double>> m_wall;
    QMap<QString, QList<double>> m_cpu;
    QMap<QString, QList<double>> m_peak;
};
