#include "FrozenColumnTableWidget.h"
#include "CLumoDialog.h"
#include "CSortTableWidget.h"
#include "FrozenKeyItem.h"
#include "XButtonDelegate.h"

#include <QHeaderView>
#include <QScrollBar>

FrozenColumnTableWidget::FrozenColumnTableWidget(QWidget* parent)
    : QTableWidget(parent)
{
    CSortTableWidget::setUpSortHeader(this);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &FrozenColumnTableWidget::SortByColumn);
}

FrozenColumnTableWidget::~FrozenColumnTableWidget()
{
    // Deleting a child also takes it off its parent's list, so QWidget's destructor does not
    // delete it again. Without a Parpare call the pointer is null and nothing happens.
    delete m_frozenTable;
}

void FrozenColumnTableWidget::Parpare(int frozenCount)
{
    // A second call changes nothing, so the first frozenCount stays in force.
    if (m_frozenTable)
        return;
    m_frozenTable = new QTableWidget(this);
    m_frozenCount = frozenCount;
    m_checkedRow = m_checkedCol = 0;
    init();
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &FrozenColumnTableWidget::updateSectionWidth);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &FrozenColumnTableWidget::updateSectionHeight);
    connect(m_frozenTable->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    // The two scroll bars drive each other. This does not loop, because setValue emits
    // valueChanged only when the value really changes.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozenTable->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(m_frozenTable, &QTableWidget::cellChanged, this, &FrozenColumnTableWidget::changeCheck);
}

