// Runs a program and writes what it cost to a file: wall seconds, processor
// seconds (user + system), peak resident memory in KiB and exit status.
// Usage: benchrun RESULT PROGRAM [ARGS...]
//
// The benchmarks start their programs through it because the peak memory the
// kernel reports for a child includes the memory of the process that started
// it; this one is small, so the figure is the program's own.

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 3)
        return 125;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0)
        return 126;
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out)
        return 125;
    std::fprintf(out, "%.6f %.6f %ld %d\n", wall, seconds(usage.ru_utime) + seconds(usage.ru_stime),
                 usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return std::fclose(out) == 0 ? 0 : 125;
}
