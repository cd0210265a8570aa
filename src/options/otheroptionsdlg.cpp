/*
 * Runs the two upkeep actions on the repetition store and tells the learner the result. The
 * constructor decides once whether the store may be touched, greys the buttons and shows the
 * reason if not, and keeps the answer in m_allowed, which Rebuild and Pack test again because they
 * can be called without a click. Both take the same path: a wait cursor and an optional progress
 * window around the store's call, then a message through m_prompter, with the file and the reason
 * on failure. The store, the strings and the prompter are not owned and must outlive the dialog.
 */
#include "otheroptionsdlg.h"

#include "dpi.h"
#include "progress.h"
#include "prompter.h"
#include "repetitionfailure.h"
#include "repetitionstore.h"
#include "stringtable.h"
#include "titleband.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The wait cursor while an action runs.
class CBusyCursor {
public:
    CBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CBusyCursor() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so one set needs exactly one restore; a copied object
    // would restore twice.
    CBusyCursor(const CBusyCursor&) = delete;
    CBusyCursor& operator=(const CBusyCursor&) = delete;
};

} // namespace

COtherOptionsDlg::COtherOptionsDlg(CRepetitionStore* store, bool repetitionMode,
                                   const CStringTable& strings, CPrompter& prompter,
                                   QWidget* parent)
    : QDialog(parent), m_store(store), m_strings(strings), m_prompter(prompter),
      m_rebuild(new QPushButton(strings.DialogText(kTemplate, 1097), this)),
      m_pack(new QPushButton(strings.DialogText(kTemplate, 1098), this)), m_note(new QLabel(this)) {
    setWindowTitle(strings.Text(kTitle));
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    m_rebuild->setObjectName(QStringLiteral("rebuild"));
    m_pack->setObjectName(QStringLiteral("pack"));
    // Push buttons in a QDialog are auto-default, so without this Enter could start an action that
    // rewrites files.
    m_rebuild->setAutoDefault(false);
    m_pack->setAutoDefault(false);
    connect(m_rebuild, &QPushButton::clicked, this, [this] { Rebuild(); });
    connect(m_pack, &QPushButton::clicked, this, [this] { Pack(); });
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setWordWrap(true);

    // Repetition mode is tested first, so its reason is the one shown even when the store is
    // missing as well.
    int why = 0;
    if (repetitionMode)
        why = kWhileRepeating;
    else if (!store || !store->IsLoaded())
        why = kNotLoaded;
    m_allowed = why == 0;
    m_rebuild->setEnabled(why == 0);
    m_pack->setEnabled(why == 0);
    m_note->setText(why == 0 ? QString() : strings.Text(why));
    m_note->setVisible(why != 0);

    auto* layout = new QVBoxLayout(this);
    // The title band is painted on the dialog itself, outside the layout, so the top margin has to
    // keep the widgets below it.
    layout->setContentsMargins(CDpi::Scale(10, dpiX),
                               CTitleBand::Bottom(*this, kTitle) + CDpi::Scale(10, dpiY),
                               CDpi::Scale(10, dpiX), CDpi::Scale(8, dpiY));
    layout->setSpacing(CDpi::Scale(8, dpiY));
    layout->addWidget(m_rebuild);
    layout->addWidget(m_pack);
    layout->addWidget(m_note);
    layout->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("close"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(CDpi::Scale(260, dpiX));
}

std::unique_ptr<CProgress> COtherOptionsDlg::MakeProgress(const QString& title) {
    // With no maker set the result is null, and the store's call then gets a null progress
    // pointer.
    return m_makeProgress ? m_makeProgress(this, title) : nullptr;
}

bool COtherOptionsDlg::Rebuild() {
    if (!m_allowed)
        return false;
    CRepetitionDictionary::Outcome out;
    {
        CBusyCursor busy;
        // Declared after busy, so the progress window goes before the cursor is restored, and both
        // are gone when the message appears.
        std::unique_ptr<CProgress> progress = MakeProgress(m_rebuild->text());
        out = m_store->Rebuild(progress.get());
        // A rebuild that failed before it wrote leaves the old files: they
        // are taken up again, so learning goes on with them.
        if (!m_store->IsLoaded() || !m_store->Dictionary().IsOpen()) {
            // Copied out first, so that the argument does not hang on the schedule of the store
            // being reopened.
            const QString folder = m_store->Schedule().Folder();
            m_store->Open(folder, false);
        }
    }
    if (!out.Ok()) {
        m_prompter.Message(CRepetitionFailure::Text(m_strings, kNotRebuilt, out.path,
                                                    CRepetitionFailure::Reason(out, m_strings)));
        return false;
    }
    m_prompter.Message(m_strings.Text(kCompleted));
    return true;
}

bool COtherOptionsDlg::Pack() {
    if (!m_allowed)
        return false;
    CRepetitionStore::Outcome out;
    {
        CBusyCursor busy;
        std::unique_ptr<CProgress> progress = MakeProgress(m_pack->text());
        out = m_store->Pack(progress.get());
    }
    // The schedule is looked at first: when both parts failed, the learner is told of this one
    // alone.
    if (!out.schedule.Ok()) {
        m_prompter.Message(
            CRepetitionFailure::Text(m_strings, kNotPacked, out.schedule.path,
                                     CRepetitionFailure::Reason(out.schedule, m_strings)));
        return false;
    }
    if (!out.dictionary.Ok()) {
        m_prompter.Message(
            CRepetitionFailure::Text(m_strings, kNotPacked, out.dictionary.path,
                                     CRepetitionFailure::Reason(out.dictionary, m_strings)));
        return false;
    }
    // kPacked has a place for the backup's path but none for a reason, so that is passed empty.
    m_prompter.Message(
        CRepetitionFailure::Text(m_strings, kPacked, m_store->Schedule().BackupPath(), QString()));
    return true;
}

void COtherOptionsDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    CTitleBand::Paint(painter, width(), kTitle, m_strings);
}
