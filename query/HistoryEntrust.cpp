/*
 * Fills the designer form and passes its controls to the shared query page, which runs the query.
 */
#include "HistoryEntrust.h"

#include "ui_HistoryEntrust.h"

HistoryEntrust::HistoryEntrust(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : HistoryQueryPage(HistoryRows::Orders, trade, params), ui(new Ui::HistoryEntrust)
{
    ui->setupUi(this);
    attachForm(formOf(ui.get()));
}

HistoryEntrust::~HistoryEntrust() = default;
