/*
 * Shows the lesson in a widget and passes buttons, keys and pen to the exercise that belongs to
 * the engine's current state. The engine chooses the record and marks a new showing with the
 * firstDraw flag; BeginShowing takes that flag once and lets the exercise set itself up, and
 * painting then draws what the exercise holds. Input reaches the exercise, which may move the
 * engine on to another record, even while the showing is still being begun. Timers of the view
 * drive the countdown, the hands-free card cycle and the reminder. Sounds and pictures are looked
 * up for the record now in the database.
 */
#include "zkview.h"

#include "audioselecttranslationexercise.h"
#include "audioselectwordexercise.h"
#include "audiotestexercise.h"
#include "audiowritingexercise.h"
#include "automovingcard.h"
#include "cardexercise.h"
#include "dictcontext.h"
#include "dictdatabase.h"
#include "dpi.h"
#include "filefailure.h"
#include "guesstranslationexercise.h"
#include "guesswordexercise.h"
#include "keyboardpad.h"
#include "keymap.h"
#include "mosaicexercise.h"
#include "picturepack.h"
#include "prompter.h"
#include "selecttranslationexercise.h"
#include "selectwordexercise.h"
#include "sentenceexercise.h"
#include "soundpack.h"
#include "soundplayer.h"
#include "stringtable.h"
#include "stylelookup.h"
#include "textbox.h"
#include "textstyle.h"
#include "writingexercise.h"
#include "zkdoc.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

// Ids of texts in the string table.
constexpr int kOpenDictionary = 65008;
constexpr int kNoWords = 65009;
constexpr int kNoWordsInCategory = 65066;
constexpr int kCongratulate = 65046;
constexpr int kStudiedAll = 65047;
constexpr int kStudiedAllHint = 65048;
constexpr int kStudiedCategory = 65067;
constexpr int kStudiedCategoryHint = 65068;
constexpr int kNotToStudy = 32781;
constexpr int kPictureNotShown = 66300;
constexpr int kPictureDamaged = 66301;
constexpr int kPictureTooLarge = 66302;
constexpr int kPictureUnreadable = 66303;

// Each argument replaces the leftmost marker still in the text, whether it is %d or %s, so the
// order of the arguments counts and not their kind. "%d words in %s" with "120" and "Verbs"
// becomes "120 words in Verbs". Arguments left over when the markers run out are dropped.
QString Fill(QString text, const QStringList& args) {
    for (const QString& arg : args) {
        const qsizetype d = text.indexOf(QStringLiteral("%d"));
        const qsizetype s = text.indexOf(QStringLiteral("%s"));
        const qsizetype at = d < 0 ? s : (s < 0 ? d : std::min(d, s));
        if (at < 0)
            break;
        text.replace(at, 2, arg);
    }
    return text;
}

} // namespace

CZKView::CZKView(CZKDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
    // Promises Qt that every pixel gets painted, so the background is not cleared first. The white
    // fill in paintEvent keeps that promise.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(240, 240);
    CreateControls();
    m_countdown = new QTimer(this);
    m_countdown->setInterval(1000);
    connect(m_countdown, &QTimer::timeout, this, &CZKView::CountdownTick);
    m_cycle = new QTimer(this);
    m_cycle->setInterval(1000);
    connect(m_cycle, &QTimer::timeout, this, &CZKView::AutomovingTick);
    m_reminder = new QTimer(this);
    connect(m_reminder, &QTimer::timeout, this, [this] {
        if (m_reminderHook)
            m_reminderHook();
    });
    // Registered last, so that a call from the engine finds the controls and timers already made.
    m_doc.engine.SetObserver(this);
}

// A period of zero or less only stops the reminder.
void CZKView::SetReminderTimer(int periodMs) {
    m_reminder->stop();
    if (periodMs > 0)
        m_reminder->start(periodMs);
}

int CZKView::ReminderPeriod() const {
    return m_reminder->isActive() ? m_reminder->interval() : 0;
}

// Fields count from 1 and the array from 0; a number out of range is moved to the nearest field,
// so 0 gives the first pad and 5 the third. A pad is made when first asked for and then kept,
// bound to its field in the dictionary's context.
CKeyboardPad& CZKView::KeyboardPad(int field) {
    const int index = std::clamp(field, 1, 3) - 1;
    if (!m_pads[index])
        m_pads[index] = std::make_unique<CKeyboardPad>(m_doc.db.context().fields[index]);
    return *m_pads[index];
}

