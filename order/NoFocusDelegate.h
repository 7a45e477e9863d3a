#pragma once
// An item delegate that paints items without the focus frame.
#include "lumotrade_global.h"

#include <QStyledItemDelegate>

class LUMO_EXPORT NoFocusDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
