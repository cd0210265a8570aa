/*
 * Checks that a repetition schedule, the dictionary kept beside it and their sound file change
 * together. A test opens a store on the fixture's temporary folder, changes it directly or through
 * its schedule and dictionary, then compares the files by record index or reads them back from
 * disk. Where sounds matter, a separate source pack is built first, since the store's sound file
 * holds links to it or copies of its clips. The last test replays single changes from one saved
 * set of files while a storage double makes the k-th step fail.
 */
#include "dictcontext.h"
#include "fieldlanguage.h"
#include "repetitionstore.h"
#include "schedulefixture.h"
#include "scriptedprompter.h"
#include "soundkey.h"
#include "soundlookupstate.h"
#include "storage/faultystorageio.h"
#include "storage/powerlossstorageio.h"
#include "stringtable.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <functional>

namespace {

using Entry = CRepetitionSchedule::Entry;

// The helpers build on each other: MakePack writes the clips, Found looks one up there, and
// Learned names that pack as the record's sound. A test must therefore call MakePack before Found,
// or the lookup's expectations fail.
class RepetitionStoreTest : public ScheduleFixture {
protected:
    void SetUp() override {
        ScheduleFixture::SetUp();
        m_context.SetLanguages(0, 3, 2);
    }
    QString Pdb() const { return m_dir.filePath("zkrepeat.pdb"); }
    QString Snd() const { return m_dir.filePath("zkrepeat.snd"); }
    QString Pack() const { return m_packDir.filePath("german.pdd"); }

    // A dictionary's field-1 sound pack holding a clip for each word; found
    // receives what a lookup of word would remember.
    void MakePack(const QStringList& words) {
        CSoundPack pack;
        // A failing ASSERT leaves only this helper, which has to return void for that; the calling
        // test runs on.
        ASSERT_EQ(pack.Create(Pack()), CSoundPack::Status::Ok);
        CFieldLanguage field;
        field.SetLanguage(4);
        for (const QString& w : words)
            ASSERT_EQ(pack.Append(CSoundKey::Of(w, field, 0), Clip(w)), CSoundPack::Status::Ok);
    }
    // The word is part of the bytes, so a comparison shows whose clip was stored: "Hund" gives
    // "RIFFHund-wave".
    static QByteArray Clip(const QString& word) { return "RIFF" + word.toUtf8() + "-wave"; }
    // The field language and the last key argument must match those in MakePack, because the key
    // is made from them. EXPECT is used since ASSERT cannot stand in a function that returns a
    // value.
    CSoundLookupState Found(const QString& word) {
        CSoundPack pack;
        EXPECT_EQ(pack.Open(Pack(), false), CSoundPack::Status::Ok);
        CFieldLanguage field;
        field.SetLanguage(4);
        CSoundPack::Entry entry;
        EXPECT_EQ(pack.Find(CSoundKey::Of(word, field, 0), &entry), CSoundPack::Status::Ok);
        return CSoundLookupState{true, entry.position, pack.ClipPosition(entry)};
    }
    CRepetitionSchedule::NewRecord Learned(const QString& word) {
        CRepetitionSchedule::NewRecord r = Record(word);
        // Record() fills in a fixed path; the links compared later must name the pack this fixture
        // really writes.
        r.sound = Pack();
        return r;
    }
    // The names and clips of a sound file, in index order.
    static QList<std::pair<QByteArray, QByteArray>> Sounds(const QString& path) {
        CSoundPack pack;
        QList<std::pair<QByteArray, QByteArray>> out;
        // A file that can't be opened gives the same empty list as one without entries, so compare
        // the result only with lists that aren't empty.
        if (pack.Open(path, false) != CSoundPack::Status::Ok)
            return out;
        QList<CSoundPack::Entry> entries;
        EXPECT_EQ(pack.ReadIndex(&entries), CSoundPack::Status::Ok);
        for (const auto& e : entries) {
            QByteArray clip;
            pack.ReadClip(e, &clip);
            out.append({e.name, clip});
        }
        return out;
    }
    // Each call makes a new store over the same context, clock and run stamp, so a second call on
    // the same folder acts as a later start.
    std::unique_ptr<CRepetitionStore> Store() {
        return std::make_unique<CRepetitionStore>(m_context, m_clock, m_runStamp, &m_prompter,
                                                  CStringTable::English());
    }