// The document lives on after the view, so its engine must not keep a pointer to it.
CZKView::~CZKView() {
    m_doc.engine.SetObserver(nullptr);
}

namespace {
// Default captions of the buttons Recalled, Forgot and Answer.
constexpr int kButtonCaptions[3] = {65040, 65039, 65041};
} // namespace

// The ids of the three buttons follow one another from Recalled on, in the order of the captions
// and of m_buttons. Button() relies on this when it turns an id back into an index. All controls
// start hidden and are owned by the view as their parent.
void CZKView::CreateControls() {
    const CStringTable& strings = m_doc.strings();
    for (int i = 0; i < 3; ++i) {
        const int id = CExerciseHost::Recalled + i;
        m_buttons[i] = new QPushButton(strings.Text(kButtonCaptions[i]), this);
        m_buttons[i]->setObjectName(QStringLiteral("button%1").arg(id));
        m_buttons[i]->hide();
        connect(m_buttons[i], &QPushButton::clicked, this, [this, id] { OnButton(id); });
    }
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("answerEdit"));
    m_edit->setMaxLength(300);
    m_edit->hide();
    // The box has the focus while the learner types, so the view sees Enter and the mapped keys
    // first only through this filter.
    m_edit->installEventFilter(this);
    PlaceControls();
}

// Works only from the current size, so it can be called at any time. With scaled sizes of 72 and 4
// and a view 240 wide, (240 - 16) / 3 is 74, so the buttons stay 72 wide; the gap is (240 - 216) /
// 4 = 6 and they start at 6, 84 and 162.
void CZKView::PlaceControls() {
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    const int height = (dpiY + 2) * 24 / 96;
    // Narrower than the handheld's buttons when three of them would not fit.
    const int width = std::max(
        1, std::min(CDpi::Scale(72, dpiX), (this->width() - 4 * CDpi::Scale(4, dpiX)) / 3));
    const int gap = std::max(0, (this->width() - 3 * width) / 4);
    const int y = this->height() - height - gap;
    // Left to right: Answer, Recalled, Forgot.
    Button(CExerciseHost::Answer)->setGeometry(gap, y, width, height);
    Button(CExerciseHost::Recalled)->setGeometry(2 * gap + width, y, width, height);
    Button(CExerciseHost::Forgot)->setGeometry(this->width() - width - gap, y, width, height);
    const int side = CDpi::Scale(18, dpiX);
    // The answer box ends a little below the first quarter of the height: in a view 240 high at 96
    // dots per inch that is 60 + 8 = 68, and the box, 24 high, starts at 44.
    const int bottom = this->height() / 4 + (dpiY + 6) * 8 / 96;
    m_edit->setGeometry(side, bottom - height, std::max(0, this->width() - 2 * side), height);
}

// Starts from the view's own font each time, so a label grows back when the window gets wider.
// Hidden buttons are skipped, so this has to run after their visibility is set.
void CZKView::FitButtonTexts() {
    // A label wider than its button (a narrow window at many dots per inch)
    // is set smaller, so that it is read whole.
    for (QPushButton* button : m_buttons) {
        if (!button->isVisible())
            continue;
        QFont fitted = font();
        const int room = button->width() - CDpi::Scale(8, logicalDpiX());
        for (int tries = 0; tries < 4 && room > 0 && fitted.pointSizeF() > 4; ++tries) {
            const int wide = QFontMetrics(fitted, this).horizontalAdvance(button->text());
            if (wide <= room)
                break;
            // Text width does not follow the point size exactly, so the size is cut by a further 3
            // percent and measured again. At 10 points, a label 100 wide with room for 64 goes to
            // about 6.2 points. It does not go below 4 points.
            fitted.setPointSizeF(std::max(4.0, fitted.pointSizeF() * room / wide * 0.97));
        }
        // Setting a font asks for another paint, and this runs inside one; an unchanged font is
        // therefore left alone.
        if (button->font() != fitted)
            button->setFont(fitted);
    }
}

// Null for an id that is none of the three buttons.
QPushButton* CZKView::Button(int id) const {
    const int index = id - CExerciseHost::Recalled;
    return (index >= 0 && index < 3) ? m_buttons[index] : nullptr;
}

