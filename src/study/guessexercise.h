#pragma once

#include "exercise.h"

#include <QRect>

// One showing of a Guess exercise: the countdown and whether the answer is
// shown.
struct CGuessShowing {
    int remaining = 0; // seconds left
    bool answerShown = false;
};

// What the three Guess exercises share: a prompt in the top third, under its
// line a countdown of seconds that ends by showing the answer, and the buttons
// "Answer" (show it now), "Forgot" and "Recalled" (judge and move on).
class CGuessExercise : public CExercise {
public:
    using CExercise::CExercise;

    // Starts the countdown and, unless the prompt is the translation,
    // pronounces the word.
    void Begin(const QRect& area) override;
    void Paint(QPainter& painter, const QRect& area) override;
    void Tap(const QPoint& point) override;
    int TargetAt(const QPoint& point) const override;
    void Command(int control) override;
    // Forgot, Recalled, Answer (each with the button's flash), Check as
    // studied (-), Pronunciation.
    void KeyAction(int action) override;
    void Tick() override;
    QList<int> Buttons() const override;

    // Seconds left on the countdown of the showing.
    int Remaining() const { return m_showing.remaining; }
    bool AnswerShown() const { return m_showing.answerShown; }
    // Where the prompt's first line and, under the prompt's line, the
    // countdown or the answer are drawn.
    QRect PromptRect() const { return m_promptRect; }
    QRect AnswerRect() const { return m_answerRect; }

protected:
    // The field the prompt shows: 1 the word (the answer is the translation),
    // 3 the translation (the answer is the word).
    virtual int PromptField() const = 0;
    // The prompt stays hidden behind "???" while the word's sound stands for it.
    virtual bool Audio() const { return false; }

private:
    int AnswerField() const { return PromptField() == 1 ? 3 : 1; }
    void ShowAnswer();
    void Judge(bool right);
    void PlaceButtons();
    void DrawPrompt(QPainter& painter, const QRect& area, bool revealed);

    CGuessShowing m_showing;
    QRect m_area;
    QRect m_promptRect;
    QRect m_answerRect;
    int m_lineY = -1; // the line under the prompt, -1 before the first draw
};
