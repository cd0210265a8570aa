#include "jpegdecoder.h"
#include "testjpegs.h"

#include <gtest/gtest.h>

using testjpegs::Encode;
using testjpegs::Kind;

namespace {

// The pixel at (x, y) as red, green, blue.
std::array<int, 3> Pixel(const CJpegDecoder::Image& image, int x, int y) {
    const auto* p = reinterpret_cast<const uint8_t*>(image.rgb.constData()) +
                    qsizetype(y) * image.Stride() + x * 3;
    return {p[0], p[1], p[2]};
}

void ExpectNear(std::array<int, 3> got, std::array<int, 3> want, int tolerance) {
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[c], want[c], tolerance) << "channel " << c;
}

} // namespace

TEST(JpegDecoder, EveryKindOfFileBecomesRgbRowsTopFirst) {
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {{"baseline", Kind::Baseline},
                 {"progressive", Kind::Progressive},
                 {"gray", Kind::Gray},
                 {"cmyk", Kind::Cmyk}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray jpeg = Encode(64, 32, c.kind);
        int width = 0, height = 0;
        ASSERT_EQ(CJpegDecoder::ReadSize(jpeg, &width, &height), CJpegDecoder::Status::Ok);
        EXPECT_EQ(width, 64);
        EXPECT_EQ(height, 32);
        CJpegDecoder::Image image;
        ASSERT_EQ(CJpegDecoder::Decode(jpeg, &image), CJpegDecoder::Status::Ok);
        ASSERT_EQ(image.width, 64);
        ASSERT_EQ(image.height, 32);
        ASSERT_EQ(image.rgb.size(), 64 * 32 * 3);
        // Red grows to the right, green downwards.
        const bool gray = c.kind == Kind::Gray;
        ExpectNear(Pixel(image, 2, 2), gray ? std::array{8, 8, 8} : std::array{8, 16, 128}, 14);
        ExpectNear(Pixel(image, 60, 29),
                   gray ? std::array{239, 239, 239} : std::array{239, 231, 128}, 14);
    }
}

TEST(JpegDecoder, PicturesAboveThePixelLimitAreRefusedBeforeDecoding) {
    const QByteArray small = Encode(16, 16);
    CJpegDecoder::Image image;
    // Sizes a hostile header may declare: refused from the header alone, so
    // nothing of that size is allocated.
    const struct { int width, height; } huge[] = {{65500, 65500}, {6001, 6000}, {65500, 550}};
    for (const auto& h : huge) {
        SCOPED_TRACE(testing::Message() << h.width << " x " << h.height);
        const QByteArray declared = testjpegs::WithDeclaredSize(small, h.width, h.height);
        int width = 0, height = 0;
        ASSERT_EQ(CJpegDecoder::ReadSize(declared, &width, &height), CJpegDecoder::Status::Ok);
        EXPECT_EQ(width, h.width);
        EXPECT_EQ(CJpegDecoder::Decode(declared, &image, 6000 * 6000),
                  CJpegDecoder::Status::TooLarge);
        EXPECT_TRUE(image.rgb.isEmpty());
    }
    // The limit itself is allowed; one pixel more is not.
    const QByteArray jpeg = Encode(40, 25);
    EXPECT_EQ(CJpegDecoder::Decode(jpeg, &image, 1000), CJpegDecoder::Status::Ok);
    EXPECT_EQ(CJpegDecoder::Decode(jpeg, &image, 999), CJpegDecoder::Status::TooLarge);
    EXPECT_EQ(image.width, 0);
}

TEST(JpegDecoder, DamagedFilesEndInAStatusNeverACrash) {
    const QByteArray good = Encode(48, 40, Kind::Progressive);
    CJpegDecoder::Image image;
    // Not JPEG at all, and a size of zero.
    for (const QByteArray& bad :
         {QByteArray(), QByteArray("\xFF\xD8"), QByteArray("GIF89a"), QByteArray(1000, '\xFF'),
          testjpegs::WithDeclaredSize(good, 0, 40), testjpegs::WithDeclaredSize(good, 48, 0)}) {
        EXPECT_EQ(CJpegDecoder::Decode(bad, &image), CJpegDecoder::Status::Damaged);
        EXPECT_TRUE(image.rgb.isEmpty());
    }
    // Cut at every length: before the first scan it is damaged; after, the
    // picture decodes as far as it goes.
    int decoded = 0;
    for (qsizetype cut = 0; cut < good.size(); ++cut) {
        const CJpegDecoder::Status status = CJpegDecoder::Decode(good.left(cut), &image);
        ASSERT_TRUE(status == CJpegDecoder::Status::Ok || status == CJpegDecoder::Status::Damaged);
        if (status == CJpegDecoder::Status::Ok) {
            ++decoded;
            EXPECT_EQ(image.rgb.size(), 48 * 40 * 3);
        }
    }
    EXPECT_GT(decoded, 0);
    // Bytes of the scan overwritten: still a picture of the declared size.
    QByteArray scrambled = Encode(48, 40);
    for (qsizetype i = scrambled.size() / 2; i < scrambled.size() - 2; i += 7)
        scrambled[i] = char(scrambled[i] ^ 0x5A);
    const CJpegDecoder::Status status = CJpegDecoder::Decode(scrambled, &image);
    EXPECT_TRUE(status == CJpegDecoder::Status::Ok || status == CJpegDecoder::Status::Damaged);
}

TEST(JpegDecoder, AFileOfEndlessScansIsRefused) {
    // The last scan of a progressive file, repeated: libjpeg only warns about
    // the repeats, and each costs a pass over the whole picture.
    const QByteArray jpeg = Encode(64, 64, Kind::Progressive);
    const qsizetype eoi = jpeg.lastIndexOf("\xFF\xD9");
    const qsizetype lastScan = jpeg.lastIndexOf("\xFF\xDA");
    ASSERT_GT(lastScan, 0);
    ASSERT_GT(eoi, lastScan);
    const QByteArray scan = jpeg.mid(lastScan, eoi - lastScan);
    auto repeated = [&](int times) {
        return jpeg.left(eoi) + scan.repeated(times) + jpeg.mid(eoi);
    };
    CJpegDecoder::Image image;
    EXPECT_EQ(CJpegDecoder::Decode(repeated(10), &image), CJpegDecoder::Status::Ok);
    EXPECT_EQ(CJpegDecoder::Decode(repeated(CJpegDecoder::kMaxScans + 10), &image),
              CJpegDecoder::Status::Damaged);
    EXPECT_TRUE(image.rgb.isEmpty());
}
