#pragma once
#include "GridRow.h"
#include "QtitanDef.h"

#include <QList>
#include <QObject>

class QAbstractItemModel;

namespace Qtitan {

class Grid;

// What every view of a grid offers: its model, row mapping and column fit.
class QTITANGRID_EXPORT GridViewBase : public QObject
{
    Q_OBJECT
public:
    // Flags of bestFit.
    enum BestFitFlag
    {
        FitHeader = 0x1,          // the header caption
        FitCells = 0x2,           // the cell contents (a bounded sample of rows)
        FitHeaderAndCells = 0x4   // both; the usual flag for fitting one column
    };

    explicit GridViewBase(Grid* grid);

    Grid* grid() const { return m_grid; }

    // The model the view shows, with the kind of each column (an empty list:
    // the kinds the model gives). The grid does not take ownership.
    virtual void setModel(QAbstractItemModel* model, const QList<modelDataType>& kinds = {}) = 0;
    virtual QAbstractItemModel* model() const = 0;
    QList<modelDataType> dataTypes() const { return m_kinds; }

    virtual void bestFit(int flags = FitHeader | FitCells) = 0;

    // Rows in the order the view shows them (after sorting).
    virtual int getRowCount() const = 0;
    virtual GridRow getRow(int rowIndex) const = 0;

protected:
    QList<modelDataType> m_kinds;

private:
    Grid* m_grid;
};

} // namespace Qtitan
