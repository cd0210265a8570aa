#include "textbox.h"

#include "arabicshaper.h"
#include "hebrewcomposer.h"
#include "textstyle.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace {

constexpr char16_t kLeftToRightOverride = 0x202D;
constexpr char16_t kPopDirectionalFormatting = 0x202C;

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The end of the character that starts at i: a surrogate pair and the
// combining marks after a character stay with it, so no line starts inside them.
qsizetype CharacterEnd(const QString& text, qsizetype i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        i += 2;
    else
        ++i;
    while (i < text.size() && text[i] != u'\n' && text[i].isMark())
        ++i;
    return i;
}

} // namespace

void CTextBox::SetMargins(int left, int top, int right, int bottom) {
    marginLeft = left;
    marginTop = top;
    marginRight = right;
    marginBottom = bottom;
}

void CTextBox::ApplyStyle(const CTextStyle& style) {
    faceName = style.faceName;
    size = style.size;
    bold = style.bold;
    italic = style.italic;
    underline = style.underline;
    textColour = style.textColour;
    backColour = style.backColour;
    arabic = style.arabic;
    hebrew = style.hebrew;
}

int CTextBox::PixelHeight(int points, int logicalDpiY) {
    return std::max(1, (points * logicalDpiY + 36) / 72);
}

