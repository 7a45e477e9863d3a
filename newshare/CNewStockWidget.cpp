/*
 * Lets the user pick several new shares in a grid and hands the choice on as a map from share code
 * to quantity. SetMoney stores the quotas from which SetTableData works out the proposed
 * quantities, so it has to run first; rows already filled are not recalculated when the quotas
 * change. Ticks and edited quantities live in the grid's model, and OnclickBuy reads them from
 * there. Nothing is ordered here: after two confirmations SendCodeBuy is emitted, and acting on it
 * is up to the receiver.
 */
#include "CNewStockWidget.h"
#include "ui_CNewStockWidget.h"

#include "CComDataModel.h"
#include "CLumoDialog.h"
#include "Func.h"
#include "GridAccess.h"
#include "NewShareRules.h"
#include "checkDelegete.h"

#include <QLabel>
#include <QPointer>
#include <QSpinBox>

CNewStockWidget::CNewStockWidget(QWidget* parent) : QWidget(parent), ui(new Ui::CNewStockWidget)
{
    // The signal's argument by the name moc gives it, for queued connections and spies.
    qRegisterMetaType<QHash<QString, qint64>>("QHash<QString,qint64>");
    // The form has to exist before InitWidget, which walks its labels and puts the grid into its
    // layout.
    ui->setupUi(this);
    ui->retranslateUi(this);
    InitWidget();
    InitConnect();
}

CNewStockWidget::~CNewStockWidget()
{
    // The form object is not a QObject, so Qt's parent ownership does not cover it; the widgets it
    // set up and the grid are children and go with this widget.
    delete ui;
}

QPushButton* CNewStockWidget::buyButton() const
{
    return ui->pushButton_buy;
}

void CNewStockWidget::setBuyEnabled(bool enabled)
{
    // Only the button changes: ticks and quantities can still be edited while it is disabled.
    ui->pushButton_buy->setEnabled(enabled);
}

QString CNewStockWidget::RemoveStkNameType(QString name)
{
    return NewShareRules::removeBoardTag(name);
}

