#pragma once
// The holdings summary of the session's fund account, coloured by the sign
// of each row's floating profit, queried once when the dialog is built.
#include "CLumoTradePage.h"

#include "LatestRequest.h"

#include <memory>

namespace Ui { class CAllStockWidget; }
namespace NuqTrade { class IResponse; }
class QueryGrid;

class LUMO_EXPORT CAllStockWidget : public CLumoTradePage
{
    Q_OBJECT
public:
    CAllStockWidget(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~CAllStockWidget() override;

    void OnReqSummaryStock();

public slots:
    void OnRspSummaryStock(const NuqTrade::IResponse* response);

private:
    void InitWidget();

    Ui::CAllStockWidget* ui;
    std::unique_ptr<QueryGrid> m_grid;
    LatestRequest m_request;
};
