/*
 * Builds the main window around the study view and joins the document, the view and the dialogs.
 * Menu commands, toolbar buttons and the view's command hook end in OnCommand, which runs a
 * handler and then UpdateCommandState. That method reads the document and the lesson engine afresh
 * and sets panes, buttons, check marks and title; a timer and the view's redraw hook call it too.
 * The actions live in one table by command id, which the Build methods must fill before the first
 * refresh. Closing stops the timer, saves the window's place and then closes the document.
 */
#include "mainframe.h"

#include "automovingdlg.h"
#include "buttonsdlg.h"
#include "commandids.h"
#include "dictlanguagesdlg.h"
#include "dictnotesdlg.h"
#include "duecheck.h"
#include "fontsdlg.h"
#include "generaloptionsdlg.h"
#include "helpdlg.h"
#include "interfacelanguage.h"
#include "interfacelanguagedlg.h"
#include "lazyprogress.h"
#include "levelsdlg.h"
#include "otheroptionsdlg.h"
#include "privatedictadder.h"
#include "prompter.h"
#include "recentfilelist.h"
#include "recordeditordlg.h"
#include "registry.h"
#include "remindersounds.h"
#include "repeatingdlg.h"
#include "screensaverinhibitor.h"
#include "settings.h"
#include "statisticsdlg.h"
#include "stringtable.h"
#include "systemdtimedstart.h"
#include "wordeditordlg.h"
#include "zkapp.h"
#include "zkdoc.h"
#include "zkview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QtEndian>
#include <memory>

namespace {

// The string ids of the sample texts from which FitPanes takes the panes' usual widths, so that
// the panes do not jump with every change of text.
constexpr int kPaneExercise = 2001;
constexpr int kPaneScore = 2004;
constexpr int kPaneProgress = 2003;
constexpr int kRepeatingTitle = 65090; // "Repeating - %s"
constexpr int kHelpMissing = 66101;    // "The help page %s cannot be found."
constexpr int kButRepeatAfter = 65106; // "but repeat after"
constexpr int kNoCategory = 65062;
// The About box: its title and the line under the program's name.
constexpr int kAboutBox = 100;
constexpr int kAboutText = 2900; // "A vocabulary trainer: ..."
constexpr int kNoModule = 66105; // "Could not find the library of resource"
// The menu titles: File, Options, Tools, Help.
constexpr int kMenuTitles[4] = {65001, 32772, 32777, 65002};

// The window's size and place, kept with the settings between runs.
const QString kWindowLeft = QStringLiteral("WindowLeft");
const QString kWindowTop = QStringLiteral("WindowTop");
const QString kWindowWidth = QStringLiteral("WindowWidth");
const QString kWindowHeight = QStringLiteral("WindowHeight");
const QString kWindowMaximized = QStringLiteral("WindowMaximized");
// The handheld's screen proportions, the size of a first start.
constexpr int kDefaultWidth = 480;
constexpr int kDefaultHeight = 640;
// A stored window narrower or lower than this is not restored.
constexpr int kSmallestSide = 200;
// An operation shows the progress window once it has run this long.
constexpr int kProgressDelayMs = 400;

// Commands whose dialogs come with later work: in the menus, disabled.
constexpr int kNotYetAvailable[] = {
    CommandId::DictionaryLanguages,
    CommandId::DictionaryNotes,
};

// Takes the first page that exists, the installed one before those of the source tree. An empty
// result makes ShowHelp report the page as missing.
QString HelpPagePath() {
    const QStringList candidates = {
        QCoreApplication::applicationDirPath() +
            QStringLiteral("/../share/zorvik/help/zrvkhelp.htm"),
        QCoreApplication::applicationDirPath() +
            QStringLiteral("/../../resources/help/zrvkhelp.htm"),
        QStringLiteral(ZORVIK_SOURCE_RESOURCES "/help/zrvkhelp.htm"),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate))
            return QFileInfo(candidate).absoluteFilePath();
    }
    return QString();
}

} // namespace

// The order of the steps counts. The menus, toolbar and panes come first, because the refresh
// methods use the entries of m_actions and m_panes without testing them for null. The hooks
// capture this window, so they must not be called once it is gone.
CMainFrame::CMainFrame(CZKDoc& doc, CStringTable& strings)
    : m_doc(doc), m_strings(strings), m_view(new CZKView(doc, this)),
      m_language(
          std::make_unique<CInterfaceLanguage>(strings, CInterfaceLanguage::DefaultFolder())),
      m_idleTimer(new QTimer(this)), m_screenSaver(std::make_unique<CScreenSaverInhibitor>()) {
    setWindowTitle(QStringLiteral("Zorvik"));
    setCentralWidget(m_view);
    BuildMenus();
    BuildToolbar();
    BuildStatusBar();
    // The panes and the enabled commands follow the lesson, refreshed when idle.
    connect(m_idleTimer, &QTimer::timeout, this, &CMainFrame::UpdateCommandState);
    // Five refreshes a second catch changes that no command or redraw announces, such as words
    // falling due.
    m_idleTimer->start(200);
    m_view->SetRedrawHook([this] { UpdateCommandState(); });
    // The end-of-block statistics, shown before the block is closed.
    m_view->SetBlockStatisticsHook([this] { CStatisticsDlg::Run(m_doc, false, this); });
    // The hardware keys' "Not to study this word".
    m_view->SetCommandHook([this](int id) { OnCommand(id); });
    // A repetition starts in front of the learner.
    m_doc.repetition.SetRaiseWindowHook([this] {
        raise();
        activateWindow();
    });
    // The due check: each tick of the view's reminder timer asks first; the
    // command asks only the second question. Repetition mode stops the
    // timer, leaving it starts it again.
    m_reminders = std::make_unique<CReminders>(m_doc, *m_view, *this);
    m_view->SetReminderTickHook([this] { m_reminders->Tick(); });
    // Kept as a function for StartToRepeat, which calls it when no repetition is running.
    m_dueCheck = [this] { m_reminders->Command(); };
    m_doc.repetition.SetReminderTimerHook(
        [this](int periodMs) { m_view->SetReminderTimer(periodMs); });
    // A repetition that starts ends the card cycle first.
    m_doc.repetition.SetStopAutomovingHook([this] { ToggleAutomoving(); });
    // A new dictionary opens in the editor of words.
    m_doc.SetCreatedHook([this] { EditorOfWords(); });
    m_helpPage = HelpPagePath();
    resize(kDefaultWidth, kDefaultHeight);
    // The menus show the right commands greyed from the first paint, not only
    // after the first idle tick.
    UpdateMenuCommands(false);
}

