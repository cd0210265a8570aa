#pragma once

#include <QString>
#include <array>

// The file choices of the New and Open flows. The desktop program shows the
// dictionary browser, a save dialog and the dictionary languages dialog; tests
// script the answers.
class CDictChooser {
public:
    virtual ~CDictChooser() = default;
    // A dictionary to open, starting in folder; empty when cancelled.
    virtual QString ChooseDictionary(const QString& folder) = 0;
    // A path for a new dictionary; empty when cancelled.
    virtual QString ChooseNewPath(const QString& suggestion) = 0;
    // The languages of the three fields of a new dictionary, starting from
    // languages; false when cancelled.
    virtual bool ChooseLanguages(std::array<int, 3>& languages) = 0;
};
