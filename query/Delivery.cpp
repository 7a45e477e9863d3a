/*
 * Passes the widgets that setupUi() creates to HistoryQueryPage, which is constructed for delivery
 * rows.
 */
#include "Delivery.h"

#include "ui_Delivery.h"

Delivery::Delivery(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : HistoryQueryPage(HistoryRows::Delivery, trade, params), ui(new Ui::Delivery)
{
    ui->setupUi(this);
    attachForm(formOf(ui.get()));
}

// Defined here because unique_ptr needs the complete Ui::Delivery to delete it.
Delivery::~Delivery() = default;
