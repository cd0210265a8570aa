// The operations of the Categories dialog on the file: deleting a category
// with the renumbering of the records, cleaning and shuffling one category,
// and the check of a new name.

#include "dictcontext.h"
#include "dictdatabase.h"
#include "dictionary/pdbbuilder.h"
#include "dicttools.h"
#include "fieldlanguage.h"
#include "fixedclock.h"
#include "recordingprogress.h"
#include "scriptedprompter.h"
#include "sequencerandom.h"
#include "storage/faultystorageio.h"
#include "stringtable.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs the category operations of CDictTools, and the bulk reading and writing of record states,
// against real dictionary files in a temporary folder. A test builds its file, usually with Make,
// which also opens it in db, calls one operation and compares what the small readers below collect
// from db. Reopen then drops the database's memory, so that the same checks show what reached the
// disk. Questions, random numbers, progress and storage faults come from test doubles, which makes
// each expected order and outcome exact. The name check at the end needs no file and walks a table
// of cases.
class CategoryToolsTest : public ::testing::Test {
protected:
    // Records w0, w1, ... with the given categories and points, and the
    // category names A, B, C.
    void Make(const std::vector<int>& categories, const std::vector<int>& points = {}) {
        // The header values are nonzero on purpose: an operation that resets the block or recounts
        // the learned records shows a visible change, and one that must leave them alone can be
        // caught changing them.
        TestPdb model;
        model.blockStart = 2;
        model.blockLearned = 1;
        model.learnedCount = 3;
        model.currentRecord = 1;
        model.hasCategories = true;
        model.selectedCategory = 2;
        model.categoryNames = {"A", "B", "C"};
        // A record without an entry in points gets 7, so Make({0, 1}) gives two records of 7
        // points. Word and translation carry the same number, which Words relies on.
        for (size_t i = 0; i < categories.size(); ++i)
            model.records.push_back(
                Utf16Record(QStringLiteral("w%1").arg(i), QString(), QStringLiteral("t%1").arg(i),
                            uint8_t(categories[i]), uint8_t(i < points.size() ? points[i] : 7)));
        // A fatal assertion leaves only the function it stands in, so after a failure here the
        // test body still goes on with a database that is not open.
        ASSERT_TRUE(model.Write(path));
        ASSERT_TRUE(db.Open(path));
    }

    std::vector<int> Categories() {
        std::vector<int> out;
        for (int i = 0; i < db.RecordCount(); ++i) {
            uint8_t category = 0, points = 0;
            db.GetCategoryAndPoints(i, category, points);
            out.push_back(category);
        }
        return out;
    }
    std::vector<int> Points() {
        std::vector<int> out;
        for (int i = 0; i < db.RecordCount(); ++i)
            out.push_back(db.GetPoints(i));
        return out;
    }
    // Reads each record whole through db.record, which the next ReadRecord overwrites. Cutting the
    // first letter turns "w3" and "t3" both into "3", so a record whose texts were mixed with
    // another's fails here.
    QStringList Words() {
        QStringList out;
        for (int i = 0; i < db.RecordCount(); ++i) {
            EXPECT_TRUE(db.ReadRecord(i));
            out.append(db.record.field1);
            EXPECT_EQ(db.record.field3.mid(1), db.record.field1.mid(1)) << "texts stay together";
        }
        return out;
    }
    // Closing without a flush matters: values held only in memory are not written on the way out,
    // so the checks after it see what the operation itself stored.
    void Reopen() {
        db.CloseWithoutFlush();
        ASSERT_TRUE(db.Open(path));
    }

    // The order of these members is needed: path is built from dir, context takes the addresses of
    // prompter and clock, and db takes context. Destruction runs backwards, so db goes first and
    // the folder is removed last.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("c.pdb"));
    CFixedClock clock; // seconds field 0
    CScriptedPrompter prompter;
    CDictContext context{&prompter, nullptr, &clock};
    CDictDatabase db{context};
    const CStringTable& strings = CStringTable::English();
    // The text that stands at index 0 of context.categories; the names of the file follow from
    // index 1, so a category number is also an index in that list.
    const QString none = strings.Text(65062);
};

