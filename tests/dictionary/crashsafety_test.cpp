// Every procedure that changes a dictionary or a pack, stopped (a crash) or
// failed (a full disk) at each of its writes in turn: the next open must find
// the file exactly as it was before, and a failure must be reported.

#include "dictbuilder.h"
#include "dictchecker.h"
#include "dictcontext.h"
#include "dictdatabase.h"
#include "dictionary/pdbbuilder.h"
#include "dicttools.h"
#include "fixedclock.h"
#include "recordingprogress.h"
#include "scriptedprompter.h"
#include "sequencerandom.h"
#include "soundlookupstate.h"
#include "soundpack.h"
#include "storage/faultystorageio.h"
#include "storage/powerlossstorageio.h"
#include "storagefile.h"
#include "stringtable.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Puts each change in a table through storage doubles that count its writes and can stop or fail a
// chosen one. A first undisturbed run gives the number of writes and the files before and after;
// then the files are prepared again and the change repeated once for each write, with the fault at
// that write. Opening the files afterwards undoes what a stopped run left in its journal, and the
// snapshots are compared. A second test does this with power losses, and a third checks the
// database's memory after a failure. All of it needs runs that repeat exactly.
struct Outcome {
    bool ok = false;
    QString error;
};

// One change under test. prepare and run must give the same bytes each time, because the snapshots
// of the first round are compared with the files of all later ones; fixed clocks and fixed random
// numbers serve this.
struct Procedure {
    const char* name;
    // Writes the files as they are before the procedure.
    std::function<void(const QDir&)> prepare;
    // Runs the procedure with the given system calls.
    std::function<Outcome(CStorageIo&, const QDir&)> run;
    // The files the procedure changes.
    QStringList files;
};

QString PathIn(const QDir& dir, const char* name) {
    return dir.filePath(QString::fromLatin1(name));
}

// 150 records, every tenth with a long translation, so that moving the tail
// takes several chunks and the journal many pages.
TestPdb Dictionary(bool categories) {
    TestPdb model;
    model.blockStart = 3;
    model.currentRecord = 7;
    model.learnedCount = 2;
    model.hasCategories = categories;
    // Category 2 is selected only when there are names to select from; without them the number is
    // 0.
    model.selectedCategory = categories ? 2 : 0;
    if (categories)
        model.categoryNames = {"nouns", "verbs", "other words"};
    for (int i = 0; i < 150; ++i) {
        const QString word = QStringLiteral("word%1").arg(i);
        // Records 3, 13, 23 and so on get 6000 equal letters, and the letter changes with the
        // record: 3 gives d, 13 gives n. A long text moved to the wrong place therefore does not
        // look like its neighbour.
        const QString translation =
            i % 10 == 3 ? QString(6000, QChar(u'a' + i % 26)) : QStringLiteral("Wort %1").arg(i);
        // Categories run 0, 1, 2, 3 and start again, so each of the three names has records.
        // Points equal the record number here, since 150 records stay below 250.
        model.records.push_back(Utf16Record(word, QStringLiteral("p%1").arg(i), translation,
                                            uint8_t(i % 4), uint8_t(i % 250), uint32_t(i)));
    }
    return model;
}

// The tail is put behind the finished bytes, so the header and the records know nothing of it.
void WriteDictionary(const QDir& dir, bool categories, const QByteArray& tail = QByteArray(),
                     uint8_t levelFlags = 0) {
    TestPdb model = Dictionary(categories);
    model.levelFlags = levelFlags;
    ASSERT_TRUE(WriteBytes(PathIn(dir, "d.pdb"), model.Bytes() + tail));
}

// Makes bytes that depend on the entry number, so clips of different entries can be told apart.
// The four letters come on top of size: Clip(99, 2500) is 2504 bytes long.
QByteArray Clip(int i, int size) {
    QByteArray clip("RIFF");
    for (int b = 0; b < size; ++b)
        clip.append(char(i * 31 + b * 7));
    return clip;
}

// Syncs are skipped wherever a test writes or reopens files: it runs thousands of times.
CFaultyStorageIo& Quick() {
    // One shared object that lives until the program ends, so files holding its address stay
    // valid. Preparing and reopening through it also keeps these steps out of the counts of the
    // storage under test.
    static CFaultyStorageIo io;
    return io;
}

