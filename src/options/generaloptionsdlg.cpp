/*
 * Shows the input-aid, reminder, quiet-time, sound-link and private-dictionary settings in
 * controls and puts them back into the document's settings on OK. The constructor fills the
 * controls and builds the layout, then EnableReminder brings the reminder controls into line with
 * their check box, as it does again after each toggle. The sound list, the lookup of sound files,
 * the timed-start question and the timer restart come from m_reminders. On OK the numbers are read
 * into locals first, so a refused one ends accept with the settings untouched. After that the new
 * values are stored, and the private dictionary, the reminder timer and the exercise on screen are
 * told what concerns them.
 */
#include "generaloptionsdlg.h"

#include "dpi.h"
#include "numberfield.h"
#include "soundplayer.h"
#include "stringtable.h"
#include "titleband.h"
#include "zkdoc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

// The reminders argument is moved into m_reminders here, so the body has to read m_reminders and
// not the parameter, which is left in an unspecified state.
CGeneralOptionsDlg::CGeneralOptionsDlg(CZKDoc& doc, Reminders reminders, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_reminders(std::move(reminders)),
      m_keyboard(new QCheckBox(doc.strings().DialogText(kTemplate, 1039), this)),
      m_soundPack(new QCheckBox(doc.strings().DialogText(kTemplate, 1040), this)),
      m_remind(new QCheckBox(doc.strings().DialogText(kTemplate, 1079), this)),
      m_interval(new QLineEdit(this)), m_sounds(new QComboBox(this)),
      m_play(new QPushButton(QStringLiteral(">"), this)),
      m_noTimedStart(new QLabel(doc.strings().Text(kNoTimedStart), this)),
      m_link(new QCheckBox(doc.strings().DialogText(kTemplate, 1041), this)),
      m_privatePath(new QLineEdit(this)), m_browse(new QPushButton(QStringLiteral("..."), this)) {
    const CSettings& settings = doc.settings;
    const CStudyPrefs& prefs = settings.prefs;
    setWindowTitle(doc.strings().Text(kTitle));
    auto text = [&doc](int control) { return doc.strings().DialogText(kTemplate, control); };
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    const int indent = CDpi::Scale(20, dpiX);
    const QFontMetrics metrics(font());
    const int twoDigits = metrics.horizontalAdvance(QStringLiteral("00")) + CDpi::Scale(12, dpiX);

    m_keyboard->setObjectName(QStringLiteral("keyboard"));
    m_keyboard->setChecked(prefs.useVirtualKeyboard);
    m_soundPack->setObjectName(QStringLiteral("soundPack"));
    m_soundPack->setChecked(prefs.useSoundPack);
    m_remind->setObjectName(QStringLiteral("remind"));
    m_remind->setChecked(settings.remindOfRepeats != 0);
    m_interval->setObjectName(QStringLiteral("interval"));
    // Ten digits are enough for the largest unsigned 32-bit number, 4294967295, so a stored
    // interval far above kMaxInterval can still be shown. The range is checked in accept, not
    // while typing.
    CNumberField::DigitsOnly(m_interval, 10);
    m_interval->setText(QString::number(settings.reminderInterval));
    m_interval->setAlignment(Qt::AlignRight);
    m_interval->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("00000")) +
                              CDpi::Scale(12, dpiX));

    // The sounds as listed; the last entry equal to the stored name is chosen,
    // none when it is not there.
    m_sounds->setObjectName(QStringLiteral("sounds"));
    m_sounds->addItems(m_reminders.sounds);
    // lastIndexOf gives -1 for a name that is not in the list, and setCurrentIndex(-1) leaves the
    // box without a choice; its currentText is then empty, which PlaySound has to expect.
    m_sounds->setCurrentIndex(int(m_reminders.sounds.lastIndexOf(settings.alarmFile)));
    m_sounds->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_play->setObjectName(QStringLiteral("play"));
    // Buttons in a QDialog are auto-default unless told otherwise. Turning that off keeps this
    // button, and the browse button below, from becoming the one that Enter presses.
    m_play->setAutoDefault(false);
    m_play->setFixedWidth(metrics.horizontalAdvance(QStringLiteral(">")) + CDpi::Scale(24, dpiX));
    connect(m_play, &QPushButton::clicked, this, [this] { PlaySound(); });
    m_noTimedStart->setObjectName(QStringLiteral("noTimedStart"));
    m_noTimedStart->setWordWrap(true);
    m_noTimedStart->setStyleSheet(QStringLiteral("color: #990000;"));

    // The order start hour, start minute, end hour, end minute is shared by this array, the names,
    // m_quiet and the reading in accept. An even index is an hour and an odd one a minute; accept
    // picks the upper limit by that.
    const uint8_t quiet[4] = {prefs.quietStartHour, prefs.quietStartMinute, prefs.quietEndHour,
                              prefs.quietEndMinute};
    const char* quietNames[4] = {"quietStartHour", "quietStartMinute", "quietEndHour",
                                 "quietEndMinute"};
    for (int i = 0; i < 4; ++i) {
        m_quiet[i] = new QLineEdit(QString::number(quiet[i]), this);
        m_quiet[i]->setObjectName(QString::fromLatin1(quietNames[i]));
        CNumberField::DigitsOnly(m_quiet[i], 2);
        m_quiet[i]->setAlignment(Qt::AlignRight);
        // The style's own minimum wins when it is wider than two digits, so that its frame and
        // margins do not cut into the number.
        m_quiet[i]->setFixedWidth(std::max(twoDigits, m_quiet[i]->minimumSizeHint().width()));
    }
    m_link->setObjectName(QStringLiteral("linkSounds"));
    m_link->setChecked(settings.linkSoundPack != 0);
    m_privatePath->setObjectName(QStringLiteral("privatePath"));
    m_privatePath->setText(settings.privateDictionaryPath);
    // Setting a text leaves the cursor at its end, which would scroll a long path to its last
    // part; moving it to 0 shows the beginning.
    m_privatePath->setCursorPosition(0);
    m_browse->setObjectName(QStringLiteral("browse"));
    m_browse->setAutoDefault(false);
    m_browse->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("...")) +
                            CDpi::Scale(24, dpiX));
    connect(m_browse, &QPushButton::clicked, this, [this] { ChoosePrivateDictionary(); });

    auto* layout = new QVBoxLayout(this);
    // The top margin starts below the title band, which paintEvent draws straight onto the dialog.
    // Without that room the first check box would lie over the band.
    layout->setContentsMargins(CDpi::Scale(10, dpiX),
                               CTitleBand::Bottom(*this, kTitle) + CDpi::Scale(6, dpiY),
                               CDpi::Scale(10, dpiX), CDpi::Scale(8, dpiY));
    layout->addWidget(m_keyboard);
    layout->addWidget(m_soundPack);
    layout->addWidget(m_remind);

    auto* after = new QHBoxLayout;
    after->setContentsMargins(indent, 0, 0, 0);
    after->addWidget(new QLabel(text(2900), this));
    after->addWidget(m_interval);
    after->addWidget(new QLabel(text(2901), this));
    after->addStretch(1);
    layout->addLayout(after);

    auto* sound = new QHBoxLayout;
    sound->setContentsMargins(indent, 0, 0, 0);
    sound->addWidget(new QLabel(text(2902), this));
    sound->addWidget(m_sounds, 1);
    sound->addWidget(m_play);
    layout->addLayout(sound);

    auto* note = new QHBoxLayout;
    note->setContentsMargins(indent, 0, 0, 0);
    note->addWidget(m_noTimedStart, 1);
    layout->addLayout(note);

    auto* quietRow = new QHBoxLayout;
    quietRow->addWidget(new QLabel(text(2903), this));
    quietRow->addWidget(m_quiet[0]);
    quietRow->addWidget(new QLabel(QStringLiteral(":"), this));
    quietRow->addWidget(m_quiet[1]);
    quietRow->addWidget(new QLabel(text(2904), this));
    quietRow->addWidget(m_quiet[2]);
    quietRow->addWidget(new QLabel(QStringLiteral(":"), this));
    quietRow->addWidget(m_quiet[3]);
    quietRow->addStretch(1);
    layout->addSpacing(CDpi::Scale(4, dpiY));
    layout->addLayout(quietRow);
    layout->addSpacing(CDpi::Scale(4, dpiY));
    layout->addWidget(m_link);

    layout->addSpacing(CDpi::Scale(4, dpiY));
    auto* privateLabel = new QLabel(text(1094), this);
    privateLabel->setBuddy(m_privatePath);
    layout->addWidget(privateLabel);
    auto* path = new QHBoxLayout;
    path->addWidget(m_privatePath, 1);
    path->addWidget(m_browse);
    layout->addLayout(path);
    layout->addStretch(1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    buttons->button(QDialogButtonBox::Ok)->setText(text(1));
    buttons->button(QDialogButtonBox::Cancel)->setText(text(2));
    // QDialog::accept is virtual, so this connection ends in the accept of this class with its
    // checks, not in the plain one that just closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The box was ticked before this connection was made, so no toggled signal has reached
    // EnableReminder yet. The direct call sets the first state.
    connect(m_remind, &QCheckBox::toggled, this, [this] { EnableReminder(); });
    EnableReminder();
    // Where Scale leaves its numbers as they are, the sentence gets 300 - 10 - 10 - 20 = 260
    // pixels: the minimum width less both side margins and the indent of its row.
    const int width = CDpi::Scale(300, dpiX);
    setMinimumWidth(width);
    // The wrapped sentence gets a width of its own and the height of its lines
    // there, which the layout of a word-wrapped label does not find by itself.
    const QMargins margins = layout->contentsMargins();
    const int noteWidth = width - margins.left() - margins.right() - indent;
    m_noTimedStart->setFixedWidth(noteWidth);
    m_noTimedStart->setMinimumHeight(m_noTimedStart->heightForWidth(noteWidth));
}

