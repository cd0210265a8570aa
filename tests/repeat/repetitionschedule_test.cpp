/*
 * Checks the repetition schedule down to the text of its file: creating it, adding, advancing,
 * settling and packing entries, converting the older binary file, and meeting damage or failing
 * writes. Helpers build the expected text, which is compared with the file or altered and written
 * in its place. Often a second schedule object then opens the same file, so that the values
 * checked have passed through the disk. Time comes from a settable clock, and a run stamp given to
 * the constructor marks the entries of one run. The fault tests restore the same starting bytes,
 * let write number k fail, and raise k until a change finishes untouched.
 */
#include "filesaver.h"
#include "recordinifile.h"
#include "schedulefixture.h"
#include "storage/faultystorageio.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

namespace {

using Status = CRepetitionSchedule::Status;
using Entry = CRepetitionSchedule::Entry;

// A key line as first written: key, " = ", value and five blanks.
QString Line(const QString& key, const QString& value) {
    return key + QStringLiteral(" = ") + value + QStringLiteral("     \r\n");
}

// "[General]" of a new schedule with countRec n, min_date and the default
// stage table (CET: the moment 0 is 1:00 on 1 January 1970).
QString General(int n, const QString& minDate = QStringLiteral("TIME(1970,1,1,1,0)")) {
    // The order of the keys matters, since the text is compared whole: count, min_date and
    // max_rep, then four lines for each stage.
    QString text = QStringLiteral("[General]   \r\n") + Line("countRec", QString::number(n)) +
                   Line("min_date", minDate) + Line("max_rep", "6");
    // Columns are profile, days, hours and minutes. The seventh row lies past max_rep 6 but is
    // written too, as zeros.
    const int table[7][4] = {{3, 0, 0, 30}, {4, 0, 1, 0}, {2, 0, 9, 0}, {5, 1, 0, 0},
                             {6, 3, 0, 0},  {7, 6, 0, 0}, {0, 0, 0, 0}};
    for (int k = 0; k < 7; ++k) {
        const char* names[4] = {"profile", "day", "hour", "min"};
        for (int j = 0; j < 4; ++j)
            text += Line(QStringLiteral("rep%1-%2").arg(k + 1).arg(QLatin1String(names[j])),
                         QString::number(table[k][j]));
    }
    return text;
}

class RepetitionScheduleTest : public ScheduleFixture {
protected:
    // With backup true, opening an existing schedule also copies it to BackupPath(). Tests that
    // damage the file or make its writes fail mostly pass false.
    CRepetitionSchedule::Outcome Open(CRepetitionSchedule& s, bool backup = true) {
        return s.Open(Folder(), backup);
    }
    // A schedule holding the given words, learned now.
    void Fill(std::initializer_list<const char*> words) {
        // Local to the helper, so the file is no longer held open when Fill returns. A failing
        // ASSERT below ends only Fill, not the test that called it.
        CRepetitionSchedule s(m_clock, m_runStamp);
        ASSERT_TRUE(Open(s).Ok());
        for (const char* w : words)
            ASSERT_TRUE(s.Add(Record(QString::fromUtf8(w))).Ok());
    }
};

} // namespace

TEST_F(RepetitionScheduleTest, FirstOpenWritesGeneralWithTheDefaultStageTable) {
    CRepetitionSchedule s(m_clock, m_runStamp);
    ASSERT_TRUE(Open(s).Ok());
    EXPECT_EQ(Text(), General(0));
    EXPECT_EQ(s.Count(), 0);
    // Nothing is scheduled yet. The 0 stands in the file as TIME(1970,1,1,1,0), because times are
    // written in local time.
    EXPECT_EQ(s.MinDate(), 0);
    EXPECT_EQ(s.Stages(), CRepetitionSchedule::StageTable::Defaults());
    // Stages are counted from 1 here and intervals are in seconds: stage 1 with 30 minutes gives
    // 1800, stage 6 with 6 days gives 518400.
    EXPECT_EQ(s.Stages().Interval(1), 30 * 60);
    EXPECT_EQ(s.Stages().Interval(6), 6 * 24 * 3600);
    // No earlier file, so no backup; the next start copies the file.
    EXPECT_FALSE(QFileInfo::exists(s.BackupPath()));
    CRepetitionSchedule again(m_clock, m_runStamp);
    ASSERT_TRUE(Open(again).Ok());
    EXPECT_EQ(FileBytes(again.BackupPath()), FileBytes(Path()));
    EXPECT_EQ(again.Stages(), CRepetitionSchedule::StageTable::Defaults());
}

