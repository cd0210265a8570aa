/*
 * Maps screen names to functions that build the matching dialog over the main window. Names()
 * lists the table in its own order, and Build() runs the function of the entry whose name matches.
 * A builder takes its data from the live document and returns null when the document cannot supply
 * what the screen needs. A null result therefore does not tell an unknown name from a screen that
 * is unavailable now.
 */
#include "screengallery.h"

#include "automovingdlg.h"
#include "buttonsdlg.h"
#include "categoriesdlg.h"
#include "colordlg.h"
#include "commandids.h"
#include "dictbrowserdlg.h"
#include "dictlanguagesdlg.h"
#include "dictnotes.h"
#include "dictnotesdlg.h"
#include "fontsdlg.h"
#include "generaloptionsdlg.h"
#include "helpdlg.h"
#include "interfacelanguagedlg.h"
#include "levelsdlg.h"
#include "mainframe.h"
#include "otheroptionsdlg.h"
#include "profilesdlg.h"
#include "progressdlg.h"
#include "recordeditordlg.h"
#include "repeatingdlg.h"
#include "repetitionstore.h"
#include "statisticsdlg.h"
#include "stringtable.h"
#include "wordeditordlg.h"
#include "zkdoc.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QTextBrowser>
#include <QUrl>
#include <functional>
#include <vector>

