#pragma once

// A real study view over a dictionary in a temporary folder, with scripted
// services and a sound player that records what is played.

#include "choiceexercise.h"
#include "guessexercise.h"
#include "recordingsoundplayer.h"
#include "soundpack.h"
#include "study/lessonfixture.h"
#include "zkview.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <functional>

// Records every clip and lets a test look at the screen when one is played
// (the feedback after a right answer is the word's sound).
class CHookedSoundPlayer : public CRecordingSoundPlayer {
public:
    bool PlayMemory(const QByteArray& clip, unsigned flags) override {
        CRecordingSoundPlayer::PlayMemory(clip, flags);
        if (onPlay)
            onPlay();
        return true;
    }
    std::function<void()> onPlay;
};

struct CTestRecord {
    QString word;
    QString phonetics;
    QString translation;
    int points = 0;
};

class ExerciseFixture : public LessonFixture {
protected:
    void TearDown() override {
        player.onPlay = nullptr;
        screen.reset();
        doc.reset();
    }

    // Writes words.pdb with the records, and a word sound pack holding a clip
    // for each of the words given.
    QString Write(const std::vector<CTestRecord>& records, const QStringList& sounds = {}) {
        CDictBuilder builder(QStringLiteral("Words"), 0, 3, 4, clock);
        for (const CTestRecord& r : records)
            builder.AddRecord(r.word, r.phonetics, r.translation, 0, uint8_t(r.points));
        const QString path = Path("words.pdb");
        QString error;
        EXPECT_TRUE(builder.Write(path, &error)) << error.toStdString();
        if (!sounds.isEmpty()) {
            CSoundPack pack;
            EXPECT_EQ(pack.Create(Path("words.snd")), CSoundPack::Status::Ok);
            for (const QString& word : sounds)
                EXPECT_EQ(pack.Append(word.toUpper().toLatin1(),
                                      QByteArray("RIFF-clip-") + word.toLatin1()),
                          CSoundPack::Status::Ok);
        }
        return path;
    }

    // n records w0/t0, w1/t1, ...
    static std::vector<CTestRecord> Plain(int n, int points = 0) {
        std::vector<CTestRecord> records;
        for (int i = 0; i < n; ++i)
            records.push_back(
                {QStringLiteral("w%1").arg(i), QString(), QStringLiteral("t%1").arg(i), points});
        return records;
    }

    // A document whose every level runs the exercise kind, with no pause after
    // an answer; prepare() may change it before the dictionary opens. The
    // first showing begins as the dictionary opens; unless it may move the
    // lesson on at once, it is of the kind.
    CZKDoc& Open(const QString& path, int kind,
                 const std::function<void(CZKDoc&)>& prepare = nullptr, bool showsKind = true) {
        screen.reset();
        doc.reset();
        // Every document starts with empty statistics.
        QFile::remove(QDir(Path("data")).filePath(CStatisticsLog::kFileName));
        registry = std::make_unique<CRegistry>(Path("registry.reg"));
        registry->Load();
        doc = std::make_unique<CZKDoc>(CZKDoc::Services{*registry, prompter, clock, random, &player,
                                                        strings, Path("data"), &chooser});
        CZKDoc& d = *doc;
        d.settings.prefs.levelSet.exercises.fill(uint8_t(kind));
        d.settings.prefs.pauseAfterAnswer = 0;
        if (prepare)
            prepare(d);
        screen = std::make_unique<CZKView>(d);
        screen->resize(viewSize);
        screen->show();
        EXPECT_TRUE(d.OpenDictionary(path));
        if (!showsKind)
            return d;
        EXPECT_EQ(d.engine.State(), kind);
        return d;
    }

    QImage Shot() { return screen->Render(); }

    CChoiceExercise* Choice() { return dynamic_cast<CChoiceExercise*>(screen->CurrentExercise()); }
    CGuessExercise* Guess() { return dynamic_cast<CGuessExercise*>(screen->CurrentExercise()); }

    // The option showing text, -1 when none does.
    int Option(const QString& text) {
        for (int i = 0; i < Choice()->OptionCount(); ++i)
            if (Choice()->OptionText(i) == text)
                return i;
        return -1;
    }
    void TapOption(int i) {
        ASSERT_GE(i, 0);
        QTest::mouseClick(screen.get(), Qt::LeftButton, {}, Choice()->OptionBand(i).center());
    }
    void Press(int id) { QTest::mouseClick(screen->Button(id), Qt::LeftButton); }

    int Right() const { return doc->stats.General().lesson - doc->stats.General().error; }
    int Wrong() const { return doc->stats.General().error; }

    QSize viewSize{240, 320};
    CHookedSoundPlayer player;
    std::unique_ptr<CZKView> screen;
};

// Width of the span of columns in rect where something is drawn over the
// colour of its top-left pixel: a measure of how long the text shown there is.
inline int InkWidth(const QImage& image, const QRect& rect) {
    const QRgb background = image.pixel(rect.topLeft());
    int first = -1;
    int last = -1;
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            if (qAbs(qGray(image.pixel(x, y)) - qGray(background)) > 96) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

// Pixels of rect that differ between two images.
inline int Changed(const QImage& a, const QImage& b, const QRect& rect) {
    int changed = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y);
    return changed;
}

// Share of the pixels of rect that are dark.
inline double DarkShare(const QImage& image, const QRect& rect) {
    int dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 64;
    return double(dark) / double(rect.width() * rect.height());
}
