#pragma once
// The delivery notes page ("jgd"): every settled item of the fund account
// over a date range with the money it moved and its fees.
#include "HistoryQueryPage.h"

#include <memory>

namespace Ui { class Delivery; }

class LUMO_EXPORT Delivery : public HistoryQueryPage
{
    Q_OBJECT
public:
    Delivery(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~Delivery() override;

    void RequestDelivery() { RequestPage(); }

private:
    std::unique_ptr<Ui::Delivery> ui;
};
