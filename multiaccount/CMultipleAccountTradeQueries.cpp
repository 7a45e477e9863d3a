// The multi-account page's query tabs: holdings, today's orders,
// cancellable orders and trades of every logged-in account, one batch of
// per-account queries each, paged by account; invert selection, the cancel
// buttons and the double-click of the grids.
#include "CMultipleAccountTrade.h"
#include "ui_CMultipleAccountTrade.h"

#include "CComDataModel.h"
#include "CLumoDialog.h"
#include "CMessageBox.h"
#include "Func.h"
#include "GridAccess.h"
#include "MultiOrderRules.h"
#include "PromptBox.h"
#include "QtitanGrid.h"
#include "SendQueue.h"
#include "checkDelegete.h"

#include <QDateTime>
#include <QDebug>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

CMultipleAccountTrade::Batch& CMultipleAccountTrade::batch(AccountQueryKind::Id id)
{
    return m_batches[id];
}

// The pointer is null until buildQueryGrid has made that kind's grid, which happens at first use;
// requestBatch sends nothing while it is null.
ComDataModel* CMultipleAccountTrade::queryModel(AccountQueryKind::Id id) const
{
    switch (id) {
    case AccountQueryKind::Holdings: return m_pHoldModel;
    case AccountQueryKind::Orders: return m_pEntrustModel;
    case AccountQueryKind::Cancellable: return m_pCanCancelModel;
    case AccountQueryKind::Trades: return m_pTraderModel;
    }
    return nullptr;
}

Qtitan::Grid* CMultipleAccountTrade::queryGrid(AccountQueryKind::Id id) const
{
    switch (id) {
    case AccountQueryKind::Holdings: return m_pHoldGrid;
    case AccountQueryKind::Orders: return m_pEntrustGrid;
    case AccountQueryKind::Cancellable: return m_pCanCancelGrid;
    case AccountQueryKind::Trades: return m_pTraderGrid;
    }
    return nullptr;
}

// Both order lists share one tab and the checkbox picks the one in view. The result can be null
// while that grid is not built, so callers test it first.
ComDataModel* CMultipleAccountTrade::shownOrdersModel() const
{
    return ui->CanCancer_checkBox->isChecked() ? m_pCanCancelModel : m_pEntrustModel;
}

// ---- The grids -------------------------------------------------------------