TEST_F(RepetitionScheduleTest, ALearnedRecordAppendsItsSectionAndCountsInGeneral) {
    CRepetitionSchedule s(m_clock, m_runStamp);
    ASSERT_TRUE(Open(s).Ok());
    int index = -1;
    ASSERT_TRUE(s.Add({QStringLiteral("Hund"),
                       QStringLiteral("[hʊnt]"),
                       QStringLiteral("dog"),
                       QStringLiteral("/data/german.pdd"),
                       {4, 0, 17}},
                      &index)
                    .Ok());
    EXPECT_EQ(index, 0);
    // Learned at 11:30 local: due at 12:00; the run stamp loses its seconds.
    const QString section = QStringLiteral("[rec-1]     \r\n") + Line("field1", "Hund") +
                            Line("field2", "[hʊnt]") + Line("field3", "dog") +
                            Line("sound", "/data/german.pdd") + Line("num_rep", "1") +
                            Line("date_rep", "TIME(2024,1,15,12,0)") +
                            Line("date_s", "TIME(2024,1,15,11,0)") + Line("lang", "RECT(4,0,17,0)");
    // Adding raises countRec to 1 but leaves min_date at the moment 0; settling is what brings it
    // up to date. The three language numbers are stored as a RECT whose fourth number is 0.
    EXPECT_EQ(Text(), General(1) + section);

    // Read back by another run.
    CRepetitionSchedule later(m_clock, m_runStamp + 3600);
    // This run's stamp is an hour later than the writer's, so the date_s of 11:00 found below can
    // only come from the file.
    ASSERT_TRUE(Open(later).Ok());
    EXPECT_EQ(later.Count(), 1);
    Entry e;
    ASSERT_TRUE(later.ReadEntry(0, e).Ok());
    EXPECT_EQ(e, (Entry{1, Local(2024, 1, 15, 12, 0), Local(2024, 1, 15, 11, 0), {4, 0, 17}}));
    CRepetitionSchedule::NewRecord r;
    ASSERT_TRUE(later.ReadRecord(0, r).Ok());
    EXPECT_EQ(r.field2, QStringLiteral("[hʊnt]"));
    EXPECT_EQ(r.sound, QStringLiteral("/data/german.pdd"));
    // Valid indexes run from 0 to Count() - 1. One past the end and -1 are both answered with
    // NoEntry, which is kept apart from Damaged.
    EXPECT_EQ(later.ReadEntry(1, e).status, Status::NoEntry);
    EXPECT_EQ(later.ReadEntry(-1, e).status, Status::NoEntry);
}

TEST_F(RepetitionScheduleTest, WithNoStagesInUseANewEntryIsNeverDue) {
    CRepetitionSchedule s(m_clock, m_runStamp);
    ASSERT_TRUE(Open(s).Ok());
    CRepetitionSchedule::StageTable none = s.Stages();
    // Zero is an allowed max_rep and must survive being read back. With no stage 1 to enter, Add
    // gives the record stage 0 and leaves both its dates at 0.
    none.maxRep = 0;
    ASSERT_TRUE(s.SetStages(none).Ok());
    ASSERT_TRUE(s.Add(Record("Katze")).Ok());
    Entry e;
    ASSERT_TRUE(s.ReadEntry(0, e).Ok());
    EXPECT_EQ(e.stage, 0);
    EXPECT_EQ(e.dateRep, 0);
    EXPECT_EQ(e.dateS, 0);
    CRepetitionSchedule reread(m_clock, m_runStamp);
    ASSERT_TRUE(Open(reread).Ok());
    EXPECT_EQ(reread.Stages().maxRep, 0);
}

TEST_F(RepetitionScheduleTest, AdvancingMovesThroughTheStagesAndEndsAfterTheLast) {
    Fill({"Hund", "Katze"});
    CRepetitionSchedule s(m_clock, m_runStamp);
    ASSERT_TRUE(Open(s).Ok());
    // The words were learned at 11:30 and due at 12:00. Advance counts from the clock and not from
    // that due time: 12:10 plus the one hour of stage 2 gives 13:10.
    m_clock.Set(At(2024, 1, 15, 12, 10));
    ASSERT_TRUE(s.Advance(1).Ok());
    Entry e;
    ASSERT_TRUE(s.ReadEntry(1, e).Ok());
    EXPECT_EQ(e.stage, 2);
    EXPECT_EQ(e.dateRep, Local(2024, 1, 15, 13, 10));
    EXPECT_EQ(e.dateS, Local(2024, 1, 15, 11, 0));

    // Stage 6 of 6 goes to 0 and keeps its dates.
    e.stage = 6;
    // Puts the entry straight into the last stage instead of advancing it there step by step.
    ASSERT_TRUE(s.WriteEntry(1, e).Ok());
    // Five days later, so a due date worked out again by mistake would differ from the one kept.
    m_clock.Set(At(2024, 1, 20, 9, 0));
    ASSERT_TRUE(s.Advance(1).Ok());
    Entry after;
    ASSERT_TRUE(s.ReadEntry(1, after).Ok());
    EXPECT_EQ(after, (Entry{0, e.dateRep, e.dateS, e.languages}));

    // The argument is the index of an entry, not a stage. Entry 0 is still in stage 1, whose
    // profile is 3.
    int profile = -1;
    ASSERT_TRUE(s.StageProfile(0, profile).Ok());
    EXPECT_EQ(profile, 3);
    ASSERT_TRUE(s.StageProfile(1, profile).Ok());
    EXPECT_EQ(profile, 6) << "stage 0 answers max_rep";

    // Dropping only sets the stage to 0. The section stays and the indexes do not move until Pack,
    // so with two entries index 2 is the first that does not exist.
    ASSERT_TRUE(s.Drop(0).Ok());
    ASSERT_TRUE(s.ReadEntry(0, e).Ok());
    EXPECT_EQ(e.stage, 0);
    EXPECT_EQ(s.Drop(2).status, Status::NoEntry);
}

