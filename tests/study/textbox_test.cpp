/*
 * Checks a text box by painting it on small images and reading the pixels back, and by asking it
 * for its lines, font and measured size. Canvas makes a grey image of known density, Draw paints
 * the box on it and returns the height of the text drawn, and Ink or AllPixels examine the result.
 * Many expected sizes come from the metrics of the box's own font on the same image, so they
 * follow whatever font is in use. Both Measure and Draw set lineCount, so it has to be read before
 * the next of these calls.
 */
#include "arabicshaper.h"
#include "textbox.h"
#include "textstyle.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The alpha byte is set because QImage::pixel returns opaque values for an RGB32 image and the
// tests compare whole pixels. Its grey level of 128 is above the limit in IsDark, so the untouched
// canvas does not count as ink.
constexpr QRgb kGrey = 0xFF808080;

// An image of the given density, filled grey so that what the box paints shows.
QImage Canvas(int width, int height, int dpi = 96) {
    QImage image(width, height, QImage::Format_RGB32);
    // An inch is 0.0254 m, so 96 dpi becomes 3780 dots per metre, which Qt turns back into a whole
    // 96 when the fonts ask for the logical density.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(kGrey);
    return image;
}

int Draw(QImage& image, CTextBox& box) {
    // The painter ends with this function, so painting is finished before a caller reads the
    // image.
    QPainter painter(&image);
    return box.Draw(painter);
}

bool IsDark(QRgb pixel) {
    // Pale pixels on the smoothed edge of a letter are not counted, so measured ink can be
    // slightly narrower than the letter.
    return qGray(pixel) < 100;
}

// The bounding rectangle of the dark pixels inside an area.
QRect Ink(const QImage& image, const QRect& area) {
    // Uniting with a null rectangle gives the other one, so the first dark pixel starts the
    // result. With no dark pixel it stays empty, which callers test before using its edges.
    QRect ink;
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence the <=
    // in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (IsDark(image.pixel(x, y)))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

bool AllPixels(const QImage& image, const QRect& area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != colour)
                return false;
        }
    }
    return true;
}

// One line in the box's own font at the density of the image. Times the number of lines, it is the
// height that Draw and Measure must report.
int LineHeight(const CTextBox& box, const QImage& image) {
    return QFontMetrics(box.Font(image.logicalDpiY()), &image).height();
}

// Lets a test choose a box width by the text that should fit, so that the expected breaks follow
// the font in use.
int Advance(const CTextBox& box, const QImage& image, const QString& text) {
    return QFontMetrics(box.Font(image.logicalDpiY()), &image).horizontalAdvance(text);
}

