#pragma once
// One data grid of the orders screens: a table-view grid over a ComDataModel
// with the screens' options, row colours and check column, filled page by
// page from counter answers, and the rows the cancel procedure reads.
#include "lumotrade_global.h"

#include "CancelChoice.h"
#include "OrderRows.h"

#include <QObject>
#include <QStringList>
#include <QVector>

#include <functional>

class ComDataModel;
class QLayout;
class QModelIndex;
class QScrollBar;
namespace NuqTrade { class IResponse; }
namespace Qtitan { class Grid; class GridTableView; class CellClickEventArgs; }

class LUMO_EXPORT OrderGrid
{
public:
    // Model columns the cancel procedure reads from a row.
    struct CancelColumns
    {
        int check;
        int ordersno;
        int bsText;
        int orderdate;
    };
    // The answer row's cells.
    using RowBuilder = std::function<QStringList(const OrderRows::Field& field)>;

    // A grid parented to parent (null: adopted by the layout), added to layout.
    OrderGrid(QWidget* parent, QLayout* layout, const QStringList& headers, const QList<int>& kinds,
              int colourColumn);

    Qtitan::Grid* grid() const { return m_grid; }
    Qtitan::GridTableView* view() const { return m_view; }
    ComDataModel* model() const { return m_model; }
    QScrollBar* verticalScrollBar() const;

    // Column 0 drawn as check boxes, with this default value.
    void addCheckColumn(int defaultValue);
    void setColumnVisible(int column, bool visible);
    void fit();

    // Appends every row of the answer; a first page first rewinds the model
    // so the new rows replace the old ones. Calls onRow with each answer row
    // index after its cells are stored. Publishes once and fits.
    void addPage(const NuqTrade::IResponse* response, bool firstPage, const RowBuilder& build,
                 const std::function<void(const OrderRows::Field& field)>& onRow = {});
    // Publishes the rows as they are, fits, and clears the selection.
    void publish();
    void clear();

    QString cell(int modelRow, int column) const;
    int checkValue(int modelRow) const;
    int rowCount() const;
    // The model rows in the order the view presents them.
    QVector<int> presentedRows() const;
    QVector<int> allRows() const;
    QVector<CancelChoice::Row> cancelRows(const QVector<int>& modelRows, const CancelColumns& columns) const;

    // A click on a check cell: 0 becomes 1, 1 or more 0, -1 stays.
    void toggleCheck(const QModelIndex& index);
    void setCheck(int modelRow, int value);
    // The "poststr" of an answer row, local 8-bit.
    static QByteArray poststrOf(const NuqTrade::IResponse* response, int row);
    // The cursor of the next page: the "poststr" of row 199 of a full page.
    static QByteArray nextCursor(const NuqTrade::IResponse* response);
    // The answer row's field reader.
    static OrderRows::Field fieldsOf(const NuqTrade::IResponse* response, int row);

private:
    Qtitan::Grid* m_grid;
    Qtitan::GridTableView* m_view;
    ComDataModel* m_model;
    bool m_checkColumn = false;   // column 0 holds check boxes, sized when it was made
};
