// The multi-account page's 分配 tab: the account grid, the funds and holding
// batches per account, the distribution schemes and quick buttons, and the
// order run with its results.
#include "CMultipleAccountTrade.h"
#include "ui_CMultipleAccountTrade.h"

#include "CComDataModel.h"
#include "CLumoDialog.h"
#include "CMessageBox.h"
#include "DistributionScheme.h"
#include "Func.h"
#include "GridAccess.h"
#include "MultiOrderRules.h"
#include "PromptBox.h"
#include "QtitanGrid.h"
#include "SaturatingAdd.h"
#include "SendQueue.h"
#include "checkDelegete.h"

#include <QDebug>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

#include <memory>

namespace {

// Relative paths, resolved against the process's working directory. columnMoved creates the config
// folder and writes both files; InitAccountTabel reads the account one back.
const char* const kAccountLayout = "config/funclayout_accountGrid.xml";
const char* const kEntrustLayout = "config/funclayout_entrustgrid.xml";

} // namespace

// Linear search, because the fund and holding tables are keyed by fund id while an answer carries
// a request id. A record whose id is still 0 was not registered with a request and is skipped, so
// an answer with id 0 matches nothing. fundid is written only on a hit.
CWTMsg* CMultipleAccountTrade::recordOf(const QHash<QString, CWTMsg*>& table, uint64_t requestId, QString* fundid)
{
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.value()->m_requestId != 0 && quint64(it.value()->m_requestId) == requestId) {
            *fundid = it.key();
            return it.value();
        }
    }
    return nullptr;
}

// A null pointer becomes a null QString, so callers can pass answer values and error texts
// straight in. Other text is read in the local 8-bit encoding, not as UTF-8.
QString CMultipleAccountTrade::localText(const char* text)
{
    return text ? QString::fromLocal8Bit(text) : QString();
}

// Returns the request id, or 0 for each way of failing: no session or trade object, no request
// created, an unusable id, or a send result of 0 or less. When no request could be created,
// registered is not called; sendOrder relies on telling that case apart.
qint64 CMultipleAccountTrade::sendRequest(NuqTrade::ILoginSession* session, const char* funcid, const Fields& fields,
                                          AnswerSlot slot, const std::function<void(qint64)>& registered)
{
    NuqTrade::IRequest* request = session && m_pTrade ? session->CreateRequest(funcid, 1) : nullptr;
    if (!request)
        return 0;
    bool ok = false;
    // The request's own synid is the key by which its answer is found later. Text that isn't a
    // decimal number counts as 0, which means no id.
    qint64 id = QByteArray(request->GetField("synid", "0")).toLongLong(&ok, 10);
    if (!ok)
        id = 0;
    for (const auto& f : fields)
        request->SetField(f.first.constData(), f.second.constData());
    // With UniqueConnection, a request object that is already connected to the slot isn't
    // connected again, so one response runs the slot once.
    connect(request, &NuqTrade::IRequest::OnResponse, this, slot, Qt::UniqueConnection);
    // The record must carry its id before the send: an answer that arrives while SendRequest is
    // still running would otherwise find no record and be dropped.
    if (registered)
        registered(id);
    // Without an id the answer could not be matched to a record, so the request is not sent,
    // although registered has already been called with 0.
    const int sent = id != 0 ? m_pTrade->SendRequest(request) : 0;
    if (id == 0 || sent <= 0)
        return 0;
    qInfo().noquote() << "CMultipleAccountTrade-request :" << request->GetField("funcid", nullptr);
    return id;
}

// Built afresh on each call, in the order of GetAccountList, so it reflects the logins of that
// moment. Customers without a session or account info are left out. Two customers with the same
// fund id give two entries.
QList<CMultipleAccountTrade::Account> CMultipleAccountTrade::loggedInAccounts() const
{
    QList<Account> out;
    if (!m_pTrade)
        return out;
    for (const QString& custid : m_pTrade->GetAccountList()) {
        NuqTrade::ILoginSession* s = m_pTrade->GetLoginSession(custid.toLocal8Bit().constData());
        const AccountInfo* info = s ? s->GetAccountInfo() : nullptr;
        if (info)
            out.append({QString::fromStdString(info->fundid), s});
    }
    return out;
}

QHash<QString, NuqTrade::ILoginSession*> CMultipleAccountTrade::sessionsByFund() const
{
    QHash<QString, NuqTrade::ILoginSession*> out;
    for (const Account& a : loggedInAccounts()) {
        if (!out.contains(a.fundid))   // the first account of a fund id decides
            out.insert(a.fundid, a.session);
    }
    return out;
}

// False means the code can't be known now, because no market is set or the account has no session,
// and OnRspMoneyInfo then leaves an existing row's cell as it is. True with an empty code means
// the account has none in this market, and the cell is to be emptied.
bool CMultipleAccountTrade::secuidOf(const QHash<QString, NuqTrade::ILoginSession*>& sessions, const QString& fundid,
                                     QString* code) const
{
    code->clear();
    NuqTrade::ILoginSession* session = sessions.value(fundid);
    if (m_market.isEmpty() || !session)
        return false;
    *code = session->GetSecuidList(m_market.toUtf8().constData()).value(0);
    return true;
}

// Entry 0 is the "all accounts" item that AccountReflesh puts first, and an empty box has index
// -1; both let every fund id through.
bool CMultipleAccountTrade::filterPasses(const QString& fundid) const
{
    return ui->searchAccount_Box->currentIndex() < 1 || ui->searchAccount_Box->currentText() == fundid;
}

// The first login with this fund id wins, as in sessionsByFund. On false, session is not touched,
// so the caller has to test the result first.
bool CMultipleAccountTrade::accountOfRow(const QString& fundid, NuqTrade::ILoginSession** session) const
{
    for (const Account& a : loggedInAccounts()) {
        if (a.fundid == fundid) {
            *session = a.session;
            return true;
        }
    }
    return false;
}

// Shows the message from the event loop, after the calling request method has returned, rather
// than in the middle of it. The timer has the page as its context and doesn't fire once the page
// is gone.
void CMultipleAccountTrade::refusedLater(const QString& text, const std::function<void()>& next)
{
    QTimer::singleShot(0, this, [this, text, next]() {
        // The dialog runs its own loop, in which the page may be destroyed; next works on the
        // page, so it runs only if the page is still there.
        QPointer<CMultipleAccountTrade> self(this);
        CLumoDialog::information(tr("提示"), text, tr("确定"));
        if (self && next)
            next();
    });
}

