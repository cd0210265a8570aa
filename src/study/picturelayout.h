#pragma once

#include <QRect>
#include <QSize>

// Where a record's picture goes on the study screen, and where the exercise
// goes beside it.
class CPictureLayout {
public:
    // The two parts of the client rectangle while a picture is shown: on a
    // screen whose horizontal density exceeds its vertical one (landscape) the
    // picture takes the left half and the exercise the right half; otherwise
    // the picture takes the top third and the exercise the lower two thirds,
    // except in the Writing exercises (states 6 and 11), which keep the whole
    // screen and show no picture.
    struct Split {
        QRect exercise;
        QRect picture; // empty when no picture is drawn
    };
    static Split Divide(const QRect& client, int dpiX, int dpiY, int state);
    static bool Landscape(int dpiX, int dpiY) { return dpiY < dpiX; }

    // The room a picture has inside its area: 3 pixels less wide and 2 less
    // high, from the area's top-left corner.
    static QRect Usable(const QRect& area);
    // Where an image of the size is drawn in area (clipped to Usable(area)):
    // at its own size, centred in each direction in which it is smaller than
    // the room and from the area's top or left edge in each in which it is
    // larger; or, with stretch, as large as the room allows, keeping its
    // proportions, centred.
    static QRect Place(const QRect& area, const QSize& image, bool stretch);
};