// Puts back the size and place that SaveGeometry stored, all or nothing: one value that is
// missing, or not a four-byte number, leaves the size given by the constructor.
void CMainFrame::RestoreGeometry() {
    CRegistry& registry = m_doc.registry();
    int values[5] = {0, 0, 0, 0, 0};
    const QString names[5] = {kWindowLeft, kWindowTop, kWindowWidth, kWindowHeight,
                              kWindowMaximized};
    for (int i = 0; i < 5; ++i) {
        uint32_t type = 0;
        QByteArray data;
        if (!registry.QueryValue(CSettings::kKey, names[i], type, data) ||
            type != CRegistry::kDword || data.size() != 4)
            return;
        // Read as signed, since a window on a screen left of or above the main one has negative
        // coordinates.
        values[i] = int(qFromLittleEndian<qint32>(data.constData()));
    }
    const QRect rect(values[0], values[1], values[2], values[3]);
    // Sizes beyond what Qt allows for a widget are refused like those that are too small, and the
    // default size stays.
    if (rect.width() < kSmallestSide || rect.height() < kSmallestSide ||
        rect.width() > QWIDGETSIZE_MAX || rect.height() > QWIDGETSIZE_MAX)
        return;
    // A place on a screen that is no longer there keeps the size only.
    bool onScreen = false;
    // Any overlap with a screen's usable area is enough, so a window that lies partly outside
    // keeps its place.
    for (const QScreen* screen : QGuiApplication::screens())
        onScreen = onScreen || screen->availableGeometry().intersects(rect);
    if (onScreen)
        setGeometry(rect);
    else
        resize(rect.size());
    // Added after the normal geometry is set, so that leaving the maximised state returns to the
    // stored size.
    if (values[4] != 0)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Writes the five values under the names that RestoreGeometry reads, in the same order and format.
// It has to run while the document's registry can still be used, so closeEvent calls it before
// closing the document.
void CMainFrame::SaveGeometry() {
    CRegistry& registry = m_doc.registry();
    // A maximised window remembers the size it returns to.
    const bool maximized = isMaximized();
    // Both geometry() and the setGeometry() used for restoring leave out the window frame, so the
    // window does not creep by the frame's size from run to run.
    const QRect rect = maximized ? normalGeometry() : geometry();
    if (!registry.CreateKey(CSettings::kKey))
        return;
    const int values[5] = {rect.x(), rect.y(), rect.width(), rect.height(), maximized ? 1 : 0};
    const QString names[5] = {kWindowLeft, kWindowTop, kWindowWidth, kWindowHeight,
                              kWindowMaximized};
    for (int i = 0; i < 5; ++i) {
        // Four bytes, little-endian: RestoreGeometry refuses any other length.
        QByteArray data(4, '\0');
        qToLittleEndian<qint32>(values[i], data.data());
        registry.SetValue(CSettings::kKey, names[i], CRegistry::kDword, data);
    }
}

// Composes the title from the file name and the mode. A file "animals" gives "animals - Zorvik",
// and with the text "Repeating - %s" in repetition mode "Repeating - animals - Zorvik".
QString CMainFrame::TitleText() const {
    const QString program = QStringLiteral("Zorvik");
    if (!m_doc.db.IsOpen())
        return program;
    QString title = QFileInfo(m_doc.db.Path()).fileName();
    if (m_doc.IsRepetitionMode()) {
        QString format = m_doc.strings().Text(kRepeatingTitle);
        // A translation that lacks the placeholder is passed over, so the file name is not lost
        // from the title.
        if (format.contains(QStringLiteral("%s")))
            title = format.replace(QStringLiteral("%s"), title);
    }
    return title + QStringLiteral(" - ") + program;
}

// Makes the action for a command and enters it in m_actions, through which all later changes of
// text and state go. Without a menu the action is just registered, as the toolbar needs it. The
// window owns the action in both cases.
QAction* CMainFrame::AddCommand(QMenu* menu, int command, const QString& fallback) {
    QString text = m_strings.MenuText(command);
    if (text.isEmpty())
        text = fallback;
    auto* action = new QAction(text, this);
    action->setData(command);
    // Qt flips a checkable action's mark before this signal arrives. The refresh at the end of
    // OnCommand sets the mark again from the real state, so a command that was refused or
    // cancelled leaves no false mark.
    connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    if (menu)
        menu->addAction(action);
    m_actions.insert(command, action);
    return action;
}

void CMainFrame::BuildMenus() {
    // The menus start without titles, and RetranslateMenus at the end supplies them. The index in
    // m_menus must match the place of the title in kMenuTitles.
    QMenu* file = m_menus[0] = menuBar()->addMenu(QString());
    AddCommand(file, CommandId::NewDictionary, QString())->setShortcut(QKeySequence::New);
    file->addSeparator();
    AddCommand(file, CommandId::OpenDictionary, QString())
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    AddCommand(file, CommandId::StartToRepeat, QString())->setCheckable(true);
    AddCommand(file, CommandId::Automoving, QString())->setCheckable(true);
    file->addSeparator();
    AddCommand(file, CommandId::Statistics, QString());
    AddCommand(file, CommandId::AddToPrivate, QString());
    file->addSeparator();
    m_recentMenu = file->addMenu(QString());
    file->addSeparator();
    AddCommand(file, CommandId::Exit, QString())
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));

    QMenu* options = m_menus[1] = menuBar()->addMenu(QString());
    AddCommand(options, CommandId::Levels, QString());
    options->addSeparator();
    AddCommand(options, CommandId::Fonts, QString());
    AddCommand(options, CommandId::Buttons, QString());
    AddCommand(options, CommandId::Repeating, QString());
    AddCommand(options, CommandId::GeneralOptions, QString());
    AddCommand(options, CommandId::OtherOptions, QString());
    options->addSeparator();
    AddCommand(options, CommandId::ProgramLanguage, QString());

    QMenu* tools = m_menus[2] = menuBar()->addMenu(QString());
    AddCommand(tools, CommandId::EditorOfWords, QString());
    tools->addSeparator();
    AddCommand(tools, CommandId::DictionaryLanguages, QString());
    AddCommand(tools, CommandId::DictionaryNotes, QString());
    AddCommand(tools, CommandId::Categories, QString());
    tools->addSeparator();
    AddCommand(tools, CommandId::CleanStatistics, QString());
    AddCommand(tools, CommandId::RandomOrder, QString());
    tools->addSeparator();
    AddCommand(tools, CommandId::SwapFields, QString())->setCheckable(true);
    AddCommand(tools, CommandId::HidePhonetics, QString())->setCheckable(true);

    QMenu* help = m_menus[3] = menuBar()->addMenu(QString());
    AddCommand(help, CommandId::HelpContents, QString())->setShortcut(QKeySequence(Qt::Key_F1));
    help->addSeparator();
    AddCommand(help, CommandId::About, QString());

    for (int command : kNotYetAvailable) {
        if (QAction* action = m_actions.value(command))
            action->setEnabled(false);
    }
    // Needs all four menus and the recent files menu, so it comes after they are built.
    RetranslateMenus();
    UpdateRecentFiles();
}

