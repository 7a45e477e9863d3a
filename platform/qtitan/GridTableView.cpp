/*
 * Shows a model through a sorting proxy in a table widget, with a group panel above the rows and a
 * remark label below them. Sorting moves rows but leaves column numbers alone, so clicks, button
 * hits and focus changes map their row between view and model while a column number serves for
 * both. Column objects are created and deleted on demand to match the model's column count.
 * Fitting a column runs from a sample of rows to measured widths, which are cached and checked for
 * staleness before each column is fitted.
 */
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
// The measured texts kept for the next fits; beyond this many the cache
// starts afresh.
constexpr int kMaxKeptAdvances = 50000;

// Translates a QAbstractItemView edit trigger into the matching editor activation flag. A trigger
// without a case gives 0, which shares no bit with any policy, so editAllowed refuses it.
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
    // Every trigger is enabled on the widget because the choice belongs to each column:
    // editAllowed compares the trigger with the column's own policy.
    m_widget->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_widget->setWordWrap(false);
    QHeaderView* rows = m_widget->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have one fixed height, the font's height plus 8 but at least 20: a 17 pixel font gives
    // 25, a 10 pixel font gives 20. fitSample relies on it to work out how many rows are on
    // screen.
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
    m_header = columns;
    // A new style sheet can leave the header's style object and font as they were, which
    // checkFitCaches would not notice; eventFilter catches the change instead.
    columns->installEventFilter(this);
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
    // The proxy needs the new model before syncColumns runs, because the column count is read from
    // the proxy's source. A null model counts as 0 columns and removes all column objects.
    m_proxy->setSourceModel(model);
    syncColumns();
    applyOptions();
}

QAbstractItemModel* GridTableView::model() const
{
    return m_proxy->sourceModel();
}

// Brings the column objects in line with the model's column count. It is const because the getters
// call it, so a model that gains or loses columns is noticed at the next lookup. Changes happen at
// the end of the list: going from 5 columns to 3 deletes columns 4 and 3, while 0 to 2 keep their
// objects and settings. A pointer to a deleted column must not be used afterwards.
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
    // The loop also visits columns that were there before; UniqueConnection keeps them from being
    // connected a second time.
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
    // logicalIndex gives -1 for a position outside the header, and getColumn turns that into null.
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
    // If the model has rows but no columns, there is no index at column 0; the mapping then gives
    // model row -1 and the GridRow is invalid.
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
    // The lines are joined into one text with four spaces between them. An empty list hides the
    // label, so it takes no room in the layout.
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
    // The caller passes a source model index; one that has no place in the view maps to an invalid
    // index and leaves focus and selection untouched.
    const QModelIndex viewIndex = mapFromModel(modelIndex);
    if (!viewIndex.isValid())
        return;
    // With Ctrl the row's selection is toggled, so a row that was already selected is deselected
    // even though its cell becomes the current one. Without Ctrl the row replaces the whole
    // selection.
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

// Copies the options to the widgets and can be called repeatedly. The sorting part runs only when
// the sort option differs from the widget's state, so other calls leave the user's chosen sort
// column in place.
void GridTableView::applyOptions()
{
    m_groupPanel->setVisible(m_options.groupsHeader());
    m_widget->setAlternatingRowColors(m_options.alternatingRowColors());
    m_widget->horizontalHeader()->setSectionsMovable(m_options.columnMovingEnabled());
    if (m_options.sortEnabled() == m_widget->isSortingEnabled())
        return;
    // Start unsorted: the rows keep the model's order until a header is clicked.
    m_widget->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting makes Qt sort at once by the header's indicator, which is why the indicator
    // is cleared first.
    m_widget->setSortingEnabled(m_options.sortEnabled());
    // Disabling sorting on the widget does not undo the sort. Column -1 puts the proxy back into
    // the source order and also turns off its dynamic sorting.
    if (!m_options.sortEnabled())
        m_proxy->sort(-1);
}

// Reports a click or double click with model coordinates, then opens the editor after a single
// click if the column's policy asks for it. The arguments live on the stack, so a handler must not
// keep their address.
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
    // The handler may have deleted the view, which clears self, or removed the clicked row, which
    // invalidates the persistent index. self is tested first because m_widget may be read only
    // while the view exists. An edit already under way is left alone.
    if (self && openOnClick && clicked.isValid() && !m_widget->isEditing())
        m_widget->edit(clicked);
}

void GridTableView::onSectionMoved(int logical, int oldVisual, int)
{
    if (m_applyingLayout)
        return;
    // The header has finished the move by now, so a handler gets the old position here and can
    // read the new one from the column's visualIndex().
    emit columnMoved(getColumn(logical), oldVisual);
}

bool GridTableView::editAllowed(const QModelIndex& viewIndex, int trigger) const
{
    const GridTableColumn* column = getColumn(viewIndex.column());
    if (!column)
        return false;
    // The edit is allowed when the column's policy contains the flag for this trigger.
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
    // Emitted on the column object, not on the view, so handlers connect to the column whose
    // buttons they serve.
    emit column->buttonClicked(&args);
}

