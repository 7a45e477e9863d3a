#pragma once
// A table item that sorts whole numbers as numbers.
#include "lumotrade_global.h"

#include <QTableWidgetItem>

class LUMO_EXPORT ITableWidgetItem : public QTableWidgetItem
{
public:
    explicit ITableWidgetItem(QString text);
    bool operator<(const QTableWidgetItem& other) const override;
};
