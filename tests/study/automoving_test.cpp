#include "automoving.h"
#include "dictbuilder.h"
#include "soundpack.h"
#include "study/exercisefixture.h"

#include <QBuffer>

// The hands-free card cycle on the study view, its one-second timer driven by
// hand: the order of the cards, the two halves of modes 1 and 2, a category
// cycle, pausing, stopping, and the record's picture on a card.

namespace {

struct CCycle {
    uint8_t mode = 0;
    uint8_t delay = 2;
    uint32_t from = 0;
    uint32_t to = 4;
    uint8_t category = 0;
    uint8_t random = 0;
    uint8_t notStudied = 0;
};

} // namespace

class AutomovingTest : public ExerciseFixture {
protected:
    CZKDoc& StartCycle(const QString& path, const CCycle& c) {
        CZKDoc& d = Open(path, 1);
        CSettings& s = d.settings;
        s.cycleMode = c.mode;
        s.cycleDelay = c.delay;
        s.cycleFrom = c.from;
        s.cycleTo = c.to;
        s.cycleCategory = c.category;
        s.cycleRandom = c.random;
        s.cycleNotStudied = c.notStudied;
        EXPECT_TRUE(d.automoving.Start());
        EXPECT_EQ(d.engine.State(), CLessonEngine::Automoving);
        EXPECT_TRUE(screen->AutomovingTimerRunning());
        return d;
    }

    QString WriteCategories(const std::vector<int>& categories) {
        CDictBuilder builder(QStringLiteral("Words"), 0, 3, 4, clock);
        for (size_t i = 0; i < categories.size(); ++i)
            builder.AddRecord(QStringLiteral("w%1").arg(i), QString(), QStringLiteral("t%1").arg(i),
                              uint8_t(categories[i]), 0);
        builder.SetCategoryNames({QStringLiteral("one"), QStringLiteral("two")});
        const QString path = Path("words.pdb");
        QString error;
        EXPECT_TRUE(builder.Write(path, &error)) << error.toStdString();
        return path;
    }

    static QRect TopHalf(const QImage& image) {
        return QRect(0, 0, image.width(), image.height() / 2 - 10);
    }
    static QRect LowerHalf(const QImage& image) {
        return QRect(0, image.height() / 2 + 10, image.width(), image.height() / 2 - 20);
    }
};

TEST_F(AutomovingTest, TheRangeIsShownInOrderFromItsFirstRecordAndWraps) {
    CZKDoc& d = StartCycle(Write(Plain(8)), {.mode = 0, .delay = 2, .from = 0, .to = 4});
    const std::vector<int> points = {d.db.GetPoints(0), d.db.GetPoints(1)};
    EXPECT_EQ(Current(), 0); // the cycle starts at the range's last record and wraps
    std::vector<int> seen;
    for (int second = 0; second < 12; ++second) {
        seen.push_back(Current());
        screen->AutomovingTick();
    }
    // Two seconds per record: 0 0 1 1 2 2 3 3 4 4 0 0.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 0, 0}));
    // Nothing is judged or written.
    EXPECT_EQ(d.db.GetPoints(0), points[0]);
    EXPECT_EQ(d.db.GetPoints(1), points[1]);
    EXPECT_EQ(d.stats.General().lesson, 0);

    // A range further in: 3..5 (0-based 2..4) begins with its first record.
    CZKDoc& e = StartCycle(Write(Plain(8)), {.mode = 0, .delay = 1, .from = 2, .to = 4});
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        order.push_back(Current());
        screen->AutomovingTick();
    }
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 2}));
    EXPECT_EQ(e.automoving.ScoreText(), QStringLiteral("(3,5)"));
}

