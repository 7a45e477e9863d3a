#pragma once
#include "GridColumnBase.h"

namespace Qtitan {

class GridTableView;

// A column of a table view: position, width, visibility, elision and fit.
class QTITANGRID_EXPORT GridTableColumn : public GridColumnBase
{
    Q_OBJECT
public:
    GridTableColumn(GridTableView* view, int modelColumn);

    GridTableView* tableView() const;

    int visualIndex() const;
    void setVisualIndex(int visualIndex);
    bool isVisible() const;
    void setVisible(bool visible);
    int width() const;
    void setWidth(int width);

    void setTextElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode textElideMode() const { return m_elideMode; }

    // GridViewBase::BestFitFlag values.
    void bestFit(int flags = 0x3);

private:
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
};

} // namespace Qtitan
