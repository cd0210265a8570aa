#pragma once

#include <QRect>
#include <QString>

class CKeyboardPad;
class CTextStyle;
class CZKDoc;
class QPushButton;
class QLineEdit;
class QWidget;

// What an exercise needs from the study view around it.
class CExerciseHost {
public:
    // Ids of the view's buttons and edit box.
    enum Control { Recalled = 9991, Forgot = 9992, Answer = 9993, AnswerEdit = 9994 };

    virtual ~CExerciseHost() = default;
    virtual CZKDoc& Doc() = 0;
    // The style of field 1..3 for the exercise on screen.
    virtual CTextStyle Style(int field) const = 0;
    virtual QPushButton* Button(int id) const = 0;
    virtual QLineEdit* Edit() const = 0;
    // Plays the word's (field 1) or the translation's (field 3) sound; true when
    // a clip was played.
    virtual bool PlayField(int field) = 0;
    // The same whatever the sound-pack setting says (Select translation and
    // the audio choices pronounce the word of every showing).
    virtual bool PlayFieldAnyway(int field) = 0;
    // After a right answer: the word's sound, or the pause when there is none.
    virtual void AnswerFeedback() = 0;
    // Repaints the view now.
    virtual void RepaintNow() = 0;
    // The one-second countdown of the Guess exercises: each second the
    // exercise on screen gets Tick(). A new showing stops it.
    virtual void StartCountdown() = 0;
    virtual void StopCountdown() = 0;
    // Shows a button pressed for the pause after an answer, then released.
    virtual void FlashButton(int id) = 0;
    // A command of the main window: "Not to study this word" (32781) or
    // "Sound repeat" (32808).
    enum MainCommand { NotToStudy = 32781, SoundRepeat = 32808 };
    virtual void RunMainCommand(int id) = 0;
    // The on-screen keyboard of field 1..3 and the window that shows it.
    virtual CKeyboardPad& KeyboardPad(int field) = 0;
    virtual QWidget* Window() = 0;
    // Screen density, for sizes given at 96 dots per inch.
    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;
    // The "Not to study this word" banner is on screen (it hides the answer box).
    virtual bool BannerShown() const = 0;
};
