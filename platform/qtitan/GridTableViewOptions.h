#pragma once
#include "qtitangrid_global.h"

namespace Qtitan {

class GridTableView;

// The switches of a table view. Every switch is on at first except row
// dragging.
class QTITANGRID_EXPORT GridTableViewOptions
{
public:
    explicit GridTableViewOptions(GridTableView* view) : m_view(view) {}

    // The panel above the columns into which a header can be dragged.
    void setGroupsHeader(bool on);
    bool groupsHeader() const { return m_groupsHeader; }
    void setAlternatingRowColors(bool on);
    bool alternatingRowColors() const { return m_alternatingRowColors; }
    // Sorting by a click on a column header.
    void setSortEnabled(bool on);
    bool sortEnabled() const { return m_sortEnabled; }
    // Moving columns by dragging their headers.
    void setColumnMovingEnabled(bool on);
    bool columnMovingEnabled() const { return m_columnMoving; }
    // Dragging rows (startDragDrop / endDragDrop of the view).
    void setRowDragEnabled(bool on) { m_rowDrag = on; }
    bool rowDragEnabled() const { return m_rowDrag; }

private:
    GridTableView* m_view;
    bool m_groupsHeader = true;
    bool m_alternatingRowColors = true;
    bool m_sortEnabled = true;
    bool m_columnMoving = true;
    bool m_rowDrag = false;
};

} // namespace Qtitan
