/*
 * Checks picture placement at two levels. The PictureLayout tests hand plain rectangles to
 * CPictureLayout and compare exact results, while the PictureTest tests write a dictionary with
 * its picture pack, open it through the fixture and look for strong red or blue in a shot of the
 * screen. The pictures are made in memory and pass through JPEG, so colours are judged by
 * thresholds and not by equality. The last test uses the built sample dictionary and is skipped
 * where its sound or picture files are absent.
 */
#include "dictcontext.h"
#include "dictdatabase.h"
#include "jpegdecoder.h"
#include "picturelayout.h"
#include "picturepack.h"
#include "soundkey.h"
#include "study/exercisefixture.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>

// Pictures of the picture pack beside the exercise: where they go, how they
// are placed, and what happens when one cannot be shown.

namespace {

// Kinds that treat pictures unlike the rest: the Mosaic looks none up, and the two writing kinds
// give a picture no room in portrait.
constexpr int kMosaic = 2;
constexpr int kWriting = 6;
constexpr int kAudioWriting = 11;

QByteArray Jpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

// A picture of one colour.
QByteArray Solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return Jpeg(image);
}

// The thresholds allow for what compression does to a colour: (254, 0, 0) is red, a blend with
// white such as (255, 128, 128) is not.
bool IsRed(QRgb p) {
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}
bool IsBlue(QRgb p) {
    return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60;
}

// Pixels of rect that are red.
int RedPixels(const QImage& image, const QRect& rect) {
    // QRect's bottom and right are the last row and column inside it, hence <= in both loops; an
    // empty rect counts 0.
    int red = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            red += IsRed(image.pixel(x, y));
    return red;
}

} // namespace

class PictureTest : public ExerciseFixture {
protected:
    // words.pdb with records w0..w3 and a picture pack holding data for each
    // word (the 3 skipped bytes, then the file).
    QString WriteWithPictures(const QByteArray& picture, int records = 4) {
        // The pack shares the dictionary's base name and its keys are the words in capitals, W0
        // for w0; the tests rely on both to have pictures found. With records = 2 only W0 and W1
        // get an entry.
        const QString path = Write(Plain(records));
        CSoundPack pack;
        EXPECT_EQ(pack.Create(Path("words.img")), CSoundPack::Status::Ok);
        for (int i = 0; i < records; ++i)
            EXPECT_EQ(pack.Append(QStringLiteral("W%1").arg(i).toLatin1(),
                                  QByteArray("\x01\x02\x03") + picture),
                      CSoundPack::Status::Ok);
        return path;
    }
};

TEST(PictureLayout, ThePictureTakesTheTopThirdOrOnLandscapeTheLeftHalf) {
    const QRect client(0, 0, 240, 321);
    for (int state = 1; state <= 12; ++state) {
        SCOPED_TRACE(state);
        const CPictureLayout::Split portrait = CPictureLayout::Divide(client, 96, 96, state);
        if (state == kWriting || state == kAudioWriting) {
            EXPECT_TRUE(portrait.picture.isEmpty());
            EXPECT_EQ(portrait.exercise, client);
        } else {
            EXPECT_EQ(portrait.picture, QRect(0, 0, 240, 107));
            EXPECT_EQ(portrait.exercise, QRect(0, 107, 240, 214));
        }
        // More dots per inch across than down: the left half, in every exercise.
        const CPictureLayout::Split landscape = CPictureLayout::Divide(client, 192, 96, state);
        // Half of 240 is 120, over the full height; kinds 6 and 11, which had no picture in
        // portrait, get one here.
        EXPECT_EQ(landscape.picture, QRect(0, 0, 120, 321));
        EXPECT_EQ(landscape.exercise, QRect(120, 0, 120, 321));
    }
}

