#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>

class CExerciseHost;
class QPushButton;
class QPainter;

// One exercise kind on the study screen: it lays itself out on the first draw
// of a showing, paints, takes taps and button presses, and judges the answer.
class CExercise {
public:
    explicit CExercise(CExerciseHost& host) : m_host(host) {}
    virtual ~CExercise() = default;

    // Paints the exercise into area (the exercise part of the view).
    virtual void Paint(QPainter& painter, const QRect& area) = 0;
    // A tap (mouse press) on the view, the pen moving while pressed, and
    // the pen lifted.
    virtual void Tap(const QPoint& point) {}
    virtual void PenMove(const QPoint& point) {}
    virtual void PenUp(const QPoint& point) {}
    // One of the view's buttons was pressed.
    virtual void Command(int control) {}
    // A hardware key's action: its 1-based number in the exercise kind's list
    // of key actions.
    virtual void KeyAction(int action) {}
    // A second of the countdown has passed.
    virtual void Tick() {}
    // The buttons (ids) the exercise shows.
    virtual QList<int> Buttons() const { return {}; }
    // Painted off screen and copied in one piece.
    virtual bool Buffered() const { return false; }

    // The answer part of a translation: the text before the first "|" when the
    // dictionary keeps wrong answer variants after it.
    static QString AnswerPart(const QString& translation, uint8_t dictionaryFlags) {
        if (!(dictionaryFlags & 0x01))
            return translation;
        const qsizetype bar = translation.indexOf(u'|');
        return bar < 0 ? translation : translation.left(bar);
    }

protected:
    // Captions of the view's buttons: string ids.
    static constexpr int kAnswerCaption = 65041;
    static constexpr int kCompareCaption = 65042;

    // Gives a button the string's text (only when it differs, so that a paint
    // does not trigger another).
    void SetCaption(QPushButton* button, int stringId) const;
    // The writing exercises' buttons: "Answer" stays at the bottom left,
    // "Compare" (the button 9992) goes to the bottom right. False when the
    // view has no such buttons.
    bool PlaceAnswerAndCompare() const;

    CExerciseHost& m_host;
};