// Sets the texts from the string table in effect, so it runs while the window is built and again
// after every change of language. Separate handling of each command is not needed, as the key in
// m_actions is also its string id.
void CMainFrame::RetranslateMenus() {
    for (int i = 0; i < 4; ++i)
        m_menus[i]->setTitle(QStringLiteral("&") + m_strings.Text(kMenuTitles[i]));
    m_recentMenu->setTitle(m_strings.MenuText(CommandId::RecentFile));
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const QString text = m_strings.MenuText(it.key());
        if (!text.isEmpty()) {
            it.value()->setText(text);
        } else {
            // Toolbar buttons show a glyph; their tip is the command's string.
            const QString tip = m_strings.Text(it.key());
            it.value()->setToolTip(tip.isEmpty() ? it.value()->text() : tip);
        }
    }
}

// Adds the study buttons, which show a glyph in place of a text. It runs after BuildMenus, so that
// a command that is already in a menu would share its action, and with it its state, with the
// button.
void CMainFrame::BuildToolbar() {
    QToolBar* bar = addToolBar(QStringLiteral("Study"));
    bar->setMovable(false);
    bar->setObjectName(QStringLiteral("studyToolbar"));
    const struct {
        int command;
        const char* glyph;
    } buttons[] = {{CommandId::NotToStudy, "\u2715"},
                   {CommandId::NotToStudyRepeatAfter, "\u21BB"},
                   {CommandId::PauseAutomoving, "\u2016"},
                   {CommandId::StopAutomoving, "\u25A0"},
                   {CommandId::SoundRepeat, "\u266A"}};
    for (const auto& b : buttons) {
        QAction* action = m_actions.value(b.command);
        if (!action)
            action = AddCommand(nullptr, b.command, QString());
        // The glyph stays because RetranslateMenus replaces the text just for commands that have a
        // menu text.
        action->setText(QString::fromUtf8(b.glyph));
        bar->addAction(action);
    }
    m_actions[CommandId::PauseAutomoving]->setCheckable(true);
    // Pause and stop belong to a running card cycle, and ShowAutomovingControls brings them out.
    m_actions[CommandId::PauseAutomoving]->setVisible(false);
    m_actions[CommandId::StopAutomoving]->setVisible(false);
    m_actions[CommandId::NotToStudy]->setEnabled(false);
    m_actions[CommandId::SoundRepeat]->setEnabled(false);
    // The run in BuildMenus came before these actions existed, so their tips are filled in by this
    // second one.
    RetranslateMenus();
}

void CMainFrame::BuildStatusBar() {
    for (int i = 0; i < 3; ++i) {
        m_panes[i] = new QLabel(QStringLiteral(" "), this);
        m_panes[i]->setObjectName(QStringLiteral("pane%1").arg(i));
        // The last pane takes the width left over, while the first two keep to what FitPanes gives
        // them.
        statusBar()->addWidget(m_panes[i], i == 2 ? 1 : 0);
    }
    statusBar()->setSizeGripEnabled(false);
    FitPanes();
}

// Chooses one font size for all three panes and then their minimum widths. It runs on every resize
// and every refresh, so it touches a label just where something differs.
void CMainFrame::FitPanes() {
    const CStringTable& strings = m_doc.strings();
    const int sizing[3] = {kPaneExercise, kPaneScore, kPaneProgress};
    // Each fit starts from the status bar's own font, not from the panes' present one, so the
    // texts grow back when the window gets wider.
    const QFont base = QApplication::font(statusBar());
    // Room for the three texts, each followed by a space's width.
    const int spacing = statusBar()->layout() ? std::max(0, statusBar()->layout()->spacing()) : 0;
    // With a width of 480 and a spacing of 6, this leaves 480 - 18 - 8 = 454. The lower limit of 1
    // keeps the font calculation below from working with zero or a negative width.
    const int room = std::max(1, statusBar()->contentsRect().width() - 3 * spacing - 8);
    // Adds up the widths for a font, either of the sample texts or of the texts now shown, with a
    // space after each.
    auto needed = [&](const QFont& font, bool indicators) {
        const QFontMetrics metrics(font, this);
        int total = 0;
        for (int i = 0; i < 3; ++i) {
            const QString text = indicators ? strings.Text(sizing[i]) : m_panes[i]->text();
            total += metrics.horizontalAdvance(text) + metrics.horizontalAdvance(u' ');
        }
        return total;
    };
    // A narrow window at many dots per inch: the texts get smaller, never cut
    // or run together.
    QFont font = base;
    // Text width does not shrink exactly in step with the font size, hence several tries. A font
    // whose size is set in pixels reports -1 points here and is left as it is.
    for (int tries = 0; tries < 4 && font.pointSizeF() > 4; ++tries) {
        const int wide = needed(font, false);
        if (wide <= room)
            break;
        // Shrinks in proportion, with 3 percent to spare. At 10 points, with 600 needed and 454
        // available, the result is 10 * 454 / 600 * 0.97, about 7.3 points; 4 points is the floor.
        font.setPointSizeF(std::max(4.0, font.pointSizeF() * room / wide * 0.97));
    }
    // The indicator texts size the panes where there is room for them.
    const bool indicators = needed(font, true) <= room;
    // Measured anew, because the font may have shrunk since the lambda's last use.
    const QFontMetrics metrics(font, this);
    for (int i = 0; i < 3; ++i) {
        if (m_panes[i]->font() != font)
            m_panes[i]->setFont(font);
        const int text = metrics.horizontalAdvance(m_panes[i]->text());
        const int sized = indicators ? metrics.horizontalAdvance(strings.Text(sizing[i])) : 0;
        // The present text may be wider than the sample, so the larger of the two counts. Without
        // room for the samples, the present text alone decides.
        const int width = std::max(sized, text + metrics.horizontalAdvance(u' '));
        if (m_panes[i]->minimumWidth() != width)
            m_panes[i]->setMinimumWidth(width);
    }
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FitPanes();
}