// Only the index into the languages is limited to 1..3; the lookup gets the field number as it was
// passed.
CTextStyle CZKView::Style(int field) const {
    CTextStyle style;
    const int languages[3] = {m_doc.db.language1, m_doc.db.language2, m_doc.db.language3};
    CStyleLookup::LookupForState(m_doc.settings.styles, m_doc.engine.State(), field,
                                 languages[std::clamp(field, 1, 3) - 1], style);
    return style;
}

// Clears away what the old showing left on screen and stops its countdown. The cycle timer goes on
// only while the engine is in the card cycle.
void CZKView::PrepareNextShowing() {
    // Before the first paint no exercise has put the controls on screen, so there is nothing to
    // hide.
    if (m_drawn) {
        for (QPushButton* button : m_buttons)
            button->hide();
        m_edit->hide();
    }
    // A keyboard is on screen only while an exercise draws it.
    for (CFieldLanguage& language : m_doc.db.context().fields)
        language.Keyboard().drawn = false;
    m_countdown->stop();
    if (m_doc.engine.State() != CLessonEngine::Automoving)
        m_cycle->stop();
    m_draggingDivider = false;
    // The sound found belongs to the record that goes: "Sound repeat" follows
    // the next record's own lookup.
    m_doc.soundLookup.found = false;
}

// Searches the map itself, since ExerciseFor would create the exercise just to be asked. The
// answer is -1 outside the Mosaic or before its exercise exists.
int CZKView::MosaicSelection() const {
    if (m_doc.engine.State() != CLessonEngine::Mosaic)
        return -1;
    const auto it = m_exercises.find(CLessonEngine::Mosaic);
    const auto* mosaic =
        it != m_exercises.end() ? dynamic_cast<const CMosaicExercise*>(it->second.get()) : nullptr;
    return mosaic ? mosaic->PickedPair() : -1;
}

// The showing is begun before the hook runs, because beginning it can move the lesson on to yet
// another record. The hook then finds the record that stays.
void CZKView::Redraw() {
    BeginShowing();
    update();
    if (m_redrawHook)
        m_redrawHook();
}

void CZKView::ShowBlockStatistics() {
    if (m_blockHook)
        m_blockHook();
}

bool CZKView::FindPicture() {
    return m_picture.Find(m_doc.db, m_doc.dict.fields[0], m_doc.pictureLookup);
}

// Without a picture to show, the exercise gets the whole view and the picture's rectangle is
// empty; the callers test for that. The Mosaic has no room for a picture, even when one was found.
CPictureLayout::Split CZKView::Areas() {
    const int state = m_doc.engine.State();
    const bool withPicture = (state >= 1 && state <= 12 && state != CLessonEngine::Mosaic) ||
                             state == CLessonEngine::Automoving;
    if (!m_doc.settings.showPictures || !m_doc.engine.Flags().pictureFound ||
        !m_doc.pictureLookup.found || !withPicture)
        return {rect(), QRect()};
    return CPictureLayout::Divide(rect(), logicalDpiX(), logicalDpiY(), state);
}

void CZKView::PaintPicture(QPainter& painter, const QRect& area) {
    // The card cycle always fits its pictures into their room.
    const bool stretch =
        m_doc.settings.fitPictures != 0 || m_doc.engine.State() == CLessonEngine::Automoving;
    m_picture.Paint(painter, area, m_doc.pictureLookup, stretch,
                    CPictureLayout::Landscape(logicalDpiX(), logicalDpiY()));
    // Asked after each paint, because a problem only comes to light when the picture is drawn.
    const CPicturePane::Problem problem = m_picture.TakeProblem();
    if (problem == CPicturePane::Problem::None)
        return;
    const CStringTable& strings = m_doc.strings();
    QString text;
    if (problem == CPicturePane::Problem::Memory) {
        text = strings.Text(CPicturePack::kMessageNoMemory);
    } else {
        const int reason = problem == CPicturePane::Problem::TooLarge  ? kPictureTooLarge
                           : problem == CPicturePane::Problem::Damaged ? kPictureDamaged
                                                                       : kPictureUnreadable;
        // The order has to match the markers of the text: the word, the file of the pictures, the
        // reason. The finished text is copied into the timer's call below, so a change of record
        // in between does not alter it.
        text = Fill(strings.Text(kPictureNotShown),
                    {m_doc.db.record.field1, m_picture.PackPath(), strings.Text(reason)});
    }
    // Not from inside the paint: the message box runs a loop of its own.
    QTimer::singleShot(0, this, [this, text] { m_doc.prompter().Message(text); });
}

