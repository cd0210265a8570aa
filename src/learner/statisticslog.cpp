/*
 * Keeps running counts of answers, errors and seconds in an INI file held in memory. Open loads or
 * seeds it, CountAnswer adds each answer to both the overall and the current block's figures, and
 * CloseBlock moves the block's figures aside and starts again from zero. Counting alone writes
 * nothing to disk; CloseBlock and Save do.
 */
#include "statisticslog.h"

#include <QDir>
#include <algorithm>

namespace {
const QString kGeneral = QStringLiteral("General");
const QString kBlock = QStringLiteral("Block");
const QString kPrevBlock = QStringLiteral("PrevBlock");
const QString kTime = QStringLiteral("time");
const QString kLesson = QStringLiteral("lesson");
const QString kError = QStringLiteral("error");
} // namespace

CLoadReport CStatisticsLog::Open(const QString& folder) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(kFileName));
    CLoadReport report;
    if (m_ini.LoadLearnerFile(path, report))
        return report;
    m_ini.Clear();
    // "PrevBlock" is not seeded, so HasPrevBlock stays false on a new log until the first
    // CloseBlock.
    for (const QString& section : {kGeneral, kBlock}) {
        m_ini.SetInt(section, kTime, 0);
        m_ini.SetInt(section, kLesson, 0);
        m_ini.SetInt(section, kError, 0);
    }
    if (!m_ini.Save(path)) {
        report.saveFailed = true;
        report.saveFailure = m_ini.LastFailure();
    }
    return report;
}

void CStatisticsLog::Add(const QString& section, const QString& key, int amount) {
    // A key missing from a hand-edited log counts from 0.
    int value = 0;
    m_ini.GetInt(section, key, value);
    m_ini.SetInt(section, key, value + amount);
}

void CStatisticsLog::CountAnswer(bool right, int seconds) {
    seconds = std::max(seconds, 0); // a clock set back never subtracts time
    Add(kGeneral, kLesson, 1);
    Add(kBlock, kLesson, 1);
    if (!right) {
        Add(kGeneral, kError, 1);
        Add(kBlock, kError, 1);
    }
    Add(kGeneral, kTime, seconds);
    Add(kBlock, kTime, seconds);
}

// For example, 20 lessons, 3 errors and 95 seconds replace the old "PrevBlock" figures, and
// "Block" becomes 0, 0, 0; "General" is untouched. The move is done in memory before saving, so
// after a failed save retry with Save: a second CloseBlock would copy the zeros over "PrevBlock".
bool CStatisticsLog::CloseBlock() {
    for (const QString& key : {kLesson, kError, kTime}) {
        int value = 0;
        m_ini.GetInt(kBlock, key, value);
        m_ini.SetInt(kPrevBlock, key, value);
        m_ini.SetInt(kBlock, key, 0);
    }
    return Save();
}

bool CStatisticsLog::Save() {
    return m_ini.Save();
}

CStatisticsLog::Figures CStatisticsLog::Read(const QString& section) const {
    Figures f;
    m_ini.GetInt(section, kTime, f.time);
    m_ini.GetInt(section, kLesson, f.lesson);
    m_ini.GetInt(section, kError, f.error);
    return f;
}
