/*
 * Draws the on-screen keyboard of a field language and turns pen strokes on it into edits of a
 * line edit. The key state and the layout belong to the language's CVirtualKeyboard; this class
 * scales and paints it and keeps the font and scale between paintings. Draw comes first: it lays
 * out the keys and sets the drawn flag, without which PenDown and PenUp do nothing. A stroke then
 * runs through PenDown, PenMove and PenUp, and PenUp hands the resulting key to Act.
 */
#include "keyboardpad.h"

#include "arabicshaper.h"
#include "fieldlanguage.h"
#include "virtualkeyboard.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <QWidget>

using Key = CVirtualKeyboard::Key;

CKeyboardPad::CKeyboardPad(CFieldLanguage& language) : m_language(language) {}

CVirtualKeyboard& CKeyboardPad::Keyboard() {
    return m_language.Keyboard();
}

QRect CKeyboardPad::Area() const {
    return m_language.Keyboard().Area();
}

// Character keys, numbered below kKeys, take their text from the current keyboard state, with
// Arabic letters shaped for display. An empty result tells PaintKeys to draw a figure instead, as
// for Backspace, Enter and the arrows.
QString CKeyboardPad::Label(int key) const {
    const CVirtualKeyboard& keyboard = m_language.Keyboard();
    if (key >= 0 && key < CFieldLanguage::kKeys) {
        const QString text = keyboard.KeyText(m_language, key);
        return m_language.LanguageId() == CFieldLanguage::Arabic ? CArabicShaper::Shape(text)
                                                                 : text;
    }
    switch (key) {
    case Key::Cap:
        return QStringLiteral("Cap");
    case Key::Shift:
        return QStringLiteral("Shift");
    case Key::Ctl:
        return QStringLiteral("Ctl");
    case Key::Language:
        return m_language.Code();
    case Key::Accents:
        return QStringLiteral("\u00E1\u00FC");
    default:
        return QString();
    }
}

void CKeyboardPad::Draw(QPainter& painter, QWidget* window, int top, const QFont& font) {
    // Kept for Redraw, which has no font of its own.
    m_font = font;
    CVirtualKeyboard& keyboard = m_language.Keyboard();
    keyboard.SetDpi(window->logicalDpiX(), window->logicalDpiY());
    // The keyboard takes the window's width, and no more height than there is
    // above the buttons under it: it grows on a large window and shrinks on a
    // small one, its labels with it.
    const CVirtualKeyboard::Metrics base = keyboard.KeyMetrics();
    int bottom = window->height();
    for (const QWidget* child :
         window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Only children that start below the keyboard's top limit its height. Child windows such
        // as dialogs are left out, since their geometry is not in this window's coordinates.
        if (child->geometry().top() > top && !child->isWindow())
            bottom = std::min(bottom, child->geometry().top());
    }
    const double across = double(window->width() - 4) / base.width;
    const double down = double(bottom - top - 2) / base.height;
    // The smaller ratio wins so that the keyboard fits both ways. With a base of 240 by 100, a
    // window 484 wide gives 480 / 240 = 2 and 152 pixels of height give 150 / 100 = 1.5; the scale
    // is 1.5 and a key 20 wide becomes 30. The lower limits keep the keys from vanishing when
    // there is little or no room, even if they then do not fit.
    m_scale = std::max(0.25, std::min(across, down));
    keyboard.SetKeySize(std::max(4, int(base.keyWidth * m_scale)),
                        std::max(4, int(base.keyHeight * m_scale)));
    // The key size must be set before the layout, and the area is read after it, since the layout
    // places the keys.
    keyboard.Layout(m_language, top);
    const QRect area = keyboard.Area();
    // Built off screen and copied at once, so that a redraw does not flicker.
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter offscreen(&image);
        // The image starts at 0,0 while the key rectangles are in window coordinates, so PaintKeys
        // gets the area's corner to subtract.
        PaintKeys(offscreen, area.topLeft());
    }
    painter.drawImage(area.topLeft(), image);
    // From here on the pen methods accept strokes.
    keyboard.drawn = true;
}

// Repeats the last Draw with its font, so a Draw has to come first.
void CKeyboardPad::Redraw(QPainter& painter, QWidget* window, int top) {
    Draw(painter, window, top, m_font);
}