void WritePack(const QDir& dir, const char* name, int entries) {
    CSoundPack pack;
    // Has to come before Create, which already writes.
    pack.SetStorageIo(&Quick());
    ASSERT_EQ(pack.Create(PathIn(dir, name)), CSoundPack::Status::Ok);
    // Each clip is 97 bytes longer than the one before, so entries have different sizes and a
    // removal that moves the rest by a wrong length shows.
    for (int i = 0; i < entries; ++i)
        ASSERT_EQ(pack.Append(QByteArray("KEY") + QByteArray::number(i), Clip(i, 300 + 97 * i)),
                  CSoundPack::Status::Ok);
}

// A dictionary opened read/write through io, with the test doubles around it.
struct Session {
    // The storage is set before anything can be opened, so writes made by Open itself are counted
    // and can fail too.
    explicit Session(CStorageIo& io) { db.SetStorageIo(&io); }
    // context keeps to the clock and the prompter, and db to context, so they are declared in that
    // order and destroyed in reverse.
    CFixedClock clock;
    CScriptedPrompter prompter;
    CDictContext context{&prompter, nullptr, &clock};
    CDictDatabase db{context};
};

Outcome DictOutcome(bool ok, const CDictDatabase& db) {
    return {ok, db.LastError()};
}

// The text comes from the pack's file, so a status that has nothing to do with the disk, such as a
// missing key, need not bring a message with it.
Outcome PackOutcome(CSoundPack::Status status, CSoundPack& pack) {
    return {status == CSoundPack::Status::Ok, pack.File().ErrorString()};
}

// Opens the dictionary, runs change on it and closes it without flushing.
std::function<Outcome(CStorageIo&, const QDir&)>
OnDictionary(std::function<bool(Session&)> change) {
    // change is captured by value because the returned function is kept in the table long after
    // the argument is gone.
    return [change](CStorageIo& io, const QDir& dir) {
        Session s(io);
        if (!s.db.Open(PathIn(dir, "d.pdb")))
            return DictOutcome(false, s.db);
        const bool ok = change(s);
        // The outcome is taken before the close, so it holds the error of the change and not of
        // anything later.
        const Outcome outcome = DictOutcome(ok, s.db);
        // A flush here would add writes that do not belong to the change, and could hide a header
        // value the change failed to store.
        s.db.CloseWithoutFlush();
        return outcome;
    };
}

std::function<Outcome(CStorageIo&, const QDir&)>
OnPack(std::function<CSoundPack::Status(CSoundPack&)> change) {
    return [change](CStorageIo& io, const QDir& dir) {
        CSoundPack pack;
        pack.SetStorageIo(&io);
        // A pack that cannot be opened skips the change and reports the status of Open.
        CSoundPack::Status status = pack.Open(PathIn(dir, "p.snd"), true);
        if (status == CSoundPack::Status::Ok)
            status = change(pack);
        return PackOutcome(status, pack);
    };
}

// Fills only the record buffer in memory; the file changes when RewriteRecord or AppendRecord is
// called next.
void SetRecord(CDictDatabase& db, const QString& word, const QString& translation) {
    db.record.Clear();
    db.record.field1 = word;
    db.record.field2 = QStringLiteral("ph");
    db.record.field3 = translation;
    db.record.category = 1;
    db.record.points = 9;
}

