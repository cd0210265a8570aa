/*
 * Turns file failures into messages for the learner and remembers which files are failing. Text
 * fills a message with the path, the wording from Reason and an extra value; ReadText picks the
 * message by whether the unreadable file was moved aside.
 */
#include "filefailure.h"

#include "stringtable.h"

#include <QFile>
#include <cstdio>
#include <cstring>

QString CFileFailure::Reason(const CStringTable& strings) const {
    switch (cause) {
    case Cause::System:
        // The error number goes before detail, which serves when the system gave a reason without
        // a number.
        if (error != 0)
            return QString::fromLocal8Bit(std::strerror(error));
        if (!detail.isEmpty())
            return detail;
        return strings.Text(kCauseUnknown);
    case Cause::Damaged:
        return strings.Text(kCauseDamaged);
    case Cause::Busy:
        return strings.Text(kCauseBusy);
    case Cause::TooLarge:
        return strings.Text(kCauseTooLarge);
    case Cause::Encoding:
        return strings.Text(kCauseEncoding);
    }
    return strings.Text(kCauseUnknown);
}

QString CFileFailure::Text(const CStringTable& strings, int messageId, const QString& extra) const {
    QString text = strings.Text(messageId);
    qsizetype from = 0;
    // Each marker is looked for after the text put in before, so a path that
    // holds "%s" itself stays as it is.
    for (const QString& arg : {path, Reason(strings), extra}) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        text.replace(at, 2, arg);
        // In "Cannot read %s: %s" with the path "a%sb" the first marker is at 12, and the search
        // goes on from 16, past the path's own marker.
        from = at + arg.size();
    }
    return text;
}

// For one path, the writes fail, fail, succeed, fail give true, false, false, true.
bool CWriteFailures::Note(const QString& path, bool written) {
    if (written) {
        m_failing.remove(path);
        return false;
    }
    if (m_failing.contains(path))
        return false;
    m_failing.insert(path);
    return true;
}

QString CFileFailure::KeepAside(const QString& path) {
    const QString bad = path + QStringLiteral(".bad");
    // rename replaces an older copy in one step.
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(bad).constData()) != 0)
        return QString();
    return bad;
}

QString CLoadReport::ReadText(const CStringTable& strings) const {
    if (!unreadable)
        return QString();
    if (keptAs.isEmpty())
        return readFailure.Text(strings, CFileFailure::kLeftUnread);
    return readFailure.Text(strings, CFileFailure::kReplacedByDefaults, keptAs);
}
