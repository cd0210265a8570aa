#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class CProgress;
class CPrompter;
class CRepetitionStore;
class CStringTable;
class QLabel;
class QPushButton;

// Options > Other: the upkeep of the repetition files. One button makes the
// repetition dictionary and its sound file anew from the schedule, the other
// packs the schedule, dropping the entries that are no longer repeated. Each
// runs at once and tells the learner how it went; the dialog stays open.
class COtherOptionsDlg : public QDialog {
public:
    static constexpr int kTemplate = 158;
    static constexpr int kTitle = 65057;          // "Other preferences"
    static constexpr int kCompleted = 65073;      // "Operation completed."
    static constexpr int kPacked = 65118;         // "Operation completed.\n\nBackup copy is %s"
    static constexpr int kNotRebuilt = 66405;     // the file, the reason
    static constexpr int kNotPacked = 66406;      // the file, the reason
    static constexpr int kWhileRepeating = 66407; // the files are in use
    static constexpr int kNotLoaded = 66408;      // the files are not open

    // store: null when the repetition files could not be opened.
    // repetitionMode: the repetition dictionary is the one being studied, so
    // neither action may replace it now.
    COtherOptionsDlg(CRepetitionStore* store, bool repetitionMode, const CStringTable& strings,
                     CPrompter& prompter, QWidget* parent = nullptr);

    // The progress window of an action, over parent with title; none by default.
    using ProgressMaker =
        std::function<std::unique_ptr<CProgress>(QWidget* parent, const QString& title)>;
    void SetProgressMaker(ProgressMaker maker) { m_makeProgress = std::move(maker); }

    QPushButton* RebuildButton() const { return m_rebuild; }
    QPushButton* PackButton() const { return m_pack; }
    // Why the buttons are greyed; hidden while they can be used.
    QLabel* Note() const { return m_note; }

    // The two buttons' actions; true when they succeeded.
    bool Rebuild();
    bool Pack();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<CProgress> MakeProgress(const QString& title);

    CRepetitionStore* m_store;
    const CStringTable& m_strings;
    CPrompter& m_prompter;
    QPushButton* m_rebuild;
    QPushButton* m_pack;
    QLabel* m_note;
    bool m_allowed = false; // the store is loaded and not in repetition mode
    ProgressMaker m_makeProgress;
};
