#pragma once
// A table item that sorts amounts, prices and times as numbers.
#include "lumotrade_global.h"

#include <QTableWidgetItem>

class LUMO_EXPORT DTableWidgetItem : public QTableWidgetItem
{
public:
    explicit DTableWidgetItem(QString text);
    bool operator<(const QTableWidgetItem& other) const override;
};
