#pragma once
// The winning lots page ("zqcx"): the lots the account's new-share
// subscriptions won over a date range.
#include "HistoryQueryPage.h"

#include <memory>

namespace Ui { class Winning; }

class LUMO_EXPORT Winning : public HistoryQueryPage
{
    Q_OBJECT
public:
    Winning(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~Winning() override;

    void RequestCommand() { RequestPage(); }

private:
    std::unique_ptr<Ui::Winning> ui;
};