void CMultipleAccountTrade::buildQueryGrid(AccountQueryKind::Id id, QLayout* layout)
{
    // Headers, column kinds, function id and cell layout all come from the batch's kind, so the
    // columns set up here must agree with the cells answerBatch adds later.
    const AccountQueryKind& kind = batch(id).kind;
    auto* grid = new Qtitan::Grid;
    auto* model = new ComDataModel(grid);
    grid->setViewType(Qtitan::Grid::TableView);
    Qtitan::GridTableView* view = GetGridTableView(grid);
    view->options().setGroupsHeader(false);
    if (id == AccountQueryKind::Holdings)
        view->options().setAlternatingRowColors(false);
    model->setHeaderList(kind.headers(), Qt::Horizontal);
    QList<Qtitan::modelDataType> kinds;
    for (int k : kind.columnKinds())
        kinds.append(Qtitan::modelDataType(k));
    model->setDataType(kinds);
    if (id == AccountQueryKind::Holdings || id == AccountQueryKind::Orders) {
        // The account details and the query time are read once, while the grid is being built.
        // Without a session the labels stay and their account values are empty.
        const AccountInfo* info = m_pSession ? m_pSession->GetAccountInfo() : nullptr;
        const auto text = [info](const std::string AccountInfo::*field) {
            return info ? QString::fromLocal8Bit((info->*field).c_str()) : QString();
        };
        view->setRemarkList({tr("营业部名称：") + text(&AccountInfo::orgname), tr("用户名：") + text(&AccountInfo::custname),
                             tr("资金帐号：") + text(&AccountInfo::fundid),
                             tr("查询日期：") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))});
    }
    view->setModel(model, {});
    // Only the two order lists have a check column. Its value carries the state for the whole
    // page: 0 is unticked, above 0 is ticked, and a negative value marks a row that invert
    // selection and the cancel buttons pass over.
    if (id == AccountQueryKind::Orders || id == AccountQueryKind::Cancellable) {
        Qtitan::GridTableColumn* check = view->getColumn(0);
        check->setEditorType(Qtitan::GridEditor::DelegateAdapterEditor);
        if (auto* repo = qobject_cast<Qtitan::GridDelegateAdapterEditorRepository*>(check->editorRepository())) {
            repo->setDelegate(new CheckDelegate(repo));
            // The two lists start from different defaults: -1 among all orders, which the cancel
            // code does not take, and 0, unticked but selectable, among the cancellable ones.
            repo->setDefaultValue(id == AccountQueryKind::Orders ? -1 : 0, Qt::EditRole);
        }
        connect(view, &Qtitan::GridTableView::cellClicked, this, &CMultipleAccountTrade::cellClicked);
    }
    connect(view, &Qtitan::GridTableView::cellDblClicked, this, &CMultipleAccountTrade::OnDoubleClickedHoldTable);
    // Paging is driven by the scroll bar: MoreSearchData hears every change of its value and acts
    // only at the bottom.
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &CMultipleAccountTrade::MoreSearchData);
    layout->addWidget(grid);
    view->bestFit(3);
    // From here on queryModel and queryGrid find the new pair, and the Init methods see the grid
    // as built and do not make a second one.
    switch (id) {
    case AccountQueryKind::Holdings: m_pHoldGrid = grid; m_pHoldModel = model; break;
    case AccountQueryKind::Orders: m_pEntrustGrid = grid; m_pEntrustModel = model; break;
    case AccountQueryKind::Cancellable: m_pCanCancelGrid = grid; m_pCanCancelModel = model; break;
    case AccountQueryKind::Trades: m_pTraderGrid = grid; m_pTraderModel = model; break;
    }
    grid->setObjectName(QString::fromLatin1(kind.funcid) + QStringLiteral("Grid"));
    if (id == AccountQueryKind::Orders) {
        // The saved layout is loaded before columnMoved is connected, so column moves made by the
        // loading itself do not reach that slot.
        grid->loadLayoutFromFile(QStringLiteral("config/funclayout_entrustgrid.xml"));
        connect(view, &Qtitan::GridTableView::columnMoved, this, &CMultipleAccountTrade::columnMoved);
    }
}

void CMultipleAccountTrade::InitHoldTabel()
{
    if (!m_pHoldGrid)
        buildQueryGrid(AccountQueryKind::Holdings, ui->verticalLayout_7);
}

void CMultipleAccountTrade::InitEntrustTabel()
{
    if (m_pEntrustGrid) {
        if (m_pCanCancelGrid)
            m_pCanCancelGrid->hide();
        m_pEntrustGrid->show();
        return;
    }
    buildQueryGrid(AccountQueryKind::Orders, ui->verticalLayout_12);
}

void CMultipleAccountTrade::InitTraderTabel()
{
    if (!m_pTraderGrid)
        buildQueryGrid(AccountQueryKind::Trades, ui->verticalLayout_13);
}

void CMultipleAccountTrade::InitCanCancerTabel()
{
    // The list of all orders sits in the same layout, verticalLayout_12, so it is hidden before
    // the cancellable list is shown or built.
    if (m_pEntrustGrid)
        m_pEntrustGrid->hide();
    if (m_pCanCancelGrid) {
        m_pCanCancelGrid->show();
        return;
    }
    buildQueryGrid(AccountQueryKind::Cancellable, ui->verticalLayout_12);
}

// ---- Tabs, filter and paging -------------------------------------------------

void CMultipleAccountTrade::OnclickSwitchSearch(int index)
{
    AccountReflesh();
    // Set before the requests go out, because scrolling, double-click, invert selection and the
    // account filter all choose their tab from it.
    m_curSearchTab = index;
    switch (index) {
    case 0: {
        // The prompt runs its own event loop, in which the page can be destroyed; the guard keeps
        // the second request from being made on a deleted object.
        QPointer<CMultipleAccountTrade> self(this);
        OnReqAccountInfo();   // a refused send shows a prompt
        if (self)
            OnReqHoldCount();
        break;
    }
    case 1: OnReqHoldData(false); break;
    case 2:
        if (ui->CanCancer_checkBox->isChecked())
            OnReqCanCancerData(false);
        else
            OnReqEntrustData(false);
        break;
    case 3: OnReqTraderData(false); break;
    default: break;
    }
}