// Tells the views once about a block of cells over all rows, after a loop of row and column
// writes.
void CMultipleAccountTrade::announceColumns(int first, int last)
{
    const int rows = m_accountModel ? m_accountModel->rowCount() : 0;
    if (rows == 0)
        return;
    // The flag makes the page's own dataChanged slot ignore this signal. Announcing columns 3 to
    // 4, for example, has column 3 at its top left and would otherwise count as an edit of row 0.
    // The earlier value is put back, so nested calls stay covered.
    const bool was = m_announcing;
    m_announcing = true;
    emit m_accountModel->dataChanged(m_accountModel->index(0, first), m_accountModel->index(rows - 1, last), {});
    m_announcing = was;
}

// Reads a batch by its records: a negative status is unanswered, 0 is failed, anything above is
// answered. One unanswered record ends the search with empty text, so pending must be looked at
// before the text. A refused send has status 0 and no message and adds nothing here, since
// refusedLater has already told the user.
QString CMultipleAccountTrade::failureTexts(const QHash<QString, CWTMsg*>& records, bool* pending) const
{
    QString texts;
    *pending = false;
    for (CWTMsg* r : records) {
        if (r->m_status < 0) {
            *pending = true;
            return QString();
        }
        if (r->m_status == 0 && !r->m_message.isEmpty())
            texts += r->m_message + QLatin1Char('\n');
    }
    return texts;
}

// ---- The account grid ----------------------------------------------------

void CMultipleAccountTrade::InitAccountTabel()
{
    if (m_accountGrid) {   // the side's header of column 2 only
        m_accountModel->setHeaderList({tr("选择"), tr("资金账户"), IsBuy() ? tr("可买数量") : tr("可卖数量"),
                                       tr("委托数量"), tr("分配金额"), tr("持仓数量"), tr("可用资金"), tr("总资产"),
                                       tr("股东代码")},
                                      Qt::Horizontal);
        return;
    }
    // Built on the first call only. The column numbers are a contract with the rest of the page: 0
    // tick, 1 fund id, 2 buyable or sellable quantity, 3 order quantity, 4 amount, 5 holding, 6
    // available funds, 7 total assets, 8 shareholder code. A change of order here has to be
    // followed in each getData and setData.
    m_accountGrid = new Qtitan::Grid;
    m_accountGrid->setObjectName(QStringLiteral("accountGrid"));
    m_accountModel = new ComDataModel(m_accountGrid);
    m_accountGrid->setViewType(Qtitan::Grid::TableView);
    Qtitan::GridTableView* view = GetGridTableView(m_accountGrid);
    view->options().setGroupsHeader(false);
    view->options().setSortEnabled(false);
    m_accountModel->setHeaderList({tr("选择"), tr("资金账户"), IsBuy() ? tr("可买数量") : tr("可卖数量"), tr("委托数量"),
                                   tr("分配金额"), tr("持仓数量"), tr("可用资金"), tr("总资产"), tr("股东代码")},
                                  Qt::Horizontal);
    m_accountModel->setDataType({Qtitan::IntDataType, Qtitan::StringDataType, Qtitan::IntDataType,
                                 Qtitan::IntDataType, Qtitan::DoubleDataType, Qtitan::IntDataType,
                                 Qtitan::DoubleDataType, Qtitan::DoubleDataType, Qtitan::StringDataType});
    view->setModel(m_accountModel, {});
    Qtitan::GridTableColumn* check = view->getColumn(0);
    check->setEditorType(Qtitan::GridEditor::DelegateAdapterEditor);
    if (auto* repo = qobject_cast<Qtitan::GridDelegateAdapterEditorRepository*>(check->editorRepository())) {
        repo->setDelegate(new CheckDelegate(repo));
        repo->setDefaultValue(1, Qt::EditRole);
    }
    Qtitan::GridTableColumn* quantity = view->getColumn(3);
    quantity->setEditorType(Qtitan::GridEditor::NumericEditor);
    if (auto* repo = qobject_cast<Qtitan::GridNumericEditorRepository*>(quantity->editorRepository())) {
        repo->setMinimum(0);
        // The same maximum that the distribution rules define, so a typed quantity and a computed
        // one share their upper bound.
        repo->setMaximum(DistributionScheme::kInputMaximum);
        repo->setDecimals(0);
        repo->setEditorActivationPolicy(0x330);
    }
    for (int c : {4, 6, 5, 7})
        view->getColumn(c)->setEditorType(Qtitan::GridEditor::NumericEditor);
    // The order quantity is the one column opened for typing; the tick in column 0 is flipped by
    // cellClicked.
    m_accountModel->setEditCols({3});
    ui->verticalLayout_11->addWidget(m_accountGrid, 0);
    view->bestFit(3);
    // Loaded after the columns are set up and fitted, so a saved arrangement has the last word.
    m_accountGrid->loadLayoutFromFile(QString::fromLatin1(kAccountLayout));
    // Connected last, so nothing that happens during setup or layout loading counts as an edit or
    // is written back to the layout file.
    connect(m_accountModel, &ComDataModel::dataChanged, this,
            [this](const QModelIndex& a, const QModelIndex& b) { dataChanged(a, b); });
    connect(view, &Qtitan::GridTableView::cellClicked, this, &CMultipleAccountTrade::cellClicked);
    connect(view, &Qtitan::GridTableView::columnMoved, this, &CMultipleAccountTrade::columnMoved);
}

// The tab on show decides which grid is saved and to which file: 0 is the account grid, 2 the
// entrust grid. Other tabs, or a grid not yet created, save nothing.
void CMultipleAccountTrade::columnMoved(const Qtitan::GridColumnBase*, int)
{
    Qtitan::Grid* grid = m_curSearchTab == 0 ? m_accountGrid : m_curSearchTab == 2 ? m_pEntrustGrid : nullptr;
    if (!grid)
        return;
    QDir().mkpath(QStringLiteral("config"));
    grid->saveLayoutToFile(QString::fromLatin1(m_curSearchTab == 0 ? kAccountLayout : kEntrustLayout), 2);
}

// A click on column 0 flips the tick: "0" becomes "1", and a positive value becomes "0". A
// negative value is neither and stays.
void CMultipleAccountTrade::cellClicked(Qtitan::CellClickEventArgs* args)
{
    if (!args)
        return;
    ComDataModel* model = m_curSearchTab == 0 ? m_accountModel : m_curSearchTab == 2 ? shownOrdersModel() : nullptr;
    const QModelIndex index = args->modelIndex();
    // An invalid index has column -1 and is turned away by the column test as well.
    if (!model || index.column() != 0 || index.row() < 0 || index.row() >= model->rowCount())
        return;
    const qint64 v = model->getData(index.row(), 0).toLongLong();
    // Written through the model index with the edit role, unlike the bulk writes by row and
    // column: a change of column 0 has to reach dataChanged, which lets checksChanged redo the
    // scheme and the total.
    if (v == 0)
        model->setData(model->index(index.row(), 0), QStringLiteral("1"), Qt::EditRole);
    else if (v > 0)
        model->setData(model->index(index.row(), 0), QStringLiteral("0"), Qt::EditRole);
}