TEST_F(AutomovingTest, ModesOneAndTwoShowTheSecondPartAtHalfTime) {
    for (const uint8_t mode : {uint8_t(1), uint8_t(2)}) {
        SCOPED_TRACE(int(mode));
        player.Clear();
        CZKDoc& d = StartCycle(Write(Plain(3), {QStringLiteral("w0"), QStringLiteral("w1")}),
                               {.mode = mode, .delay = 3, .from = 0, .to = 2});
        d.settings.prefs.useSoundPack = true;
        const QImage first = Shot();
        EXPECT_GT(InkWidth(first, TopHalf(first)), 0);
        EXPECT_EQ(InkWidth(first, LowerHalf(first)), 0); // the second part waits
        screen->AutomovingTick();
        screen->AutomovingTick();
        EXPECT_EQ(Shot(), first);
        const qsizetype played = player.Requests().size();
        screen->AutomovingTick(); // half time: 3 seconds
        const QImage second = Shot();
        EXPECT_EQ(Current(), 0);
        EXPECT_GT(InkWidth(second, LowerHalf(second)), 0);
        // The top half keeps what it showed.
        EXPECT_EQ(second.copy(TopHalf(second)), first.copy(TopHalf(first)));
        if (mode == 2) {
            // The word is spoken when it appears.
            ASSERT_EQ(player.Requests().size(), played + 1);
            EXPECT_EQ(player.Requests().last().clip, QByteArray("RIFF-clip-w0"));
        } else {
            EXPECT_EQ(player.Requests().size(), played); // no translation pack
        }
        screen->AutomovingTick();
        screen->AutomovingTick();
        EXPECT_EQ(Current(), 0);
        screen->AutomovingTick(); // 6 seconds: the next card
        EXPECT_EQ(Current(), 1);
        const QImage next = Shot();
        EXPECT_EQ(InkWidth(next, LowerHalf(next)), 0);
    }
}

TEST_F(AutomovingTest, ModeZeroShowsTheWholeCardAtOnce) {
    StartCycle(Write(Plain(3)), {.mode = 0, .delay = 2, .from = 0, .to = 2});
    const QImage card = Shot();
    EXPECT_GT(InkWidth(card, TopHalf(card)), 0);
    EXPECT_GT(InkWidth(card, LowerHalf(card)), 0);
}

TEST_F(AutomovingTest, ACategoryCyclesOverItsRecordsInTheWholeDictionary) {
    // Records 1, 4 and 7 are of category 2, the others of 1 or none. The
    // cycle steps from the range's last record (the dictionary's here).
    CZKDoc& d = StartCycle(WriteCategories({0, 2, 1, 0, 2, 1, 0, 2, 0}),
                           {.mode = 0, .delay = 1, .from = 0, .to = 8, .category = 2});
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        order.push_back(Current());
        screen->AutomovingTick();
    }
    EXPECT_EQ(order, (std::vector<int>{1, 4, 7, 1, 4}));
    EXPECT_EQ(d.automoving.ScoreText(), QStringLiteral("two"));
    EXPECT_EQ(d.automoving.ProgressText(), QStringLiteral("8"));
}

TEST_F(AutomovingTest, OnlyNotStudiedWordsSkipsLearnedOnesAndRepeatsTheLastLeft) {
    std::vector<CTestRecord> records = Plain(5);
    records[1].points = 255;
    records[2].points = 30; // above the last threshold (25)
    StartCycle(Write(records), {.mode = 0, .delay = 1, .from = 0, .to = 3, .notStudied = 1});
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        order.push_back(Current());
        screen->AutomovingTick();
    }
    EXPECT_EQ(order, (std::vector<int>{0, 3, 0, 3}));

    // Every record of the range learned: the same one again and again.
    std::vector<CTestRecord> learned = Plain(5, 255);
    learned[4].points = 0; // outside the range
    StartCycle(Write(learned), {.mode = 0, .delay = 1, .from = 0, .to = 3, .notStudied = 1});
    const int first = Current();
    for (int i = 0; i < 5; ++i) {
        screen->AutomovingTick();
        EXPECT_EQ(Current(), first);
    }
}