void CZKView::WriteFailed(const CFileFailure& failure, int messageId) {
    // The screen shows the lesson as the file has it before the box comes up.
    update();
    m_doc.prompter().Message(failure.Text(m_doc.strings(), messageId));
}

// The automatic sounds come through here, so the learner's setting can silence them;
// PlayFieldAnyway skips that setting.
bool CZKView::PlayField(int field) {
    if (!m_doc.settings.prefs.useSoundPack)
        return false;
    return PlayFieldAnyway(field);
}

// Field 1 is the word; any other number means the translation, which is field 3 of the record.
// Returns whether something was played, and false at once when the dictionary has no sound pack
// for that side.
bool CZKView::PlayFieldAnyway(int field) {
    CZKDoc& doc = m_doc;
    const bool word = field == 1;
    if (!(word ? doc.db.HasSoundPack1() : doc.db.HasSoundPack2()))
        return false;
    const QString& text = word ? doc.db.record.field1 : doc.db.record.field3;
    const bool played = CSoundPack::LookUpAndPlay(
        doc.db.CompanionPath(), word ? CSoundPack::Field::Word : CSoundPack::Field::Translation,
        text, doc.dict.fields[word ? 0 : 2], doc.db.currentRecord, CSoundPlayer::Async, doc.sound(),
        m_startedByReminder, doc.soundLookup);
    // Stays set once a sound was played in this showing, even if a later one fails.
    doc.engine.Flags().audioPlayed = doc.engine.Flags().audioPlayed || played;
    return played;
}

// The pause is needed only when no word is heard.
void CZKView::AnswerFeedback() {
    if (PlayField(1))
        return;
    // The answer stays on screen for the pause after an answer.
    QEventLoop loop;
    QTimer::singleShot(m_doc.settings.prefs.pauseAfterAnswer, &loop, &QEventLoop::quit);
    // Paints and timers go on during the pause, but clicks and keys wait, so the learner cannot
    // answer again in the middle of this one.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void CZKView::StartCountdown() {
    m_countdown->start();
}

void CZKView::StopCountdown() {
    m_countdown->stop();
}

bool CZKView::CountdownRunning() const {
    return m_countdown->isActive();
}

bool CZKView::AutomovingTimerRunning() const {
    return m_cycle->isActive();
}

// The cycle decides once a second what is due, and the view only carries it out. A card has two
// halves: Reveal shows the second with its sound, and Next goes on to another record.
void CZKView::AutomovingTick() {
    CAutomoving& cycle = m_doc.automoving;
    const int mode = m_doc.settings.cycleMode;
    switch (cycle.OnTick()) {
    case CAutomoving::Tick::Ended:
        m_cycle->stop();
        break;
    case CAutomoving::Tick::Idle:
    case CAutomoving::Tick::Wait:
        break;
    case CAutomoving::Tick::Reveal:
        update();
        // The opposite side of the one BeginShowing played: the word if the translation came
        // first, otherwise the translation.
        PlayField(mode == CAutomoving::TranslationFirst ? 1 : 3);
        break;
    case CAutomoving::Tick::Next:
        // Stopped before the next record is chosen; BeginShowing starts it again when the new card
        // is first drawn, so that card gets its full seconds.
        m_cycle->stop();
        if (mode == CAutomoving::FullCard)
            PlayField(3);
        m_doc.engine.NextRecord(0);
        break;
    }
}

// If the lesson has left the exercises while the timer ran, the timer stops itself.
void CZKView::CountdownTick() {
    if (CExercise* exercise = CurrentExercise())
        exercise->Tick();
    else
        m_countdown->stop();
    update();
}