// The names become parts of test names, so they must be unique and made of letters and digits. New
// entries need a change that really alters one of the listed files, as the first test refuses a
// run that leaves them equal.
const Procedure kProcedures[] = {
    {"CreateOverAnOldDictionary",
     [](const QDir& d) { WriteDictionary(d, true); },
     [](CStorageIo& io, const QDir& d) {
         Session s(io);
         const bool ok = s.db.Create(PathIn(d, "d.pdb"), QStringLiteral("New"));
         return DictOutcome(ok, s.db);
     },
     {"d.pdb"}},
    {"CreateANewDictionary",
     [](const QDir&) {},
     [](CStorageIo& io, const QDir& d) {
         Session s(io);
         const bool ok = s.db.Create(PathIn(d, "d.pdb"), QStringLiteral("New"));
         return DictOutcome(ok, s.db);
     },
     {"d.pdb"}},
    {"FlushAppInfo",
     [](const QDir& d) { WriteDictionary(d, true); },
     OnDictionary([](Session& s) {
         s.db.blockStart = 40;
         s.db.currentRecord = 41;
         s.context.selectedCategory = 3;
         s.db.FlushAppInfo();
         // FlushAppInfo gives no result here, so an empty error text stands for success.
         return s.db.LastError().isEmpty();
     }),
     {"d.pdb"}},
    {"WritePoints",
     [](const QDir& d) { WriteDictionary(d, false); },
     OnDictionary([](Session& s) {
         // WritePoints works on the record loaded last, so number 77 is read first; its points go
         // from 77 to 200.
         if (!s.db.ReadRecord(77))
             return false;
         s.db.SetPoints(200);
         return s.db.WritePoints();
     }),
     {"d.pdb"}},
    {"SetPointsAt",
     [](const QDir& d) { WriteDictionary(d, false); },
     OnDictionary([](Session& s) { return s.db.SetPointsAt(149, 3); }),
     {"d.pdb"}},
    {"SetCategory",
     [](const QDir& d) { WriteDictionary(d, false); },
     OnDictionary([](Session& s) {
         s.db.SetCategory(0, 7);
         return s.db.LastError().isEmpty();
     }),
     {"d.pdb"}},
    {"RewriteLonger",
     [](const QDir& d) { WriteDictionary(d, true); },
     OnDictionary([](Session& s) {
         // Record 20 has a short translation, so 900 letters need more room and the 129 records
         // behind it have to make way.
         SetRecord(s.db, QStringLiteral("longer"), QString(900, u'x'));
         return s.db.RewriteRecord(20);
     }),
     {"d.pdb"}},
    {"RewriteShorter",
     [](const QDir& d) { WriteDictionary(d, true); },
     OnDictionary([](Session& s) {
         // Record 13 is one of the long ones. Its 6000 letters shrink to none, the opposite case
         // to the one above.
         SetRecord(s.db, QStringLiteral("s"), QString());
         return s.db.RewriteRecord(13);
     }),
     {"d.pdb"}},
    {"RewriteTheLast",
     [](const QDir& d) { WriteDictionary(d, false); },
     OnDictionary([](Session& s) {
         // No record follows number 149, so this covers a rewrite without a tail to move.
         SetRecord(s.db, QStringLiteral("last"), QStringLiteral("letzte"));
         return s.db.RewriteRecord(149);
     }),
     {"d.pdb"}},
    {"Append",
     [](const QDir& d) { WriteDictionary(d, true); },
     OnDictionary([](Session& s) {
         SetRecord(s.db, QStringLiteral("new"), QStringLiteral("neu"));
         return s.db.AppendRecord();
     }),
     {"d.pdb"}},
    {"DeleteInTheMiddle",
     [](const QDir& d) { WriteDictionary(d, true); },
     OnDictionary([](Session& s) { return s.db.DeleteRecord(63); }),
     {"d.pdb"}},
    {"DeleteTheLast",
     [](const QDir& d) { WriteDictionary(d, false); },
     OnDictionary([](Session& s) { return s.db.DeleteRecord(149); }),
     {"d.pdb"}},
    {"DeleteManyInOnePass",
     [](const QDir& d) { WriteDictionary(d, true); },
     OnDictionary([](Session& s) {
         // The list is out of order and holds the first record, the last one and two neighbours,
         // which are the places where a single pass could go wrong.
         return s.db.DeleteRecords({149, 63, 64, 0});
     }),
     {"d.pdb"}},
    {"FirstCategoryNames",
     [](const QDir& d) { WriteDictionary(d, false); },
     OnDictionary([](Session& s) {
         // The first item stands for index 0, the place of "no category"; the three names after it
         // are numbers 1 to 3. The file had no names before, so the block is new.
         return s.db.WriteCategoryNames(
             {QString(), QStringLiteral("a"), QStringLiteral("bb"), QStringLiteral("c")});
     }),
     {"d.pdb"}},
    {"FewerCategoryNames",
     [](const QDir& d) { WriteDictionary(d, true); },
     OnDictionary([](Session& s) {
         return s.db.WriteCategoryNames({QString(), QStringLiteral("z")});
     }),
     {"d.pdb"}},
    {"TailCutOnOpen",
     [](const QDir& d) { WriteDictionary(d, false, QByteArray(5000, 't'), 0x02); },
     [](CStorageIo& io, const QDir& d) {
         // Written out without OnDictionary because here Open is itself the change: it removes the
         // 5000 extra bytes.
         Session s(io);
         const bool ok = s.db.Open(PathIn(d, "d.pdb"));
         const Outcome outcome = DictOutcome(ok, s.db);
         s.db.CloseWithoutFlush();
         return outcome;
     },
     {"d.pdb"}},
    {"CleanStatistics",
     [](const QDir& d) { WriteDictionary(d, true); },
     OnDictionary([](Session& s) {
         // The answer must be waiting before the call, since the cleaning asks its question first.
         s.prompter.AddAnswer(true);
         return CDictTools::CleanStatistics(s.db, &s.prompter, CStringTable::English(), nullptr) ==
                CDictTools::Outcome::Completed;
     }),
     {"d.pdb"}},
    {"RandomOrder",
     [](const QDir& d) { WriteDictionary(d, true); },
     OnDictionary([](Session& s) {
         s.prompter.AddAnswer(true);
         // Built anew in each run, so the same numbers are drawn and write number k is the same
         // write each time.
         CSequenceRandom random({17, 4, 99, 1, 63, 28, 140, 5});
         return CDictTools::RandomOrder(s.db, &s.prompter, CStringTable::English(), s.clock, random,
                                        nullptr) == CDictTools::Outcome::Completed;
     }),
     {"d.pdb"}},
    {"DeleteACategory",
     [](const QDir& d) { WriteDictionary(d, true); },
     OnDictionary([](Session& s) { return CDictTools::DeleteCategory(s.db, 2, nullptr); }),
     {"d.pdb"}},
    {"RenameACategory",
     [](const QDir& d) { WriteDictionary(d, true); },
     OnDictionary([](Session& s) {
         // The edited list is a copy, and index 1 is the first real name because index 0 is "no
         // category". The new name is longer than "nouns".
         QStringList names = s.context.categories;
         names[1] = QStringLiteral("names of things");
         return CDictTools::WriteCategoryNames(s.db, names);
     }),
     {"d.pdb"}},
    {"CleanACategory",
     [](const QDir& d) { WriteDictionary(d, true); },
     OnDictionary([](Session& s) {
         // Category 3 belongs to records 3, 7, 11 and so on up to 147, so the writes are spread
         // over the whole file.
         s.prompter.AddAnswer(true);
         return CDictTools::CleanCategory(s.db, 3, 25, &s.prompter, CStringTable::English(),
                                          nullptr) == CDictTools::Outcome::Completed;
     }),
     {"d.pdb"}},
    {"RandomOrderInACategory",
     [](const QDir& d) { WriteDictionary(d, true); },
     OnDictionary([](Session& s) {
         s.prompter.AddAnswer(true);
         CSequenceRandom random({17, 4, 99, 1, 63, 28, 140, 5});
         return CDictTools::RandomOrderInCategory(s.db, 3, &s.prompter, CStringTable::English(),
                                                  s.clock, random,
                                                  nullptr) == CDictTools::Outcome::Completed;
     }),
     {"d.pdb"}},
    {"ImportOverAnOldDictionary",
     [](const QDir& d) { WriteDictionary(d, false); },
     [](CStorageIo& io, const QDir& d) {
         CFixedClock clock;
         CDictBuilder builder(QStringLiteral("Imported"), 0, 3, 2, clock);
         // Twice as many records as the old file but all of them short, so old and new contents
         // differ in both count and layout.
         for (int i = 0; i < 300; ++i)
             builder.AddRecord(QStringLiteral("w%1").arg(i), QString(), QStringLiteral("t"), 0, 0);
         Outcome outcome;
         // The builder needs no open database; it takes the storage directly and puts its message
         // into the outcome.
         outcome.ok = builder.Write(PathIn(d, "d.pdb"), &outcome.error, &io);
         return outcome;
     },
     {"d.pdb"}},
    {"PackCreateOverAnOldPack",
     [](const QDir& d) { WritePack(d, "p.snd", 12); },
     [](CStorageIo& io, const QDir& d) {
         CSoundPack pack;
         pack.SetStorageIo(&io);
         return PackOutcome(pack.Create(PathIn(d, "p.snd")), pack);
     },
     {"p.snd"}},
    {"PackAppend",
     [](const QDir& d) { WritePack(d, "p.snd", 12); },
     OnPack([](CSoundPack& pack) { return pack.Append("NEW_KEY", Clip(99, 2500)); }),
     {"p.snd"}},
    {"PackRemove",
     [](const QDir& d) { WritePack(d, "p.snd", 12); },
     OnPack([](CSoundPack& pack) { return pack.Remove("KEY4"); }),
     {"p.snd"}},
    {"PackRemoveManyInOnePass",
     [](const QDir& d) { WritePack(d, "p.snd", 12); },
     OnPack([](CSoundPack& pack) {
         // The keys are not in the order of the pack and one of them does not exist. The run must
         // still succeed, so a missing key does not stop the others from being removed.
         return pack.RemoveAll({"KEY11", "KEY4", "NONE", "KEY0"});
     }),
     {"p.snd"}},
    {"PackAddEntry",
     [](const QDir& d) {
         // Only p.snd is listed among the files of this entry; source.snd is read from and takes
         // no part in the comparison.
         WritePack(d, "p.snd", 12);
         WritePack(d, "source.snd", 3);
     },
     OnPack([](CSoundPack& pack) {
         // The change is handed nothing but the pack, so the folder is taken from the pack's own
         // path.
         const QString source = QFileInfo(pack.Path()).dir().filePath(QStringLiteral("source.snd"));
         CSoundPack from;
         CSoundPack::Entry entry;
         if (from.Open(source, false) != CSoundPack::Status::Ok ||
             from.Find("KEY2", &entry) != CSoundPack::Status::Ok)
             return CSoundPack::Status::NotFound;
         // The lookup result is filled in by hand with the places of KEY2 in the source, and the
         // source is closed before AddEntry is given its path.
         CSoundLookupState state;
         state.found = true;
         state.entryPosition = entry.position;
         state.clipPosition = from.ClipPosition(entry);
         from.Close();
         const bool ok = CSoundPack::AddEntry(pack, source, state, CSoundPack::ClipKind::Copy,
                                              nullptr, CStringTable::English());
         // AddEntry answers only yes or no. A disk error still reaches the outcome, because
         // PackOutcome takes the text from the pack's file.
         return ok ? CSoundPack::Status::Ok : CSoundPack::Status::Io;
     }),
     {"p.snd"}},
};

