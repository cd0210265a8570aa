#include "stringtable.h"
#include "textbox.h"
#include "titleband.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 320;

bool IsWhite(QRgb pixel) {
    return (pixel & 0xFFFFFF) == 0xFFFFFF;
}

// A white band of kWidth x 80 pixels at dpi dots per inch with the title painted.
QImage PaintTitle(int stringId, int dpi, int* lineY, const QString& text = {}) {
    QImage image(kWidth, 80, QImage::Format_RGB32);
    const int dotsPerMeter = int(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    *lineY = text.isEmpty() ? CTitleBand::Paint(painter, kWidth, stringId, CStringTable::English())
                            : CTitleBand::Paint(painter, kWidth, stringId, text);
    return image;
}

QFontMetrics TitleMetrics(const QImage& image) {
    CTextBox font;
    font.size = 10;
    font.bold = true;
    return QFontMetrics(font.Font(image.logicalDpiY()), &image);
}

// The height of the title's text on a device of dpi dots per inch.
int TextHeight(const QImage& image) {
    return TitleMetrics(image).height();
}

// The bounding box of everything painted but the line.
QRect Ink(const QImage& image, int lineY) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (y != lineY && !IsWhite(image.pixel(x, y)))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

struct LineCase {
    int stringId;
    int dpi;
    bool hasLine;
    int below; // pixels between the text height and the line
};

class TitleBandTest : public testing::TestWithParam<LineCase> {};

TEST_P(TitleBandTest, TextInItsRectangleAndTheLineAtItsHeight) {
    const LineCase c = GetParam();
    int lineY = 0;
    const QImage image = PaintTitle(c.stringId, c.dpi, &lineY);
    ASSERT_EQ(image.logicalDpiX(), c.dpi);

    // Dark blue ink inside the text rectangle, nothing outside it but the line;
    // the text starts at the rectangle's left and is centred in its height.
    const QRect kTextArea = CTitleBand::TextRect(image, kWidth, TextHeight(image));
    int blue = 0;
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (IsWhite(p) || y == lineY)
                continue;
            ASSERT_TRUE(kTextArea.contains(x, y)) << "ink at " << x << "," << y;
            ink |= QRect(x, y, 1, 1);
            if (qBlue(p) > qRed(p) + 40 && qBlue(p) > qGreen(p) + 40)
                ++blue;
        }
    }
    EXPECT_GT(blue, 20);
    EXPECT_LE(ink.left(), kTextArea.left() + 2);
    EXPECT_NEAR(ink.center().y(), kTextArea.center().y(), 3);
    // Nothing of the text is cut off, whatever the dots per inch.
    const QRect whole =
        TitleMetrics(image).tightBoundingRect(CStringTable::English().Text(c.stringId));
    EXPECT_GE(ink.height(), whole.height() - 1);
    EXPECT_GE(ink.width(), whole.width() - 2);

    if (!c.hasLine) {
        EXPECT_EQ(lineY, -1);
        return;
    }
    ASSERT_EQ(lineY, TextHeight(image) + c.below);
    for (int x = 0; x < kWidth; ++x)
        ASSERT_EQ(image.pixel(x, lineY) & 0xFFFFFF, 0u) << "gap in the line at " << x;
    // One pixel thick.
    EXPECT_TRUE(IsWhite(image.pixel(kWidth - 1, lineY - 1)));
    EXPECT_TRUE(IsWhite(image.pixel(kWidth - 1, lineY + 1)));
}

// s = (dpi x 5 + 48) / 96; the line lies 2 s under the text, Levels lower by
// (dpi + 16) x 3 / 96; Dictionary notes, Categories and Profiles have none.
INSTANTIATE_TEST_SUITE_P(
    Titles, TitleBandTest,
    testing::Values(LineCase{65100, 96, true, 10}, LineCase{65049, 96, true, 10},
                    LineCase{65054, 96, true, 13}, LineCase{65100, 192, true, 20},
                    LineCase{65054, 192, true, 26}, LineCase{65070, 96, false, 0},
                    LineCase{65071, 96, false, 0}, LineCase{65085, 96, false, 0}));

// A translated title longer than the handheld's 190 pixels runs on to the
// right edge of a wider dialog instead of being cut at 200 pixels.
TEST(TitleBand, ALongTitleUsesTheWidthOfTheDialog) {
    const QString text = QStringLiteral("Sprache der Benutzeroberfläche wählen");
    int lineY = 0;
    const QImage image = PaintTitle(65100, 96, &lineY, text);
    const QRect ink = Ink(image, lineY);
    EXPECT_GT(ink.right(), 200);
    EXPECT_GE(ink.width(), TitleMetrics(image).tightBoundingRect(text).width() - 2);
    EXPECT_LT(ink.right(), kWidth - 10);
}

} // namespace
