#pragma once
// The customer's unexpired repurchases, queried in pages of 200 rows one
// after another when the dialog is built.
#include "CLumoTradePage.h"

#include "LatestRequest.h"
#include "PagedChain.h"

#include <memory>

namespace Ui { class CBuyBackTableWidget; }
namespace NuqTrade { class IResponse; }
class QueryGrid;

class LUMO_EXPORT CBuyBackTableWidget : public CLumoTradePage
{
    Q_OBJECT
public:
    CBuyBackTableWidget(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~CBuyBackTableWidget() override;

    void SetResultLoading();
    void SetResultNum(int n);
    void OnReqBuyback(QString poststr);

public slots:
    void OnRspBuyback(const NuqTrade::IResponse* response);

private:
    void InitWidget();

    Ui::CBuyBackTableWidget* ui;
    std::unique_ptr<QueryGrid> m_grid;
    LatestRequest m_request;
    // Rows over all pages, the paging cursor and when to stop.
    PagedChain m_chain;
};
