#pragma once
// The check column of the grids: a centred check box for a value of 0 or
// more (ticked when not 0), nothing at all for a negative value.
#include "lumotrade_global.h"

#include <QStyledItemDelegate>

class LUMO_EXPORT CheckDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CheckDelegate(QObject* parent = nullptr);

    static QRect CheckBoxRect(const QStyleOptionViewItem& option);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // The value changes only through the model, from the page's click handler.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
