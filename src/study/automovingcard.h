#pragma once

#include "textstyle.h"

#include <QRect>
#include <cstdint>
#include <functional>

class CDictRecord;
class QPainter;

// Draws one card of the card cycle: the top half shows the word with its
// phonetics (the translation first in mode 2), a line closes it, and the lower
// half shows the rest at once (mode 0) or from half time on (modes 1 and 2).
class CAutomovingCard {
public:
    using StyleOf = std::function<CTextStyle(int field)>;

    static void Paint(QPainter& painter, const QRect& area, const CDictRecord& record,
                      uint8_t dictionaryFlags, int mode, bool secondHalf, const StyleOf& style);

private:
    // The word with its phonetics under it (when there are any), together
    // centred in rect.
    static void PaintWord(QPainter& painter, const QRect& rect, const CDictRecord& record,
                          const StyleOf& style);
    static void PaintText(QPainter& painter, const QRect& rect, const QString& text,
                          const CTextStyle& style);
};
