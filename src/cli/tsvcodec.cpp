#include "tsvcodec.h"

QString CTsvCodec::Escape(const QString& field) {
    QString out;
    out.reserve(field.size());
    for (QChar c : field) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case 0:
            out += QStringLiteral("\\0");
            break;
        default:
            out += c;
        }
    }
    return out;
}

bool CTsvCodec::Unescape(QStringView field, QString& out) {
    out.resize(0);
    out.reserve(field.size());
    qsizetype run = 0; // start of the text since the last escape
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != u'\\')
            continue;
        out.append(field.sliced(run, i - run));
        if (i + 1 >= field.size())
            return false;
        switch (field[++i].unicode()) {
        case u'\\':
            out += u'\\';
            break;
        case u't':
            out += u'\t';
            break;
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'0':
            out += QChar(0);
            break;
        default:
            return false;
        }
        run = i + 1;
    }
    out.append(field.sliced(run));
    return true;
}

qsizetype CTsvCodec::SplitLine(QStringView line, QStringView* columns, qsizetype max) {
    qsizetype count = 0;
    qsizetype start = 0;
    for (;;) {
        qsizetype tab = line.indexOf(u'\t', start);
        const qsizetype end = tab < 0 ? line.size() : tab;
        if (count < max)
            columns[count] = line.sliced(start, end - start);
        ++count;
        if (tab < 0)
            break;
        start = tab + 1;
    }
    for (qsizetype c = count; c < max; ++c)
        columns[c] = QStringView();
    return count;
}
