/*
 * Checks entered level points and turns them into cumulative thresholds, working only on the
 * arrays passed in.
 */
#include "levelset.h"

int CLevelSet::CheckLevels(const std::array<int, kLevels>& points,
                           const std::array<int, kLevels>& exercises) {
    bool anyLevel = false;
    int sum = 0;
    for (int k = 0; k < kLevels; ++k) {
        anyLevel = anyLevel || exercises[k] != 0;
        sum += points[k];
    }
    if (!anyLevel)
        return kMessageNoLevel;
    if (sum >= kMaxPointsSum)
        return kMessagePointsSum;
    return 0;
}

std::array<int, CLevelSet::kLevels>
CLevelSet::Thresholds(const std::array<int, kLevels>& points,
                      const std::array<int, kLevels>& exercises) {
    std::array<int, kLevels> thresholds{};
    int running = 0;
    // A level without an exercise repeats the threshold before it: points 2, 3, 5 with the second
    // exercise 0 give 2, 2, 7.
    for (int k = 0; k < kLevels; ++k) {
        if (exercises[k] != 0)
            running += points[k];
        thresholds[k] = running;
    }
    return thresholds;
}