    // Kept apart from Folder(), whose files the fault test deletes and restores in every round;
    // the source pack has to outlast that.
    QTemporaryDir m_packDir;
    CScriptedPrompter m_prompter;
    // Declared after m_prompter, whose address it is given, so the prompter is destroyed later
    // than the context.
    CDictContext m_context{&m_prompter, nullptr, &m_clock};
};

} // namespace

TEST_F(RepetitionStoreTest, AFirstStartCreatesAllThreeFilesEmpty) {
    auto store = Store();
    ASSERT_TRUE(store->Open(Folder(), true).Ok());
    EXPECT_TRUE(store->IsLoaded());
    EXPECT_TRUE(store->Consistent());
    CDictDatabase& db = store->Dictionary().Database();
    EXPECT_EQ(db.DatabaseName(), QStringLiteral("Repeating of words"));
    EXPECT_EQ(db.RecordCount(), 0);
    // The explicit length is needed: without it the literal would end at its first zero byte.
    EXPECT_EQ(FileBytes(Snd()), QByteArray("\x10\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
    EXPECT_TRUE(Text().startsWith("[General]   \r\ncountRec = 0"));
}

TEST_F(RepetitionStoreTest, ALearnedRecordEntersScheduleDictionaryAndSoundFileOnce) {
    MakePack({"Hund", "Katze"});
    auto store = Store();
    ASSERT_TRUE(store->Open(Folder(), true).Ok());
    bool added = false;
    const CSoundLookupState hund = Found("Hund");
    // With true as the third argument the sound file gets a link to the pack; the call with false
    // further down copies the clip itself.
    ASSERT_TRUE(store->ScheduleLearned(Learned("Hund"), &hund, true, &added).Ok());
    EXPECT_TRUE(added);
    // The record names a pack, but without a lookup state no sound is added.
    ASSERT_TRUE(store->ScheduleLearned(Learned("Maus"), nullptr, true, &added).Ok());
    EXPECT_TRUE(added);
    // The same three texts again add nothing; one field changed is a new record.
    ASSERT_TRUE(store->ScheduleLearned(Learned("Hund"), &hund, true, &added).Ok());
    EXPECT_FALSE(added);
    CRepetitionSchedule::NewRecord other = Learned("Hund");
    other.field3 = "hound";
    const CSoundLookupState copy = Found("Hund");
    ASSERT_TRUE(store->ScheduleLearned(other, &copy, false, &added).Ok());
    EXPECT_TRUE(added);

    EXPECT_TRUE(store->Consistent());
    EXPECT_EQ(store->Schedule().Count(), 3);
    CDictDatabase& db = store->Dictionary().Database();
    // Index i must mean the same word in the schedule and the dictionary; nothing else ties a
    // record to its entry here.
    for (int i = 0; i < 3; ++i) {
        CRepetitionSchedule::NewRecord r;
        ASSERT_TRUE(store->Schedule().ReadRecord(i, r).Ok());
        ASSERT_TRUE(db.ReadRecord(i));
        EXPECT_EQ(db.record.field1, r.field1);
        EXPECT_EQ(db.record.field3, r.field3);
        EXPECT_EQ(db.record.category, 0);
        EXPECT_EQ(db.record.points, 255) << "not due yet";
    }
    // A link for the first, nothing for the word without a sound, a copy for the third.
    EXPECT_EQ(Sounds(Snd()), (QList<std::pair<QByteArray, QByteArray>>{
                                 {"HUND", CSoundPack::MakeLink(Pack())}, {"HUND", Clip("Hund")}}));
}

TEST_F(RepetitionStoreTest, DueRecordsAreMarkedUnlessStudiedPartWay) {
    auto store = Store();
    ASSERT_TRUE(store->Open(Folder(), true).Ok());
    for (const char* w : {"a", "b", "c", "d"})
        ASSERT_TRUE(store->ScheduleLearned(Learned(w), nullptr, true).Ok());
    CRepetitionDictionary& dict = store->Dictionary();
    ASSERT_TRUE(dict.SetPoints(1, 0).Ok());
    ASSERT_TRUE(dict.SetPoints(2, 7).Ok());
    // Records 0 to 2 start with 255, 0 and 7 points. Only the 255 turns into 0; the 7 marks a word
    // partly studied and stays. Record 3 isn't in the list and keeps its 255.
    ASSERT_TRUE(dict.MarkDue({0, 1, 2}).Ok());
    CDictDatabase& db = dict.Database();
    EXPECT_EQ(db.GetPoints(0), 0);
    EXPECT_EQ(db.GetPoints(1), 0);
    EXPECT_EQ(db.GetPoints(2), 7);
    EXPECT_EQ(db.GetPoints(3), 255);

    // Closing starts the next repetition from the first record.
    db.currentRecord = 3;
    db.blockStart = 2;
    store->CloseFiles();
    // A second database object reads the file itself, so the zeros can't come from values still
    // held in memory.
    CDictDatabase reread(m_context);
    ASSERT_TRUE(reread.Open(Pdb()));
    EXPECT_EQ(reread.currentRecord, 0);
    EXPECT_EQ(reread.blockStart, 0);
}

TEST_F(RepetitionStoreTest, PackingDropsFinishedEntriesFromAllThreeFiles) {
    MakePack({"eins", "zwei", "drei"});
    auto store = Store();
    ASSERT_TRUE(store->Open(Folder(), true).Ok());
    for (const char* w : {"eins", "zwei", "drei"}) {
        const CSoundLookupState found = Found(w);
        ASSERT_TRUE(store->ScheduleLearned(Learned(w), &found, true).Ok());
    }
    ASSERT_TRUE(store->Schedule().Drop(0).Ok());
    // Index 2 still means "drei" after entry 0 was dropped: dropping doesn't shift the entries,
    // only packing does. Afterwards "zwei" is record 0.
    ASSERT_TRUE(store->Schedule().Drop(2).Ok());
    ASSERT_TRUE(store->Pack().Ok());
    EXPECT_TRUE(store->Consistent());
    EXPECT_EQ(store->Schedule().Count(), 1);
    CDictDatabase& db = store->Dictionary().Database();
    ASSERT_TRUE(db.ReadRecord(0));
    EXPECT_EQ(db.record.field1, QStringLiteral("zwei"));
    EXPECT_EQ(Sounds(Snd()),
              (QList<std::pair<QByteArray, QByteArray>>{{"ZWEI", CSoundPack::MakeLink(Pack())}}));
}

TEST_F(RepetitionStoreTest, RebuildingMakesRecordsAndLinksFromTheSchedule) {
    MakePack({"eins"});
    {
        auto store = Store();
        ASSERT_TRUE(store->Open(Folder(), true).Ok());
        for (const char* w : {"eins", "zwei", "drei"})
            ASSERT_TRUE(store->ScheduleLearned(Learned(w), nullptr, true).Ok());
        // The first store must let go of its files before the dictionary is overwritten below.
        store->Close();
    }
    // The repetition dictionary is lost.
    ASSERT_TRUE(WriteBytes(Pdb(), "garbage"));
    auto store = Store();
    EXPECT_EQ(store->Open(Folder(), true).dictionary.status,
              CRepetitionDictionary::Status::NoDictionary);
    EXPECT_FALSE(store->IsLoaded());
    EXPECT_EQ(FileBytes(Pdb()), QByteArray("garbage")) << "a damaged file is not overwritten";

    CRepetitionSchedule schedule(m_clock, m_runStamp);
    ASSERT_TRUE(schedule.Open(Folder(), false).Ok());
    CRepetitionDictionary dict(m_context, &m_prompter, CStringTable::English());
    // Rebuild needs only the schedule, so it works although the dictionary file is garbage.
    ASSERT_TRUE(dict.Rebuild(schedule).Ok());
    EXPECT_EQ(dict.RecordCount(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(dict.Database().ReadRecord(i));
        // A newly learned record has 255 points instead; after a rebuild that state is gone and 0
        // makes each one due.
        EXPECT_EQ(dict.Database().record.points, 0) << "every record is offered again";
    }
    // The same bytes as appending the links one by one.
    QTemporaryDir other;
    CSoundPack expected;
    ASSERT_EQ(expected.Create(other.filePath("x.snd")), CSoundPack::Status::Ok);
    // All three words get a link, though only "eins" has a clip in the pack and none was scheduled
    // with a lookup state: a rebuild goes by the sound path in the schedule.
    for (const char* w : {"EINS", "ZWEI", "DREI"})
        ASSERT_EQ(expected.Append(w, CSoundPack::MakeLink(Pack())), CSoundPack::Status::Ok);
    expected.Close();
    EXPECT_EQ(FileBytes(Snd()), FileBytes(other.filePath("x.snd")));

    // Entries without a sound path leave an empty sound file.
    CRepetitionSchedule::NewRecord silent = Record("still");
    // Record() sets a sound path, which would make the rebuild write a link.
    silent.sound.clear();
    dict.Close();
    QFile::remove(Path());
    // With its file removed, the schedule starts empty again, so the single record added next is
    // the only one rebuilt.
    ASSERT_TRUE(schedule.Open(Folder(), false).Ok());
    ASSERT_TRUE(schedule.Add(silent).Ok());
    ASSERT_TRUE(dict.Rebuild(schedule).Ok());
    EXPECT_EQ(dict.RecordCount(), 1);
    // The same 16 bytes in length as the sound file of a first start.
    EXPECT_EQ(FileBytes(Snd()).size(), 16);
}

// A failed write leaves the store consistent; a crash or a power loss at any
// step leaves it consistent or detectably not (the start-up then tells the
// learner to rebuild), and a rebuild then makes it whole again.
TEST_F(RepetitionStoreTest, AFaultAtAnyWriteLeavesTheFilesInStepOrSaysSo) {
    MakePack({"eins", "zwei"});
    // A change returns true only if all its calls succeeded; the sweep demands that when no fault
    // was reached.
    struct Step {
        const char* what;
        std::function<bool(CRepetitionStore&)> change;
    };
    const Step steps[] = {
        {"schedule",
         [&](CRepetitionStore& s) {
             const CSoundLookupState found = Found("zwei");
             return s.ScheduleLearned(Learned("zwei"), &found, false).Ok();
         }},
        {"mark due",
         [](CRepetitionStore& s) {
             return s.Dictionary().MarkDue({1, 2}).Ok();
         }},
        {"advance", [](CRepetitionStore& s) { return s.Schedule().Advance(1).Ok(); }},
        {"drop in repetition mode",
         [](CRepetitionStore& s) {
             // The points are written first, and a failure there skips the drop. A stop between
             // the two leaves the entry in the schedule with its points already reset.
             return s.Dictionary().SetPoints(2, 255).Ok() && s.Schedule().Drop(2).Ok();
         }},
        {"settle", [](CRepetitionStore& s) { return s.Schedule().SettleRun().Ok(); }},
        {"pack", [](CRepetitionStore& s) { return s.Pack().Ok(); }},
        {"rebuild", [](CRepetitionStore& s) { return s.Rebuild().Ok(); }},
    };
    {
        auto store = Store();
        ASSERT_TRUE(store->Open(Folder(), false).Ok());
        const CSoundLookupState found = Found("eins");
        ASSERT_TRUE(store->ScheduleLearned(Learned("eins"), &found, false).Ok());
        ASSERT_TRUE(store->ScheduleLearned(Learned("drei"), nullptr, false).Ok());
        ASSERT_TRUE(store->ScheduleLearned(Learned("vier"), nullptr, false).Ok());
        // Gives the pack step a finished entry to remove, one that also has a clip in the sound
        // file.
        ASSERT_TRUE(store->Schedule().Drop(0).Ok());
    }
    // Every round starts from these bytes, so the steps don't build on each other. They are read
    // after the store above is gone.
    QHash<QString, QByteArray> start;
    for (const QString& f : QDir(Folder()).entryList(QDir::Files))
        start.insert(f, FileBytes(QDir(Folder()).filePath(f)));
    enum class Fault { DiskFull, Crash, PowerLoss };
    for (const Step& step : steps) {
        for (Fault fault : {Fault::DiskFull, Fault::Crash, Fault::PowerLoss}) {
            // Declared outside the loop because its final value is checked afterwards. A step with
            // 5 changes is hit at k = 1 to 5 and ends the loop at k = 6.
            int k = 1;
            for (;; ++k) {
                SCOPED_TRACE(QStringLiteral("%1 at %2, %3")
                                 .arg(step.what)
                                 .arg(k)
                                 .arg(fault == Fault::Crash      ? "crash"
                                      : fault == Fault::DiskFull ? "disk full"
                                                                 : "power loss")
                                 .toStdString());
                // Restoring rewrites only the names in start, so files left over from an
                // interrupted round have to go first.
                for (const QString& f : QDir(Folder()).entryList(QDir::Files))
                    QFile::remove(QDir(Folder()).filePath(f));
                for (auto it = start.cbegin(); it != start.cend(); ++it)
                    ASSERT_TRUE(WriteBytes(QDir(Folder()).filePath(it.key()), it.value()));
                // Both doubles stand outside the block below, because the store holds pointers to
                // them and must be destroyed first.
                CFaultyStorageIo faulty;
                CPowerLossStorageIo power;
                bool hit = false;
                {
                    auto store = Store();
                    if (fault == Fault::PowerLoss)
                        store->SetIo(&power);
                    else
                        store->SetIo(&faulty);
                    // Opened before arming, so that k counts the changes of the step and not those
                    // of opening.
                    ASSERT_TRUE(store->Open(Folder(), false).Ok());
                    if (fault == Fault::PowerLoss)
                        power.Arm(k);
                    else
                        faulty.Arm(fault == Fault::Crash ? CFaultyStorageIo::Fault::Crash
                                                         : CFaultyStorageIo::Fault::DiskFull,
                                   k);
                    const bool ok = step.change(*store);
                    hit = fault == Fault::PowerLoss ? power.Hit() : faulty.Hit();
                    // After a hit the result is left unchecked; what counts then is the state of
                    // the files.
                    if (!hit) {
                        EXPECT_TRUE(ok);
                    }
                }
                // Runs once the store is gone, as it rewrites the files. The variant cycles with
                // k: 3 gives 0 (nothing unsynced kept), 4 gives 1 (everything kept), 5 gives 1005
                // (a random mix, repeatable for the same k).
                if (fault == Fault::PowerLoss && hit)
                    power.PowerLoss(uint32_t(k % 3 < 2 ? k % 3 : 1000 + k));
                // This store gets no double, as after a restart. It must open even when the files
                // are out of step.
                auto store = Store();
                ASSERT_TRUE(store->Open(Folder(), false).Ok());
                // After a full disk the program runs on, so the store itself has to restore order;
                // only a crash or power loss may leave a mismatch for the rebuild.
                if (fault == Fault::DiskFull || !hit) {
                    EXPECT_TRUE(store->Consistent());
                }
                if (!store->Consistent()) {
                    ASSERT_TRUE(store->Rebuild().Ok());
                    EXPECT_TRUE(store->Consistent());
                }
                if (!hit)
                    break;
            }
            // Requires at least two counted steps per change, so a double that is never reached
            // can't let the sweep pass unnoticed.
            EXPECT_GT(k, 2) << step.what << " stops at every one of its writes";
        }
    }
}
