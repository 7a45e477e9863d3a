/*
 * Paints a model value as a check box and keeps editors from moving data either way. paint() takes
 * the position from CheckBoxRect(), which is static so that other code can find the same box.
 */
#include "checkDelegete.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionButton>

CheckDelegate::CheckDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QRect CheckDelegate::CheckBoxRect(const QStyleOptionViewItem& option)
{
    QStyleOptionButton button;
    // Only the size of the indicator is used, as the current style gives it.
    const QRect indicator = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &button);
    const QRect& cell = option.rect;
    // Integer halves: a 13 wide indicator in a cell at 100, 60 wide, starts at 100 + 30 - 6 = 124.
    return QRect(cell.x() + cell.width() / 2 - indicator.width() / 2,
                 cell.y() + cell.height() / 2 - indicator.height() / 2,
                 indicator.width(), indicator.height());
}

void CheckDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Data that does not convert to a number yields 0, hence an unticked box.
    const int value = index.data(Qt::DisplayRole).toInt();
    if (value < 0)
        return;
    QStyleOptionButton button;
    button.state = QStyle::State_Enabled | (value != 0 ? QStyle::State_On : QStyle::State_Off);
    button.rect = CheckBoxRect(option);
    button.direction = option.direction;
    button.icon = option.icon;
    QApplication::style()->drawControl(QStyle::CE_CheckBox, &button, painter);
}

QWidget* CheckDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    return QStyledItemDelegate::createEditor(parent, option, index);
}

// Left empty so that the base class does not load the value into an editor.
void CheckDelegate::setEditorData(QWidget*, const QModelIndex&) const
{
}

void CheckDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
}
