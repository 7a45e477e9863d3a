/*
 * Keeps a copy of the rows a bare view reads through data(); fill() replaces them under a model
 * reset, while append() announces just the new rows, so the view keeps its state for the old ones.
 */
#pragma once
// The baseline of the grid benchmarks: a plain table model over rows of
// texts, filled anew or appended to, shown by a bare QTableView.
#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

class PlainRowsModel : public QAbstractTableModel
{
public:
    explicit PlainRowsModel(int columns) : m_columns(columns) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // Rows exist under the invisible root only; a cell as parent has none.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        // A row shorter than m_columns shows empty cells at its end, as value() checks the
        // position.
        return m_rows[size_t(index.row())].value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return QVariant();
        return QStringLiteral("列%1").arg(section);
    }
    void fill(const std::vector<QStringList>& rows)
    {
        // The rows are swapped between the two calls, because views must not read them while the
        // count changes.
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    void append(const std::vector<QStringList>& rows)
    {
        // First and last new row, both inclusive: 20 rows and 5 more give 20 to 24.
        beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + rows.size()) - 1);
        m_rows.insert(m_rows.end(), rows.begin(), rows.end());
        endInsertRows();
    }

private:
    int m_columns;
    std::vector<QStringList> m_rows;
};