TEST_F(RepetitionScheduleTest, SettlingCountsThisRunsEntriesFromTheEndOfRepetition) {
    // An entry of an earlier run, and one learned at 10:00 in this run.
    CRepetitionSchedule earlier(m_clock, Local(2024, 1, 14, 8, 0));
    ASSERT_TRUE(Open(earlier).Ok());
    m_clock.Set(At(2024, 1, 14, 8, 0));
    ASSERT_TRUE(earlier.Add(Record("alt")).Ok());
    // Closed before the next object opens and changes the same file.
    earlier.Close();

    CRepetitionSchedule s(m_clock, m_runStamp);
    ASSERT_TRUE(Open(s).Ok());
    // The clock is behind the 11:00 of the run stamp, which does no harm: the stamp only marks the
    // run, and the due time is counted from the clock, giving 10:30.
    m_clock.Set(At(2024, 1, 15, 10, 0));
    ASSERT_TRUE(s.Add(Record("neu")).Ok());
    Entry e;
    ASSERT_TRUE(s.ReadEntry(1, e).Ok());
    EXPECT_EQ(e.dateRep, Local(2024, 1, 15, 10, 30));

    m_clock.Set(At(2024, 1, 15, 10, 50));
    // Counts the 30 minutes of stage 1 again from now, so 10:50 gives 11:20, and sets date_s to 0.
    // The first entry bears the stamp of 14 January and keeps its due time.
    ASSERT_TRUE(s.SettleRun().Ok());
    ASSERT_TRUE(s.ReadEntry(1, e).Ok());
    EXPECT_EQ(e.dateRep, Local(2024, 1, 15, 11, 20));
    EXPECT_EQ(e.dateS, 0);
    ASSERT_TRUE(s.ReadEntry(0, e).Ok());
    EXPECT_EQ(e.dateRep, Local(2024, 1, 14, 8, 30)) << "an earlier run's date stays";
    // The earliest due time of the entries: 14 January 8:30 comes before 15 January 11:20. Reading
    // the file again below shows that it was stored as well.
    EXPECT_EQ(s.MinDate(), Local(2024, 1, 14, 8, 30));

    CRepetitionSchedule reread(m_clock, m_runStamp);
    ASSERT_TRUE(Open(reread).Ok());
    EXPECT_EQ(reread.MinDate(), Local(2024, 1, 14, 8, 30));
}

TEST_F(RepetitionScheduleTest, PackingKeepsTheLiveEntriesRenumberedInOneReplacement) {
    Fill({"eins", "zwei", "drei"});
    {
        CRepetitionSchedule s(m_clock, m_runStamp);
        ASSERT_TRUE(Open(s).Ok());
        ASSERT_TRUE(s.Drop(0).Ok());
        ASSERT_TRUE(s.Drop(2).Ok());
        Entry e;
        ASSERT_TRUE(s.ReadEntry(1, e).Ok());
        // Stage 2 has an interval of one hour, so packing at 12:00 must give 13:00; stage 1 would
        // give 12:30.
        e.stage = 2;
        ASSERT_TRUE(s.WriteEntry(1, e).Ok());
    }
    // What renaming the dropped sections, rewriting "[General]" and compacting
    // gives, done step by step on a copy.
    QTemporaryDir other;
    const QString copy = other.filePath(QStringLiteral("dtrepeat.ini"));
    // Copied after the drops and before Pack, so both ways start from the same bytes and can be
    // compared byte for byte at the end.
    ASSERT_TRUE(QFile::copy(Path(), copy));

    CRepetitionSchedule s(m_clock, m_runStamp);
    ASSERT_TRUE(Open(s).Ok());
    m_clock.Set(At(2024, 1, 15, 12, 0));
    QList<int> removed;
    ASSERT_TRUE(s.Pack(&removed).Ok());
    // Old indexes, highest first. Whoever removes matching records from another list in this order
    // never shifts an index still to come.
    EXPECT_EQ(removed, (QList<int>{2, 0}));
    EXPECT_EQ(s.Count(), 1);
    Entry e;
    ASSERT_TRUE(s.ReadEntry(0, e).Ok());
    EXPECT_EQ(e.stage, 2);
    EXPECT_EQ(e.dateRep, Local(2024, 1, 15, 13, 0)) << "settled at packing";
    EXPECT_EQ(e.dateS, 0);
    EXPECT_EQ(s.MinDate(), e.dateRep);
    CRepetitionSchedule::NewRecord r;
    // "zwei" was entry 1; with entry 0 gone it has moved to index 0 with its texts.
    ASSERT_TRUE(s.ReadRecord(0, r).Ok());
    EXPECT_EQ(r.field1, QStringLiteral("zwei"));

    CRecordIniFile ref;
    ASSERT_TRUE(ref.Open(other.path(), copy));
    for (int n : {1, 3}) {
        QString v;
        // RenameSection takes only the new name, so this read is what selects the section to be
        // renamed. The value itself is not used.
        ASSERT_TRUE(ref.GetString(CRepetitionSchedule::SectionName(n - 1), "num_rep", v));
        ASSERT_TRUE(ref.RenameSection(QStringLiteral("[Deleted]")));
    }
    // Still under its old number, rec-2, at this point. The new number comes with Compact, which
    // also leaves out the deleted sections.
    const QString second = CRepetitionSchedule::SectionName(1);
    ref.SetTimeValue(second, "date_rep", QDateTime::fromSecsSinceEpoch(e.dateRep));
    // An empty QDateTime is the reference's way of writing the 0 that settling gives date_s.
    ref.SetTimeValue(second, "date_s", QDateTime());
    ASSERT_TRUE(ref.WriteSection());
    ref.SetInt("[General]", "countRec", 1);
    ref.SetTimeValue("[General]", "min_date", QDateTime::fromSecsSinceEpoch(e.dateRep));
    ASSERT_TRUE(ref.WriteSection());
    ASSERT_TRUE(ref.Compact(other.path(), copy));
    EXPECT_EQ(FileBytes(Path()), FileBytes(copy));
}

