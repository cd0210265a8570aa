#pragma once

#include <QString>
#include <QStringList>

class CStorageFile;

// Structural validation of a dictionary file: the record count against the
// record list and the file length, offsets ascending and inside the file, three
// terminated texts and two state bytes in every record, the categories block,
// and bytes after the last record. Reads only.
class CDictChecker {
public:
    enum class Result { Sound, Damaged, Unreadable };

    Result Check(const QString& path);
    // The cheap part of the check, made on an open dictionary before it is
    // edited in place or studied: the record list, app-info and categories
    // blocks inside the file, record offsets ascending and inside the records,
    // and the last record holding its texts and state bytes and ending where
    // the file ends (a dictionary that asks for bytes after its last record to
    // be cut on open may have them). Reads the record list and the last record.
    Result CheckLayout(CStorageFile& file);
    // One line per problem, naming the record (1-based) where there is one.
    const QStringList& Problems() const { return m_problems; }
    int RecordCount() const { return m_recordCount; }

    // Checking stops after this many problems.
    static constexpr int kMaxProblems = 1000;

private:
    Result Examine(CStorageFile& file, bool everyRecord);
    void Problem(const QString& text);
    void RecordProblem(int index, const QString& text);

    QStringList m_problems;
    int m_recordCount = 0;
};
