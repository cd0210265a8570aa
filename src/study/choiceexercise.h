#pragma once

#include "exercise.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class CTextBox;

// What the four choice exercises share: a prompt at the top and up to seven
// option bands under it, one of which holds the current record's own answer.
// The options are laid out on the first draw of a showing and kept until the
// next record is chosen. A tap on an option judges it; a wrong option is
// struck out, the right one drawn inverted before the lesson moves on.
class CChoiceExercise : public CExercise {
public:
    using CExercise::CExercise;

    void Paint(QPainter& painter, const QRect& area) override;
    void Tap(const QPoint& point) override;
    bool Buffered() const override { return true; }
    // Up, Down, Enter, Check as studied (-), Pronunciation.
    void KeyAction(int action) override;

    // The layout of the showing on screen (empty before its first draw).
    int OptionCount() const { return int(m_options.size()); }
    QString OptionText(int i) const;
    QRect OptionBand(int i) const;
    bool OptionStruck(int i) const;
    int CorrectPosition() const { return m_correct; }
    QRect PromptRect() const { return m_promptRect; }
    // The option picked by the hardware keys, -1 for none; a wrong tap picks
    // the option tapped.
    int Selection() const { return m_selection; }

protected:
    // The field the options show and are judged by: 3 the translation, 1 the word.
    virtual int AnswerField() const = 0;
    // The prompt stays hidden behind "???" while the word's sound stands for it.
    virtual bool Audio() const { return false; }
    // The word is pronounced when the showing is drawn.
    virtual bool PronounceFirst() const { return true; }
    // Up with nothing selected picks the last option rather than the first.
    virtual bool UpStartsAtLast() const { return false; }

private:
    struct Option {
        int record = -1; // -1: a wrong variant of the current translation
        QString word;
        QString translation;
        QString shown;
        int top = 0;
        int bottom = 0;
        int width = 0; // text width + 4, the length of the strike-through lines
        bool struck = false;
    };

    // False when the showing is too small for a choice and counts as right.
    bool Layout(QPainter& painter, const QRect& area);
    void ChooseOptions(int n, const QStringList& variants);
    void ReadTexts(int record, Option& option) const;
    void PromptBoxes(CTextBox& first, CTextBox& second, bool& hasSecond, bool revealed) const;
    void DrawOption(QPainter& painter, int i) const;
    void Judge(int i);
    void RightAtOnce();
    bool Variants() const;

    std::vector<Option> m_options;
    int m_correct = 0;
    int m_selection = -1;
    bool m_answered = false; // the right option is shown inverted
    bool m_revealed = false; // the audio prompt is shown
    QRect m_area;
    QRect m_promptRect;
    QRect m_secondRect;
    bool m_hasSecond = false;
};
