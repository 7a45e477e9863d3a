#include "GridTableView.h"
#include "CellButtonClickEventArgs.h"
#include "DragArgs.h"
#include "Grid.h"
#include "GridCellDelegate.h"
#include "GridEditorRepository.h"
#include "GridProxyModel.h"
#include "GridTableColumn.h"
#include "GridTableWidget.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

#include <algorithm>

namespace Qtitan {

namespace {

// Rows measured when fitting a column: the shown rows and an even spread of
// the others, never more than this many.
constexpr int kFitSampleRows = 120;

int activationFlag(int trigger)
{
    switch (trigger) {
    case QAbstractItemView::DoubleClicked:
        return GridEditor::ActivateByDblClick;
    case QAbstractItemView::SelectedClicked:
        return GridEditor::ActivateByClick;
    case QAbstractItemView::AnyKeyPressed:
        return GridEditor::ActivateByKeyPress;
    case QAbstractItemView::EditKeyPressed:
        return GridEditor::ActivateByEditPress;
    default:
        return 0;
    }
}

} // namespace

GridTableView::GridTableView(Grid* grid)
    : GridViewBase(grid), m_options(this)
{
    m_body = new QWidget(grid);
    auto* layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_groupPanel = new QLabel(tr("拖动列标题到此处，按该列分组"), m_body);
    m_groupPanel->setContentsMargins(6, 4, 6, 4);
    m_widget = new GridTableWidget(this, m_body);
    m_remarkLabel = new QLabel(m_body);
    // The lines name the account from the counter's texts; a narrow grid
    // wraps them rather than cutting them off.
    m_remarkLabel->setTextFormat(Qt::PlainText);
    m_remarkLabel->setWordWrap(true);
    m_remarkLabel->setContentsMargins(6, 2, 6, 2);
    m_remarkLabel->hide();
    layout->addWidget(m_groupPanel);
    layout->addWidget(m_widget, 1);
    layout->addWidget(m_remarkLabel);

    m_proxy = new GridProxyModel(this);
    m_delegate = new GridCellDelegate(this, this);
    m_widget->setItemDelegate(m_delegate);
    m_widget->setModel(m_proxy);
    m_widget->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_widget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_widget->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_widget->setWordWrap(false);
    QHeaderView* rows = m_widget->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(qMax(20, m_widget->fontMetrics().height() + 8));
    QHeaderView* columns = m_widget->horizontalHeader();
    columns->setHighlightSections(false);
    columns->setSectionResizeMode(QHeaderView::Interactive);

    connect(m_widget, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        emitCellSignal(index, false);
    });
    connect(m_widget, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        emitCellSignal(index, true);
    });
    connect(columns, &QHeaderView::sectionMoved, this, &GridTableView::onSectionMoved);
    applyOptions();
}

GridTableView::~GridTableView()
{
    // The rows' widget goes first, while the proxy and columns it reads exist.
    delete m_body;
}

void GridTableView::setModel(QAbstractItemModel* model, const QList<modelDataType>& kinds)
{
    m_kinds = kinds;
    m_proxy->setSourceModel(model);
    syncColumns();
    applyOptions();
}

QAbstractItemModel* GridTableView::model() const
{
    return m_proxy->sourceModel();
}

void GridTableView::syncColumns() const
{
    const int count = model() ? model()->columnCount() : 0;
    if (m_columns.size() == count)
        return;
    auto* self = const_cast<GridTableView*>(this);
    while (m_columns.size() > count)
        delete m_columns.takeLast();
    while (m_columns.size() < count)
        m_columns.append(new GridTableColumn(self, m_columns.size()));
    for (GridTableColumn* column : qAsConst(m_columns))
        connect(column, &GridColumnBase::changed, m_widget->viewport(), QOverload<>::of(&QWidget::update),
                Qt::UniqueConnection);
}

int GridTableView::getColumnCount() const
{
    syncColumns();
    return m_columns.size();
}

GridTableColumn* GridTableView::getColumn(int modelColumn) const
{
    syncColumns();
    return m_columns.value(modelColumn, nullptr);
}

