// The input is a tab-separated file for zorvik-dict import. Nothing may crash;
// an import that works gives a sound dictionary whose export imports again to
// the same export.
#include "dictchecker.h"
#include "dictcli.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir& Folder() {
    static QTemporaryDir dir;
    return dir;
}

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "tsv_fuzz: %s\n", what);
        std::abort();
    }
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    Check(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write a work file");
    f.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString tsv = Folder().filePath(QStringLiteral("in.tsv"));
    const QString pdb = Folder().filePath(QStringLiteral("out.pdb"));
    Write(tsv, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    CDictCli cli;
    const QStringList import = {QStringLiteral("import"), tsv, pdb, QStringLiteral("--name=F"),
                                QStringLiteral("--force")};
    if (cli.Run(import) != 0) {
        Check(cli.Output().isEmpty() && cli.Errors().count('\n') == 1, "not one error line");
        return 0;
    }
    CDictChecker checker;
    Check(checker.Check(pdb) == CDictChecker::Result::Sound, "an import is not sound");
    Check(cli.Run({QStringLiteral("export"), pdb}) == 0, "an import cannot be exported");
    const QByteArray exported = cli.Output();
    Write(tsv, exported);
    Check(cli.Run(import) == 0, "an export cannot be imported");
    Check(cli.Run({QStringLiteral("export"), pdb}) == 0 && cli.Output() == exported,
          "an export imported again exports otherwise");
    return 0;
}
