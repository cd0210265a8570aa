#pragma once

#include "inifile.h"

#include <QString>

// The statistics log "zk_stat.log": answers counted and seconds spent, over all
// study ("General"), the block being studied ("Block") and the last finished
// block ("PrevBlock"). Held in memory; written at the end of every block and
// when the document closes.
class CStatisticsLog {
public:
    static constexpr const char* kFileName = "zk_stat.log";

    struct Figures {
        int time = 0;
        int lesson = 0;
        int error = 0;
    };

    // Loads the log from folder, or seeds a new one with zeros and saves it. A
    // log that exists but cannot be read is kept as "zk_stat.log.bad" first.
    // The report tells what the learner is to be told.
    CLoadReport Open(const QString& folder);
    // Counts one answer: right or wrong, and the seconds since the record was shown.
    void CountAnswer(bool right, int seconds);
    // Moves the block's figures to "PrevBlock", zeroes the block and saves;
    // false when the save failed (SaveFailure).
    bool CloseBlock();
    bool Save();
    const CFileFailure& SaveFailure() const { return m_ini.LastFailure(); }
    QString FilePath() const { return m_ini.FileName(); }

    Figures General() const { return Read(QStringLiteral("General")); }
    Figures Block() const { return Read(QStringLiteral("Block")); }
    Figures PrevBlock() const { return Read(QStringLiteral("PrevBlock")); }
    bool HasPrevBlock() const { return m_ini.HasSection(QStringLiteral("PrevBlock")); }

    CIniFile& Ini() { return m_ini; }

private:
    Figures Read(const QString& section) const;
    void Add(const QString& section, const QString& key, int amount);

    CIniFile m_ini;
};
