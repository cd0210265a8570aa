#include "dictcli.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Writes all of bytes to stream and flushes it; false (errno set) when any of it
// could not be written.
bool WriteAll(std::FILE* stream, const QByteArray& bytes) {
    errno = 0;
    if (!bytes.isEmpty() &&
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) != size_t(bytes.size()))
        return false;
    return std::fflush(stream) == 0 && !std::ferror(stream);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args.append(QByteArray(argv[i]));
    CDictCli cli;
    int code = cli.Run(args);
    // Output that did not reach its destination is a failure of the command.
    if (!WriteAll(stdout, cli.Output())) {
        const int error = errno;
        std::fprintf(stderr, "zorvik-dict: cannot write to standard output: %s\n",
                     error ? std::strerror(error) : "write error");
        return code == 0 ? 1 : code;
    }
    WriteAll(stderr, cli.Errors());
    return code;
}