void FrozenColumnTableWidget::init()
{
    QTableWidget* overlay = m_frozenTable;
    overlay->setFocusPolicy(Qt::NoFocus);
    overlay->verticalHeader()->hide();
    overlay->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    overlay->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    overlay->setStyleSheet(QStringLiteral("QTableWidget { border: none; selection-background-color: #999;}"));
    overlay->setEditTriggers(QAbstractItemView::NoEditTriggers);
    overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    overlay->setSelectionMode(QAbstractItemView::NoSelection);

    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The overlay must lie above the viewport, or the main table's own cells would cover it and
    // take its clicks.
    viewport()->stackUnder(overlay);

    // Covers only the columns that exist now; SetDoubleColumnCount hides those added later.
    for (int column = m_frozenCount; column < model()->columnCount(); ++column)
        overlay->setColumnHidden(column, true);
    overlay->show();

    // The overlay owns the delegate, so it goes with the table.
    auto* links = new XButtonDelegate(overlay);
    overlay->setItemDelegateForColumn(1, links);
    connect(links, &XButtonDelegate::leftClicked, this, &FrozenColumnTableWidget::signal_onclickedSell);
    connect(links, &XButtonDelegate::rightClicked, this, &FrozenColumnTableWidget::signal_onclickedBuy);

    // Both tables need the same vertical mode, because their scroll bars exchange raw values: 40
    // means 40 pixels in one mode but 40 rows in the other.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    overlay->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void FrozenColumnTableWidget::SortByColumn(int column)
{
    const int order = CSortTableWidget::sortClick(this, column, m_notSortColumns, &m_descending);
    if (order < 0)
        return;
    sortItems(column, Qt::SortOrder(order));
    if (!m_frozenTable)
        return;
    // The checked cell moves with its row; follow it so that the next check
    // clears this one and not whatever row now sits where it was.
    const QTableWidgetItem* checked = m_frozenTable->item(m_checkedRow, m_checkedCol);
    // The same column and order go to both tables, so that a row keeps its two halves side by
    // side.
    m_frozenTable->sortItems(column, Qt::SortOrder(order));
    // Sorting moves the items without replacing them, so the pointer still finds its row: a check
    // that went from row 4 to row 1 sets m_checkedRow to 1.
    if (checked)
        m_checkedRow = m_frozenTable->row(checked);
}

QTableWidgetItem* FrozenColumnTableWidget::placeholder(const QTableWidgetItem* twin)
{
    return new FrozenKeyItem(twin);
}

void FrozenColumnTableWidget::SetDoubleItem(int row, int column, QTableWidgetItem* item, QTableWidgetItem* overlayItem)
{
    if (!m_frozenTable)
        return;
    if (column >= m_frozenCount) {
        setItem(row, column, item);
        if (overlayItem) {
            // The overlay's copy in a scrolling column can be neither selected nor used; the main
            // table holds the live cell.
            overlayItem->setFlags(overlayItem->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
            m_frozenTable->setItem(row, column, overlayItem);
        }
        return;
    }
    // The frozen cell lives in the overlay; the main table keeps a stand-in
    // that sorts like it. The second item is not used and not kept.
    delete overlayItem;
    m_frozenTable->setItem(row, column, item);
    setItem(row, column, placeholder(item));
}

void FrozenColumnTableWidget::SetDoubleWidget(int row, int column, QWidget* widget)
{
    if (!m_frozenTable)
        return;
    setItem(row, column, placeholder(nullptr));
    m_frozenTable->setCellWidget(row, column, widget);
}

void FrozenColumnTableWidget::SetDoubleColumnWidth(int column, int width)
{
    if (m_frozenTable)
        m_frozenTable->setColumnWidth(column, width);
    setColumnWidth(column, width);
}

void FrozenColumnTableWidget::SetDoubleRowCount(int rows)
{
    setRowCount(rows);
    if (m_frozenTable)
        m_frozenTable->setRowCount(rows);
}

void FrozenColumnTableWidget::SetDoubleColumnCount(int columns)
{
    setColumnCount(columns);
    if (!m_frozenTable)
        return;
    // The count is set before the loop below, since only existing columns can be hidden.
    m_frozenTable->setColumnCount(columns);
    // Columns past the frozen ones stay hidden in the overlay; frozen columns
    // keep the visibility they were given.
    for (int column = m_frozenCount; column < columns; ++column)
        m_frozenTable->setColumnHidden(column, true);
}

void FrozenColumnTableWidget::SetDoubleHorizontalHeaderLabels(const QStringList& labels)
{
    setHorizontalHeaderLabels(labels);
    if (m_frozenTable)
        m_frozenTable->setHorizontalHeaderLabels(labels);
}

void FrozenColumnTableWidget::SetDoubleHideColumns(QList<int> columns)
{
    for (int column : qAsConst(columns)) {
        setColumnHidden(column, true);
        if (m_frozenTable)
            m_frozenTable->setColumnHidden(column, true);
    }
}

int FrozenColumnTableWidget::GetCurrRow(QString& code, QString& name)
{
    const int row = m_frozenTable ? GetCurrRow() : 0;
    const QTableWidgetItem* check = m_frozenTable ? m_frozenTable->item(row, 0) : nullptr;
    // GetCurrRow() returns 0 both for a checked first row and for no check at all, so the state is
    // tested again here. On -1, code and name keep the caller's values.
    if (!check || check->checkState() != Qt::Checked) {
        CLumoDialog::information(tr("提示"), tr("请选择一个股票代码！"), tr("确定"));
        return -1;
    }
    code = GetRowStockCode(row);
    const QTableWidgetItem* nameItem = m_frozenTable->item(row, 3);
    name = nameItem ? nameItem->text() : QString();
    return row;
}

int FrozenColumnTableWidget::GetCurrRow()
{
    if (!m_frozenTable)
        return 0;
    for (int row = 0; row < m_frozenTable->rowCount(); ++row) {
        // item() gives null for a cell never filled; such a row counts as unchecked.
        const QTableWidgetItem* check = m_frozenTable->item(row, 0);
        if (check && check->checkState() == Qt::Checked)
            return row;
    }
    return 0;
}

QString FrozenColumnTableWidget::GetRowStockCode(int row)
{
    const QTableWidgetItem* item = m_frozenTable ? m_frozenTable->item(row, 2) : nullptr;
    // No overlay, a row out of range and an empty cell all give an empty string.
    return item ? item->text() : QString();
}

void FrozenColumnTableWidget::updateSectionWidth(int logicalIndex, int, int)
{
    // Setting the width sends sectionResized again and leads back here once; the second call finds
    // 70 already set and ends the chain.
    if (logicalIndex == 3)
        setColumnWidth(3, 70);
}

void FrozenColumnTableWidget::updateSectionHeight(int logicalIndex, int, int newSize)
{
    // Heights go one way, from the main table to the overlay; a difference would push the rows out
    // of line.
    if (m_frozenTable)
        m_frozenTable->setRowHeight(logicalIndex, newSize);
}

void FrozenColumnTableWidget::changeCheck(int row, int col)
{
    if (row < 0 || col < 0 || !m_frozenTable)
        return;
    QTableWidgetItem* changed = m_frozenTable->item(row, col);
    // cellChanged comes for every kind of edit, so only a cell that is now checked, in a row other
    // than the remembered one, goes further.
    if (!changed || changed->checkState() != Qt::Checked || row == m_checkedRow)
        return;
    // Clearing the old check fires cellChanged and re-enters this method, which returns at once
    // because that cell is no longer checked. With row 2 remembered and row 5 checked, row 2 is
    // cleared and 5 is stored.
    if (QTableWidgetItem* previous = m_frozenTable->item(m_checkedRow, m_checkedCol))
        previous->setCheckState(Qt::Unchecked);
    m_checkedRow = row;
    m_checkedCol = col;
}

void FrozenColumnTableWidget::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    updateFrozenTableGeometry();
}

void FrozenColumnTableWidget::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
}

void FrozenColumnTableWidget::updateFrozenTableGeometry()
{
    if (!m_frozenTable)
        return;
    int width = 0;
    for (int column = 0; column < m_frozenCount; ++column)
        width += columnWidth(column);
    // The overlay starts inside the frame, right of the row header, and includes the header's
    // height so that it covers the frozen titles too. Four frozen columns of 30, 60, 60 and 70
    // make it 220 wide; a hidden column adds 0.
    m_frozenTable->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), width,
                               viewport()->height() + horizontalHeader()->height());
}
