#pragma once

#include <QString>

// Arabic text for display: the letters replaced by their contextual
// presentation forms (Arabic Presentation Forms-B, U+FE70..U+FEFF).
//
// Shape() works on text in reading (logical) order and keeps that order: the
// result still needs the bidirectional algorithm when it is drawn. Qt's text
// drawing applies it, so shaped text is drawn with its natural direction.
class CArabicShaper {
public:
    // Lam followed by alef (plain, hamza above, hamza below, madda) becomes the
    // lam-alef ligature; then each letter U+0621..U+064A takes its isolated,
    // initial, medial or final form from whether its neighbours join. A letter
    // joined on neither side at the very end of the text is left unchanged, so
    // that text still being typed keeps its last letter open. Combining marks
    // (the vowel signs) are transparent: they do not break a join.
    static QString Shape(const QString& text);

    // The text reversed for left-to-right display of right-to-left text, with
    // every run of digits kept in its reading order ("abc 123" gives
    // "123 cba"). Surrogate pairs and a character's
    // combining marks stay together after their base character. The result is
    // in visual order and must be drawn with the direction forced left to right.
    static QString ReverseForDisplay(const QString& text);
};
