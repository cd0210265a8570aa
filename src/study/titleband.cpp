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
    if (stringId == kLevels)
        y += (dpiX + 16) * 3 / 96;
    return y;
}

int CTitleBand::Bottom(const QPaintDevice& device, int stringId) {
    CTextBox font;
    font.size = 10;
    font.bold = true;
    const QFontMetrics metrics(font.Font(device.logicalDpiY()), &device);
    // The text is centred on the middle of its rectangle, and may be taller than it.
    const int textBottom = TextRect().center().y() + (metrics.height() + 1) / 2;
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
    painter.drawText(TextRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    const int y = LineY(stringId, metrics.height(), device->logicalDpiX());
    if (y >= 0)
        painter.fillRect(QRect(0, y, width, 1), Qt::black);
    painter.restore();
    return y;
}
