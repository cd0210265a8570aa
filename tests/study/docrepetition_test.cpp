#include "repetitionstore.h"
#include "soundkey.h"
#include "soundpack.h"
#include "study/lessonfixture.h"
#include "testfiles.h"

#include <QFileInfo>
#include <ctime>

namespace {

using Entry = CRepetitionSchedule::Entry;

// A key line as first written: key, " = ", value and five blanks.
QString Line(const QString& key, const QString& value) {
    return key + QStringLiteral(" = ") + value + QStringLiteral("     \r\n");
}

// "[General]" of a schedule with countRec n and min_date, default stage table.
QString General(int n, const QString& minDate) {
    QString text = QStringLiteral("[General]   \r\n") + Line("countRec", QString::number(n)) +
                   Line("min_date", minDate) + Line("max_rep", "6");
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

// A document whose clock runs in UTC, so that the schedule's local times are
// those of the clock.
class DocRepetitionTest : public LessonFixture {
protected:
    void SetUp() override {
        LessonFixture::SetUp();
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        m_oldZone = qgetenv("TZ");
        qputenv("TZ", "UTC");
        tzset();
    }
    void TearDown() override {
        doc.reset();
        if (m_hadZone)
            qputenv("TZ", m_oldZone);
        else
            qunsetenv("TZ");
        tzset();
    }

    QString Data(const char* name) const { return Path("data") + u'/' + QLatin1String(name); }
    QString ScheduleText() const {
        const QByteArray bytes = FileBytes(Data("dtrepeat.ini"));
        if (!bytes.startsWith("\xFF\xFE"))
            return QStringLiteral("<no mark>");
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                  (bytes.size() - 2) / 2);
    }

    // A dictionary holding the sample dictionary's first record. With
    // nearlyLearned, "banana" comes first and both need one more right answer:
    // a lesson starts at "apple" (the record after the one at the start, which
    // has points already).
    QString SampleDictionary(bool nearlyLearned = false) {
        CDictBuilder builder(QStringLiteral("english-german"), 0, 3, 4, clock);
        if (nearlyLearned)
            builder.AddRecord(u"banana", u"bəˈnɑːnə", u"die Banane", 1, 22);
        builder.AddRecord(u"apple", u"ˈæpl", u"der Apfel", 1, nearlyLearned ? 22 : 0);
        const QString path = Path("english-german.pdb");
        QString error;
        EXPECT_TRUE(builder.Write(path, &error)) << error.toStdString();
        return path;
    }

    // Answers the record on screen right until it is learned.
    void Learn() {
        // Until it is learned, or the lesson went over to another dictionary.
        const int record = Current();
        const QString path = doc->db.Path();
        for (int i = 0; i < 20 && doc->db.Path() == path && Points(record) != 255; ++i)
            Answer(true);
        if (doc->db.Path() == path) {
            ASSERT_EQ(Points(record), 255);
        }
    }

    // Learns the first sample record and marks its repetition due, as the due
    // check does.
    void LearnAndMarkDue() {
        Study(SampleDictionary(true));
        ASSERT_EQ(doc->db.record.field1, QStringLiteral("apple"));
        Answer(true);
        ASSERT_EQ(Points(1), 255);
        ASSERT_EQ(Current(), 0);
        CRepetitionStore* store = doc->RepetitionStore();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->Dictionary().MarkDue({0}).Ok());
    }

    Entry ReadEntry(int i) {
        Entry e;
        EXPECT_TRUE(doc->RepetitionStore()->Schedule().ReadEntry(i, e).Ok());
        return e;
    }

private:
    QByteArray m_oldZone;
    bool m_hadZone = false;
};

} // namespace