void CNewStockWidget::InitWidget()
{
    // The quotas come from the counter: shown as text.
    for (QLabel* label : findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    ui->pushButton_all->setShortcut(QKeySequence(Qt::Key_A));
    ui->pushButton_notall->setShortcut(QKeySequence(Qt::Key_U));
    m_grid = new Qtitan::Grid(this);
    ui->verticalLayout_grid->addWidget(m_grid);
    m_model = new ComDataModel(m_grid);
    m_grid->setViewType(Qtitan::Grid::TableView);
    Qtitan::GridTableView* view = GetGridTableView(m_grid);
    view->options().setGroupsHeader(false);
    view->options().setAlternatingRowColors(false);
    // The order here is the column order: the data types below and the values SetTableData adds
    // have to follow it, eleven of each.
    const char* headers[] = {"批选", "股票代码", "股票名称", "申购上限", "申购价格", "申购委托数量",
                             "计划申购资金量", "最小申购单位", "股东账号", "类别", "备注"};
    QStringList texts;
    for (const char* h : headers)
        texts << tr(h);
    m_model->setHeaderList(texts, Qt::Horizontal);
    using Qtitan::modelDataType;
    m_model->setDataType({Qtitan::IntDataType, Qtitan::StringDataType, Qtitan::StringDataType, Qtitan::IntDataType,
                          Qtitan::DoubleDataType, Qtitan::IntDataType, Qtitan::DoubleDataType, Qtitan::IntDataType,
                          Qtitan::StringDataType, Qtitan::StringDataType, Qtitan::StringDataType});
    // Ticks need no entry here, as cellClicked and the two selection buttons write them straight
    // to the model.
    m_model->setEditCols({ColQty});
    view->setModel(m_model, {});

    Qtitan::GridTableColumn* check = view->getColumn(ColCheck);
    check->setEditorType(Qtitan::GridEditor::DelegateAdapterEditor);
    auto* adapter = qobject_cast<Qtitan::GridDelegateAdapterEditorRepository*>(check->editorRepository());
    adapter->setDelegate(new CheckDelegate());
    adapter->setDefaultValue(0, Qt::EditRole);

    Qtitan::GridTableColumn* qty = view->getColumn(ColQty);
    qty->setEditorType(Qtitan::GridEditor::NumericEditor);
    auto* numeric = qobject_cast<Qtitan::GridNumericEditorRepository*>(qty->editorRepository());
    numeric->setDecimals(0);
    // A starting step only; editorCreated replaces it with the minimum unit of the row being
    // edited.
    numeric->setSingleStep(100);
    numeric->setDynamicSingleStep(true);
    numeric->setMinimum(0);
    numeric->setMaximum(100000000);
    numeric->setAutoSelect(true);
    qty->addButton(QIcon(QStringLiteral(":/tradeEdit")));

    connect(view, &Qtitan::GridTableView::cellClicked, this, &CNewStockWidget::cellClicked);
    connect(view, &Qtitan::GridTableView::editorCreated, this, &CNewStockWidget::editorCreated);
    connect(qty, &Qtitan::GridColumnBase::buttonClicked, this, &CNewStockWidget::buttonClicked);
}

void CNewStockWidget::InitConnect()
{
    connect(ui->pushButton_all, &QPushButton::clicked, this, &CNewStockWidget::OnclickedAll);
    connect(ui->pushButton_notall, &QPushButton::clicked, this, &CNewStockWidget::OnclickedNotAll);
    connect(ui->pushButton_buy, &QPushButton::clicked, this, &CNewStockWidget::OnclickBuy);
}

void CNewStockWidget::SetMoney(QString sh, QString sz, QString star)
{
    ui->label_hu_v->setText(MoneyDigitalFormat(sh));
    ui->label_shen_v->setText(MoneyDigitalFormat(sz));
    ui->label_ke_v->setText(MoneyDigitalFormat(star));
    // The numbers are taken from the raw texts, not from the labels, which hold the formatted
    // form.
    m_quotaSh = NewShareRules::wholeNumber(sh);
    m_quotaSz = NewShareRules::wholeNumber(sz);
    m_quotaStar = NewShareRules::wholeNumber(star);
}

void CNewStockWidget::SetTableData(QList<QMap<QString, QString>> rows)
{
    // One default quantity is kept per row, in the order of the rows, so this list is emptied
    // together with the model.
    m_defaultQtys.clear();
    m_model->m_rowCount = 0;
    const NewShareRules::Quotas quotas{m_quotaSh, m_quotaSz, m_quotaStar};
    for (const QMap<QString, QString>& row : rows) {
        const QString price = row.value(QStringLiteral("price"));
        const qint64 qty = NewShareRules::defaultQuantity(row.value(QStringLiteral("market")),
                                                          row.value(QStringLiteral("substktype")),
                                                          row.value(QStringLiteral("maxqty")), quotas);
        m_defaultQtys.append(qty);
        // Each row starts unticked, with the proposed quantity and the amount for it at the row's
        // price.
        m_model->addDeqeue({QStringLiteral("0"), row.value(QStringLiteral("stkcode")),
                            row.value(QStringLiteral("stkname")), row.value(QStringLiteral("maxqty")), price,
                            QString::number(qty), NewShareRules::amountText(price, qty),
                            row.value(QStringLiteral("newminqty")), row.value(QStringLiteral("secuid")),
                            row.value(QStringLiteral("stktype")), row.value(QStringLiteral("ps"))});
    }
    m_model->updateGrid();
}

void CNewStockWidget::adjustTable()
{
    // Widths are fitted to the cells as well as the headers, so this belongs after SetTableData.
    Qtitan::GridTableView* view = GetGridTableView(m_grid);
    for (int column : {ColRemark, ColSecuid, ColName})
        view->bestFitColumn(column, Qtitan::GridViewBase::FitHeaderAndCells);
}

int CNewStockWidget::checkValue(int row) const
{
    // The row is a model row, not a position in the view. A value that is no number reads as 0,
    // that is, unticked.
    return m_model->data(m_model->index(row, ColCheck), Qt::DisplayRole).toInt();
}

void CNewStockWidget::setCheckValue(int row, int value)
{
    m_model->setData(m_model->index(row, ColCheck), value, Qt::EditRole);
}

void CNewStockWidget::cellClicked(Qtitan::CellClickEventArgs* args)
{
    // Missing arguments give an invalid index, so they end here just like a click in another
    // column.
    const QModelIndex index = args ? args->modelIndex() : QModelIndex();
    if (!index.isValid() || index.column() != ColCheck)
        return;
    const int value = checkValue(index.row());
    if (value == 0)
        setCheckValue(index.row(), 1);
    else if (value >= 1)
        setCheckValue(index.row(), 0);
}

void CNewStockWidget::OnclickedAll()
{
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (checkValue(r) == 0)
            setCheckValue(r, 1);
    }
}