// Returns only after the pause, so the caller's next step follows the flash. A hidden button is
// not waited for.
void CZKView::FlashButton(int id) {
    QPushButton* button = Button(id);
    if (!button || !button->isVisible())
        return;
    button->setDown(true);
    // Painted at once, so that the button is seen pressed for the whole pause.
    button->repaint();
    QEventLoop loop;
    QTimer::singleShot(m_doc.settings.prefs.pauseAfterAnswer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    button->setDown(false);
    button->repaint();
}

// Repeating the sound is done here; other commands go to the owner of the hook, and are dropped
// when there is none.
void CZKView::RunMainCommand(int id) {
    if (id == CExerciseHost::SoundRepeat)
        SoundRepeat();
    else if (m_commandHook)
        m_commandHook(id);
}

// Null when the engine shows a message or a card of the cycle, so callers have to test it.
CExercise* CZKView::CurrentExercise() {
    const int state = m_doc.engine.State();
    return state >= 1 && state <= 12 ? ExerciseFor(state) : nullptr;
}

void CZKView::SoundRepeat() {
    PlayField(1);
}

// A negative number takes the banner away, 0 shows its main text alone, and a positive number adds
// that text as a second line.
void CZKView::ShowBanner(int extraMessage) {
    m_banner = extraMessage;
    // The banner covers the answer box, which is a window of its own.
    if (extraMessage >= 0 && m_edit->isVisible()) {
        m_editUnderBanner = true;
        m_edit->hide();
    } else if (extraMessage < 0 && m_editUnderBanner) {
        m_editUnderBanner = false;
        // The lesson may have moved on while the banner was up, so the box returns only in the two
        // writing states.
        const int state = m_doc.engine.State();
        if (state == 6 || state == 11) {
            m_edit->show();
            m_edit->setFocus();
        }
    }
    // Drawn before the call returns, so the banner is on screen even if the caller keeps the
    // program busy.
    repaint();
}

// Can be entered again from inside: an exercise's Begin may choose another record and so lead to
// Redraw. The inner call returns at once because of m_beginning, and the loop of the outer call
// picks up the new showing. Being called from both Redraw and paintEvent does no harm, since
// firstDraw is used up by the first.
void CZKView::BeginShowing() {
    // Before the view is first shown its size is not yet the window's: the
    // first paint begins the showing then.
    if (m_beginning || !isVisible())
        return;
    m_beginning = true;
    CShowingFlags& flags = m_doc.engine.Flags();
    // A card of the cycle: its seconds count from its first draw.
    if (flags.firstDraw && m_doc.engine.State() == CLessonEngine::Automoving) {
        flags.firstDraw = false;
        m_doc.automoving.CardDrawn();
        m_cycle->start();
        // A sound asked for before the card was drawn waits until now, so that it starts with the
        // card. The side played is the one the card shows first.
        if (flags.soundPending) {
            flags.soundPending = false;
            PlayField(m_doc.settings.cycleMode == CAutomoving::TranslationFirst ? 3 : 1);
        }
    }
    // A showing that counts as right at once chooses the next record inside
    // Begin; that one begins here too.
    for (int state = m_doc.engine.State(); flags.firstDraw && state >= 1 && state <= 12;
         state = m_doc.engine.State()) {
        // Cleared before Begin: if Begin chooses another record, the flag set for that one must
        // survive and keep the loop going.
        flags.firstDraw = false;
        // A press made on the old showing must not count as a tap on the new one.
        m_pressTarget = -1;
        if (CExercise* exercise = ExerciseFor(state))
            exercise->Begin(Areas().exercise);
    }
    m_beginning = false;
}

// Only the captions are stored in widgets; the other texts are read from the string table at each
// paint, so a repaint is enough for them.
void CZKView::Retranslate() {
    for (int i = 0; i < 3; ++i)
        m_buttons[i]->setText(m_doc.strings().Text(kButtonCaptions[i]));
    update();
}

// While firstDraw is still set the exercise has not begun with this record, and Begin will read
// the new content anyway.
void CZKView::RecordReloaded() {
    if (CExercise* exercise = CurrentExercise(); exercise && !m_doc.engine.Flags().firstDraw)
        exercise->Reload();
    update();
}

// An exercise is made when its state first comes up and then kept for the life of the view, so
// whatever belongs to one showing has to be reset in Begin. A state outside 1 to 12 gives null. A
// new exercise needs its case here and its number inside the ranges tested across this class.
CExercise* CZKView::ExerciseFor(int state) {
    auto it = m_exercises.find(state);
    if (it != m_exercises.end())
        return it->second.get();
    std::unique_ptr<CExercise> exercise;
    switch (state) {
    case 1:
        exercise = std::make_unique<CCardExercise>(*this);
        break;
    case 2:
        exercise = std::make_unique<CMosaicExercise>(*this);
        break;
    case 3:
        exercise = std::make_unique<CSelectTranslationExercise>(*this);
        break;
    case 4:
        exercise = std::make_unique<CGuessTranslationExercise>(*this);
        break;
    case 5:
        exercise = std::make_unique<CSelectWordExercise>(*this);
        break;
    case 6:
        exercise = std::make_unique<CWritingExercise>(*this);
        break;
    case 7:
        exercise = std::make_unique<CGuessWordExercise>(*this);
        break;
    case 8:
        exercise = std::make_unique<CAudioTestExercise>(*this);
        break;
    case 9:
        exercise = std::make_unique<CAudioSelectTranslationExercise>(*this);
        break;
    case 10:
        exercise = std::make_unique<CAudioSelectWordExercise>(*this);
        break;
    case 11:
        exercise = std::make_unique<CAudioWritingExercise>(*this);
        break;
    case 12:
        exercise = std::make_unique<CSentenceExercise>(*this);
        break;
    default:
        return nullptr;
    }
    return m_exercises.emplace(state, std::move(exercise)).first->second.get();
}

void CZKView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The showing stays: the next paint places it for the new size.
    PlaceControls();
}