// Runs from the constructor and on each toggle. Because && stops at a false left side,
// TimedStartAvailable is not asked while reminders are off; opening the dialog with the box
// unticked costs no query.
void CGeneralOptionsDlg::EnableReminder() {
    const bool on = m_remind->isChecked();
    m_interval->setEnabled(on);
    m_sounds->setEnabled(on);
    m_play->setEnabled(on);
    // Reminders that nothing can deliver while the program is closed are told
    // where they are switched on.
    m_noTimedStart->setVisible(on && !TimedStartAvailable());
}

bool CGeneralOptionsDlg::TimedStartAvailable() {
    // The || is evaluated before the ?:, so a missing callback and a true answer both give 1.
    // Storing 0 or 1 over the -1 makes later toggles reuse the first answer for as long as the
    // dialog lives.
    if (m_available < 0)
        m_available = !m_reminders.timedStartAvailable || m_reminders.timedStartAvailable() ? 1 : 0;
    return m_available != 0;
}

// Gives up silently at each missing link: no sound chosen, no lookup function, no file for the
// name, or no player in the document. The Async flag is passed so that the dialog need not wait
// for the sound to end.
void CGeneralOptionsDlg::PlaySound() {
    const QString name = m_sounds->currentText();
    if (name.isEmpty() || !m_reminders.soundFile)
        return;
    const QString file = m_reminders.soundFile(name);
    if (file.isEmpty())
        return;
    if (CSoundPlayer* player = m_doc.sound())
        player->PlayFile(file, CSoundPlayer::Async | CSoundPlayer::NoDefault);
}