void CNewStockWidget::OnclickedNotAll()
{
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const int value = checkValue(r);
        // Inverts the selection instead of clearing it: 1 - 0 ticks a row and 1 - 1 unticks it.
        // Other values are left alone.
        if (value == 0 || value == 1)
            setCheckValue(r, 1 - value);
    }
}

void CNewStockWidget::editorCreated(Qtitan::GridEditor* editor)
{
    if (!editor || editor->editorType() != Qtitan::GridEditor::NumericEditor)
        return;
    auto* spin = qobject_cast<QSpinBox*>(editor->getCellWidget());
    if (!spin)
        return;
    const qint64 unit = NewShareRules::wholeNumber(m_model->getData(editor->modelIndex().row(), ColMinUnit));
    // A unit of 500 makes the arrows move by 500, while 0 or a negative unit falls back to 1. The
    // upper bound equals the column's maximum and keeps the cast to int in range.
    spin->setSingleStep(unit > 0 && unit <= 100000000 ? int(unit) : 1);
}

void CNewStockWidget::buttonClicked(Qtitan::CellButtonClickEventArgs* args)
{
    if (!args || !args->modelIndex().isValid())
        return;
    const QModelIndex cell = m_model->index(args->modelIndex().row(), ColQty);
    // The button only opens the editor of the quantity cell in its own row, which in turn brings
    // editorCreated into play.
    GetGridTableView(m_grid)->setCellFocus(cell, Qt::NoModifier, Qtitan::GridTableView::ActivateEditor);
}

void CNewStockWidget::OnclickBuy()
{
    QHash<QString, qint64> codes;
    QList<NewShareRules::BatchChoice> choices;
    Qtitan::GridTableView* view = GetGridTableView(m_grid);
    for (int r = 0; r < view->getRowCount(); ++r) {
        // View positions and model rows can differ: if the view shows model row 4 first, r is 0
        // and row is 4. Cells are read by model row, while the choice keeps the view position for
        // the confirmation text.
        const int row = view->getRow(r).modelRowIndex();
        if (checkValue(row) != 1)
            continue;
        NewShareRules::BatchChoice choice;
        choice.gridRow = r;
        choice.code = m_model->getData(row, ColCode);
        choice.name = m_model->getData(row, ColName);
        choice.quantity = NewShareRules::wholeNumber(m_model->getData(row, ColQty));
        codes.insert(choice.code, choice.quantity);
        choices.append(choice);
    }
    if (choices.isEmpty()) {
        CLumoDialog::information(QStringLiteral("提示"), tr("请选择至少一只股票!"), QStringLiteral("确定"));
        return;
    }
    // Ticked rows are counted: 50 pass, 51 are refused before confirming is emitted.
    if (choices.size() > 50) {
        CLumoDialog::information(QStringLiteral("提示"), tr("单次批量申购笔不能超过50笔,请重新选择!"),
                                 QStringLiteral("确定"));
        return;
    }
    const QString text = NewShareRules::batchConfirmation(choices);
    // Slots of confirming and the event loops of the dialogs can destroy this widget, so the
    // pointer is tested after each of them, before members are used again. The codes and the text
    // are locals built beforehand, so both questions and the signal rest on the same reading of
    // the grid.
    QPointer<CNewStockWidget> self(this);
    emit confirming();
    if (!self)
        return;
    if (!CLumoDialog::question(QStringLiteral("委托"), tr("一键申购"), text, 1, QStringLiteral("确定"),
                               QStringLiteral("取消"))
        || !self)
        return;
    if (!CLumoDialog::question(tr("再次确认"), tr("一键申购"), text, 1, QStringLiteral("确定"),
                               QStringLiteral("取消"))
        || !self)
        return;
    // Reached only when both questions were accepted and the widget still exists.
    emit SendCodeBuy(codes);
}
