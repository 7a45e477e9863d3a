/*
 * Shows candidate rows in a table whose check column works as a single choice, and keeps the
 * market text of the confirmed row. SetTableData fills the rows before the dialog runs; a click or
 * the Return key goes through checkOnly, which unchecks the other rows. Confirming takes the first
 * checked row, stores its market and accepts; with no row checked it prompts and stays open. The
 * window has no frame, so the mouse handlers move it.
 */
#include "CSelectMarketDlg.h"
#include "ui_CSelectMarketDlg.h"

#include "CLumoDialog.h"
#include "NoFocusDelegate.h"

#include <QDebug>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidgetItem>

namespace {

// The order here is the order on screen: the header labels and the widths in InitWidget are listed
// in the same sequence, and ColumnCount has to stay last to give their number, 4.
enum Column { CheckColumn, CodeColumn, NameColumn, MarketColumn, ColumnCount };

} // namespace

CSelectMarketDlg::CSelectMarketDlg(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::CSelectMarketDlg)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    InitWidget();
    InitConnect();
}

CSelectMarketDlg::~CSelectMarketDlg()
{
    qDebug() << "CSelectMarketDlg::~CSelectMarketDlg() ";
    delete ui;
}

void CSelectMarketDlg::InitWidget()
{
    ui->pushButton_close->hide();
    QTableWidget* table = ui->tableWidget;
    table->setColumnCount(ColumnCount);
    table->setHorizontalHeaderLabels({tr("选择"), tr("证券代码"), tr("证券名称"), tr("市场")});
    const int widths[ColumnCount] = {40, 80, 100, 140};
    for (int column = 0; column < ColumnCount; ++column)
        table->setColumnWidth(column, widths[column]);
    QHeaderView* header = table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStyleSheet(QStringLiteral("QHeaderView::section{ padding-left:2px;}"));
    header->setSectionsClickable(false);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setItemDelegate(new NoFocusDelegate(table));
    // The dialog sees the table's key presses first, which lets eventFilter give Return its
    // meaning of choose or confirm.
    table->installEventFilter(this);
}

void CSelectMarketDlg::InitConnect()
{
    connect(ui->pushButton_close, &QPushButton::clicked, this, &CSelectMarketDlg::OnclickedCloseBtn);
    connect(ui->pushButton, &QPushButton::clicked, this, &CSelectMarketDlg::OnclickedCloseBtn);
    connect(ui->tableWidget, &QTableWidget::clicked, this, &CSelectMarketDlg::OnclickedTable);
}

void CSelectMarketDlg::SetTableData(QByteArray json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return;
    // Valid JSON whose root is no array gives an empty array here, and so an empty table.
    const QJsonArray rows = doc.array();
    QTableWidget* table = ui->tableWidget;
    table->setRowCount(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        auto* check = new QTableWidgetItem;
        // The first row starts checked, so confirming at once yields a market.
        check->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
        // The table owns the items and deletes the ones they replace, so filling it a second time
        // leaks nothing.
        table->setItem(i, CheckColumn, check);
        table->setItem(i, CodeColumn, new QTableWidgetItem(row.value(QStringLiteral("code")).toString()));
        table->setItem(i, NameColumn, new QTableWidgetItem(row.value(QStringLiteral("stkname")).toString()));
        table->setItem(i, MarketColumn, new QTableWidgetItem(row.value(QStringLiteral("market")).toString()));
    }
}

void CSelectMarketDlg::checkOnly(int row)
{
    QTableWidget* table = ui->tableWidget;
    for (int i = 0; i < table->rowCount(); ++i) {
        if (QTableWidgetItem* item = table->item(i, CheckColumn))
            item->setCheckState(i == row ? Qt::Checked : Qt::Unchecked);
    }
}

int CSelectMarketDlg::firstCheckedRow() const
{
    const QTableWidget* table = ui->tableWidget;
    for (int i = 0; i < table->rowCount(); ++i) {
        const QTableWidgetItem* item = table->item(i, CheckColumn);
        if (item && item->checkState() == Qt::Checked)
            return i;
    }
    return -1;
}

void CSelectMarketDlg::OnclickedTable(const QModelIndex& index)
{
    // The clicked row is set to checked whatever its box showed before; clicking the checked row
    // again does not leave the table without a choice.
    checkOnly(index.row());
}

void CSelectMarketDlg::OnclickedCloseBtn()
{
    const int row = firstCheckedRow();
    if (row < 0) {
        CLumoDialog::information(tr("提示"), tr("请选择一个股票代码！"), tr("确定"));
        return;
    }
    const QTableWidgetItem* market = ui->tableWidget->item(row, MarketColumn);
    // Set just before accept(), so the market stays empty when the dialog ends in another way.
    m_market = market ? market->text() : QString();
    accept();
}

bool CSelectMarketDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->tableWidget && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int current = ui->tableWidget->currentRow();
            const QTableWidgetItem* item = ui->tableWidget->item(current, CheckColumn);
            // The first Return on an unchecked current row checks it, the next one confirms it.
            if (item && item->checkState() == Qt::Checked)
                OnclickedCloseBtn();
            else
                checkOnly(current);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CSelectMarketDlg::mousePressEvent(QMouseEvent* event)
{
    m_windowPos = pos();
    m_pressPos = event->globalPos();
    // The distance from the window's top-left corner to the pointer; keeping it constant in
    // mouseMoveEvent makes the window follow without a jump.
    m_dragOffset = m_pressPos - m_windowPos;
}

void CSelectMarketDlg::mouseMoveEvent(QMouseEvent* event)
{
    // The offset's height tells where the press happened: 44 pixels below the top edge drags, 45
    // does not.
    if (m_dragOffset.y() < kDragStripHeight)
        move(event->globalPos() - m_dragOffset);
}

void CSelectMarketDlg::paintEvent(QPaintEvent*) {}