// An index outside 0 to 2 gives an empty text, unlike an idle pane, which holds a space.
QString CMainFrame::PaneText(int pane) const {
    return (pane >= 0 && pane < 3) ? m_panes[pane]->text() : QString();
}

// Brings the panes, the buttons and the title into line with the document. It is called often, so
// texts and title are set just when they differ, which spares needless layout and repainting.
void CMainFrame::UpdateCommandState() {
    const CLessonEngine& engine = m_doc.engine;
    const bool open = m_doc.db.IsOpen();
    const int state = engine.State();
    // States 1 to 12 are the exercises. The card cycle is tested apart from them, because its
    // score and progress come from the automoving object and not from the engine.
    const bool exercise = open && state >= 1 && state <= 12;
    QString texts[3] = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
    const bool cycling = open && state == CLessonEngine::Automoving;
    if (exercise) {
        texts[0] = engine.ExercisePaneText();
        texts[1] = engine.ScoreText();
        const QString progress = engine.ProgressText();
        if (!progress.isEmpty())
            texts[2] = progress;
    } else if (cycling) {
        texts[0] = engine.ExercisePaneText();
        texts[1] = m_doc.automoving.ScoreText();
        texts[2] = m_doc.automoving.ProgressText();
    }
    for (int i = 0; i < 3; ++i) {
        // An empty text from the engine becomes a space as well, so no pane is ever blank.
        if (texts[i].isEmpty())
            texts[i] = QStringLiteral(" ");
        if (m_panes[i]->text() != texts[i])
            m_panes[i]->setText(texts[i]);
    }
    FitPanes();

    // Not to study: hidden in the Mosaic while nothing is picked.
    const bool hideNotToStudy = state == CLessonEngine::Mosaic && m_view->MosaicSelection() < 0;
    // The study buttons give way to pause and stop while the cards move on by themselves.
    m_actions[CommandId::NotToStudy]->setVisible(!hideNotToStudy && !cycling);
    m_actions[CommandId::NotToStudyRepeatAfter]->setVisible(!cycling);
    // The cycle ended without its command (another dictionary, a repetition):
    // its buttons and check mark go too.
    if (!cycling && m_cycleChecked)
        ShowAutomovingControls(false);
    // The mark follows m_cycleChecked, which undoes the flip that Qt makes when the menu item is
    // clicked.
    m_actions[CommandId::Automoving]->setChecked(m_cycleChecked);
    m_actions[CommandId::Automoving]->setEnabled(open && m_doc.db.RecordCount() > 0);
    m_actions[CommandId::PauseAutomoving]->setEnabled(cycling);
    // The paused state is read from the cycle, so the button is right whichever way the pause was
    // set.
    m_actions[CommandId::PauseAutomoving]->setChecked(cycling && m_doc.automoving.Paused());
    m_actions[CommandId::StopAutomoving]->setEnabled(cycling);
    m_actions[CommandId::NotToStudy]->setEnabled(exercise);
    // Sound repeat: only where a sound of the word was found.
    const bool sound = exercise && state != CLessonEngine::Mosaic && state != 5 &&
                       m_doc.db.HasSoundPack1() && m_doc.soundLookup.found;
    m_actions[CommandId::SoundRepeat]->setVisible(sound);
    m_actions[CommandId::SoundRepeat]->setEnabled(sound);

    // The Mosaic result is handed on, so that the menu part need not ask the view for its
    // selection.
    UpdateMenuCommands(hideNotToStudy);

    const QString title = TitleText();
    if (windowTitle() != title)
        setWindowTitle(title);
}

// The part of the refresh that needs neither panes nor view, which lets the constructor call it
// before the first showing. hideNotToStudy tells that the Mosaic has nothing picked, and then
// there is no word to put off.
void CMainFrame::UpdateMenuCommands(bool hideNotToStudy) {
    const bool open = m_doc.db.IsOpen();
    const int state = m_doc.engine.State();
    for (int command :
         {CommandId::DictionaryLanguages, CommandId::DictionaryNotes, CommandId::EditorOfWords})
        m_actions[command]->setEnabled(open);
    // A record to copy: the one on the study screen.
    m_actions[CommandId::AddToPrivate]->setEnabled(open && m_doc.db.RecordCount() > 0 &&
                                                   state != CLessonEngine::Automoving);
    // Repetition: the repetition dictionary is not cleaned, mixed or sorted
    // into categories.
    const bool repeating = m_doc.IsRepetitionMode();
    for (int command : {CommandId::CleanStatistics, CommandId::RandomOrder, CommandId::Categories})
        m_actions[command]->setEnabled(open && !repeating);
    const bool useRepeat = m_doc.settings.useRepeat != 0;
    m_actions[CommandId::NotToStudyRepeatAfter]->setEnabled(
        open && useRepeat && state != CLessonEngine::Automoving && !hideNotToStudy);
    // Starting needs at least three due words: with 2 the command stays grey, with 3 it is
    // enabled. While a repetition runs, the count does not matter, since the same command ends it.
    m_actions[CommandId::StartToRepeat]->setEnabled(
        useRepeat && m_doc.RepetitionStore() &&
        (m_doc.repetition.DueCountForCommand() > 2 || repeating));
    // Setting a mark from code does not emit triggered, so these lines cannot start a command.
    m_actions[CommandId::StartToRepeat]->setChecked(repeating);
    const CRepetitionStore* store = m_doc.RepetitionStore();
    // The store may be absent or not loaded. RepeatingOptions makes the same test before it uses
    // the schedule.
    m_actions[CommandId::Repeating]->setEnabled(store && store->IsLoaded());
    m_actions[CommandId::SwapFields]->setChecked(m_doc.db.swapFields);
    m_actions[CommandId::HidePhonetics]->setChecked(m_doc.db.hidePhonetics);
}