// Rows are not dragged in this grid; the slot keeps the order schemes
// right if a kit ever moves them.
void CMultipleAccountTrade::endAccountDragDrop(Qtitan::DragArgs*)
{
    // Indexes 2 and 6 are the schemes whose result depends on the order of the rows. Under another
    // scheme a moved row keeps its quantity.
    const int scheme = ui->distribiteScheme_box->currentIndex();
    if (scheme != 2 && scheme != 6)
        return;
    distribiteScheme(scheme);
    for (int r = 0; m_accountModel && r < m_accountModel->rowCount(); ++r) {
        if (m_accountModel->getData(r, 0).toLongLong() != 0)
            setAssignedMoney(r);
    }
}

// Sorts user edits from the page's own writes. While an answer fills the grid or a block is
// announced, nothing happens here. An edit in column 3 makes setAssignedMoney write column 4, and
// a signal for column 4 matches neither branch, so the slot doesn't feed itself.
void CMultipleAccountTrade::dataChanged(const QModelIndex& topLeft, const QModelIndex&, const QVector<int>&)
{
    if (m_fillingGrid || m_announcing || !m_accountModel)
        return;
    if (topLeft.column() == 3)
        setAssignedMoney(topLeft.row());
    else if (topLeft.column() == 0)
        checksChanged();
}

// One pass for a change of the checks, however many rows it touched: the
// scheme once, the total once.
void CMultipleAccountTrade::checksChanged()
{
    // Holds back signals sent by the grid object itself; the model is a separate object and still
    // emits. The former state is restored at the end instead of plain false, in case a caller had
    // already blocked them.
    const bool blocked = m_accountGrid->blockSignals(true);
    distribiteScheme(ui->distribiteScheme_box->currentIndex());
    ui->can_use->setText(tickedUsableText());
    m_accountGrid->blockSignals(blocked);
}

// Sums over the ticked rows: available funds in column 6 when buying, sellable quantity in column
// 2 when selling. It also resets m_sellableTotal and, when selling, fills it again, so it is more
// than a formatter.
QString CMultipleAccountTrade::tickedUsableText()
{
    double funds = 0;
    m_sellableTotal = 0;
    for (int r = 0; r < m_accountModel->rowCount(); ++r) {
        if (m_accountModel->getData(r, 0).toLongLong() == 0)
            continue;
        // A negative sellable quantity counts as 0 and can't reduce the others: ticked rows of 300
        // and -100 give 300. saturatingAdd is used for both sums in place of a plain addition.
        if (IsBuy())
            funds = saturatingAdd(funds, DistributionScheme::decimalNumber(m_accountModel->getData(r, 6)));
        else
            m_sellableTotal = saturatingAdd(
                m_sellableTotal, qMax<qint64>(0, DistributionScheme::wholeNumber(m_accountModel->getData(r, 2))));
    }
    // Up to eleven significant digits and no trailing zeros, so 250000.50 shows as 250000.5;
    // maybeFinishFunds writes the total of a fresh batch with three decimals instead.
    return IsBuy() ? QString::number(funds, 'g', 11) : QString::number(m_sellableTotal);
}

// Rebuilds the account filter only when the logged-in fund ids or their order have changed;
// otherwise the box, its selection and the grid rows stay untouched.
void CMultipleAccountTrade::AccountReflesh()
{
    if (!m_pTrade)
        return;
    QStringList fundids;
    for (const Account& a : loggedInAccounts())
        fundids.append(a.fundid);
    QComboBox* box = ui->searchAccount_Box;
    // The box holds one entry more than there are accounts, the leading "all accounts", hence the
    // + 1 here and the i + 1 below.
    bool same = box->count() == fundids.size() + 1;
    for (int i = 0; same && i < fundids.size(); ++i)
        same = box->itemText(i + 1) == fundids.at(i);
    if (same)
        return;
    // The rows belong to the former set of accounts. OnRspMoneyInfo adds the rows again from the
    // next fund answers.
    if (m_accountModel)
        m_accountModel->m_rowCount = 0;
    // Clearing and refilling would otherwise send index changes for selections the user didn't
    // make.
    const bool blocked = box->blockSignals(true);
    const QString current = box->currentText();
    box->clear();
    box->addItem(tr("全部账户"));
    box->addItems(fundids);
    // The selected account is kept if it is still logged in. If it isn't found, the result is -1
    // and the filter falls back to entry 0, all accounts.
    const int keep = box->findText(current);
    box->setCurrentIndex(keep > 0 ? keep : 0);
    box->blockSignals(blocked);
}

void CMultipleAccountTrade::SetResultNum(int count)
{
    // A count of -1 stands for a query still under way, as OnReqAccountInfo passes it; other
    // values are shown as the number of records.
    ui->label_result->setText(count == -1 ? tr("结果正在查询中......")
                                         : tr("查询结果：共 [%1] 笔记录。").arg(count));
}

// ---- Funds and holding batches ---------------------------------------------

void CMultipleAccountTrade::OnReqAccountInfo()
{
    if (!m_pTrade)
        return;
    // Total, records and the finished flag are reset together, because maybeFinishFunds judges the
    // batch by them.
    m_fundAvlTotal = 0;
    replaceRecords(m_fundMsgs);
    m_fundsFinished = false;
    for (const Account& a : loggedInAccounts()) {
        if (!filterPasses(a.fundid))
            continue;
        SetResultNum(-1);
        // The table owns the record. A fund id logged in under two customers comes up twice, so
        // the earlier record is deleted before insert replaces its pointer.
        auto* record = new CWTMsg(nullptr);
        delete m_fundMsgs.value(a.fundid);
        m_fundMsgs.insert(a.fundid, record);
        const Fields fields = {{"fundid", a.fundid.toUtf8()}, {"moneytype", "0"}};
        // The lambda stores the id before the request goes out; OnRspMoneyInfo finds the record by
        // it.
        if (!sendRequest(a.session, "410530", fields, &CMultipleAccountTrade::OnRspMoneyInfo,
                         [record](qint64 id) { record->m_requestId = id; })) {
            // A refused account counts as failed without text, so it can't keep the batch pending.
            // The remaining accounts are not asked. The finish is tried after the message, since
            // no answer may be left to trigger it.
            record->m_status = 0;
            record->m_message.clear();
            refusedLater(tr("资金号%1委托失败。").arg(a.fundid), [this]() { maybeFinishFunds(); });
            return;
        }
        // With one account selected the first match is enough; a second login with the same fund
        // id would only ask again.
        if (ui->searchAccount_Box->currentIndex() > 0)
            break;
    }
}

