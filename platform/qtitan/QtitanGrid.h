#pragma once
// The data-grid kit: a grid widget with a table view over any item model,
// typed columns, column editors, cell buttons, remark lines and column
// layout files.
#include "QtitanDef.h"
#include "Grid.h"
#include "GridViewBase.h"
#include "GridTableView.h"
#include "GridTableViewOptions.h"
#include "GridColumnBase.h"
#include "GridTableColumn.h"
#include "GridEditor.h"
#include "GridEditorRepository.h"
#include "GridNumericEditorRepository.h"
#include "GridDelegateAdapterEditorRepository.h"
#include "GridRow.h"
#include "CellClickEventArgs.h"
#include "CellButtonClickEventArgs.h"
#include "DragArgs.h"
