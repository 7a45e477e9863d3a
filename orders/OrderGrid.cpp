/*
 * Fills a Qtitan table view from counter answers through a ComDataModel and reads the model back
 * as the rows a cancel works on. addPage turns each answer row into cell texts through a field
 * reader and stores them, then publish updates the grid once, fits the columns and drops the
 * selection. presentedRows follows the view's order and allRows the model's, but both return model
 * row indexes, which is what cell, checkValue, setCheck and cancelRows take. nextCursor decides
 * from the size of an answer whether there is a further page to ask for.
 */
#include "OrderGrid.h"

#include "CComDataModel.h"
#include "GridAccess.h"
#include "LocalText.h"
#include "PagedChain.h"
#include "checkDelegete.h"

#include <NuqTrade.h>

#include <QLayout>
#include <QScrollBar>
#include <QTableView>

namespace {

QList<Qtitan::modelDataType> kindsOf(const QList<int>& kinds)
{
    QList<Qtitan::modelDataType> list;
    for (int kind : kinds)
        list << static_cast<Qtitan::modelDataType>(kind);
    return list;
}

} // namespace

OrderGrid::OrderGrid(QWidget* parent, QLayout* layout, const QStringList& headers, const QList<int>& kinds,
                     int colourColumn)
    : m_grid(new Qtitan::Grid(parent))
{
    if (layout)
        layout->addWidget(m_grid);
    m_model = new ComDataModel(m_grid);
    // The view is fetched and its options are set only after the grid has been switched to the
    // table view type.
    m_grid->setViewType(Qtitan::Grid::TableView);
    m_view = GetGridTableView(m_grid);
    m_view->options().setGroupsHeader(false);
    m_view->options().setAlternatingRowColors(false);
    m_model->setHeaderList(headers, Qt::Horizontal);
    m_model->setDataType(kindsOf(kinds));
    const QColor up(QStringLiteral("#FF2A48"));
    m_model->setColorBase(colourColumn, up, up, QColor(QStringLiteral("#4A90E2")), true, {});
    m_view->setModel(m_model, kindsOf(kinds));
    fit();
}

QScrollBar* OrderGrid::verticalScrollBar() const
{
    return m_view->verticalScrollBar();
}

// Either early return leaves m_checkColumn false, so fit goes on sizing column 0 like the others.
void OrderGrid::addCheckColumn(int defaultValue)
{
    Qtitan::GridTableColumn* column = m_view->getColumn(0);
    if (!column)
        return;
    column->setEditorType(Qtitan::GridEditor::DelegateAdapterEditor);
    // The editor type set above decides which repository the column holds, so this cast has to
    // come after it.
    auto* repository = qobject_cast<Qtitan::GridDelegateAdapterEditorRepository*>(column->editorRepository());
    if (!repository)
        return;
    repository->setDelegate(new CheckDelegate(repository));
    repository->setDefaultValue(defaultValue, Qt::EditRole);
    // Its header is wider than any of its boxes: it keeps this width.
    m_view->bestFitColumn(0, Qtitan::GridViewBase::FitHeader | Qtitan::GridViewBase::FitCells);
    m_checkColumn = true;
}

void OrderGrid::setColumnVisible(int column, bool visible)
{
    if (Qtitan::GridTableColumn* c = m_view->getColumn(column))
        c->setVisible(visible);
}

// Once the check column is made, the loop starts at 1 and column 0 keeps its width: of 14 columns,
// 1 to 13 are fitted, less the hidden ones.
void OrderGrid::fit()
{
    QVector<int> columns;
    for (int c = m_checkColumn ? 1 : 0; c < m_view->getColumnCount(); ++c) {
        if (!m_view->tableWidget()->isColumnHidden(c))
            columns.append(c);
    }
    m_view->bestFitColumns(columns, Qtitan::GridViewBase::FitHeader | Qtitan::GridViewBase::FitCells);
}

// The reader holds the response pointer, not a copy of the row, so it may be called only while the
// response is alive.
OrderRows::Field OrderGrid::fieldsOf(const NuqTrade::IResponse* response, int row)
{
    return [response, row](const char* name) { return LocalText::of(response->GetValue(row, name)); };
}