void CMultipleAccountTrade::ChangeSearchAccount(int)
{
    // The index is not needed: the current tab is queried afresh, and requestBatch puts each
    // account through filterPasses as it goes.
    OnclickSwitchSearch(m_curSearchTab);
}

void CMultipleAccountTrade::OnclickSearch()
{
    AccountReflesh();
    // The grid is made or shown before the request, since requestBatch gives up when the kind has
    // no model yet.
    if (ui->CanCancer_checkBox->isChecked()) {
        InitCanCancerTabel();
        OnReqCanCancerData(false);
    } else {
        InitEntrustTabel();
        OnReqEntrustData(false);
    }
}

void CMultipleAccountTrade::OnclickCheckedBtn()
{
    if (m_curSearchTab == 0) {
        if (!m_accountModel)
            return;
        // Every check flipped, then the distribution and the total once.
        for (int r = 0; r < m_accountModel->rowCount(); ++r) {
            const bool ticked = m_accountModel->getData(r, 0).toLongLong() != 0;
            m_accountModel->setData(r, 0, ticked ? QStringLiteral("0") : QStringLiteral("1"));
        }
        announceColumns(0, 0);
        checksChanged();
        return;
    }
    ComDataModel* model = shownOrdersModel();
    for (int r = 0; model && r < model->rowCount(); ++r) {
        // Rows with a negative value keep it, so inverting never makes them selectable: -1 stays
        // -1, 0 becomes 1, and 1 becomes 0.
        const qint64 v = model->getData(r, 0).toLongLong();
        if (v >= 0)
            model->setData(model->index(r, 0), v == 0 ? QStringLiteral("1") : QStringLiteral("0"), Qt::EditRole);
    }
}

void CMultipleAccountTrade::MoreSearchData(int value)
{
    // The signal does not say which grid scrolled, so the kind is worked out from the current tab
    // and, for the orders tab, from the checkbox.
    AccountQueryKind::Id id;
    switch (m_curSearchTab) {
    case 1: id = AccountQueryKind::Holdings; break;
    case 2: id = ui->CanCancer_checkBox->isChecked() ? AccountQueryKind::Cancellable : AccountQueryKind::Orders; break;
    case 3: id = AccountQueryKind::Trades; break;
    default: return;
    }
    Qtitan::GridTableView* view = GetGridTableView(queryGrid(id));
    if (!view || value != view->verticalScrollBar()->maximum())
        return;
    // With true the rows already shown are kept and each account goes on from its own cursor.
    requestBatch(id, true);
}

bool CMultipleAccountTrade::batchOpen(AccountQueryKind::Id id) const
{
    // A record at -1 still waits for its answer. An empty table counts as closed, so a grid nobody
    // has been asked for does not block paging.
    for (CWTMsg* r : *m_batches[id].records) {
        if (r->m_status < 0)
            return true;
    }
    return false;
}

// ---- The per-account query batch ---------------------------------------------

