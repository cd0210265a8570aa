/*
 * Turns the outcome of a failed schedule or dictionary change into text for the learner. A Reason
 * overload maps the status to a string-table message or falls back on the reason the outcome
 * carries; Text then puts that reason and a path into a message template. Nothing is kept between
 * calls.
 */
#include "repetitionfailure.h"

#include "filefailure.h"
#include "stringtable.h"

namespace {

QString OrUnknown(const QString& reason, const CStringTable& strings) {
    return reason.isEmpty() ? strings.Text(CFileFailure::kCauseUnknown) : reason;
}

} // namespace

QString CRepetitionFailure::Reason(const CRepetitionSchedule::Outcome& outcome,
                                   const CStringTable& strings) {
    using Status = CRepetitionSchedule::Status;
    switch (outcome.status) {
    case Status::Ok:
        return QString();
    case Status::Damaged:
    case Status::NoEntry:
        return strings.Text(CFileFailure::kCauseDamaged);
    case Status::Full:
        return strings.Text(kFull);
    case Status::Missing:
        return strings.Text(kMissing);
    case Status::NotOpen:
        return strings.Text(kNotOpen);
    // These statuses have no fixed message: the text carried in the outcome tells more, and the
    // unknown-cause message stands in when it is empty.
    case Status::Open:
    case Status::Io:
        break;
    }
    return OrUnknown(outcome.reason, strings);
}

QString CRepetitionFailure::Reason(const CRepetitionDictionary::Outcome& outcome,
                                   const CStringTable& strings) {
    using Status = CRepetitionDictionary::Status;
    switch (outcome.status) {
    case Status::Ok:
        return QString();
    case Status::NotOpen:
        return strings.Text(kNotOpen);
    case Status::NoDictionary:
    case Status::NoSoundFile:
    case Status::Io:
        break;
    }
    return OrUnknown(outcome.reason, strings);
}

QString CRepetitionFailure::Text(const CStringTable& strings, int messageId, const QString& path,
                                 const QString& reason) {
    QString text = strings.Text(messageId);
    for (const QString& value : {path, reason}) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"));
        // A template with a single marker takes the path and leaves the reason out.
        if (at < 0)
            break;
        text.replace(at, 2, value);
    }
    return text;
}
