#include "CNewStock.h"

#include "PagePlaceholder.h"

#include <QJsonDocument>
#include <QJsonObject>

CNewStock::CNewStock(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , m_placeholder(new PagePlaceholder(this, QStringLiteral("新股申购")))
{
}

CNewStock::~CNewStock() = default;

void CNewStock::SetElementInfo(QString info)
{
    m_placeholder->record(QStringLiteral("SetElementInfo"));
    const QJsonObject element = QJsonDocument::fromJson(info.toUtf8()).object();
    const int width = element.value(QStringLiteral("width")).toInt();
    const int height = element.value(QStringLiteral("height")).toInt();
    if (width != 0 && height != 0)
        resize(width, height);
}
