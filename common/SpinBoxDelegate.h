/*
 * Declares an item delegate that moves a cell's edit-role value into a spin box and back. It holds
 * no state of its own, so one instance can serve many cells.
 */
#pragma once
// A whole-number cell editor: a frameless spin box.
#include "lumotrade_global.h"

#include <QStyledItemDelegate>

class LUMO_EXPORT SpinBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit SpinBoxDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The editor becomes a child of parent, which ties its lifetime to that widget.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Leaves the model unchanged when editor is not a QSpinBox.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};
