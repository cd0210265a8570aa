#pragma once

#include <QString>
#include <cstdint>

// How one text of the study screen is drawn: a display-style cell resolved to
// its face name, plus the right-to-left handling its field's language needs.
// Colours are 0x00BBGGRR.
struct CTextStyle {
    QString faceName; // empty: the platform chooses
    int size = 12;    // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    uint32_t textColour = 0x000000;
    uint32_t backColour = 0xFFFFFF;
    bool arabic = false; // shape the text before drawing
    bool hebrew = false; // compose letters and points before drawing

    bool operator==(const CTextStyle&) const = default;
};
