/*
 * Works out where a dialog's title and its line go, and paints them. Paint() and Bottom() both
 * measure the title font and pass its height to TextRect() and LineY(), so the space a dialog
 * keeps free matches what is drawn. Both must therefore use the same font size and weight.
 */
#include "titleband.h"

#include "dpi.h"
#include "stringtable.h"
#include "textbox.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

bool CTitleBand::HasLine(int stringId) {
    return stringId != kNotes && stringId != kCategories && stringId != kProfiles;
}

int CTitleBand::LineY(int stringId, int textHeight, int dpiX) {
    if (!HasLine(stringId))
        return -1;
    const int s = CDpi::Scale(5, dpiX);
    int y = textHeight + 2 * s;
    // For text 16 pixels high at 96 dots per inch the line is at 16 + 10 = 26; for kLevels 112 * 3
    // / 96 adds 3, giving 29.
    if (stringId == kLevels)
        y += (dpiX + 16) * 3 / 96;
    return y;
}

QRect CTitleBand::TextRect(const QPaintDevice& device, int width, int textHeight) {
    const int dpiX = device.logicalDpiX();
    const int dpiY = device.logicalDpiY();
    const QRect base = TextRect();
    const int left = CDpi::Scale(base.left(), dpiX);
    const int right = std::max(CDpi::Scale(base.right() + 1, dpiX), width - CDpi::Scale(10, dpiX));
    int top = CDpi::Scale(base.top(), dpiY);
    int height = CDpi::Scale(base.height(), dpiY);
    // The extra height is shared above and below: at 96 dots per inch, text 20 high moves the top
    // from 5 to 2.
    if (textHeight > height) {
        top = std::max(0, top - (textHeight - height + 1) / 2);
        height = textHeight;
    }
    return QRect(left, top, right - left, height);
}

int CTitleBand::Bottom(const QPaintDevice& device, int stringId) {
    CTextBox font;
    font.size = 10;
    font.bold = true;
    const QFontMetrics metrics(font.Font(device.logicalDpiY()), &device);
    // Width 0 will do, as only the vertical extent is used. A title without a line gives -1 + 1 =
    // 0, so the text decides.
    const int textBottom = TextRect(device, 0, metrics.height()).bottom() + 1;
    const int line = LineY(stringId, metrics.height(), device.logicalDpiX());
    return std::max(textBottom, line + 1);
}

int CTitleBand::Paint(QPainter& painter, int width, int stringId, const CStringTable& strings) {
    return Paint(painter, width, stringId, strings.Text(stringId));
}

int CTitleBand::Paint(QPainter& painter, int width, int stringId, const QString& text) {
    QPaintDevice* device = painter.device();
    if (!painter.isActive() || device == nullptr)
        return -1;
    CTextBox font;
    font.size = 10;
    font.bold = true;
    const QFont titleFont = font.Font(device->logicalDpiY());
    const QFontMetrics metrics(titleFont, device);

    painter.save();
    painter.setFont(titleFont);
    painter.setPen(QColor(0, 0, 153));
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(TextRect(*device, width, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    const int y = LineY(stringId, metrics.height(), device->logicalDpiX());
    if (y >= 0)
        painter.fillRect(QRect(0, y, width, 1), Qt::black);
    painter.restore();
    return y;
}
