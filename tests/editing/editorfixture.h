#pragma once

// A document over a temporary folder for the editing dialogs, with the
// dictionary's records read back through zorvik-dict's export, which is not
// the code under test.

#include "dictcli.h"
#include "recordeditordlg.h"
#include "study/lessonfixture.h"
#include "wordeditordlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class EditorFixture : public LessonFixture {
protected:
    void TearDown() override { doc.reset(); }

    // The records as "word|phonetics|translation|category|points".
    static QStringList Export(const QString& path) {
        CDictCli cli;
        const int code = cli.Run(QStringList{QStringLiteral("export"), path});
        EXPECT_EQ(code, 0) << cli.Errors().toStdString();
        QStringList lines = QString::fromUtf8(cli.Output()).split(u'\n', Qt::SkipEmptyParts);
        for (QString& line : lines)
            line.replace(u'\t', u'|');
        return lines;
    }

    // The record editor as the learner uses it: shown, then step acts on it;
    // what it was left with (Save pressed and taken, or not).
    static CWordEditorDlg::EditorRunner Drive(std::function<void(CRecordEditorDlg&)> step) {
        return [step](CRecordEditorDlg& editor) {
            editor.show();
            QCoreApplication::processEvents();
            step(editor);
            QCoreApplication::processEvents();
            if (editor.isVisible())
                editor.reject();
            return editor.result();
        };
    }

    // Replaces a box's text by typing.
    static void TypeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        // Keys for plain letters; other scripts arrive as an input method gives them.
        bool ascii = true;
        for (const QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(edit, text);
        else
            edit->insert(text);
    }
    static void Save(CRecordEditorDlg& editor) {
        QTest::mouseClick(editor.SaveButton(), Qt::LeftButton);
    }
};
