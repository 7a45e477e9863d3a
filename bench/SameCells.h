#pragma once
// Gives a bare table view the cell layout of a grid's table widget: the same
// size, column widths, row height and row header, so that both paint the
// same cells and a ratio between them measures the grid's own work.
#include <QHeaderView>
#include <QStringList>
#include <QTableView>

// The column headers a table view shows.
inline QStringList headersOf(const QTableView& table)
{
    QStringList headers;
    const QAbstractItemModel* model = table.model();
    for (int c = 0; model && c < model->columnCount(); ++c)
        headers << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return headers;
}

inline void paintSameCells(const QTableView& grid, QTableView& bare)
{
    bare.resize(grid.size());
    bare.verticalHeader()->setVisible(grid.verticalHeader()->isVisible());
    bare.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    bare.verticalHeader()->setDefaultSectionSize(grid.verticalHeader()->defaultSectionSize());
    bare.horizontalHeader()->setFixedHeight(grid.horizontalHeader()->height());
    bare.setShowGrid(grid.showGrid());
    bare.setWordWrap(grid.wordWrap());
    bare.setAlternatingRowColors(grid.alternatingRowColors());
    const int columns = qMin(grid.horizontalHeader()->count(), bare.horizontalHeader()->count());
    for (int c = 0; c < columns; ++c) {
        bare.setColumnHidden(c, grid.isColumnHidden(c));
        bare.setColumnWidth(c, grid.columnWidth(c));
    }
}
