/*
 * Gives a right answer while writes to the dictionary fail, and checks that the showing, the
 * counters and the current record stay as they were until a later attempt succeeds. The same test
 * runs for six exercise kinds; AnswerRight and Taken hide how each one is answered and how it
 * shows that the answer was accepted. The test must set shown before it calls Taken.
 */
#include "mosaicexercise.h"
#include "posixstorageio.h"
#include "study/exercisefixture.h"

#include <QLineEdit>
#include <cerrno>

namespace {

constexpr int kCard = 1;
constexpr int kMosaic = 2;
constexpr int kSelectTranslation = 3;
constexpr int kGuessTranslation = 4;
constexpr int kWriting = 6;
constexpr int kSentence = 12;

// A disk that fills up on demand.
class CFullDiskIo : public CPosixStorageIo {
public:
    // Fails as a full disk does, with -1 and ENOSPC and not one byte written. Only this call is
    // replaced, so reading still works while full is set.
    ssize_t Pwrite(int fd, const void* data, size_t len, off_t pos) override {
        if (full) {
            errno = ENOSPC;
            return -1;
        }
        return CPosixStorageIo::Pwrite(fd, data, len, pos);
    }
    bool full = false;
};

} // namespace

class StoreFailure : public ExerciseFixture, public ::testing::WithParamInterface<int> {
protected:
    // The right answer of the showing, as the learner gives it; again, the
    // Mosaic's word is still picked.
    void AnswerRight(bool again = false) {
        switch (GetParam()) {
        case kCard:
            QTest::mouseClick(screen.get(), Qt::LeftButton, {}, screen->rect().center());
            break;
        case kMosaic: {
            auto* mosaic = dynamic_cast<CMosaicExercise*>(screen->CurrentExercise());
            ASSERT_NE(mosaic, nullptr);
            if (!again)
                QTest::mouseClick(screen.get(), Qt::LeftButton, {}, mosaic->WordCell(0).center());
            QTest::mouseClick(screen.get(), Qt::LeftButton, {},
                              mosaic->TranslationCell(0).center());
            break;
        }
        case kSelectTranslation:
            TapOption(Choice()->CorrectPosition());
            break;
        case kGuessTranslation:
            Press(CExerciseHost::Recalled);
            break;
        case kWriting:
            // The record's own word is typed, so the comparison that follows can fail only in
            // storing the points.
            screen->Edit()->setText(doc->db.record.field1);
            Press(CExerciseHost::Forgot);
            break;
        case kSentence: // one-word sentences: the pieces are in order
            Press(CExerciseHost::Forgot);
            break;
        }
    }
    // Most kinds move to another record once an answer is accepted. The Mosaic stays until its
    // pairs are done, so its first pair is asked instead; if the exercise is no longer a Mosaic,
    // it has moved on and the answer was taken.
    bool Taken() {
        if (GetParam() != kMosaic)
            return Current() != shown;
        auto* mosaic = dynamic_cast<CMosaicExercise*>(screen->CurrentExercise());
        return mosaic == nullptr || mosaic->PairMatched(0);
    }
    CFullDiskIo io;
    int shown = -1;
};

TEST_P(StoreFailure, AnAnswerWhosePointsCannotBeWrittenIsNotTaken) {
    CZKDoc& d = Open(Write(Plain(6, 4)), GetParam(), [this](CZKDoc& doc) {
        doc.settings.prefs.levelSet.thresholds = {10, 12, 14, 16, 18, 20};
        doc.db.SetStorageIo(&io);
    });
    Shot();
    shown = Current();
    io.full = true;
    AnswerRight();
    EXPECT_FALSE(Taken()) << "the showing stays";
    EXPECT_EQ(Current(), shown);
    EXPECT_EQ(d.engine.State(), GetParam());
    EXPECT_EQ(Right() + Wrong(), 0) << "nothing counted";

    // Once the disk has room, answering again stores and moves on.
    io.full = false;
    Shot();
    AnswerRight(true);
    EXPECT_TRUE(Taken());
    // The failed attempt did not use up the showing's first answer, so this one counts as right.
    EXPECT_EQ(Right(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreFailure,
                         ::testing::Values(kCard, kMosaic, kSelectTranslation, kGuessTranslation,
                                           kWriting, kSentence));
