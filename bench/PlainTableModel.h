/*
 * Stores header texts and rows of cell texts for a bare view. The header list also sets the number
 * of columns, so there is no separate count to keep equal. Row changes go through addPage(),
 * either as a reset or as an announced insertion.
 */
#pragma once
// The baseline of the grid benchmarks: a plain table model of texts that a
// bare QTableView shows, fed page by page.
#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

class PlainTableModel : public QAbstractTableModel
{
public:
    explicit PlainTableModel(QStringList headers) : m_headers(std::move(headers)) {}
    // Columns headed "列0", "列1", ...
    explicit PlainTableModel(int columns)
    {
        // Made-up headers are what gives the model its columns: 3 yields "列0" to "列2" and a
        // columnCount() of 3.
        for (int c = 0; c < columns; ++c)
            m_headers << QStringLiteral("列%1").arg(c);
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_headers.size();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        // Cells a short row lacks come back as empty texts.
        return m_rows[size_t(index.row())].value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return QVariant();
        return m_headers.value(section);
    }
    void setHeaders(const QStringList& headers)
    {
        m_headers = headers;
        // Views are told to read the header texts again; the range is inclusive, so 5 headers give
        // sections 0 to 4.
        emit headerDataChanged(Qt::Horizontal, 0, m_headers.size() - 1);
    }
    // Passing the rows as a first page means that an empty list clears the table.
    void fill(const std::vector<QStringList>& rows) { addPage(rows, true); }
    // The first page of a load replaces the rows, later pages append.
    void addPage(const std::vector<QStringList>& page, bool first)
    {
        if (first) {
            beginResetModel();
            m_rows = page;
            endResetModel();
            return;
        }
        // An empty page would announce a range that ends before it starts, such as 100 to 99 after
        // 100 rows, which beginInsertRows() does not allow.
        if (page.empty())
            return;
        // Announced before the rows go in, as the first new index is the old row count.
        beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + page.size()) - 1);
        m_rows.insert(m_rows.end(), page.begin(), page.end());
        endInsertRows();
    }

private:
    QStringList m_headers;
    std::vector<QStringList> m_rows;
};