GridTableColumn* GridTableView::columnByVisualIndex(int visualIndex) const
{
    return getColumn(m_widget->horizontalHeader()->logicalIndex(visualIndex));
}

int GridTableView::getRowCount() const
{
    return m_proxy->rowCount();
}

GridRow GridTableView::getRow(int rowIndex) const
{
    if (rowIndex < 0 || rowIndex >= m_proxy->rowCount())
        return GridRow();
    return GridRow(rowIndex, m_proxy->mapToSource(m_proxy->index(rowIndex, 0)).row());
}

QModelIndex GridTableView::mapToModel(const QModelIndex& viewIndex) const
{
    return m_proxy->mapToSource(viewIndex);
}

QModelIndex GridTableView::mapFromModel(const QModelIndex& modelIndex) const
{
    return m_proxy->mapFromSource(modelIndex);
}

QScrollBar* GridTableView::verticalScrollBar() const
{
    return m_widget->verticalScrollBar();
}

QScrollBar* GridTableView::horizontalScrollBar() const
{
    return m_widget->horizontalScrollBar();
}

QTableView* GridTableView::tableWidget() const
{
    return m_widget;
}

void GridTableView::setRemarkList(const QStringList& lines)
{
    m_remarks = lines;
    m_remarkLabel->setText(lines.join(QStringLiteral("    ")));
    m_remarkLabel->setVisible(!lines.isEmpty());
}

void GridTableView::deselectAll()
{
    m_widget->clearSelection();
}

void GridTableView::setCellFocus(const QModelIndex& modelIndex, Qt::KeyboardModifiers modifiers,
                                 FocusActivation activation)
{
    const QModelIndex viewIndex = mapFromModel(modelIndex);
    if (!viewIndex.isValid())
        return;
    const auto mode = (modifiers & Qt::ControlModifier) ? QItemSelectionModel::Toggle
                                                         : QItemSelectionModel::ClearAndSelect;
    m_widget->selectionModel()->setCurrentIndex(viewIndex, mode | QItemSelectionModel::Rows);
    m_widget->scrollTo(viewIndex);
    if (activation == ActivateEditor)
        m_widget->edit(viewIndex);
}

QModelIndex GridTableView::focusedModelIndex() const
{
    return mapToModel(m_widget->currentIndex());
}

void GridTableView::applyOptions()
{
    m_groupPanel->setVisible(m_options.groupsHeader());
    m_widget->setAlternatingRowColors(m_options.alternatingRowColors());
    m_widget->horizontalHeader()->setSectionsMovable(m_options.columnMovingEnabled());
    if (m_options.sortEnabled() == m_widget->isSortingEnabled())
        return;
    // Start unsorted: the rows keep the model's order until a header is clicked.
    m_widget->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_widget->setSortingEnabled(m_options.sortEnabled());
    if (!m_options.sortEnabled())
        m_proxy->sort(-1);
}

void GridTableView::emitCellSignal(const QModelIndex& viewIndex, bool dbl)
{
    const QModelIndex modelIndex = mapToModel(viewIndex);
    GridTableColumn* column = getColumn(viewIndex.column());
    CellClickEventArgs args(modelIndex, GridRow(viewIndex.row(), modelIndex.row()), column, Qt::LeftButton,
                            QApplication::keyboardModifiers());
    if (dbl) {
        emit cellDblClicked(&args);
        return;
    }
    // The handler may refill the model or rebuild the view: keep only what
    // survives that.
    const bool openOnClick = column && (column->editorRepository()->editorActivationPolicy() & GridEditor::ActivateByClick);
    const QPersistentModelIndex clicked(viewIndex);
    QPointer<GridTableView> self(this);
    emit cellClicked(&args);
    if (self && openOnClick && clicked.isValid() && !m_widget->isEditing())
        m_widget->edit(clicked);
}

void GridTableView::onSectionMoved(int logical, int oldVisual, int)
{
    if (m_applyingLayout)
        return;
    emit columnMoved(getColumn(logical), oldVisual);
}