// The height is points * dpi / 72. 10 at 96 is 13.33 and gives 13; 3 at 108 is 4.5 and 7 at 108 is
// 10.5, which must go up to 5 and 11, where rounding halves to even would give 4 and 10. Size 0
// gives 1, since Qt does not accept a pixel size of 0.
TEST(TextBoxFont, PixelHeightIsPointsAtTheDensityRoundedHalfUp) {
    const struct {
        int points;
        int dpi;
        int pixels;
    } cases[] = {{12, 96, 16}, {10, 96, 13}, {9, 120, 15}, {3, 108, 5}, {7, 108, 11}, {0, 96, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CTextBox::PixelHeight(c.points, c.dpi), c.pixels) << c.points << " " << c.dpi;

    CTextBox box;
    box.size = 14;
    box.bold = true;
    box.italic = true;
    box.strikeOut = true;
    QFont font = box.Font(96);
    // 14 * 96 / 72 is 18.67, rounded to 19.
    EXPECT_EQ(font.pixelSize(), 19);
    EXPECT_EQ(font.weight(), 700);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_FALSE(font.underline());
    box.bold = false;
    EXPECT_EQ(box.Font(96).weight(), 400);
}

TEST(TextBoxFont, SizeFollowsTheDensityOfTheDevice) {
    CTextBox box("Hg", QRect(0, 0, 200, 100));
    const QImage normal = Canvas(10, 10, 96);
    const QImage dense = Canvas(10, 10, 192);
    const int normalHeight = box.Measure(normal).height();
    const int denseHeight = box.Measure(dense).height();
    // Both heights are rounded to whole pixels on their own, so twice the one may miss the other
    // by a little.
    EXPECT_GE(denseHeight, 2 * normalHeight - 2);
    EXPECT_LE(denseHeight, 2 * normalHeight + 2);
}

TEST(TextBox, FillsWithTheBackgroundColourInItsByteOrder) {
    QImage image = Canvas(60, 30);
    CTextBox box(QString(), QRect(10, 5, 40, 20));
    box.backColour = 0xC0FFFF; // pale yellow: red and green full, blue 0xC0
    // An empty text still has its background painted, but it counts no line and no height.
    EXPECT_EQ(Draw(image, box), 0);
    EXPECT_EQ(box.lineCount, 0);
    EXPECT_TRUE(AllPixels(image, box.rect, qRgb(0xFF, 0xFF, 0xC0)));
    // The box covers x 10 to 49 and y 5 to 24, so these two pixels lie just outside its left and
    // right edges.
    EXPECT_EQ(image.pixel(9, 5), kGrey);
    EXPECT_EQ(image.pixel(50, 24), kGrey);
}

TEST(TextBox, TextColourIsDrawnInItsByteOrder) {
    QImage image = Canvas(100, 40);
    CTextBox box("HHHH", QRect(0, 0, 100, 40));
    box.size = 20;
    box.bold = true;
    box.textColour = 0x0000FF; // red
    Draw(image, box);
    int red = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) {
            const QRgb p = image.pixel(x, y);
            // Pixels fully covered by a stroke have the pure colour, while smoothed edges are
            // mixed with the background; large bold letters give enough of the former. With the
            // bytes taken in the opposite order the text would be blue and the count would stay 0.
            if (qRed(p) == 0xFF && qGreen(p) == 0 && qBlue(p) == 0)
                ++red;
        }
    }
    EXPECT_GT(red, 20);
}

TEST(TextBox, InvertedBoxSwapsToBlackOrWhite) {
    const struct {
        uint32_t back;
        QRgb fill;
        bool inkIsDark;
    } cases[] = {
        {0x000000, qRgb(255, 255, 255), true}, // black background: white fill, black text
        {0xFFFFFF, qRgb(0, 0, 0), false},      // any other: black fill, white text
        {0xC0FFFF, qRgb(0, 0, 0), false},
    };
    for (const auto& c : cases) {
        QImage image = Canvas(120, 40);
        CTextBox box("Word", QRect(0, 0, 120, 40));
        box.inverted = true;
        box.backColour = c.back;
        box.textColour = 0x0000FF; // ignored when inverted
        Draw(image, box);
        EXPECT_EQ(image.pixel(1, 1), c.fill) << std::hex << c.back;
        int fillPixels = 0;
        int otherPixels = 0;
        const QRgb inkColour = c.inkIsDark ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 120; ++x) {
                const QRgb p = image.pixel(x, y);
                fillPixels += p == c.fill;
                otherPixels += p == inkColour;
                // Blends of black and white have equal red and blue parts; any trace of the red
                // text colour would upset that.
                EXPECT_EQ(qRed(p), qBlue(p)) << "only greys when inverted";
            }
        }
        EXPECT_GT(otherPixels, 10) << std::hex << c.back;
        // More than 2400 of the 4800 pixels must be fill, so a box with fill and ink exchanged
        // would not pass.
        EXPECT_GT(fillPixels, 120 * 40 / 2) << std::hex << c.back;
    }
}

TEST(TextBox, SingleLineWiderThanTheBoxStartsAtTheLeftEdgeAndIsClipped) {
    // Ink at both ends with blanks between: the box shows the start of the
    // text and clips its end.
    QImage image = Canvas(240, 60);
    CTextBox box(QString(), QRect(20, 10, 100, 40));
    box.text = "HH";
    // The text grows to at least 170 pixels for a box of 100, which puts the closing HH beyond the
    // right edge.
    while (Advance(box, image, box.text + "HH") < 170)
        box.text += u' ';
    box.text += "HH";
    const int headWidth = Advance(box, image, "HH");
    EXPECT_EQ(Draw(image, box), LineHeight(box, image));
    EXPECT_EQ(box.lineCount, 1);
    const QRect ink = Ink(image, box.rect);
    ASSERT_FALSE(ink.isEmpty());
    // The box begins at x 20, and two pixels are allowed for the blank at the side of the H.
    // Centred, a text of 170 pixels would begin 35 pixels left of the box and lose its first
    // letters.
    EXPECT_LE(ink.left(), 22);
    EXPECT_LE(ink.right(), 20 + headWidth);
    // The end of the text would fall right of the box: it is not drawn there.
    EXPECT_TRUE(AllPixels(image, QRect(120, 0, 120, 60), kGrey));
}