QColor CTextBox::Colour(uint32_t colour) {
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

QFont CTextBox::Font(int logicalDpiY) const {
    QFont font;
    if (!faceName.isEmpty())
        font.setFamilies({faceName});
    font.setPixelSize(PixelHeight(size, logicalDpiY));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

QRect CTextBox::TextArea() const {
    return rect.adjusted(marginLeft, marginTop, -marginRight, -marginBottom);
}

QString CTextBox::DisplayText() const {
    QString shown = text;
    if (arabic)
        shown = CArabicShaper::Shape(shown);
    if (hebrew)
        shown = CHebrewComposer::Compose(shown);
    return shown;
}

QString CTextBox::Drawable(const QString& line) const {
    if (!visualOrder)
        return line;
    return QChar(kLeftToRightOverride) + line + QChar(kPopDirectionalFormatting);
}

QStringList CTextBox::BreakLines(const QString& shown, const QFontMetrics& metrics, int width,
                                 int maxLines) const {
    // Every step looks only at the line being built, so the work grows with
    // the text broken, and it stops after maxLines lines.
    QStringList lines;
    const int average = std::max(1, metrics.averageCharWidth());
    const qsizetype length = shown.size();
    // A line takes at most this many code units: more than a box can show, so
    // the search for a line feed never runs far past what is drawn.
    const qsizetype cap = std::max<qsizetype>(1024, qsizetype(16) * std::max(width, 1));
    qsizetype lineFeed = -1;     // a line feed at or after start, -1 for none found
    qsizetype scanned = 0;       // no line feed before this position but lineFeed
    std::vector<qsizetype> ends; // ends of the line's characters, as far as needed
    qsizetype start = 0;
    while (start < length && (maxLines < 0 || lines.size() < maxLines)) {
        if (!lines.isEmpty()) {
            while (start < length && IsBlank(shown[start]))
                ++start;
            if (start == length)
                break;
        }
        const qsizetype window = std::min(length, start + cap);
        if (lineFeed < start) {
            lineFeed = -1;
            const qsizetype from = std::max(scanned, start);
            if (from < window) {
                const qsizetype at = QStringView(shown).mid(from, window - from).indexOf(u'\n');
                lineFeed = at < 0 ? -1 : from + at;
                scanned = at < 0 ? window : lineFeed + 1;
            }
        }
        const qsizetype limit = lineFeed >= 0 && lineFeed < window ? lineFeed : window;
        ends.clear();
        // The ends of the first count characters of the line, fewer when the
        // line has fewer before limit.
        auto reach = [&](qsizetype count) {
            while (qsizetype(ends.size()) < count) {
                const qsizetype from = ends.empty() ? start : ends.back();
                if (from >= limit)
                    break;
                const qsizetype to = CharacterEnd(shown, from);
                if (to > limit)
                    break;
                ends.push_back(to);
            }
            return std::min<qsizetype>(count, qsizetype(ends.size()));
        };
        auto fits = [&](qsizetype count) {
            const qsizetype to = ends[size_t(count - 1)];
            return metrics.horizontalAdvance(shown.mid(start, to - start)) <= width;
        };
        qsizetype end = start;
        qsizetype count = reach(std::max(1, width / average));
        if (count > 0) {
            // The estimate may already be too wide when the characters are wider
            // than average; take characters off so none are cut at the edge.
            while (count > 1 && !fits(count))
                --count;
            while (reach(count + 1) > count && fits(count + 1))
                ++count;
            end = ends[size_t(count - 1)];
        }
        if (end == lineFeed) {
            lines.append(shown.mid(start, end - start) + u' ');
            start = lineFeed + 1;
            continue;
        }
        // A break inside a word moves back after the line's last space.
        if (end < length && !IsBlank(shown[end]) && !IsBlank(shown[end - 1])) {
            qsizetype space = end - 1;
            while (space >= start && shown[space] != u' ')
                --space;
            if (space >= start)
                end = space + 1;
        }
        lines.append(shown.mid(start, end - start));
        start = end;
    }
    return lines;
}

QStringList CTextBox::Lines(const QPaintDevice& device, int maxLines) const {
    if (text.isEmpty())
        return {};
    const QString shown = DisplayText();
    if (!multiLine)
        return {QString(shown).replace(u'\n', u' ')};
    const QFontMetrics metrics(Font(device.logicalDpiY()), &device);
    return BreakLines(shown, metrics, TextArea().width(), maxLines);
}

QRect CTextBox::Measure(const QPaintDevice& device) {
    const QStringList lines = Lines(device);
    lineCount = int(lines.size());
    const QFontMetrics metrics(Font(device.logicalDpiY()), &device);
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(Drawable(line)));
    return QRect(TextArea().topLeft(), QSize(width, lineCount * metrics.height()));
}

int CTextBox::Draw(QPainter& painter) {
    lineCount = 0;
    QPaintDevice* device = painter.device();
    if (!painter.isActive() || device == nullptr)
        return 0;

    const bool blackBackground = (backColour & 0xFFFFFF) == 0;
    QColor fill = Colour(backColour);
    QColor ink = Colour(textColour);
    if (inverted) {
        fill = blackBackground ? Qt::white : Qt::black;
        ink = blackBackground ? Qt::black : Qt::white;
    }
    painter.fillRect(rect, fill);
    if (text.isEmpty())
        return 0;

    const QFont font = Font(device->logicalDpiY());
    const QFontMetrics metrics(font, device);
    const QRect area = TextArea();
    const int lineHeight = metrics.height();
    // Lines past the bottom are not drawn: breaking stops one line after the
    // last that fits, which is enough to tell that the text does not fit.
    const int fitting = std::max(0, area.height()) / std::max(1, lineHeight);
    const QStringList lines = Lines(*device, multiLine ? fitting + 1 : -1);
    lineCount = int(lines.size());
    const int bottom = area.top() + area.height();

    // Where the first line goes. Lines that do not fit start at the top, so
    // that the beginning of the text is the part shown.
    const int total = lineCount * lineHeight;
    const bool fits = !multiLine || total <= area.height();
    int y = area.top();
    if (fits && verticalAlignment == AlignCentre)
        y = area.top() + (area.height() - total) / 2;
    else if (fits && verticalAlignment == AlignBottom)
        y = bottom - total;

    painter.save();
    painter.setFont(font);
    painter.setPen(ink);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setClipRect(area, Qt::IntersectClip);
    int drawn = 0;
    for (const QString& line : lines) {
        if (multiLine && y + lineHeight > bottom)
            break;
        const QString drawable = Drawable(line);
        const int width = metrics.horizontalAdvance(drawable);
        const int x = centred && width < area.width() ? area.left() + (area.width() - width) / 2
                                                      : area.left();
        painter.drawText(QPoint(x, y + metrics.ascent()), drawable);
        y += lineHeight;
        drawn += lineHeight;
    }
    painter.restore();
    return drawn;
}
