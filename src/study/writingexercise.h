#pragma once

#include "exercise.h"

#include <QRect>
#include <QString>

// One showing of a Writing exercise; the text typed lives in the answer box.
struct CWritingShowing {
    bool answerShown = false; // the hint shows the answer
    bool revealed = false;    // the audio prompt is shown
};

// Writing: the translation is shown and the learner types the word into the
// answer box. A hint of stars shows the answer's length; "Compare" judges the
// typed text, "Answer" shows the word at a cost, after which it still has to
// be typed. Both sides are normalised before they are compared.
class CWritingExercise : public CExercise {
public:
    using CExercise::CExercise;

    // Empties and shows the answer box; Audio-Writing pronounces the word.
    void Begin(const QRect& area) override;
    void Paint(QPainter& painter, const QRect& area) override;
    // With the on-screen keyboard in use the pen types on it; its Enter
    // compares.
    void PenDown(const QPoint& point) override;
    void PenMove(const QPoint& point) override;
    void PenUp(const QPoint& point) override;
    void Command(int control) override;
    // Answer, Compare (each with the button's flash), Check as studied (-),
    // Pronunciation.
    void KeyAction(int action) override;
    QList<int> Buttons() const override;

    // The text as it is compared: remarks in parentheses and everything from
    // the first "?", "!", "." or "," on are dropped, the rest trimmed, in upper
    // case, with spaces, "/" and "'" as single "_".
    static QString Normalise(const QString& text);

    // The expected answer, as the learner reads it.
    QString Expected() const;
    bool AnswerShown() const { return m_showing.answerShown; }
    QRect PromptRect() const { return m_promptRect; }
    QString PromptText() const { return m_prompt; }
    QRect HintRect() const { return m_hintRect; }
    // What the hint line shows: stars, or the answer once it is shown.
    QString HintText() const;

protected:
    // The prompt stays hidden behind "???" while the word's sound stands for it.
    virtual bool Audio() const { return false; }

private:
    // The on-screen keyboard is in use (then it belongs to the answer's field).
    bool KeyboardOn() const;
    void DrawKeyboard(QPainter& painter);
    // The field of the expected answer: the word, or with answer variants the
    // translation.
    int AnswerField() const;
    bool Variants() const;
    // The text prepared for comparing as the answer's field needs it.
    QString Comparable(const QString& text) const;
    void PlaceControls();
    void Wrong();
    void Compare();

    CWritingShowing m_showing;
    QRect m_promptRect;
    QString m_prompt;
    QRect m_hintRect;
};