void OrderGrid::addPage(const NuqTrade::IResponse* response, bool firstPage, const RowBuilder& build,
                        const std::function<void(const OrderRows::Field& field)>& onRow)
{
    // Only the count is reset here. The grid is updated in publish, which an empty first page
    // reaches too, so old rows do not stay on show.
    if (firstPage)
        m_model->m_rowCount = 0;
    const int rows = response->GetRowCount();
    for (int row = 0; row < rows; ++row) {
        const OrderRows::Field field = fieldsOf(response, row);
        m_model->addDeqeue(build(field));
        // onRow gets the same field reader that build used, so it can pick up fields that have no
        // column.
        if (onRow)
            onRow(field);
    }
    publish();
}

void OrderGrid::publish()
{
    m_model->updateGrid();
    fit();
    m_view->deselectAll();
}

void OrderGrid::clear()
{
    m_model->m_rowCount = 0;
    m_model->updateGrid();
}

QString OrderGrid::cell(int modelRow, int column) const
{
    return m_model->getData(modelRow, column);
}

// Text that is not a number gives -1, so an empty cell is not mistaken for an unchecked one.
int OrderGrid::checkValue(int modelRow) const
{
    bool ok = false;
    const int value = cell(modelRow, 0).toInt(&ok);
    return ok ? value : -1;
}

int OrderGrid::rowCount() const
{
    return m_model->rowCount();
}

// View row i need not be model row i: model rows shown in the order 2, 0, 1 come back as {2, 0,
// 1}. Invalid view rows are left out, so the result can be shorter than the view's row count.
QVector<int> OrderGrid::presentedRows() const
{
    QVector<int> rows;
    const int count = m_view->getRowCount();
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const Qtitan::GridRow row = m_view->getRow(i);
        if (row.isValid())
            rows.append(row.modelRowIndex());
    }
    return rows;
}

QVector<int> OrderGrid::allRows() const
{
    QVector<int> rows;
    for (int i = 0; i < rowCount(); ++i)
        rows.append(i);
    return rows;
}

QVector<CancelChoice::Row> OrderGrid::cancelRows(const QVector<int>& modelRows, const CancelColumns& columns) const
{
    QVector<CancelChoice::Row> rows;
    rows.reserve(modelRows.size());
    for (int r : modelRows) {
        CancelChoice::Row row;
        bool ok = false;
        row.check = cell(r, columns.check).toInt(&ok);
        // A failed toInt returns 0, which would read as unchecked, so the failure is turned into
        // -1.
        if (!ok)
            row.check = -1;
        row.ordersno = cell(r, columns.ordersno);
        row.bsText = cell(r, columns.bsText);
        row.orderdate = cell(r, columns.orderdate);
        rows.append(row);
    }
    return rows;
}

// The index must belong to the model, not the view, since its row goes straight to setCheck.
void OrderGrid::toggleCheck(const QModelIndex& index)
{
    if (!index.isValid() || index.column() != 0)
        return;
    const int value = m_model->data(m_model->index(index.row(), 0), Qt::DisplayRole).toInt();
    if (value < 0)
        return;
    setCheck(index.row(), value == 0 ? 1 : 0);
}

void OrderGrid::setCheck(int modelRow, int value)
{
    m_model->setData(m_model->index(modelRow, 0), QString::number(value), Qt::EditRole);
}

// The bytes are taken raw, without LocalText, so the cursor can be sent back unchanged. A null
// value gives an empty array.
QByteArray OrderGrid::poststrOf(const NuqTrade::IResponse* response, int row)
{
    const char* value = response->GetValue(row, "poststr");
    return value ? QByteArray(value) : QByteArray();
}

// With a page of 200, an answer of 199 rows gives an empty cursor and one of 200 gives the
// "poststr" of row 199, even if no rows follow it.
QByteArray OrderGrid::nextCursor(const NuqTrade::IResponse* response)
{
    if (response->GetRowCount() < PagedChain::PageSize)
        return QByteArray();
    return poststrOf(response, PagedChain::PageSize - 1);
}
