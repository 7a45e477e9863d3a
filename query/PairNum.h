#pragma once
// The allotment numbers page ("phcx"): the numbers given to the account's
// new-share subscriptions over a date range.
#include "HistoryQueryPage.h"

#include <memory>

namespace Ui { class PairNum; }

class LUMO_EXPORT PairNum : public HistoryQueryPage
{
    Q_OBJECT
public:
    PairNum(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~PairNum() override;

    void RequestCommand() { RequestPage(); }

private:
    std::unique_ptr<Ui::PairNum> ui;
};