TEST_F(RepetitionScheduleTest, ADamagedScheduleIsReportedAndLeftAsItIs) {
    // Has no field2, field3 or sound. ReadEntry needs only the stage, the two dates and the
    // languages, so this entry is valid until a case alters it.
    const QString entry = QStringLiteral("[rec-1]     \r\n") + Line("field1", "Hund") +
                          Line("num_rep", "1") + Line("date_rep", "TIME(2024,1,15,12,0)") +
                          Line("date_s", "TIME(2024,1,15,11,0)") + Line("lang", "RECT(4,0,17,0)");
    struct Case {
        const char* what;
        QString from;
        QString to;
        Status open; // what opening says
        Status read; // what reading entry 0 says, when opening works
        const char* key;
    };
    // Each case replaces one piece of a good file and names the key that the outcome must report.
    // A number out of range in a stage is reported under the profile key of that stage, so 25
    // hours in stage 3 gives "rep3-profile". A lost "[General]" shows up as a missing countRec.
    const Case cases[] = {
        {"negative count", "countRec = 1", "countRec = -1", Status::Damaged, Status::Ok,
         "countRec"},
        {"count past a dictionary", "countRec = 1", "countRec = 70000", Status::Damaged, Status::Ok,
         "countRec"},
        {"count past the sections", "countRec = 1", "countRec = 2", Status::Ok, Status::Ok, ""},
        {"min_date not a time", "min_date = TIME(1970,1,1,1,0)", "min_date = TIME(1970,1,1)",
         Status::Damaged, Status::Ok, "min_date"},
        {"min_date past 2038", "min_date = TIME(1970,1,1,1,0)", "min_date = TIME(2100,1,1,1,0)",
         Status::Damaged, Status::Ok, "min_date"},
        {"max_rep 8", "max_rep = 6", "max_rep = 8", Status::Damaged, Status::Ok, "max_rep"},
        {"hours 25", "rep3-hour = 9", "rep3-hour = 25", Status::Damaged, Status::Ok,
         "rep3-profile"},
        {"days 367", "rep6-day = 6", "rep6-day = 367", Status::Damaged, Status::Ok, "rep6-profile"},
        {"negative minutes", "rep1-min = 30", "rep1-min = -30", Status::Damaged, Status::Ok,
         "rep1-profile"},
        {"stage 300", "num_rep = 1", "num_rep = 300", Status::Ok, Status::Damaged, "num_rep"},
        {"due time cut", "date_rep = TIME(2024,1,15,12,0)", "date_rep = TIME(2024,1,15,12  ",
         Status::Ok, Status::Damaged, "date_rep"},
        {"due time before 1970", "date_rep = TIME(2024,1,15,12,0)",
         "date_rep = TIME(1901,1,15,12,0)", Status::Ok, Status::Damaged, "date_rep"},
        {"language 300", "lang = RECT(4,0,17,0)", "lang = RECT(4,300,17,0)", Status::Ok,
         Status::Damaged, "lang"},
        {"no general", "[General]", "[Genera1]", Status::Damaged, Status::Ok, "countRec"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString text = General(1) + entry;
        // Guards the table itself: if the text to be replaced no longer occurred, the case would
        // test an undamaged file.
        ASSERT_TRUE(text.contains(c.from));
        text.replace(c.from, c.to);
        ASSERT_TRUE(WriteBytes(Path(), Utf16File(text)));
        const QByteArray before = FileBytes(Path());
        CRepetitionSchedule s(m_clock, m_runStamp);
        CRepetitionSchedule::Outcome out = Open(s, false);
        EXPECT_EQ(out.status, c.open);
        // Opening checks "[General]" only. Damage inside a record's section is found when that
        // entry is read, which is why a case has two expected results.
        if (out.Ok()) {
            Entry e;
            out = s.ReadEntry(0, e);
            EXPECT_EQ(out.status, c.read);
            if (QLatin1String(c.what) == QLatin1String("count past the sections")) {
                // countRec claims two entries but rec-2 does not exist. Index 1 is within the
                // count, so the answer is Damaged and not NoEntry, and settling fails too because
                // it goes through the entries.
                EXPECT_EQ(s.ReadEntry(1, e).status, Status::Damaged);
                EXPECT_EQ(s.SettleRun().status, Status::Damaged);
            }
        }
        EXPECT_EQ(out.key, QLatin1String(c.key));
        // The path is filled in for a good outcome as well as for a damaged one.
        EXPECT_EQ(out.path, Path());
        if (!out.Ok()) {
            EXPECT_EQ(FileBytes(Path()), before) << "a damaged schedule is not rewritten";
        }
    }
}

TEST_F(RepetitionScheduleTest, AnUnreadableScheduleKeepsTheLastGoodBackup) {
    Fill({"eins", "zwei"});
    QString backupPath;
    {
        // Fill started without a file and so made no backup. This second opening makes it, holding
        // both words.
        CRepetitionSchedule s(m_clock, m_runStamp);
        ASSERT_TRUE(Open(s).Ok());
        backupPath = s.BackupPath();
    }
    const QByteArray good = FileBytes(backupPath);
    ASSERT_EQ(good, FileBytes(Path()));
    // Text that is no schedule at all, with and without the mark, and a
    // "[General]" that lost its count: none is taken for a new, empty schedule.
    for (const QByteArray& bytes :
         {QByteArray("\x93\x07garbage\x01\xFFno schedule here\r\nmore\r\n"),
          Utf16File(QStringLiteral("no schedule here\r\n")),
          Utf16File(QStringLiteral("[General]\r\nmax_rep = 6\r\n"))}) {
        ASSERT_TRUE(WriteBytes(Path(), bytes));
        CRepetitionSchedule s(m_clock, m_runStamp);
        // The schedule has to be checked before it is copied. In the other order the damaged file
        // would replace the last good backup.
        EXPECT_EQ(Open(s).status, Status::Damaged);
        EXPECT_EQ(FileBytes(backupPath), good) << "the backup still holds the good schedule";
        // The refused opening must not leave a half-made copy beside the backup either.
        EXPECT_FALSE(QFileInfo::exists(CFileSaver::TemporaryPath(backupPath)));
    }
}

TEST_F(RepetitionScheduleTest, RandomBytesAndCutFilesNeverCrash) {
    Fill({"eins", "zwei", "drei"});
    const QByteArray whole = FileBytes(Path());
    // A fixed seed gives the same sequence on each run, so a failing round can be repeated.
    QRandomGenerator random(12);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        // The first 150 rounds cut the file at a random length. bounded() excludes its limit, so
        // the + 1 lets the uncut file occur as well as the empty one.
        if (round < 150) {
            bytes = whole.left(qsizetype(random.bounded(whole.size() + 1)));
        } else {
            // The remaining rounds keep the length and overwrite up to eight different places with
            // random bytes.
            bytes = whole;
            for (int k = 0; k < 8; ++k)
                bytes[random.bounded(bytes.size())] = char(random.bounded(256));
        }
        ASSERT_TRUE(WriteBytes(Path(), bytes));
        CRepetitionSchedule s(m_clock, m_runStamp);
        // A refusal is a proper answer to such bytes. Whatever does open is read by index and by
        // ForEachEntry with the results ignored, as only getting through matters here.
        if (!Open(s, false).Ok())
            continue;
        Entry e;
        for (int i = 0; i < s.Count(); ++i)
            s.ReadEntry(i, e);
        s.ForEachEntry([](int, Entry&, bool&) { return true; });
    }
}

