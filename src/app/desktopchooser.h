#pragma once

#include "dictchooser.h"

class CStringTable;
class QWidget;

// The file choices of the New and Open flows, with the desktop's file dialogs.
class CDesktopChooser : public CDictChooser {
public:
    explicit CDesktopChooser(const CStringTable& strings, QWidget* parent = nullptr)
        : m_strings(strings), m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }

    QString ChooseDictionary(const QString& folder) override;
    QString ChooseNewPath(const QString& suggestion) override;
    bool ChooseLanguages(std::array<int, 3>& languages) override;

private:
    const CStringTable& m_strings;
    QWidget* m_parent;
};
