// Opens arbitrary bytes as a dictionary and reads every record and category,
// then runs the structural check, the in-place edits, Clean statistics and
// Random order (in one pass, with the records read in one go and one by one).
// Every change either works or leaves the file as it was, with no journal left.
#include "dictchecker.h"
#include "dictcontext.h"
#include "dictdatabase.h"
#include "dicttools.h"
#include "fuzzwork.h"
#include "scriptedprompter.h"
#include "sequencerandom.h"
#include "storagefile.h"
#include "stringtable.h"

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = CFuzzWork::Path(QStringLiteral("fuzz.pdb"));
    CFuzzWork::Write(path, QByteArrayView(data, qsizetype(size)));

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
    const QByteArray before = CFuzzWork::Read(path);
    const CDictTools::Outcome cleaned =
        CDictTools::CleanStatistics(db, &prompter, CStringTable::English(), nullptr);
    if (cleaned == CDictTools::Outcome::Failed)
        CFuzzWork::Check(CFuzzWork::Read(path) == before,
                         "a failed Clean statistics changed the file");
    const QByteArray unmixed = CFuzzWork::Read(path);
    CSequenceRandom random({7, 3, 11, 0, 5});
    const CDictTools::Outcome mixed = CDictTools::RandomOrder(
        db, &prompter, CStringTable::English(), context.clock(), random, nullptr);
    if (mixed == CDictTools::Outcome::Failed)
        CFuzzWork::Check(CFuzzWork::Read(path) == unmixed,
                         "a failed Random order changed the file");
    if (db.RecordCount() >= 2) {
        const QByteArray kept = CFuzzWork::Read(path);
        const bool exchanged = db.ExchangeRecords({{0, db.RecordCount() - 1}}, 0);
        if (!exchanged)
            CFuzzWork::Check(CFuzzWork::Read(path) == kept, "a failed exchange changed the file");
    }
    db.Close();
    CFuzzWork::Check(!QFile::exists(CStorageFile::JournalPath(path)),
                     "a journal outlived its change");
    return 0;
}