using Snapshot = QMap<QString, QByteArray>;

Snapshot Take(const QDir& dir, const QStringList& files) {
    Snapshot snapshot;
    for (const QString& f : files)
        snapshot[f] = FileBytes(dir.filePath(f));
    return snapshot;
}

QStringList Journals(const QDir& dir) {
    // Qt leaves hidden files out unless asked, so a journal with a hidden name would otherwise be
    // overlooked.
    return dir.entryList({QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden);
}

// What the next program to open the files sees.
void OpenEach(const QDir& dir, const QStringList& files) {
    for (const QString& f : files) {
        // A new dictionary whose creation was undone leaves no file, and this is a correct result,
        // not a failure to open.
        if (!QFile::exists(dir.filePath(f)))
            continue;
        // Opening for reading must be enough to undo a change that was cut short, as the next
        // program may never want to write.
        CStorageFile file(&Quick());
        EXPECT_TRUE(file.Open(dir.filePath(f), CStorageFile::Mode::ReadOnly))
            << qPrintable(file.ErrorString());
    }
}

// Takes journals away as well. One left from an earlier round could be applied to the freshly
// prepared file of the next.
void Clear(const QDir& dir) {
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(f));
}

class CrashSafety : public ::testing::TestWithParam<Procedure> {};

} // namespace