// Builds the submenu anew from the document's list. The actions hold positions in that list, so
// this has to run after every change to it, or an item would open the wrong file.
void CMainFrame::UpdateRecentFiles() {
    m_recentMenu->clear();
    const QStringList& entries = m_doc.recentFiles.Entries();
    int shown = 0;
    // The number shown and the position can differ. From the entries "a", "" and "b" the menu
    // shows 1 for "a" and 2 for "b", and the second opens position 2, counted from 0.
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].isEmpty())
            continue;
        // Names are shortened to 24 characters, as the menu has little room.
        QString name = QFileInfo(entries[i]).fileName();
        // A name of 30 characters keeps its first 21 and gets three dots, 24 in all. The tip holds
        // the full path.
        if (name.size() > 24)
            name = name.left(21) + QStringLiteral("...");
        QAction* action = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(++shown).arg(name));
        action->setToolTip(entries[i]);
        connect(action, &QAction::triggered, this, [this, i] { OpenRecent(i); });
    }
    m_recentMenu->setEnabled(shown > 0);
}

// Runs a command as a click on its menu item would, check mark included. The state is refreshed
// first, so that the test for enabled does not rest on the last idle tick. True means that the
// command was triggered, not that it succeeded.
bool CMainFrame::RunCommand(int command) {
    UpdateCommandState();
    QAction* action = m_actions.value(command);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

// The one place that links command ids to handlers. The view's command hook arrives here without
// passing an action, so a greyed button does not stop it, and handlers that need a dictionary test
// for one themselves.
void CMainFrame::OnCommand(int command) {
    switch (command) {
    case CommandId::NewDictionary:
        m_doc.CreateWithChooser();
        // Run whether or not a dictionary was made, as the rebuild does no harm when the list is
        // unchanged.
        UpdateRecentFiles();
        break;
    case CommandId::OpenDictionary:
        m_doc.OpenWithChooser();
        UpdateRecentFiles();
        break;
    case CommandId::Exit:
        // Goes through closeEvent, so the command and the window's close button save and close in
        // the same way.
        close();
        break;
    case CommandId::CleanStatistics:
        CleanStatistics();
        break;
    case CommandId::RandomOrder:
        RandomOrder();
        break;
    case CommandId::SwapFields:
        ToggleSwapFields();
        break;
    case CommandId::HidePhonetics:
        ToggleHidePhonetics();
        break;
    case CommandId::NotToStudy:
        NotToStudy();
        break;
    case CommandId::NotToStudyRepeatAfter:
        NotToStudyRepeatAfter();
        break;
    case CommandId::StartToRepeat:
        StartToRepeat();
        break;
    case CommandId::Automoving:
        ToggleAutomoving();
        break;
    case CommandId::PauseAutomoving:
        // Without a running cycle the command does nothing.
        if (m_doc.automoving.Running())
            m_doc.automoving.SetPaused(!m_doc.automoving.Paused());
        break;
    case CommandId::StopAutomoving:
        // The test matters: ToggleAutomoving without a running cycle could open the dialog for
        // starting one.
        if (m_doc.automoving.Running())
            ToggleAutomoving();
        break;
    case CommandId::SoundRepeat:
        m_view->SoundRepeat();
        break;
    case CommandId::Statistics:
        CStatisticsDlg::Run(m_doc, true, this);
        break;
    case CommandId::DictionaryLanguages:
        // The view takes the record again just when the dialog reports a change.
        if (CDictLanguagesDlg::ChangeLanguages(m_doc, this))
            m_view->RecordReloaded();
        break;
    case CommandId::DictionaryNotes:
        CDictNotesDlg::Run(m_doc, this);
        break;
    case CommandId::Fonts: {
        CFontsDlg dialog(m_doc, CFontsDlg::Opener::MainWindow, this);
        // The study screen shows the new styles at once.
        if (dialog.exec() == QDialog::Accepted)
            m_view->update();
        break;
    }
    case CommandId::Buttons: {
        CButtonsDlg dialog(m_doc, this);
        dialog.exec();
        break;
    }
    case CommandId::Categories:
        CCategoriesDlg::Run(m_doc, CategoryProgress(), this);
        break;
    case CommandId::Levels: {
        CLevelsDlg dialog(m_doc, this);
        dialog.exec();
        break;
    }
    case CommandId::EditorOfWords:
        EditorOfWords();
        break;
    case CommandId::AddToPrivate:
        AddToPrivate();
        break;
    case CommandId::GeneralOptions:
        GeneralOptions();
        break;
    case CommandId::Repeating:
        RepeatingOptions();
        break;
    case CommandId::OtherOptions:
        OtherOptions();
        break;
    case CommandId::ProgramLanguage:
        ChooseInterfaceLanguage();
        break;
    case CommandId::HelpContents:
        ShowHelp();
        break;
    case CommandId::About:
        ShowAbout();
        break;
    default:
        break;
    }
    // The handlers need not refresh the window themselves. This also corrects check marks that Qt
    // flipped for a command that came to nothing.
    UpdateCommandState();
}

// Supplies the categories dialog with progress windows without tying it to their class. With
// showAtOnce the window opens at the first report; otherwise work that ends within 400 ms shows
// none. The function captures nothing, so it does not depend on this window's lifetime.
CCategoriesDlg::ProgressFactory CMainFrame::CategoryProgress() {
    return [](QWidget* parent, const QString& title, bool showAtOnce) {
        return std::make_unique<CLazyProgress>(parent, title, showAtOnce ? 0 : kProgressDelayMs);
    };
}

// The progress object lives on the stack, so a window it opened closes when the method returns. A
// delay of 0 lets it open at the document's first report.
void CMainFrame::CleanStatistics() {
    if (!m_doc.db.IsOpen())
        return;
    CLazyProgress progress(this, CDictTools::CommandTitle(m_strings, CommandId::CleanStatistics), 0,
                           &m_strings);
    m_doc.CleanStatistics(&progress);
}

void CMainFrame::RandomOrder() {
    if (!m_doc.db.IsOpen())
        return;
    CLazyProgress progress(this, CDictTools::CommandTitle(m_strings, CommandId::RandomOrder), 0,
                           &m_strings);
    m_doc.RandomOrder(&progress);
}

// Collects what the general options need from outside the document, as names and callbacks. Two of
// the callbacks capture this window, so the dialog must not outlive it.
CGeneralOptionsDlg::Reminders CMainFrame::ReminderOptions() {
    CGeneralOptionsDlg::Reminders reminders;
    const CReminderSounds sounds = CReminderSounds::ForProgram(CZKApp::ResourcesFolder());
    reminders.sounds = sounds.Names();
    // The sounds are captured by value, because the local object is gone by the time the dialog
    // calls.
    reminders.soundFile = [sounds](const QString& name) { return sounds.Resolve(name); };
    reminders.timedStartAvailable = [this] {
        // A timed start set on the window is asked first. Otherwise one is made for the single
        // question, with this program's own path as the program to start.
        if (m_timedStart)
            return m_timedStart->Available();
        CSystemdTimedStart::Setup setup;
        setup.program = QCoreApplication::applicationFilePath();
        return CSystemdTimedStart(setup).Available();
    };
    // A reminder timer that runs takes the new interval; a stopped one (while
    // words are repeated) stays stopped.
    reminders.restartTimer = [this](int minutes) {
        // A period above 0 means that the timer is running. The dialog gives minutes, and PeriodMs
        // turns them into the period that the view expects.
        if (m_view->ReminderPeriod() > 0)
            m_view->SetReminderTimer(CDueCheck::PeriodMs(quint32(minutes)));
    };
    return reminders;
}

// The dialog works on the store's own schedule, so it opens only with a store that is loaded.
void CMainFrame::RepeatingOptions() {
    CRepetitionStore* store = m_doc.RepetitionStore();
    if (!store || !store->IsLoaded())
        return;
    CRepeatingDlg dialog(store->Schedule(), m_doc.settings, m_doc.profiles, m_doc.strings(),
                         m_doc.prompter(), this);
    dialog.exec();
}

void CMainFrame::OtherOptions() {
    COtherOptionsDlg dialog(m_doc.RepetitionStore(), m_doc.IsRepetitionMode(), m_doc.strings(),
                            m_doc.prompter(), this);
    // Rebuilding and packing show their progress once they take a while.
    dialog.SetProgressMaker([this](QWidget* parent, const QString& title) {
        return std::make_unique<CLazyProgress>(parent, title, kProgressDelayMs, &m_strings);
    });
    dialog.exec();
}

void CMainFrame::GeneralOptions() {
    CGeneralOptionsDlg dialog(m_doc, ReminderOptions(), this);
    dialog.exec();
}

// Changes the folder alone. The texts stay as they are until the next LoadInterfaceLanguage.
void CMainFrame::SetTranslationsFolder(const QString& folder) {
    m_language->SetFolder(folder);
}

// Loads a language and brings everything already on screen into it. The steps after the load also
// run when it fails, since English is then in effect and the old texts would be out of date.
// Returns 0 on success and -1 on failure.
int CMainFrame::LoadInterfaceLanguage(uint32_t id) {
    const bool loaded = m_language->Load(id);
    RetranslateMenus();
    // Texts kept in memory: category 0's name and the study view's buttons;
    // the profiles' default names follow the table by themselves.
    QStringList& categories = m_doc.dict.categories;
    // Entry 0 is the name for words without a category and belongs to the interface; the entries
    // after it are left alone.
    if (!categories.isEmpty())
        categories[0] = m_strings.Text(kNoCategory);
    m_view->Retranslate();
    // The viewer exists just after the first use of ShowOwnHelp, which takes the title from the
    // table itself.
    if (m_help)
        m_help->setWindowTitle(m_strings.Text(CHelpDlg::kTitle));
    // Open dialogs translate themselves when the event reaches them.
    QEvent change(QEvent::LanguageChange);
    // Sent directly and not queued, so the event may live on the stack.
    QCoreApplication::sendEvent(qApp, &change);
    // The panes take their new texts and sizes.
    UpdateCommandState();
    return loaded ? 0 : -1;
}

// Puts the stored language into effect at the start, or picks one at the first start. With nothing
// requested, 3001 in effect and a Czech system, both settings become 3010 and that module is
// loaded. When the requested language is already in effect, nothing is loaded.
void CMainFrame::InterfaceLanguageStartUp(const QLocale& system) {
    CSettings& settings = m_doc.settings;
    if (settings.requestedInterfaceLanguage != settings.interfaceLanguage) {
        // Nothing stored yet: the system's language decides.
        if (settings.requestedInterfaceLanguage == 0)
            settings.requestedInterfaceLanguage = CInterfaceLanguage::FromLocale(system);
        // A module that is missing leaves English on screen and the choice stored.
        settings.interfaceLanguage = settings.requestedInterfaceLanguage;
        LoadInterfaceLanguage(settings.interfaceLanguage);
    }
}

// Asks for a language and applies it at once. Cancelling, or choosing the language already in
// effect, changes nothing.
void CMainFrame::ChooseInterfaceLanguage() {
    CSettings& settings = m_doc.settings;
    CInterfaceLanguageDlg dialog(m_strings, settings.interfaceLanguage, this);
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen() == settings.interfaceLanguage)
        return;
    settings.interfaceLanguage = dialog.Chosen();
    if (LoadInterfaceLanguage(settings.interfaceLanguage) != 0) {
        // Unlike at the start, a failed load puts the setting back to English, so that it agrees
        // with the screen. The message is read from the table after the failure and so appears in
        // English.
        settings.interfaceLanguage = CInterfaceLanguage::kEnglish;
        m_doc.prompter().Message(m_strings.Text(kNoModule));
    }
}