TEST(PictureLayout, PicturesAreCentredWhereSmallerAndAnchoredWhereLarger) {
    const QRect area(10, 20, 103, 52); // room 100 x 50
    // Each axis is placed by itself: 400 x 20 starts at the left edge, yet y = 20 + (50 - 20) / 2
    // = 35 centres it down. Stretching takes the smaller of the two ratios, so 20 x 20 grows by
    // 2.5 to 50 x 50 at x = 10 + (100 - 50) / 2 = 35, and 1000 x 100 shrinks to 100 x 10.
    const struct {
        QSize image;
        bool stretch;
        QRect placed;
    } cases[] = {
        {{40, 20}, false, {40, 35, 40, 20}},     // centred both ways
        {{400, 20}, false, {10, 35, 400, 20}},   // wider: from the left edge
        {{40, 200}, false, {40, 20, 40, 200}},   // taller: from the top edge
        {{400, 300}, false, {10, 20, 400, 300}}, // larger: the top-left corner
        {{40, 20}, true, {10, 20, 100, 50}},     // stretched, same proportions
        {{20, 20}, true, {35, 20, 50, 50}},      // stretched, centred across
        {{1000, 100}, true, {10, 40, 100, 10}},  // shrunk, centred down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.image.width() << "x" << c.image.height() << " " << c.stretch);
        EXPECT_EQ(CPictureLayout::Place(area, c.image, c.stretch), c.placed);
    }
    EXPECT_EQ(CPictureLayout::Usable(area), QRect(10, 20, 100, 50));
}

TEST_F(PictureTest, EveryExerciseButTheMosaicShowsThePictureInTheTopThird) {
    const QString path = WriteWithPictures(Solid({60, 30}, Qt::red));
    for (int kind = 1; kind <= 12; ++kind) {
        SCOPED_TRACE(kind);
        CZKDoc& d = Open(path, kind);
        const QImage shot = Shot();
        const QRect top(0, 0, shot.width(), shot.height() / 3);
        // The exercise gets the remainder of the division: 320 rows split into 106 and 214, with
        // none left between.
        const QRect rest(0, shot.height() / 3, shot.width(), shot.height() - shot.height() / 3);
        if (kind == kMosaic) {
            // The Mosaic never looks a picture up.
            EXPECT_FALSE(d.engine.Flags().pictureFound);
            EXPECT_TRUE(screen->Areas().picture.isEmpty());
            EXPECT_EQ(RedPixels(shot, shot.rect()), 0);
            continue;
        }
        // Found means only that the pack has a picture for the word; the writing kinds find theirs
        // too and still leave it undrawn.
        EXPECT_TRUE(d.engine.Flags().pictureFound);
        if (kind == kWriting || kind == kAudioWriting) {
            EXPECT_TRUE(screen->Areas().picture.isEmpty());
            EXPECT_EQ(RedPixels(shot, shot.rect()), 0);
            continue;
        }
        // The part of 240 x 106 has room for 237 x 104, so 60 x 30 grows to 208 x 104. That is
        // 21632 red pixels, well over the 12720 that make up half the part.
        EXPECT_EQ(screen->Areas().exercise, rest);
        // Stretched by default: the picture fills the height of its part.
        EXPECT_GT(RedPixels(shot, top), top.width() * top.height() / 2);
        EXPECT_EQ(RedPixels(shot, rest), 0);
    }
    EXPECT_TRUE(prompter.Messages().isEmpty()) << prompter.Messages().join(u'\n').toStdString();
}

