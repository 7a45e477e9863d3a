#pragma once
// Item delegate of the quote panel's level list: no focus frame, and the
// row under the mouse tinted blue-grey.
#include "lumotrade_global.h"

#include <QStyledItemDelegate>

class LUMO_EXPORT StyledDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit StyledDelegate(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