// The showing is begun before the painter is opened, because Begin may show or hide controls and
// even change the record to be painted.
void CZKView::paintEvent(QPaintEvent*) {
    BeginShowing();
    // The window's backing store already keeps a paint from flickering: the
    // view paints straight into it, with no image of its own to fill and copy.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    PaintState(painter);
    // The first reminder is counted from the moment the learner first sees the view. From then on
    // PrepareNextShowing also hides the controls.
    if (!m_drawn)
        SetReminderTimer(kFirstReminderMs);
    m_drawn = true;
}

// Goes through paintEvent and draws the child controls too, so the image matches the screen. If a
// showing is still waiting in a visible view, this begins it.
QImage CZKView::Render() {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    render(&image);
    return image;
}

// Chooses between an exercise, a card of the cycle and a message, and draws the banner last so
// that it lies on top. The exercise alone says which buttons it needs.
void CZKView::PaintState(QPainter& painter) {
    const int state = m_doc.engine.State();
    if (state >= 1 && state <= 12) {
        CExercise* exercise = ExerciseFor(state);
        for (int id : {CExerciseHost::Recalled, CExerciseHost::Forgot, CExerciseHost::Answer}) {
            const bool shown = exercise && exercise->Buttons().contains(id);
            // Changed only where it differs, since showing or hiding a button asks for a new paint
            // and would otherwise do so on every paint.
            if (Button(id)->isVisible() != shown)
                Button(id)->setVisible(shown);
        }
        const CPictureLayout::Split areas = Areas();
        if (!areas.picture.isEmpty())
            PaintPicture(painter, areas.picture);
        if (exercise)
            exercise->Paint(painter, areas.exercise);
        FitButtonTexts();
    } else if (state == CLessonEngine::Automoving) {
        PaintCard(painter);
    } else {
        PaintMessage(painter);
    }
    if (m_banner >= 0)
        PaintBanner(painter);
}

// The cycle runs without answers, so buttons left from an exercise are hidden here.
void CZKView::PaintCard(QPainter& painter) {
    for (QPushButton* button : m_buttons)
        if (button->isVisible())
            button->hide();
    const CPictureLayout::Split areas = Areas();
    if (!areas.picture.isEmpty())
        PaintPicture(painter, areas.picture);
    // SecondHalf tells the card whether its hidden side is due, which is why AutomovingTick only
    // has to ask for a paint at Reveal. The styles are passed as a function, so the card can ask
    // for each field it draws.
    CAutomovingCard::Paint(painter, areas.exercise, m_doc.db.record, m_doc.db.flags(),
                           m_doc.settings.cycleMode, m_doc.automoving.SecondHalf(),
                           [this](int field) { return Style(field); });
}