// Opens the editor on the dictionary in use; without one it does nothing. If the fields were
// swapped, the swap is switched off for good and not restored afterwards, so the menu mark goes
// with it.
void CMainFrame::EditorOfWords() {
    if (!m_doc.db.IsOpen())
        return;
    // The editor sees and writes the texts as stored.
    if (m_doc.db.swapFields) {
        m_doc.db.swapFields = false;
        // The flag acts when a record is read, so the current one must be read again before the
        // editor takes its texts.
        m_doc.db.ReadRecord(m_doc.db.currentRecord);
        m_view->RecordReloaded();
    }
    CWordEditorDlg dialog(m_doc, this);
    // A runner, where one is set, takes the place of the modal loop and gets the same dialog.
    if (m_editorRunner)
        m_editorRunner(dialog);
    else
        dialog.exec();
    // A rebuilt block has shown its next exercise; otherwise the showing
    // takes the record's texts as they are now.
    if (dialog.ChangeLevel() < CWordEditorDlg::Deleted)
        m_view->RecordReloaded();
}

// Offers the current word for copying into a private dictionary. It reads the record with swapping
// and hiding switched off, puts both flags back, and then opens the record editor with the copied
// texts.
void CMainFrame::AddToPrivate() {
    CDictDatabase& db = m_doc.db;
    if (!db.IsOpen() || db.RecordCount() == 0)
        return;
    // The current record may stand past the end: with 10 records and a position of 10, record 9 is
    // taken. The test above rules out an empty dictionary, for which this would give -1.
    const int current = std::min<int>(db.currentRecord, db.RecordCount() - 1);
    // The texts as stored, not as the study screen swaps or hides them.
    const bool swap = db.swapFields;
    const bool hide = db.hidePhonetics;
    db.swapFields = db.hidePhonetics = false;
    const bool read = db.ReadRecord(current);
    // A copy is needed, as the second read below overwrites db.record with the texts as the study
    // screen shows them.
    const CDictRecord record = db.record;
    db.swapFields = swap;
    db.hidePhonetics = hide;
    db.ReadRecord(current);
    // Tested after the flags are back, so a failed read does not leave the study screen with
    // changed settings.
    if (!read) {
        CFileFailure failure = db.LastFailure();
        failure.path = db.Path();
        m_doc.prompter().Message(failure.Text(m_doc.strings(), CWordEditorDlg::kCannotRead));
        return;
    }
    CRecordEditorDlg dialog(m_doc, CRecordEditorDlg::Mode::Private, this);
    dialog.SetTexts(record.field1, record.field2, record.field3);
    dialog.SetCategory(0);
    dialog.SetSourceRecord(current);
    if (m_privateRunner)
        m_privateRunner(dialog);
    else
        dialog.exec();
}