void CMultipleAccountTrade::requestBatch(AccountQueryKind::Id id, bool more)
{
    if (!m_pTrade)
        return;
    // The two order kinds exclude each other through the checkbox; a request for the list that is
    // not in view is dropped before it touches any rows or records.
    const bool onlyCancellable = ui->CanCancer_checkBox->isChecked();
    if ((id == AccountQueryKind::Orders && onlyCancellable) || (id == AccountQueryKind::Cancellable && !onlyCancellable))
        return;
    ComDataModel* model = queryModel(id);
    // A scroll to the end waits for the open batch of its grid.
    if (!model || (more && batchOpen(id)))
        return;
    Batch& b = batch(id);
    // A fresh query starts from no rows and forgets every account's cursor. A further page keeps
    // both, since its rows are added behind the earlier ones.
    if (!more) {
        model->m_rowCount = 0;
        b.pages->clear();
    }
    // Once the old records are gone, a late answer to an earlier batch finds no record in
    // answerBatch and is ignored, so its rows cannot mix with the new ones.
    replaceRecords(*b.records);
    b.finished = false;
    void (CMultipleAccountTrade::*handler)(const NuqTrade::IResponse*) =
        id == AccountQueryKind::Holdings  ? &CMultipleAccountTrade::OnRspHoldData
        : id == AccountQueryKind::Orders  ? &CMultipleAccountTrade::OnUpdateEntrust
        : id == AccountQueryKind::Trades  ? &CMultipleAccountTrade::OnRspTradeData
                                          : &CMultipleAccountTrade::OnRspCanCancerData;
    for (const Account& a : loggedInAccounts()) {
        if (!filterPasses(a.fundid))
            continue;
        // For a further page only accounts whose chain is still open are asked. If three accounts
        // were queried and two are done, one request goes out; an account without a chain was not
        // part of the fresh query and is skipped too.
        if (more) {
            const auto it = b.pages->constFind(a.fundid);
            if (it == b.pages->constEnd() || it->isDone())
                continue;
        } else {
            (*b.pages)[a.fundid].start();
        }
        SetResultNum(-1);
        auto* record = new CWTMsg(nullptr);
        // The table is keyed by fund account, so a second login with the same one would overwrite
        // the pointer and leak the earlier record. Deleting the null that value() gives for a new
        // key does nothing.
        delete b.records->value(a.fundid);
        b.records->insert(a.fundid, record);
        const Fields fields = b.kind.fields(a.fundid.toLocal8Bit(), (*b.pages)[a.fundid].cursor());
        // The first refused send ends the loop: later accounts get no record and are not waited
        // for, while requests already sent still count. The refused record is set to failed with
        // an empty message, because its text goes out through refusedLater, which then calls
        // finishBatch in case nothing else is pending.
        if (!sendRequest(a.session, b.kind.funcid.constData(), fields, handler,
                         [record](qint64 id) { record->m_requestId = id; })) {
            record->m_status = 0;
            record->m_message.clear();
            (*b.pages)[a.fundid].failed();
            refusedLater(b.kind.sendFailure.arg(a.fundid), [this, id]() { finishBatch(id); });
            return;
        }
    }
    if (b.records->isEmpty())
        b.finished = true;   // nobody asked: the grid and the label stay as they are
}

void CMultipleAccountTrade::answerBatch(AccountQueryKind::Id id, const NuqTrade::IResponse* rsp)
{
    if (!rsp)
        return;
    // Indexed by the query kind, so the entries must stay in the order of the enum's values:
    // holdings, orders, cancellable, trades.
    static const char* const kTrace[] = {"CMultipleAccountTrade::OnRspHoldData ", "CWtWidget::OnUpdateEntrust ",
                                         "CMultipleAccountTrade::OnRspCanCancerData ",
                                         "CMultipleAccountTrade::OnRspTradeData "};
    qDebug() << kTrace[id] << rsp->GetTraceCode() << rsp->GetRequestId()
             << QString::fromLocal8Bit(rsp->GetTraceText().c_str());
    // The box may have been unticked while the request was under way; the answer is then dropped
    // before any row is added to the hidden list.
    if (id == AccountQueryKind::Cancellable && !ui->CanCancer_checkBox->isChecked())
        return;
    Batch& b = batch(id);
    QString fundid;
    // The request id ties the answer to its account. No match means that the record's batch has
    // been replaced meanwhile.
    CWTMsg* record = recordOf(*b.records, rsp->GetRequestId(), &fundid);
    if (!record)
        return;
    PagedChain& chain = (*b.pages)[fundid];
    if (!rsp->IsSuccess()) {
        record->m_status = 0;
        record->m_message = b.kind.answerFailure.arg(fundid, localText(rsp->GetErrorMsg()));
        chain.failed();
    } else {
        record->m_status = 1;
        ComDataModel* model = queryModel(id);
        // A negative row count is treated as an empty page.
        const int n = qMax(0, rsp->GetRowCount());
        const auto bsText = [](const QString& code) { return getBsflag(code); };
        for (int row = 0; row < n; ++row) {
            const auto field = [rsp, row](const char* name) { return localText(rsp->GetValue(row, name)); };
            // Rows go to the model as each account answers, in order of arrival; finishBatch calls
            // updateGrid once for all of them.
            model->addDeqeue(b.kind.cells(field, fundid, bsText));
        }
        // The next page starts after the last row of this one.
        const QByteArray last = n > 0 ? QByteArray(rsp->GetValue(n - 1, "poststr") ? rsp->GetValue(n - 1, "poststr") : "")
                                      : QByteArray();
        // The kind says which pages are full (orders: 200 or more); the chain
        // then asks for a new cursor.
        const bool full = b.kind.wantsNextPage(n);
        // A full page is reported as exactly PageSize whatever its real length: 250 orders count
        // as full and are passed as PageSize, while 120 are passed as 120. The chain stays open
        // only if the page was full and the chain itself says NextPage; every other outcome goes
        // to failed().
        if (chain.answered(full ? PagedChain::PageSize : n, last) != PagedChain::NextPage || !full)
            chain.failed();
    }
    // Called after every answer, good or bad; only the call that finds nothing pending does the
    // work.
    finishBatch(id);
}