// Starts the holding batch for the stock in the code field. The filter box and rows are brought up
// to date first, even when the code is too short for a query. A code under six characters ends
// here, before the maps and cells are cleared.
void CMultipleAccountTrade::OnReqHoldCount()
{
    if (!m_pTrade)
        return;
    AccountReflesh();
    const QString code = ui->lineEdit_stockcode->text();
    if (code.size() < 6)
        return;
    m_holdQtyMap.clear();
    m_holdAvlMap.clear();
    // Zeroed up front because an account without the stock may have no line in the answer; it
    // would otherwise keep the previous stock's holding.
    for (int r = 0; m_accountModel && r < m_accountModel->m_rowCount; ++r) {
        m_accountModel->setData(r, 5, QStringLiteral("0"));
        if (!IsBuy())   // no sellable quantity of the previous stock stays behind
            m_accountModel->setData(r, 2, QStringLiteral("0"));
    }
    announceColumns(2, 5);
    m_sellableTotal = 0;
    replaceRecords(m_holdCountMsgs);
    m_holdFinished = false;
    // The account filter is not applied here: holdings are asked for every logged-in account,
    // whichever one is selected.
    for (const Account& a : loggedInAccounts()) {
        auto* record = new CWTMsg(nullptr);
        delete m_holdCountMsgs.value(a.fundid);
        m_holdCountMsgs.insert(a.fundid, record);
        const Fields fields = {{"market", m_market.toLocal8Bit()}, {"fundid", a.fundid.toUtf8()},
                               {"stkcode", code.toLocal8Bit()}, {"qryflag", "1"}, {"count", ""},
                               {"poststr", ""}, {"secuid", ""}};
        if (!sendRequest(a.session, "410503", fields, &CMultipleAccountTrade::OnRspHoldCount,
                         [record](qint64 id) { record->m_requestId = id; })) {
            // Settled as in OnReqAccountInfo: failed without text, no further accounts asked, and
            // the finish tried after the message.
            record->m_status = 0;
            record->m_message.clear();
            refusedLater(tr("资金号%1请求失败").arg(a.fundid), [this]() { maybeFinishHoldCount(); });
            return;
        }
    }
}

// Takes one account's fund answer into the grid, updating the account's row or adding one. The
// batch is finished by maybeFinishFunds once no record is pending.
void CMultipleAccountTrade::OnRspMoneyInfo(const NuqTrade::IResponse* rsp)
{
    if (!rsp)
        return;
    QString fundKey;
    CWTMsg* record = recordOf(m_fundMsgs, rsp->GetRequestId(), &fundKey);
    // An answer that belongs to no record of the current batch is dropped, so it can't mix into
    // the rows or the total.
    if (!record)
        return;
    if (!rsp->IsSuccess()) {
        record->m_status = 0;
        record->m_message = tr("资金号%1资产查询失败,失败报告：%2").arg(fundKey, localText(rsp->GetErrorMsg()));
    } else {
        record->m_status = 1;
        // Keeps dataChanged from running the scheme for each cell written below; maybeFinishFunds
        // runs it once for the whole batch.
        m_fillingGrid = true;
        const QHash<QString, NuqTrade::ILoginSession*> sessions = sessionsByFund();
        // The first grid row of each fund account, rows this answer adds included.
        QHash<QString, int> rowOf;
        // Goes from the last row up because insert overwrites: with one fund id in rows 3 and 0,
        // row 3 is stored first and row 0 replaces it, leaving the first row.
        for (int r = m_accountModel->m_rowCount - 1; r >= 0; --r)
            rowOf.insert(m_accountModel->getData(r, 1), r);
        for (int i = 0; i < rsp->GetRowCount(); ++i) {
            const QString fundid = localText(rsp->GetValue(i, "fundid"));
            const QString fundavl = localText(rsp->GetValue(i, "fundavl"));
            const QString assets = localText(rsp->GetValue(i, "marketvalue"));
            const double avl = DistributionScheme::decimalNumber(fundavl);
            const int row = rowOf.value(fundid, -1);
            if (IsBuy())
                m_fundAvlTotal = saturatingAdd(m_fundAvlTotal, avl);
            // When selling, the quantity comes from the holding batch, which may not have answered
            // yet. A new row then starts at "0", while an existing row gets a null string, which
            // the test below takes as "leave the cell alone".
            const QString canUse = IsBuy() ? QString::number(setCanBuy(avl))
                                           : m_holdAvlMap.value(fundid, row < 0 ? QStringLiteral("0") : QString());
            // An account without a code in this market loses the code of the
            // previous stock's market, so no order goes out with it.
            QString secuid;
            const bool secuidKnown = secuidOf(sessions, fundid, &secuid);
            if (row >= 0) {
                m_accountModel->setData(row, 6, fundavl);
                if (!canUse.isNull())
                    m_accountModel->setData(row, 2, canUse);
                m_accountModel->setData(row, 7, assets);
                if (secuidKnown)
                    m_accountModel->setData(row, 8, secuid);
            } else {
                // A new account starts ticked, with quantity and amount 0; the scheme run at the
                // end of a batch without failures can then give it a quantity.
                m_accountModel->addDeqeue({QStringLiteral("1"), fundid, canUse, QStringLiteral("0"),
                                           QStringLiteral("0"), m_holdQtyMap.value(fundid, QStringLiteral("0")),
                                           fundavl, assets, secuid});
                // Remembered at once, so a second line for the same fund id in this answer updates
                // the row instead of adding another.
                rowOf.insert(fundid, m_accountModel->m_rowCount - 1);
            }
        }
        m_fillingGrid = false;
    }
    maybeFinishFunds();
}