void GridTableView::checkFitCaches() const
{
    QStyle* style = m_widget->style();
    // The limit counts the three caches together: 30000 texts, 15000 doubles and 5001 integers
    // make 50001, and all three are emptied.
    if (m_advanceStyle != style || m_advanceFont != m_widget->font()
        || m_textAdvances.size() + m_doubleAdvances.size() + m_integerAdvances.size() > kMaxKeptAdvances) {
        m_textAdvances.clear();
        m_doubleAdvances.clear();
        m_integerAdvances.clear();
        m_advanceStyle = style;
        m_advanceFont = m_widget->font();
    }
    const QHeaderView* header = m_widget->horizontalHeader();
    // The sort indicator takes room in a header's size hint, and the hint is clamped to the
    // section bounds, so cached hints are outdated once one of these changes.
    const int bounds[3] = {header->isSortIndicatorShown() ? 1 : 0, header->minimumSectionSize(),
                           header->maximumSectionSize()};
    if (m_hintStyle != header->style() || m_hintFont != header->font() || !std::equal(bounds, bounds + 3, m_hintBounds)
        || m_headerHints.size() > kMaxKeptAdvances) {
        m_headerHints.clear();
        m_hintStyle = header->style();
        m_hintFont = header->font();
        std::copy(bounds, bounds + 3, m_hintBounds);
    }
}

bool GridTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header && (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange))
        m_headerHints.clear();
    // The event is passed on, so the header still handles its own style or font change.
    return GridViewBase::eventFilter(watched, event);
}

int GridTableView::headerWidth(int modelColumn) const
{
    QHeaderView* header = m_widget->horizontalHeader();
    const QAbstractItemModel* shown = header->model();
    // A caption alone, with no size, font or icon of its own, asks for the
    // same width in every column.
    const bool caption = !header->isSectionHidden(modelColumn)
                         && !shown->headerData(modelColumn, Qt::Horizontal, Qt::SizeHintRole).isValid()
                         && !shown->headerData(modelColumn, Qt::Horizontal, Qt::FontRole).isValid()
                         && !shown->headerData(modelColumn, Qt::Horizontal, Qt::DecorationRole).isValid();
    // Such a column is measured on its own and not cached by caption. A hidden section reports 0,
    // and caching that would give 0 to a visible column with the same caption.
    if (!caption)
        return header->sectionSizeHint(modelColumn);
    const QString text = shown->headerData(modelColumn, Qt::Horizontal, Qt::DisplayRole).toString();
    auto known = m_headerHints.constFind(text);
    if (known == m_headerHints.constEnd())
        known = m_headerHints.insert(text, header->sectionSizeHint(modelColumn));
    return known.value();
}

int GridTableView::plainTextExtra() const
{
    // The painter elides at the text's exact width, rounded up by textWidth:
    // one pixel more; the style's margins; the grid line takes its pixel off.
    const int margin = m_widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_widget) + 1;
    // With a style margin of 2, margin is 3 and the result is 1 + 6 + 1 = 8 pixels when the grid
    // is shown, 7 when it is not.
    return 1 + 2 * margin + (m_widget->showGrid() ? 1 : 0);
}

int GridTableView::textWidth(const QString& text) const
{
    // Shaping a text is what costs; columns repeat many of theirs.
    auto known = m_textAdvances.constFind(text);
    if (known == m_textAdvances.constEnd()) {
        const qreal advance = QFontMetricsF(m_widget->font()).horizontalAdvance(text);
        // Rounded up so that a text of 41.2 pixels gets 42 and is not cut short.
        known = m_textAdvances.insert(text, int(std::ceil(advance)));
    }
    return known.value();
}

// Numbers have caches of their own in front of textWidth: a number seen before skips the
// formatting as well as the measuring. Values are widened before the lookup, so 7 stored as an int
// or as a long long finds the same entry.
int GridTableView::valueWidth(const QVariant& value, const QLocale& locale) const
{
    switch (value.userType()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const quint64 bits = GridCellDelegate::numberKey(value.toDouble());
        auto known = m_doubleAdvances.constFind(bits);
        if (known == m_doubleAdvances.constEnd())
            known = m_doubleAdvances.insert(bits, textWidth(m_delegate->displayText(value, locale)));
        return known.value();
    }
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const qint64 number = value.toLongLong();
        auto known = m_integerAdvances.constFind(number);
        if (known == m_integerAdvances.constEnd())
            known = m_integerAdvances.insert(number, textWidth(m_delegate->displayText(value, locale)));
        return known.value();
    }
    default:
        // Strings, dates and other types are formatted each time; only the measuring of the
        // resulting text is saved.
        return textWidth(m_delegate->displayText(value, locale));
    }
}

