#pragma once

#include "exercisehost.h"
#include "lessonobserver.h"
#include "picturelayout.h"
#include "picturepane.h"

#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>

class CExercise;
class CKeyboardPad;
class CMosaicExercise;
class CZKDoc;
class QLineEdit;
class QPushButton;
class QTimer;

// The study screen: paints the exercise that the lesson state names, or the
// message of a state without one, and passes taps and buttons to the exercise.
class CZKView : public QWidget, public CLessonObserver, public CExerciseHost {
public:
    CZKView(CZKDoc& doc, QWidget* parent = nullptr);
    ~CZKView() override;

    // CLessonObserver
    void PrepareNextShowing() override;
    void Redraw() override;
    void ShowBlockStatistics() override;
    bool FindPicture() override;
    void WriteFailed(const CFileFailure& failure, int messageId) override;

    // CExerciseHost
    CZKDoc& Doc() override { return m_doc; }
    CTextStyle Style(int field) const override;
    QPushButton* Button(int id) const override;
    QLineEdit* Edit() const override { return m_edit; }
    bool PlayField(int field) override;
    bool PlayFieldAnyway(int field) override;
    void AnswerFeedback() override;
    void RepaintNow() override { repaint(); }
    void StartCountdown() override;
    void StopCountdown() override;
    void FlashButton(int id) override;
    void RunMainCommand(int id) override;
    CKeyboardPad& KeyboardPad(int field) override;
    QWidget* Window() override { return this; }
    int DpiX() const override { return logicalDpiX(); }
    int DpiY() const override { return logicalDpiY(); }
    bool BannerShown() const override { return m_banner >= 0; }

    // Called after every redraw (the main window refreshes its panes).
    void SetRedrawHook(std::function<void()> hook) { m_redrawHook = std::move(hook); }
    // Shows the end-of-block statistics (the main window's dialog).
    void SetBlockStatisticsHook(std::function<void()> hook) { m_blockHook = std::move(hook); }

    // Runs the main window's commands for the hardware keys ("Not to study
    // this word"); "Sound repeat" the view plays itself.
    void SetCommandHook(std::function<void(int)> hook) { m_commandHook = std::move(hook); }

    // "Sound repeat": the current record's word again.
    void SoundRepeat();
    // The current record was read again (fields swapped, phonetics hidden,
    // languages changed): the showing takes the new texts and keeps its state.
    void RecordReloaded();
    // The interface language changed: the answer buttons take their default
    // captions again (the exercise on screen sets its own as it paints).
    void Retranslate();
    // The Mosaic's picked pair, -1 for none.
    int MosaicSelection() const;
    // The not-to-study banner: 0 for the plain text, a message id for a second
    // line, -1 to take it away.
    void ShowBanner(int extraMessage);
    // The view as the learner sees it now.
    QImage Render();
    // The exercise on screen, null in a state without one.
    CExercise* CurrentExercise();
    // The program was started for a reminder: while this is set the record
    // sounds stay silent, so the reminder chime is heard over the first word.
    void SetStartedByReminder(bool started) { m_startedByReminder = started; }

    // Timer 3, the repetition reminder: runs from the first paint every 2
    // minutes; SetReminderTimer runs it with another period from now (the
    // reminder period after a decline, a new "RRepTime"), 0 stops it (in
    // repetition mode). Each tick calls the tick hook.
    void SetReminderTimer(int periodMs);
    // The period timer 3 runs with, 0 while it is stopped.
    int ReminderPeriod() const;
    void SetReminderTickHook(std::function<void()> hook) { m_reminderHook = std::move(hook); }
    static constexpr int kFirstReminderMs = 120000;

    // Timer 5, the card cycle's second: runs from the first draw of each card
    // while the cycle runs.
    void AutomovingTick();
    bool AutomovingTimerRunning() const;

    // Timer 1, the countdown of the Guess exercises: one second has passed.
    void CountdownTick();
    bool CountdownRunning() const;
    // The exercise's and the picture's parts of the view for the showing on
    // screen (the picture's is empty when none is drawn).
    CPictureLayout::Split Areas();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // The answer box passes Key 1..Key 4 on to the view.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void PlaceControls();
    void FitButtonTexts();
    CExercise* ExerciseFor(int state);
    // Begins the showing of a newly chosen record, once: also the showings
    // that follow when one counts as right at once.
    void BeginShowing();
    void PaintState(QPainter& painter);
    void PaintMessage(QPainter& painter);
    // A card of the card cycle, with its picture.
    void PaintCard(QPainter& painter);
    void PaintBanner(QPainter& painter);
    // Draws the record's picture, and tells the learner once when it cannot be.
    void PaintPicture(QPainter& painter, const QRect& area);
    void OnButton(int id);
    // The key's position in the key action table for the exercise on
    // screen, -1 when the hardware keys do not act there.
    int KeyPosition(const QKeyEvent& event);
    // The Mosaic while it is on screen, else null.
    CMosaicExercise* Mosaic();
    // A hardware key released: the action the key table gives it.
    void KeyUp(QKeyEvent* event);

    CZKDoc& m_doc;
    QPushButton* m_buttons[3] = {nullptr, nullptr, nullptr}; // 9991, 9992, 9993
    QLineEdit* m_edit = nullptr;
    QTimer* m_countdown = nullptr; // timer 1
    QTimer* m_reminder = nullptr;  // timer 3
    QTimer* m_cycle = nullptr;     // timer 5
    std::function<void()> m_reminderHook;
    std::map<int, std::unique_ptr<CExercise>> m_exercises;
    std::function<void()> m_redrawHook;
    std::function<void()> m_blockHook;
    std::function<void(int)> m_commandHook;
    int m_banner = -1;
    std::array<std::unique_ptr<CKeyboardPad>, 3> m_pads;
    bool m_draggingDivider = false;
    // The answer box was on screen when the banner covered it.
    bool m_editUnderBanner = false;
    // A key whose press acted in the answer box: its release does nothing.
    int m_swallowRelease = 0;
    bool m_beginning = false; // inside BeginShowing
    // What the pen would tap where it went down (-1 nothing).
    int m_pressTarget = -1;
    bool m_drawn = false;
    CPicturePane m_picture;
    bool m_startedByReminder = false;
};
