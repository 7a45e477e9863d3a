/*
 * Orders table items by the number GridValueRules reads from their texts, not alphabetically.
 */
#include "DTableWidgetItem.h"
#include "GridValueRules.h"

DTableWidgetItem::DTableWidgetItem(QString text)
    : QTableWidgetItem(text, 0)
{
}

bool DTableWidgetItem::operator<(const QTableWidgetItem& other) const
{
    return GridValueRules::sortNumber(text()) < GridValueRules::sortNumber(other.text());
}
