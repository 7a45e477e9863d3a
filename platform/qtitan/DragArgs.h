#pragma once
#include "qtitangrid_global.h"

#include <QList>

namespace Qtitan {

// A row drag: the model rows dragged and, when it ends over a row, the
// model row under the drop point (-1 otherwise). A handler of the start may
// refuse the drag with setAccepted(false).
class QTITANGRID_EXPORT DragArgs
{
public:
    explicit DragArgs(const QList<int>& modelRows, int targetModelRow = -1)
        : m_modelRows(modelRows), m_targetModelRow(targetModelRow) {}

    QList<int> modelRows() const { return m_modelRows; }
    int targetModelRow() const { return m_targetModelRow; }
    bool isAccepted() const { return m_accepted; }
    void setAccepted(bool accepted) { m_accepted = accepted; }

private:
    QList<int> m_modelRows;
    int m_targetModelRow;
    bool m_accepted = true;
};

} // namespace Qtitan
