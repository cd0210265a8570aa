#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class CStringTable;
class CZKDoc;
class QComboBox;

// The languages of a dictionary's three fields (word, phonetics, translation),
// each chosen from a drop-down list of the 27 language names. Used when a new
// dictionary is created and by Tools > Language of dictionary. OK takes the
// choice; closing the dialog otherwise keeps the languages as they were.
class CDictLanguagesDlg : public QDialog {
public:
    static constexpr int kTemplate = 138;
    static constexpr int kTitle = 65049;    // "Language of dictionary"
    static constexpr int kFirstName = 3001; // "English"; the names run to 3027
    static constexpr int kNameCount = 27;

    // initialNameIds: the string ids of the names selected at first (3001..3027);
    // a list whose id names no language starts without a selection.
    CDictLanguagesDlg(const CStringTable& strings, const std::array<int, 3>& initialNameIds,
                      QWidget* parent = nullptr);

    // The names selected at first: those of the current field languages, or,
    // when all three are 0 (a new dictionary), the remembered ones, with Russian
    // for the translation when the interface is in Russian.
    static std::array<int, 3> InitialNameIds(const std::array<int, 3>& currentLanguages,
                                             const std::array<uint32_t, 3>& remembered,
                                             uint32_t interfaceLanguage);

    // The chosen languages as stored in a dictionary (0..27, English 0) and the
    // string ids of their names; a list without a selection gives English.
    std::array<int, 3> Languages() const;
    std::array<int, 3> NameIds() const;

    QComboBox* Box(int field) const { return m_boxes[size_t(field)]; }

    // Tools > Language of dictionary: runs the dialog for the open dictionary
    // and, on OK, applies the choice (Apply). Whatever way it closes, the
    // remembered choices become the dictionary's languages. False when no
    // dictionary is open or the dialog was not left with OK. The caller
    // redraws the view.
    static bool ChangeLanguages(CZKDoc& doc, QWidget* parent);
    // Gives the open dictionary the languages (ids as stored): its app-info
    // values, the character tables and the phonetic display styles; writes the
    // header and reads the current record again through the new tables. When
    // the header cannot be written the learner is told and the languages stay
    // those of the file; the result is then false.
    static bool Apply(CZKDoc& doc, const std::array<int, 3>& languages);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CStringTable& m_strings;
    std::array<QComboBox*, 3> m_boxes{};
};
