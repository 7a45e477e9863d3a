/*
 * Turns the texts of today's new-share records into the tags, grid cells, default quantities,
 * prompts and order strings of the subscription page and its batch panel, keeping no state between
 * calls. A TodayShare passes through boardTag, category and remarks into todayCells, and batchRow
 * reuses those cells, so the tag travels inside the displayed name. For the batch prompt the board
 * is read back from that name by tagIsChiNext and tagIsStar. Quantities arrive as text and go
 * through wholeNumber, so an unreadable one counts as 0. batchDetail joins the chosen quantities
 * with the stored records into the order string.
 */
#include "NewShareRules.h"

#include <QCoreApplication>

#include <limits>

namespace NewShareRules {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CNewStock", text);
}

// A second translation context: the same source character may be translated here independently of
// tr().
QString panelTr(const char* text)
{
    return QCoreApplication::translate("CNewStockWidget", text);
}

bool isCdr(const QString& substktype)
{
    return substktype == QLatin1String("1") || substktype == QLatin1String("6")
           || substktype == QLatin1String("8");
}

// Not the same set as isCdr: "6" is a CDR kind without remarks, while "7" and "9" have remarks but
// are no CDR.
bool hasRemarks(const QString& substktype)
{
    return substktype == QLatin1String("1") || substktype == QLatin1String("7")
           || substktype == QLatin1String("8") || substktype == QLatin1String("9");
}

// The remark of one field: its "0" and "1" texts, nothing for any other value.
void addRemark(QStringList* out, const QString& value, const char* zero, const char* one)
{
    if (value == QLatin1String("0"))
        out->append(QString::fromUtf8(zero));
    else if (value == QLatin1String("1"))
        out->append(QString::fromUtf8(one));
}

// The tag's own text: between the first "(" and the next "(" or the end.
QString tagText(const QString& name)
{
    const int open = name.indexOf(QLatin1Char('('));
    if (open < 0)
        return QString();
    const int next = name.indexOf(QLatin1Char('('), open + 1);
    // A length of -1 makes mid() run to the end, so "ABC(创)" gives "创)". The closing bracket
    // stays, which does not disturb the contains() tests made on the result.
    return name.mid(open + 1, next < 0 ? -1 : next - open - 1);
}

} // namespace

QString boardTag(const QString& substktype, const QString& code)
{
    // The length test keeps at(0) off an empty text; longer or unlisted kinds fall through to the
    // code's prefix.
    if (substktype.size() == 1) {
        switch (substktype.at(0).unicode()) {
        case '1': return tr("(深CDR)");
        case '2': return tr("(创)");
        case '5': return tr("(科)");
        case '6': return tr("(科CDR)");
        case '7': return tr("(创)");
        case '8': return tr("(创CDR)");
        case '9': return tr("(创企)");
        default: break;
        }
    }
    if (code.startsWith(QLatin1Char('0')))
        return tr("(深)");
    if (code.startsWith(QLatin1Char('3')))
        return tr("(创)");
    if (code.startsWith(QLatin1Char('7')))
        return tr("(沪)");
    if (code.startsWith(QLatin1String("605")) || code.startsWith(QLatin1String("609")))
        return QStringLiteral("(CDR)");
    return QString();
}

QString category(const QString& substktype)
{
    return isCdr(substktype) ? QStringLiteral("CDR") : tr("股票");
}

QStringList remarks(const TodayShare& share)
{
    QStringList out;
    if (!hasRemarks(share.substktype))
        return out;
    // A field adds one text at most, so an empty or unknown value leaves no gap in the joined
    // list.
    addRemark(&out, share.gaintype, "目前已盈利", "目前未盈利");
    addRemark(&out, share.voterighttype, "不存在投票权差异", "存在投票权差异");
    addRemark(&out, share.vieflag, "不具有协议控制架构", "具有协议控制架构");
    addRemark(&out, share.zczflag, "非注册制", "注册制");
    return out;
}

QStringList todayCells(const TodayShare& share)
{
    // Any status but "0", an empty one included, is shown as subscribed.
    const QString status = share.sbstatus == QLatin1String("0") ? tr("未申购") : tr("已申购");
    // batchRow picks cells 2, 7 and 8 by position, so a change of order here must be made there
    // too.
    return {tr("申购"),
            status,
            share.stkname + boardTag(share.substktype, share.stkcode),
            share.stkcode,
            share.fixprice,
            share.newmaxqty,
            share.newminqty,
            category(share.substktype),
            remarks(share).join(QLatin1Char(','))};
}

QMap<QString, QString> batchRow(const TodayShare& share, const QString& secuid)
{
    const QStringList cells = todayCells(share);
    QMap<QString, QString> row;
    row.insert(QStringLiteral("market"), share.market);
    row.insert(QStringLiteral("secuid"), secuid);
    row.insert(QStringLiteral("stkcode"), share.stkcode);
    row.insert(QStringLiteral("stkname"), cells.at(2));
    row.insert(QStringLiteral("maxqty"), share.newmaxqty);
    row.insert(QStringLiteral("price"), share.fixprice);
    row.insert(QStringLiteral("newminqty"), share.newminqty);
    row.insert(QStringLiteral("ps"), cells.at(8));
    row.insert(QStringLiteral("stktype"), cells.at(7));
    row.insert(QStringLiteral("substktype"), share.substktype);
    return row;
}

QString removeBoardTag(const QString& name)
{
    const int open = name.indexOf(QLatin1Char('('));
    return open < 0 ? name : name.left(open);
}

qint64 wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

