/*
 * Passes a column's position, width and visibility on to the table widget and its header, which
 * hold that state; the elide mode alone is stored in the column. The column's index serves as the
 * logical section number.
 */
#include "GridTableColumn.h"
#include "GridTableView.h"

#include <QHeaderView>
#include <QTableView>

namespace Qtitan {

GridTableColumn::GridTableColumn(GridTableView* view, int modelColumn)
    : GridColumnBase(view, modelColumn)
{
}

GridTableView* GridTableColumn::tableView() const
{
    return static_cast<GridTableView*>(view());
}

int GridTableColumn::visualIndex() const
{
    return tableView()->tableWidget()->horizontalHeader()->visualIndex(index());
}

void GridTableColumn::setVisualIndex(int visualIndex)
{
    QHeaderView* header = tableView()->tableWidget()->horizontalHeader();
    if (visualIndex < 0 || visualIndex >= header->count())
        return;
    // moveSection takes visual positions for both arguments, so the logical index is translated
    // first.
    header->moveSection(header->visualIndex(index()), visualIndex);
}

bool GridTableColumn::isVisible() const
{
    return !tableView()->tableWidget()->isColumnHidden(index());
}

void GridTableColumn::setVisible(bool visible)
{
    tableView()->tableWidget()->setColumnHidden(index(), !visible);
}

int GridTableColumn::width() const
{
    return tableView()->tableWidget()->columnWidth(index());
}

void GridTableColumn::setWidth(int width)
{
    tableView()->tableWidget()->setColumnWidth(index(), qMax(0, width));
}

void GridTableColumn::setTextElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    // The view connects this signal to the viewport's update, so the rows are repainted.
    emit changed();
}

void GridTableColumn::bestFit(int flags)
{
    tableView()->bestFitColumn(index(), flags);
}

} // namespace Qtitan
