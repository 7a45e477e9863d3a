#include "GridTableWidget.h"
#include "DragArgs.h"
#include "GridTableView.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace Qtitan {

GridTableWidget::GridTableWidget(GridTableView* view, QWidget* parent)
    : QTableView(parent), m_view(view)
{
    m_fitted.setSingleShot(true);
    m_fitted.setInterval(0);
    connect(&m_fitted, &QTimer::timeout, this, &GridTableWidget::updateGeometries);
    // Widths go through columnWidthChanged, which hands the table what it
    // does not do itself.
    disconnect(horizontalHeader(), SIGNAL(sectionResized(int,int,int)), this, SLOT(columnResized(int,int,int)));
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &GridTableWidget::columnWidthChanged);
}

void GridTableWidget::fitColumnWidth(int column, int width)
{
    m_fitting = true;
    horizontalHeader()->resizeSection(column, width);
    m_fitting = false;
}

void GridTableWidget::columnWidthChanged(int column, int oldWidth, int newWidth)
{
    if (m_fitting && shiftColumns(column, oldWidth, newWidth))
        m_fitted.start();
    else
        columnResized(column, oldWidth, newWidth);
}

bool GridTableWidget::shiftColumns(int column, int oldWidth, int newWidth)
{
    // Scrolled sideways, the table moves its header with the widths; from
    // right to left the columns grow the other way. (The grid's cells span
    // no others.)
    const QScrollBar* across = horizontalScrollBar();
    if (across->maximum() != 0 || across->value() != 0 || isRightToLeft() || !viewport()->updatesEnabled())
        return false;
    const int left = columnViewportPosition(column);
    const int width = viewport()->width();
    const int height = viewport()->height();
    if (left >= width)
        return true;
    const int oldRight = left + oldWidth;
    if (oldRight < width)
        viewport()->scroll(newWidth - oldWidth, 0, QRect(oldRight, 0, width - oldRight, height));
    viewport()->update(QRect(left, 0, newWidth, height));
    return true;
}

void GridTableWidget::setModel(QAbstractItemModel* model)
{
    if (QAbstractItemModel* old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QTableView::setModel(model);
    reshaped();
    if (!model)
        return;
    connect(model, &QAbstractItemModel::rowsInserted, this, &GridTableWidget::rowsAdded);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &GridTableWidget::reshaped);
    connect(model, &QAbstractItemModel::rowsMoved, this, &GridTableWidget::reshaped);
    connect(model, &QAbstractItemModel::columnsInserted, this, &GridTableWidget::reshaped);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &GridTableWidget::reshaped);
    connect(model, &QAbstractItemModel::columnsMoved, this, &GridTableWidget::reshaped);
    connect(model, &QAbstractItemModel::layoutChanged, this, &GridTableWidget::reshaped);
    connect(model, &QAbstractItemModel::modelReset, this, &GridTableWidget::reshaped);
}

void GridTableWidget::rowsAdded(const QModelIndex& parent, int first, int last)
{
    const bool atEnd = !parent.isValid() && last == model()->rowCount() - 1;
    if (!atEnd || m_appendedFrom == -2)
        reshaped();
    else if (m_appendedFrom < 0 || first < m_appendedFrom)
        m_appendedFrom = first;
}

void GridTableWidget::doItemsLayout()
{
    const int first = m_appendedFrom;
    m_appendedFrom = -1;
    if (first < 0 || !viewport()->updatesEnabled()) {
        QTableView::doItemsLayout();
        return;
    }
    // The table's own layout paints the whole view again: its paint is
    // held while it runs, and only the added rows' part is painted.
    // (Scrolled to the end by items, the view aligns its last row with its
    // bottom: rows added then move the rows shown with the same value.)
    const QPoint scrolled(horizontalOffset(), verticalOffset());
    viewport()->setAttribute(Qt::WA_UpdatesDisabled, true);
    QTableView::doItemsLayout();
    viewport()->setAttribute(Qt::WA_UpdatesDisabled, false);
    if (scrolled != QPoint(horizontalOffset(), verticalOffset())) {
        viewport()->update();
        return;
    }
    const int top = rowViewportPosition(first);
    if (top < 0)
        viewport()->update();
    else if (top < viewport()->height())
        viewport()->update(QRect(0, top, viewport()->width(), viewport()->height() - top));
}

void GridTableWidget::paintEvent(QPaintEvent* event)
{
    // (From right to left the table places its lines otherwise.)
    if (!showGrid() || gridStyle() != Qt::SolidLine || isRightToLeft() || !model()) {
        QTableView::paintEvent(event);
        return;
    }
    // The table paints its cells with no pen for the lines; setting the
    // style asks for no paint while this one runs.
    QWidget* port = viewport();
    port->setAttribute(Qt::WA_UpdatesDisabled, true);
    setGridStyle(Qt::NoPen);
    QTableView::paintEvent(event);
    setGridStyle(Qt::SolidLine);
    port->setAttribute(Qt::WA_UpdatesDisabled, false);
    if (horizontalHeader()->count() == 0 || verticalHeader()->count() == 0)
        return;
    const QStyleOptionViewItem option = viewOptions();
    const QColor color = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    QPainter painter(port);
    for (const QRect& dirty : event->region())
        fillGridLines(painter, dirty, color);
}

// The lines the table draws in a dirty rectangle: under every row shown in
// it, and right of every column, as far as the rows and columns reach.
void GridTableWidget::fillGridLines(QPainter& painter, const QRect& dirty, const QColor& color) const
{
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* columns = horizontalHeader();
    QRect area = dirty;
    area.setBottom(qMin(area.bottom(), rows->length() - rows->offset() - 1));
    area.setRight(qMin(area.right(), columns->length() - columns->offset() - 1));
    if (!area.isValid())
        return;
    int left = columns->visualIndexAt(area.left());
    int right = columns->visualIndexAt(area.right());
    if (left == -1)
        left = 0;
    if (right == -1)
        right = columns->count() - 1;
    int bottom = rows->visualIndexAt(area.bottom());
    if (bottom == -1)
        bottom = rows->count() - 1;
    const int top = rows->visualIndexAt(area.top());
    if (top == -1 || top > bottom)
        return;
    while (bottom > 0 && rows->isSectionHidden(rows->logicalIndex(bottom)))
        --bottom;
    for (int visual = top; visual <= bottom; ++visual) {
        const int row = rows->logicalIndex(visual);
        if (!rows->isSectionHidden(row))
            painter.fillRect(QRect(area.left(), rowViewportPosition(row) + rowHeight(row) - 1, area.width(), 1), color);
    }
    for (int visual = left; visual <= right; ++visual) {
        const int column = columns->logicalIndex(visual);
        if (!columns->isSectionHidden(column))
            painter.fillRect(QRect(columnViewportPosition(column) + columnWidth(column) - 1, area.top(), 1, area.height()),
                             color);
    }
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
