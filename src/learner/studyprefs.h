#pragma once

#include "dpi.h"
#include "levelset.h"

#include <QByteArray>
#include <array>
#include <cstdint>

// The study and input preferences kept in the registry value "pref": 164 bytes,
// integers little-endian. Reserved bytes are written as zeros.
//
//   0  4      words in block
//   4  2 x 6  thresholds of levels 1-6, 16-bit each (held as bytes)
//  16  6      exercises of levels 1-6
//  59  1      points for a correct answer
//  60  1      points for a wrong answer
//  62  2      pause after an answer, milliseconds
//  64  1      random order inside a block
//  68  4      Mosaic divider, pixels from the left
//  72  1      countdown of the Guess exercises, seconds
//  74  1      flags: bit 0 virtual keyboard, bit 3 hardware buttons, bit 6 sound pack
//  75  84     hardware key action table, 12 rows of 7 bytes
// 159  4      quiet time for reminders: start hour, start minute, end hour, end minute
class CStudyPrefs {
public:
    static constexpr int kSize = 164;
    // Rows of the key action table, one per exercise kind 1..12, and bytes per
    // row (the first six are the key positions Key 1, Key 2, Key3/Left,
    // Key 4/OK, Up, Down).
    static constexpr int kKeyRows = 12;
    static constexpr int kKeyRowSize = 7;
    using KeyActionTable = std::array<std::array<uint8_t, kKeyRowSize>, kKeyRows>;

    static constexpr int kOffsetWordsInBlock = 0;
    static constexpr int kOffsetThresholds = 4;
    static constexpr int kOffsetExercises = 16;
    static constexpr int kOffsetPointsCorrect = 59;
    static constexpr int kOffsetPointsWrong = 60;
    static constexpr int kOffsetPauseAfterAnswer = 62;
    static constexpr int kOffsetRandomOrder = 64;
    static constexpr int kOffsetMosaicDivider = 68;
    static constexpr int kOffsetGuessCountdown = 72;
    static constexpr int kOffsetFlags = 74;
    static constexpr int kOffsetKeyActions = 75;
    static constexpr int kOffsetQuietTime = 159;

    static constexpr uint8_t kFlagVirtualKeyboard = 0x01;
    static constexpr uint8_t kFlagHardwareButtons = 0x08;
    static constexpr uint8_t kFlagSoundPack = 0x40;

    // Defaults; the Mosaic divider is 110 pixels at 96 dots per inch, scaled to
    // the screen's horizontal density.
    explicit CStudyPrefs(int horizontalDpi = 96);

    CLevelSet levelSet;              // words in block, thresholds, exercises, points per answer
    uint16_t pauseAfterAnswer = 600; // milliseconds
    uint8_t randomOrder = 1;         // random order inside a block
    int32_t mosaicDivider = 110;     // pixels from the left
    uint8_t guessCountdown = 7;      // seconds
    bool useVirtualKeyboard = true;
    bool useHardwareButtons = true;
    bool useSoundPack = true;
    KeyActionTable keyActions = DefaultKeyActions();
    uint8_t quietStartHour = 0;
    uint8_t quietStartMinute = 0;
    uint8_t quietEndHour = 8;
    uint8_t quietEndMinute = 30;

    static int DefaultMosaicDivider(int horizontalDpi) { return CDpi::Scale(110, horizontalDpi); }
    // The default action of each key position for each exercise kind.
    static KeyActionTable DefaultKeyActions();

    QByteArray ToBytes() const;
    // Takes every field from a stored value; false, changing nothing, unless it
    // is exactly kSize bytes. A set flag bit turns its setting on.
    bool FromBytes(const QByteArray& data);

    bool operator==(const CStudyPrefs&) const = default;
};
