#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class CDictDatabase;

// The rows of the editor of words: one per record of the dictionary, answered
// on demand. Only a window of 33 rows around the first visible row is held,
// read from the file in one pass (words and points only); a row outside it
// refills the window. Column 0 is the learned icon, column 1 the word.
class CWordListModel : public QAbstractTableModel {
public:
    static constexpr int kCacheRows = 33;
    static constexpr int kRowsAbove = 11;

    // learnedPoints: the points that complete the last level.
    CWordListModel(CDictDatabase& db, int learnedPoints, QObject* parent = nullptr);

    // The first row the list shows, which the window of rows is placed around.
    void SetTopRow(std::function<int()> topRow) { m_topRow = std::move(topRow); }
    // Icon of a record not learned, of a learned one.
    void SetIcons(const QIcon& notLearned, const QIcon& learned);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The row as the file holds it (reading the window around it when needed).
    QString Word(int row) const;
    bool IsLearned(int row) const;

    // Reads the window of rows around top: records max(0, top - 11) .. 32 further.
    void Fill(int top) const;
    int CacheFirst() const { return m_first; }
    int CacheLast() const { return m_last; }
    // Passes over the file made to fill the window, for tests and benchmarks.
    int Fills() const { return m_fills; }

    // The file changed: a record was appended, removed, or rewritten in place.
    void Appended();
    void Removed(int row);
    void Reread(int row);
    // The whole list read anew from the file (its record count included).
    void Reload();

private:
    struct Row {
        QString word;
        bool learned = false;
    };
    const Row* RowAt(int row) const;

    CDictDatabase& m_db;
    int m_learnedPoints;
    int m_count = 0;
    std::function<int()> m_topRow;
    QIcon m_icons[2];
    mutable std::vector<Row> m_rows;
    mutable int m_first = 0;
    mutable int m_last = -1;
    mutable int m_fills = 0;
};
