#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>

class CFieldLanguage;
class CVirtualKeyboard;
class QLineEdit;
class QPainter;
class QWidget;

// Shows a field's on-screen keyboard in a window and types with it into an
// edit box. The keyboard's state lives with the field's language, so every
// window that shows the field's keyboard sees the same page and modifiers;
// the pad keeps the font of the last drawing for redrawing.
class CKeyboardPad {
public:
    explicit CKeyboardPad(CFieldLanguage& language);

    // Lays the keyboard out at (2, top) for the window's dots per inch and
    // draws it, built off screen and copied in one piece.
    void Draw(QPainter& painter, QWidget* window, int top, const QFont& font);
    // The same with the font of the last drawing.
    void Redraw(QPainter& painter, QWidget* window, int top);

    // The pen. A press inside the keyboard's area is taken (true). Lifting
    // the pen acts on target and returns the key used, Enter (either of its
    // rectangles) as 52; -1 when no key acted (the pen slid off the key it
    // pressed). The window is asked to repaint what changed.
    bool PenDown(QWidget* window, const QPoint& point);
    void PenMove(QWidget* window, const QPoint& point);
    int PenUp(QWidget* window, QLineEdit* target, const QPoint& point);

    // Clears the modifiers and pages; with erase the area is repainted blank
    // by its window.
    void Reset(QWidget* window, bool erase);

    QRect Area() const;
    CVirtualKeyboard& Keyboard();
    // What a key shows: a character key its characters (shaped for Arabic),
    // Cap, Shift, Ctl, the language's code and the accent key their labels;
    // empty for keys drawn as figures.
    QString Label(int key) const;

private:
    void Act(QWidget* window, QLineEdit* target, int key);
    void PaintKeys(QPainter& painter, const QPoint& origin) const;
    void PaintFigure(QPainter& painter, int key, const QRect& rect) const;

    CFieldLanguage& m_language;
    QFont m_font;
    // Size of the keys against the handheld's keyboard at the window's dots per inch.
    double m_scale = 1;
};
