/*
 * Shows a plain one-selection table in which a press on the icon at the left of a row is reported
 * to a hook instead of being handled as a normal click. Row height depends on font and icon size,
 * so FitRows must be called again after either changes.
 */
#include "wordlistctrl.h"

#include "dpi.h"

#include <QHeaderView>
#include <QMouseEvent>

CWordListCtrl::CWordListCtrl(QWidget* parent) : QTableView(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Every row has one fixed height: the list never measures its rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setStretchLastSection(true);
    FitRows();
}

void CWordListCtrl::FitRows() {
    const int line = std::max(fontMetrics().height(), iconSize().height());
    verticalHeader()->setDefaultSectionSize(line + CDpi::Scale(2, logicalDpiY()));
}

int CWordListCtrl::IconTapWidth() const {
    // The smaller of the two widths counts, so a tap never reaches past the icon column.
    return std::min(columnWidth(0), CDpi::Scale(15, logicalDpiX()));
}

int CWordListCtrl::TopRow() const {
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void CWordListCtrl::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (event->button() == Qt::LeftButton && index.isValid() && at.x() < IconTapWidth() &&
        m_iconTap) {
        // The row becomes current before the hook runs. Returning here keeps the table from
        // handling the press too; without a hook the press is an ordinary one.
        setCurrentIndex(index);
        m_iconTap(index.row());
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}
