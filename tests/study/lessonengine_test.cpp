/*
 * Checks how the lesson engine turns answers into points, points into levels, and levels into the
 * next record, the block and the end of the lesson. The tests build a small dictionary with chosen
 * starting points, open it through the fixture and then answer or call single engine steps. An
 * answer changes the working points of the current record first; they reach the dictionary only
 * through StorePoints(), which has to come before NextRecord().
 */
#include "study/lessonfixture.h"

using Engine = CLessonEngine;

// A right answer adds 3 points but stops at the threshold of the current level: 0 + 3 is cut to 2,
// 2 + 3 gives 5, and 8 + 3 is cut to 10. The last one, 22 + 3 = 25, reaches the top threshold, and
// the record is stored as 255, the mark of a learned one.
TEST_F(LessonFixture, NineRightAnswersClimbEveryLevelToLearned) {
    CZKDoc& d = Study(MakeDictionary(1));
    std::vector<int> states;
    std::vector<int> stored;
    for (int i = 0; i < 9; ++i) {
        states.push_back(d.engine.State());
        Answer(true);
        stored.push_back(Points(0));
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 3, 4, 5, 5, 6, 6}));
    EXPECT_EQ(stored, (std::vector<int>{2, 5, 8, 10, 13, 16, 19, 22, 255}));
    EXPECT_EQ(d.engine.State(), Engine::Finished);
    EXPECT_EQ(d.db.learnedCount, 1);
    EXPECT_EQ(view.blockStatistics, 0); // the whole dictionary is learned: no block screen
}

// 253 + 3 = 256 would not fit in the byte that holds the points, so the sum has to be cut to 254
// before it is stored; reaching that threshold then gives 255.
TEST_F(LessonFixture, TopThresholdOf254LearnsFrom253) {
    NewDoc().settings.prefs.levelSet.thresholds = {2, 5, 10, 13, 19, 254};
    CZKDoc& d = Study(MakeDictionary(1, {}, {253}));
    ASSERT_EQ(Current(), 0);
    EXPECT_EQ(d.engine.State(), 6);
    Answer(true);
    EXPECT_EQ(Points(0), 255);
    EXPECT_EQ(d.db.learnedCount, 1);
}

// A wrong answer costs 2 points: 3 becomes 1, then 1 - 2 = -1 is stored as 0. The working points
// may go negative, and StorePoints() raises them to 0.
TEST_F(LessonFixture, WrongAnswerCostsOnceAndNeverGoesBelowZero) {
    CZKDoc& d = Study(MakeDictionary(1, {}, {3}));
    EXPECT_EQ(d.engine.State(), 2);
    d.engine.TakePoints();
    d.engine.TakePoints(); // the same showing loses points only once
    EXPECT_EQ(d.db.record.workingPoints, 1);
    d.engine.CountAnswer(false);
    d.engine.StorePoints();
    d.engine.NextRecord(1);
    EXPECT_EQ(Points(0), 1);
    Answer(false);
    Answer(false);
    EXPECT_EQ(Points(0), 0);
    d.engine.TakePoints();
    EXPECT_EQ(d.db.record.workingPoints, -2);
    d.engine.StorePoints();
    EXPECT_EQ(Points(0), 0);
    // Only CountAnswer(false) adds an error: one direct call and two through Answer(). The other
    // TakePoints() calls leave the count alone.
    EXPECT_EQ(d.stats.General().error, 3);
}

// An exercise of 0 leaves a level undefined. Levels 2 and 3 repeat the threshold 2, so a record
// with 2 points is already past them and stands on level 4.
TEST_F(LessonFixture, UndefinedLevelsArePassedOver) {
    CZKDoc& d0 = NewDoc();
    d0.settings.prefs.levelSet.exercises = {1, 0, 0, 4, 5, 6};
    d0.settings.prefs.levelSet.thresholds = {2, 2, 2, 5, 11, 17};
    CZKDoc& d = Study(MakeDictionary(1, {}, {2}));
    EXPECT_EQ(d.engine.State(), 4);
    EXPECT_EQ(d.engine.CurrentLevel(), 4);
    EXPECT_EQ(d.engine.ExercisePaneText(), QStringLiteral(" 4: Guess translation"));
}

// One right answer learns each record, as 22 + 3 = 25. The block takes the four records there are.
TEST_F(LessonFixture, BlockOfTenOverFourRecordsEndsWithoutBlockScreen) {
    CZKDoc& d = Study(MakeDictionary(4, {}, {22, 22, 22, 22}));
    EXPECT_EQ(d.engine.Block().Size(), 4);
    for (int i = 0; i < 4; ++i)
        Answer(true);
    EXPECT_EQ(d.db.learnedCount, 4);
    EXPECT_EQ(d.engine.State(), Engine::Finished);
    EXPECT_EQ(view.blockStatistics, 0);
    EXPECT_EQ(d.engine.ProgressText(), QStringLiteral("100%"));
}

