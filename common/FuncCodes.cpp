// Code tables of the counter's answers and the market conversions.
#include "Func.h"
#include "BsFlagTable.h"

#include <QCoreApplication>

QMap<QString, QString> g_mapBsFlag;

namespace {

// Translates under the "QObject" context. The Chinese table texts are the translation keys, so
// changing one also detaches it from its translation; without a translation the text itself is
// returned.
QString tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

struct CodeText {
    const char* code;
    const char* text;
};

// The text of code in table, or nullptr when the table lacks it.
template <size_t N>
const char* lookUp(const CodeText (&table)[N], const QString& code)
{
    for (const CodeText& row : table) {
        if (code == QLatin1String(row.code))
            return row.text;
    }
    return nullptr;
}

// The text at index, or nullptr outside the table, so a state number the table lacks is never used
// to read past it. With three texts, 2 gives the last one, while 3 and -1 give nullptr.
template <size_t N>
const char* byIndex(const char* const (&table)[N], int index)
{
    return index >= 0 && index < int(N) ? table[index] : nullptr;
}

} // namespace

QString GetMarketName(QString market)
{
    static const CodeText table[] = {
        {"1", "沪A"}, {"2", "深A"}, {"D", "沪B"}, {"H", "深B"}, {"J", "开放式基金"},
        {"T", "OTC市场"}, {"5", "沪港通"}, {"S", "深港通"}, {"9", "股份转让"}, {"A", "非交易所债券"},
    };
    // An empty market and an unknown one both end as an empty string.
    const char* text = market.isEmpty() ? nullptr : lookUp(table, market);
    return text ? tr(text) : QString();
}

QString GetEntrustStatus(int state)
{
    static const char* const table[] = {"已报", "已撤", "全部成交", "部分成交", "部撤", "废单"};
    const char* text = byIndex(table, state);
    return text ? tr(text) : QString();
}

QString GetOrderStatus(QString code)
{
    static const CodeText table[] = {
        {"0", "未报"}, {"1", "正报"}, {"2", "已报"}, {"3", "已报待撤"}, {"4", "部成待撤"},
        {"5", "部撤"}, {"6", "已撤"}, {"7", "部成"}, {"8", "已成"}, {"9", "废单"},
        {"A", "待报"}, {"B", "正报"}, {"C", "大宗未报"}, {"D", "大宗已报"}, {"E", "大宗已撤"},
        {"F", "大宗作废"}, {"G", "已确认"}, {"H", "固收未报"}, {"I", "固收正报"}, {"J", "固收已报"},
        {"K", "固收已成"}, {"L", "固收待撤"}, {"M", "固收已撤"}, {"N", "固收废单"},
    };
    const char* text = lookUp(table, code);
    // An unknown code gives the word "null", not an empty text as in GetMarketName.
    return tr(text ? text : "null");
}

// Works on the translated display text that GetOrderStatus returns, not on the code, so both must
// run under the same translation. Code "5" gives 部撤 and so false; code "7" gives 部成, which is not
// listed, and so true. A text outside the list counts as cancellable.
bool TradeCanCancel(QString statusText)
{
    static const char* const finished[] = {"部撤", "已撤", "已成", "废单", "部成已撤"};
    for (const char* text : finished) {
        if (statusText == tr(text))
            return false;
    }
    return true;
}

QString GetAccountStatus(QString code)
{
    // Every code other than "0", the empty one included, reads as abnormal.
    return tr(code == QLatin1String("0") ? "正常" : "异常");
}

QString GetBzName(int moneyType)
{
    static const char* const table[] = {"人民币", "美元", "港币"};
    const char* text = byIndex(table, moneyType);
    return text ? tr(text) : QStringLiteral("Bz");
}

// The inverse of GetBzName: the position in the table is the money type, so 美元 gives "1". Both
// tables must keep the same order.
QString BzGetMoneyType(QString name)
{
    static const char* const table[] = {"人民币", "美元", "港币"};
    for (int i = 0; i < 3; ++i) {
        if (name == tr(table[i]))
            return QString::number(i);
    }
    return QStringLiteral("null");
}

QString GetTransferStatus(int status)
{
    static const char* const table[] = {"未报", "已报", "成功", "失败", "超时",
                                        "待冲正", "已冲正", "调整为成功", "调整为失败"};
    const char* text = byIndex(table, status);
    return tr(text ? text : "null");
}

QString GetBankTranid(QString code)
{
    static const CodeText table[] = {
        {"1", "银行转证券"}, {"2", "证券转银行"}, {"4", "查银行余额"},
        {"G", "结息通知"}, {"L", "撤销绑定"}, {"K", "绑定"},
    };
    const char* text = lookUp(table, code);
    // An unknown code is shown as it came.
    return text ? tr(text) : code;
}

QString GetTransferPlanStatus(QString code)
{
    static const CodeText table[] = {{"1", "未执行"}, {"2", "执行成功"}, {"3", "执行失败"}, {"4", "终止"}};
    const char* text = lookUp(table, code);
    return text ? tr(text) : QStringLiteral("null");
}

// The host numbers the markets the other way round: "2" becomes 0 and "1" stays 1.
// ConvertMarketFromHost undoes this, and turns the -1 of an unknown market into an empty string.
int ConvertMarketToHost(QString market)
{
    if (market == QLatin1String("2"))
        return 0;
    if (market == QLatin1String("1"))
        return 1;
    return -1;
}

QString ConvertMarketFromHost(int hostMarket)
{
    if (hostMarket == 1)
        return QStringLiteral("1");
    if (hostMarket == 0)
        return QStringLiteral("2");
    return QString();
}

QString ConvertMarketToHost2(QString market)
{
    // Every market but "2" becomes SH, with no value for an unknown one.
    return market == QLatin1String("2") ? QStringLiteral("SZ") : QStringLiteral("SH");
}