TEST_F(RepetitionScheduleTest, OpeningToReadChangesNoFile) {
    CRepetitionSchedule s(m_clock, m_runStamp);
    // Unlike Open, OpenToRead does not create a schedule where there is none; it answers Missing.
    EXPECT_EQ(s.OpenToRead(Folder()).status, Status::Missing);
    EXPECT_FALSE(QFileInfo::exists(Path()));
    // A byte order mark with no text after it, a good "[General]" passed through Utf16Le instead
    // of Utf16File, and a record without "[General]". None may be repaired or rewritten by
    // reading.
    for (const QByteArray& bytes : {QByteArray("\xFF\xFE", 2), Utf16Le(General(0)),
                                    Utf16File(QStringLiteral("[rec-1]\r\nnum_rep = 1\r\n"))}) {
        ASSERT_TRUE(WriteBytes(Path(), bytes));
        EXPECT_EQ(s.OpenToRead(Folder()).status, Status::Damaged);
        EXPECT_EQ(FileBytes(Path()), bytes);
    }
    ASSERT_TRUE(WriteBytes(Path(), Utf16File(General(0))));
    EXPECT_TRUE(s.OpenToRead(Folder()).Ok());
    EXPECT_FALSE(QFileInfo::exists(s.BackupPath()));
}

