#pragma once
// Two link-like buttons in a cell, "卖出" on the left and "买入" on the right.
#include "lumotrade_global.h"

#include <QItemDelegate>
#include <QMap>
#include <QModelIndex>
#include <QPair>
#include <QStyleOptionButton>

class LUMO_EXPORT XButtonDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit XButtonDelegate(QObject* parent = nullptr);

    // The two link rectangles of a cell.
    static QRect sellRect(const QRect& cell);
    static QRect buyRect(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    void showMsg(QString text);

signals:
    void leftClicked(QModelIndex index);
    void rightClicked(QModelIndex index);

private:
    using ButtonPair = QPair<QStyleOptionButton, QStyleOptionButton>;
    mutable QMap<QModelIndex, ButtonPair> m_buttonOptions;
};
