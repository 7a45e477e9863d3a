/*
 * Turns header clicks into row sorts. SortByColumn passes the click to sortClick, which asks
 * SortClickRule for a decision, updates the header arrow and the remembered column and direction,
 * and hands back the order to sort by. Both helpers are static and take the table as an argument,
 * so they work on any QTableWidget.
 */
#include "CSortTableWidget.h"
#include "SortClickRule.h"

#include <QHeaderView>

CSortTableWidget::CSortTableWidget(QWidget* parent)
    : QTableWidget(parent)
{
    setUpSortHeader(this);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CSortTableWidget::SortByColumn);
}

void CSortTableWidget::setUpSortHeader(QTableWidget* table)
{
    QHeaderView* header = table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStyleSheet(QStringLiteral("QHeaderView::section{ padding-left:2px;}"));
    header->setSectionsClickable(true);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int CSortTableWidget::sortClick(QTableWidget* table, int column, const QList<int>& notSortColumns, bool* descending)
{
    QHeaderView* header = table->horizontalHeader();
    const SortClickRule::Decision decision = SortClickRule::decide(
        table->rowCount(), notSortColumns.contains(column), column, table->property("currentColumn").toInt(),
        *descending);
    // A refused click hides the arrow but leaves the remembered column and direction alone.
    if (!decision.sort) {
        header->setSortIndicatorShown(false);
        return -1;
    }
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, decision.order);
    *descending = decision.order == Qt::DescendingOrder;
    // Kept on the table itself, as a static function has no members to use; an unset property
    // reads as 0.
    table->setProperty("currentColumn", column);
    return decision.order;
}

void CSortTableWidget::SortByColumn(int column)
{
    const int order = sortClick(this, column, m_notSortColumns, &m_descending);
    if (order >= 0)
        sortItems(column, Qt::SortOrder(order));
}

void CSortTableWidget::SetNotSortColumn(QList<int> columns)
{
    m_notSortColumns = columns;
}
