#pragma once
// Internal: the sorted view of a grid's model, with the columns' default
// values for empty cells.
#include <QSortFilterProxyModel>

namespace Qtitan {

class GridTableView;

class GridProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit GridProxyModel(GridTableView* view);

    QVariant data(const QModelIndex& index, int role) const override;
    // What a cell of column shows for the source model's value of role: an
    // empty display or edit value becomes the column's default.
    QVariant withDefault(const QVariant& value, int column, int role) const;

private:
    GridTableView* m_view;
};

} // namespace Qtitan
