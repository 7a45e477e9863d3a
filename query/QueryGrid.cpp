/*
 * Wraps a table grid and its model for pages that replace their rows as a whole. One column list
 * supplies both headers and value kinds, so the two stay aligned. A refill calls beginRefill, then
 * add for each row, then publish, which updates the view once at the end.
 */
#include "QueryGrid.h"

#include "CComDataModel.h"
#include "GridAccess.h"

#include <QCoreApplication>
#include <QLayout>

QueryGrid::QueryGrid(QWidget* owner, QLayout* layout, const QList<FundsShareRows::Column>& columns,
                     const char* context)
    : m_grid(new Qtitan::Grid(owner))
    , m_model(new ComDataModel(m_grid))
{
    // Without a layout the grid is merely a child of the owner, and placing it is left to the
    // caller.
    if (layout)
        layout->addWidget(m_grid);
    m_grid->setViewType(Qtitan::Grid::TableView);
    Qtitan::GridTableView* view = GetGridTableView(m_grid);
    view->options().setGroupsHeader(false);
    view->options().setAlternatingRowColors(false);
    QStringList headers;
    for (const QString& header : FundsShareRows::headers(columns))
        headers << QCoreApplication::translate(context, header.toUtf8().constData());
    m_model->setHeaderList(headers, Qt::Horizontal);
    QList<Qtitan::modelDataType> kinds;
    for (int kind : FundsShareRows::kinds(columns))
        kinds << static_cast<Qtitan::modelDataType>(kind);
    m_model->setDataType(kinds);
    view->setModel(m_model);
    view->bestFit(Qtitan::GridViewBase::FitHeader | Qtitan::GridViewBase::FitCells);
}

void QueryGrid::colourRowsBy(int column, const QColor& up, const QColor& down)
{
    m_model->setColorBase(column, up, up, down, true, {});
}

void QueryGrid::beginRefill()
{
    // Only the count is reset; the view is not updated until publish.
    m_model->m_rowCount = 0;
}

void QueryGrid::add(const QStringList& row)
{
    m_model->addDeqeue(row);
}

void QueryGrid::publish()
{
    m_model->updateGrid();
    GetGridTableView(m_grid)->bestFit(Qtitan::GridViewBase::FitHeader | Qtitan::GridViewBase::FitCells);
}

int QueryGrid::rows() const
{
    return m_model->rowCount();
}