TEST_F(PictureTest, LargePictureAtItsOwnSizeIsClippedFromTheTopLeftCorner) {
    // Blue in the top-left 50 x 50, red elsewhere: far larger than its part.
    QImage image(1000, 800, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The painter is a temporary, so it has finished with the image at the semicolon, before Jpeg
    // reads it.
    QPainter(&image).fillRect(0, 0, 50, 50, Qt::blue);
    const QString path = WriteWithPictures(Jpeg(image));
    Open(path, 1, [](CZKDoc& d) { d.settings.fitPictures = 0; });
    const QImage shot = Shot();
    const QRect area = screen->Areas().picture;
    ASSERT_EQ(area, QRect(0, 0, 240, 106));
    // Centring 1000 x 800 would put red here. Points 44 and 60 keep away from the colour edge at
    // 50, where compression blends blue and red.
    EXPECT_TRUE(IsBlue(shot.pixel(5, 5)));
    EXPECT_TRUE(IsBlue(shot.pixel(44, 44)));
    EXPECT_TRUE(IsRed(shot.pixel(60, 60)));
    // The last pixel of the room, which has columns 0 to 236 and rows 0 to 103.
    EXPECT_TRUE(IsRed(shot.pixel(236, 103)));
    // Clipped to the room: 3 pixels short of the right edge, 2 of the bottom.
    EXPECT_FALSE(IsRed(shot.pixel(238, 50)));
    EXPECT_FALSE(IsRed(shot.pixel(100, 104)));
    EXPECT_EQ(RedPixels(shot, QRect(0, 106, 240, 214)), 0);
}

TEST_F(PictureTest, SmallPictureIsCentredOrStretchedAsTheSettingSays) {
    const QString path = WriteWithPictures(Solid({24, 16}, Qt::red));
    Open(path, 1, [](CZKDoc& d) { d.settings.fitPictures = 0; });
    QImage shot = Shot();
    // Room 237 x 104: the picture at (106, 44).
    EXPECT_EQ(RedPixels(shot, QRect(0, 0, 240, 106)), 24 * 16);
    // With halves rounded down, x = (237 - 24) / 2 = 106 and y = (104 - 16) / 2 = 44, so red
    // covers columns 106 to 129 and rows 44 to 59.
    EXPECT_TRUE(IsRed(shot.pixel(106, 44)) && IsRed(shot.pixel(129, 59)));
    EXPECT_FALSE(IsRed(shot.pixel(105, 44)) || IsRed(shot.pixel(130, 59)));

    // Stretched: 156 x 104 at (40, 0), keeping its proportions, centred across.
    Open(path, 1);
    shot = Shot();
    // The height sets the scale: 104 / 16 = 6.5, and 24 x 6.5 = 156 fills columns 40 to 195. The
    // samples stay off the outermost pixels, which scaling may blur.
    EXPECT_TRUE(IsRed(shot.pixel(41, 1)) && IsRed(shot.pixel(194, 102)));
    EXPECT_FALSE(IsRed(shot.pixel(38, 50)) || IsRed(shot.pixel(200, 50)));
}

TEST_F(PictureTest, WithoutAPictureOrWithPicturesOffTheExerciseTakesTheWholeView) {
    const QString path = WriteWithPictures(Solid({60, 30}, Qt::red), 2);
    // Records w2, w3 have no entry.
    CDictBuilder builder(QStringLiteral("Words"), 0, 3, 4, clock);
    for (int i = 2; i < 4; ++i)
        builder.AddRecord(QStringLiteral("w%1").arg(i), QString(), QStringLiteral("t%1").arg(i), 0,
                          0);
    QString error;
    // Replaces the dictionary just made at path but leaves words.img, which has entries for W0 and
    // W1 alone.
    ASSERT_TRUE(builder.Write(path, &error));
    CZKDoc& d = Open(path, 1);
    EXPECT_FALSE(d.engine.Flags().pictureFound);
    EXPECT_EQ(screen->Areas().exercise, screen->rect());
    EXPECT_EQ(RedPixels(Shot(), screen->rect()), 0);

    // Brings back w0 and w1, so the picture is found again and only the setting keeps it from
    // taking room.
    WriteWithPictures(Solid({60, 30}, Qt::red), 2);
    CZKDoc& shown = Open(path, 1, [](CZKDoc& doc) { doc.settings.showPictures = 0; });
    EXPECT_TRUE(shown.engine.Flags().pictureFound);
    EXPECT_EQ(screen->Areas().exercise, screen->rect());
    EXPECT_EQ(RedPixels(Shot(), screen->rect()), 0);
}

TEST_F(PictureTest, PictureThatCannotBeShownLeavesItsPartBlankAndIsToldOnce) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray huge = Jpeg(image);
    // The frame header declares 20000 x 20000.
    for (qsizetype i = 2; i + 9 < huge.size(); ++i)
        if (uint8_t(huge[i]) == 0xFF && uint8_t(huge[i + 1]) == 0xC0) {
            // After the two marker bytes come a 2-byte length and a precision byte, then the
            // height at i + 5 and the width at i + 7, high byte first. 20000 is 0x4E20, so each
            // gets 0x4E and 0x20. The loop's bound keeps i + 8 inside the array.
            huge[i + 5] = huge[i + 7] = char(20000 >> 8);
            huge[i + 6] = huge[i + 8] = char(20000 & 0xFF);
            break;
        }
    const struct {
        const char* name;
        QByteArray picture;
        const char* reason;
    } cases[] = {
        {"not a JPEG", QByteArray("GIF89a, not a JPEG"), "damaged or is not a JPEG"},
        {"cut", Jpeg(image).left(40), "damaged or is not a JPEG"},
        {"huge", huge, "more pixels than Zorvik shows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.Clear();
        const QString path = WriteWithPictures(c.picture);
        CZKDoc& d = Open(path, 3);
        EXPECT_TRUE(d.engine.Flags().pictureFound);
        // Painted twice before the messages are counted, so one message for each paint would show
        // up as 2.
        Shot();
        Shot();
        QApplication::processEvents();
        ASSERT_EQ(prompter.Messages().size(), 1);
        const QString message = prompter.Messages().first();
        EXPECT_TRUE(message.contains(
            QStringLiteral("The picture of \"%1\" cannot be shown").arg(d.db.record.field1)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(Path("words.img"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.reason))) << message.toStdString();
        // The part stays blank and the exercise keeps the rest.
        EXPECT_EQ(RedPixels(Shot(), screen->rect()), 0);
        // A picture that fails to decode still keeps its room, as the split does not wait for the
        // decoder.
        EXPECT_EQ(screen->Areas().exercise.top(), screen->height() / 3);
        QApplication::processEvents();
        EXPECT_EQ(prompter.Messages().size(), 1);
    }
}

// The sample dictionary as the build makes it: spoken by espeak-ng and drawn
// from the emoji font when those are installed.
TEST_F(PictureTest, SampleDictionarySpeaksItsWordsAndShowsTheirPictures) {
    const QString sample = QStringLiteral(ZORVIK_SAMPLE_DIR);
    const QStringList companions = {QStringLiteral("english-german.snd"),
                                    QStringLiteral("english-german.sn2"),
                                    QStringLiteral("english-german.img")};
    // The .pdb is not in this list: missing sounds or pictures skip the test, but a missing
    // dictionary fails the copy below.
    for (const QString& name : companions)
        if (!QFileInfo::exists(sample + u'/' + name))
            GTEST_SKIP() << "built without espeak-ng or the emoji font: no " << name.toStdString();
    for (const QString& name : companions + QStringList{QStringLiteral("english-german.pdb")})
        ASSERT_TRUE(QFile::copy(sample + u'/' + name, dir.filePath(name)));
    const QString path = Path("english-german.pdb");

    // At least 20 records have a picture, and every picture decodes.
    {
        // This database is destroyed at the end of the block, before the fixture opens the same
        // file.
        CDictContext context;
        CDictDatabase db(context);
        ASSERT_TRUE(db.Open(path, CDictDatabase::OpenMode::ReadOnly));
        int pictures = 0;
        for (int i = 0; i < db.RecordCount(); ++i) {
            ASSERT_TRUE(db.ReadRecord(i));
            CPictureLookupState state;
            if (!CPicturePack::Lookup(Path("english-german.img"), db.record.field1,
                                      context.fields[0], i, state))
                continue;
            QByteArray jpeg;
            ASSERT_EQ(CPicturePack::ReadPicture(Path("english-german.img"), state, &jpeg),
                      CPicturePack::Status::Ok);
            CJpegDecoder::Image image;
            EXPECT_EQ(CJpegDecoder::Decode(jpeg, &image), CJpegDecoder::Status::Ok)
                << db.record.field1.toStdString();
            // Counts stored pictures, even one whose decoding failed, which is reported above with
            // its word.
            ++pictures;
        }
        EXPECT_GE(pictures, 20);
    }

    // The Audio test plays the record's spoken word and shows its picture.
    CZKDoc& d = Open(path, 8);
    const QImage shot = Shot();
    ASSERT_FALSE(player.Requests().isEmpty());
    const QByteArray clip = player.Requests().first().clip;
    EXPECT_TRUE(clip.startsWith("RIFF") && clip.mid(8, 4) == "WAVE");
    CSoundPack pack;
    ASSERT_EQ(pack.Open(Path("english-german.snd"), false), CSoundPack::Status::Ok);
    CSoundPack::Entry entry;
    // The key is built from the current record's own word and number, so equal bytes show that the
    // player got this record's clip unchanged.
    ASSERT_EQ(
        pack.Find(CSoundKey::Of(d.db.record.field1, d.dict.fields[0], d.db.currentRecord), &entry),
        CSoundPack::Status::Ok);
    QByteArray stored;
    ASSERT_EQ(pack.ReadClip(entry, &stored), CSoundPack::Status::Ok);
    EXPECT_EQ(clip, stored);
    const QRect picture = screen->Areas().picture;
    ASSERT_FALSE(picture.isEmpty()) << d.db.record.field1.toStdString();
    // Red and blue are equal in white, grey and black, so a difference above 60 picks out colour
    // and passes over a plain background; pure green is not counted either.
    int coloured = 0;
    for (int y = picture.top(); y <= picture.bottom(); ++y)
        for (int x = picture.left(); x <= picture.right(); ++x)
            coloured += qAbs(qRed(shot.pixel(x, y)) - qBlue(shot.pixel(x, y))) > 60;
    EXPECT_GT(coloured, 100);
}
