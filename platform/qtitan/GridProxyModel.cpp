#include "GridProxyModel.h"
#include "GridEditorRepository.h"
#include "GridTableColumn.h"
#include "GridTableView.h"

namespace Qtitan {

GridProxyModel::GridProxyModel(GridTableView* view)
    : QSortFilterProxyModel(view), m_view(view)
{
    setDynamicSortFilter(false);
    // A model may rewrite the rows it keeps while it announces only the
    // removal of the others; the sorted order is then rebuilt.
    connect(this, &QSortFilterProxyModel::sourceModelChanged, this, [this] {
        if (sourceModel())
            connect(sourceModel(), &QAbstractItemModel::rowsRemoved, this, [this] {
                if (sortColumn() >= 0)
                    invalidate();
            });
    });
}

void GridProxyModel::sort(int column, Qt::SortOrder order)
{
    setDynamicSortFilter(column >= 0);
    QSortFilterProxyModel::sort(column, order);
}

QVariant GridProxyModel::data(const QModelIndex& index, int role) const
{
    // Check boxes come from a column's check editor only, never from the
    // model's check-state role.
    if (role == Qt::CheckStateRole || (role == Qt::ForegroundRole && m_foregroundTaken))
        return QVariant();
    return withDefault(QSortFilterProxyModel::data(index, role), index.column(), role);
}

QVariant GridProxyModel::withDefault(const QVariant& value, int modelColumn, int role) const
{
    if (value.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return value;
    const GridTableColumn* column = m_view->getColumn(modelColumn);
    if (!column)
        return value;
    const GridEditorRepository* repository = column->editorRepository();
    if (repository->hasDefaultValue(role))
        return repository->defaultValue(role);
    return repository->defaultValue(Qt::EditRole);
}

} // namespace Qtitan
