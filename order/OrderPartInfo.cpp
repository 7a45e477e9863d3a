/*
 * Reads and writes the small JSON text that carries a stock code and a level count between order
 * pages, and picks the page id for the opposite side. Reading tolerates bad input by falling back
 * to the defaults of Element.
 */
#include "OrderPartInfo.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace OrderPartInfo {

QString switchClientId(int side, bool batch)
{
    if (side == 0)
        return batch ? QStringLiteral("stock:plmc") : QStringLiteral("stock:ptmc");
    return batch ? QStringLiteral("stock:plmr") : QStringLiteral("stock:ptmr");
}

Element parse(const QString& json)
{
    Element element;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return element;
    const QJsonObject object = doc.object();
    element.valid = true;
    // toInt gives 0 for a missing value and also for a quoted number such as "10", so both end as
    // 5 levels; a negative number passes through unchanged.
    const int range = object.value(QStringLiteral("range")).toInt();
    element.levels = range == 0 ? 5 : range;
    const QString code = object.value(QStringLiteral("stkcode")).toString();
    // A code of another length leaves the field empty, yet the element still counts as valid.
    if (code.size() == 6)
        element.code = code;
    return element;
}

QString build(int side, const QString& code, int levels)
{
    const QJsonObject object{
        {QStringLiteral("module"), side == 0 ? QStringLiteral("md_wtAndHqb") : QStringLiteral("md_wtAndHqs")},
        {QStringLiteral("stkcode"), code},
        {QStringLiteral("range"), levels},
    };
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace OrderPartInfo
