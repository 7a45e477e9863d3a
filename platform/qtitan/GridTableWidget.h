#pragma once
// Internal: the table widget that draws a table view's rows.
#include <QPoint>
#include <QTableView>

namespace Qtitan {

class GridTableView;

class GridTableWidget : public QTableView
{
    Q_OBJECT
public:
    GridTableWidget(GridTableView* view, QWidget* parent);

    using QTableView::edit;
    QStyleOptionViewItem cellOption() const { return viewOptions(); }
    bool isEditing() const { return state() == EditingState; }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<int> selectedModelRows() const;

    GridTableView* m_view;
    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_dragging = false;
    QList<int> m_dragRows;
};

} // namespace Qtitan