TEST_F(DocRepetitionTest, AFirstStartCreatesTheThreeRepetitionFilesEmpty) {
    NewDoc();
    ASSERT_NE(doc->RepetitionStore(), nullptr);
    EXPECT_FALSE(doc->IsRepetitionMode());
    EXPECT_EQ(ScheduleText(), General(0, QStringLiteral("TIME(1970,1,1,0,0)")));
    EXPECT_EQ(FileBytes(Data("zkrepeat.snd")),
              QByteArray("\x10\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
    const QByteArray pdb = FileBytes(Data("zkrepeat.pdb"));
    ASSERT_GE(pdb.size(), 80);
    EXPECT_EQ(pdb.left(32), QByteArray("Repeating of words").leftJustified(32, '\0'));
    EXPECT_EQ(pdb.mid(76, 2), QByteArray("\0\0", 2)) << "no records";
    EXPECT_TRUE(prompter.Messages().isEmpty());
}

TEST_F(DocRepetitionTest, LearningASampleRecordWritesItsScheduleEntry) {
    Study(SampleDictionary());
    clock.AddSeconds(60); // learned at 10:31, in the run that began at 10:30
    Learn();
    const QString section = QStringLiteral("[rec-1]     \r\n") + Line("field1", "apple") +
                            Line("field2", "ˈæpl") + Line("field3", "der Apfel") +
                            Line("sound", "") + Line("num_rep", "1") +
                            Line("date_rep", "TIME(2024,1,15,11,1)") +
                            Line("date_s", "TIME(2024,1,15,10,30)") + Line("lang", "RECT(0,3,4,0)");
    EXPECT_EQ(ScheduleText().toStdString(),
              (General(1, QStringLiteral("TIME(1970,1,1,0,0)")) + section).toStdString());
    CRepetitionDictionary& repeated = doc->RepetitionStore()->Dictionary();
    ASSERT_EQ(repeated.RecordCount(), 1);
    EXPECT_EQ(repeated.Database().GetPoints(0), 255) << "not due yet";
    EXPECT_TRUE(prompter.Messages().isEmpty()) << prompter.Messages().join(u'|').toStdString();

    // Learning the same texts again adds nothing.
    doc->repetition.Schedule(0);
    EXPECT_EQ(doc->RepetitionStore()->Schedule().Count(), 1);
    // With repetition switched off, nothing is scheduled.
    doc->settings.useRepeat = 0;
    Learn();
    EXPECT_EQ(doc->RepetitionStore()->Schedule().Count(), 1);
}

TEST_F(DocRepetitionTest, RepetitionModeStudiesTheDueRecordsWithTheStageProfile) {
    LearnAndMarkDue();
    const QString studied = doc->db.Path();
    doc->settings.prefs.levelSet.wordsInBlock = 7;
    doc->profiles.Apply(1, doc->settings.prefs.levelSet);
    clock.AddSeconds(50 * 60); // 11:20
    ASSERT_TRUE(doc->EnterRepetitionMode());
    EXPECT_TRUE(doc->IsRepetitionMode());
    EXPECT_EQ(QFileInfo(doc->db.Path()).fileName(), QStringLiteral("zkrepeat.pdb"));
    EXPECT_EQ(doc->RepetitionStore()->Dictionary().IsOpen(), false) << "the document holds it";
    // Stage 1 studies with profile 3; the record's own languages apply.
    EXPECT_EQ(doc->profiles.CurrentIndex(), 3);
    EXPECT_EQ(doc->db.currentRecord, 0);
    EXPECT_GE(doc->engine.State(), 1);
    EXPECT_LE(doc->engine.State(), 12);
    EXPECT_EQ(doc->dict.fields[2].LanguageId(), 4);
    EXPECT_TRUE(doc->engine.ExercisePaneText().startsWith(QStringLiteral("R 1-1: ")))
        << doc->engine.ExercisePaneText().toStdString();

    // Learned again: the entry moves to stage 2, due an hour after now.
    Learn();
    Entry e = ReadEntry(0);
    EXPECT_EQ(e.stage, 2);
    // Nothing is left: the learner is asked once whether to go on.
    ASSERT_EQ(prompter.Questions().size(), 1);
    EXPECT_EQ(prompter.Questions()[0], strings.Text(65093));
    // Yes (the scripted default) went back to the dictionary studied before.
    EXPECT_FALSE(doc->IsRepetitionMode());
    EXPECT_EQ(doc->db.Path(), studied);
    EXPECT_EQ(doc->db.currentRecord, 0);
    EXPECT_EQ(doc->profiles.CurrentIndex(), 1);
    EXPECT_EQ(doc->dict.fields[1].LanguageId(), 3);
    // Leaving settled this run's dates from now: 11:20 + 1 hour.
    e = ReadEntry(0);
    EXPECT_EQ(e.stage, 2);
    EXPECT_EQ(e.dateS, 0);
    EXPECT_EQ(e.dateRep, clock.Now().toSecsSinceEpoch() + 3600);
    EXPECT_EQ(doc->RepetitionStore()->Schedule().MinDate(), e.dateRep);
    EXPECT_TRUE(doc->RepetitionStore()->Dictionary().IsOpen());
}

TEST_F(DocRepetitionTest, TheQuestionThatAllIsRepeatedComesOncePerMode) {
    LearnAndMarkDue();
    prompter.AddAnswer(false);
    ASSERT_TRUE(doc->EnterRepetitionMode());
    Learn();
    ASSERT_EQ(prompter.Questions().size(), 1);
    EXPECT_TRUE(doc->IsRepetitionMode()) << "No stays in repetition mode";
    EXPECT_EQ(doc->engine.State(), CLessonEngine::Finished);
    doc->engine.NextRecord(0);
    EXPECT_EQ(prompter.Questions().size(), 1) << "asked once per repetition mode";
    // The repetition dictionary is neither cleaned nor mixed.
    EXPECT_EQ(doc->CleanStatistics(nullptr), CDictTools::Outcome::NotStarted);
    EXPECT_EQ(doc->RandomOrder(nullptr), CDictTools::Outcome::NotStarted);
    EXPECT_EQ(prompter.Questions().size(), 1);
    doc->LeaveRepetitionMode(true);
    EXPECT_FALSE(doc->IsRepetitionMode());
    EXPECT_EQ(QFileInfo(doc->db.Path()).fileName(), QStringLiteral("english-german.pdb"));
}

TEST_F(DocRepetitionTest, AStageWithoutItsProfileEndsTheRepetition) {
    LearnAndMarkDue();
    // Stage 2 names profile 4, which the default list of four does not have.
    Entry e = ReadEntry(0);
    e.stage = 2;
    ASSERT_TRUE(doc->RepetitionStore()->Schedule().WriteEntry(0, e).Ok());
    const int profile = doc->profiles.CurrentIndex();
    doc->EnterRepetitionMode();
    ASSERT_EQ(prompter.Messages().size(), 1);
    EXPECT_EQ(prompter.Messages()[0], strings.Text(65107));
    EXPECT_FALSE(doc->IsRepetitionMode());
    EXPECT_EQ(QFileInfo(doc->db.Path()).fileName(), QStringLiteral("english-german.pdb"));
    EXPECT_EQ(doc->profiles.CurrentIndex(), profile);
    EXPECT_EQ(doc->db.currentRecord, 0);
    EXPECT_GE(doc->engine.State(), 1);
    EXPECT_LE(doc->engine.State(), 12);
}

TEST_F(DocRepetitionTest, OpeningAnotherDictionaryEndsTheRepetitionWithoutReopening) {
    LearnAndMarkDue();
    const QString other = MakeDictionary(3, {}, {}, "other.pdb");
    ASSERT_TRUE(doc->EnterRepetitionMode());
    ASSERT_TRUE(doc->OpenDictionary(other));
    EXPECT_FALSE(doc->IsRepetitionMode());
    EXPECT_EQ(doc->db.Path(), other);
    EXPECT_TRUE(doc->RepetitionStore()->Dictionary().IsOpen());
    EXPECT_EQ(doc->RepetitionStore()->Dictionary().RecordCount(), 1);
}

TEST_F(DocRepetitionTest, ClosingInRepetitionModeKeepsTheStudiedDictionaryAsTheLastOne) {
    LearnAndMarkDue();
    const QString studied = doc->db.Path();
    ASSERT_TRUE(doc->EnterRepetitionMode());
    doc->Close();
    EXPECT_FALSE(doc->IsRepetitionMode());
    CRegistry reg(Path("registry.reg"));
    ASSERT_TRUE(reg.Load());
    QString last;
    ASSERT_TRUE(reg.QueryString(CSettings::kKey, QStringLiteral("nameDB"), last));
    EXPECT_EQ(last, studied);
    // The repetition dictionary's study position is written as 0.
    const QByteArray pdb = FileBytes(Data("zkrepeat.pdb"));
    EXPECT_EQ(pdb.mid(80 + 8, 6), QByteArray(6, '\0'));
    EXPECT_EQ(pdb.mid(80 + 8 + 7, 1), QByteArray(1, '\0'));
}

TEST_F(DocRepetitionTest, ARepetitionDictionaryThatCannotBeCreatedIsToldAndNothingIsScheduled) {
    // The data folder is there, but the repetition dictionary's name is taken
    // by a folder.
    QDir().mkpath(Data("zkrepeat.pdb"));
    NewDoc();
    EXPECT_EQ(doc->RepetitionStore(), nullptr);
    ASSERT_EQ(prompter.Messages().size(), 1);
    EXPECT_TRUE(prompter.Messages()[0].contains(Data("zkrepeat.pdb")))
        << prompter.Messages()[0].toStdString();
    Study(SampleDictionary());
    Learn();
    EXPECT_FALSE(doc->EnterRepetitionMode());
    EXPECT_FALSE(QFileInfo::exists(Data("dtrepeat.ini")));
}

TEST_F(DocRepetitionTest, InRepetitionModeRepeatAfterAdvancesAndNotToStudyDrops) {
    Study(SampleDictionary(true));
    Answer(true);
    Answer(true);
    ASSERT_EQ(doc->RepetitionStore()->Schedule().Count(), 2);
    ASSERT_TRUE(doc->RepetitionStore()->Dictionary().MarkDue({0, 1}).Ok());
    prompter.AddAnswer(false);
    ASSERT_TRUE(doc->EnterRepetitionMode());
    const int first = Current();
    doc->engine.RepeatAfter();
    EXPECT_EQ(ReadEntry(first).stage, 2);
    EXPECT_EQ(Points(first), 255);
    ASSERT_NE(Current(), first);
    const int second = Current();
    doc->engine.MarkNotToStudy();
    EXPECT_EQ(ReadEntry(second).stage, 0) << "dropped from the schedule";
    EXPECT_EQ(Points(second), 255);
    EXPECT_EQ(doc->engine.State(), CLessonEngine::Finished);
    EXPECT_EQ(prompter.Questions(), QStringList{strings.Text(65093)});
    EXPECT_TRUE(doc->IsRepetitionMode());
}

TEST_F(DocRepetitionTest, ALearnedRecordWithASoundLinksItIntoTheRepetitionSoundFile) {
    const QString path = SampleDictionary();
    const QString pack =
        CSoundPack::PackPathFor(CDictDatabase::Companion(path, "snd"), CSoundPack::Field::Word);
    {
        CSoundPack words;
        ASSERT_EQ(words.Create(pack), CSoundPack::Status::Ok);
        CFieldLanguage english;
        english.SetLanguage(0);
        ASSERT_EQ(words.Append(CSoundKey::Of(QStringLiteral("apple"), english, 0), "RIFF-apple"),
                  CSoundPack::Status::Ok);
    }
    Study(path);
    ASSERT_TRUE(doc->db.HasSoundPack1());
    // The study screen looked the word's sound up when it showed it.
    ASSERT_TRUE(CSoundPack::LookUpAndPlay(doc->db.CompanionPath(), CSoundPack::Field::Word,
                                          doc->db.record.field1, doc->dict.fields[0], 0, 0, nullptr,
                                          false, doc->soundLookup));
    Learn();
    CRepetitionSchedule::NewRecord kept;
    ASSERT_TRUE(doc->RepetitionStore()->Schedule().ReadRecord(0, kept).Ok());
    EXPECT_EQ(kept.sound, pack);
    CSoundPack sounds;
    ASSERT_EQ(sounds.Open(Data("zkrepeat.snd"), false), CSoundPack::Status::Ok);
    QList<CSoundPack::Entry> entries;
    ASSERT_EQ(sounds.ReadIndex(&entries), CSoundPack::Status::Ok);
    ASSERT_EQ(entries.size(), 1);
    QByteArray clip;
    sounds.ReadClip(entries[0], &clip);
    EXPECT_EQ(clip, CSoundPack::MakeLink(pack)) << "\"LnkSnd\" is on by default";
}

TEST_F(DocRepetitionTest, ARepetitionDictionaryThatCannotBeStudiedLeavesAWayBack) {
    LearnAndMarkDue();
    const QString studied = doc->db.Path();
    prompter.Clear();
    // Something else overwrote the repetition dictionary.
    ASSERT_TRUE(WriteBytes(Data("zkrepeat.pdb"), QByteArray("not a dictionary")));
    EXPECT_FALSE(doc->EnterRepetitionMode());
    EXPECT_TRUE(doc->IsRepetitionMode());
    EXPECT_FALSE(doc->db.IsOpen());
    EXPECT_EQ(doc->engine.State(), CLessonEngine::NoDictionary);
    ASSERT_FALSE(prompter.Messages().isEmpty()) << "told, not silent";
    // Leaving returns to the dictionary studied before, although the
    // repetition dictionary cannot be opened again.
    doc->LeaveRepetitionMode(true);
    EXPECT_FALSE(doc->IsRepetitionMode());
    EXPECT_EQ(doc->db.Path(), studied);
    EXPECT_GE(doc->engine.State(), 1);
    EXPECT_LE(doc->engine.State(), 12);
    EXPECT_EQ(doc->RepetitionStore()->Consistent(), false);
}
