// The input is a tab-separated file for zorvik-dict import. Nothing may crash;
// an import that works gives a sound dictionary whose export imports again to
// the same export, and that export is the text of reading the records one by
// one, escaping their texts and converting them to UTF-8 with Qt.
#include "dictchecker.h"
#include "dictcli.h"
#include "dictcontext.h"
#include "dictdatabase.h"
#include "fuzzwork.h"
#include "tsvcodec.h"

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QByteArray RecordByRecord(const QString& pdb) {
    CDictContext context;
    CDictDatabase db(context);
    if (!db.Open(pdb, CDictDatabase::OpenMode::ReadOnly))
        return QByteArray("cannot open");
    QString text;
    for (int i = 0; i < db.RecordCount(); ++i) {
        if (!db.ReadRecord(i))
            return QByteArray("cannot read");
        const CDictRecord& r = db.record;
        const QString category = r.category > 0 && r.category < context.categories.size()
                                     ? context.categories[r.category]
                                     : QString();
        text += CTsvCodec::Escape(r.field1) + u'\t' + CTsvCodec::Escape(r.field2) + u'\t' +
                CTsvCodec::Escape(r.field3) + u'\t' + CTsvCodec::Escape(category) + u'\t' +
                QString::number(r.points) + u'\n';
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.prepend(QChar(0xFEFF));
    return text.toUtf8();
}

} // namespace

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
    CFuzzWork::Check(exported == RecordByRecord(pdb),
                     "an export differs from reading record by record");
    CFuzzWork::Write(tsv, exported);
    CFuzzWork::Check(cli.Run(import) == 0, "an export cannot be imported");
    CFuzzWork::Check(cli.Run({QStringLiteral("export"), pdb}) == 0 && cli.Output() == exported,
                     "an export imported again exports otherwise");
    return 0;
}
