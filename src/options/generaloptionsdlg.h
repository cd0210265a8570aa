#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class CZKDoc;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Options > General: the input aids (virtual keyboard, sound pack), the
// reminder of due repetitions (its interval, its sound, the quiet time), the
// sound links of repeated records and the private dictionary's path. The
// controls show the document's settings; OK writes them back, after every
// number passed its range check; Cancel changes nothing.
class CGeneralOptionsDlg : public QDialog {
public:
    static constexpr int kTemplate = 146;
    static constexpr int kTitle = 65116;        // "General options"
    static constexpr int kNoTimedStart = 66404; // reminders cannot start the program here
    // A reminder every 1 minute to once a day.
    static constexpr int kMinInterval = 1;
    static constexpr int kMaxInterval = 1440;

    // What the reminders bring: the sounds to choose from and how to find
    // their files, whether the system can start the program for a reminder,
    // and the study view's reminder timer.
    struct Reminders {
        QStringList sounds; // bare file names, in the order they are listed
        // The file of a sound name; empty when there is none.
        std::function<QString(const QString& name)> soundFile;
        // Whether the system can start the program for a reminder; asked once,
        // when reminders are first shown ticked. Null: it can.
        std::function<bool()> timedStartAvailable;
        // Starts the reminder timer again with a new interval in minutes.
        std::function<void(int minutes)> restartTimer;
    };

    CGeneralOptionsDlg(CZKDoc& doc, Reminders reminders, QWidget* parent = nullptr);

    // The file dialog of the "..." button: given the path shown, the path
    // chosen (empty when cancelled). The desktop's file dialog by default.
    void SetFileChooser(std::function<QString(const QString& current)> chooser) {
        m_chooser = std::move(chooser);
    }

    QCheckBox* VirtualKeyboard() const { return m_keyboard; }
    QCheckBox* SoundPack() const { return m_soundPack; }
    QCheckBox* Remind() const { return m_remind; }
    QLineEdit* Interval() const { return m_interval; }
    QComboBox* Sounds() const { return m_sounds; }
    QPushButton* Play() const { return m_play; }
    // Quiet time: 0 start hour, 1 start minute, 2 end hour, 3 end minute.
    QLineEdit* Quiet(int i) const { return m_quiet[i]; }
    QCheckBox* LinkSounds() const { return m_link; }
    QLineEdit* PrivatePath() const { return m_privatePath; }
    QPushButton* Browse() const { return m_browse; }
    // The sentence shown while reminders are ticked but nothing can start the program.
    QLabel* NoTimedStart() const { return m_noTimedStart; }

    void accept() override;
    // The "..." button.
    void ChoosePrivateDictionary();
    // The ">" button: plays the chosen sound once.
    void PlaySound();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void EnableReminder();
    bool TimedStartAvailable();

    CZKDoc& m_doc;
    Reminders m_reminders;
    std::function<QString(const QString&)> m_chooser;
    QCheckBox* m_keyboard;
    QCheckBox* m_soundPack;
    QCheckBox* m_remind;
    QLineEdit* m_interval;
    QComboBox* m_sounds;
    QPushButton* m_play;
    QLabel* m_noTimedStart;
    QLineEdit* m_quiet[4];
    QCheckBox* m_link;
    QLineEdit* m_privatePath;
    QPushButton* m_browse;
    int m_available = -1; // the answer of timedStartAvailable, -1 not asked yet
};
