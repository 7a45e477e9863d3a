#pragma once
// The history trades page ("lscj"): the account's trades over a date range.
// Unlike the other history pages it forgets its rows when the account goes
// away.
#include "HistoryQueryPage.h"

#include <memory>

namespace Ui { class HistorySucceedTrade; }

class LUMO_EXPORT HistorySucceedTrade : public HistoryQueryPage
{
    Q_OBJECT
public:
    HistorySucceedTrade(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~HistorySucceedTrade() override;

    // The account went away: the running query is abandoned, the grid
    // emptied and the dates set back; the result label stays.
    void ClearFormInfo() override;
    void RequestHistorySucceedTrade() { RequestPage(); }

private:
    std::unique_ptr<Ui::HistorySucceedTrade> ui;
};
