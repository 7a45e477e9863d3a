#pragma once
// What a click on a table's column header does: a new column sorts
// ascending, the same column again alternates; tables with fewer than two
// rows and columns marked unsortable are not sorted.
#include "lumotrade_global.h"

#include <QtCore/qnamespace.h>

class LUMO_EXPORT SortClickRule
{
public:
    struct Decision
    {
        bool sort = false;
        Qt::SortOrder order = Qt::AscendingOrder;
    };

    static Decision decide(int rowCount, bool columnUnsortable, int column, int lastColumn, bool lastDescending);
};
