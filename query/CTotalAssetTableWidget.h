#pragma once
// The total assets of the customer's fund accounts, one row per account and
// currency, queried once when the dialog is built.
#include "CLumoTradePage.h"

#include "LatestRequest.h"

#include <memory>

namespace Ui { class CTotalAssetTableWidget; }
namespace NuqTrade { class IResponse; }
class QueryGrid;

class LUMO_EXPORT CTotalAssetTableWidget : public CLumoTradePage
{
    Q_OBJECT
public:
    CTotalAssetTableWidget(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~CTotalAssetTableWidget() override;

    void SetResultLoading();
    void SetResultNum(int n);
    void OnReqTotalAsset();

public slots:
    void OnRspTotalAsset(const NuqTrade::IResponse* response);

private:
    void InitWidget();

    Ui::CTotalAssetTableWidget* ui;
    std::unique_ptr<QueryGrid> m_grid;
    LatestRequest m_request;
};