// Called after each answer and each refusal, but its body runs once per batch, when no record is
// pending. If an account reported a failure, the usable total and the scheme are not recomputed
// and the failures are shown instead.
void CMultipleAccountTrade::maybeFinishFunds()
{
    bool pending = false;
    const QString failures = failureTexts(m_fundMsgs, &pending);
    if (pending || m_fundsFinished)
        return;
    // Set before the dialog below, whose loop may deliver further events that lead back here.
    m_fundsFinished = true;
    m_accountModel->updateGrid();
    if (failures.isEmpty()) {
        if (IsBuy()) {
            ui->can_use->setText(QString::number(m_fundAvlTotal, 'f', 3));
            ReqCanBuy();
        } else if (ui->lineEdit_stockcode->text().size() == 6) {
            // The holding answers may have come before the fund answers had created any rows, so
            // the stored holdings are written into the grid again here. Every known account gets
            // its quantity, but only ticked rows go into the total.
            m_sellableTotal = 0;
            for (int r = 0; r < m_accountModel->rowCount(); ++r) {
                const QString fundid = m_accountModel->getData(r, 1);
                if (!m_holdQtyMap.contains(fundid))
                    continue;
                m_accountModel->setData(r, 5, m_holdQtyMap.value(fundid));
                if (m_holdAvlMap.contains(fundid)) {
                    m_accountModel->setData(r, 2, m_holdAvlMap.value(fundid));
                    if (m_accountModel->getData(r, 0).toLongLong() != 0)
                        m_sellableTotal = saturatingAdd(
                            m_sellableTotal, qMax<qint64>(0, DistributionScheme::wholeNumber(m_holdAvlMap.value(fundid))));
                }
            }
            announceColumns(2, 5);
            ui->can_use->setText(QString::number(m_sellableTotal));
        }
        // Columns 2, 6 and 7 feed the scheme and have just changed, so the quantities are computed
        // anew.
        distribiteScheme(ui->distribiteScheme_box->currentIndex());
    } else {
        QPointer<CMultipleAccountTrade> self(this);
        CLumoDialog::information(tr("提示"), failures, tr("确定"));
        if (!self)
            return;
    }
    if (ui->searchTabWdg->currentIndex() == 0)
        SetResultNum(m_accountModel->rowCount());
    GetGridTableView(m_accountGrid)->bestFit(3);
}

// Only stores the answer in the two maps; the grid is written once, in maybeFinishHoldCount.
// maybeFinishFunds reads the same maps for rows that are created later. If a fund id occurs twice,
// the later line replaces the earlier.
void CMultipleAccountTrade::OnRspHoldCount(const NuqTrade::IResponse* rsp)
{
    if (!rsp)
        return;
    QString fundKey;
    CWTMsg* record = recordOf(m_holdCountMsgs, rsp->GetRequestId(), &fundKey);
    if (!record)
        return;
    if (!rsp->IsSuccess()) {
        record->m_status = 0;
        record->m_message = tr("资金号%1持仓查询失败,失败报告：%2").arg(fundKey, localText(rsp->GetErrorMsg()));
    } else {
        record->m_status = 1;
        for (int i = 0; i < rsp->GetRowCount(); ++i) {
            const QString fundid = localText(rsp->GetValue(i, "fundid"));
            m_holdQtyMap.insert(fundid, localText(rsp->GetValue(i, "stkqty")));
            m_holdAvlMap.insert(fundid, localText(rsp->GetValue(i, "stkavl")));
        }
    }
    maybeFinishHoldCount();
}

// Unlike maybeFinishFunds, it goes on after showing failures: accounts that did answer still get
// their holdings, and the others keep the "0" set by OnReqHoldCount.
void CMultipleAccountTrade::maybeFinishHoldCount()
{
    bool pending = false;
    const QString failures = failureTexts(m_holdCountMsgs, &pending);
    if (pending || m_holdFinished)
        return;
    m_holdFinished = true;
    if (!failures.isEmpty()) {
        QPointer<CMultipleAccountTrade> self(this);
        CLumoDialog::information(tr("提示"), failures, tr("确定"));
        if (!self)
            return;
    }
    m_sellableTotal = 0;
    for (int r = 0; r < m_accountModel->m_rowCount; ++r) {
        const QString fundid = m_accountModel->getData(r, 1);
        if (!m_holdQtyMap.contains(fundid))
            continue;
        m_accountModel->setData(r, 5, m_holdQtyMap.value(fundid));
        // When buying, column 2 holds the buyable quantity worked out from funds and price, so the
        // sellable one must not overwrite it.
        if (!IsBuy() && m_holdAvlMap.contains(fundid)) {
            m_accountModel->setData(r, 2, m_holdAvlMap.value(fundid));
            if (m_accountModel->getData(r, 0).toLongLong() != 0)
                m_sellableTotal = saturatingAdd(
                    m_sellableTotal, qMax<qint64>(0, DistributionScheme::wholeNumber(m_holdAvlMap.value(fundid))));
        }
    }
    announceColumns(2, 5);
    if (!IsBuy())
        ui->can_use->setText(QString::number(m_sellableTotal));
}

// Recomputes column 2 from each row's funds and the working price. It does nothing when selling,
// where column 2 holds the sellable quantity from the holding answers.
void CMultipleAccountTrade::ReqCanBuy()
{
    if (!IsBuy() || !m_accountModel)
        return;
    for (int r = 0; r < m_accountModel->m_rowCount; ++r) {
        const double avl = DistributionScheme::decimalNumber(m_accountModel->getData(r, 6));
        m_accountModel->setData(r, 2, QString::number(setCanBuy(avl)));
    }
    announceColumns(2, 2);
}

// ---- Quantities and schemes ----------------------------------------------

qint64 CMultipleAccountTrade::setCanBuy(double amount)
{
    // Sets nothing, in spite of its name: it returns the quantity the amount buys at the working
    // price, and callers write it to column 2.
    return DistributionScheme::canBuy(amount, workingPrice(), IsBuy());
}

// Column 2 is the buyable quantity when buying and the sellable one when selling, so one cap
// serves both sides.
qint64 CMultipleAccountTrade::getCanUse(int row, qint64 quantity)
{
    return DistributionScheme::capByUsable(m_accountModel ? m_accountModel->getData(row, 2) : QString(), quantity);
}

// The base is the text of can_use, which is money when buying and a quantity when selling; the
// side is therefore passed along with the divisor. The result goes into the volume box, not into
// the grid.
void CMultipleAccountTrade::AutoSetNumber(int divisor)
{
    const qint64 value = DistributionScheme::quickFill(ui->distribiteScheme_box->currentIndex(), divisor,
                                                       ui->can_use->text(), workingPrice(), IsBuy());
    ui->spinBox_vol->setValue(double(value));
    ui->spinBox_vol->setFocus(Qt::OtherFocusReason);
}

