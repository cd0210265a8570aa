#pragma once

#include <QHash>
#include <QString>

// The program's texts: string-table entries by string id, menu items by command
// id, dialog texts by dialog template and control id. English is built in; an
// interface language module replaces every entry it translates, the rest stay
// English. One table serves the whole program, so a module loaded into it
// reaches every text that is looked up afterwards.
class CStringTable {
public:
    CStringTable();

    // The text of a string id; empty when the id is unknown.
    QString Text(int id) const;
    bool Has(int id) const { return m_texts.contains(id); }

    // The label of a menu item by its command id ("&" marks the mnemonic); empty
    // when the command has none.
    QString MenuText(int command) const;

    // The label of one control of a dialog, keyed by the dialog's template id
    // and the control's id; the dialog's own title uses control 0. Empty when
    // the pair is unknown.
    QString DialogText(int dialogId, int controlId) const;
    bool HasDialogText(int dialogId, int controlId) const;

    // Loads "id<TAB>text" and "dialog.control<TAB>text" lines (UTF-8; "\n",
    // "\t" and "\\" escaped) into the built-in texts, over what is there. Lines
    // that do not parse are skipped.
    void LoadFromText(const QByteArray& text);

    // Loads an interface language module: a compiled Qt Linguist catalogue
    // (.qm) whose messages are keyed "s<id>", "m<command>" and
    // "d<dialog>.<control>". Every entry it holds replaces the English one;
    // entries it lacks are English. False, with English in effect, when the
    // file cannot be loaded.
    bool LoadModule(const QString& qmPath);
    // The built-in English texts again.
    void UseEnglish();
    // The module in effect; empty for English.
    const QString& ModulePath() const { return m_module; }

    // Message ids of the catalogues, as the modules carry them.
    static QString StringKey(int id) { return QStringLiteral("s%1").arg(id); }
    static QString MenuKey(int command) { return QStringLiteral("m%1").arg(command); }
    static QString DialogKey(int dialogId, int controlId) {
        return QStringLiteral("d%1.%2").arg(dialogId).arg(controlId);
    }

    // Every id of the built-in English tables.
    QList<int> StringIds() const { return m_englishTexts.keys(); }
    QList<int> MenuIds() const { return m_englishMenus.keys(); }
    // Dialog texts as (dialog, control) pairs.
    QList<std::pair<int, int>> DialogIds() const;

    // The shared English table, for code that has no table of its own at hand.
    static const CStringTable& English();

private:
    static quint32 PairKey(int dialogId, int controlId);
    static void Parse(const QByteArray& text, QHash<int, QString>* ids,
                      QHash<quint32, QString>* dialogs);

    QHash<int, QString> m_englishTexts;
    QHash<int, QString> m_englishMenus;
    QHash<quint32, QString> m_englishDialogs;
    QHash<int, QString> m_texts;
    QHash<int, QString> m_menus;
    QHash<quint32, QString> m_dialogTexts;
    QString m_module;
};
