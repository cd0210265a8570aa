#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>

class CExerciseHost;
class QPushButton;
class QPainter;

// One exercise kind on the study screen. A showing (one record, from the
// moment it is chosen to the next) begins once: the exercise deals its
// options and starts its sound and countdown then, and keeps that state until
// the next record. Painting only places the showing in the area it is given
// and draws it, so a resize, a repaint or a font change never deals again.
// The exercise takes taps, button presses and key actions, and judges.
class CExercise {
public:
    explicit CExercise(CExerciseHost& host) : m_host(host) {}
    virtual ~CExercise() = default;

    // A new record was chosen: lay out the showing for area.
    virtual void Begin(const QRect& area) {}
    // The record shown was read again (fields swapped, phonetics hidden,
    // languages changed): the showing takes the texts as read now and keeps
    // what the learner has done.
    virtual void Reload() {}
    // Paints the exercise into area (the exercise part of the view).
    virtual void Paint(QPainter& painter, const QRect& area) = 0;
    // The pen pressed, moving while pressed, and lifted.
    virtual void PenDown(const QPoint& point) {}
    virtual void PenMove(const QPoint& point) {}
    virtual void PenUp(const QPoint& point) {}
    // A tap: the pen lifted on the target it was pressed on.
    virtual void Tap(const QPoint& point) {}
    // What a tap at point would act on, -1 for nothing; the whole view by
    // default.
    virtual int TargetAt(const QPoint& point) const;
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
    // How an answer goes into the statistics once its points are stored.
    enum class Count { None, Right, Wrong };
    // Stores the working points of the record answered, then reports the
    // answer to the statistics. False when the write failed: the engine has
    // put the points back as the file holds them and told the learner, so the
    // answer is not taken: nothing is counted, the showing stays, and
    // answering again tries the write again.
    bool StoreAnswer(Count count);

    // The writing exercises' buttons: "Answer" stays at the bottom left,
    // "Compare" (the button 9992) goes to the bottom right. False when the
    // view has no such buttons.
    bool PlaceAnswerAndCompare() const;

    CExerciseHost& m_host;
};