TEST_F(LessonFixture, ExhaustedCategoryFinishesAfterTheBlockScreen) {
    CZKDoc& d0 = NewDoc();
    d0.settings.prefs.levelSet.wordsInBlock = 2;
    const QString path = MakeDictionary(6, {2, 1, 2, 1, 2, 2}, {0, 22, 0, 22, 0, 0});
    ASSERT_TRUE(d0.OpenDictionary(path));
    d0.dict.selectedCategory = 1;
    // Opening has already started a lesson over all records, so it is started again to build the
    // block from the selected category.
    d0.engine.Start();
    EXPECT_EQ(d0.engine.Block().Size(), 2); // records 1 and 3
    Answer(true);
    EXPECT_EQ(view.blockStatistics, 0);
    Answer(true);
    // Four records of the other category are still unlearned, so unlike a fully learned dictionary
    // this one does get the block screen.
    EXPECT_EQ(view.blockStatistics, 1);
    EXPECT_EQ(d0.engine.State(), Engine::Finished);
    EXPECT_EQ(d0.stats.PrevBlock().lesson, 2);
}

TEST_F(LessonFixture, ZeroPointEntriesComeFirstInBlockOrder) {
    NewDoc().settings.prefs.randomOrder = 0;
    CZKDoc& d = Study(MakeDictionary(5));
    d.settings.prefs.levelSet.wordsInBlock = 3;
    d.engine.Start();
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) {
        shown.push_back(Current());
        Answer(true);
    }
    // Each record once in block order, then around again.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    // A record that falls back to 0 points comes before the others.
    d.engine.TakePoints();
    d.engine.TakePoints();
    // The six answers left the three records at 5 points each (2, then 2 + 3). Setting this one to
    // 0 makes it the only zero-point entry, so NextRecord() stays on it.
    d.db.record.workingPoints = 0;
    d.engine.StorePoints();
    const int zeroed = Current();
    d.engine.NextRecord(1);
    EXPECT_EQ(Current(), zeroed);
}

TEST_F(LessonFixture, RandomOrderInsideTheBlockUsesRandomUpTo) {
    NewDoc().settings.prefs.levelSet.exercises = {3, 3, 3, 4, 5, 6}; // no Card
    CZKDoc& d = Study(MakeDictionary(4, {}, {0, 2, 2, 2}));
    // No zero-point entry: random successor. RandomUpTo(4) = (r + 0) mod 5; the
    // step is that + 1 from the reference position.
    random = CSequenceRandom({1});
    ASSERT_EQ(Current(), 0);
    Answer(true);
    // The draw is 1, so RandomUpTo(4) gives 1 and the step is 2: from record 0 to record 2. With
    // random order off, the next step is 1.
    EXPECT_EQ(Current(), 2);
    d.settings.prefs.randomOrder = 0;
    Answer(true);
    EXPECT_EQ(Current(), 3);
}

TEST_F(LessonFixture, NotToStudyAppendsTheNextRecordOrFinishes) {
    CZKDoc& d0 = NewDoc();
    d0.settings.prefs.levelSet.wordsInBlock = 2;
    CZKDoc& d = Study(MakeDictionary(3));
    ASSERT_EQ(Current(), 0);
    d.engine.MarkNotToStudy();
    EXPECT_EQ(Points(0), 255);
    EXPECT_EQ(d.engine.BlockEntry(0), 1u);
    EXPECT_EQ(d.engine.BlockEntry(1), 2u); // appended
    EXPECT_EQ(d.engine.ActiveCount(), 2);
    // Record 1 has moved up to position 0, and the lesson goes on with position 1, where the
    // appended record now stands.
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(d.db.learnedCount, 1);

    d.engine.MarkNotToStudy(); // nothing left to append
    EXPECT_EQ(d.engine.ActiveCount(), 1);
    EXPECT_EQ(Current(), 1);
    d.engine.MarkNotToStudy(); // the last unlearned record
    EXPECT_EQ(d.engine.State(), Engine::Finished);
    EXPECT_EQ(d.db.learnedCount, 3);
}

TEST_F(LessonFixture, PrevWordInTheCardStepsBackAndTakesPoints) {
    CZKDoc& d = Study(MakeDictionary(4, {}, {2, 0, 0, 0}));
    // The position is moved by hand, so the record has to be read as well, or the working data
    // would still belong to the earlier one.
    d.db.currentRecord = 3;
    d.db.ReadRecord(3);
    d.engine.PreviousCardRecord();
    // Record 2 has 0 points (at most T1); the record on screen had 0 points, so it is shown.
    EXPECT_EQ(Current(), 2);
    d.db.currentRecord = 1;
    d.db.ReadRecord(1);
    d.engine.PreviousCardRecord();
    EXPECT_EQ(Points(0), 0); // 2 points (T1) less the 3 of a right answer
}

TEST_F(LessonFixture, ScoreAndPaneTexts) {
    CZKDoc& d = Study(MakeDictionary(1, {}, {7}));
    EXPECT_EQ(d.engine.State(), 3);
    // Level 3 runs from 5 to 10 points, so 7 points show as 7 - 5 = 2 out of 10 - 5 = 5.
    EXPECT_EQ(d.engine.ScoreText(), QStringLiteral("Score: 2/5"));
    EXPECT_EQ(d.engine.ExercisePaneText(), QStringLiteral(" 3: Select translation"));
    EXPECT_EQ(d.engine.ProgressText(), QStringLiteral("0%"));
}
