#pragma once
// The one-click batch subscription panel: today's new shares, each with a
// check box and an editable quantity preset from the quotas; after two
// confirmations the chosen codes and quantities go to the page.
#include "lumotrade_global.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

namespace Ui { class CNewStockWidget; }
namespace Qtitan { class Grid; class CellClickEventArgs; class CellButtonClickEventArgs; class GridEditor; }
class ComDataModel;
class QPushButton;

class LUMO_EXPORT CNewStockWidget : public QWidget
{
    Q_OBJECT
public:
    // Grid columns.
    enum Column { ColCheck = 0, ColCode = 1, ColName = 2, ColMax = 3, ColPrice = 4, ColQty = 5, ColAmount = 6,
                  ColMinUnit = 7, ColSecuid = 8, ColKind = 9, ColRemark = 10 };

    explicit CNewStockWidget(QWidget* parent = nullptr);
    ~CNewStockWidget() override;

    // The raw quota texts of Shanghai, Shenzhen and STAR.
    void SetMoney(QString sh, QString sz, QString star);
    void SetTableData(QList<QMap<QString, QString>> rows);
    void adjustTable();
    // While a batch is being sent its button stays disabled.
    void setBuyEnabled(bool enabled);

    QList<qint64> defaultQuantities() const { return m_defaultQtys; }
    Qtitan::Grid* grid() const { return m_grid; }
    ComDataModel* model() const { return m_model; }
    QPushButton* buyButton() const;

    static QString RemoveStkNameType(QString name);

signals:
    // The chosen codes are about to be confirmed (before the first question).
    void confirming();
    // The chosen codes with their quantities in shares.
    void SendCodeBuy(QHash<QString, qint64> codes);

public slots:
    void OnclickedAll();
    void OnclickedNotAll();
    void OnclickBuy();
    void cellClicked(Qtitan::CellClickEventArgs* args);
    void UpdateInfo(int value) {}
    void SetQtyNum() {}

private:
    void InitWidget();
    void InitConnect();
    void editorCreated(Qtitan::GridEditor* editor);
    void buttonClicked(Qtitan::CellButtonClickEventArgs* args);
    int checkValue(int row) const;
    void setCheckValue(int row, int value);

    Ui::CNewStockWidget* ui;
    qint64 m_quotaSh = 0;
    qint64 m_quotaSz = 0;
    qint64 m_quotaStar = 0;
    QList<qint64> m_defaultQtys;
    Qtitan::Grid* m_grid = nullptr;
    ComDataModel* m_model = nullptr;
};