// The flag flips even without a dictionary. With one, the record is read again, since swapping is
// applied while reading, and the view then takes the new texts.
void CMainFrame::ToggleSwapFields() {
    m_doc.db.swapFields = !m_doc.db.swapFields;
    if (m_doc.db.IsOpen())
        m_doc.db.ReadRecord(m_doc.db.currentRecord);
    m_view->RecordReloaded();
}

// Works like ToggleSwapFields: flip, read again, then tell the view.
void CMainFrame::ToggleHidePhonetics() {
    m_doc.db.hidePhonetics = !m_doc.db.hidePhonetics;
    if (m_doc.db.IsOpen())
        m_doc.db.ReadRecord(m_doc.db.currentRecord);
    m_view->RecordReloaded();
}

// Shows the banner and holds the program still while the learner reads it. With a pause of 500
// after an answer it stays for 1000 ms.
void CMainFrame::ShowNotToStudyBanner(int extraMessage) {
    m_view->ShowBanner(extraMessage);
    // The banner stays for twice the pause after an answer.
    QElapsedTimer timer;
    timer.start();
    const int wait = 2 * m_doc.settings.prefs.pauseAfterAnswer;
    // Painted at once with repaint(), because the sleep below blocks the event loop and a queued
    // update would come too late to be seen.
    m_view->repaint();
    // A negative pause is taken as 0. Without that, the conversion to an unsigned number would
    // give an enormous wait.
    QThread::msleep(ulong(std::max(0, wait)));
    m_view->ShowBanner(-1);
}

void CMainFrame::NotToStudy() {
    if (!m_doc.db.IsOpen() || m_doc.db.RecordCount() == 0)
        return;
    // The banner runs its full time before the engine is told, so the word it refers to is still
    // the current one.
    ShowNotToStudyBanner();
    m_doc.engine.MarkNotToStudy();
}

void CMainFrame::NotToStudyRepeatAfter() {
    if (!m_doc.db.IsOpen() || m_doc.db.RecordCount() == 0)
        return;
    ShowNotToStudyBanner(kButRepeatAfter);
    m_doc.engine.RepeatAfter();
}

// The same command starts and ends a repetition. Starting goes through the due check, which may
// ask the learner first, so a repetition need not follow.
void CMainFrame::StartToRepeat() {
    if (m_doc.IsRepetitionMode())
        m_doc.LeaveRepetitionMode(true);
    else if (m_dueCheck)
        m_dueCheck();
}