TEST_F(AutomovingTest, RandomStepsStayInTheRangeAndMoveOn) {
    random = CSequenceRandom{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 21}};
    StartCycle(Write(Plain(12)), {.mode = 0, .delay = 1, .from = 3, .to = 7, .random = 1});
    int previous = Current();
    for (int i = 0; i < 20; ++i) {
        screen->AutomovingTick();
        EXPECT_GE(Current(), 3);
        EXPECT_LE(Current(), 7);
        EXPECT_NE(Current(), previous);
        previous = Current();
    }
}

TEST_F(AutomovingTest, PauseHoldsTheCardAndStopGoesBackToTheLesson) {
    CZKDoc& d = Open(Write(Plain(6)), 1);
    d.db.currentRecord = 4;
    d.db.ReadRecord(4);
    d.settings.cycleFrom = 0;
    d.settings.cycleTo = 2;
    d.settings.cycleDelay = 1;
    d.settings.cycleMode = 0;
    ASSERT_TRUE(d.automoving.Start());
    EXPECT_EQ(Current(), 0);
    d.automoving.SetPaused(true);
    for (int i = 0; i < 5; ++i)
        screen->AutomovingTick();
    EXPECT_EQ(Current(), 0);
    EXPECT_TRUE(screen->AutomovingTimerRunning()); // the timer keeps running while paused
    d.automoving.SetPaused(false);
    screen->AutomovingTick();
    EXPECT_EQ(Current(), 1);

    d.automoving.Stop();
    EXPECT_NE(d.engine.State(), CLessonEngine::Automoving);
    EXPECT_FALSE(screen->AutomovingTimerRunning());
    EXPECT_EQ(d.engine.State(), 1);
    // The lesson goes on with the record current before the cycle.
    EXPECT_EQ(Current(), 4);
    EXPECT_EQ(d.db.record.field1, QStringLiteral("w4"));
}

TEST_F(AutomovingTest, ATickInAnotherStateStopsTheTimer) {
    CZKDoc& d = StartCycle(Write(Plain(3)), {.mode = 0, .delay = 5, .from = 0, .to = 2});
    d.engine.SetState(1);
    screen->AutomovingTick();
    EXPECT_FALSE(screen->AutomovingTimerRunning());
}

TEST_F(AutomovingTest, ACardShowsTheRecordsPictureFittedIntoTheTopThird) {
    const QString path = Write(Plain(3));
    QImage red(QSize(600, 40), QImage::Format_RGB32); // wider than the view
    red.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "JPEG", 95);
    CSoundPack pack;
    ASSERT_EQ(pack.Create(Path("words.img")), CSoundPack::Status::Ok);
    ASSERT_EQ(pack.Append("W1", QByteArray("\x01\x02\x03") + jpeg), CSoundPack::Status::Ok);

    CZKDoc& d = StartCycle(path, {.mode = 0, .delay = 1, .from = 0, .to = 2});
    d.settings.fitPictures = 0; // the cycle fits its pictures all the same
    EXPECT_EQ(Current(), 0);
    const QImage without = Shot();
    auto redIn = [](const QImage& image, const QRect& rect) {
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                n += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
            }
        return n;
    };
    EXPECT_EQ(redIn(without, without.rect()), 0);
    screen->AutomovingTick();
    ASSERT_EQ(Current(), 1);
    const QImage with = Shot();
    const QRect third(0, 0, with.width(), with.height() / 3);
    // Fitted: the whole width of the picture is inside the view.
    EXPECT_GT(redIn(with, third), 0);
    EXPECT_GT(redIn(with, QRect(with.width() - 20, 0, 15, with.height() / 3)), 0);
    EXPECT_EQ(redIn(with, QRect(0, with.height() / 3 + 2, with.width(), with.height() / 2)), 0);
    // The card moves below the picture: its word is drawn in the lower two thirds.
    EXPECT_GT(InkWidth(with, QRect(0, with.height() / 3 + 4, with.width(), with.height() / 3)), 0);
}
