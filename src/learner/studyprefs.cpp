/*
 * Converts the study preferences to and from one fixed-size block of bytes and supplies the
 * default key actions. ToBytes and FromBytes use the same offsets and little-endian numbers, so a
 * change to a field's place or width must be made in both. CSettings stores the block as a single
 * registry value.
 */
#include "studyprefs.h"

#include <QtEndian>

CStudyPrefs::CStudyPrefs(int horizontalDpi) : mosaicDivider(DefaultMosaicDivider(horizontalDpi)) {}

CStudyPrefs::KeyActionTable CStudyPrefs::DefaultKeyActions() {
    // Key 1, Key 2, Key3/Left, Key 4/OK, Up, Down, unused.
    constexpr std::array<uint8_t, kKeyRowSize> kStepping{3, 0, 1, 2, 1, 2, 0};
    constexpr std::array<uint8_t, kKeyRowSize> kMosaic{0, 0, 3, 4, 1, 2, 0};
    constexpr std::array<uint8_t, kKeyRowSize> kChoice{0, 0, 0, 3, 1, 2, 0};
    KeyActionTable table;
    // Kinds count from 1 while rows count from 0, so kind 3 fills table[2]. A kind not named here
    // gets the stepping row.
    for (int kind = 1; kind <= kKeyRows; ++kind) {
        auto& row = table[size_t(kind - 1)];
        if (kind == 2)
            row = kMosaic;
        else if (kind == 3 || kind == 5 || kind == 9 || kind == 10)
            row = kChoice;
        else
            row = kStepping;
    }
    return table;
}

QByteArray CStudyPrefs::ToBytes() const {
    // Starting from zeros gives bytes that no field covers a defined value.
    QByteArray bytes(kSize, '\0');
    auto* p = reinterpret_cast<uchar*>(bytes.data());
    qToLittleEndian<quint32>(levelSet.wordsInBlock, p + kOffsetWordsInBlock);
    for (int i = 0; i < CLevelSet::kLevels; ++i) {
        // A threshold takes two bytes in the block though it is held in one, hence the step of 2 *
        // i here against i for the exercises.
        qToLittleEndian<quint16>(levelSet.thresholds[size_t(i)], p + kOffsetThresholds + 2 * i);
        p[kOffsetExercises + i] = levelSet.exercises[size_t(i)];
    }
    p[kOffsetPointsCorrect] = levelSet.pointsCorrect;
    p[kOffsetPointsWrong] = levelSet.pointsWrong;
    qToLittleEndian<quint16>(pauseAfterAnswer, p + kOffsetPauseAfterAnswer);
    p[kOffsetRandomOrder] = randomOrder;
    qToLittleEndian<qint32>(mosaicDivider, p + kOffsetMosaicDivider);
    p[kOffsetGuessCountdown] = guessCountdown;
    // Three switches share one byte, one bit each. FromBytes tests the same masks, and bits
    // outside them are neither set here nor kept when reading.
    p[kOffsetFlags] = (useVirtualKeyboard ? kFlagVirtualKeyboard : 0) |
                      (useHardwareButtons ? kFlagHardwareButtons : 0) |
                      (useSoundPack ? kFlagSoundPack : 0);
    for (int row = 0; row < kKeyRows; ++row) {
        for (int i = 0; i < kKeyRowSize; ++i)
            p[kOffsetKeyActions + row * kKeyRowSize + i] = keyActions[size_t(row)][size_t(i)];
    }
    p[kOffsetQuietTime] = quietStartHour;
    p[kOffsetQuietTime + 1] = quietStartMinute;
    p[kOffsetQuietTime + 2] = quietEndHour;
    p[kOffsetQuietTime + 3] = quietEndMinute;
    return bytes;
}

bool CStudyPrefs::FromBytes(const QByteArray& data) {
    // Checked before anything is assigned, so a block of the wrong size leaves every member as it
    // was, and the fixed offsets below stay within the data.
    if (data.size() != kSize)
        return false;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    levelSet.wordsInBlock = qFromLittleEndian<quint32>(p + kOffsetWordsInBlock);
    // A stored 300 (0x012C), for instance, would be read as 44 (0x2C); values up to 255 come back
    // unchanged.
    for (int i = 0; i < CLevelSet::kLevels; ++i) {
        // Stored as 16 bits, held as a byte: the high byte is dropped.
        levelSet.thresholds[size_t(i)] =
            uint8_t(qFromLittleEndian<quint16>(p + kOffsetThresholds + 2 * i));
        levelSet.exercises[size_t(i)] = p[kOffsetExercises + i];
    }
    levelSet.pointsCorrect = p[kOffsetPointsCorrect];
    levelSet.pointsWrong = p[kOffsetPointsWrong];
    pauseAfterAnswer = qFromLittleEndian<quint16>(p + kOffsetPauseAfterAnswer);
    randomOrder = p[kOffsetRandomOrder];
    // Replaces the default that the constructor derived from the screen density, so a stored
    // divider wins over it.
    mosaicDivider = qFromLittleEndian<qint32>(p + kOffsetMosaicDivider);
    guessCountdown = p[kOffsetGuessCountdown];
    const uint8_t flags = p[kOffsetFlags];
    useVirtualKeyboard = (flags & kFlagVirtualKeyboard) != 0;
    useHardwareButtons = (flags & kFlagHardwareButtons) != 0;
    useSoundPack = (flags & kFlagSoundPack) != 0;
    for (int row = 0; row < kKeyRows; ++row) {
        // Rows lie one after another, kKeyRowSize bytes each, in the order ToBytes wrote them;
        // changing either dimension moves the entries and alters the space the table takes.
        for (int i = 0; i < kKeyRowSize; ++i)
            keyActions[size_t(row)][size_t(i)] = p[kOffsetKeyActions + row * kKeyRowSize + i];
    }
    quietStartHour = p[kOffsetQuietTime];
    quietStartMinute = p[kOffsetQuietTime + 1];
    quietEndHour = p[kOffsetQuietTime + 2];
    quietEndMinute = p[kOffsetQuietTime + 3];
    return true;
}
