/*
 * Decides which rows of an order table a cancellation takes and words the texts shown around it.
 * choose walks the rows in table order and asks takes about each one, giving the number and date
 * pairs to be sent. The texts go through the translator, and nothing is kept between calls.
 */
#include "CancelChoice.h"

#include <QCoreApplication>
#include <QSet>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("CancelChoice", source);
}

} // namespace

bool CancelChoice::takes(int scope, Road road, const Row& row)
{
    // The checked scope looks at neither the road nor the side.
    if (scope == CheckedOrders)
        return row.check == 1;
    if (!isScope(scope))
        return false;
    // 0 and 1 pass on both roads and -1 on neither; a value such as -2 would pass for the hot keys
    // alone.
    const bool cancellable = road == Buttons ? row.check >= 0 : row.check != -1;
    if (!cancellable)
        return false;
    if (scope == AllOrders)
        return true;
    const bool buy = scope == BuyOrders;
    // "买入" contains both marks, so either road takes it as a buy, while a bare "买" counts for the
    // buttons alone.
    const QString mark = road == Buttons ? (buy ? QStringLiteral("买") : QStringLiteral("卖"))
                                         : (buy ? QStringLiteral("买入") : QStringLiteral("卖出"));
    return row.bsText.contains(mark);
}

QVector<CancelChoice::Order> CancelChoice::choose(int scope, Road road, const QVector<Row>& rows)
{
    QVector<Order> orders;
    QSet<QString> seen;
    for (const Row& row : rows) {
        if (!takes(scope, road, row) || seen.contains(row.ordersno))
            continue;
        // The first row of a number wins, with its date: rows A, B, A give A, B.
        seen.insert(row.ordersno);
        orders.append({row.ordersno, row.orderdate});
    }
    return orders;
}

QString CancelChoice::emptyChoiceText(int scope)
{
    switch (scope) {
    case CheckedOrders: return text("请选中想要撤单的委托");
    case AllOrders: return text("当前结果中没有可撤委托");
    case BuyOrders: return text("当前结果中没有买入可撤委托");
    case SellOrders: return text("当前结果中没有卖出可撤委托");
    default: return QString();
    }
}

QString CancelChoice::confirmText(int scope)
{
    switch (scope) {
    case CheckedOrders: return text("是否撤销选中的委托");
    case AllOrders: return text("是否撤销结果中全部可撤委托");
    case BuyOrders: return text("是否撤销结果中全部买入可撤委托");
    case SellOrders: return text("是否撤销结果中全部卖出可撤委托");
    default: return QString();
    }
}

QString CancelChoice::singleOrderQuestion(const QString& ordersno, const QString& stkname, const QString& orderqty)
{
    return text("撤销委托号:  %1\n股票名称： %2\n委托数量： %3\n\n是否撤单?").arg(ordersno, stkname, orderqty);
}

QString CancelChoice::resultLine(Page page, const QString& msgok, const QString& ordersno)
{
    const char* tail = page == OrdersPanel
        ? ",该笔委托号为:%1\n具体是否撤单成功,请您随后查阅成交记录。\n"
        : ",(该笔委托号为:%1\n具体是否撤单成功,请您随后查阅成交记录。\n";
    // arg runs on the tail alone, so a percent sign in the counter's msgok stays as it is.
    return msgok + text(tail).arg(ordersno);
}
