/*
 * Sets up the trades form on the shared query page and adds a full reset.
 */
#include "HistorySucceedTrade.h"

#include "ui_HistorySucceedTrade.h"

HistorySucceedTrade::HistorySucceedTrade(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : HistoryQueryPage(HistoryRows::Trades, trade, params), ui(new Ui::HistorySucceedTrade)
{
    ui->setupUi(this);
    attachForm(formOf(ui.get()));
}

HistorySucceedTrade::~HistorySucceedTrade() = default;

void HistorySucceedTrade::ClearFormInfo()
{
    // Abandoning first lets a loading label become a row count, which clearRows then sets to 0.
    abandonQuery();
    clearRows();
    initDates();
}
