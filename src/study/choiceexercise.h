#pragma once

#include "exercise.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class CTextBox;
class QPaintDevice;

// One showing of a choice exercise: the options dealt when the record was
// chosen and what the learner has done to them.
struct CChoiceShowing {
    struct Option {
        int record = -1; // -1: a wrong variant of the current translation
        QString word;
        QString translation;
        QString shown;
        bool struck = false;
    };
    std::vector<Option> options;
    int correct = 0;       // the position of the record's own answer
    int selection = -1;    // picked by the hardware keys or by a wrong tap
    bool answered = false; // the right option is shown inverted
    bool revealed = false; // the audio prompt is shown
    bool atOnce = false;   // too small for a choice: right at once
};

// What the four choice exercises share: a prompt at the top and up to seven
// option bands under it, one of which holds the current record's own answer.
// The options are dealt when the showing begins and kept until the next
// record is chosen; painting places them in the area it is given. A tap on an
// option judges it; a wrong option is struck out, the right one drawn
// inverted before the lesson moves on.
class CChoiceExercise : public CExercise {
public:
    using CExercise::CExercise;

    void Begin(const QRect& area) override;
    void Reload() override;
    void Paint(QPainter& painter, const QRect& area) override;
    void Tap(const QPoint& point) override;
    int TargetAt(const QPoint& point) const override;
    bool Buffered() const override { return true; }
    // Up, Down, Enter, Check as studied (-), Pronunciation.
    void KeyAction(int action) override;

    const CChoiceShowing& Showing() const { return m_showing; }
    // The layout of the showing on screen (empty before it begins).
    int OptionCount() const { return int(m_showing.options.size()); }
    QString OptionText(int i) const;
    QRect OptionBand(int i) const;
    bool OptionStruck(int i) const;
    int CorrectPosition() const { return m_showing.correct; }
    QRect PromptRect() const { return m_promptRect; }
    // The option picked by the hardware keys, -1 for none; a wrong tap picks
    // the option tapped.
    int Selection() const { return m_showing.selection; }

protected:
    // The field the options show and are judged by: 3 the translation, 1 the word.
    virtual int AnswerField() const = 0;
    // The prompt stays hidden behind "???" while the word's sound stands for it.
    virtual bool Audio() const { return false; }
    // The word is pronounced when the showing begins.
    virtual bool PronounceFirst() const { return true; }
    // Up with nothing selected picks the last option rather than the first.
    virtual bool UpStartsAtLast() const { return false; }

private:
    // The heights the prompt and the options take in their styles.
    struct Heights {
        int prompt = 0;
        int second = 0; // the second prompt line, 0 without one
        int option = 0;
    };
    Heights Measure(const QPaintDevice& device, const QRect& area) const;
    // The gap around the prompt lines and n options; not positive when they
    // do not fit.
    static int Gap(const Heights& h, const QRect& area, int n);
    // Places the options of the showing in area.
    void Place(const QPaintDevice& device, const QRect& area);
    void ChooseOptions(int n, const QStringList& variants);
    void ReadTexts(int record, CChoiceShowing::Option& option) const;
    void PromptBoxes(CTextBox& first, CTextBox& second, bool& hasSecond, bool revealed) const;
    void DrawOption(QPainter& painter, int i) const;
    // A text box in the options' style at the size they are placed with.
    CTextBox OptionBox(const QString& text, const QRect& rect) const;
    void Judge(int i);
    void RightAtOnce();
    bool Variants() const;

    CChoiceShowing m_showing;
    // Where the showing was placed last.
    QRect m_area;
    QRect m_promptRect;
    QRect m_secondRect;
    bool m_hasSecond = false;
    std::vector<int> m_tops;   // per option: top of its band; the last entry ends the last band
    std::vector<int> m_widths; // per option: text width + 4, the strike-through lines
    int m_optionSize = 12;     // points: the style's size, less when squeezed
};
