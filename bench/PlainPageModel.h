/*
 * Holds the rows a bare view reads through data(), and changes them in addPage() alone, between
 * the begin and end calls that keep an attached view in step.
 */
#pragma once
// The plain model of the bare-table baselines: rows of texts appended page
// by page, reset on the first page, with "列N" headers.
#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

class PlainPageModel : public QAbstractTableModel
{
public:
    explicit PlainPageModel(int columns) : m_columns(columns) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // The table is flat: a valid parent is a cell, and cells have no children.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_columns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        // value() gives an empty text when a row has fewer cells than the model has columns.
        return m_rows[size_t(index.row())].value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return QVariant();
        return QStringLiteral("列%1").arg(section);
    }
    void addPage(const std::vector<QStringList>& page, bool first)
    {
        if (first) {
            // A reset tells views to drop what they know of the old rows, so the new page may have
            // any length.
            beginResetModel();
            m_rows = page;
            endResetModel();
            return;
        }
        // The last index is inclusive, hence the -1: 100 rows and a page of 50 announce 100 to
        // 149.
        beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + page.size()) - 1);
        m_rows.insert(m_rows.end(), page.begin(), page.end());
        endInsertRows();
    }

private:
    int m_columns;
    std::vector<QStringList> m_rows;
};