// Changes just the text of the path edit; the setting follows in accept, so Cancel still drops the
// choice. An empty answer counts as cancelled and leaves the path shown.
void CGeneralOptionsDlg::ChoosePrivateDictionary() {
    const QString current = m_privatePath->text();
    QString chosen;
    if (m_chooser) {
        chosen = m_chooser(current);
    } else {
        // With a path shown the file dialog opens in its folder, so C:/words/my.txt starts it in
        // C:/words; with an empty edit the document's start folder is used.
        const QString folder =
            current.isEmpty() ? m_doc.StartFolder() : QFileInfo(current).absolutePath();
        chosen = QFileDialog::getOpenFileName(this, QString(), folder,
                                              m_doc.strings().DialogText(kTemplate, 2905));
    }
    if (!chosen.isEmpty()) {
        m_privatePath->setText(chosen);
        m_privatePath->setCursorPosition(0);
    }
}

// Works in two halves. Up to the quiet-time loop values go into locals and a refusal returns with
// the dialog still open; below it nothing returns early. A new check belongs in the first half, or
// a refused OK would leave some settings changed.
void CGeneralOptionsDlg::accept() {
    const CStringTable& strings = m_doc.strings();
    CPrompter& prompter = m_doc.prompter();
    CSettings& settings = m_doc.settings;
    CStudyPrefs& prefs = settings.prefs;

    // The interval is checked while reminders are on; while they are off its
    // edit cannot be changed, and a number it cannot use leaves the setting.
    int interval = int(qMin<uint32_t>(settings.reminderInterval, uint32_t(INT_MAX)));
    bool intervalTaken = false;
    if (m_remind->isChecked()) {
        if (!CNumberField::Take(m_interval, kMinInterval, kMaxInterval, strings, prompter,
                                interval))
            return;
        intervalTaken = true;
    } else {
        // With reminders off an unusable number does not hold up OK. An empty text or one too
        // large for int, such as 3000000000, clears ok; 2000 converts but exceeds 1440. Either way
        // intervalTaken stays false and the stored interval is kept.
        bool ok = false;
        const int typed = m_interval->text().toInt(&ok);
        if (ok && typed >= kMinInterval && typed <= kMaxInterval) {
            interval = typed;
            intervalTaken = true;
        }
    }
    // Index 0 and 2 are hours up to 23, 1 and 3 minutes up to 59: 24 is refused as an end hour but
    // accepted as a minute. The checks above these limits also make the casts to one byte below
    // lossless.
    int quiet[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        if (!CNumberField::Take(m_quiet[i], 0, i % 2 == 0 ? 23 : 59, strings, prompter, quiet[i]))
            return;
    }

    prefs.quietStartHour = uint8_t(quiet[0]);
    prefs.quietStartMinute = uint8_t(quiet[1]);
    prefs.quietEndHour = uint8_t(quiet[2]);
    prefs.quietEndMinute = uint8_t(quiet[3]);
    settings.privateDictionaryPath = m_privatePath->text();
    // The open private database keeps a path of its own, so storing the setting is not enough; it
    // is handed the new path too.
    m_doc.privateDb.SetPrivatePath(settings.privateDictionaryPath);

    // Read before the next line overwrites it. The comparison at the end needs the old value to
    // tell whether the exercise has to be shown again.
    const bool keyboardBefore = prefs.useVirtualKeyboard;
    prefs.useVirtualKeyboard = m_keyboard->isChecked();
    prefs.useSoundPack = m_soundPack->isChecked();
    settings.remindOfRepeats = m_remind->isChecked() ? 1 : 0;
    settings.linkSoundPack = m_link->isChecked() ? 1 : 0;

    // An unchanged interval leaves the running timer alone, so pressing OK for some other setting
    // does not begin the wait anew. Going from 30 to 45 stores 45 and passes 45 to restartTimer,
    // if one was given.
    if (intervalTaken && uint32_t(interval) != settings.reminderInterval) {
        settings.reminderInterval = uint32_t(interval);
        if (m_reminders.restartTimer)
            m_reminders.restartTimer(interval);
    }
    settings.alarmFile = m_sounds->currentText();

    // The exercise on screen shows or hides its keyboard.
    if (prefs.useVirtualKeyboard != keyboardBefore)
        m_doc.engine.NextRecord(0);
    QDialog::accept();
}

// The base class paints first, so that the band ends up on top of the dialog's background.
void CGeneralOptionsDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    CTitleBand::Paint(painter, width(), kTitle, m_doc.strings());
}
