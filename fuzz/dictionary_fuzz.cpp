// Opens arbitrary bytes as a dictionary and reads every record and category,
// then runs the structural check, the in-place edits, Clean statistics and
// Random order (in one pass, with the records read in one go and one by one).
// Only a damaged file is refused for writing; every change either works, keeping
// a sound file sound and reading back what it wrote, or leaves the file as it
// was, with no journal left.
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
    if (!db.Open(path)) {
        // Only a damaged file is refused, and it is left as it was.
        CFuzzWork::Check(CFuzzWork::Read(path) == QByteArrayView(data, qsizetype(size)),
                         "a refused open changed the file");
        return 0;
    }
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
    // A file opened for writing passed the structural checks on open; one that
    // passes the whole check stays sound through every edit that works, and an
    // edit that fails leaves it as it was. Texts are compared in UTF-16 files,
    // where they are stored as given.
    CDictChecker after;
    const bool sound = after.Check(path) == CDictChecker::Result::Sound;
    const bool utf16 = db.IsUtf16();
    auto edit = [&](bool done, const QByteArray& before, const char* what) {
        if (!done) {
            CFuzzWork::Check(CFuzzWork::Read(path) == before, what);
            return;
        }
        if (sound)
            CFuzzWork::Check(after.Check(path) == CDictChecker::Result::Sound, what);
    };
    if (n > 0 && db.ReadRecord(0)) {
        QByteArray before = CFuzzWork::Read(path);
        const QString word = db.record.field1 + QStringLiteral("x");
        db.record.field1 = word;
        const bool rewritten = db.RewriteRecord(0);
        edit(rewritten, before, "a rewrite damaged the file or failed with a change");
        if (rewritten && sound && utf16)
            CFuzzWork::Check(db.ReadRecord(0) && db.record.field1 == word,
                             "a rewritten word was not read back");

        before = CFuzzWork::Read(path);
        const int last = db.RecordCount() - 1;
        const bool pointed = db.SetPointsAt(last, 7);
        edit(pointed, before, "setting points damaged the file or failed with a change");
        if (pointed && sound)
            CFuzzWork::Check(db.GetPoints(last) == 7, "set points were not read back");

        before = CFuzzWork::Read(path);
        const int count = db.RecordCount();
        const int gone = count / 2;
        QString next;
        uint8_t points = 0;
        const bool hasNext = gone + 1 < count && db.ReadWordAndPoints(gone + 1, next, points);
        const bool deleted = db.DeleteRecord(gone);
        edit(deleted, before, "a delete damaged the file or failed with a change");
        if (deleted) {
            CFuzzWork::Check(db.RecordCount() == count - 1, "a delete did not take one record");
            QString moved;
            if (sound && hasNext)
                CFuzzWork::Check(db.ReadWordAndPoints(gone, moved, points) && moved == next,
                                 "the record after a deleted one was not moved up");
        } else {
            CFuzzWork::Check(db.RecordCount() == count, "a failed delete changed the count");
        }
    }
    {
        const QByteArray before = CFuzzWork::Read(path);
        const int count = db.RecordCount();
        db.record.Clear();
        db.record.field1 = QStringLiteral("new");
        const bool appended = db.AppendRecord();
        edit(appended, before, "an append damaged the file or failed with a change");
        CFuzzWork::Check(db.RecordCount() == count + (appended ? 1 : 0),
                         "an append changed the count wrongly");
        if (appended && sound && utf16)
            CFuzzWork::Check(db.ReadRecord(count) && db.record.field1 == QStringLiteral("new"),
                             "an appended record was not read back");
    }
    {
        const QByteArray before = CFuzzWork::Read(path);
        const bool named = db.WriteCategoryNames(QStringList{QString(), QStringLiteral("c")});
        edit(named, before, "writing category names damaged the file or failed with a change");
    }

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