namespace {

using Builder = std::function<std::unique_ptr<QWidget>(CZKDoc&, CMainFrame&)>;

// One row of the table. The name is compared and listed as Latin-1, so it has to stay within that
// character set.
struct Screen {
    const char* name;
    // Empty for the main window itself, which needs no building. Lambdas that may return nullptr
    // spell out their return type, since it could not be deduced from nullptr and a unique_ptr
    // together; for the others std::function converts the dialog's pointer to unique_ptr<QWidget>.
    Builder build;
};

const std::vector<Screen>& Screens() {
    // Built on the first call and shared afterwards. The order of the rows is the order Names()
    // reports, so "main" has to stay first.
    static const std::vector<Screen> screens = {
        {"main", nullptr},
        {"statistics",
         [](CZKDoc& doc, CMainFrame& frame) {
             return std::make_unique<CStatisticsDlg>(doc, true, &frame);
         }},
        {"block-statistics",
         [](CZKDoc& doc, CMainFrame& frame) {
             // The same dialog as above; false selects the end-of-block form, which reads the
             // block figures and leaves the stored learned count alone.
             return std::make_unique<CStatisticsDlg>(doc, false, &frame);
         }},
        {"notes",
         [](CZKDoc& doc, CMainFrame& frame) {
             // The notes path is derived from the dictionary's path, so with no dictionary open
             // the dialog gets a null string instead.
             const QString path = doc.db.IsOpen() ? CDictNotes::PathFor(doc.db.Path()) : QString();
             return std::make_unique<CDictNotesDlg>(doc.strings(), doc.prompter(), path,
                                                    doc.dict.fields[2], &frame);
         }},
        {"categories",
         [](CZKDoc& doc, CMainFrame& frame) -> std::unique_ptr<QWidget> {
             // Categories belong to an open dictionary; without one there is no screen to build.
             if (!doc.db.IsOpen())
                 return nullptr;
             return std::make_unique<CCategoriesDlg>(doc, CMainFrame::CategoryProgress(), &frame);
         }},
        {"interface-language",
         [](CZKDoc& doc, CMainFrame& frame) {
             return std::make_unique<CInterfaceLanguageDlg>(doc.strings(),
                                                            doc.settings.interfaceLanguage, &frame);
         }},
        {"languages",
         [](CZKDoc& doc, CMainFrame& frame) {
             // The order of the three languages matters: InitialNameIds receives them as one
             // array, along with the defaults and the interface language.
             const std::array<int, 3> current{doc.db.language1, doc.db.language2, doc.db.language3};
             return std::make_unique<CDictLanguagesDlg>(
                 doc.strings(),
                 CDictLanguagesDlg::InitialNameIds(current, doc.settings.languageDefaults,
                                                   doc.settings.interfaceLanguage),
                 &frame);
         }},
        {"general-options",
         [](CZKDoc& doc, CMainFrame& frame) {
             return std::make_unique<CGeneralOptionsDlg>(doc, frame.ReminderOptions(), &frame);
         }},
        {"repeating",
         [](CZKDoc& doc, CMainFrame& frame) -> std::unique_ptr<QWidget> {
             CRepetitionStore* store = doc.RepetitionStore();
             // The pointer is tested before IsLoaded(), and both before Schedule() is dereferenced
             // below: the document may have no store, or one that has not been loaded.
             if (!store || !store->IsLoaded())
                 return nullptr;
             return std::make_unique<CRepeatingDlg>(store->Schedule(), doc.settings, doc.profiles,
                                                    doc.strings(), doc.prompter(), &frame);
         }},
        {"other-options",
         [](CZKDoc& doc, CMainFrame& frame) {
             return std::make_unique<COtherOptionsDlg>(doc.RepetitionStore(),
                                                       doc.IsRepetitionMode(), doc.strings(),
                                                       doc.prompter(), &frame);
         }},
        {"levels",
         [](CZKDoc& doc, CMainFrame& frame) { return std::make_unique<CLevelsDlg>(doc, &frame); }},
        {"profiles",
         [](CZKDoc& doc, CMainFrame& frame) {
             return std::make_unique<CProfilesDlg>(doc.profiles, doc.strings(), doc.prompter(),
                                                   &frame);
         }},
        {"fonts",
         [](CZKDoc& doc, CMainFrame& frame) {
             return std::make_unique<CFontsDlg>(doc, CFontsDlg::Opener::MainWindow, &frame);
         }},
        // Opened on the background of the Card's translation.
        {"color",
         [](CZKDoc& doc, CMainFrame& frame) {
             return std::make_unique<CColorDlg>(doc.settings.styles.Cell(1, 3).backColour,
                                                doc.strings(), doc.prompter(), &frame);
         }},
        {"buttons",
         [](CZKDoc& doc, CMainFrame& frame) { return std::make_unique<CButtonsDlg>(doc, &frame); }},
        {"browser",
         [](CZKDoc& doc, CMainFrame& frame) {
             return std::make_unique<CDictBrowserDlg>(doc.strings(), doc.StartFolder(),
                                                      QStringLiteral("pdb"), &frame);
         }},
        {"progress",
         [](CZKDoc& doc, CMainFrame& frame) {
             // This constructor shows the window and lets events run by itself, and it disables
             // the main window until the returned object is destroyed.
             auto progress = std::make_unique<CProgressDlg>(
                 &frame, CDictTools::CommandTitle(doc.strings(), CommandId::RandomOrder));
             progress->SetRange(0, 100);
             // A sample position: 37 in the range 0 to 100 makes the label read "37%".
             progress->SetPos(37);
             return progress;
         }},
        {"help",
         [](CZKDoc& doc, CMainFrame& frame) {
             auto help = std::make_unique<CHelpDlg>(doc.strings().Text(CHelpDlg::kTitle), &frame);
             // The path is made absolute first, because a relative one would give a relative file
             // URL that depends on how the browser resolves it.
             QUrl page = QUrl::fromLocalFile(QFileInfo(frame.HelpPage()).absoluteFilePath());
             // The anchor is set on the URL, not appended to the path, where fromLocalFile would
             // treat the "#" as part of the file name.
             page.setFragment(QStringLiteral("zk_help"));
             help->Browser()->setSource(page);
             return help;
         }},
        {"automoving",
         [](CZKDoc& doc, CMainFrame& frame) {
             return std::make_unique<CAutomovingDlg>(doc, &frame);
         }},
        // The study screen once the dialog's "Start" was pressed at once.
        {"automoving-card",
         [](CZKDoc& doc, CMainFrame& frame) -> std::unique_ptr<QWidget> {
             // The dialog is used without being shown: Store() runs on its initial values, and the
             // cycle starts only if that succeeds. It is destroyed on return, and null leaves the
             // main window as the screen to render.
             CAutomovingDlg dialog(doc, &frame);
             if (dialog.Store())
                 frame.StartAutomoving();
             return nullptr;
         }},
        {"word-editor",
         [](CZKDoc& doc, CMainFrame& frame) -> std::unique_ptr<QWidget> {
             if (!doc.db.IsOpen())
                 return nullptr;
             return std::make_unique<CWordEditorDlg>(doc, &frame);
         }},
        // The record on the study screen, with the word's keyboard open.
        {"record-editor",
         [](CZKDoc& doc, CMainFrame& frame) -> std::unique_ptr<QWidget> {
             // The editor is filled from the database's current record, so an open dictionary with
             // no records is refused too.
             if (!doc.db.IsOpen() || doc.db.RecordCount() == 0)
                 return nullptr;
             auto editor =
                 std::make_unique<CRecordEditorDlg>(doc, CRecordEditorDlg::Mode::Change, &frame);
             // The constructor gets just the document and the mode; the texts and category are put
             // in here, before the keyboard button is pressed.
             const CDictRecord& record = doc.db.record;
             editor->SetTexts(record.field1, record.field2, record.field3);
             editor->SetCategory(record.category);
             editor->PressKeyButton(1);
             return editor;
         }},
        {"about",
         [](CZKDoc&, CMainFrame& frame) { return std::unique_ptr<QWidget>(frame.NewAboutBox()); }},
    };
    return screens;
}

} // namespace

QStringList CScreenGallery::Names() {
    QStringList names;
    for (const Screen& screen : Screens())
        names.append(QString::fromLatin1(screen.name));
    return names;
}

// The caller owns the result, yet it is also a Qt child of the frame. It has to be destroyed
// before the frame, which would otherwise delete its child and leave the unique_ptr to delete it
// again.
std::unique_ptr<QWidget> CScreenGallery::Build(const QString& name, CZKDoc& doc,
                                               CMainFrame& frame) {
    for (const Screen& screen : Screens()) {
        // The second test passes over "main", since calling an empty std::function throws; the
        // loop then runs out and null is returned. The comparison is case-sensitive.
        if (name == QLatin1String(screen.name) && screen.build)
            return screen.build(doc, frame);
    }
    return nullptr;
}
