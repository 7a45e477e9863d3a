/*
 * Paints an item from an adjusted copy of its style option.
 */
#include "StyledDelegate.h"

#include <QPainter>

StyledDelegate::StyledDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void StyledDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    // The tint goes down first, because the base class draws the text over it.
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(plain.rect, QColor(180, 200, 220, 150));
    QStyledItemDelegate::paint(painter, plain, index);
}