TEST_P(CrashSafety, EveryStopAndEveryFailedWriteLeavesTheFileAsBefore) {
    const Procedure& p = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    CFaultyStorageIo io;

    p.prepare(dir);
    const Snapshot before = Take(dir, p.files);
    // Armed after prepare, so the count covers the procedure alone.
    io.Arm(CFaultyStorageIo::Fault::None, 0);
    const Outcome done = p.run(io, dir);
    ASSERT_TRUE(done.ok) << qPrintable(done.error);
    const Snapshot after = Take(dir, p.files);
    const int changes = io.Changes();
    // A procedure that changed nothing would pass all the rounds below without testing anything.
    ASSERT_NE(before, after);
    ASSERT_GT(changes, 0);
    EXPECT_TRUE(Journals(dir).isEmpty());

    for (int k = 1; k <= changes; ++k) {
        SCOPED_TRACE(QStringLiteral("%1, change %2 of %3")
                         .arg(QLatin1String(p.name))
                         .arg(k)
                         .arg(changes)
                         .toStdString());

        Clear(dir);
        p.prepare(dir);
        io.Arm(CFaultyStorageIo::Fault::Crash, k);
        // The outcome is ignored: a stopped program reports to nobody, and only what lies on the
        // disk counts.
        p.run(io, dir);
        // Proves that the stop really took place. Otherwise a run with fewer writes than the first
        // would look like a recovery.
        ASSERT_TRUE(io.Hit());
        OpenEach(dir, p.files);
        EXPECT_TRUE(Take(dir, p.files) == before);
        EXPECT_TRUE(Journals(dir).isEmpty());

        Clear(dir);
        p.prepare(dir);
        io.Arm(CFaultyStorageIo::Fault::DiskFull, k);
        const Outcome failed = p.run(io, dir);
        ASSERT_TRUE(io.Hit());
        EXPECT_FALSE(failed.ok);
        // The system's own message has to come through, not just some failure.
        EXPECT_TRUE(failed.error.contains(QStringLiteral("No space left on device")))
            << qPrintable(failed.error);
        // Undone at once, without waiting for the next open.
        EXPECT_TRUE(Take(dir, p.files) == before);
        EXPECT_TRUE(Journals(dir).isEmpty());
    }

    // The changed file itself is sound.
    if (p.files.first().endsWith(QStringLiteral(".pdb"))) {
        // The last round left the file as before the change, so the procedure runs once more
        // without a fault. Packs are left out because the checker reads dictionaries.
        Clear(dir);
        p.prepare(dir);
        io.Arm(CFaultyStorageIo::Fault::None, 0);
        ASSERT_TRUE(p.run(io, dir).ok);
        CDictChecker checker;
        EXPECT_EQ(checker.Check(dir.filePath(p.files.first())), CDictChecker::Result::Sound)
            << qPrintable(checker.Problems().join(u'\n'));
    }
}

