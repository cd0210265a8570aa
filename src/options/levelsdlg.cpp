/*
 * Edits the levels of the learning profiles: for each level an exercise and its points, then the
 * block size, the points for an answer and the dictionary's category. m_working holds a copy of
 * the profiles and m_selected says which of them the rows stand for. TakeValues moves the rows
 * into that copy and FillRows shows a profile in them, so changing profile, opening the Profiles
 * dialog and OK all begin with TakeValues and stop if it refuses. OK hands the copy to the
 * document, saves and restarts the lesson; Cancel undoes what the Profiles dialog changed in the
 * document directly.
 */
#include "levelsdlg.h"

#include "dpi.h"
#include "numberfield.h"
#include "profilesdlg.h"
#include "prompter.h"
#include "stringtable.h"
#include "titleband.h"
#include "zkdoc.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The edits for points take three digits, so a number from 256 to 999 can be typed; the range
// check in TakeValues refuses it.
constexpr int kMaxLevelPoints = 255;
// The largest unsigned 16-bit number. The edit takes five digits, so 65536 to 99999 can be typed
// and is left to TakeValues to refuse.
constexpr int kMaxWordsInBlock = 65535;

// A list of names as wide as a short name; a longer one is cut short in the
// box and shown whole when the list opens.
void NameList(QComboBox* combo) {
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(18);
    combo->view()->setTextElideMode(Qt::ElideNone);
}

// Measures the entries present at the time of the call, so it has to run after the list is filled
// and again after each refill. The scroll bar's width is added to keep it from covering the ends
// of the names.
void FitPopup(QComboBox* combo) {
    combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) +
                                   combo->view()->verticalScrollBar()->sizeHint().width());
}

// A number edit as wide as digits digits and its frame.
void NumberEdit(QLineEdit* edit, int digits, int dpiX) {
    CNumberField::DigitsOnly(edit, digits);
    edit->setAlignment(Qt::AlignRight);
    const QFontMetrics metrics(edit->font());
    // Measures one zero more than can be typed, so three digits get the width of 0000, which
    // leaves some room beside a full number.
    const int width = metrics.horizontalAdvance(QString(digits + 1, u'0')) + CDpi::Scale(12, dpiX);
    edit->setFixedWidth(std::max(width, edit->minimumSizeHint().width()));
}

} // namespace

