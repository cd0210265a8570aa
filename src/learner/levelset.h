#pragma once

#include <array>
#include <cstdint>

// The level set in effect: how many records form a block, the cumulative points
// thresholds and exercise kinds of the six levels, and what an answer is worth.
class CLevelSet {
public:
    static constexpr int kLevels = 6;
    // Exercise kinds 0 ("not defined") to 12.
    static constexpr int kExerciseKinds = 13;
    // String id of the name of exercise kind 0; kind k is this + k.
    static constexpr int kExerciseNameId = 64009;
    // The sum of the six levels' points must stay below this.
    static constexpr int kMaxPointsSum = 255;
    static constexpr int kMessageNoLevel = 65017;
    static constexpr int kMessagePointsSum = 65061;

    uint32_t wordsInBlock = 10;
    std::array<uint8_t, kLevels> thresholds{2, 5, 10, 13, 19, 25};
    std::array<uint8_t, kLevels> exercises{1, 2, 3, 4, 5, 6};
    uint8_t pointsCorrect = 3;
    uint8_t pointsWrong = 2;

    // Points of level k (0-based) as the learner sees them: its threshold less
    // the one before.
    int LevelPoints(int k) const { return thresholds[k] - (k > 0 ? thresholds[k - 1] : 0); }

    // Checks the points and exercises of the six levels as entered: 0 when they
    // can be taken, otherwise the id of the message to show (no level used, or
    // points summing to 255 or more, whether or not their level is used).
    static int CheckLevels(const std::array<int, kLevels>& points,
                           const std::array<int, kLevels>& exercises);
    // Running sums of the points of the levels that have an exercise.
    static std::array<int, kLevels> Thresholds(const std::array<int, kLevels>& points,
                                               const std::array<int, kLevels>& exercises);

    bool operator==(const CLevelSet&) const = default;
};