// The total is taken after the scheme, because it reads the quantities the scheme writes. It is
// updated even when the scheme writes nothing, since a changed tick alone alters it.
void CMultipleAccountTrade::distribiteScheme(int index)
{
    if (!m_accountModel)
        return;
    runScheme(index);
    updateDistributedTotal();
    fitAccountColumns({3, 4});
}

// Copies the rows into plain values, lets DistributionScheme compute, and writes the quantities
// back by model row.
void CMultipleAccountTrade::runScheme(int index)
{
    if (!m_accountModel)
        return;
    const int n = m_accountModel->rowCount();
    QVector<DistributionScheme::Row> rows;
    rows.reserve(n);
    for (int r = 0; r < n; ++r) {
        DistributionScheme::Row row;
        row.ticked = m_accountModel->getData(r, 0).toLongLong() != 0;
        row.canUse = m_accountModel->getData(r, 2);
        row.holding = m_accountModel->getData(r, 5);
        row.fundAvl = m_accountModel->getData(r, 6);
        row.assets = m_accountModel->getData(r, 7);
        rows.append(row);
    }
    // The model row at each position of the view, from top to bottom: if the view shows rows 2, 0,
    // 1, this is {2, 0, 1}. Order-dependent schemes can thus follow what the user sees.
    QVector<int> visual;
    if (Qtitan::GridTableView* view = GetGridTableView(m_accountGrid)) {
        for (int i = 0; i < view->getRowCount(); ++i)
            visual.append(view->getRow(i).modelRowIndex());
    }
    const double price = workingPrice();
    const QStringList quantities = DistributionScheme::run(index, rows, visual, ui->spinBox_vol->value(), price, IsBuy());
    // An empty list means the scheme has nothing to set, and the quantities already in the grid
    // stay, typed ones included.
    if (quantities.isEmpty())
        return;
    // Every quantity with its amount, and the views told once.
    for (int r = 0; r < quantities.size() && r < n; ++r) {
        m_accountModel->setData(r, 3, quantities.at(r));
        m_accountModel->setData(r, 4, DistributionScheme::assignedMoney(quantities.at(r), price));
    }
    announceColumns(3, 4);
}

void CMultipleAccountTrade::fitAccountColumns(std::initializer_list<int> columns)
{
    Qtitan::GridTableView* view = GetGridTableView(m_accountGrid);
    if (!view)
        return;
    for (int c : columns) {
        Qtitan::GridTableColumn* column = view->getColumn(c);
        // Columns only grow here: a width of 120 with a best fit of 90 goes back to 120, while a
        // best fit of 140 is kept.
        const int before = column->width();
        column->bestFit(3);
        if (column->width() < before)   // a column the user widened stays so
            column->setWidth(before);
    }
}

// Counted afresh from columns 0 and 3. The label is more than display: orderFormReady reads it as
// the total to order, and OnWt puts it into the question and compares it afterwards.
void CMultipleAccountTrade::updateDistributedTotal()
{
    QVector<bool> ticked;
    QStringList quantities;
    for (int r = 0; m_accountModel && r < m_accountModel->rowCount(); ++r) {
        ticked.append(m_accountModel->getData(r, 0).toLongLong() != 0);
        quantities.append(m_accountModel->getData(r, 3));
    }
    ui->distr_num->setText(QString::number(DistributionScheme::total(ticked, quantities)));
}

// Derives column 4 from the row's quantity in column 3 and the working price, then renews the
// total. A row outside the grid is ignored.
void CMultipleAccountTrade::setAssignedMoney(int row)
{
    if (!m_accountModel || row < 0 || row >= m_accountModel->rowCount())
        return;
    m_accountModel->setData(m_accountModel->index(row, 4),
                            DistributionScheme::assignedMoney(m_accountModel->getData(row, 3), workingPrice()),
                            Qt::EditRole);
    updateDistributedTotal();
}

void CMultipleAccountTrade::changeDistribiteScheme(int index)
{
    // The suffix shows that the box still holds a percentage. It is reset to 0, so that 50 %
    // doesn't turn into an amount or quantity of 50 under the new scheme.
    if (ui->spinBox_vol->suffix() == QLatin1String("  %")) {
        ui->spinBox_vol->setSuffix(QString());
        ui->spinBox_vol->setValue(0);
    }
    const DistributionScheme::Kind kind = DistributionScheme::kind(index);
    // Must be set before OnOperNum below, which picks its readout by this caption.
    ui->label_8->setText(DistributionScheme::caption(kind));
    if (kind == DistributionScheme::Ratio) {
        ui->spinBox_vol->setSuffix(QStringLiteral("  %"));
        ui->spinBox_vol->setValue(0);
    }
    ui->spinBox_vol->setFocus(Qt::OtherFocusReason);
    // Called directly because the box reports a change only when its value differs; a new scheme
    // with the same number has to be run too.
    OnOperNum(int(ui->spinBox_vol->value()));
}

void CMultipleAccountTrade::OnOperNum(int value)
{
    const QString caption = ui->label_8->text();
    if (caption == tr("金额")) {
        ui->label_total_num_v->setText(NumberToBigChinese(value) + tr("元"));
        ui->label_total_v->clear();
    } else if (caption == tr("数量")) {
        const QString words = NumberToBigChinese(value) + m_unit;
        ui->label_total_num_v->setText(words);
        ui->label_total_num_v->setToolTip(words.size() >= 11 ? words : QString());
        const double amount = ui->doubleSpinBox_price->value() * double(value);
        ui->label_total_v->setText(tr("约") + MoneyDigitalFormat(QString::number(amount, 'f', 2)) + tr("元"));
    } else {
        ui->label_total_num_v->clear();
        ui->label_total_v->clear();
    }
    distribiteScheme(ui->distribiteScheme_box->currentIndex());
}

// ---- The order run ----------------------------------------------------------

