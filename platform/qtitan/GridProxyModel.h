#pragma once
// Internal: the sorted view of a grid's model, with the columns' default
// values for empty cells.
#include <QSortFilterProxyModel>
#include <QVariant>

namespace Qtitan {

class GridTableView;

class GridProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit GridProxyModel(GridTableView* view);

    QVariant data(const QModelIndex& index, int role) const override;
    // Captions come from the display text; a size, font, icon or colour of
    // another type (a model that answers every role with its caption) is
    // ignored, so the header keeps its height.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    GridTableView* m_view;
};

} // namespace Qtitan
