#pragma once

#include <array>
#include <cstdint>

class CIniFile;
class QString;

// A named level set as profile.ini and a dictionary's level file store it:
// fifteen integers.
class CProfile {
public:
    int32_t wordsInBlock = 10;
    std::array<int32_t, 6> thresholds{2, 5, 10, 13, 19, 25};
    int32_t pointsCorrect = 3;
    int32_t pointsWrong = 2;
    std::array<int32_t, 6> exercises{1, 2, 3, 4, 5, 6};

    int LevelPoints(int k) const { return thresholds[k] - (k > 0 ? thresholds[k - 1] : 0); }

    // Reads the keys cl1..cl6, nu1..nu6, cwb, inc, dec of a section; a missing
    // key leaves its value as it was.
    void Read(const CIniFile& ini, const QString& section);
    // Writes cl1..cl6, nu1..nu6, cwb, inc, dec (the order of profile.ini).
    void Write(CIniFile& ini, const QString& section) const;
    // Writes cwb, cl1..cl6, nu1..nu6, inc, dec (the order of a level file).
    void WriteDictionaryOrder(CIniFile& ini, const QString& section) const;

    bool operator==(const CProfile&) const = default;
};
