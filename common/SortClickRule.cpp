/*
 * Derives a header click's order from the previous one: column 3 after column 2 sorts ascending,
 * column 3 again descending, and once more ascending.
 */
#include "SortClickRule.h"

SortClickRule::Decision SortClickRule::decide(int rowCount, bool columnUnsortable, int column, int lastColumn,
                                              bool lastDescending)
{
    Decision decision;
    if (rowCount < 2 || columnUnsortable)
        return decision;
    decision.sort = true;
    decision.order = (column != lastColumn || lastDescending) ? Qt::AscendingOrder : Qt::DescendingOrder;
    return decision;
}
