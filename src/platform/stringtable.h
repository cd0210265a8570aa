#pragma once

#include <QHash>
#include <QString>

// The program's texts by string id. The English table is built in; an interface
// language module replaces entries by loading another catalogue over it.
class CStringTable {
public:
    CStringTable();

    // The text of a string id; empty when the id is unknown.
    QString Text(int id) const;
    bool Has(int id) const { return m_texts.contains(id); }

    // The label of one control of a dialog, keyed by the dialog's template id
    // and the control's id ("137.1026" in a catalogue); the dialog's own title
    // uses control 0. Empty when the pair is unknown.
    QString DialogText(int dialogId, int controlId) const;
    bool HasDialogText(int dialogId, int controlId) const;

    // Loads "id<TAB>text" and "dialog.control<TAB>text" lines (UTF-8; "\n", "\t" and "\\" escaped)
    // over the current entries. Lines that do not parse are skipped. False when the file cannot be
    // read.
    bool LoadCatalogue(const QString& path);
    void LoadFromText(const QByteArray& text);

    // The shared English table, for code that has no table of its own at hand.
    static const CStringTable& English();
    // A table loaded from one of the built-in catalogues (":/strings/menus.txt").
    static CStringTable FromResource(const QString& path);

private:
    static quint32 DialogKey(int dialogId, int controlId);

    QHash<int, QString> m_texts;
    QHash<quint32, QString> m_dialogTexts;
};
