/*
 * Looks up a grid's table view and, through it, a column; a null at either step is passed on as
 * null.
 */
#include "GridAccess.h"

Qtitan::GridTableView* GetGridTableView(Qtitan::Grid* grid)
{
    return grid ? grid->view<Qtitan::GridTableView>() : nullptr;
}

Qtitan::GridTableColumn* GetGridTableColumn(Qtitan::Grid* grid, int index)
{
    Qtitan::GridTableView* view = GetGridTableView(grid);
    return view ? view->getColumn(index) : nullptr;
}