void CMultipleAccountTrade::finishBatch(AccountQueryKind::Id id)
{
    Batch& b = batch(id);
    bool pending = false;
    const QString failures = failureTexts(*b.records, &pending);
    // Both the last answer and a refused send can lead here, so the finished flag makes sure a
    // batch is published and its failures are shown once.
    if (pending || b.finished)
        return;
    // Set before the message box opens, because the box runs events and another call for this
    // batch could come in while it is up.
    b.finished = true;
    ComDataModel* model = queryModel(id);
    Qtitan::Grid* grid = queryGrid(id);
    const AccountQueryKind kind = b.kind;
    const auto publish = [model, grid]() {
        model->updateGrid();
        GetGridTableView(grid)->bestFit(3);
    };
    // The kind decides whether the rows appear before or after the failure box. If the page is
    // destroyed while the box is open, neither the count nor a postponed publish is attempted.
    if (!kind.boxBeforeGrid)
        publish();
    if (!failures.isEmpty()) {
        QPointer<CMultipleAccountTrade> self(this);
        CLumoDialog::information(tr("提示"), failures, tr("确定"));
        if (!self)
            return;
    }
    // The count label is shared by the tabs, so it is written only if the user is still on the tab
    // this batch belongs to.
    if (ui->searchTabWdg->currentIndex() == kind.tab)
        SetResultNum(model->m_rowCount);
    if (kind.boxBeforeGrid)
        publish();
}

// ---- Cancellation ------------------------------------------------------------

