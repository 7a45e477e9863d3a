/*
 * Each setter stores its switch before it calls applyOptions, so the new value is already in place
 * when the view applies its options; setting an unchanged value applies them again.
 */
#include "GridTableViewOptions.h"
#include "GridTableView.h"

namespace Qtitan {

void GridTableViewOptions::setGroupsHeader(bool on)
{
    m_groupsHeader = on;
    m_view->applyOptions();
}

void GridTableViewOptions::setAlternatingRowColors(bool on)
{
    m_alternatingRowColors = on;
    m_view->applyOptions();
}

void GridTableViewOptions::setSortEnabled(bool on)
{
    m_sortEnabled = on;
    m_view->applyOptions();
}

void GridTableViewOptions::setColumnMovingEnabled(bool on)
{
    m_columnMoving = on;
    m_view->applyOptions();
}

} // namespace Qtitan
