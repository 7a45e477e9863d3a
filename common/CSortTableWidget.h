#pragma once
// An item table whose rows the user sorts by clicking a column header.
#include "lumotrade_global.h"

#include <QList>
#include <QTableWidget>

class LUMO_EXPORT CSortTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit CSortTableWidget(QWidget* parent = nullptr);

    void SortByColumn(int column);
    void SetNotSortColumn(QList<int> columns);

    // The header and edit set-up shared with the frozen-column table.
    static void setUpSortHeader(QTableWidget* table);
    // Applies a header click to a table; returns the order sorted in, or
    // nothing (-1) when the click does not sort.
    static int sortClick(QTableWidget* table, int column, const QList<int>& notSortColumns, bool* descending);

private:
    QList<int> m_notSortColumns;
    bool m_descending = false;
};
