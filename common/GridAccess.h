#pragma once
// Short ways to a grid's table view and its columns.
#include "lumotrade_global.h"

#include "QtitanGrid.h"

// The grid's root view as a table view; null when there is no grid or the
// root view is of another kind.
LUMO_EXPORT Qtitan::GridTableView* GetGridTableView(Qtitan::Grid* grid);
// The column of that table view for a model column; null when there is none.
LUMO_EXPORT Qtitan::GridTableColumn* GetGridTableColumn(Qtitan::Grid* grid, int index);