// For states without a record to study. A state that is neither a missing dictionary, nor one
// without words, nor the finished lesson leaves the view white.
void CZKView::PaintMessage(QPainter& painter) {
    const CStringTable& strings = m_doc.strings();
    const int state = m_doc.engine.State();
    const QRect area =
        rect().adjusted(CDpi::Scale(8, logicalDpiX()), CDpi::Scale(8, logicalDpiY()),
                        -CDpi::Scale(8, logicalDpiX()), -CDpi::Scale(8, logicalDpiY()));
    // Draws one text and returns the height it took, by which the caller moves the top of r down,
    // so that texts of any length follow one another without overlapping.
    auto box = [&](const QString& text, const QRect& r, int size, bool bold) {
        CTextBox b(text, r);
        b.multiLine = true;
        b.size = size;
        b.bold = bold;
        b.verticalAlignment = CTextBox::AlignTop;
        return b.Draw(painter);
    };
    const bool category = m_doc.dict.selectedCategory != 0;
    if (state == CLessonEngine::NoDictionary || state == CLessonEngine::NoRecords) {
        const int id = state == CLessonEngine::NoDictionary ? kOpenDictionary
                       : category                           ? kNoWordsInCategory
                                                            : kNoWords;
        CTextBox b(strings.Text(id), area);
        b.multiLine = true;
        b.size = 12;
        b.bold = true;
        b.Draw(painter);
        return;
    }
    if (state != CLessonEngine::Finished)
        return;
    QRect r = area;
    // The congratulation starts a sixth of the way down; the other two texts are placed below it
    // by their measured heights.
    r.setTop(area.top() + area.height() / 6);
    r.setTop(r.top() + box(strings.Text(kCongratulate), r, 16, true) +
             CDpi::Scale(12, logicalDpiY()));
    QString first;
    QString second;
    if (category) {
        const QString name = m_doc.dict.categories.value(m_doc.dict.selectedCategory);
        first = Fill(strings.Text(kStudiedCategory), {name});
        second = strings.Text(kStudiedCategoryHint);
    } else {
        // The number of records fills the first marker and the title of the dictionary the second.
        first = Fill(strings.Text(kStudiedAll),
                     {QString::number(m_doc.db.RecordCount()), m_doc.db.FileTitle()});
        second = strings.Text(kStudiedAllHint);
    }
    r.setTop(r.top() + box(first, r, 12, false) + CDpi::Scale(8, logicalDpiY()));
    box(second, r, 12, false);
}

// Covers the top third of the view, which is where the answer box lies; ShowBanner hides the box
// for that reason.
void CZKView::PaintBanner(QPainter& painter) {
    QString text = m_doc.strings().Text(kNotToStudy);
    if (m_banner > 0)
        text += QStringLiteral("\n") + m_doc.strings().Text(m_banner);
    CTextBox b(text, QRect(0, 1, width(), height() / 3));
    b.size = 14;
    b.bold = true;
    b.multiLine = true;
    b.textColour = 0xFFFFFF;
    b.backColour = 0x800000; // navy: red 0, green 0, blue 128
    b.Draw(painter);
}

// Null outside the Mosaic, so callers use it both as the test and as the access.
CMosaicExercise* CZKView::Mosaic() {
    if (m_doc.engine.State() != CLessonEngine::Mosaic)
        return nullptr;
    return dynamic_cast<CMosaicExercise*>(ExerciseFor(CLessonEngine::Mosaic));
}

// While the divider is dragged the exercise gets no pen movements, only the new position of the
// divider.
void CZKView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_draggingDivider) {
        const int state = m_doc.engine.State();
        if (state >= 1 && state <= 12)
            if (CExercise* exercise = ExerciseFor(state))
                exercise->PenMove(event->position().toPoint());
        return;
    }
    if (CMosaicExercise* mosaic = Mosaic()) {
        mosaic->DragDivider(event->position().toPoint().x());
        update();
    }
}

// The end of a drag is not passed on, just as its press was not.
void CZKView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_draggingDivider) {
        m_draggingDivider = false;
        update();
        return;
    }
    const QPoint point = event->position().toPoint();
    const int pressed = m_pressTarget;
    // Taken and cleared before the exercise hears of the release, as PenUp may begin another
    // showing. For the same reason the current exercise is compared again before the tap.
    m_pressTarget = -1;
    CExercise* exercise = CurrentExercise();
    if (!exercise)
        return;
    exercise->PenUp(point);
    // A tap acts when the pen is lifted, and only on what it was pressed on:
    // a press that slides off an option does not answer it.
    if (pressed >= 0 && CurrentExercise() == exercise && exercise->TargetAt(point) == pressed)
        exercise->Tap(point);
    update();
}

// The divider is tested first, so a press on it neither marks a target nor reaches the exercise.
void CZKView::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // A press at the Mosaic's divider drags it.
    if (CMosaicExercise* mosaic = Mosaic(); mosaic && mosaic->NearDivider(point)) {
        m_draggingDivider = true;
        return;
    }
    CExercise* exercise = CurrentExercise();
    if (!exercise)
        return;
    // Remembered for the release, which taps only if it ends on the same target. A negative value
    // means that nothing was hit.
    m_pressTarget = exercise->TargetAt(point);
    exercise->PenDown(point);
    update();
}

