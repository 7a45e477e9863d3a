#pragma once
// The modal chooser of one security among several that share a code, one
// per market. The caller fills it with the counter's rows, runs it and reads
// the market name of the confirmed row (empty when none was confirmed).
#include "lumotrade_global.h"

#include <QDialog>
#include <QPoint>
#include <QString>

namespace Ui { class CSelectMarketDlg; }
class QModelIndex;

class LUMO_EXPORT CSelectMarketDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CSelectMarketDlg(QWidget* parent = nullptr);
    ~CSelectMarketDlg() override;

    // A JSON array of objects with "code", "stkname" and "market"; the first
    // row starts checked. Bytes that are no JSON leave the table unchanged.
    void SetTableData(QByteArray json);
    QString GetMarket() const { return m_market; }

    // A press less than this far below the top edge drags the window.
    static const int kDragStripHeight = 45;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void OnclickedCloseBtn();
    void OnclickedTable(const QModelIndex& index);

private:
    void InitWidget();
    void InitConnect();
    void checkOnly(int row);
    int firstCheckedRow() const;

    Ui::CSelectMarketDlg* ui;
    QPoint m_windowPos;
    QPoint m_pressPos;
    QPoint m_dragOffset;
    QString m_market;
};
