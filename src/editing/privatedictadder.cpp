/*
 * Puts a record into the private dictionary file and offers a new file when none is set or the one
 * set will not open. Add() tries the stored path, falls back on OfferNew(), and then appends
 * through the document's privateDb. OfferNew() leaves the new path both in the settings and in
 * privateDb, where Add() reads it back. The studied dictionary is refused on both ways in.
 */
#include "privatedictadder.h"

#include "dictrecord.h"
#include "prompter.h"
#include "stringtable.h"
#include "zkdoc.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

CPrivateDictAdder::CPrivateDictAdder(CZKDoc& doc, Chooser chooser)
    : m_doc(doc), m_chooser(std::move(chooser)) {}

QString CPrivateDictAdder::DefaultPath() {
    // writableLocation() can name a folder that does not exist, so the folder itself is checked as
    // well.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("private.pdb"));
}

CPrivateDictAdder::Chooser CPrivateDictAdder::DesktopChooser(QWidget* parent,
                                                             const QString& title) {
    // The chooser keeps the bare parent pointer, so it must not be called once that widget is
    // gone.
    return [parent, title](const QString& suggestion) {
        QFileDialog dialog(parent, title, suggestion, QStringLiteral("Pdb-files (*.pdb)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pdb"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };
}

// True when path is the studied dictionary, which is then told.
static bool IsStudied(CZKDoc& doc, const QString& path) {
    if (!doc.db.IsOpen())
        return false;
    const QFileInfo fa(path);
    const QFileInfo fb(doc.db.Path());
    // Canonical paths see through links, but are empty for a missing file; unless both files
    // exist, the absolute paths are compared.
    const bool same = fa.exists() && fb.exists() ? fa.canonicalFilePath() == fb.canonicalFilePath()
                                                 : fa.absoluteFilePath() == fb.absoluteFilePath();
    if (same)
        doc.prompter().Message(
            doc.strings().Text(CPrivateDictAdder::kIsStudied).replace(QStringLiteral("%s"), path));
    return same;
}

bool CPrivateDictAdder::OfferNew(const QString& question) {
    CPrompter& prompter = m_doc.prompter();
    const CStringTable& strings = m_doc.strings();
    if (!prompter.Ask(question) || !m_chooser)
        return false;
    // Only a cancelled dialog or a created file ends the loop. A path that could not be created is
    // suggested again, the studied one is not.
    for (QString suggestion = DefaultPath();;) {
        const QString path = m_chooser(suggestion);
        if (path.isEmpty())
            return false;
        if (IsStudied(m_doc, path)) {
            suggestion = DefaultPath();
            continue;
        }
        CPrivateDictDatabase& privateDb = m_doc.privateDb;
        // The name ends at the first dot: my.words.pdb gives my.
        const QString name = QFileInfo(path).fileName().section(u'.', 0, 0);
        if (!privateDb.Create(path, name)) {
            CFileFailure failure = privateDb.LastFailure();
            failure.path = path;
            prompter.Message(failure.Text(strings, kNotCreated));
            suggestion = path;
            continue;
        }
        privateDb.CloseWithoutFlush();
        m_doc.settings.privateDictionaryPath = path;
        // AddRecord() is given no path, so privateDb must know the new one before Add() goes on.
        privateDb.SetPrivatePath(path);
        m_doc.SaveSettings();
        return true;
    }
}

bool CPrivateDictAdder::Add(const CDictRecord& record, int recordIndex) {
    CPrivateDictDatabase& privateDb = m_doc.privateDb;
    const CStringTable& strings = m_doc.strings();
    CPrompter& prompter = m_doc.prompter();
    // Opening the private dictionary loads its category names into the
    // document's list: whatever the caller shows there stays as it was.
    const QStringList categories = m_doc.dict.categories;
    const uint8_t selected = m_doc.dict.selectedCategory;
    // After a failed Open this runs before the question, because a refusal there returns at once.
    auto restore = [&] {
        m_doc.dict.categories = categories;
        m_doc.dict.selectedCategory = selected;
    };

    QString path = privateDb.PrivatePath();
    if (path.isEmpty()) {
        if (!OfferNew(strings.Text(kNoneSet)))
            return false;
    } else if (IsStudied(m_doc, path)) {
        // Two handles on one file would each believe its own record count.
        return false;
    } else if (!privateDb.Open(path)) {
        CFileFailure failure = privateDb.LastFailure();
        failure.path = path;
        // A failed Open has closed the file already.
        restore();
        if (!OfferNew(failure.Text(strings, kCannotOpen)))
            return false;
    } else {
        // The open was only a trial; AddRecord() is called with the file closed.
        privateDb.CloseWithoutFlush();
    }
    // Read again, since OfferNew() may have set another path.
    path = privateDb.PrivatePath();
    const QString studied = m_doc.db.IsOpen() ? m_doc.db.Path() : QString();
    const bool added = privateDb.AddRecord(record, studied, recordIndex);
    CFileFailure failure = privateDb.LastFailure();
    restore();
    if (!added) {
        failure.path = path;
        prompter.Message(failure.Text(strings, kNotAdded));
        return false;
    }
    return true;
}