// Also the place where the setting switches the mapped keys off: with None the callers treat the
// key as an ordinary one. The Mosaic has its own mapping of keys to positions.
int CZKView::KeyPosition(const QKeyEvent& event) {
    const int state = m_doc.engine.State();
    if (!m_doc.settings.prefs.useHardwareButtons || state < 1 || state > 12)
        return CKeyMap::None;
    return CKeyMap::PositionOf(event.key(), state == CLessonEngine::Mosaic);
}

void CZKView::keyPressEvent(QKeyEvent* event) {
    // What the answer box leaves of its keys (Up, Down) stays with it.
    if (m_edit->hasFocus()) {
        event->accept();
        return;
    }
    // The key acts when it is released; its press is taken so that it goes
    // nowhere else.
    if (KeyPosition(*event) == CKeyMap::None)
        QWidget::keyPressEvent(event);
}

// Only one key at a time is held in m_swallowRelease. Repeats of a held key do not clear it; the
// real release does.
void CZKView::keyReleaseEvent(QKeyEvent* event) {
    // The release of a key that acted on its press, and of every key typed
    // into the answer box, does nothing more.
    if (event->key() == m_swallowRelease && !event->isAutoRepeat()) {
        m_swallowRelease = 0;
        event->accept();
        return;
    }
    if (m_edit->hasFocus()) {
        event->accept();
        return;
    }
    KeyUp(event);
}

// Reached from the view and, for the mapped function keys, from the answer box. The arrows of the
// Mosaic are dealt with before the mapping and do not depend on the actions the learner has set.
void CZKView::KeyUp(QKeyEvent* event) {
    const int position = KeyPosition(*event);
    // In the Mosaic the left and right arrows move the selection between the
    // columns.
    CMosaicExercise* mosaic = Mosaic();
    if (mosaic && m_doc.settings.prefs.useHardwareButtons &&
        (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        if (!event->isAutoRepeat()) {
            if (event->key() == Qt::Key_Right)
                mosaic->ArrowRight();
            else
                mosaic->ArrowLeft();
            update();
        }
        return;
    }
    if (position == CKeyMap::None) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // A key held down sends repeated releases; only the last, real one may act, or one press would
    // answer several records.
    if (event->isAutoRepeat())
        return;
    const int state = m_doc.engine.State();
    // The same position can mean different things in different states; 0 means that nothing is
    // assigned to it.
    const int action = CKeyMap::Action(m_doc.settings.prefs.keyActions, state, position);
    if (action == 0)
        return;
    if (CExercise* exercise = ExerciseFor(state))
        exercise->KeyAction(action);
    update();
}

// Returning true keeps the event from the box. Enter and the mapped keys are taken this way, and
// the rest reaches the box for editing.
bool CZKView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_edit ||
        (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool press = event->type() == QEvent::KeyPress;
    // Enter in the box compares, once per press.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (press && !key->isAutoRepeat()) {
            // Set before the comparison, which can hide the box and begin the next record. The
            // release of Enter may then arrive at the view instead, and keyReleaseEvent has to
            // know that it was already used.
            m_swallowRelease = key->key();
            const int state = m_doc.engine.State();
            // In the two writing states the command of the Forgot button is the comparison, so
            // Enter and a click take the same path.
            if (state == 6 || state == 11)
                OnButton(CExerciseHost::Forgot);
        } else if (!press && key->key() == m_swallowRelease && !key->isAutoRepeat()) {
            m_swallowRelease = 0;
        }
        return true;
    }
    // Key 1..Key 4 act as on the view; everything else edits the answer.
    if (key->key() < Qt::Key_F5 || key->key() > Qt::Key_F8 || KeyPosition(*key) == CKeyMap::None)
        return QWidget::eventFilter(watched, event);
    // The press is kept from the box as well, but the action waits for the release, as it does on
    // the view.
    if (!press)
        KeyUp(key);
    return true;
}

// Shared by clicks and by Enter in the answer box. In a state without an exercise the command is
// dropped.
void CZKView::OnButton(int id) {
    if (CExercise* exercise = ExerciseFor(m_doc.engine.State()))
        exercise->Command(id);
    update();
}
