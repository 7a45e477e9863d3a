/*
 * Connects the allotment form to the shared query page, which does all querying and display.
 */
#include "PairNum.h"

#include "ui_PairNum.h"

PairNum::PairNum(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : HistoryQueryPage(HistoryRows::Allotments, trade, params), ui(new Ui::PairNum)
{
    ui->setupUi(this);
    attachForm(formOf(ui.get()));
}

PairNum::~PairNum() = default;
