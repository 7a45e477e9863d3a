/*
 * Draws two underlined labels per cell and turns mouse releases on them into signals. paint()
 * keeps a pair of button options for each index and stores the current rectangles in them;
 * editorEvent() hit-tests against those, so a cell responds only once it has been painted. The
 * pressed state lives in the same options and shows at the next paint.
 */
#include "XButtonDelegate.h"

#include "PromptBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

QStyleOptionButton linkOption(const QString& text, const QColor& colour)
{
    QStyleOptionButton option;
    option.text = text;
    // A push button label is drawn in the ButtonText role, so the link colour goes there.
    option.palette.setColor(QPalette::All, QPalette::ButtonText, colour);
    option.state = QStyle::State_Enabled;
    return option;
}

} // namespace

XButtonDelegate::XButtonDelegate(QObject* parent)
    : QItemDelegate(parent)
{
}

QRect XButtonDelegate::sellRect(const QRect& cell)
{
    // QRect::right() is inclusive. A cell from 0 to 99 has width 100, so the left link spans 4 to
    // 45 and the right one, starting at its width of 42 plus 4, spans 46 to 95.
    const int width = cell.right() - cell.x() + 1;
    return QRect(QPoint(cell.x() + 4, cell.y() + 4), QPoint(cell.right() - width / 2 - 4, cell.bottom() - 4));
}

QRect XButtonDelegate::buyRect(const QRect& cell)
{
    return QRect(QPoint(cell.x() + sellRect(cell).width() + 4, cell.y() + 4), QPoint(cell.right() - 4, cell.bottom() - 4));
}

void XButtonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    auto it = m_buttonOptions.find(index);
    if (it == m_buttonOptions.end())
        it = m_buttonOptions.insert(index, ButtonPair(linkOption(tr("卖出"), QColor(81, 138, 209)),
                                                      linkOption(tr("买入"), QColor(255, 0, 0))));
    // Set on every paint, because scrolling or resizing a column moves the cell while its entry
    // stays in the map.
    it->first.rect = sellRect(option.rect);
    it->second.rect = buyRect(option.rect);
    painter->save();
    QFont font;
    font.setUnderline(true);
    painter->setFont(font);
    // Only the label element is drawn, without the button's frame, which gives the look of a link.
    QApplication::style()->drawControl(QStyle::CE_PushButtonLabel, &it->first, painter);
    QApplication::style()->drawControl(QStyle::CE_PushButtonLabel, &it->second, painter);
    painter->restore();
}

bool XButtonDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    auto it = m_buttonOptions.find(index);
    if ((press || release) && it != m_buttonOptions.end()) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->pos();
        QStyleOptionButton& sell = it->first;
        QStyleOptionButton& buy = it->second;
        if (press) {
            if (sell.rect.contains(pos))
                sell.state |= QStyle::State_Sunken;
            else if (buy.rect.contains(pos))
                buy.state |= QStyle::State_Sunken;
        } else if (sell.rect.contains(pos)) {
            // The state is cleared before the signal, so a slot that repaints the cell already
            // sees the link released.
            sell.state &= ~QStyle::State_Sunken;
            emit leftClicked(index);
        } else if (buy.rect.contains(pos)) {
            buy.state &= ~QStyle::State_Sunken;
            emit rightClicked(index);
        }
    }
    return QItemDelegate::editorEvent(event, model, option, index);
}

void XButtonDelegate::showMsg(QString text)
{
    PromptBox::exec(QMessageBox::NoIcon, QString(), text, {QStringLiteral("确定")}, nullptr);
}
