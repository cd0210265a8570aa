#include "dictcli.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    CDictCli cli;
    const int code = cli.Run(args);
    std::fwrite(cli.Output().constData(), 1, size_t(cli.Output().size()), stdout);
    std::fwrite(cli.Errors().constData(), 1, size_t(cli.Errors().size()), stderr);
    return code;
}