// Switches the window between studying and the card cycle. m_cycleChecked records which set of
// controls is out, and UpdateCommandState compares it with the engine to notice a cycle that ended
// by itself.
void CMainFrame::ShowAutomovingControls(bool cycling) {
    m_cycleChecked = cycling;
    m_actions[CommandId::Automoving]->setChecked(cycling);
    m_actions[CommandId::NotToStudy]->setVisible(!cycling);
    m_actions[CommandId::NotToStudyRepeatAfter]->setVisible(!cycling);
    m_actions[CommandId::PauseAutomoving]->setVisible(cycling);
    // A new cycle begins unpaused, and an ended one must not leave the mark behind.
    m_actions[CommandId::PauseAutomoving]->setChecked(false);
    m_actions[CommandId::StopAutomoving]->setVisible(cycling);
    // The desktop stays awake while the cards move on by themselves.
    if (cycling)
        m_screenSaver->Inhibit(m_doc.strings().Text(CAutomovingDlg::kTitle));
    else
        m_screenSaver->Release();
}

// Stops a cycle or offers to start one. It serves the menu, the stop button and the hook by which
// a repetition ends the cycle.
void CMainFrame::ToggleAutomoving() {
    if (!m_doc.db.IsOpen() || m_doc.db.RecordCount() == 0)
        return;
    const bool running = m_doc.automoving.Running();
    // The mark alone is enough to land here: if the cycle ended elsewhere, the controls are put
    // back and no dialog opens.
    if (running || m_cycleChecked) {
        ShowAutomovingControls(false);
        // The controls are already reset at this point, so a refresh set off by stopping finds
        // nothing left to undo.
        if (running)
            m_doc.automoving.Stop();
        return;
    }
    // The menu's own toggle of the check mark is undone: the mark follows the cycle.
    m_actions[CommandId::Automoving]->setChecked(false);
    if (CAutomovingDlg::Run(m_doc, this))
        StartAutomoving();
}

// Starts the cycle without asking, and does nothing when one runs or there are no words. The
// controls change first, so pause and stop are there when the first card appears.
void CMainFrame::StartAutomoving() {
    if (m_doc.automoving.Running() || !m_doc.db.IsOpen() || m_doc.db.RecordCount() == 0)
        return;
    ShowAutomovingControls(true);
    m_doc.automoving.Start();
}

// Opens the help page in the desktop's browser, with the program's own viewer as fallback. The
// process runs beside the program, so the method returns before it is known which of the two shows
// the page.
void CMainFrame::ShowHelp() {
    // Tested at each call, since the page found at the start may have been removed since.
    if (m_helpPage.isEmpty() || !QFileInfo(m_helpPage).isFile()) {
        QString text = m_doc.strings().Text(kHelpMissing);
        const QString where = m_helpPage.isEmpty() ? QStringLiteral("zrvkhelp.htm") : m_helpPage;
        m_doc.prompter().Message(text.replace(QStringLiteral("%s"), where));
        return;
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(m_helpPage).absoluteFilePath());
    // Set apart from the path, because a "#" within the path would be escaped and taken as part of
    // the file name.
    url.setFragment(QStringLiteral("zk_help"));
    // The desktop's opener hands the page to the learner's browser; when it is
    // missing or finds no browser, the program's own viewer shows the page.
    auto* opener = new QProcess(this);
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    // An opener that starts but crashes or returns a code other than 0 has shown nothing, so the
    // viewer steps in. The process object is released in either case.
    connect(opener, &QProcess::finished, this,
            [this, opener, url](int code, QProcess::ExitStatus status) {
                if (status != QProcess::NormalExit || code != 0)
                    ShowOwnHelp(url);
                opener->deleteLater();
            });
    connect(opener, &QProcess::errorOccurred, this,
            [this, opener, url](QProcess::ProcessError error) {
                // Qt sends no finished signal when the program cannot be started, so the fallback
                // and the release happen here. A crash sends both signals and is left to the
                // handler above; otherwise the page would be shown twice.
                if (error == QProcess::FailedToStart) {
                    ShowOwnHelp(url);
                    opener->deleteLater();
                }
            });
    // Both handlers are connected before this, since a failure to start may be reported straight
    // away.
    opener->start(QStringLiteral("xdg-open"), {url.toString()});
}

void CMainFrame::ShowOwnHelp(const QUrl& page) {
    // Made at the first need and then reused, so a second call brings the same viewer forward. The
    // window owns it as its child.
    if (!m_help)
        m_help = new CHelpDlg(m_doc.strings().Text(CHelpDlg::kTitle), this);
    m_help->ShowPage(page);
}

// Builds the box without showing it. The caller should delete it when done; until then it is also
// a child of this window.
QMessageBox* CMainFrame::NewAboutBox() {
    auto* box =
        new QMessageBox(QMessageBox::Information, m_strings.DialogText(kAboutBox, 0),
                        QStringLiteral("<b>Zorvik %1</b><p>%2</p>")
                            .arg(QStringLiteral(ZORVIK_VERSION),
                                 m_strings.DialogText(kAboutBox, kAboutText).toHtmlEscaped()),
                        QMessageBox::Ok, this);
    box->setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    return box;
}

void CMainFrame::ShowAbout() {
    std::unique_ptr<QMessageBox> box(NewAboutBox());
    box->exec();
}

// Opens the file at a position of the recent list, where a position out of range gives an empty
// path and ends the call. The path is copied first, as adding or removing changes the list. A file
// that fails to open but still exists keeps its entry.
void CMainFrame::OpenRecent(int index) {
    const QString path = m_doc.recentFiles.Entries().value(index);
    if (path.isEmpty())
        return;
    if (m_doc.OpenDictionary(path)) {
        m_doc.recentFiles.Add(path);
    } else {
        // A dictionary that is gone leaves the list.
        if (!QFileInfo::exists(path))
            m_doc.recentFiles.Remove(index);
    }
    UpdateRecentFiles();
}

// The timer stops first, so no idle refresh meets a document that is closing. The geometry is
// written next, as it goes through the document's registry, and the document closes last.
void CMainFrame::closeEvent(QCloseEvent* event) {
    m_idleTimer->stop();
    SaveGeometry();
    m_doc.Close();
    event->accept();
}

// Defined here and not in the header, because unique_ptr members need the full types they hold in
// order to delete them, and this is where those are included.
CMainFrame::~CMainFrame() = default;

bool CMainFrame::ScreenSaverHeldOff() const {
    return m_screenSaver->Requested();
}
