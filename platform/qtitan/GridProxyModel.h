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
    // Rows follow their data only while they are sorted: unsorted, a change
    // of the rows' data leaves their order as it is without looking at them.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // What a cell of column shows for the source model's value of role: an
    // empty display or edit value becomes the column's default.
    QVariant withDefault(const QVariant& value, int column, int role) const;
    // While set, the text colour reads as empty: the cell delegate has put
    // the cell's colour into the cell's palette already.
    void setForegroundTaken(bool taken) { m_foregroundTaken = taken; }

private:
    GridTableView* m_view;
    bool m_foregroundTaken = false;
};

} // namespace Qtitan