int GridTableView::cellsWidth(int modelColumn, const QVector<SampleRow>& sample) const
{
    const GridTableColumn* column = getColumn(modelColumn);
    // Buttons or a delegate adapter editor can make a cell need more than its text, so these
    // columns are measured by the delegate. A decorated cell in a plain column takes that slower
    // path too.
    const bool plainColumn = column && column->buttonCount() == 0
                             && column->editorType() != GridEditor::DelegateAdapterEditor;
    const int textExtra = plainTextExtra();
    const QLocale locale = m_widget->locale();
    const QAbstractItemModel* source = model();
    int width = 0;
    for (const SampleRow& row : sample) {
        const QModelIndex cell = source->index(row.model, modelColumn);
        if (plainColumn && !cell.data(Qt::DecorationRole).isValid()) {
            // The text's width and the style's margins, without laying it out.
            const QVariant value = m_proxy->withDefault(cell.data(Qt::DisplayRole), modelColumn, Qt::DisplayRole);
            width = qMax(width, valueWidth(value, locale) + textExtra);
            continue;
        }
        // The delegate works on view indexes, so this path uses the row's place in the view, not
        // its model row.
        const QModelIndex viewIndex = m_proxy->index(row.view, modelColumn);
        QStyleOptionViewItem option = m_widget->cellOption();
        option.rect = QRect(0, 0, m_widget->columnWidth(modelColumn), m_widget->rowHeight(row.view));
        width = qMax(width, m_delegate->sizeHint(option, viewIndex).width() + (m_widget->showGrid() ? 1 : 0));
    }
    return width;
}

QVector<GridTableView::SampleRow> GridTableView::fitSample() const
{
    const int rows = m_proxy->rowCount();
    QVector<int> viewRows;
    // rowAt gives -1 when there is no row at the top, as in an empty view; the sample then starts
    // at 0.
    const int top = qMax(0, m_widget->rowAt(0));
    // The extra row covers one partly visible at the bottom: a 400 pixel viewport with 25 pixel
    // rows gives 16 + 1 = 17.
    const int shown = m_widget->viewport()->height() / qMax(1, m_widget->verticalHeader()->defaultSectionSize()) + 1;
    for (int r = top; r < rows && r < top + shown && viewRows.size() < kFitSampleRows / 2; ++r)
        viewRows.append(r);
    // 600 rows give a step of 10 and the rows 0, 10, up to 590. Below 120 rows the step is 1 and
    // every row is measured.
    const int step = qMax(1, rows / (kFitSampleRows / 2));
    for (int r = 0; r < rows; r += step)
        viewRows.append(r);
    // A shown row can also fall on the spread. Sorting brings the duplicates together, since
    // std::unique drops only neighbours that are equal.
    std::sort(viewRows.begin(), viewRows.end());
    viewRows.erase(std::unique(viewRows.begin(), viewRows.end()), viewRows.end());
    QVector<SampleRow> sample;
    sample.reserve(viewRows.size());
    for (int r : qAsConst(viewRows))
        sample.append({r, m_proxy->mapToSource(m_proxy->index(r, 0)).row()});
    return sample;
}

void GridTableView::bestFit(int flags)
{
    QVector<int> shown;
    for (int column = 0; column < getColumnCount(); ++column) {
        // Hidden columns are left out, so fitting the whole view doesn't touch their widths.
        if (!m_widget->isColumnHidden(column))
            shown.append(column);
    }
    bestFitColumns(shown, flags);
}

void GridTableView::bestFitColumns(const QVector<int>& modelColumns, int flags)
{
    // Sampling maps rows through the proxy, so it is done once for all columns and skipped when
    // only headers are measured.
    const QVector<SampleRow> sample = flags & (FitCells | FitHeaderAndCells) ? fitSample() : QVector<SampleRow>();
    for (int column : modelColumns) {
        if (column >= 0 && column < getColumnCount())
            fitColumn(column, flags, sample);
    }
}

void GridTableView::bestFitColumn(int modelColumn, int flags)
{
    if (modelColumn < 0 || modelColumn >= getColumnCount())
        return;
    fitColumn(modelColumn, flags, flags & (FitCells | FitHeaderAndCells) ? fitSample() : QVector<SampleRow>());
}

void GridTableView::fitColumn(int modelColumn, int flags, const QVector<SampleRow>& sample)
{
    const bool header = flags & (FitHeader | FitHeaderAndCells);
    const bool cells = flags & (FitCells | FitHeaderAndCells);
    QHeaderView* columns = m_widget->horizontalHeader();
    // This has to come before the measuring below, because headerWidth and cellsWidth use whatever
    // the caches hold.
    checkFitCaches();
    int width = header ? headerWidth(modelColumn) : 0;
    if (cells)
        width = qMax(width, cellsWidth(modelColumn, sample));
    // A width of 0 means nothing was measured, for example a cells-only fit of a view without
    // rows, and the column keeps its width. Otherwise the wider part wins: a header of 80 and
    // cells of 132 give 132, and the header's minimum section size is the lower limit.
    if (width > 0)
        m_widget->fitColumnWidth(modelColumn, qMax(width, columns->minimumSectionSize()));
}

} // namespace Qtitan