// The edits go into m_working, a copy, so the document's profiles stay as they are until accept.
// The order below matters: the lists are filled and m_selected is set before the rows are shown
// and the signals connected.
CLevelsDlg::CLevelsDlg(CZKDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_working(doc.profiles.All()),
      m_profileList(new QComboBox(this)), m_edit(new QPushButton(this)),
      m_words(new QLineEdit(this)), m_correct(new QLineEdit(this)), m_wrong(new QLineEdit(this)),
      m_category(new QComboBox(this)), m_ok(nullptr), m_cancel(nullptr) {
    const CStringTable& strings = doc.strings();
    auto text = [&strings](int control) { return strings.DialogText(kTemplate, control); };
    setWindowTitle(text(0));
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();

    m_profileList->setObjectName(QStringLiteral("profileList"));
    NameList(m_profileList);
    m_edit->setObjectName(QStringLiteral("editProfiles"));
    m_edit->setText(text(kEditProfiles));
    m_edit->setAutoDefault(false);
    auto* profileLabel = new QLabel(text(kProfileLabel), this);
    profileLabel->setBuddy(m_profileList);

    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(CDpi::Scale(6, dpiX));
    rows->addWidget(new QLabel(text(kLevelNameHeading), this), 0, 1);
    rows->addWidget(new QLabel(text(kLevelPointsHeading), this), 0, 2);
    for (int k = 0; k < CLevelSet::kLevels; ++k) {
        auto* exercise = new QComboBox(this);
        exercise->setObjectName(QStringLiteral("exercise%1").arg(k + 1));
        // Entries are added in order of exercise kind, so the index in the box is the kind itself.
        // FillRows and TakeValues depend on this and convert nothing.
        for (int kind = 0; kind < CLevelSet::kExerciseKinds; ++kind)
            exercise->addItem(strings.Text(CLevelSet::kExerciseNameId + kind));
        auto* points = new QLineEdit(this);
        points->setObjectName(QStringLiteral("points%1").arg(k + 1));
        NumberEdit(points, 3, dpiX);
        auto* label = new QLabel(text(kFirstRowLabel + k), this);
        label->setBuddy(exercise);
        m_exercise[size_t(k)] = exercise;
        m_points[size_t(k)] = points;
        rows->addWidget(label, k + 1, 0);
        rows->addWidget(exercise, k + 1, 1);
        rows->addWidget(points, k + 1, 2, Qt::AlignLeft);
        // QComboBox sends activated for a choice made by the user, not for setCurrentIndex, so
        // filling the rows does not trigger default points. The row number is captured by value
        // because k changes with the loop.
        connect(exercise, &QComboBox::activated, this, [this, k] { ExerciseChosen(k); });
    }
    rows->setColumnStretch(1, 1);

    m_words->setObjectName(QStringLiteral("wordsInBlock"));
    NumberEdit(m_words, 5, dpiX);
    m_correct->setObjectName(QStringLiteral("pointsCorrect"));
    NumberEdit(m_correct, 3, dpiX);
    m_wrong->setObjectName(QStringLiteral("pointsWrong"));
    NumberEdit(m_wrong, 3, dpiX);
    m_category->setObjectName(QStringLiteral("category"));
    NameList(m_category);
    // The categories of the open dictionary, "no category" first.
    m_category->addItem(strings.Text(kNoCategory));
    // Starts at 1 because entry 0 is the text for no category added above. The index in the box
    // thus equals the category number that accept stores.
    for (qsizetype i = 1; i < doc.dict.categories.size(); ++i)
        m_category->addItem(doc.dict.categories[i]);
    // A stored choice beyond the list shows none and stays as it is.
    const int chosen = doc.dict.selectedCategory;
    m_category->setCurrentIndex(chosen < m_category->count() ? chosen : -1);
    FitPopup(m_category);

    FillProfileList();
    const int current = doc.profiles.CurrentIndex();
    // An index outside the list is pulled in: with three profiles 5 becomes 2, and -1 becomes 0.
    // At least one profile must exist, since clamp requires that its upper bound is not below its
    // lower one.
    m_selected = std::clamp(current, 0, int(m_working.size()) - 1);
    m_profileList->setCurrentIndex(m_selected);
    // The rows start with the level set in effect.
    const CLevelSet& inEffect = doc.settings.prefs.levelSet;
    // The level set in effect may differ from the stored profile of the same index. It is put into
    // a CProfile so that FillRows can show it like one; it reaches m_working when TakeValues next
    // reads the rows.
    CProfile shown;
    shown.wordsInBlock = int32_t(inEffect.wordsInBlock);
    for (int k = 0; k < CLevelSet::kLevels; ++k) {
        shown.thresholds[size_t(k)] = inEffect.thresholds[size_t(k)];
        shown.exercises[size_t(k)] = inEffect.exercises[size_t(k)];
    }
    shown.pointsCorrect = inEffect.pointsCorrect;
    shown.pointsWrong = inEffect.pointsWrong;
    FillRows(shown);
    connect(m_profileList, &QComboBox::activated, this,
            [this](int index) { ProfileChosen(index); });
    connect(m_edit, &QPushButton::clicked, this, [this] { EditProfiles(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(CDpi::Scale(10, dpiX),
                               CTitleBand::Bottom(*this, kTitle) + CDpi::Scale(6, dpiY),
                               CDpi::Scale(10, dpiX), CDpi::Scale(8, dpiY));
    auto* profileRow = new QHBoxLayout;
    profileRow->addWidget(profileLabel);
    profileRow->addWidget(m_profileList, 1);
    profileRow->addWidget(m_edit);
    layout->addLayout(profileRow);
    layout->addSpacing(CDpi::Scale(4, dpiY));
    layout->addLayout(rows);
    layout->addSpacing(CDpi::Scale(4, dpiY));

    auto* answers = new QGridLayout;
    answers->setHorizontalSpacing(CDpi::Scale(6, dpiX));
    auto* wordsLabel = new QLabel(text(kWordsLabel), this);
    wordsLabel->setBuddy(m_words);
    answers->addWidget(wordsLabel, 0, 0);
    answers->addWidget(m_words, 0, 1, 1, 2, Qt::AlignLeft);
    auto* correctLabel = new QLabel(text(kCorrectLabel), this);
    correctLabel->setBuddy(m_correct);
    answers->addWidget(correctLabel, 1, 0);
    answers->addWidget(new QLabel(text(kPlusLabel), this), 1, 1);
    answers->addWidget(m_correct, 1, 2, Qt::AlignLeft);
    auto* wrongLabel = new QLabel(text(kWrongLabel), this);
    wrongLabel->setBuddy(m_wrong);
    answers->addWidget(wrongLabel, 2, 0);
    answers->addWidget(m_wrong, 2, 2, Qt::AlignLeft);
    auto* categoryLabel = new QLabel(text(kCategoryLabel), this);
    categoryLabel->setBuddy(m_category);
    answers->addWidget(categoryLabel, 3, 0);
    answers->addWidget(m_category, 3, 1, 1, 3);
    answers->setColumnStretch(3, 1);
    layout->addLayout(answers);
    layout->addStretch(1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setText(text(kOk));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setText(text(kCancel));
    // Ends in this class's accept, as the function is virtual; the same holds for reject on the
    // next line.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The fields in the order they are read.
    setTabOrder(m_profileList, m_edit);
    // setTabOrder links two widgets at a time, so the last one linked is carried along: each row
    // goes exercise, then points, then on to the next row's exercise.
    QWidget* previous = m_edit;
    for (int k = 0; k < CLevelSet::kLevels; ++k) {
        setTabOrder(previous, m_exercise[size_t(k)]);
        setTabOrder(m_exercise[size_t(k)], m_points[size_t(k)]);
        previous = m_points[size_t(k)];
    }
    for (QWidget* next : {static_cast<QWidget*>(m_words), static_cast<QWidget*>(m_correct),
                          static_cast<QWidget*>(m_wrong), static_cast<QWidget*>(m_category),
                          static_cast<QWidget*>(m_ok), static_cast<QWidget*>(m_cancel)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    m_profileList->setFocus();
    // The dialog may not become narrower than the title's text, whatever the width its controls
    // need.
    setMinimumWidth(std::max(CDpi::Scale(260, dpiX), CTitleBand::TextRect().right() + 10));
}

// Takes the names from the document, not from m_working, because the Profiles dialog works on the
// document's list. Refilling an emptied combo box selects its first entry, so the caller must set
// the index again; the blocker keeps these passing changes from sending signals.
void CLevelsDlg::FillProfileList() {
    QSignalBlocker block(m_profileList);
    m_profileList->clear();
    for (int i = 0; i < m_doc.profiles.Count(); ++i)
        m_profileList->addItem(m_doc.profiles.Name(i));
    FitPopup(m_profileList);
}

// The reverse of TakeValues: turns a profile's thresholds back into points per level through
// LevelPoints. It also notes in m_hadNoPoints which levels came in with 0 points, which
// ExerciseChosen asks about later. A kind outside the list shows an empty box, and TakeValues
// reads that as 0.
void CLevelsDlg::FillRows(const CProfile& p) {
    for (int k = 0; k < CLevelSet::kLevels; ++k) {
        const int points = p.LevelPoints(k);
        m_points[size_t(k)]->setText(QString::number(points));
        m_hadNoPoints[size_t(k)] = points == 0;
        const int kind = p.exercises[size_t(k)];
        QSignalBlocker block(m_exercise[size_t(k)]);
        m_exercise[size_t(k)]->setCurrentIndex(kind >= 0 && kind < CLevelSet::kExerciseKinds ? kind
                                                                                             : -1);
    }
    m_words->setText(QString::number(p.wordsInBlock));
    m_correct->setText(QString::number(p.pointsCorrect));
    m_wrong->setText(QString::number(p.pointsWrong));
}

// Fills in points for a level that had none when its row was last filled. Say the third row came
// in with 0 points: choosing entry 2 there puts kDefaultPoints[2] into the edit if it holds 0 or
// nothing, while a 15 typed before stays. Entry 0 or no choice changes nothing.
void CLevelsDlg::ExerciseChosen(int row) {
    if (m_exercise[size_t(row)]->currentIndex() <= 0 || !m_hadNoPoints[size_t(row)])
        return;
    // A level taken into use gets points of its own, unless the learner has
    // typed some already.
    QLineEdit* edit = m_points[size_t(row)];
    // toInt returns 0 for unreadable text as well; this flag tells a real 0 from that.
    bool number = false;
    const int typed = edit->text().trimmed().toInt(&number);
    if (edit->text().trimmed().isEmpty() || (number && typed == 0))
        edit->setText(QString::number(kDefaultPoints[size_t(row)]));
}

// Reads everything into locals, checks it, and writes to m_working[m_selected] last. On false the
// profile is unchanged and the focus may have moved to the field at fault, so callers must stop
// and keep the same profile selected.
bool CLevelsDlg::TakeValues() {
    const CStringTable& strings = m_doc.strings();
    CPrompter& prompter = m_doc.prompter();
    std::array<int, CLevelSet::kLevels> points{};
    std::array<int, CLevelSet::kLevels> exercises{};
    for (int k = 0; k < CLevelSet::kLevels; ++k) {
        if (!CNumberField::Take(m_points[size_t(k)], 0, kMaxLevelPoints, strings, prompter,
                                points[size_t(k)]))
            return false;
    }
    int words = 0;
    int correct = 0;
    int wrong = 0;
    // The || stops at the first refusal, so the learner is told of one number at a time, in
    // reading order. A correct answer must earn at least 1 point, while a wrong one may cost 0.
    if (!CNumberField::Take(m_words, 1, kMaxWordsInBlock, strings, prompter, words) ||
        !CNumberField::Take(m_correct, 1, 255, strings, prompter, correct) ||
        !CNumberField::Take(m_wrong, 0, 255, strings, prompter, wrong))
        return false;
    for (int k = 0; k < CLevelSet::kLevels; ++k)
        exercises[size_t(k)] = std::max(0, m_exercise[size_t(k)]->currentIndex());

    // Runs on the numbers that passed their own ranges and judges the levels together. The result
    // is compared with the message numbers for the two refusals; any other value lets the input
    // through.
    const int refused = CLevelSet::CheckLevels(points, exercises);
    if (refused == CLevelSet::kMessageNoLevel) {
        prompter.Message(strings.Text(CLevelSet::kMessageNoLevel));
        m_exercise[0]->setFocus();
        return false;
    }
    if (refused == CLevelSet::kMessagePointsSum) {
        prompter.Message(
            strings.Text(CLevelSet::kMessagePointsSum)
                .replace(QStringLiteral("%d"), QString::number(CLevelSet::kMaxPointsSum)));
        // Selecting the text lets the learner type a new number straight over the first level's
        // points.
        m_points[0]->setFocus();
        m_points[0]->selectAll();
        return false;
    }

    CProfile& p = m_working[size_t(m_selected)];
    // Profiles hold thresholds, not points, so the points are converted here together with the
    // exercises before they are stored.
    const std::array<int, CLevelSet::kLevels> thresholds = CLevelSet::Thresholds(points, exercises);
    for (int k = 0; k < CLevelSet::kLevels; ++k) {
        p.thresholds[size_t(k)] = thresholds[size_t(k)];
        p.exercises[size_t(k)] = exercises[size_t(k)];
        m_hadNoPoints[size_t(k)] = points[size_t(k)] == 0;
    }
    p.wordsInBlock = words;
    p.pointsCorrect = correct;
    p.pointsWrong = wrong;
    return true;
}

// The rows still belong to the old profile when this runs, so TakeValues must come before
// m_selected changes; otherwise the old numbers would land in the new profile. Choosing the
// profile already shown returns early and keeps what has been typed.
void CLevelsDlg::ProfileChosen(int index) {
    if (index == m_selected || index < 0)
        return;
    // The box already shows the new name by now. After a refusal it is set back to the old one, so
    // that the name and the rows keep matching.
    if (!TakeValues()) {
        QSignalBlocker block(m_profileList);
        m_profileList->setCurrentIndex(m_selected);
        return;
    }
    m_selected = index;
    FillRows(m_working[size_t(index)]);
}

// Returns when the editing is over, since exec blocks until its dialog closes. EditProfiles
// compares the lists right afterwards, so a function set as m_profilesEditor has to be finished on
// return too.
void CLevelsDlg::RunProfilesDialog() {
    if (m_profilesEditor) {
        m_profilesEditor(this);
        return;
    }
    CProfilesDlg dialog(m_doc.profiles, m_doc.strings(), m_doc.prompter(), this);
    dialog.exec();
}

// Saves the rows into m_working, lets the document's own profile list be edited, then rebuilds
// m_working from the result. The rows must be taken first, because FillRows overwrites them at the
// end.
void CLevelsDlg::EditProfiles() {
    if (!TakeValues())
        return;
    CProfiles& profiles = m_doc.profiles;
    // Taken just before the first visit. A second visit keeps this first copy, so Cancel goes back
    // to the state from before all of them.
    if (!m_profilesBefore) {
        m_profilesBefore = std::make_unique<SavedProfiles>();
        m_profilesBefore->profiles = profiles.All();
        for (int i = 0; i < profiles.Count(); ++i)
            m_profilesBefore->names.append(profiles.StoredName(i));
        m_profilesBefore->current = profiles.CurrentIndex();
    }
    RunProfilesDialog();
    const int count = profiles.Count();
    // Removing profiles can leave the current index past the end: with two left, 3 becomes 1.
    if (profiles.CurrentIndex() >= count)
        profiles.SetCurrentIndex(count - 1);
    // The profiles that are still there keep the values entered for them in
    // this dialog; added ones come from the document.
    std::vector<CProfile> working = profiles.All();
    // Goes by position. With three profiles in m_working and five in the document, 0 to 2 keep the
    // values entered here and 3 and 4 come from the document. If just two are left, the loop ends
    // after 1.
    for (size_t i = 0; i < working.size() && i < m_working.size(); ++i)
        working[i] = m_working[i];
    m_working = std::move(working);
    // A selection past the end falls back to the second profile, or to the first if it is the sole
    // one: 4 with three left becomes 1. This must happen before m_working is indexed below.
    if (m_selected >= count)
        m_selected = count > 1 ? 1 : 0;
    FillProfileList();
    m_profileList->setCurrentIndex(m_selected);
    FillRows(m_working[size_t(m_selected)]);
}

// Stores in a fixed order: profiles and level set, category, dictionary, settings, then the files,
// and at the end the lesson restarts. Everything Start builds on has to be in place by then. A
// refused value returns before the document is touched.
void CLevelsDlg::accept() {
    if (!TakeValues())
        return;
    CProfiles& profiles = m_doc.profiles;
    // Must precede Apply, which is given an index and would otherwise look it up in the old
    // profiles.
    profiles.Replace(m_working);
    profiles.Apply(m_selected, m_doc.settings.prefs.levelSet, true);

    CDictDatabase& db = m_doc.db;
    const int category = m_category->currentIndex();
    bool categoryChanged = false;
    // An empty box gives -1 and leaves the stored category alone. Choosing the same category again
    // is no change either, so it does not send the blocks back to the first record.
    if (category >= 0 && category != m_doc.dict.selectedCategory) {
        categoryChanged = true;
        m_doc.dict.selectedCategory = uint8_t(category);
        // The blocks start again from the first record of the chosen category.
        db.blockStart = 0;
        db.blockLearned = 0;
        m_doc.engine.SetState(CLessonEngine::None);
    }
    // A running card cycle ends, leaving the record it started from.
    if (m_doc.automoving.Running())
        m_doc.automoving.RestoreSavedRecord();
    // Comes after the category and block start are reset and the saved record is restored, so the
    // write follows those changes. An unchanged category causes no write here.
    if (categoryChanged && db.IsOpen())
        m_doc.NoteDictionaryWrite(db.FlushAppInfo());
    m_doc.SaveSettings();
    // Closes the dialog but does not delete it, so the steps below can still use its members.
    QDialog::accept();

    m_doc.NoteWrite(profiles.Save(m_doc.ProgramFolder()), profiles.SaveFailure());
    // The repetition dictionary is studied with stored profiles: it keeps no level file.
    if (db.IsOpen() && !m_doc.IsRepetitionMode())
        m_doc.NoteWrite(profiles.SaveDictionaryProfile(db.Path(), db.levelFlags()),
                        profiles.SaveFailure());
    // The block is built anew with the new size and levels, and the lesson
    // goes on with the next exercise.
    m_doc.engine.Start();
}

// Edits made in this dialog live in the controls and m_working and vanish with it. The Profiles
// dialog changes the document's list itself, so that part has to be put back. QDialog also comes
// here on Esc and when the window is closed.
void CLevelsDlg::reject() {
    // The profile list goes back to what it was before the Profiles dialog.
    if (m_profilesBefore) {
        CProfiles& profiles = m_doc.profiles;
        // The list is replaced first, because the names and the current index set below refer to
        // positions in the restored one.
        profiles.Replace(m_profilesBefore->profiles);
        for (int i = 0; i < profiles.Count(); ++i)
            profiles.SetName(i, m_profilesBefore->names[i]);
        profiles.SetCurrentIndex(m_profilesBefore->current);
        m_profilesBefore.reset();
    }
    QDialog::reject();
}

void CLevelsDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    CTitleBand::Paint(painter, width(), kTitle, m_doc.strings());
}
