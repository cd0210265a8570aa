#include "wordlistmodel.h"

#include "dictdatabase.h"

#include <algorithm>

CWordListModel::CWordListModel(CDictDatabase& db, int learnedPoints, QObject* parent)
    : QAbstractTableModel(parent), m_db(db), m_learnedPoints(learnedPoints),
      m_count(db.IsOpen() ? db.RecordCount() : 0) {}

void CWordListModel::SetIcons(const QIcon& notLearned, const QIcon& learned) {
    m_icons[0] = notLearned;
    m_icons[1] = learned;
}

int CWordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_count;
}

int CWordListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

void CWordListModel::Fill(int top) const {
    m_rows.clear();
    m_first = std::max(0, top - kRowsAbove);
    m_last = std::min(m_count - 1, m_first + kCacheRows - 1);
    if (m_last < m_first || !m_db.IsOpen()) {
        m_last = m_first - 1;
        return;
    }
    ++m_fills;
    m_rows.reserve(size_t(m_last - m_first + 1));
    const bool read =
        m_db.ReadWords(m_first, m_last, [this](int, const QString& word, uint8_t points) {
            m_rows.push_back(Row{word, points >= m_learnedPoints});
            return true;
        });
    // A record that cannot be read shows as an empty row; the rest stay.
    if (!read)
        m_rows.resize(size_t(m_last - m_first + 1));
}

const CWordListModel::Row* CWordListModel::RowAt(int row) const {
    if (row < 0 || row >= m_count)
        return nullptr;
    if (row < m_first || row > m_last) {
        // Around the first visible row, as long as that window holds the row.
        const int top = m_topRow ? m_topRow() : row;
        Fill(top >= 0 && row >= std::max(0, top - kRowsAbove) &&
                     row < std::max(0, top - kRowsAbove) + kCacheRows
                 ? top
                 : row);
    }
    const size_t k = size_t(row - m_first);
    return k < m_rows.size() ? &m_rows[k] : nullptr;
}

QVariant CWordListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    if (index.column() == 1 && role == Qt::DisplayRole) {
        const Row* row = RowAt(index.row());
        return row ? row->word : QString();
    }
    if (index.column() == 0 && role == Qt::DecorationRole) {
        const Row* row = RowAt(index.row());
        return m_icons[row && row->learned ? 1 : 0];
    }
    return QVariant();
}

QString CWordListModel::Word(int row) const {
    const Row* r = RowAt(row);
    return r ? r->word : QString();
}

bool CWordListModel::IsLearned(int row) const {
    const Row* r = RowAt(row);
    return r && r->learned;
}

void CWordListModel::Appended() {
    const int n = m_db.RecordCount();
    if (n <= m_count) {
        Reload();
        return;
    }
    beginInsertRows(QModelIndex(), m_count, n - 1);
    m_count = n;
    // The window is read again when a row past it is asked for.
    m_last = std::min(m_last, m_count - 1);
    endInsertRows();
}

void CWordListModel::Removed(int row) {
    if (row < 0 || row >= m_count || m_db.RecordCount() != m_count - 1) {
        Reload();
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_count = m_db.RecordCount();
    m_rows.clear();
    m_first = 0;
    m_last = -1;
    endRemoveRows();
}

void CWordListModel::Reread(int row) {
    if (row < 0 || row >= m_count)
        return;
    if (row >= m_first && row <= m_last) {
        QString word;
        uint8_t points = 0;
        Row& cached = m_rows[size_t(row - m_first)];
        if (m_db.ReadWordAndPoints(row, word, points))
            cached = Row{word, points >= m_learnedPoints};
    }
    Q_EMIT dataChanged(index(row, 0), index(row, 1));
}

void CWordListModel::Reload() {
    beginResetModel();
    m_count = m_db.IsOpen() ? m_db.RecordCount() : 0;
    m_rows.clear();
    m_first = 0;
    m_last = -1;
    endResetModel();
}