QString maximumText(const QString& maxstkqty, const QString& sgmaxstkqty)
{
    const qint64 most = wholeNumber(maxstkqty);
    const qint64 subscribable = wholeNumber(sgmaxstkqty);
    // Compared as numbers but returned as the original text: "10000" with "5000" gives "5000",
    // while "10000" with "0" or an unreadable text stays "10000".
    return subscribable >= 1 && subscribable < most ? sgmaxstkqty : maxstkqty;
}

int spinQuantity(const QString& text)
{
    // The clamp works in 64 bits before the narrowing to int, so a huge quantity becomes 999999999
    // instead of wrapping.
    return int(qBound<qint64>(0, wholeNumber(text), 999999999));
}

QString subscribeTip(const QString& boardTag)
{
    QString tip = tr("申购中签后为保证缴款顺利,缴款日日初将冻结中签金额。\n您可在缴款日日中对冻结资金解冻,"
                     "系统将会在缴款日日终清算时再次\n扣款中签余额。");
    if (boardTag.contains(tr("科")))
        tip += tr("\n您申购的新股包含科创板标的，请注意投资风险");
    else if (boardTag.contains(tr("创")))
        tip += tr("\n您申购的新股包含注册制创业板标的，请注意投资风险");
    return tip;
}

QString subscribeConfirmation(const QString& name, const QString& price, qint64 quantity, const QString& boardTag)
{
    // The multi-argument arg() fills its places in one pass, so a "%1" inside a name would be left
    // as it is.
    return tr("操作类别：%1\n股票名称：%2\n委托价格：%3\n委托数量：%4\n\n小提示：%5\n")
        .arg(tr("新股申购"), name, price, QString::number(quantity), subscribeTip(boardTag));
}

qint64 defaultQuantity(const QString& market, const QString& substktype, const QString& maxqty,
                       const Quotas& quotas)
{
    const qint64 limit = wholeNumber(maxqty);
    if (market == QLatin1String("1")) {
        // Only Shanghai splits its quota by kind: a limit of 10000 with a STAR quota of 7500 gives
        // 7500 for "5" or "6".
        const bool star = substktype == QLatin1String("5") || substktype == QLatin1String("6");
        return qMin(limit, star ? quotas.star : quotas.shanghai);
    }
    if (market == QLatin1String("2"))
        return qMin(limit, quotas.shenzhen);
    return 0;
}

QString amountText(const QString& price, qint64 quantity)
{
    return QString::number(price.toDouble() * double(quantity), 'f', 2);
}

bool tagIsChiNext(const QString& name)
{
    // The tag was written through tr() and is searched through panelTr(), so translations of both
    // contexts must agree on this character.
    return tagText(name).contains(panelTr("创"));
}

bool tagIsStar(const QString& name)
{
    return tagText(name).contains(panelTr("科"));
}

QString batchConfirmation(const QList<BatchChoice>& choices)
{
    QString list;
    bool chiNext = false;
    bool star = false;
    for (const BatchChoice& c : choices) {
        chiNext = chiNext || tagIsChiNext(c.name);
        star = star || tagIsStar(c.name);
        // The break follows the row's place in the grid, not in the list: with rows 1, 2 and 3
        // ticked, row 3 starts a new line.
        if (c.gridRow % 3 == 0)
            list += QLatin1Char('\n');
        list += c.name + QStringLiteral(" [") + QString::number(c.quantity) + QStringLiteral("]  ");
    }
    // arg() binds to the translated text before the list is prepended, so a percent sign in a
    // share name is never taken for a place.
    QString text = list
                   + panelTr("\n\n每只股票只能成功申购一次,重复申购无效\n\n小提示：申购中签后为保证缴款顺利,"
                             "缴款日日初将冻结中签金额。\n您可在缴款日日中对冻结资金解冻,系统将会在缴款日日终清算时"
                             "再次扣款中签余额。\n是否确认申购 %1 只股票？\n")
                         .arg(choices.size());
    if (chiNext && star)
        text += QStringLiteral("\n\n") + panelTr("小提示：您申购的新股包含注册制创业板和科创板标的，请注意投资风险");
    else if (star)
        text += QStringLiteral("\n\n") + panelTr("小提示：您申购的新股包含科创板标的，请注意投资风险");
    else if (chiNext)
        text += QStringLiteral("\n\n") + panelTr("小提示：您申购的新股包含注册制创业板标的，请注意投资风险");
    return text;
}

BatchDetail batchDetail(const QHash<QString, qint64>& codes, const QHash<QString, BatchRecord>& records)
{
    BatchDetail out;
    // A QHash has no defined order, so the entries may come out in any sequence. For example,
    // market 1, code 780001, secuid A1, price 10.5 and quantity 500 give "1,780001,A1,10.5,500;".
    for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
        const auto found = records.constFind(it.key());
        if (found == records.cend()) {
            out.skipped.append(it.key());
            continue;
        }
        const BatchRecord& r = found.value();
        out.detail += QStringList{r.market, r.stkcode, r.secuid, r.price, QString::number(it.value())}.join(
                          QLatin1Char(','))
                      + QLatin1Char(';');
        ++out.num;
    }
    return out;
}

QString batchResultText(const QString& ordered, const QString& failed, const QString& errdetail)
{
    // Only the exact text "0" counts as full success; an empty count leads to the error wording.
    if (failed == QLatin1String("0"))
        return tr("新股申购成功数：%1,失败数:%2\n全部委托成功\n\n委托结果情况当日委托中查看").arg(ordered, failed);
    return tr("新股申购成功数：%1,失败数:%2\n最后一笔错误信息:\n%3\n\n委托结果情况当日委托中查看")
        .arg(ordered, failed, errdetail);
}

QString winningAmount(const QString& shownPrice, const QString& matchqty)
{
    return QString::number(shownPrice.toDouble() * double(wholeNumber(matchqty)), 'f', 2);
}

} // namespace NewShareRules