void CKeyboardPad::PaintKeys(QPainter& painter, const QPoint& origin) const {
    const CVirtualKeyboard& keyboard = m_language.Keyboard();
    // The labels grow with the keys.
    QFont font = m_font;
    // A QFont is sized either in pixels or in points, and the other getter gives -1, so the size
    // is scaled in the unit it was set in. At a scale of 1 or less the font stays as it is, and
    // labels that are too big are shrunk one by one below.
    if (m_scale > 1 && font.pixelSize() > 0)
        font.setPixelSize(int(font.pixelSize() * m_scale));
    else if (m_scale > 1 && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * m_scale);
    painter.setFont(font);
    const QPen black(Qt::black, 1);
    const QPen white(Qt::white, 1);
    for (int key = 0; key < CVirtualKeyboard::kKeyCount; ++key) {
        if (key == Key::Enter2)
            continue; // drawn with Enter
        QRect rect = keyboard.KeyRect(key);
        // A key without a rectangle has no place in the present layout.
        if (rect.isEmpty())
            continue;
        rect.translate(-origin);
        const bool pressed = keyboard.ShownPressed(key);
        painter.setPen(black);
        painter.setBrush(pressed ? Qt::black : Qt::white);
        if (key == Key::Enter) {
            // One shape over both Enter rectangles: the upper one lies to
            // the right of the lower one's left edge.
            const QRect upper = keyboard.KeyRect(Key::Enter2).translated(-origin);
            const QRect lower = rect;
            const QPolygon shape({upper.topLeft(), QPoint(upper.right(), upper.top()),
                                  QPoint(lower.right(), lower.bottom()), lower.bottomLeft(),
                                  lower.topLeft(), QPoint(upper.left(), lower.top())});
            painter.drawPolygon(shape);
        } else {
            // A one-pixel outline drawn by drawRect reaches one pixel beyond the rectangle on the
            // right and at the bottom, so the rectangle is made smaller by that much.
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        }
        painter.setPen(pressed ? white : black);
        const QString label = Label(key);
        if (!label.isEmpty()) {
            // A label wider or taller than its key ("Shift" in a large style,
            // small keys) is drawn smaller so that it stays inside the frame.
            const QFontMetricsF metrics(font, painter.device());
            const qreal room = rect.width() - 3;
            const qreal roomHigh = rect.height() - 2;
            // The tighter direction decides. A label 40 wide on a key 33 wide has 30 of room, a
            // factor of 0.75, so a 12-pixel font becomes 9 pixels if the height allows it. The
            // floors of 5 pixels and 4 points keep the text from shrinking to nothing.
            const qreal factor =
                std::min(room / metrics.horizontalAdvance(label), roomHigh / metrics.height());
            if (factor < 1 && room > 0 && roomHigh > 0) {
                QFont smaller = font;
                if (font.pixelSize() > 0)
                    smaller.setPixelSize(std::max(5, int(font.pixelSize() * factor)));
                else
                    smaller.setPointSizeF(std::max(4.0, font.pointSizeF() * factor));
                painter.setFont(smaller);
            }
            painter.drawText(rect, Qt::AlignCenter, label);
            // Puts the common font back, so that a shrunk label does not affect the keys after it.
            painter.setFont(font);
        } else {
            PaintFigure(painter, key, rect);
        }
    }
}

