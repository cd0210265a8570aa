// The input is a tab-separated file for zorvik-dict import. Nothing may crash;
// an import that works gives a sound dictionary whose export imports again to
// the same export.
#include "dictchecker.h"
#include "dictcli.h"
#include "fuzzwork.h"

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString tsv = CFuzzWork::Path(QStringLiteral("in.tsv"));
    const QString pdb = CFuzzWork::Path(QStringLiteral("out.pdb"));
    CFuzzWork::Write(tsv, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    CDictCli cli;
    const QStringList import = {QStringLiteral("import"), tsv, pdb, QStringLiteral("--name=F"),
                                QStringLiteral("--force")};
    if (cli.Run(import) != 0) {
        CFuzzWork::Check(cli.Output().isEmpty() && cli.Errors().count('\n') == 1,
                         "not one error line");
        return 0;
    }
    CDictChecker checker;
    CFuzzWork::Check(checker.Check(pdb) == CDictChecker::Result::Sound, "an import is not sound");
    CFuzzWork::Check(cli.Run({QStringLiteral("export"), pdb}) == 0, "an import cannot be exported");
    const QByteArray exported = cli.Output();
    CFuzzWork::Write(tsv, exported);
    CFuzzWork::Check(cli.Run(import) == 0, "an export cannot be imported");
    CFuzzWork::Check(cli.Run({QStringLiteral("export"), pdb}) == 0 && cli.Output() == exported,
                     "an export imported again exports otherwise");
    return 0;
}