TEST(TextBox, NarrowSingleLineIsCentredUnlessTold) {
    for (bool centred : {true, false}) {
        QImage image = Canvas(200, 60);
        CTextBox box("Ab", QRect(20, 10, 160, 40));
        box.centred = centred;
        Draw(image, box);
        const QRect ink = Ink(image, box.rect);
        ASSERT_FALSE(ink.isEmpty());
        const int leftGap = ink.left() - box.rect.left();
        const int rightGap = box.rect.right() - ink.right();
        if (centred) {
            // The blank space beside A and b differs, so the two gaps need not be equal to the
            // pixel.
            EXPECT_NEAR(leftGap, rightGap, 4);
        } else {
            EXPECT_LE(leftGap, 3);
        }
        // Vertically centred by default.
        EXPECT_NEAR(ink.top() - box.rect.top(), box.rect.bottom() - ink.bottom(), 6);
    }
}

TEST(TextBox, MarginsAreTakenOffBeforePlacing) {
    QImage image = Canvas(200, 60);
    CTextBox box(QString(30, u'W'), QRect(20, 10, 160, 40));
    // The text is far too wide, so it reaches both margins. The box covers x 20 to 179: ink may
    // start at 20 + 15 = 35 and must end by 179 - 20 = 159.
    box.SetMargins(15, 0, 20, 0);
    Draw(image, box);
    const QRect ink = Ink(image, box.rect);
    EXPECT_GE(ink.left(), 35);
    EXPECT_LE(ink.left(), 37);
    EXPECT_LE(ink.right(), 159);
    // The margins belong to the box: they get its white background, but clipped text must not run
    // into them.
    EXPECT_TRUE(AllPixels(image, QRect(20, 10, 15, 40), qRgb(255, 255, 255)));
    EXPECT_TRUE(AllPixels(image, QRect(160, 10, 20, 40), qRgb(255, 255, 255)));
}

TEST(TextBoxLines, LongWordIsBrokenInsideTheWord) {
    const QImage image = Canvas(10, 10);
    CTextBox box("Abcdefghijklmnopqrstuvwxyz", QRect(0, 0, 60, 400));
    box.multiLine = true;
    const QStringList lines = box.Lines(image);
    ASSERT_GE(lines.size(), 3);
    // Joined again, the lines give the whole text: a break inside a word neither drops a character
    // nor adds a hyphen.
    EXPECT_EQ(lines.join(QString()), box.text);
    for (const QString& line : lines)
        EXPECT_LE(Advance(box, image, line), 60) << line.toStdString();
    EXPECT_EQ(box.Measure(image).height(), int(lines.size()) * LineHeight(box, image));
    EXPECT_EQ(box.lineCount, lines.size());
}

TEST(TextBoxLines, WideCharactersAreNotCutAtTheEdge) {
    // Far wider than the average character: the first guess does not fit.
    const QImage image = Canvas(10, 10);
    CTextBox box(QString(12, u'W'), QRect(0, 0, 0, 400));
    // The width is set after construction because measuring needs the box's own font. Three
    // letters fill it exactly, so a line as wide as the box still counts as fitting.
    box.rect.setWidth(Advance(box, image, "WWW"));
    box.multiLine = true;
    const QStringList lines = box.Lines(image);
    EXPECT_EQ(lines, QStringList({"WWW", "WWW", "WWW", "WWW"}));
}

