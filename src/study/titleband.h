#pragma once

#include <QRect>
#include <QString>

class CStringTable;
class QPaintDevice;
class QPainter;

// The title that most dialogs paint at the top of their client area: the text
// of a string id in 10-point bold "Tahoma", dark blue, and for most titles a
// one-pixel black line across the dialog under it. Dialogs call Paint() from
// their paintEvent.
class CTitleBand {
public:
    // Titles drawn without the line under them.
    static constexpr int kNotes = 65070;
    static constexpr int kCategories = 65071;
    static constexpr int kProfiles = 65085;
    // The title whose line sits lower, clear of the controls beside it.
    static constexpr int kLevels = 65054;

    // Paints the title of stringId and its line on a client area width pixels
    // wide. Returns the y of the line, or -1 when the title has none.
    static int Paint(QPainter& painter, int width, int stringId, const CStringTable& strings);
    static int Paint(QPainter& painter, int width, int stringId, const QString& text);

    // Where the text goes at 96 dots per inch: (10, 5) to (200, 20).
    static QRect TextRect() { return QRect(QPoint(10, 5), QPoint(199, 19)); }
    // Where the text goes on a device: the rectangle above scaled to its dots per
    // inch, as tall as the text at least (around the same middle, never above the
    // top) and reaching to 10 pixels short of the right edge of a client area
    // width pixels wide, so neither a large screen nor a long translated title
    // cuts the text off.
    static QRect TextRect(const QPaintDevice& device, int width, int textHeight);
    // The y of the line under a title whose text is textHeight pixels high, on a
    // screen of dpiX horizontal dots per inch; -1 when the title has no line.
    static int LineY(int stringId, int textHeight, int dpiX);
    static bool HasLine(int stringId);
    // The first y below the title and its line on device: where a dialog's
    // controls may begin.
    static int Bottom(const QPaintDevice& device, int stringId);
};
