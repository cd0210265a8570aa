/*
 * Computes rectangles for a study screen shared by a picture and an exercise, and for the image
 * within the picture's part. It keeps no state: Divide splits the client area, and Place fits an
 * image into the room that Usable leaves.
 */
#include "picturelayout.h"

#include <algorithm>

CPictureLayout::Split CPictureLayout::Divide(const QRect& client, int dpiX, int dpiY, int state) {
    Split split;
    split.exercise = client;
    if (Landscape(dpiX, dpiY)) {
        // The exercise gets the odd pixel, so no gap remains: a width of 101 splits into 50 and
        // 51.
        const int half = client.width() / 2;
        split.picture = QRect(client.left(), client.top(), half, client.height());
        split.exercise =
            QRect(client.left() + half, client.top(), client.width() - half, client.height());
    } else if (state != 6 && state != 11) {
        const int third = client.height() / 3;
        split.picture = QRect(client.left(), client.top(), client.width(), third);
        split.exercise =
            QRect(client.left(), client.top() + third, client.width(), client.height() - third);
    }
    return split;
}

QRect CPictureLayout::Usable(const QRect& area) {
    return QRect(area.topLeft(),
                 QSize(std::max(0, area.width() - 3), std::max(0, area.height() - 2)));
}

QRect CPictureLayout::Place(const QRect& area, const QSize& image, bool stretch) {
    const QRect room = Usable(area);
    if (room.isEmpty() || image.isEmpty())
        return QRect();
    if (stretch) {
        // An image of 40 x 30 in a room of 200 x 90 becomes 120 x 90 and starts 40 pixels in.
        const QSize size = image.scaled(room.size(), Qt::KeepAspectRatio);
        return QRect(room.left() + (room.width() - size.width()) / 2,
                     room.top() + (room.height() - size.height()) / 2, size.width(), size.height());
    }
    const int x = image.width() < room.width() ? room.left() + (room.width() - image.width()) / 2
                                               : room.left();
    const int y = image.height() < room.height() ? room.top() + (room.height() - image.height()) / 2
                                                 : room.top();
    return QRect(QPoint(x, y), image);
}
