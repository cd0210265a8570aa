#pragma once

// Sizes of the screen layouts are given for 96 dots per inch; Scale gives
// them for a screen of dpi dots per inch, rounded to the nearest pixel.
class CDpi {
public:
    static constexpr int Scale(int value, int dpi) { return (value * dpi + 48) / 96; }
};