// Every write of scheduling, settling and packing fails or stops in turn: the
// schedule read back afterwards is the one before or the one after the change.
TEST_F(RepetitionScheduleTest, AStopAtAnyWriteLeavesTheScheduleBeforeOrAfter) {
    // One change to the schedule, run once without a fault and then once for each write that is
    // made to fail.
    struct Step {
        const char* what;
        std::function<CRepetitionSchedule::Outcome(CRepetitionSchedule&)> change;
    };
    // Entry 0 is dropped before the steps run. Pack thus has something to remove, and Advance is
    // given entry 1, which is still in stage 1.
    const Step steps[] = {
        {"add", [](CRepetitionSchedule& s) { return s.Add(Record("vier")); }},
        {"advance", [](CRepetitionSchedule& s) { return s.Advance(1); }},
        {"settle", [](CRepetitionSchedule& s) { return s.SettleRun(); }},
        {"pack", [](CRepetitionSchedule& s) { return s.Pack(); }},
    };
    Fill({"eins", "zwei", "drei"});
    {
        CRepetitionSchedule s(m_clock, m_runStamp);
        ASSERT_TRUE(Open(s, false).Ok());
        ASSERT_TRUE(s.Drop(0).Ok());
    }
    const QByteArray start = FileBytes(Path());
    const QString before = Text();
    // Half an hour after learning, so settling moves the due times from 12:00 to 12:30. With the
    // clock left alone they would come out unchanged. It then stands still, so repeated runs give
    // the same text.
    m_clock.Set(At(2024, 1, 15, 12, 0));
    for (const Step& step : steps) {
        // What the change gives when nothing fails.
        ASSERT_TRUE(WriteBytes(Path(), start));
        {
            CRepetitionSchedule s(m_clock, m_runStamp);
            ASSERT_TRUE(Open(s, false).Ok());
            ASSERT_TRUE(step.change(s).Ok());
        }
        const QString after = Text();
        for (auto fault : {CFaultyStorageIo::Fault::Crash, CFaultyStorageIo::Fault::DiskFull}) {
            // k is the number of the write that fails. The loop has no limit of its own: it ends
            // with the first k larger than the number of writes the change makes, when the fault
            // is not hit.
            for (int k = 1;; ++k) {
                SCOPED_TRACE(QStringLiteral("%1, change %2, %3")
                                 .arg(QLatin1String(step.what))
                                 .arg(k)
                                 .arg(fault == CFaultyStorageIo::Fault::Crash ? "crash" : "full")
                                 .toStdString());
                ASSERT_TRUE(WriteBytes(Path(), start));
                CFaultyStorageIo io;
                bool hit = false;
                {
                    CRepetitionSchedule s(m_clock, m_runStamp);
                    s.SetIo(&io);
                    ASSERT_TRUE(Open(s, false).Ok());
                    // Armed after Open, so that k counts only what the change itself does.
                    io.Arm(fault, k);
                    const CRepetitionSchedule::Outcome out = step.change(s);
                    // Kept outside the inner block, because the loop needs it after the schedule
                    // and its file have been let go.
                    hit = io.Hit();
                    // After a simulated crash the returned outcome is not judged, only the file. A
                    // full disk has to be reported, with the path of the schedule.
                    if (!hit) {
                        EXPECT_TRUE(out.Ok());
                    } else if (fault == CFaultyStorageIo::Fault::DiskFull) {
                        EXPECT_FALSE(out.Ok()) << "a failed write is reported";
                        EXPECT_EQ(out.path, Path());
                    }
                }
                CRepetitionSchedule reread(m_clock, m_runStamp);
                ASSERT_TRUE(Open(reread, false).Ok());
                // Read after the new opening, so the text compared is the one the next start would
                // work with. Anything between the two states, such as a raised count without its
                // section, fails here.
                const QString now = Text();
                EXPECT_TRUE(now == before || now == after) << now.toStdString();
                Entry e;
                for (int i = 0; i < reread.Count(); ++i)
                    EXPECT_TRUE(reread.ReadEntry(i, e).Ok());
                if (!hit)
                    break;
            }
        }
    }
}