void CMultipleAccountTrade::OnclickCancer(int which)
{
    // A confirmed cancel run goes out in full: no other starts while it sends.
    if (m_cancelQueue->isRunning())
        return;
    // The orders, each with the account it is for, taken before the question.
    QHash<quint64, CWTMsg*> records;
    ComDataModel* model = shownOrdersModel();
    // Looked up once for all rows. An account that is no longer logged in yields a null session
    // below, and its orders are left out.
    const QHash<QString, NuqTrade::ILoginSession*> sessions = sessionsByFund();
    for (int r = 0; model && r < model->rowCount(); ++r) {
        const qint64 v = model->getData(r, 0).toLongLong();
        const QString side = model->getData(r, 5);
        // The buttons differ in what they take: 1 takes every row that is not negative, ticked or
        // not; 2 and 3 take ticked rows whose side text contains buy or sell; 0 takes all ticked
        // rows. A row at 0 is therefore taken only by button 1, and a row at -1 by none.
        const bool take = which == 1 ? v >= 0
                        : which == 2 ? v > 0 && side.contains(tr("买入"))
                        : which == 3 ? v > 0 && side.contains(tr("卖出"))
                                     : v > 0;
        NuqTrade::ILoginSession* session = sessions.value(model->getData(r, 1));
        if (!take || !session)
            continue;
        auto* record = new CWTMsg(session);
        record->m_orderDate = model->getData(r, 12);
        record->m_orderNo = model->getData(r, 2);
        // The ticket ties the cancellation to the session as it is now, before the question;
        // sendCancel checks it again when the turn of this order comes.
        record->m_ticket = SessionTicket(m_pTrade, session);
        records.insert(quint64(r), record);
    }
    if (records.isEmpty()) {
        CLumoDialog::information(tr("提示"), tr("没有找到需要撤单的委托。"), tr("确定"));
        return;
    }
    static const char* const kQuestions[] = {"是否撤单选择委托？", "是否撤单全部委托？", "是否撤单买入委托？",
                                             "是否撤单卖出委托？"};
    QPointer<CMultipleAccountTrade> self(this);
    const bool ok = PromptBox::question(tr("撤单"), tr(kQuestions[qBound(0, which, 3)]), nullptr);
    // While the question was open the page may have gone or another run may have started. The
    // records are still held only by this local table, so they are freed here on every way out.
    if (!self || !ok || m_cancelQueue->isRunning()) {
        qDeleteAll(records);
        return;
    }
    // The old records may be freed only because the queue is idle: queued sends hold plain
    // pointers to them.
    replaceRecords(m_cancelMsgs);
    m_cancelMsgs = records;
    OnReqCancelOrder(m_cancelMsgs);
}

void CMultipleAccountTrade::OnDoubleClickedHoldTable(Qtitan::CellClickEventArgs* args)
{
    if (!args)
        return;
    const int row = args->modelIndex().row();
    // The orders tab has two models, so the checkbox decides which one the clicked row number
    // refers to.
    ComDataModel* model = m_curSearchTab == 1 ? m_pHoldModel
                        : m_curSearchTab == 2 ? shownOrdersModel()
                                              : m_pTraderModel;
    if (!model || row < 0 || row >= model->rowCount())
        return;
    QString code;
    // The stock code is in column 1 of the holdings but in column 3 of the order and trade lists.
    // On the orders tab a row that can be cancelled leads to the cancel question instead, so only
    // its negative rows fill in the code.
    if (m_curSearchTab == 1) {
        code = model->getData(row, 1);
    } else if (m_curSearchTab == 2 && model->getData(row, 0).toLongLong() >= 0) {
        // Read the order now, the grid may be refilled meanwhile; asked one
        // turn later, once the grid's double-click handling has returned.
        const CancelTarget target{model->getData(row, 1), model->getData(row, 2), model->getData(row, 4),
                                  model->getData(row, 12)};
        // The target is captured by value and the page is the timer's context object, so the call
        // is dropped if the page is destroyed first.
        QTimer::singleShot(0, this, [this, target]() { askCancelOne(target); });
        return;
    } else {
        code = model->getData(row, 3);
    }
    ui->lineEdit_stockcode->setFocus();
    ui->lineEdit_stockcode->setText(code);
}

void CMultipleAccountTrade::askCancelOne(const CancelTarget& target)
{
    if (m_cancelQueue->isRunning())
        return;
    // The ticket is taken before the question, so a yes applies to the session that was there when
    // it was asked. If the account has no session the ticket stays null and nothing is sent.
    NuqTrade::ILoginSession* session = nullptr;
    SessionTicket ticket;
    if (accountOfRow(target.fundid, &session))
        ticket = SessionTicket(m_pTrade, session);
    QPointer<CMultipleAccountTrade> self(this);
    const bool ok = PromptBox::question(
        tr("撤单"), tr("撤销委托号:  %1\n股票名称： %2\n\n是否撤单?").arg(target.orderNo, target.name), nullptr);
    if (!self || !ok || ticket.isNull() || m_cancelQueue->isRunning())
        return;
    // Comes after the last check that the queue is idle, because it frees the records of the
    // previous run.
    replaceRecords(m_cancelMsgs);
    auto* record = new CWTMsg(ticket.session());
    record->m_orderDate = target.date;
    record->m_orderNo = target.orderNo;
    record->m_ticket = ticket;
    m_cancelMsgs.insert(0, record);
    OnReqCancelOrder(m_cancelMsgs);
}

