#pragma once

#include "levelset.h"
#include "profile.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class CZKDoc;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Options > Levels: edits the profiles' level sets. The profile list chooses
// the profile shown; its six rows give each level's exercise and points, and
// words in block, the points of a right and a wrong answer and the category to
// study follow. The dialog works on copies of the profiles: OK puts them in
// the document, applies the chosen profile, rebuilds the block and saves the
// settings and profile.ini; Cancel leaves memory and files as they were, the
// profile list that the Profiles dialog changed included.
class CLevelsDlg : public QDialog {
public:
    static constexpr int kTemplate = 130;
    static constexpr int kTitle = 65054;      // "Levels"
    static constexpr int kNoCategory = 65062; // "no category"
    // Control ids of the template.
    static constexpr int kProfileList = 1059;
    static constexpr int kEditProfiles = 1060;
    static constexpr int kFirstExercise = 1000; // row k: 1000 + 2k
    static constexpr int kFirstPoints = 1001;   // row k: 1001 + 2k
    static constexpr int kWordsInBlock = 1012;
    static constexpr int kPointsCorrect = 1013;
    static constexpr int kPointsWrong = 1014;
    static constexpr int kCategory = 1051;
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;
    // The labels, which the template leaves without ids.
    static constexpr int kLevelNameHeading = 2000;
    static constexpr int kLevelPointsHeading = 2001;
    static constexpr int kFirstRowLabel = 2002; // "1." .. "6.": 2002 .. 2007
    static constexpr int kWordsLabel = 2008;
    static constexpr int kCorrectLabel = 2009;
    static constexpr int kPlusLabel = 2010;
    static constexpr int kWrongLabel = 2011;
    static constexpr int kCategoryLabel = 2012;
    static constexpr int kProfileLabel = 2013;

    // The points a row gets when its exercise is chosen while it had none.
    static constexpr std::array<int, CLevelSet::kLevels> kDefaultPoints{2, 3, 5, 3, 6, 6};

    explicit CLevelsDlg(CZKDoc& doc, QWidget* parent = nullptr);

    // What "Edit" runs on the document's profiles: the Profiles dialog by default.
    void SetProfilesEditor(std::function<void(QWidget* parent)> editor) {
        m_profilesEditor = std::move(editor);
    }

    QComboBox* ProfileList() const { return m_profileList; }
    QPushButton* EditButton() const { return m_edit; }
    QComboBox* Exercise(int row) const { return m_exercise[size_t(row)]; }
    QLineEdit* Points(int row) const { return m_points[size_t(row)]; }
    QLineEdit* WordsInBlock() const { return m_words; }
    QLineEdit* PointsCorrect() const { return m_correct; }
    QLineEdit* PointsWrong() const { return m_wrong; }
    QComboBox* Category() const { return m_category; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    // The working copy of profile i as the dialog holds it now.
    const CProfile& Working(int i) const { return m_working[size_t(i)]; }
    // The profile whose values the rows show.
    int Selected() const { return m_selected; }

    // Takes the values of the controls into the working copy of the selected
    // profile after checking them; false (the learner has been told why) when
    // a check failed, and nothing is taken then.
    bool TakeValues();

    void accept() override;
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FillProfileList();
    void FillRows(const CProfile& p);
    void ProfileChosen(int index);
    void ExerciseChosen(int row);
    void EditProfiles();
    void RunProfilesDialog();
    void SaveAll();

    // The document's profile list before the Profiles dialog first changed it.
    struct SavedProfiles {
        std::vector<CProfile> profiles;
        QStringList names;
        int current = 0;
    };

    CZKDoc& m_doc;
    std::unique_ptr<SavedProfiles> m_profilesBefore;
    std::function<void(QWidget*)> m_profilesEditor;
    std::vector<CProfile> m_working;
    int m_selected = 0;
    // Per row: the points were 0 when the rows were last filled or taken.
    std::array<bool, CLevelSet::kLevels> m_hadNoPoints{};
    QComboBox* m_profileList;
    QPushButton* m_edit;
    std::array<QComboBox*, CLevelSet::kLevels> m_exercise{};
    std::array<QLineEdit*, CLevelSet::kLevels> m_points{};
    QLineEdit* m_words;
    QLineEdit* m_correct;
    QLineEdit* m_wrong;
    QComboBox* m_category;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