bool GridTableView::editAllowed(const QModelIndex& viewIndex, int trigger) const
{
    const GridTableColumn* column = getColumn(viewIndex.column());
    if (!column)
        return false;
    return column->editorRepository()->editorActivationPolicy() & activationFlag(trigger);
}

void GridTableView::editorOpened(GridEditor* editor)
{
    emit editorCreated(editor);
}

void GridTableView::buttonHit(const QModelIndex& viewIndex, int buttonIndex)
{
    GridTableColumn* column = getColumn(viewIndex.column());
    if (!column)
        return;
    const QModelIndex modelIndex = mapToModel(viewIndex);
    CellButtonClickEventArgs args(modelIndex, GridRow(viewIndex.row(), modelIndex.row()), column, buttonIndex);
    emit column->buttonClicked(&args);
}

int GridTableView::sizeHintForCell(const QModelIndex& viewIndex, QHash<QString, int>* textWidths) const
{
    const GridTableColumn* column = m_columns.value(viewIndex.column(), nullptr);
    const bool plainText = column && column->buttonCount() == 0
                           && column->editorType() != GridEditor::DelegateAdapterEditor
                           && !viewIndex.data(Qt::DecorationRole).isValid();
    if (plainText) {
        // The text's width and the style's margins, without laying it out.
        const QString text = m_delegate->displayText(viewIndex.data(Qt::DisplayRole), m_widget->locale());
        // Shaping a text is what costs; columns repeat many of theirs.
        const auto known = textWidths ? textWidths->constFind(text) : QHash<QString, int>::const_iterator();
        if (textWidths && known != textWidths->constEnd())
            return known.value();
        const int margin = m_widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_widget) + 1;
        // The painter elides at the text's exact width: round it up, and the
        // grid line takes its pixel off the cell.
        const qreal advance = QFontMetricsF(m_widget->font()).horizontalAdvance(text);
        const int width = int(std::ceil(advance)) + 1 + 2 * margin + (m_widget->showGrid() ? 1 : 0);
        if (textWidths)
            textWidths->insert(text, width);
        return width;
    }
    QStyleOptionViewItem option = m_widget->cellOption();
    option.rect = QRect(0, 0, m_widget->columnWidth(viewIndex.column()), m_widget->rowHeight(viewIndex.row()));
    return m_delegate->sizeHint(option, viewIndex).width() + (m_widget->showGrid() ? 1 : 0);
}

void GridTableView::bestFit(int flags)
{
    for (int column = 0; column < getColumnCount(); ++column) {
        if (!m_widget->isColumnHidden(column))
            bestFitColumn(column, flags);
    }
}

void GridTableView::bestFitColumn(int modelColumn, int flags)
{
    if (modelColumn < 0 || modelColumn >= getColumnCount())
        return;
    const bool header = flags & (FitHeader | FitHeaderAndCells);
    const bool cells = flags & (FitCells | FitHeaderAndCells);
    QHeaderView* columns = m_widget->horizontalHeader();
    int width = header ? columns->sectionSizeHint(modelColumn) : 0;
    if (cells) {
        const int rows = m_proxy->rowCount();
        QVector<int> sample;
        const int top = qMax(0, m_widget->rowAt(0));
        const int shown = m_widget->viewport()->height() / qMax(1, m_widget->verticalHeader()->defaultSectionSize()) + 1;
        for (int r = top; r < rows && r < top + shown && sample.size() < kFitSampleRows / 2; ++r)
            sample.append(r);
        const int step = qMax(1, rows / (kFitSampleRows / 2));
        for (int r = 0; r < rows; r += step)
            sample.append(r);
        std::sort(sample.begin(), sample.end());
        sample.erase(std::unique(sample.begin(), sample.end()), sample.end());
        QHash<QString, int> textWidths;
        for (int r : qAsConst(sample))
            width = qMax(width, sizeHintForCell(m_proxy->index(r, modelColumn), &textWidths));
    }
    if (width > 0)
        columns->resizeSection(modelColumn, qMax(width, columns->minimumSectionSize()));
}

} // namespace Qtitan
