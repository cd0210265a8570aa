#pragma once

#include <QDialog>
#include <functional>

class CProfiles;
class CPrompter;
class CStringTable;
class QListWidget;
class QPushButton;

// The Profiles dialog of the Levels dialog: lists the profiles by name, adds
// one (a copy of the basic profile under a new name), renames one from the
// third on and removes the last one. The first four profiles cannot be
// deleted. It works on the document's profile list directly.
class CProfilesDlg : public QDialog {
public:
    static constexpr int kTemplate = 152;
    static constexpr int kTitle = 65085; // "Profiles"
    static constexpr int kList = 1025;
    static constexpr int kAdd = 1054;
    static constexpr int kEdit = 1052;
    static constexpr int kDelete = 1053;
    static constexpr int kOk = 1;
    // The first row that can be renamed, and the first that can be deleted.
    static constexpr int kFirstRenamed = 2;
    static constexpr int kFirstDeleted = 4;

    CProfilesDlg(CProfiles& profiles, const CStringTable& strings, CPrompter& prompter,
                 QWidget* parent = nullptr);

    // Asks for a name: isNew picks the title, text comes in filled and goes out
    // as entered; false when the learner cancelled. The value dialog by default.
    using NameAsker = std::function<bool(QWidget* parent, bool isNew, QString& text)>;
    void SetNameAsker(NameAsker asker) { m_asker = std::move(asker); }

    QListWidget* List() const { return m_list; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* EditButton() const { return m_edit; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* OkButton() const { return m_ok; }

    void Add();
    void Edit();
    void Delete();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool AskName(bool isNew, QString& text);
    void EnableButtons();

    CProfiles& m_profiles;
    const CStringTable& m_strings;
    CPrompter& m_prompter;
    NameAsker m_asker;
    QListWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_ok;
};
