/*
 * Shows two fixed tables of field names and explanations, one per page of a stacked widget. The
 * texts sit in constant arrays that fill() copies into the table widgets once, during
 * construction. After that the two buttons only switch the page and the line shown with it, so no
 * data is loaded later.
 */
#include "CFieldsMeaning.h"

#include "ui_CFieldsMeaning.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableWidget>

namespace {

struct Meaning
{
    const char* field;
    const char* meaning;
};

const Meaning kMoneyFields[] = {
    {"余额：", "当日的账面余额."},
    {"可用：", "资金余额-冻结金额(如股票买入)+解冻金额(如股票卖出)."},
    {"可取：", "当前可取出(如通过银证转账转出)的资金."},
    {"市值：", "当前所有股票和基金、债券的市值总和(不含Virelle)."},
    {"总资产：", "一般为可用资金+证券市值."},
};

// The order matters: InitWidget() makes row 1 taller for the entry with the line break, so an
// entry inserted before it means moving that index as well.
const Meaning kStockFields[] = {
    {"股票余额：", "已交收的股票数量."},
    {"拥股数量：", "(A股)股票余额+当日买入成交数量等-当日卖出成交数量等;(沪港通)拥股数量\n=可用数量=股票余额+未交收数量-冻结数量."},
    {"可用数量：", "可理解为当前可供卖出的股份数量."},
    {"买入成本：", "股票的单边成本价,只在发生买入时变化,卖出时不变."},
    {"最新价：", "A股为人民币报价,沪港通最新价为港币报价,收盘后最新价肯与收盘价不一致."},
    {"盈亏成本：", "股票的综合成本价,既考虑买入、也考虑卖出的变化.分红扣税费用不计入成本计算."},
    {"参考保本价：", "成本价+估算的卖出费用(含佣金、印花税和其他交易规费)."},
    {"盈亏比例：", "(股票最新价-成本价)÷成本价."},
    {"浮动盈亏：", "证券市值-成本(按所选成本价计算)."},
    {"仓位占比：", "证券市值除以总市值(只统计人民币资产)."},
    {"股份买入未成交：", "(沪港通专用)买入未交收股份数量."},
    {"股份卖出未成交：", "(沪港通专用)卖出未交收股份数量."},
    {"股票买入解冻：", "(沪港通专用)买入解冻股份数量."},
    {"股票卖出冻结：", "(沪港通专用)卖出冻结股份数量."},
};

// Looks the text up in the CFieldsMeaning context; without an installed translation, translate()
// returns the source text itself.
QString translated(const char* text)
{
    return QCoreApplication::translate("CFieldsMeaning", text);
}

// N is deduced from the array, so a new entry adds a table row without a count to keep in step.
template <size_t N>
void fill(QTableWidget* table, const Meaning (&rows)[N], int fieldWidth, int meaningWidth)
{
    // The counts must be set before the cells: setItem() does not store an item outside the
    // table's current size.
    table->setColumnCount(2);
    table->setRowCount(int(N));
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionsClickable(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    table->setFocusPolicy(Qt::NoFocus);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setColumnWidth(0, fieldWidth);
    table->setColumnWidth(1, meaningWidth);
    for (int r = 0; r < int(N); ++r) {
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem(translated(c == 0 ? rows[r].field : rows[r].meaning));
            // Setting this flag alone removes the default ones for selecting, editing and
            // dragging, while the text is still drawn as enabled.
            item->setFlags(Qt::ItemIsEnabled);
            table->setItem(r, c, item);
        }
    }
}

} // namespace

CFieldsMeaning::CFieldsMeaning(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::CFieldsMeaning)
{
    ui->setupUi(this);
    ui->stackedWidget->setCurrentIndex(0);
    // Closing the widget deletes it, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    InitWidget();
    InitConnect();
}

CFieldsMeaning::~CFieldsMeaning()
{
    delete ui;
}

void CFieldsMeaning::InitWidget()
{
    // Matches page 0 chosen in the constructor; from then on the two button handlers keep page and
    // line in step.
    ui->line_2->hide();
    fill(ui->tableWidget, kMoneyFields, 90, 505);
    fill(ui->tableWidget_2, kStockFields, 105, 470);
    // Its meaning runs over two lines.
    ui->tableWidget_2->setRowHeight(1, 40);
}

void CFieldsMeaning::InitConnect()
{
    connect(ui->pushButton, &QPushButton::clicked, this, &CFieldsMeaning::OnclickedMoneyBtn);
    connect(ui->pushButton_stock, &QPushButton::clicked, this, &CFieldsMeaning::OnclickedStockBtn);
}

void CFieldsMeaning::OnclickedMoneyBtn()
{
    ui->stackedWidget->setCurrentIndex(0);
    ui->line_1->show();
    ui->line_2->hide();
}

void CFieldsMeaning::OnclickedStockBtn()
{
    ui->stackedWidget->setCurrentIndex(1);
    ui->line_1->hide();
    ui->line_2->show();
}