TEST(TextBoxLines, BreakMovesBackToTheLastSpaceAndSkipsLeadingBlanks) {
    const QImage image = Canvas(10, 10);
    CTextBox box;
    box.multiLine = true;
    // The first line becomes full inside "three", so the break has to go back to the space after
    // "two". That space stays at the end of the first line.
    box.rect = QRect(0, 0, Advance(box, image, "one two thr"), 400);

    box.text = "one two three four";
    EXPECT_EQ(box.Lines(image), QStringList({"one two ", "three four"}));

    box.text = "one two    \t three";
    QStringList lines = box.Lines(image);
    ASSERT_EQ(lines.size(), 2);
    // How many of the further blanks stay on the first line is left open; what matters is that the
    // second starts with the word.
    EXPECT_TRUE(lines[0].startsWith("one two ")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "three");

    // A line without a space is broken where it is full.
    box.text = "onetwothreefour";
    lines = box.Lines(image);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_LE(Advance(box, image, lines[0]), box.rect.width());
    // With one more letter the line would be too wide, so the break does not come earlier than it
    // must.
    EXPECT_GT(Advance(box, image, lines[0] + lines[1][0]), box.rect.width());
    EXPECT_EQ(lines.join(QString()), box.text);
}

TEST(TextBoxLines, LineFeedEndsALineAndShowsAsASpace) {
    const QImage image = Canvas(10, 10);
    CTextBox box("ab\ncd", QRect(0, 0, 300, 400));
    box.multiLine = true;
    EXPECT_EQ(box.Lines(image), QStringList({"ab ", "cd"}));
    box.text = "ab\n\ncd\n";
    // The empty line between two feeds becomes a single space, and the feed at the end of the text
    // does not open another line.
    EXPECT_EQ(box.Lines(image), QStringList({"ab ", " ", "cd "}));
    box.multiLine = false;
    box.text = "ab\ncd";
    // A single-line box does not split at the feed but still shows it as a space.
    EXPECT_EQ(box.Lines(image), QStringList({"ab cd"}));
}

TEST(TextBoxLines, RightToLeftTextIsShapedOrComposedFirst) {
    const QImage image = Canvas(10, 10);
    CTextBox box(QString::fromUtf16(u"\u0644\u0627"), QRect(0, 0, 300, 100));
    EXPECT_EQ(box.Lines(image), QStringList({QString::fromUtf16(u"\u0644\u0627")}));
    CTextStyle arabic;
    arabic.arabic = true;
    // Without the flag, lam and alef came through unchanged; with it they become the one ligature
    // U+FEFB.
    box.ApplyStyle(arabic);
    EXPECT_EQ(box.Lines(image), QStringList({QString(QChar(0xFEFB))}));

    box.text = QString::fromUtf16(u"\u05E9\u05C1");
    // Still set by the style applied above, so it is cleared to leave Hebrew composition alone at
    // work: shin and shin dot become the single character U+FB2A.
    box.arabic = false;
    box.hebrew = true;
    EXPECT_EQ(box.Lines(image), QStringList({QString(QChar(0xFB2A))}));
}

TEST(TextBoxMultiLine, AHugeTextIsLaidOutOnlyAsFarAsTheBoxShows) {
    QImage image = Canvas(120, 200);
    QString text;
    // A million characters in short words, so laying out the whole text would take a great many
    // lines.
    for (int i = 0; i < 200000; ++i)
        text += QStringLiteral("word ");
    text += QString(100000, u'x'); // a last word with no space to break at
    CTextBox box(text, QRect(0, 0, 120, 200));
    box.multiLine = true;
    // Integer division: a line that fits in part is not counted.
    const int fitting = 200 / LineHeight(box, image);
    EXPECT_EQ(Draw(image, box), fitting * LineHeight(box, image));
    EXPECT_EQ(box.lineCount, fitting + 1);
    // The lines asked for are the first lines of the whole text.
    CTextBox small(QStringLiteral("one two three four five six seven eight"), box.rect);
    small.multiLine = true;
    small.rect.setWidth(Advance(small, image, "one two"));
    const QStringList all = small.Lines(image);
    // There must be more than three lines, or the limit of 3 below would cut nothing off.
    ASSERT_GT(all.size(), 3);
    EXPECT_EQ(small.Lines(image, 3), all.mid(0, 3));
}

TEST(TextBoxMultiLine, VerticalAlignmentPlacesTheBlock) {
    const struct {
        int alignment;
        // The values suppose a line about 20 pixels high: its middle is 10 from the top edge, or
        // at 120 - 10 = 110 when it stands on the bottom one.
        int expectedCentre; // of the ink, in a box from 0 to 120
    } cases[] = {
        {CTextBox::AlignTop, 10}, {CTextBox::AlignCentre, 60}, {CTextBox::AlignBottom, 110}};
    for (const auto& c : cases) {
        QImage image = Canvas(200, 120);
        CTextBox box("HHH", QRect(0, 0, 200, 120));
        box.multiLine = true;
        box.verticalAlignment = c.alignment;
        Draw(image, box);
        const QRect ink = Ink(image, box.rect);
        EXPECT_NEAR(ink.center().y(), c.expectedCentre, 6) << c.alignment;
    }
}

