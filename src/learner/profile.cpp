/*
 * Moves a profile's fifteen integers between memory and one INI section. Reading goes key by key,
 * while the two writers share the level keys and differ only in where cwb goes.
 */
#include "profile.h"

#include "inifile.h"

namespace {

// Takes a 0-based level and yields a 1-based key, so "cl" with 0 gives cl1.
QString Key(const char* prefix, int k) {
    return QString::fromLatin1(prefix) + QString::number(k + 1);
}

void WriteLevels(CIniFile& ini, const QString& section, const CProfile& p) {
    for (int k = 0; k < 6; ++k)
        ini.SetInt(section, Key("cl", k), p.thresholds[k]);
    for (int k = 0; k < 6; ++k)
        ini.SetInt(section, Key("nu", k), p.exercises[k]);
}

} // namespace

void CProfile::Read(const CIniFile& ini, const QString& section) {
    auto read = [&](const QString& key, int32_t& value) {
        // The value goes through a local, so the field changes only when GetInt reports the key as
        // found.
        int v = 0;
        if (ini.GetInt(section, key, v))
            value = v;
    };
    for (int k = 0; k < 6; ++k) {
        read(Key("cl", k), thresholds[k]);
        read(Key("nu", k), exercises[k]);
    }
    read(QStringLiteral("cwb"), wordsInBlock);
    read(QStringLiteral("inc"), pointsCorrect);
    read(QStringLiteral("dec"), pointsWrong);
}

void CProfile::Write(CIniFile& ini, const QString& section) const {
    WriteLevels(ini, section, *this);
    ini.SetInt(section, QStringLiteral("cwb"), wordsInBlock);
    ini.SetInt(section, QStringLiteral("inc"), pointsCorrect);
    ini.SetInt(section, QStringLiteral("dec"), pointsWrong);
}

void CProfile::WriteDictionaryOrder(CIniFile& ini, const QString& section) const {
    ini.SetInt(section, QStringLiteral("cwb"), wordsInBlock);
    WriteLevels(ini, section, *this);
    ini.SetInt(section, QStringLiteral("inc"), pointsCorrect);
    ini.SetInt(section, QStringLiteral("dec"), pointsWrong);
}
