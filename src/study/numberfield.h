#pragma once

#include <QString>

class CPrompter;
class CStringTable;
class QLineEdit;

// Whole-number edits of the option dialogs: they take digits only, and their
// value is taken with a range check that tells the learner the range and puts
// the focus back on the edit when it fails.
class CNumberField {
public:
    static constexpr int kRangeMessage = 61714; // "Please enter an integer between %1 and %2."

    // Lets the edit take digits only (at most maxDigits).
    static void DigitsOnly(QLineEdit* edit, int maxDigits = 9);
    // The edit's number when it lies in low..high; otherwise the learner is
    // shown the range, the edit gets the focus with its text selected, and the
    // result is false. An empty edit holds no number and is refused too.
    static bool Take(QLineEdit* edit, int low, int high, const CStringTable& strings,
                     CPrompter& prompter, int& value);
    // The range message as the learner reads it.
    static QString RangeText(const CStringTable& strings, int low, int high);
};
