#pragma once
#include "qtitangrid_global.h"

namespace Qtitan {

// A row as a view shows it: its position in the view and the model row
// behind it. A row outside the view is invalid (both indexes -1).
class QTITANGRID_EXPORT GridRow
{
public:
    GridRow() = default;
    GridRow(int rowIndex, int modelRowIndex) : m_rowIndex(rowIndex), m_modelRowIndex(modelRowIndex) {}

    bool isValid() const { return m_rowIndex >= 0 && m_modelRowIndex >= 0; }
    int rowIndex() const { return m_rowIndex; }
    int modelRowIndex() const { return m_modelRowIndex; }

private:
    int m_rowIndex = -1;
    int m_modelRowIndex = -1;
};

} // namespace Qtitan
