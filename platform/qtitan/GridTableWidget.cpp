#include "GridTableWidget.h"
#include "DragArgs.h"
#include "GridTableView.h"

#include <QApplication>
#include <QMouseEvent>

namespace Qtitan {

GridTableWidget::GridTableWidget(GridTableView* view, QWidget* parent)
    : QTableView(parent), m_view(view)
{
}

bool GridTableWidget::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (trigger == AllEditTriggers || m_view->editAllowed(index, trigger))
        return QTableView::edit(index, trigger, event);
    // No editor for this trigger, but the cell's delegate still sees the
    // event (cell buttons, adapted delegates).
    if (!event || !index.isValid())
        return false;
    QStyleOptionViewItem option = viewOptions();
    option.rect = visualRect(index);
    if (index == currentIndex() && hasFocus())
        option.state |= QStyle::State_HasFocus;
    return itemDelegate(index)->editorEvent(event, model(), option, index);
}

QList<int> GridTableWidget::selectedModelRows() const
{
    QList<int> rows;
    const QModelIndexList selected = selectionModel()->selectedRows();
    for (const QModelIndex& index : selected)
        rows.append(m_view->mapToModel(index).row());
    return rows;
}

void GridTableWidget::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton && m_view->options().rowDragEnabled();
    m_pressPos = event->pos();
    QTableView::mousePressEvent(event);
}

void GridTableWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        return;
    if (m_pressed && (event->pos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        m_pressed = false;
        DragArgs args(selectedModelRows());
        emit m_view->startDragDrop(&args);
        if (args.isAccepted() && !args.modelRows().isEmpty()) {
            m_dragging = true;
            m_dragRows = args.modelRows();
            return;
        }
    }
    QTableView::mouseMoveEvent(event);
}

void GridTableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    if (!m_dragging) {
        QTableView::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    const QModelIndex target = indexAt(event->pos());
    DragArgs args(m_dragRows, target.isValid() ? m_view->mapToModel(target).row() : -1);
    m_dragRows.clear();
    emit m_view->endDragDrop(&args);
}

} // namespace Qtitan
