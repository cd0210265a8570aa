#include "stringtable.h"

#include <QFile>

static void InitResources() {
    Q_INIT_RESOURCE(platform_strings);
}

static QString Unescape(QStringView text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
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

CStringTable::CStringTable() {
    InitResources();
    for (const QString& name :
         {QStringLiteral(":/strings/english.txt"), QStringLiteral(":/strings/dialogs.txt")}) {
        QFile file(name);
        if (file.open(QIODevice::ReadOnly))
            LoadFromText(file.readAll());
    }
}

quint32 CStringTable::DialogKey(int dialogId, int controlId) {
    return (quint32(quint16(dialogId)) << 16) | quint16(controlId);
}

QString CStringTable::DialogText(int dialogId, int controlId) const {
    return m_dialogTexts.value(DialogKey(dialogId, controlId));
}

bool CStringTable::HasDialogText(int dialogId, int controlId) const {
    return m_dialogTexts.contains(DialogKey(dialogId, controlId));
}

QString CStringTable::Text(int id) const {
    return m_texts.value(id);
}

bool CStringTable::LoadCatalogue(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    LoadFromText(file.readAll());
    return true;
}

void CStringTable::LoadFromText(const QByteArray& text) {
    const QString all = QString::fromUtf8(text);
    for (QStringView line : QStringView(all).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0)
            continue;
        const QStringView key = line.left(tab);
        const qsizetype dot = key.indexOf(u'.');
        bool ok = false;
        if (dot > 0) {
            bool controlOk = false;
            const int dialogId = key.left(dot).toInt(&ok);
            const int controlId = key.mid(dot + 1).toInt(&controlOk);
            if (ok && controlOk && dialogId >= 0 && dialogId <= 0xFFFF && controlId >= 0 &&
                controlId <= 0xFFFF)
                m_dialogTexts.insert(DialogKey(dialogId, controlId), Unescape(line.mid(tab + 1)));
            continue;
        }
        int id = key.toInt(&ok);
        if (!ok)
            continue;
        m_texts.insert(id, Unescape(line.mid(tab + 1)));
    }
}

CStringTable CStringTable::FromResource(const QString& path) {
    CStringTable table;
    table.m_texts.clear();
    table.m_dialogTexts.clear();
    table.LoadCatalogue(path);
    return table;
}

const CStringTable& CStringTable::English() {
    static const CStringTable table;
    return table;
}