TEST(TextBoxMultiLine, DrawnHeightMatchesTheMeasureWhenTheLinesFit) {
    for (const char* text : {"one", "one two three four five six seven", "a\nb\n\nc"}) {
        QImage image = Canvas(120, 300);
        CTextBox box(text, QRect(0, 0, 120, 300));
        box.multiLine = true;
        const QRect needed = box.Measure(image);
        // Kept aside because Draw sets lineCount again, and both layouts must agree.
        const int measuredLines = box.lineCount;
        EXPECT_LE(needed.width(), 120);
        EXPECT_EQ(Draw(image, box), needed.height()) << text;
        EXPECT_EQ(box.lineCount, measuredLines);
        EXPECT_EQ(needed.height(), measuredLines * LineHeight(box, image));
    }
}

TEST(TextBoxMultiLine, DrawingStopsAtTheLastLineThatFits) {
    for (int alignment : {CTextBox::AlignTop, CTextBox::AlignCentre, CTextBox::AlignBottom}) {
        QImage image = Canvas(120, 200);
        CTextBox box("HHH\nHHH\nHHH\nHHH", QRect(0, 20, 120, 0));
        const int lineHeight = LineHeight(box, image);
        // Two and a half lines: two fit whole, the third would be cut through and the fourth is
        // out of reach. The height depends on the font, so it cannot be given when the box is
        // made.
        box.rect.setHeight(lineHeight * 5 / 2);
        box.multiLine = true;
        box.verticalAlignment = alignment;
        EXPECT_EQ(Draw(image, box), 2 * lineHeight);
        // Laying out stops one line past the last that fits.
        EXPECT_EQ(box.lineCount, 3);
        // The block that does not fit starts at the top.
        const QRect ink = Ink(image, box.rect);
        EXPECT_LE(ink.top(), 20 + lineHeight / 2) << alignment;
        EXPECT_LT(ink.bottom(), 20 + 2 * lineHeight) << alignment;
        EXPECT_TRUE(AllPixels(image, QRect(0, 20 + box.rect.height(), 120, 10), kGrey));
    }
}

// What the learner sees of right-to-left text: drawn in reading order with
// the platform's bidirectional layout, it must look the same as its visual
// order drawn strictly left to right, and unlike the reading order drawn
// left to right.
TEST(TextBoxRightToLeft, ReadingOrderIsShownRightToLeft) {
    const struct {
        const char16_t* text;
        bool arabic;
        bool hebrew;
    } cases[] = {
        {u"\u0643\u062A\u0627\u0628 \u0628\u0644\u0627", true, false},
        {u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", false, true},
    };
    for (const auto& c : cases) {
        // With visualOrder set, the characters are drawn from left to right just as they are
        // passed, so a caller can hand over an order it has already reversed.
        auto render = [&](const QString& text, bool arabic, bool hebrew, bool visualOrder) {
            QImage image = Canvas(240, 50);
            CTextBox box(text, QRect(0, 0, 240, 50));
            box.size = 18;
            box.arabic = arabic;
            box.hebrew = hebrew;
            box.visualOrder = visualOrder;
            Draw(image, box);
            return image;
        };
        const QString logical = QString::fromUtf16(c.text);
        // Shaping has to come before the reversal, since the form of an Arabic letter depends on
        // its neighbours in reading order. Hebrew letters are passed on as they are.
        const QString shaped = c.arabic ? CArabicShaper::Shape(logical) : logical;
        const QImage natural = render(logical, c.arabic, c.hebrew, false);
        const QImage visual = render(CArabicShaper::ReverseForDisplay(shaped), false, false, true);
        const QImage backwards = render(shaped, false, false, true);
        // Whole images are compared, so the place of the text must agree as well as the order of
        // its letters.
        EXPECT_EQ(natural, visual);
        EXPECT_NE(natural, backwards);
        // Two blank images would be equal too, so some ink is required.
        EXPECT_FALSE(Ink(natural, natural.rect()).isEmpty());
    }
}

} // namespace
