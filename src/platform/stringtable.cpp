/*
 * Keeps two sets of tables: the English ones, parsed from built-in resources, and the ones in
 * effect, which the text lookups read. The constructor fills the English set and copies it into
 * effect. Loading a module starts from that copy again and overwrites the entries the module
 * translates, so the English set stays whole for going back.
 */
#include "stringtable.h"

#include <QFile>
#include <QTranslator>

static void InitResources() {
    // The macro declares a function at its place of use, so it has to stand outside any namespace.
    // It keeps resources usable when they are linked in from a static library.
    Q_INIT_RESOURCE(platform_strings);
}

static QString Unescape(QStringView text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            // The backslash and its follower are consumed together, so two backslashes and an "n"
            // give one backslash and an "n", not a line break. An unknown escape gives the
            // character itself; a lone backslash at the end is kept.
            QChar next = text[++i];
            if (next == u'n')
                result += u'\n';
            else if (next == u't')
                result += u'\t';
            else
                result += next;
        } else {
            result += c;
        }
    }
    return result;
}

static QByteArray ReadResource(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CStringTable::CStringTable() {
    InitResources();
    Parse(ReadResource(QStringLiteral(":/strings/english.txt")), &m_englishTexts, nullptr);
    Parse(ReadResource(QStringLiteral(":/strings/dialogs.txt")), nullptr, &m_englishDialogs);
    Parse(ReadResource(QStringLiteral(":/strings/menus.txt")), &m_englishMenus, nullptr);
    UseEnglish();
}

quint32 CStringTable::PairKey(int dialogId, int controlId) {
    // Dialog 1, control 2 gives 65538. Ids outside 0 to 65535 wrap: -1 would share the key of
    // 65535, which is why Parse checks the range first.
    return (quint32(quint16(dialogId)) << 16) | quint16(controlId);
}

QString CStringTable::Text(int id) const {
    return m_texts.value(id);
}

QString CStringTable::MenuText(int command) const {
    return m_menus.value(command);
}

QString CStringTable::DialogText(int dialogId, int controlId) const {
    return m_dialogTexts.value(PairKey(dialogId, controlId));
}

bool CStringTable::HasDialogText(int dialogId, int controlId) const {
    return m_dialogTexts.contains(PairKey(dialogId, controlId));
}

QList<std::pair<int, int>> CStringTable::DialogIds() const {
    // The order is that of the hash, so callers cannot rely on it.
    QList<std::pair<int, int>> ids;
    ids.reserve(m_englishDialogs.size());
    for (auto it = m_englishDialogs.cbegin(); it != m_englishDialogs.cend(); ++it)
        ids.append({int(it.key() >> 16), int(it.key() & 0xFFFF)});
    return ids;
}

void CStringTable::LoadFromText(const QByteArray& text) {
    QHash<int, QString> ids;
    QHash<quint32, QString> dialogs;
    Parse(text, &ids, &dialogs);
    // Both sets get the new entries, so they survive UseEnglish. With a module in effect they
    // replace its translations until it is loaded again.
    m_englishTexts.insert(ids);
    m_texts.insert(ids);
    m_englishDialogs.insert(dialogs);
    m_dialogTexts.insert(dialogs);
}

void CStringTable::Parse(const QByteArray& text, QHash<int, QString>* ids,
                         QHash<quint32, QString>* dialogs) {
    const QString all = QString::fromUtf8(text);
    for (QStringView line : QStringView(all).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        qsizetype tab = line.indexOf(u'\t');
        // Skips lines with no tab or an empty key; an empty text after the tab is kept as an
        // entry.
        if (tab <= 0)
            continue;
        const QStringView key = line.left(tab);
        const qsizetype dot = key.indexOf(u'.');
        bool ok = false;
        // "100.7<TAB>OK" is stored under dialog 100, control 7, that is key 6553607.
        if (dot > 0) {
            bool controlOk = false;
            const int dialogId = key.left(dot).toInt(&ok);
            const int controlId = key.mid(dot + 1).toInt(&controlOk);
            if (dialogs && ok && controlOk && dialogId >= 0 && dialogId <= 0xFFFF &&
                controlId >= 0 && controlId <= 0xFFFF)
                dialogs->insert(PairKey(dialogId, controlId), Unescape(line.mid(tab + 1)));
            // A dotted key ends here even when it is malformed or dialogs is null, so it is not
            // tried as a plain id.
            continue;
        }
        int id = key.toInt(&ok);
        if (!ok || !ids)
            continue;
        ids->insert(id, Unescape(line.mid(tab + 1)));
    }
}

void CStringTable::UseEnglish() {
    m_texts = m_englishTexts;
    m_menus = m_englishMenus;
    m_dialogTexts = m_englishDialogs;
    m_module.clear();
}

bool CStringTable::LoadModule(const QString& qmPath) {
    // Starting from English keeps texts of the previous module from showing through where the new
    // one has no entry.
    UseEnglish();
    QTranslator module;
    if (qmPath.isEmpty() || !module.load(qmPath))
        return false;
    // Only the program's own ids are looked up: a module cannot add texts, and
    // an entry it lacks (or leaves empty) stays English.
    auto translate = [&module](const QString& key) {
        return module.translate(nullptr, key.toLatin1().constData());
    };
    // The table still shares its data with the English one after the copy; the non-const begin()
    // detaches it, so the writes below do not reach the English texts.
    for (auto it = m_texts.begin(); it != m_texts.end(); ++it) {
        const QString text = translate(StringKey(it.key()));
        if (!text.isEmpty())
            it.value() = text;
    }
    for (auto it = m_menus.begin(); it != m_menus.end(); ++it) {
        const QString text = translate(MenuKey(it.key()));
        if (!text.isEmpty())
            it.value() = text;
    }
    for (auto it = m_dialogTexts.begin(); it != m_dialogTexts.end(); ++it) {
        const QString text = translate(DialogKey(int(it.key() >> 16), int(it.key() & 0xFFFF)));
        if (!text.isEmpty())
            it.value() = text;
    }
    m_module = qmPath;
    return true;
}

const CStringTable& CStringTable::English() {
    // Built on the first call and separate from other tables, so a module loaded into one of those
    // does not change it.
    static const CStringTable table;
    return table;
}
