#pragma once
// The history orders page ("lswt"): the account's orders over a date range.
#include "HistoryQueryPage.h"

#include <memory>

namespace Ui { class HistoryEntrust; }

class LUMO_EXPORT HistoryEntrust : public HistoryQueryPage
{
    Q_OBJECT
public:
    HistoryEntrust(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~HistoryEntrust() override;

    void RequestHistoryEntrust() { RequestPage(); }

private:
    std::unique_ptr<Ui::HistoryEntrust> ui;
};
