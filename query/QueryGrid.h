#pragma once
// The data grid of the funds-and-shares page and its table dialogs: a table
// view without group panel and alternating colours over a ComDataModel with
// the headers and value kinds of one column table, filled a page at a time.
#include "lumotrade_global.h"

#include "FundsShareRows.h"

#include <QColor>
#include <QStringList>

class ComDataModel;
class QLayout;
class QWidget;
namespace Qtitan { class Grid; }

class LUMO_EXPORT QueryGrid
{
public:
    // The grid becomes a child of owner, placed in layout; the model a child
    // of the grid. Headers are translated in context.
    QueryGrid(QWidget* owner, QLayout* layout, const QList<FundsShareRows::Column>& columns, const char* context);

    // Rows whose text in column is above 0 in up, below 0 in down, the whole row.
    void colourRowsBy(int column, const QColor& up, const QColor& down);

    // A load's first page replaces the rows shown; later pages append.
    void beginRefill();
    void add(const QStringList& row);
    // Shows what was added and fits the columns.
    void publish();

    int rows() const;
    Qtitan::Grid* grid() const { return m_grid; }
    ComDataModel* model() const { return m_model; }

private:
    Qtitan::Grid* m_grid;
    ComDataModel* m_model;
};
