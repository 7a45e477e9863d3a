#pragma once
// Internal: the table widget that draws a table view's rows.
#include <QPoint>
#include <QTableView>
#include <QTimer>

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
    void setModel(QAbstractItemModel* model) override;
    // Rows added after the last ones leave the rows shown as they were:
    // only the added rows' part of the view is painted again.
    void doItemsLayout() override;
    // Gives a column a width (a fit); the columns after it keep their
    // pixels, moved along, where the view does not scroll sideways.
    void fitColumnWidth(int column, int width);

protected:
    // The table draws its grid lines a pixel at a time; the same lines are
    // filled here as rectangles.
    void paintEvent(QPaintEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<int> selectedModelRows() const;
    void rowsAdded(const QModelIndex& parent, int first, int last);
    // The model changed otherwise than by rows added at the end.
    void reshaped() { m_appendedFrom = -2; }
    void columnWidthChanged(int column, int oldWidth, int newWidth);
    // Moves the painted columns after a fitted one instead of painting them.
    bool shiftColumns(int column, int oldWidth, int newWidth);
    void fillGridLines(QPainter& painter, const QRect& dirty, const QColor& color) const;

    GridTableView* m_view;
    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_dragging = false;
    QList<int> m_dragRows;
    // Since the last layout of the items: the first of the rows added at
    // the end (-1 none), or -2 for another change of the model's shape.
    int m_appendedFrom = -1;
    bool m_fitting = false;
    // The scroll bars and editors follow a run of fitted widths once.
    QTimer m_fitted;
};

} // namespace Qtitan