namespace {

// "dtrepeat.dat": the 52-byte header, then 16 bytes per entry.
QByteArray OldFile(const QList<Entry>& entries, qint32 minDate, int maxRep = 6) {
    // Filled with zeros first, so the bytes not set below stay 0: the last four of the header, and
    // bytes 1 to 3 and 15 of each entry.
    QByteArray b(52 + 16 * entries.size(), '\0');
    uchar* p = reinterpret_cast<uchar*>(b.data());
    qToLittleEndian<qint32>(qint32(entries.size()), p);
    qToLittleEndian<qint32>(minDate, p + 4);
    // The header's third number, which the conversion test expects back from LastDueCount().
    qToLittleEndian<qint32>(5, p + 8);
    p[12] = uchar(maxRep);
    const auto table = CRepetitionSchedule::StageTable::Defaults();
    // Stored by column and not by stage: seven profiles from byte 13, seven 16-bit day counts from
    // 20, seven hours from 34 and seven minutes from 41. The days take 14 bytes, hence 20 + 14 =
    // 34.
    for (int k = 0; k < 7; ++k) {
        p[13 + k] = uchar(table.stages[k].profile);
        qToLittleEndian<quint16>(quint16(table.stages[k].days), p + 20 + 2 * k);
        p[34 + k] = uchar(table.stages[k].hours);
        p[41 + k] = uchar(table.stages[k].minutes);
    }
    for (int i = 0; i < entries.size(); ++i) {
        // Stage at byte 0, due time at 4, date_s at 8 and the three languages from 12. Entry 1
        // starts at byte 52 + 16 = 68.
        uchar* e = p + 52 + 16 * i;
        e[0] = uchar(entries[i].stage);
        qToLittleEndian<qint32>(qint32(entries[i].dateRep), e + 4);
        qToLittleEndian<qint32>(qint32(entries[i].dateS), e + 8);
        for (int k = 0; k < 3; ++k)
            e[12 + k] = uchar(entries[i].languages[k]);
    }
    return b;
}

} // namespace

TEST_F(RepetitionScheduleTest, TheOldScheduleFileIsConvertedWithTheDictionarysTexts) {
    const QList<Entry> old = {{2, Local(2024, 1, 16, 9, 0), 0, {4, 0, 17}},
                              {0, Local(2024, 1, 10, 9, 0), 0, {1, 0, 2}},
                              {1, Local(2024, 1, 17, 9, 0), Local(2024, 1, 15, 9, 0), {3, 3, 3}}};
    // Written before the schedule is opened. Open leaves it alone, and the conversion has to be
    // asked for with ConvertOldFile.
    ASSERT_TRUE(WriteBytes(OldPath(), OldFile(old, qint32(Local(2024, 1, 16, 9, 0)))));
    CRepetitionSchedule s(m_clock, m_runStamp);
    ASSERT_TRUE(Open(s).Ok());
    ASSERT_TRUE(s.Add(Record("weg")).Ok()); // replaced by the conversion
    ASSERT_TRUE(s.HasOldFile());
    QList<std::array<int, 3>> asked;
    // The repetition dictionary holds two records: the third entry has no texts.
    const auto texts = [&](int i, const std::array<int, 3>& languages, std::array<QString, 3>& t) {
        // Recorded before the early return, so the list shows that the callback is asked once per
        // entry, in file order, with that entry's languages.
        asked.append(languages);
        if (i >= 2)
            return false;
        // The order is field1, field2, field3, as the section below shows with w0, p0 and t0.
        t = {QStringLiteral("w%1").arg(i), QStringLiteral("p%1").arg(i),
             QStringLiteral("t%1").arg(i)};
        return true;
    };
    ASSERT_TRUE(s.ConvertOldFile(texts).Ok());
    EXPECT_FALSE(QFileInfo::exists(OldPath()));
    EXPECT_EQ(asked, (QList<std::array<int, 3>>{{4, 0, 17}, {1, 0, 2}, {3, 3, 3}}));
    EXPECT_EQ(s.Count(), 3);
    EXPECT_EQ(s.LastDueCount(), 5);
    // Converted sections list the texts from field3 down to field1 and have no sound line, unlike
    // those written by Add. The date_s of 0 becomes TIME(1970,1,1,1,0).
    const QString first = QStringLiteral("[rec-1]     \r\n") + Line("field3", "t0") +
                          Line("field2", "p0") + Line("field1", "w0") + Line("num_rep", "2") +
                          Line("date_rep", "TIME(2024,1,16,9,0)") +
                          Line("date_s", "TIME(1970,1,1,1,0)") + Line("lang", "RECT(4,0,17,0)");
    // min_date equals the old header's 16 January, although the entry in stage 0 bears 10 January.
    // Only the beginning is compared; the entries are checked one by one below.
    EXPECT_TRUE(Text().startsWith(General(3, "TIME(2024,1,16,9,0)") + first))
        << Text().toStdString();
    CRepetitionSchedule reread(m_clock, m_runStamp);
    ASSERT_TRUE(Open(reread).Ok());
    // The entry in stage 0 is converted too, so the indexes stay those of the old file.
    for (int i = 0; i < 3; ++i) {
        Entry e;
        ASSERT_TRUE(reread.ReadEntry(i, e).Ok());
        EXPECT_EQ(e, old[i]);
    }
    CRepetitionSchedule::NewRecord r;
    // Without texts from the callback the third entry is kept, with its dates and an empty field1.
    ASSERT_TRUE(reread.ReadRecord(2, r).Ok());
    EXPECT_TRUE(r.field1.isEmpty());
}

