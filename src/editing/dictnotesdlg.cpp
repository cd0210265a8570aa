/*
 * Edits a dictionary's notes as plain text: the constructor reads and converts the file into the
 * edit box, and Save converts and writes it back. Between the two the text has LF line ends, and
 * Text rebuilds it from the editor's blocks. The dialog is accepted only through Save after a
 * successful write, so the accepted result that Run returns means the notes are in the file.
 */
#include "dictnotesdlg.h"

#include "dictnotes.h"
#include "dpi.h"
#include "prompter.h"
#include "stringtable.h"
#include "textbox.h"
#include "titleband.h"
#include "zkdoc.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

// The string table, prompter and language are held by reference and must outlive the dialog. Run
// takes them from the document.
CDictNotesDlg::CDictNotesDlg(const CStringTable& strings, CPrompter& prompter,
                             const QString& notesPath, const CFieldLanguage& language,
                             QWidget* parent)
    : QDialog(parent), m_strings(strings), m_prompter(prompter), m_path(notesPath),
      m_language(language), m_editor(new QPlainTextEdit(this)),
      m_save(new QPushButton(strings.DialogText(kTemplate, 1), this)),
      m_cancel(new QPushButton(strings.DialogText(kTemplate, 2), this)) {
    setWindowTitle(strings.Text(kTitle));
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    resize(CDpi::Scale(420, dpiX), CDpi::Scale(400, dpiY));

    CTextBox font;
    font.size = 12;
    m_editor->setFont(font.Font(dpiY));
    m_editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The notes arrive with CR LF after every line; the edit box keeps lines.
    QString text = CDictNotes::Read(m_path, m_language);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_editor->setPlainText(text);
    m_editor->moveCursor(QTextCursor::Start);

    m_save->setObjectName(QStringLiteral("save"));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    // Keeps Enter from pressing Save or Cancel when the focus is outside the edit box.
    m_save->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    // Leads to Save and not to accept, because Save may have to keep the dialog open.
    connect(m_save, &QPushButton::clicked, this, [this] { Save(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // Room for the painted title above the edit box.
    layout->setContentsMargins(CDpi::Scale(4, dpiX), CDpi::Scale(24, dpiY), CDpi::Scale(4, dpiX),
                               CDpi::Scale(4, dpiY));
    layout->addWidget(m_editor, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    m_editor->setFocus();
}

bool CDictNotesDlg::Run(CZKDoc& doc, QWidget* parent) {
    if (!doc.db.IsOpen())
        return false;
    // Field 2 supplies the character table, both for reading and for writing.
    CDictNotesDlg dialog(doc.strings(), doc.prompter(), CDictNotes::PathFor(doc.db.Path()),
                         doc.dict.fields[2], parent);
    return dialog.exec() == QDialog::Accepted;
}

QString CDictNotesDlg::Text() const {
    // Block by block: the document's plain text would turn no-break spaces
    // into spaces, and the file keeps every byte the learner did not touch.
    QString text;
    for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next()) {
        // The separator goes before each block but the first, so it stands between lines and not
        // after the last. Blocks "a" and "b" give "a", LF, "b"; a final LF appears only if the
        // last block is empty. An empty document has one empty block and gives an empty text.
        if (block != m_editor->document()->begin())
            text += u'\n';
        text += block.text();
    }
    // A line break typed within a paragraph ends a line too.
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void CDictNotesDlg::Save() {
    const QString unkept = CDictNotes::Unkept(Text(), m_language);
    if (!unkept.isEmpty()) {
        QString shown;
        // Puts a space between the characters for the question. A character outside the basic
        // plane takes two units, and its low surrogate follows its high one without a space: three
        // units, one plain character and one pair, become two characters with one space between
        // them.
        for (qsizetype i = 0; i < unkept.size(); ++i) {
            if (unkept[i].isLowSurrogate())
                shown += unkept[i];
            else
                shown += (shown.isEmpty() ? QString() : QStringLiteral(" ")) + unkept[i];
        }
        QString question = m_strings.Text(kCannotKeep);
        question.replace(QStringLiteral("%s"), shown);
        // No keeps the dialog open with the text as typed.
        if (!m_prompter.Ask(question)) {
            m_editor->setFocus();
            return;
        }
    }
    QString error;
    if (!CDictNotes::Write(m_path, Text(), m_language, &error)) {
        m_prompter.Message(m_strings.Text(kCannotWrite) + QStringLiteral("\n") + error);
        // Returns without accept, so the editor and its text stay open for another try.
        return;
    }
    accept();
}

void CDictNotesDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    CTitleBand::Paint(painter, width(), kTitle, m_strings);
}
