#pragma once

#include <QTableView>
#include <functional>

// The list of the editor of words: one row per record, an icon column and the
// word, no header, single full-row selection. It is a table whose rows all have
// one fixed height, so a list of 65,535 records is laid out without visiting
// its rows. A tap within the icon column
// (at most 15 pixels at 96 dots per inch) on a row reports that row instead
// of only selecting it.
class CWordListCtrl : public QTableView {
public:
    explicit CWordListCtrl(QWidget* parent = nullptr);

    // Gives every row the height of one line of the list's font or of its icon,
    // whichever is taller; called after the font and icon size are set.
    void FitRows();

    void SetIconTapHook(std::function<void(int row)> hook) { m_iconTap = std::move(hook); }
    // The width from the left edge within which a tap toggles the icon.
    int IconTapWidth() const;
    // The first row shown (0 for an empty list).
    int TopRow() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void(int)> m_iconTap;
};
