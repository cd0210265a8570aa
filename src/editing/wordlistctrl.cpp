#include "wordlistctrl.h"

#include "dpi.h"

#include <QHeaderView>
#include <QMouseEvent>

CWordListCtrl::CWordListCtrl(QWidget* parent) : QTreeView(parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    // Every row has the height of the first: the list never measures all rows.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header()->setStretchLastSection(true);
}

int CWordListCtrl::IconTapWidth() const {
    return std::min(columnWidth(0), CDpi::Scale(15, logicalDpiX()));
}

int CWordListCtrl::TopRow() const {
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int CWordListCtrl::VisibleRows() const {
    const int row = sizeHintForRow(0);
    return row > 0 ? std::max(1, viewport()->height() / row) : 1;
}

void CWordListCtrl::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (event->button() == Qt::LeftButton && index.isValid() && at.x() < IconTapWidth() &&
        m_iconTap) {
        setCurrentIndex(index);
        m_iconTap(index.row());
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}