// Draws the sign of a key without a label, centred on the key and in the pen the caller has set.
// On a key 24 high the arrow reaches 6 pixels to each side of the centre and its head is 3 pixels
// long.
void CKeyboardPad::PaintFigure(QPainter& painter, int key, const QRect& rect) const {
    const QPoint c = rect.center();
    const int a = std::max(3, rect.height() / 4); // half the arrow's length
    const int h = std::max(2, a / 2);             // the arrow head
    // dx and dy are the signs of the direction, and swapping them gives the sideways offset. For
    // an arrow to the right (1, 0) the strokes end h back and h below or above the tip. This works
    // for the horizontal and vertical arrows used here.
    auto arrow = [&](QPoint from, QPoint to) {
        painter.drawLine(from, to);
        const QPoint d = to - from;
        const int dx = d.x() > 0 ? 1 : (d.x() < 0 ? -1 : 0);
        const int dy = d.y() > 0 ? 1 : (d.y() < 0 ? -1 : 0);
        // The head's two strokes go back from the tip at right angles.
        painter.drawLine(to, to - QPoint(dx * h, dy * h) + QPoint(dy * h, dx * h));
        painter.drawLine(to, to - QPoint(dx * h, dy * h) - QPoint(dy * h, dx * h));
    };
    switch (key) {
    case Key::Backspace:
        arrow(QPoint(c.x() + a, c.y()), QPoint(c.x() - a, c.y()));
        break;
    case Key::Enter: {
        // A bent arrow: down from the upper part, then left.
        const QRect upper = m_language.Keyboard().KeyRect(Key::Enter2);
        const int x = c.x() + a;
        painter.drawLine(QPoint(x, c.y() - upper.height() / 2), QPoint(x, c.y()));
        arrow(QPoint(x, c.y()), QPoint(c.x() - a, c.y()));
        break;
    }
    case Key::Down:
        arrow(QPoint(c.x(), c.y() - a), QPoint(c.x(), c.y() + a));
        break;
    case Key::Up:
        arrow(QPoint(c.x(), c.y() + a), QPoint(c.x(), c.y() - a));
        break;
    case Key::Left:
        arrow(QPoint(c.x() + a, c.y()), QPoint(c.x() - a, c.y()));
        break;
    case Key::Right:
        arrow(QPoint(c.x() - a, c.y()), QPoint(c.x() + a, c.y()));
        break;
    default:
        break;
    }
}

bool CKeyboardPad::PenDown(QWidget* window, const QPoint& point) {
    CVirtualKeyboard& keyboard = m_language.Keyboard();
    // Before the first Draw there are no keys on screen to hit, so the press is left to the
    // caller.
    if (!keyboard.drawn || !keyboard.PenDown(point))
        return false;
    if (window)
        window->update(keyboard.Area());
    return true;
}

void CKeyboardPad::PenMove(QWidget* window, const QPoint& point) {
    CVirtualKeyboard& keyboard = m_language.Keyboard();
    // Repaints only when the keyboard reports that the move made a difference.
    if (keyboard.PenMove(point) && window)
        window->update(keyboard.Area());
}

int CKeyboardPad::PenUp(QWidget* window, QLineEdit* target, const QPoint& point) {
    CVirtualKeyboard& keyboard = m_language.Keyboard();
    if (!keyboard.drawn)
        return -1;
    const int key = keyboard.PenUp(point);
    // Done even when no key results, so that a key shown as pressed is painted released. update
    // only queues the painting, so it also shows the key state that Act leaves behind.
    if (window)
        window->update(keyboard.Area());
    if (key < 0)
        return -1;
    Act(window, target, key);
    return key;
}

// Carries out a released key: characters are inserted, Backspace and the arrows act on the target,
// and the remaining keys change the keyboard's own state. The target may be null; then nothing is
// edited, but the keyboard state still moves on.
void CKeyboardPad::Act(QWidget* window, QLineEdit* target, int key) {
    CVirtualKeyboard& keyboard = m_language.Keyboard();
    if (key < CFieldLanguage::kKeys) {
        const QString text = Label(key);
        // insert() replaces the selection, or types at the caret, undoably.
        if (target && !text.isEmpty())
            target->insert(text);
        keyboard.AfterCharacter(m_language);
        return;
    }
    switch (key) {
    case Key::Backspace:
        // The selection goes; without one, the character before the caret.
        if (target)
            target->backspace();
        break;
    case Key::Down:
    case Key::Up:
    case Key::Left:
    case Key::Right:
        if (target) {
            static const int keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right};
            // The table relies on Down, Up, Left and Right being consecutive in Key, in this
            // order: Key::Left - Key::Down is 2 and picks Qt::Key_Left. sendEvent delivers at
            // once, so the event can live on the stack.
            QKeyEvent press(QEvent::KeyPress, keys[key - Key::Down], Qt::NoModifier);
            QCoreApplication::sendEvent(target, &press);
        }
        break;
    // Does nothing to the target; the caller learns of Enter from the key that PenUp returns.
    case Key::Enter:
        break;
    // Cap, Shift, Ctl, Language and Accents end up here.
    default:
        keyboard.PressModifier(m_language, key);
        break;
    }
}

void CKeyboardPad::Reset(QWidget* window, bool erase) {
    CVirtualKeyboard& keyboard = m_language.Keyboard();
    // Taken before the reset, so that the place the keyboard covered is still known when it has to
    // be repainted.
    const QRect area = keyboard.Area();
    keyboard.Reset();
    if (erase && window && !area.isEmpty())
        window->update(area);
}
