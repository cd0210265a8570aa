#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>

class QFontMetrics;
class QPainter;
class QPaintDevice;
struct CTextStyle;

// The primitive that draws every text of the study screen: a rectangle filled
// with the background colour and a text placed in it on one line or wrapped
// over several. A plain value: fill in the members, then Measure() or Draw().
//
// Sizes are in points and turned into pixels with the vertical density of
// the device drawn on. Colours are 0x00BBGGRR.
class CTextBox {
public:
    enum VerticalAlignment : int { AlignTop = 0, AlignCentre = 4, AlignBottom = 8 };

    CTextBox() = default;
    CTextBox(const QString& text, const QRect& rect) : rect(rect), text(text) {}

    QRect rect;   // filled and drawn in
    QString text; // in reading order
    // Taken off the rectangle before the text is placed.
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;
    bool inverted = false;  // highlight: white on black, or black on white
    bool centred = true;    // centre each line that is narrower than the box
    bool multiLine = false; // wrap the text over several lines
    int verticalAlignment = AlignCentre;
    QString faceName = QStringLiteral("Tahoma"); // empty: the platform chooses
    int size = 12;                               // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    // The font character set of the field's language. Qt picks fonts by the
    // characters drawn, so it does not change the drawing.
    int charSet = 1;
    uint32_t textColour = 0x000000;
    uint32_t backColour = 0xFFFFFF;
    bool arabic = false; // shape the text before drawing
    bool hebrew = false; // compose Hebrew letters and points before drawing
    // The text is already in left-to-right visual order (reversed right-to-left
    // text): draw it with the direction forced so that it is not reordered
    // again. Shaped text in reading order does not set this.
    bool visualOrder = false;
    // Set by Measure(); by Draw() to the lines laid out, which stop one past
    // the last that fits.
    int lineCount = 0;

    void SetMargins(int left, int top, int right, int bottom);
    // Face, size, bold, italic, underline, colours and right-to-left flags.
    void ApplyStyle(const CTextStyle& style);

    // The font for a device of the given vertical density: pixel height
    // size x dpi / 72 rounded (halves up), weight 700 when bold, else 400.
    QFont Font(int logicalDpiY) const;
    static int PixelHeight(int points, int logicalDpiY);
    static QColor Colour(uint32_t colour);

    // The lines as they are drawn (a line feed shown as a space), after shaping;
    // at most maxLines of them when it is not negative.
    QStringList Lines(const QPaintDevice& device, int maxLines = -1) const;
    // The size the text needs, placed at the top left of the rectangle less
    // the margins; sets lineCount.
    QRect Measure(const QPaintDevice& device);
    // Fills the rectangle and draws the text; returns the height of the lines
    // drawn and sets lineCount. A multi-line box draws the lines that fit.
    int Draw(QPainter& painter);

private:
    QRect TextArea() const;
    QString DisplayText() const;
    QStringList BreakLines(const QString& shown, const QFontMetrics& metrics, int width,
                           int maxLines) const;
    QString Drawable(const QString& line) const;
};