// The form's checks before the question; each failure says what to mend.
bool CMultipleAccountTrade::orderFormReady(const QString& code, qint64* limit)
{
    // Each message below runs a loop in which the page may go away, so the focus is set only if it
    // still exists.
    QPointer<CMultipleAccountTrade> self(this);
    if (code.size() < 6 || !StringIsPureDigital(code)) {
        CLumoDialog::information(tr("委托"), tr("请输入正确的股票代码!"), tr("确定"));
        return false;
    }
    // An empty type list is the limit order of the page's side.
    if ((ui->comboBox_type->currentIndex() <= 0 || m_submkt == QLatin1String("0KSH"))
        && ui->doubleSpinBox_price->value() <= 0) {
        // A price above 0 is needed for the first order type, for an empty list (index -1), and
        // for every type when m_submkt is 0KSH. Other types may go out with a price of 0.
        CLumoDialog::information(tr("委托"), tr("请输入正确的委托价格!"), tr("确定"));
        if (self)
            ui->doubleSpinBox_price->setFocus();
        return false;
    }
    // The label sums the ticked rows, so one test covers both no account ticked and no quantity
    // given.
    if (ui->distr_num->text().toLongLong() < 1) {
        CLumoDialog::information(tr("委托"), tr("委托数量为0，请输入正确的数量或选择正确的账户!"), tr("确定"));
        if (self)
            ui->spinBox_vol->setFocus();
        return false;
    }
    *limit = ui->per_up_edit->text().toLongLong();
    // Empty or non-numeric text reads as 0 and is refused here, so plannedOrders receives a limit
    // of at least 1.
    if (*limit < 1) {
        CLumoDialog::information(tr("委托"), tr("请输入正确的单笔上限!"), tr("确定"));
        if (self)
            ui->per_up_edit->setFocus();
        return false;
    }
    // Splitting is checked for the eligible rows before the question. A single account with too
    // many pieces refuses the whole run, rather than leaving it half sent.
    for (int r = 0; r < m_accountModel->rowCount(); ++r) {
        if (!rowEligible(r))
            continue;
        const qint64 pieces =
            MultiOrderRules::fullPieces(DistributionScheme::wholeNumber(m_accountModel->getData(r, 3)), *limit);
        if (pieces > MultiOrderRules::kMaxFullPieces) {
            CLumoDialog::information(tr("提示"), MultiOrderRules::tooManyPiecesText(pieces), tr("确定"));
            return false;
        }
    }
    return true;
}

// Ticked, with a shareholder code and a quantity other than 0. The form check and plannedOrders
// share this test, so both look at the same rows.
bool CMultipleAccountTrade::rowEligible(int r) const
{
    return m_accountModel->getData(r, 0).toLongLong() != 0 && !m_accountModel->getData(r, 8).isEmpty()
           && DistributionScheme::wholeNumber(m_accountModel->getData(r, 3)) != 0;
}

// The orders of the eligible rows whose account is logged in, each with the
// account it is for, taken before the question.
QVector<CMultipleAccountTrade::PlannedOrder> CMultipleAccountTrade::plannedOrders(const OrderTerms& terms,
                                                                                qint64 limit) const
{
    QVector<PlannedOrder> orders;
    const QHash<QString, NuqTrade::ILoginSession*> sessions = sessionsByFund();
    for (int r = 0; r < m_accountModel->rowCount(); ++r) {
        // Fund ids are resolved to sessions once per run. A row whose account is no longer logged
        // in stays in the grid but yields no order.
        NuqTrade::ILoginSession* session = sessions.value(m_accountModel->getData(r, 1));
        if (!rowEligible(r) || !session)
            continue;
        PlannedOrder o;
        o.fundid = m_accountModel->getData(r, 1);
        o.quantity = m_accountModel->getData(r, 3);
        o.secuid = m_accountModel->getData(r, 8);
        // The ticket ties the order to this session; sendOrder checks it again just before
        // sending.
        o.ticket = SessionTicket(m_pTrade, session);
        const qint64 q = DistributionScheme::wholeNumber(o.quantity);
        // Only a quantity above the limit becomes a batch: with a limit of 1000, 1000 stays a
        // single order and 1001 is split. An empty detail text marks the single order for
        // sendOrder.
        if (quint64(q) > quint64(limit))
            o.detail = MultiOrderRules::batchDetail(terms.market, terms.code, o.secuid, terms.price, q, limit);
        orders.append(o);
    }
    return orders;
}

// Checks the form, fixes terms and orders, asks the user, compares the form with what was
// confirmed, and hands one send per account to the queue. The orders are fixed before the
// question, so later grid changes don't slip into them.
void CMultipleAccountTrade::OnWt()
{
    // A confirmed run goes out in full: no other starts while it sends.
    if (!m_pTrade || m_orderQueue->isRunning())
        return;
    // Every prompt below runs a loop in which the host may close the page.
    QPointer<CMultipleAccountTrade> self(this);
    const QString code = ui->lineEdit_stockcode->text();
    qint64 limit = 0;
    if (!orderFormReady(code, &limit))
        return;
    const MultiOrderRules::PriceLine line =
        MultiOrderRules::priceLine(ui->pushButton_wt->text(), ui->comboBox_type->currentText(),
                                   ui->doubleSpinBox_price->text(), ui->doubleSpinBox_price->isEnabled());
    const QString text = MultiOrderRules::confirmText(ui->pushButton_wt->text(), code, ui->stockname->text(),
                                                      ui->distr_num->text(), m_unit, line.typeLine, IsBuy());
    // What the user confirms is what goes out, on the accounts it names.
    const OrderTerms terms{code, m_market, m_bsflag, line.priceText};
    // The same five values are read again after the question. Market and side are included,
    // because they can change while the code field looks the same.
    const QStringList confirmed = {code, m_market, m_bsflag, line.priceText, ui->distr_num->text()};
    const QVector<PlannedOrder> orders = plannedOrders(terms, limit);
    const bool ok = PromptBox::question(tr("委托"), text, nullptr);
    // Tested again after the question, since another run may have been started in the prompt's
    // loop.
    if (!self || !ok || m_orderQueue->isRunning())
        return;
    // Built by the same function from the same inputs as before, so the strings differ only if the
    // price, its type or its enabled state did.
    const QString priceNow = MultiOrderRules::priceLine(ui->pushButton_wt->text(), ui->comboBox_type->currentText(),
                                                        ui->doubleSpinBox_price->text(),
                                                        ui->doubleSpinBox_price->isEnabled()).priceText;
    if (confirmed != QStringList{ui->lineEdit_stockcode->text(), m_market, m_bsflag, priceNow, ui->distr_num->text()}) {
        CLumoDialog::information(tr("委托"), tr("委托信息已变化，请重新委托!"), tr("确定"));
        return;
    }
    // Empty when no eligible row has a logged-in account; then no result box is opened and the
    // earlier records are kept.
    if (orders.isEmpty())
        return;
    // Dropped only now that the new run is certain, so answers to the previous run can still find
    // their records while the question is open.
    replaceRecords(m_orderMsgs);
    auto* box = new CMessageBox(tr("委托"), this);
    box->setType(0);
    // Connected before the queue starts, so the result lines of the first order already reach the
    // box.
    connect(this, &CMultipleAccountTrade::signal_sendMsg, box, &CMessageBox::SetMessages);
    connect(box, &CMessageBox::signal_doSomeThing, this, &CMultipleAccountTrade::onDoSomething);
    box->show();
    // Counts orders, one per account: an account whose quantity is split into pieces still goes
    // out as one request and counts once.
    box->SetTotalCounts(orders.size());
    QVector<SendQueue::Send> sends;
    // Order and terms are captured by value, since the queue may run the sends after this method's
    // locals are gone.
    for (const PlannedOrder& o : orders)
        sends.append([this, o, terms]() { sendOrder(o, terms); });
    m_orderQueue->start(sends);
}