TEST_F(CategoryToolsTest, DeletingACategoryRenumbersTheRecordsAndStoresTheShorterList) {
    Make({0, 1, 2, 3, 2, 3, 1});
    CRecordingProgress progress;
    ASSERT_TRUE(CDictTools::DeleteCategory(db, 2, &progress));
    // Category 2 becomes 0, category 3 moves down to 2, and 0 and 1 stay. C thus keeps its records
    // under the new number 2.
    EXPECT_EQ(Categories(), (std::vector<int>{0, 1, 0, 2, 0, 2, 1}));
    EXPECT_EQ(context.categories, (QStringList{none, QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(progress.Pos(), progress.High());
    EXPECT_EQ(Points(), std::vector<int>(7, 7)) << "points are not touched";

    Reopen();
    EXPECT_EQ(context.categories, (QStringList{none, QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(Categories(), (std::vector<int>{0, 1, 0, 2, 0, 2, 1}));

    // "no category" and numbers beyond the list are not categories to delete.
    for (int category : {0, 3, -1}) {
        // Two names are left after the first deletion, so 1 and 2 are the valid numbers and 3 is
        // just past the end.
        EXPECT_FALSE(CDictTools::DeleteCategory(db, category, nullptr)) << category;
        EXPECT_EQ(context.categories.size(), 3);
    }
    // The last one goes, and with it the block of names keeps an empty list.
    ASSERT_TRUE(CDictTools::DeleteCategory(db, 2, nullptr));
    // With C already gone, its records are at 0 and only the two records of A still have a number
    // to lose.
    ASSERT_TRUE(CDictTools::DeleteCategory(db, 1, nullptr));
    Reopen();
    EXPECT_EQ(context.categories, QStringList{none});
    EXPECT_EQ(Categories(), std::vector<int>(7, 0));
}

TEST_F(CategoryToolsTest, AFailedDeleteKeepsTheListTheRecordsAndTheFile) {
    CFaultyStorageIo io;
    db.SetStorageIo(&io);
    Make({0, 1, 2, 3, 2, 3, 1});
    const QStringList names = context.categories;
    const QByteArray before = FileBytes(path);
    // Arming without a fault makes the next run a plain count: Changes() then tells how many
    // writes there are to fail one by one.
    io.Arm(CFaultyStorageIo::Fault::None, 0);
    ASSERT_TRUE(CDictTools::DeleteCategory(db, 1, nullptr));
    const int changes = io.Changes();
    for (int k = 1; k <= changes; ++k) {
        SCOPED_TRACE(k);
        // The run before has changed the file or left the database open on it, so each round
        // closes it, puts the saved bytes back and opens it afresh.
        db.CloseWithoutFlush();
        ASSERT_TRUE(WriteBytes(path, before));
        ASSERT_TRUE(db.Open(path));
        io.Arm(CFaultyStorageIo::Fault::DiskFull, k);
        EXPECT_FALSE(CDictTools::DeleteCategory(db, 1, nullptr));
        EXPECT_EQ(db.LastFailure().error, ENOSPC);
        // The names are shortened in memory as well as in the file, so a failed write must leave
        // both as they were.
        EXPECT_EQ(context.categories, names);
        EXPECT_TRUE(FileBytes(path) == before);
    }
}

TEST_F(CategoryToolsTest, CleaningACategoryZeroesItsPointsAndRecountsTheWholeDictionary) {
    Make({1, 2, 2, 1, 2, 0}, {255, 30, 255, 4, 25, 26});
    prompter.AddAnswer(false);
    EXPECT_EQ(CDictTools::CleanCategory(db, 2, 25, &prompter, strings, nullptr),
              CDictTools::Outcome::NotStarted);
    // The No comes after the question was asked, and the points must be untouched by then.
    EXPECT_EQ(prompter.Questions(), QStringList{strings.Text(65030)});
    EXPECT_EQ(Points(), (std::vector<int>{255, 30, 255, 4, 25, 26}));

    prompter.AddAnswer(true);
    CRecordingProgress progress;
    EXPECT_EQ(CDictTools::CleanCategory(db, 2, 25, &prompter, strings, &progress),
              CDictTools::Outcome::Completed);
    EXPECT_EQ(progress.Pos(), progress.High());
    Reopen();
    // Records 1, 2 and 4 have category 2 and drop to 0; the 255 of record 0 survives because its
    // category is 1.
    EXPECT_EQ(Points(), (std::vector<int>{255, 0, 0, 4, 0, 26}));
    EXPECT_EQ(Categories(), (std::vector<int>{1, 2, 2, 1, 2, 0}));
    // Records 0 and 5 have at least the 25 points of the last level.
    EXPECT_EQ(db.learnedCount, 2);
    // The learning block starts over, from 2 and 1 in the file to 0 and 0, while the current
    // record keeps its place.
    EXPECT_EQ(db.blockStart, 0);
    EXPECT_EQ(db.blockLearned, 0);
    EXPECT_EQ(db.currentRecord, 1);
}

TEST_F(CategoryToolsTest, RandomOrderInACategoryExchangesOnlyItsRecords) {
    Make({1, 2, 1, 2, 2, 0, 2, 1});
    prompter.AddAnswer(true);
    // Candidates are records 1, 3, 4, 6. k=0 draws 2: records 1 and 4; k=1
    // draws 3: records 3 and 6.
    CSequenceRandom random({2, 3});
    CRecordingProgress progress;
    EXPECT_EQ(
        CDictTools::RandomOrderInCategory(db, 2, &prompter, strings, clock, random, &progress),
        CDictTools::Outcome::Completed);
    EXPECT_EQ(prompter.Questions(), QStringList{strings.Text(65072)});
    // Progress counts the four candidates of the category and not the eight records of the file.
    EXPECT_EQ(progress.High(), 4);
    EXPECT_EQ(progress.Pos(), 4);
    EXPECT_EQ(db.blockStart, 0);
    Reopen();
    // Exchanging records 1 and 4, then 3 and 6, puts w4, w6, w1 and w3 at places 1, 3, 4 and 6.
    // The other places keep their words.
    EXPECT_EQ(Words(), (QStringList{"w0", "w4", "w2", "w6", "w1", "w5", "w3", "w7"}));
    EXPECT_EQ(Categories(), (std::vector<int>{1, 2, 1, 2, 2, 0, 2, 1}));

    // A category without records, and a No, leave the file alone.
    const QByteArray before = FileBytes(path);
    // No record has category 3, so there is nothing to exchange, yet the outcome is Completed;
    // NotStarted is what the refused question below gives.
    prompter.AddAnswer(true);
    EXPECT_EQ(CDictTools::RandomOrderInCategory(db, 3, &prompter, strings, clock, random, nullptr),
              CDictTools::Outcome::Completed);
    prompter.AddAnswer(false);
    EXPECT_EQ(CDictTools::RandomOrderInCategory(db, 2, &prompter, strings, clock, random, nullptr),
              CDictTools::Outcome::NotStarted);
    EXPECT_TRUE(FileBytes(path) == before);
}

TEST_F(CategoryToolsTest, TheStatesOfEveryRecordAreReadAndWrittenInLargePiecesAlsoPastAHugeRecord) {
    TestPdb model;
    for (int i = 0; i < 5; ++i) {
        // Record 2 alone holds 700000 characters between small neighbours, so the states of
        // records 3 and 4 lie far behind those of 0 and 1.
        const QString translation = i == 2 ? QString(700000, u'x') : QStringLiteral("t");
        model.records.push_back(Utf16Record(QStringLiteral("w"), QString(), translation,
                                            uint8_t(10 + i), uint8_t(200 + i)));
    }
    ASSERT_TRUE(model.Write(path));
    ASSERT_TRUE(db.Open(path));
    std::vector<uint8_t> categories, points;
    ASSERT_TRUE(db.ReadStates(categories, points));
    EXPECT_EQ(categories, (std::vector<uint8_t>{10, 11, 12, 13, 14}));
    EXPECT_EQ(points, (std::vector<uint8_t>{200, 201, 202, 203, 204}));

    // Written back changed, in pieces of whole records around the huge one:
    // the file is that of the same records with the new states.
    categories = {0, 11, 7, 13, 255};
    points = {1, 201, 9, 203, 0};
    ASSERT_TRUE(db.WriteStates(categories, points));
    // The model gets the same new states and is turned into bytes again, so the comparison covers
    // the whole file and not just the changed bytes.
    for (size_t i = 0; i < 5; ++i) {
        model.records[i].category = categories[i];
        model.records[i].points = points[i];
    }
    EXPECT_TRUE(FileBytes(path) == model.Bytes());
    // Two pairs for five records must be refused before anything is written.
    EXPECT_FALSE(db.WriteStates({1, 2}, {3, 4})) << "one pair per record";
    EXPECT_TRUE(FileBytes(path) == model.Bytes());
}

TEST(CategoryNameCheck, RefusesEmptyTakenCuttingAndUnstorableNames) {
    CFieldLanguage english;
    CFieldLanguage russian;
    russian.SetLanguage(CFieldLanguage::Russian);
    const QStringList names{QStringLiteral("no category"), QStringLiteral("Verbs"),
                            QStringLiteral("Nouns")};
    using P = CDictTools::NameProblem;
    const struct {
        const char* what;
        // Index of the name being edited. The list has indexes 0 to 2, so 3 stands for a new name,
        // while 1 lets "Verbs" keep its own name without counting as taken.
        qsizetype entry;
        QString name;
        const CFieldLanguage& language;
        P problem;
        // The characters the language cannot store, each once in order of first appearance:
        // "Глаголы x" gives "Глагоы", without the second "л", the space and the x.
        QString unkept;
    } cases[] = {
        {"new", 3, QStringLiteral("Adjectives"), english, P::None, {}},
        {"renamed to itself", 1, QStringLiteral("Verbs"), english, P::None, {}},
        {"another case", 3, QStringLiteral("verbs"), english, P::None, {}},
        {"empty", 3, QString(), english, P::Empty, {}},
        {"spaces", 1, QStringLiteral("   "), english, P::Empty, {}},
        {"taken", 3, QStringLiteral("Nouns"), english, P::Exists, {}},
        {"taken by another", 1, QStringLiteral("Nouns"), english, P::Exists, {}},
        {"the name of no category", 3, QStringLiteral("no category"), english, P::Exists, {}},
        {"line break", 3, QStringLiteral("a\nb"), english, P::Control, {}},
        {"zero", 3, QStringLiteral("a") + QChar(0) + QStringLiteral("b"), english, P::Control, {}},
        {"Cyrillic in the English page", 3, QStringLiteral("Глаголы x"), english, P::Unkept,
         QStringLiteral("Глагоы")},
        {"Cyrillic in the Russian page", 3, QStringLiteral("Глаголы"), russian, P::None, {}},
        {"Greek in the Russian page", 3, QStringLiteral("λέξη"), russian, P::Unkept,
         QStringLiteral("λέξη")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each case, so a text left by one case cannot pass for the result of the next.
        QString unkept;
        EXPECT_EQ(CDictTools::CheckCategoryName(names, c.entry, c.name, c.language, &unkept),
                  c.problem);
        EXPECT_EQ(unkept, c.unkept);
    }
}

} // namespace
