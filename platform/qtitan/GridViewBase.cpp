/*
 * Ties a view to its grid as QObject child, so the grid deletes it.
 */
#include "GridViewBase.h"
#include "Grid.h"

namespace Qtitan {

GridViewBase::GridViewBase(Grid* grid)
    : QObject(grid), m_grid(grid)
{
}

} // namespace Qtitan
