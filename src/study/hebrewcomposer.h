#pragma once

#include <QString>

// Hebrew text for display: a letter followed by a point (or, for alef-lamed,
// by a second letter) becomes its precomposed character of the Alphabetic
// Presentation Forms (U+FB1D..U+FB4F), so that fonts without mark
// positioning still show the point on its letter.
class CHebrewComposer {
public:
    // Replaces every composable pair; shin with dagesh is composed again with
    // a following shin or sin dot (U+FB2C, U+FB2D).
    static QString Compose(const QString& text);
};
