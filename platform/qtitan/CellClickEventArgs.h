#pragma once
#include "GridRow.h"

#include <QModelIndex>

namespace Qtitan {

class GridColumnBase;

// A click on a cell: the cell's index in the grid's model (not the view's
// sorted order), its row and column, and the mouse button and modifiers.
class QTITANGRID_EXPORT CellClickEventArgs
{
public:
    CellClickEventArgs(const QModelIndex& modelIndex, const GridRow& row, GridColumnBase* column,
                       Qt::MouseButton button = Qt::LeftButton,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier)
        : m_modelIndex(modelIndex), m_row(row), m_column(column), m_button(button), m_modifiers(modifiers) {}
    virtual ~CellClickEventArgs() = default;

    QModelIndex modelIndex() const { return m_modelIndex; }
    GridRow row() const { return m_row; }
    GridColumnBase* column() const { return m_column; }
    Qt::MouseButton button() const { return m_button; }
    Qt::KeyboardModifiers modifiers() const { return m_modifiers; }

private:
    QModelIndex m_modelIndex;
    GridRow m_row;
    GridColumnBase* m_column;
    Qt::MouseButton m_button;
    Qt::KeyboardModifiers m_modifiers;
};

} // namespace Qtitan
