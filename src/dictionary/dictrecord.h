#pragma once

#include <QString>
#include <cstdint>

// One record of a dictionary as held in memory: the three texts and the two
// state bytes, plus the points being worked out during an answer.
class CDictRecord {
public:
    uint8_t points = 0;   // 0..254 on the study ladder, 255 learned
    uint8_t category = 0; // 0 no category, 1..255
    int32_t workingPoints = 0;
    QString field1; // word
    QString field2; // phonetics or comment
    QString field3; // translation

    void Clear()
    {
        points = 0;
        category = 0;
        workingPoints = 0;
        field1.clear();
        field2.clear();
        field3.clear();
    }
};
