// The input is a tab-separated file for zorvik-dict import. Nothing may crash;
// the import works exactly when a plain import (each line decoded, split and
// unescaped with Qt) does, with the same file and notes; an import that works
// gives a sound dictionary whose export imports again to the same export, and
// that export is the text of reading the records one by one, escaping their
// texts and converting them to UTF-8 with Qt.
#include "clock.h"
#include "dictbuilder.h"
#include "dictchecker.h"
#include "dictcli.h"
#include "dictcontext.h"
#include "dictdatabase.h"
#include "fuzzwork.h"
#include "tsvcodec.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

class CEpochClock : public CClock {
public:
    QDateTime Now() const override { return QDateTime::fromSecsSinceEpoch(0, Qt::UTC); }
};

// The import done plainly: the file (without its byte order mark) line by
// line, each decoded, split and unescaped as a whole. The dictionary's bytes
// and the notes, or nothing when the import must fail.
bool PlainImport(QByteArray tsv, const CClock& clock, QByteArray& pdb, QByteArray& notes) {
    if (tsv.startsWith("\xEF\xBB\xBF"))
        tsv.remove(0, 3);
    CDictBuilder builder(QStringLiteral("F"), 0, 3, 2, clock);
    QStringList categories;
    const QList<QByteArray> lines = tsv.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray raw = lines[n];
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.isEmpty())
            continue;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                         QStringDecoder::Flag::ConvertInitialBom);
        const QString line = decoder(raw);
        if (decoder.hasError())
            return false;
        const QStringList columns = line.split(u'\t');
        if (columns.size() > 5)
            return false;
        QString fields[5];
        for (int c = 0; c < 5 && c < columns.size(); ++c) {
            if (c < 4 && !CTsvCodec::Unescape(columns[c], fields[c]))
                return false;
            if (c < 4 && fields[c].contains(QChar(0)))
                notes += QStringLiteral("line %1 column %2\n").arg(n + 1).arg(c + 1).toUtf8();
        }
        bool ok = true;
        const int points = columns.size() > 4 && !columns[4].trimmed().isEmpty()
                               ? columns[4].trimmed().toInt(&ok)
                               : 0;
        if (!ok || points < 0 || points > 255)
            return false;
        int category = 0;
        if (!fields[3].isEmpty()) {
            const QString name = QString(fields[3]).replace(QChar(0), u' ');
            category = int(categories.indexOf(name)) + 1;
            if (category == 0) {
                if (categories.size() >= 255)
                    return false;
                categories.append(name);
                category = int(categories.size());
            }
        }
        if (!builder.AddRecord(fields[0], fields[1], fields[2], uint8_t(category), uint8_t(points)))
            return false;
    }
    builder.SetCategoryNames(categories);
    pdb = builder.Bytes();
    return true;
}

// The lines and columns of the notes of zorvik-dict, as PlainImport writes them.
QByteArray NotePlaces(const QByteArray& errors) {
    QByteArray places;
    for (const QByteArray& line : errors.split('\n')) {
        const qsizetype at = line.indexOf(": line ");
        if (at < 0)
            continue;
        const QList<QByteArray> words = line.mid(at + 2).split(' ');
        if (words.size() > 5)
            places += "line " + words[1].chopped(1) + " column " + words[5] + "\n";
    }
    return places;
}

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
    static const CEpochClock clock;
    CDictCli cli(&clock);
    const QStringList import = {QStringLiteral("import"), tsv, pdb, QStringLiteral("--name=F"),
                                QStringLiteral("--force")};
    QByteArray plain;
    QByteArray notes;
    const bool plainWorks = PlainImport(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), clock, plain, notes);
    if (cli.Run(import) != 0) {
        CFuzzWork::Check(cli.Output().isEmpty() && cli.Errors().count('\n') == 1,
                         "not one error line");
        CFuzzWork::Check(!plainWorks, "an import fails where the plain import works");
        return 0;
    }
    CFuzzWork::Check(plainWorks, "an import works where the plain import fails");
    CFuzzWork::Check(CFuzzWork::Read(pdb) == plain, "an import differs from the plain import");
    CFuzzWork::Check(NotePlaces(cli.Errors()) == notes, "an import notes other changes");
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