// One account's order, on the session it was confirmed for. An account that
// logged out since, or whose session changed, is refused like a failed
// send: nothing more of the run goes out.
void CMultipleAccountTrade::sendOrder(const PlannedOrder& o, const OrderTerms& terms)
{
    const bool batch = !o.detail.text.isEmpty();
    auto* record = new CWTMsg(nullptr);
    record->m_fundId = o.fundid;
    // The mark by which OnRspEntrustStatus tells a batch answer from a single one.
    if (batch)
        record->m_orderNo = QStringLiteral("distribute");
    bool stored = false;
    // Hands the record to m_orderMsgs, which is keyed by request id, unlike the fund and holding
    // tables. An older record under the same id is deleted first. Capturing stored by reference
    // works because sendRequest calls this before it returns.
    const auto registered = [this, record, &stored](qint64 id) {
        delete m_orderMsgs.value(quint64(id));
        m_orderMsgs.insert(quint64(id), record);
        stored = true;
    };
    bool sent = false;
    if (o.ticket.checkLoggedIn("CMultipleAccountTrade-OnWt order")) {
        // Missing account info leaves the bank code empty; the order is still sent.
        const AccountInfo* info = o.ticket.session()->GetAccountInfo();
        const QByteArray bankcode = info ? QByteArray(info->bankcode.c_str()) : QByteArray();
        const Fields fields =
            batch ? Fields{{"fundid", o.fundid.toLocal8Bit()}, {"detail", o.detail.text.toLocal8Bit()},
                           {"num", QByteArray::number(o.detail.pieces)}, {"bsflag", terms.bsflag.toLocal8Bit()},
                           {"bankcode", bankcode}, {"ordergroup", "0"}, {"remark", ""}, {"bankpwd", ""}}
                  : Fields{{"fundid", o.fundid.toLocal8Bit()}, {"market", terms.market.toLocal8Bit()},
                           {"stkcode", terms.code.toLocal8Bit()}, {"bankcode", bankcode},
                           {"bsflag", terms.bsflag.toLocal8Bit()}, {"price", terms.price.toLocal8Bit()},
                           {"qty", o.quantity.toLocal8Bit()}, {"secuid", o.secuid.toLocal8Bit()},
                           {"custid", o.ticket.custid()}, {"ordergroup", ""}, {"remark", ""}, {"bankpwd", ""}};
        // A batch sends the whole split list in a single request with its piece count, under its
        // own function number. A single order names market, code, price and quantity in separate
        // fields.
        sent = sendRequest(o.ticket.session(), batch ? "410338" : "410411", fields,
                           &CMultipleAccountTrade::OnRspEntrustStatus, registered) != 0;
    }
    if (sent)
        return;
    // Stored under 0 so that the table owns the record here as well and frees it later.
    if (!stored)
        registered(0);   // a request that could not be made
    record->m_status = 0;
    // Stopped before the message: its loop would otherwise let the queue send the next account's
    // order while the user reads that the run has stopped.
    m_orderQueue->stop();
    QPointer<CMultipleAccountTrade> self(this);
    CLumoDialog::information(tr("提示"),
                             tr("资金号%1委托失败，停止委托，请到委托查询中查看已发出的委托是否成功。").arg(o.fundid),
                             tr("确定"));
    // The run ends here rather than with a last send, so a re-query put off by onDoSomething is
    // carried out now.
    if (self)
        runEnded();
}

void CMultipleAccountTrade::OnRspEntrustStatus(const NuqTrade::IResponse* response)
{
    if (!response)
        return;
    qDebug() << "CMultipleAccountTrade::OnRspEntrustStatus " << response->GetTraceCode()
             << response->GetRequestId() << QString::fromStdString(response->GetTraceText());
    CWTMsg* record = m_orderMsgs.value(response->GetRequestId());
    // An answer without a record can't be tied to an account, but a general line is still sent to
    // the box so that the answer shows up.
    if (!record) {
        emit signal_sendMsg(MultiOrderRules::unmatchedOrderLine());
        return;
    }
    QList<MultiOrderRules::OrderAnswerRow> rows;
    for (int r = 0; r < response->GetRowCount(); ++r) {
        const auto v = [response, r](const char* f) { return localText(response->GetValue(r, f, 0)); };
        rows.append({v("ordersno"), v("ordergroup"), v("orderedcnt"), v("failedcnt"), v("errdetail")});
    }
    // The result is kept in the record and also sent to the box. The record's former message is
    // passed in, so the line can be built with regard to it.
    record->m_status = response->IsSuccess() ? 1 : 0;
    record->m_message = MultiOrderRules::orderResultLine(record->m_fundId, record->m_orderNo == QLatin1String("distribute"),
                                                         response->IsSuccess(), localText(response->GetErrorMsg()),
                                                         rows, record->m_message);
    emit signal_sendMsg(record->m_message);
}

// Type 0 empties the volume box for the next order and re-queries only with automatic refresh on.
// Other types go straight to the re-query.
void CMultipleAccountTrade::onDoSomething(int type)
{
    if (type == 0) {
        // setValue resets the number, and clear then also empties the text shown, leaving the
        // field blank instead of at 0.
        ui->spinBox_vol->setValue(0);
        ui->spinBox_vol->clear();
        ui->spinBox_vol->setFocus();
        if (!m_autoRefresh)
            return;
    }
    // The box only hides: a run that still sends goes on, and the re-query
    // follows its last send.
    if (m_orderQueue->isRunning() || m_cancelQueue->isRunning()) {
        // Only noted here; runEnded picks the request up when neither queue is running.
        m_requeryAfterRun = true;
        return;
    }
    OnclickSwitchSearch(m_curSearchTab);
}

// Does the re-query that onDoSomething put off, provided that one was asked for and both the order
// queue and the cancel queue are idle.
void CMultipleAccountTrade::runEnded()
{
    if (!m_requeryAfterRun || m_orderQueue->isRunning() || m_cancelQueue->isRunning())
        return;
    // Cleared before the search, so one request leads to one re-query even if this is called
    // again.
    m_requeryAfterRun = false;
    OnclickSwitchSearch(m_curSearchTab);
}
