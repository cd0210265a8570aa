// Opens arbitrary bytes as a dictionary and reads every record and category,
// then runs the structural check, the in-place edits, Clean statistics and
// Random order (in one pass, with the records read in one go and one by one).
// Every change either works or leaves the file as it was, with no journal left.
#include "dictchecker.h"
#include "dictcontext.h"
#include "dictdatabase.h"
#include "dicttools.h"
#include "scriptedprompter.h"
#include "sequencerandom.h"
#include "storagefile.h"
#include "stringtable.h"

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
        std::fprintf(stderr, "dictionary_fuzz: %s\n", what);
        std::abort();
    }
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const uint8_t* data, size_t size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = Folder().filePath(QStringLiteral("fuzz.pdb"));
    if (!WriteFile(path, data, size))
        return 0;

    CDictChecker checker;
    checker.Check(path);

    CDictContext context;
    CDictDatabase db(context);
    if (!db.Open(path))
        return 0;
    const int n = db.RecordCount();
    for (int i = 0; i < n; ++i) {
        if (db.ReadRecord(i)) {
            QString word;
            uint8_t points = 0;
            db.ReadWordAndPoints(i, word, points);
            db.ReadTranslation(i, word);
            uint8_t category = 0;
            db.GetCategoryAndPoints(i, category, points);
        }
    }
    // Edits on whatever the file claims must stay inside it.
    if (n > 0 && db.ReadRecord(0)) {
        db.record.field1 += QStringLiteral("x");
        db.RewriteRecord(0);
        db.SetPointsAt(n - 1, 7);
        db.DeleteRecord(n / 2);
    }
    db.record.field1 = QStringLiteral("new");
    db.AppendRecord();
    db.WriteCategoryNames(QStringList{QString(), QStringLiteral("c")});

    // Whole-dictionary tools: each works or changes nothing.
    CScriptedPrompter prompter(true);
    const QByteArray before = ReadAll(path);
    const CDictTools::Outcome cleaned =
        CDictTools::CleanStatistics(db, &prompter, CStringTable::English(), nullptr);
    if (cleaned == CDictTools::Outcome::Failed)
        Check(ReadAll(path) == before, "a failed Clean statistics changed the file");
    const QByteArray unmixed = ReadAll(path);
    CSequenceRandom random({7, 3, 11, 0, 5});
    const CDictTools::Outcome mixed = CDictTools::RandomOrder(
        db, &prompter, CStringTable::English(), context.clock(), random, nullptr);
    if (mixed == CDictTools::Outcome::Failed)
        Check(ReadAll(path) == unmixed, "a failed Random order changed the file");
    if (db.RecordCount() >= 2) {
        const QByteArray kept = ReadAll(path);
        const bool exchanged = db.ExchangeRecords({{0, db.RecordCount() - 1}}, 0);
        if (!exchanged)
            Check(ReadAll(path) == kept, "a failed exchange changed the file");
    }
    db.Close();
    Check(!QFile::exists(CStorageFile::JournalPath(path)), "a journal outlived its change");
    return 0;
}