TEST_F(RepetitionScheduleTest, ADamagedOldFileChangesNothing) {
    const QList<Entry> one = {{1, Local(2024, 1, 16, 9, 0), 0, {4, 0, 17}}};
    const QByteArray good = OldFile(one, 0);
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* key;
    };
    QByteArray negative = good;
    qToLittleEndian<qint32>(-1, negative.data());
    QByteArray huge = good;
    // 16 bytes for each of 0x7FFFFFFF entries is more than 32 bits can hold, so a length check
    // done in int would overflow instead of refusing the file.
    qToLittleEndian<qint32>(0x7FFFFFFF, huge.data());
    QByteArray badTime = good;
    // Byte 4 of the first entry, its due time, which follows the 52 bytes of the header.
    qToLittleEndian<qint32>(-5, badTime.data() + 52 + 4);
    QByteArray hours = good;
    // The hours start at byte 34, so this is stage 3, reported as "rep3-profile" just as in the
    // text file.
    hours[34 + 2] = char(25);
    // 40 bytes do not fill the header of 52. 60 bytes hold the header and half of the one entry it
    // announces.
    const Case cases[] = {
        {"shorter than its header", good.left(40), "countRec"},
        {"entries cut", good.left(60), "countRec"},
        {"negative count", negative, "countRec"},
        {"huge count", huge, "countRec"},
        {"max_rep 9", OldFile(one, 0, 9), "max_rep"},
        {"hours 25", hours, "rep3-profile"},
        {"due time before 1970", badTime, "date_rep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(OldPath(), c.bytes));
        CRepetitionSchedule s(m_clock, m_runStamp);
        ASSERT_TRUE(Open(s).Ok());
        // Taken again for each case, because the Add that ends a case makes the schedule longer
        // for the next one.
        const QByteArray before = FileBytes(Path());
        // No callback is given here. That is allowed: the next test converts successfully in the
        // same way.
        const CRepetitionSchedule::Outcome out = s.ConvertOldFile(nullptr);
        EXPECT_EQ(out.status, Status::Damaged);
        EXPECT_EQ(out.path, OldPath());
        EXPECT_EQ(out.key, QLatin1String(c.key));
        EXPECT_EQ(FileBytes(OldPath()), c.bytes);
        EXPECT_EQ(FileBytes(Path()), before);
        EXPECT_TRUE(s.Add(Record("noch")).Ok()) << "the schedule stays usable";
    }
}

TEST_F(RepetitionScheduleTest, AConversionThatFailsKeepsBothFiles) {
    Fill({"alt"});
    const QByteArray schedule = FileBytes(Path());
    const QByteArray old = OldFile({{1, Local(2024, 1, 16, 9, 0), 0, {4, 0, 17}}}, 0);
    for (int k = 1;; ++k) {
        SCOPED_TRACE(k);
        // Both files are put back each round, so a round does not depend on what the one before
        // left behind.
        ASSERT_TRUE(WriteBytes(Path(), schedule));
        ASSERT_TRUE(WriteBytes(OldPath(), old));
        CFaultyStorageIo io;
        CRepetitionSchedule s(m_clock, m_runStamp);
        s.SetIo(&io);
        ASSERT_TRUE(Open(s, false).Ok());
        io.Arm(CFaultyStorageIo::Fault::DiskFull, k);
        const CRepetitionSchedule::Outcome out = s.ConvertOldFile(nullptr);
        // k has passed the last write, so the conversion ran to its end. The count of 1 is now the
        // old file's entry in place of "alt".
        if (!io.Hit()) {
            EXPECT_TRUE(out.Ok());
            EXPECT_EQ(s.Count(), 1);
            break;
        }
        // A failed write is Io and not Damaged. Neither file may change, so the conversion can be
        // tried again later.
        EXPECT_EQ(out.status, Status::Io);
        EXPECT_EQ(FileBytes(Path()), schedule);
        EXPECT_EQ(FileBytes(OldPath()), old);
        EXPECT_EQ(s.Count(), 1) << "the old schedule stays open";
        Entry e;
        EXPECT_TRUE(s.ReadEntry(0, e).Ok());
    }
}

TEST_F(RepetitionScheduleTest, AFullScheduleTakesNoMoreEntries) {
    QString text = General(0);
    // The five digits take the place of the 0 and its four blanks, so the line keeps its length.
    // No sections are needed, since opening does not look for them.
    text.replace(QStringLiteral("countRec = 0    "), QStringLiteral("countRec = 65535"));
    ASSERT_TRUE(WriteBytes(Path(), Utf16File(text)));
    CRepetitionSchedule s(m_clock, m_runStamp);
    ASSERT_TRUE(Open(s, false).Ok());
    EXPECT_EQ(s.Count(), 65535);
    const QByteArray before = FileBytes(Path());
    // 65535 is the largest count, still accepted by Open. The refusal has to come before anything
    // is written, as the unchanged bytes show.
    EXPECT_EQ(s.Add(Record("zuviel")).status, Status::Full);
    EXPECT_EQ(s.Count(), 65535);
    EXPECT_EQ(FileBytes(Path()), before);
}
