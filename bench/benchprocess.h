#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// Runs a program to its end and measures it: wall time, processor time (user
// and system) and the peak of its resident memory, as benchrun reports them.
struct CBenchProcess {
    int status = -1;    // exit status, -1 when it could not run or did not exit
    double wall = 0;    // seconds
    double cpu = 0;     // seconds, user + system
    double peakMiB = 0; // largest resident set

    // output: the file that takes its standard output (empty: the benchmark's own).
    // The program is started through benchrun (BENCHRUN_BINARY), which measures it.
    static CBenchProcess Run(const QString& program, const QStringList& args,
                             const QString& output = QString()) {
        const QByteArray result =
            QByteArray(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/benchrun-" +
            QByteArray::number(qint64(getpid())) + ".txt";
        std::vector<QByteArray> owned{QByteArray(BENCHRUN_BINARY), result, program.toLocal8Bit()};
        for (const QString& a : args)
            owned.push_back(a.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& a : owned)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        CBenchProcess measured;
        pid_t pid = -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const QByteArray outputPath = output.toLocal8Bit();
        if (!output.isEmpty())
            posix_spawn_file_actions_addopen(&actions, 1, outputPath.constData(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return measured;
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return measured;
        std::FILE* in = std::fopen(result.constData(), "r");
        if (!in)
            return measured;
        long peakKiB = 0;
        if (std::fscanf(in, "%lf %lf %ld %d", &measured.wall, &measured.cpu, &peakKiB,
                        &measured.status) != 4)
            measured.status = -1;
        std::fclose(in);
        std::remove(result.constData());
        measured.peakMiB = double(peakKiB) / 1024.0;
        return measured;
    }

    // Runs the program once per iteration of a benchmark that uses manual time:
    // the iteration's time is the wall time; the processor time and the peak
    // memory are the counters "cpu" (seconds per iteration) and "peak_MiB".
    static void Measure(benchmark::State& state, const QString& program, const QStringList& args,
                        const QString& output = QString()) {
        double cpu = 0;
        double peak = 0;
        for (auto _ : state) {
            const CBenchProcess run = Run(program, args, output);
            if (run.status != 0) {
                state.SkipWithError("the program failed");
                break;
            }
            state.SetIterationTime(run.wall);
            cpu += run.cpu;
            peak = std::max(peak, run.peakMiB);
        }
        state.counters["cpu"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
        state.counters["peak_MiB"] = peak;
    }
};