bool CMultipleAccountTrade::OnReqCancelOrder(QHash<quint64, CWTMsg*> records)
{
    if (!m_pTrade || m_cancelQueue->isRunning())
        return false;
    auto* box = new CMessageBox(tr("撤单"), this);
    box->setType(1);
    // The box gets its result lines through signal_sendMsg, so it is connected and told the total
    // before the queue starts and the first answer can arrive.
    connect(this, &CMultipleAccountTrade::signal_sendMsg, box, &CMessageBox::SetMessages);
    connect(box, &CMessageBox::signal_doSomeThing, this, &CMultipleAccountTrade::onDoSomething);
    box->show();
    box->SetTotalCounts(records.size());
    // A QHash has no fixed order; sorting its keys, which are row numbers, sends the cancellations
    // from the top of the grid downwards.
    QList<quint64> rows = records.keys();
    std::sort(rows.begin(), rows.end());
    QVector<SendQueue::Send> sends;
    for (quint64 row : rows) {
        CWTMsg* record = records.value(row);   // owned by m_cancelMsgs; the queue stops before it goes
        if (record->m_ticket.isNull())   // a record made elsewhere: its account as it is now
            record->m_ticket = SessionTicket(m_pTrade, record->m_pLoginSession);
        sends.append([this, record]() { sendCancel(record); });
    }
    m_cancelQueue->start(sends);
    return true;
}

// One cancellation, on the session it was confirmed for; an account that
// logged out since, or whose session changed, is refused like a failed send.
void CMultipleAccountTrade::sendCancel(CWTMsg* record)
{
    const SessionTicket& ticket = record->m_ticket;
    const Fields fields = {{"custid", ticket.custid()},
                           {"moneytype", "0"},
                           {"fundid", ticket.fundid()},
                           {"orderdate", record->m_orderDate.toLocal8Bit()},
                           {"ordersno", record->m_orderNo.toLocal8Bit()},
                           {"bankpwd", ""}};
    // The login check comes first, so the ticket's session is not used for sending once the check
    // has failed.
    if (ticket.checkLoggedIn("CMultipleAccountTrade-OnReqCancelOrder cancel")
        && sendRequest(ticket.session(), "410413", fields, &CMultipleAccountTrade::OnRspOrderCancel,
                       [record](qint64 id) { record->m_requestId = id; }))
        return;
    record->m_status = 0;
    // The queue is stopped before the box opens, since the box runs events and the remaining
    // cancellations would otherwise go on being sent behind it. One refusal thus ends the whole
    // run.
    m_cancelQueue->stop();
    QPointer<CMultipleAccountTrade> self(this);
    CLumoDialog::information(tr("提示"), tr("委托号%1，撤单请求失败").arg(record->m_orderNo), tr("确定"));
    if (self)
        runEnded();
}

void CMultipleAccountTrade::OnRspOrderCancel(const NuqTrade::IResponse* response)
{
    if (!response)
        return;
    qDebug() << "CWtWidget::OnRspOrderCancel " << response->GetTraceCode() << response->GetRequestId()
             << QString::fromLocal8Bit(response->GetTraceText().c_str());
    CWTMsg* record = nullptr;
    for (CWTMsg* r : m_cancelMsgs) {
        // Records not yet sent still have the id 0; without the first test an answer carrying id 0
        // would be matched to one of them.
        if (r->m_requestId != 0 && quint64(r->m_requestId) == response->GetRequestId()) {
            record = r;
            break;
        }
    }
    if (!record) {
        // An answer that fits no record still gives the box a line, but changes no record.
        emit signal_sendMsg(MultiOrderRules::unmatchedCancelLine());
        return;
    }
    record->m_status = response->IsSuccess() ? 1 : 0;
    const QString line = MultiOrderRules::cancelResultLine(record->m_orderNo, response->IsSuccess(),
                                                           localText(response->GetErrorMsg()));
    // The box receives the whole line; the record keeps it without its last character.
    record->m_message = line.left(line.size() - 1);
    emit signal_sendMsg(line);
}
