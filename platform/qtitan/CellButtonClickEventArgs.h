#pragma once
#include "CellClickEventArgs.h"

namespace Qtitan {

// A click on a cell button: the cell as for a cell click, and which of the
// column's buttons was hit (in the order they were added).
class QTITANGRID_EXPORT CellButtonClickEventArgs : public CellClickEventArgs
{
public:
    CellButtonClickEventArgs(const QModelIndex& modelIndex, const GridRow& row, GridColumnBase* column,
                             int buttonIndex)
        : CellClickEventArgs(modelIndex, row, column), m_buttonIndex(buttonIndex) {}

    int buttonIndex() const { return m_buttonIndex; }

private:
    int m_buttonIndex;
};

} // namespace Qtitan
