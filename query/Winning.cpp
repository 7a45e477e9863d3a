/*
 * Loads the generated form, then hands its widgets to the shared history page.
 */
#include "Winning.h"

#include "ui_Winning.h"

Winning::Winning(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : HistoryQueryPage(HistoryRows::Winnings, trade, params), ui(new Ui::Winning)
{
    ui->setupUi(this);
    attachForm(formOf(ui.get()));
}

Winning::~Winning() = default;
