#pragma once

#include <QDateTime>

// Flags of one showing of a record, reset whenever a record is chosen.
struct CShowingFlags {
    bool firstTry = true;       // no wrong answer has cost points yet
    bool firstDraw = true;      // the exercise has not laid out its choices yet
    bool soundPending = true;   // the word has not been pronounced automatically yet
    bool answerCounted = false; // the statistics hold an answer of this showing
    QDateTime shownAt;          // when the record was chosen
    bool keyAnswer = false;     // the last answer came from a hardware key
    bool audioPlayed = false;   // an audio exercise has played its sound
    bool pictureFound = false;  // the record has a picture
};
