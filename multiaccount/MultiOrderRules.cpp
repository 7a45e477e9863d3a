/*
 * Turns the choices and answers of a multi-account order run into the texts the user sees and the
 * detail text a batch order sends. No state is kept between calls, so the order of calls is the
 * caller's concern. fullPieces has to be checked against kMaxFullPieces before batchDetail is
 * used, because batchDetail stops adding pieces by itself and does not report a rest.
 */
#include "MultiOrderRules.h"

#include <QObject>

MultiOrderRules::PriceLine MultiOrderRules::priceLine(const QString& buttonText, const QString& typeText,
                                                      const QString& priceText, bool priceEnabled)
{
    PriceLine line;
    if (isMarketButton(buttonText)) {
        line.typeLine = QObject::tr("委托方式：") + typeText;
        if (priceEnabled) {
            line.typeLine += QLatin1Char('\n') + QObject::tr("保护限价：") + priceText + QObject::tr("元");
            line.priceText = priceText;
        } else {
            // A market order without a protection price still gets a price text, so the price
            // field of a piece is not left empty.
            line.priceText = QStringLiteral("0.00");
        }
    } else {
        line.typeLine = QObject::tr("委托价格：") + priceText + QObject::tr("元");
        line.priceText = priceText;
    }
    return line;
}

bool MultiOrderRules::isMarketButton(const QString& buttonText)
{
    // The order type is told by the translated caption, so the button must carry the same
    // translation; other words take the limit-price branch.
    return buttonText == QObject::tr("市价买入") || buttonText == QObject::tr("市价卖出");
}

QString MultiOrderRules::confirmText(const QString& buttonText, const QString& code, const QString& name,
                                     const QString& total, const QString& unit, const QString& typeLine,
                                     bool buying)
{
    // One arg call with all five strings fills the places in a single pass, so a percent sign with
    // a digit inside a name is not taken for a place.
    QString text = QObject::tr("操作类别： %1\n股票代码：%2 %3\n委托数量：%4\n%5\n")
                       .arg(buttonText, code, name, total + unit, typeLine);
    if (buying && buttonText == QObject::tr("盘后买入"))
        text += QObject::tr("小提示:若您委托价格低于今日收盘价，可能产生废单。\n");
    else if (!buying && buttonText == QObject::tr("盘后卖出"))
        text += QObject::tr("小提示:若您委托价格高于今日收盘价，可能产生废单。\n");
    return text;
}

qint64 MultiOrderRules::fullPieces(qint64 quantity, qint64 limit)
{
    if (limit < 1 || quantity < 1)
        return 0;
    // The remainder is not counted: 2500 at a limit of 1000 gives 2.
    return quantity / limit;
}

QString MultiOrderRules::tooManyPiecesText(qint64 fullPieces)
{
    return QObject::tr("菜单%1数量大于最大可拆单数量%2笔").arg(fullPieces).arg(kMaxFullPieces);
}

MultiOrderRules::Detail MultiOrderRules::batchDetail(const QString& market, const QString& code,
                                                     const QString& secuid, const QString& price,
                                                     qint64 quantity, qint64 limit)
{
    Detail d;
    if (limit < 1 || quantity < 1)
        return d;
    const QString head = market + QLatin1Char(',') + code + QLatin1Char(',') + secuid + QLatin1Char(',')
                         + price + QLatin1Char(',');
    // Prepending reverses the cutting order: 2500 at 1000 is cut as 1000, 1000, 500 and reads 500,
    // 1000, 1000. The bound allows 16 pieces, enough for 15 full ones and a remainder.
    qint64 rest = quantity;
    // The piece of the remainder ends up first, the full pieces follow.
    while (rest > 0 && d.pieces <= kMaxFullPieces) {
        const qint64 piece = rest >= limit ? limit : rest;
        rest -= piece;
        d.text.prepend(head + QString::number(piece) + QLatin1Char(';'));
        ++d.pieces;
    }
    return d;
}

QString MultiOrderRules::orderResultLine(const QString& fundId, bool batch, bool success,
                                         const QString& errorMsg, const QList<OrderAnswerRow>& rows,
                                         const QString& previous)
{
    if (!success)
        return QObject::tr("资金号%1委托失败。错误报告：%2").arg(fundId, errorMsg);
    // Each row replaces the line, so with several rows the last one is reported.
    QString line = previous;
    for (const OrderAnswerRow& r : rows) {
        if (batch) {
            line = QObject::tr("资金号%1委托成功，委托批号%2,成功笔数%3，失败笔数%4")
                       .arg(fundId, r.ordergroup, r.orderedcnt, r.failedcnt);
            if (!r.errdetail.isEmpty())
                line += QObject::tr("最后一笔报错委托信息:") + r.errdetail;
        } else {
            line = QObject::tr("资金号%1委托成功，委托序号%2").arg(fundId, r.ordersno);
        }
    }
    return line;
}

QString MultiOrderRules::unmatchedOrderLine()
{
    return QObject::tr("返回订单序号错误，请在委托查询查看委托是否成功。\n");
}

QString MultiOrderRules::cancelResultLine(const QString& orderNo, bool success, const QString& errorMsg)
{
    const QString text = success ? QObject::tr("委托号为%1，撤单成功。").arg(orderNo) : errorMsg;
    return text + QLatin1Char('\n');
}

QString MultiOrderRules::unmatchedCancelLine()
{
    return QObject::tr("返回撤单的序号错误，请在委托查询查看撤单是否成功。\n");
}
