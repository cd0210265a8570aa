#pragma once

#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <initializer_list>

// Prints Google Benchmark's table and keeps, for every benchmark run, its
// wall and processor seconds per iteration, so that a run can end with ratios
// of its own figures.
class CBenchRecorder : public benchmark::ConsoleReporter {
public:
    struct Ratio {
        const char* what;
        const char* measured;
        const char* baseline;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.iterations > 0 && run.run_type == Run::RT_Iteration) {
                QString name = QString::fromStdString(run.benchmark_name());
                name.remove(QStringLiteral("/real_time"));
                name.remove(QRegularExpression(QStringLiteral("/iterations:\\d+")));
                m_wall[name] = run.real_accumulated_time / double(run.iterations);
                m_cpu[name] = run.cpu_accumulated_time / double(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration of a benchmark (wall time), 0 when it did not run.
    double Seconds(const QString& name) const { return m_wall.value(name); }

    // One line per ratio whose two benchmarks ran: wall time, and with
    // withCpu the processor time as well.
    void PrintRatios(std::initializer_list<Ratio> ratios, bool withCpu = false) const {
        std::printf(withCpu ? "\nRatios (same run), wall time and processor time:\n"
                            : "\nRatios (same run):\n");
        for (const Ratio& r : ratios) {
            const QString a = QString::fromLatin1(r.measured);
            const QString b = QString::fromLatin1(r.baseline);
            if (!m_wall.contains(a) || !m_wall.contains(b) || m_wall[b] <= 0)
                continue;
            if (withCpu && m_cpu[b] > 0)
                std::printf("  %-64s %8.2f %8.2f\n", r.what, m_wall[a] / m_wall[b],
                            m_cpu[a] / m_cpu[b]);
            else
                std::printf("  %-64s %8.2f\n", r.what, m_wall[a] / m_wall[b]);
        }
    }

private:
    QMap<QString, double> m_wall;
    QMap<QString, double> m_cpu;
};
