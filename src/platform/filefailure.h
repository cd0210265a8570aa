#pragma once

#include <QSet>
#include <QString>

class CStringTable;

// A file the program could not read or write: its path and why. The cause is
// the system's error number when the system reported one, else what the
// program itself found wrong with the file. The core fills it in; the
// interface turns it into a text of the string table.
struct CFileFailure {
    enum class Cause {
        System,   // error holds the system's error number
        Damaged,  // the file's contents do not hold together
        Busy,     // another program is changing the file
        TooLarge, // larger than the program reads for such a file
        Encoding, // text in no encoding the program reads
    };

    CFileFailure() = default;
    CFileFailure(QString path_, Cause cause_ = Cause::System, int error_ = 0,
                 QString detail_ = QString())
        : path(std::move(path_)), cause(cause_), error(error_), detail(std::move(detail_)) {}

    QString path;
    Cause cause = Cause::System;
    int error = 0;
    // The system's reason as text, where no error number came with it.
    QString detail;

    static CFileFailure FromErrno(const QString& path, int error) {
        return CFileFailure{path, Cause::System, error};
    }
    bool operator==(const CFileFailure&) const = default;

    // The reason as the learner reads it: the system's own text of the error
    // number, or the string table's text of the cause.
    QString Reason(const CStringTable& strings) const;
    // Keeps a file that could not be read as NAME.bad (one copy: an older one
    // is replaced) before the program writes defaults in its place. Returns
    // the new path, empty when the file could not be moved (it is then left
    // where it is and must not be overwritten).
    static QString KeepAside(const QString& path);

    // The text of messageId with its %s markers filled by the path, the reason
    // and extra, in this order.
    QString Text(const CStringTable& strings, int messageId,
                 const QString& extra = QString()) const;

    // String ids of the messages and of the causes found by the program.
    static constexpr int kWriteFailed = 66200;        // a learner file or a setting
    static constexpr int kReplacedByDefaults = 66201; // an unreadable learner file
    static constexpr int kAnswerNotStored = 66202;    // the dictionary while studying
    static constexpr int kLeftUnread = 66204;         // an unreadable file left in place
    static constexpr int kCauseDamaged = 66210;
    static constexpr int kCauseBusy = 66211;
    static constexpr int kCauseTooLarge = 66212;
    static constexpr int kCauseEncoding = 66213;
    static constexpr int kCauseUnknown = 66214;
};

// The files whose last write failed. The learner is told of the first failure
// of a file; later failures of the same file stay quiet until one of its
// writes succeeds again.
class CWriteFailures;

// What opening one of the learner's own files found: nothing to tell, a file
// that existed but could not be read (kept aside, or left in place), or
// defaults that could not be written.
struct CLoadReport {
    bool unreadable = false;
    CFileFailure readFailure;
    QString keptAs; // where the unreadable file is now; empty: left in place
    bool saveFailed = false;
    CFileFailure saveFailure;

    // The message for the unreadable file, empty when there is none.
    QString ReadText(const CStringTable& strings) const;
};

class CWriteFailures {
public:
    // Notes the outcome of a write of path; true when a failure is new and the
    // learner is to be told of it.
    bool Note(const QString& path, bool written);
    bool IsFailing(const QString& path) const { return m_failing.contains(path); }

private:
    QSet<QString> m_failing;
};
