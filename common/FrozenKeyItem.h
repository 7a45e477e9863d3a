#pragma once
// The main table's stand-in for a cell the frozen overlay shows: it sorts
// as the overlay's item of its row, so both tables sort into one order.
#include "lumotrade_global.h"

#include <QTableWidgetItem>

class LUMO_EXPORT FrozenKeyItem : public QTableWidgetItem
{
public:
    explicit FrozenKeyItem(const QTableWidgetItem* twin);
    bool operator<(const QTableWidgetItem& other) const override;
    const QTableWidgetItem* twin() const { return m_twin; }

private:
    const QTableWidgetItem* m_twin;
};
