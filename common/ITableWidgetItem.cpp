/*
 * Orders table items by the whole number in their text, so "9" comes before "10".
 */
#include "ITableWidgetItem.h"
#include "GridValueRules.h"

ITableWidgetItem::ITableWidgetItem(QString text)
    : QTableWidgetItem(text, 0)
{
}

bool ITableWidgetItem::operator<(const QTableWidgetItem& other) const
{
    return GridValueRules::sortInteger(text()) < GridValueRules::sortInteger(other.text());
}