// A power loss at any step (a change or a sync), with any of the writes not yet
// synced lost, kept or torn and the unsynced name changes kept or not: the next
// open finds the file as it was before or as it is after, and exactly as after
// when the procedure reported success.
TEST_P(CrashSafety, APowerLossAtAnyStepLeavesTheFileBeforeOrAfter) {
    const Procedure& p = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    CPowerLossStorageIo io;

    p.prepare(dir);
    const Snapshot before = Take(dir, p.files);
    // No loss at step 0; this run only counts the steps, syncs included.
    io.Arm(0);
    const Outcome done = p.run(io, dir);
    ASSERT_TRUE(done.ok) << qPrintable(done.error);
    const Snapshot after = Take(dir, p.files);
    const int steps = io.Steps();
    const int variants = PowerLossVariants();

    for (int k = 1; k <= steps; ++k) {
        for (int v = 0; v < variants; ++v) {
            SCOPED_TRACE(QStringLiteral("%1, step %2 of %3, variant %4")
                             .arg(QLatin1String(p.name))
                             .arg(k)
                             .arg(steps)
                             .arg(v)
                             .toStdString());
            Clear(dir);
            p.prepare(dir);
            io.Arm(k);
            const Outcome outcome = p.run(io, dir);
            ASSERT_TRUE(io.Hit());
            // Variants 0 and 1 are passed as they are at each step. From 2 on the number also
            // depends on the step, so step 3 gives 3002 and step 4 gives 4002, and different
            // writes can be lost.
            io.PowerLoss(v < 2 ? uint32_t(v) : uint32_t(v + 1000 * k));
            OpenEach(dir, p.files);
            const Snapshot now = Take(dir, p.files);
            // A reported success allows only the state after. Without one, both states are
            // accepted, since the loss may come before or after the point where the change becomes
            // final; a mixture is refused.
            if (outcome.ok ? now != after : (now != before && now != after)) {
                ADD_FAILURE() << (outcome.ok ? "reported done, but not the state after"
                                             : "neither the state before nor after");
                // One broken variant is enough to know, so the remaining steps of this procedure
                // are skipped.
                return;
            }
            EXPECT_TRUE(Journals(dir).isEmpty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Procedures, CrashSafety, ::testing::ValuesIn(kProcedures),
                         [](const ::testing::TestParamInfo<Procedure>& info) {
                             // Shows the procedure's name in the test's name in place of a number,
                             // so a single procedure can be picked with a filter.
                             return std::string(info.param.name);
                         });

// After a change failed and was undone, the dictionary in memory still matches
// its file: the next change works as if the failed one had never been tried.
TEST(CrashSafetyInMemory, AFailedChangeLeavesTheValuesInMemoryThoseOfTheFile) {
    const struct {
        const char* name;
        std::function<bool(CDictDatabase&)> change;
    } changes[] = {
        {"append",
         [](CDictDatabase& db) {
             SetRecord(db, QStringLiteral("new"), QStringLiteral("neu"));
             return db.AppendRecord();
         }},
        {"delete", [](CDictDatabase& db) { return db.DeleteRecord(5); }},
        {"category names",
         [](CDictDatabase& db) {
             return db.WriteCategoryNames({QString(), QStringLiteral("x"), QStringLiteral("y")});
         }},
        {"delete a category",
         [](CDictDatabase& db) { return CDictTools::DeleteCategory(db, 2, nullptr); }},
    };
    // The change that follows reads and writes by the record count and the
    // size of the categories block.
    auto next = [](CDictDatabase& db) {
        SetRecord(db, QStringLiteral("after"), QStringLiteral("danach"));
        // Adding one record and deleting one gives 150 again, so the points go to record 149, the
        // one just added. Each call depends on the count left by the call before.
        return db.AppendRecord() && db.DeleteRecord(0) && db.SetPointsAt(db.RecordCount() - 1, 4);
    };
    QTemporaryDir folder;
    const QDir dir(folder.path());
    const QString path = PathIn(dir, "d.pdb");
    CFaultyStorageIo io;

    WriteDictionary(dir, true);
    {
        Session s(io);
        ASSERT_TRUE(s.db.Open(path));
        // The follow-up change on an untouched dictionary gives the bytes that must also come out
        // after a failure.
        ASSERT_TRUE(next(s.db));
        s.db.CloseWithoutFlush();
    }
    const QByteArray expected = FileBytes(path);

    for (const auto& c : changes) {
        WriteDictionary(dir, true);
        io.Arm(CFaultyStorageIo::Fault::None, 0);
        {
            Session s(io);
            ASSERT_TRUE(s.db.Open(path));
            ASSERT_TRUE(c.change(s.db));
        }
        const int count = io.Changes();
        for (int k = 1; k <= count; ++k) {
            SCOPED_TRACE(std::string(c.name) + ", change " + std::to_string(k));
            WriteDictionary(dir, true);
            Session s(io);
            ASSERT_TRUE(s.db.Open(path));
            const int records = s.db.RecordCount();
            // The file has category 2 selected, the very one that the last change deletes, so a
            // selection altered too early would be noticed.
            const uint8_t selected = s.context.selectedCategory;
            io.Arm(CFaultyStorageIo::Fault::DiskFull, k);
            EXPECT_FALSE(c.change(s.db));
            EXPECT_EQ(s.db.RecordCount(), records);
            EXPECT_EQ(s.context.selectedCategory, selected);
            // The disk has room again, but the session stays open: a reopening would read the
            // values afresh and hide a wrong count left in memory.
            io.Arm(CFaultyStorageIo::Fault::None, 0);
            ASSERT_TRUE(next(s.db)) << qPrintable(s.db.LastError());
            s.db.CloseWithoutFlush();
            // Comparing all bytes also catches a follow-up that succeeded but wrote to places
            // worked out from stale values.
            EXPECT_TRUE(FileBytes(path) == expected);
        }
    }
}
