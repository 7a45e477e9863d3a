#pragma once
// Help on the fields of the funds-and-shares page: the money fields and the
// holding fields, one table at a time, switched by the two buttons on top.
#include "lumotrade_global.h"

#include <QWidget>

namespace Ui { class CFieldsMeaning; }

class LUMO_EXPORT CFieldsMeaning : public QWidget
{
    Q_OBJECT
public:
    explicit CFieldsMeaning(QWidget* parent = nullptr);
    ~CFieldsMeaning() override;

private:
    void InitWidget();
    void InitConnect();
    void OnclickedMoneyBtn();
    void OnclickedStockBtn();

    Ui::CFieldsMeaning* ui;
};
