/*
 * Runs the bank transfer page: it sends transfers and record queries through the trading service
 * and shows the answers in grids, a result label and dialogs. Each query keeps its request id in a
 * LatestRequest, and its answer slot drops a response whose id is not the awaited one. The fund
 * answer fills the account combos and then asks for the bank accounts; that answer fills the card
 * list and name maps which the bank combos, transfers and transfer rows read. Plan and history
 * queries run as chains, where an answer that leaves the chain unfinished sends the next request.
 */
#include "CBankTransfer.h"

#include "ui_CBankTransfer.h"

#include "CComDataModel.h"
#include "CLumoDialog.h"
#include "CounterRequest.h"
#include "Func.h"
#include "GridAccess.h"
#include "KeyBord.h"
#include "PromptBox.h"
#include "SessionTicket.h"
#include "SwitchEx.h"

#include <NuqTrade.h>
#include <QtitanGrid.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegExpValidator>

using namespace TransferRules;

namespace {

// Request values leave in the local 8-bit encoding, the same one sessionFundid decodes the
// account's fundid from.
QByteArray local(const QString& text)
{
    return text.toLocal8Bit();
}

// Headers arrive as plain strings and are looked up here under the context tr() uses in this
// class. A text without a translation comes back unchanged.
QStringList translated(const QStringList& texts)
{
    QStringList out;
    for (const QString& text : texts)
        out << QCoreApplication::translate("CBankTransfer", text.toUtf8().constData());
    return out;
}

} // namespace

// setupUi has to come first, because InitWidget fills the widgets it creates and InitConnect wires
// them.
CBankTransfer::CBankTransfer(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , ui(new Ui::CBankTransfer)
{
    ui->setupUi(this);
    InitValue();
    InitWidget();
    InitConnect();
}

// Defined here because the unique_ptr needs the complete Ui::CBankTransfer to delete it, and the
// header only declares that type.
CBankTransfer::~CBankTransfer() = default;

// ---- Construction -------------------------------------------------------

void CBankTransfer::InitValue()
{
    forgetRequests();
    // The maps and the card list are filled from the same bank answer, so they are emptied
    // together.
    m_bankNameToCode.clear();
    m_bankCodeToName.clear();
    m_bankCards.clear();
}

// After this, an answer still on its way fails take() in its slot and changes nothing. Transfers
// are not covered: they keep no LatestRequest, so their answers still reach answerTransfer and
// enable the button again.
void CBankTransfer::forgetRequests()
{
    for (LatestRequest* r : {&m_moneyRequest, &m_bankInfoRequest, &m_todayRequest, &m_planRequest, &m_bankRequest})
        r->forget();
    // The chains end along with their requests, so neither stays open for an answer that would be
    // dropped.
    m_planChain.failed();
    m_bankChain.failed();
}

void CBankTransfer::InitWidget()
{
    m_keyBord = nullptr;
    // The validator only limits typing to digits and dots, so it accepts "1.2.3" as well as "1.2".
    // Whether the text is an amount is decided by amountAccepted in startTransfer.
    auto* validator = new QRegExpValidator(QRegExp(QStringLiteral("[0-9.]+$")), this);
    ui->lineEdit_bank_money->setValidator(validator);
    ui->lineEdit_security_money->setValidator(validator);
    ui->lineEdit_security_passwd->setEchoMode(QLineEdit::Password);
    const QStringList currencies{tr("人民币"), tr("美元"), tr("港币")};
    ui->comboBox_bank_moneytype->addItems(currencies);
    ui->comboBox_security_moneytype->addItems(currencies);
    // The grids exist before the first fund query leaves.
    InitFundView();
    InitTodayView();
    InitPlanView();
    InitBankView();
    InitDates(true);
    ui->lineEdit_bank_money->setProperty("InputType", 2);
    ui->lineEdit_security_money->setProperty("InputType", 2);
    ui->lineEdit_security_passwd->setProperty("InputType", 3);
    // Comes last because the switch items call ChangeTabWidgetIndex, whose queries read the dates
    // and write to the models set up above.
    initSwitchBar();
}

// With monthBack on 15 March, the history range is 15 February to 15 March and the plan range 15
// March to 14 April. addMonths keeps the day valid: 31 March goes back to the last day of
// February.
void CBankTransfer::InitDates(bool monthBack)
{
    const QDateTime now = QDateTime::currentDateTime();
    for (QDateEdit* edit : {ui->dateEdit_plan_start, ui->dateEdit_plan_end, ui->dateEdit_bank_start, ui->dateEdit_bank_end}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    }
    ui->dateEdit_plan_start->setDateTime(now);
    ui->dateEdit_bank_start->setDateTime(monthBack ? now.addMonths(-1) : now);
    ui->dateEdit_bank_end->setDateTime(now);
    // The time of day has no effect on the queries, since startChain reads only the date of each
    // edit.
    ui->dateEdit_plan_end->setDateTime(QDateTime(now.date().addDays(30), QTime(0, 0)));
}

void CBankTransfer::InitConnect()
{
    // textActivated fires only when the user picks an item, not when code fills or clears a combo.
    // That is why OnRspBankInfo fills the bank combos itself after the fund combos have been
    // rebuilt.
    connect(ui->comboBox_bank_fundid, &QComboBox::textActivated, this,
            &CBankTransfer::ChangeComboboxFundidChangeInto1);
    connect(ui->comboBox_bank_moneytype, &QComboBox::textActivated, this,
            &CBankTransfer::ChangeComboboxMoneyChangeInto1);
    connect(ui->comboBox_security_fundid, &QComboBox::textActivated, this,
            &CBankTransfer::ChangeComboboxFundidChangeInto2);
    connect(ui->comboBox_security_moneytype, &QComboBox::textActivated, this,
            &CBankTransfer::ChangeComboboxMoneyChangeInto2);
    connect(ui->pushButton_plan_query, &QPushButton::clicked, this, [this]() { OnclickedPlanBtn(); });
    connect(ui->pushButton_bank_query, &QPushButton::clicked, this, [this]() { OnclickedBankBtn(); });
    connect(ui->pushButton_bank_transfer, &QPushButton::clicked, this, [this]() { OnclickedBankTransferBtn(); });
    connect(ui->pushButton_security_transfer, &QPushButton::clicked, this,
            [this]() { OnclickedSecurityTransferBtn(); });
    connect(ui->pushButton_security_keybord, &QPushButton::clicked, this, [this]() { OnclickedKeyBordBtn(); });
}

void CBankTransfer::initSwitchBar()
{
    m_querySwitchBar = new CSwitchEx(ui->widget, Qt::Horizontal, QMargins());
    m_querySwitchBar->setObjectName(QStringLiteral("querySwitchBar"));
    m_querySwitchBar->setMinimumHeight(24);
    ui->horizontalLayout_query->insertWidget(0, m_querySwitchBar);
    // The position in this list is the tab index: the third text has i = 2, shows page 2 and so
    // runs the plan query in RefreshFormInfo. Reordering the texts means reordering the tabs and
    // the switch there too.
    const char* const queries[] = {"资金查询", "当日转账查询", "计划转账查询", "银证转账查询"};
    SwitchItem* first = nullptr;
    for (int i = 0; i < 4; ++i) {
        SwitchItem* item = m_querySwitchBar->AddNormalSwitch(tr(queries[i]), [this, i]() { ChangeTabWidgetIndex(i); },
                                                             false, nullptr);
        if (!first)
            first = item;
    }
    m_querySwitchBar->SetCurSel(first, true);
    m_querySwitchBar->changeMode(CSwitchEx::NavButton);
    m_querySwitchBar->setFixedWidth(int(m_querySwitchBar->GetMaximumSize() + 1));

    m_transferBar = new CSwitchEx(ui->widget_2, Qt::Horizontal, QMargins());
    m_transferBar->setObjectName(QStringLiteral("transferBar"));
    m_transferBar->setMinimumHeight(24);
    ui->horizontalLayout_transferBar->insertWidget(0, m_transferBar);
    m_transferBar->changeMode(CSwitchEx::NavButton);
    // Index 0 must stay the bank to securities form, because keyPressEvent derives the direction
    // from the current tab.
    SwitchItem* bankToSecurity =
        m_transferBar->AddNormalSwitch(tr("银行转券商"), [this]() { ChangeTransferTab(0); }, false, nullptr);
    m_transferBar->AddNormalSwitch(tr("券商转银行"), [this]() { ChangeTransferTab(1); }, false, nullptr);
    m_transferBar->SetCurSel(bankToSecurity, true);
    m_transferBar->setFixedWidth(int(m_transferBar->GetMaximumSize() + 1));
}

// Creates a grid in the layout, hands it back through grid and returns its model. Each entry of
// kinds becomes the data type of one column, so the list has to stay in step with the headers and
// with the columns of the row builder that fills the grid.
ComDataModel* CBankTransfer::InitGrid(QVBoxLayout* layout, Qtitan::Grid** grid, const QStringList& headers,
                                      const QList<int>& kinds)
{
    *grid = new Qtitan::Grid(this);
    layout->addWidget(*grid);
    auto* model = new ComDataModel(*grid);
    (*grid)->setViewType(Qtitan::Grid::TableView);
    // Fetched after setViewType, so that the options and the model go to the table view just
    // chosen.
    Qtitan::GridTableView* view = GetGridTableView(*grid);
    view->options().setGroupsHeader(false);
    view->options().setAlternatingRowColors(false);
    model->setHeaderList(translated(headers), Qt::Horizontal);
    QList<Qtitan::modelDataType> types;
    for (int kind : kinds)
        types << Qtitan::modelDataType(kind);
    model->setDataType(types);
    view->setModel(model, {});
    view->bestFit(3);
    return model;
}

void CBankTransfer::InitFundView()
{
    // The rows come from fundRow, so a new column there needs a header and a kind here.
    m_fundModel = InitGrid(ui->verticalLayout_fund, &m_fundGrid, fundHeaders(), {3, 3, 3, 2, 2, 2});
}

void CBankTransfer::InitTodayView()
{
    // transferRow builds the rows of this grid and of the history grid, so a change to its columns
    // touches the header and kind lists of both.
    m_todayModel = InitGrid(ui->verticalLayout_todaytranfer, &m_todayGrid, todayHeaders(),
                            {3, 3, 3, 3, 3, 2, 3, 3, 3, 3});
}

void CBankTransfer::InitPlanView()
{
    m_planModel = InitGrid(ui->verticalLayout_plantranfer, &m_planGrid, planHeaders(), QList<int>() << 3 << 3 << 3
                           << 3 << 3 << 3 << 3 << 3 << 3 << 3 << 3 << 3);
}

void CBankTransfer::InitBankView()
{
    m_bankModel = InitGrid(ui->verticalLayout_banktranfer, &m_bankGrid, historyHeaders(),
                           {3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
}

// ---- Page operations ----------------------------------------------------

void CBankTransfer::ChangeTabWidgetIndex(int index)
{
    // The page has to change first, because RefreshFormInfo picks the query from the current
    // index.
    ui->tabWidget_query->setCurrentIndex(index);
    RefreshFormInfo();
}

void CBankTransfer::ChangeTransferTab(int index)
{
    // Sends nothing, but the current index also decides which transfer the Return key starts.
    ui->tabWidget_transfer->setCurrentIndex(index);
}

// The query of the page shown.
void CBankTransfer::RefreshFormInfo()
{
    // Refreshing repeatedly is harmless: each of the four queries returns early while its own
    // answer is awaited.
    switch (ui->tabWidget_query->currentIndex()) {
    case 0:
        OnReqMoneyInfo();
        break;
    case 1:
        OnReqTodayTransfer();
        break;
    case 2:
        OnclickedPlanBtn();
        break;
    default:
        OnclickedBankBtn();
        break;
    }
}

// The sessions are compared before the base call, while m_pSession is still the one the awaited
// requests were sent on. Choosing the same customer again finds the same session and keeps its
// pending queries; without a trading service the new session counts as null.
void CBankTransfer::setCurrCustId(QString custId)
{
    NuqTrade::ILoginSession* next = m_pTrade ? m_pTrade->GetLoginSession(custId.toUtf8().constData()) : nullptr;
    if (next != m_pSession)
        forgetRequests();
    CLumoTradePage::setCurrCustId(custId);
}

void CBankTransfer::ClearFormInfo()
{
    // Done first, so that an answer to an earlier query cannot fill the cleared page again.
    InitValue();
    // The search is recursive and also reaches the line edits inside the date edits, whose dates
    // are set again below.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->clear();
    // This empties the currency combos too, so they are refilled here. The fund and bank combos
    // stay empty until the next fund and bank answers.
    for (QComboBox* combo : findChildren<QComboBox*>())
        combo->clear();
    const QStringList currencies{tr("人民币"), tr("美元"), tr("港币")};
    ui->comboBox_bank_moneytype->addItems(currencies);
    ui->comboBox_security_moneytype->addItems(currencies);
    // A row count of 0 drops the rows, and updateGrid makes the grid show it.
    for (ComDataModel* model : {m_fundModel, m_todayModel, m_planModel, m_bankModel}) {
        model->m_rowCount = 0;
        model->updateGrid();
    }
    ui->label_query_result->setText(tr("查询结果"));
    const QDateTime now = QDateTime::currentDateTime();
    ui->dateEdit_plan_start->setDateTime(now);
    // Both history dates become today, so a history query after clearing covers one day, not the
    // month that InitDates(true) sets up.
    ui->dateEdit_bank_start->setDateTime(now);
    ui->dateEdit_bank_end->setDateTime(now);
    ui->dateEdit_plan_end->setDateTime(QDateTime(now.date().addDays(30), QTime(0, 0)));
}

// Return and Enter start the transfer of the form shown, unless that
// direction's transfer is still waiting for its answer.
void CBankTransfer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const Direction direction = ui->tabWidget_transfer->currentIndex() == 0 ? BankToSecurity : SecurityToBank;
        // startTransfer opens dialogs, and the page can be deleted while one is open. The guard
        // keeps the base call below from running on a deleted page.
        QPointer<CBankTransfer> self(this);
        startTransfer(direction);
        if (!self)
            return;
    }
    QWidget::keyPressEvent(event);
}

// ---- Request road -------------------------------------------------------

QString CBankTransfer::sessionFundid() const
{
    // Gives an empty string when there is no account. OnRspMoneyInfo passes the result to fundRow
    // with every row.
    const AccountInfo* info = CounterRequest::accountOf(m_pSession);
    return info ? QString::fromLocal8Bit(info->fundid.c_str()) : QString();
}

bool CBankTransfer::canSend() const
{
    return m_pTrade && CounterRequest::accountOf(m_pSession);
}

// Every answer of a send has its own connection; a request the session
// does not make counts as refused (0).
int CBankTransfer::send(const char* funcid, const Fields& fields, Slot slot, const char* logPrefix)
{
    // Callers read an id above 0 as sent and anything else as refused.
    return CounterRequest::send(m_pTrade, m_pSession, funcid, fields, this, slot, logPrefix, false).id;
}

void CBankTransfer::sendQuery(LatestRequest& request, const char* funcid, const Fields& fields, Slot slot,
                              const char* logPrefix, PagedChain* chain)
{
    const int id = send(funcid, fields, slot, logPrefix);
    // The id is recorded for a refused send as well, which leaves the query free to run again.
    request.sent(id);
    if (id > 0)
        return;
    // The chain ends before the message opens, so it is already closed if events handled meanwhile
    // start the query again.
    if (chain)
        chain->failed();
    // The label is touched only when showRefused returns true, because the page may be gone once
    // the message closes.
    if (CounterRequest::showRefused(this))
        SetQueryResultNum(0);
}

bool CBankTransfer::warn(const QString& title, const QString& text)
{
    // The page can be deleted while the box is open. The result tells the caller whether it may
    // still use members; a caller that returns straight away can ignore it.
    QPointer<CBankTransfer> self(this);
    PromptBox::warning(title, text, this);
    return !self.isNull();
}

void CBankTransfer::SetResultLoading()
{
    ui->label_query_result->setText(tr("数据加载中..."));
}

void CBankTransfer::SetQueryResultNum(int n)
{
    ui->label_query_result->setText(tr("查询结果：共 [%1] 笔记录。").arg(n));
}

// ---- Fund and bank accounts ---------------------------------------------

void CBankTransfer::OnReqMoneyInfo()
{
    if (!canSend() || m_moneyRequest.pending())
        return;
    SetResultLoading();
    sendQuery(m_moneyRequest, "410530", {{"fundid", ""}, {"moneytype", "0"}}, &CBankTransfer::OnRspMoneyInfo,
              "CBankTransfer-OnReqMoneyInfo :");
}

void CBankTransfer::OnRspMoneyInfo(const NuqTrade::IResponse* response)
{
    CounterRequest::logTrace("CBankTransfer::OnRspMoneyInfo ", response);
    // take() also ends the wait, so the query can be sent again whether this answer succeeded or
    // failed.
    if (!m_moneyRequest.take(response->GetRequestId()))
        return;
    // A failed answer leaves the old rows and combos in place and does not go on to the bank
    // accounts.
    if (!response->IsSuccess()) {
        ui->label_query_result->setText(CounterRequest::errorText(response));
        return;
    }
    const int n = response->GetRowCount();
    m_fundModel->m_rowCount = 0;
    SetQueryResultNum(n);
    // Rebuilding the combos makes the first account current again, so a refresh drops the user's
    // earlier choice.
    ui->comboBox_bank_fundid->clear();
    ui->comboBox_security_fundid->clear();
    const QString own = sessionFundid();
    for (int row = 0; row < n; ++row) {
        const FieldReader field = CounterRequest::row(response, row);
        const QString fundid = field("fundid");
        ui->comboBox_bank_fundid->addItem(fundid);
        ui->comboBox_security_fundid->addItem(fundid);
        m_fundModel->addDeqeue(fundRow(field, own));
    }
    m_fundModel->updateGrid();
    GetGridTableView(m_fundGrid)->bestFit(3);
    // Sent only now because OnRspBankInfo reads the current fund accounts from the combos filled
    // above.
    OnReqBankInfo();
}

void CBankTransfer::OnReqBankInfo()
{
    if (!canSend())
        return;
    // Goes through send and not sendQuery, so that the label keeps the fund count. There is no
    // pending check either: a newer id replaces the awaited one, and only the latest answer is
    // used.
    const int id = send("410601", {{"fundid", ""}, {"moneytype", ""}, {"bankcode", ""}}, &CBankTransfer::OnRspBankInfo,
                        "CBankTransfer-OnReqBankInfo :");
    m_bankInfoRequest.sent(id);
    if (id <= 0)
        CounterRequest::showRefused(this);
}

void CBankTransfer::OnRspBankInfo(const NuqTrade::IResponse* response)
{
    // take() stands first so that a failed answer also ends the wait. On failure the cards and
    // combos stay as they were, without a message.
    if (!m_bankInfoRequest.take(response->GetRequestId()) || !response->IsSuccess())
        return;
    // Only the card list starts afresh. The maps keep earlier entries until InitValue, and insert
    // replaces the value of a known key, so of two rows with the same bank name the later code
    // wins.
    m_bankCards.clear();
    for (int row = 0; row < response->GetRowCount(); ++row) {
        const FieldReader field = CounterRequest::row(response, row);
        if (!keepsBankRow(field("sourcetype")))
            continue;
        // The currency is stored as a name, not a code, because fillBankCombo filters the cards by
        // the text of the currency combo.
        const bankCarInfo card{field("fundid"), field("bankname"), field("bankcode"),
                               GetBzName(field("moneytype").toInt())};
        m_bankNameToCode.insert(card.bankname, card.bankcode);
        m_bankCodeToName.insert(card.bankcode, card.bankname);
        m_bankCards.append(card);
    }
    ui->comboBox_bank_into->clear();
    ui->comboBox_security_into->clear();
    // Without a fund account there is nothing to match the cards against, so both bank combos stay
    // empty.
    const QString bankFund = ui->comboBox_bank_fundid->currentText();
    const QString securityFund = ui->comboBox_security_fundid->currentText();
    if (bankFund.isEmpty() || securityFund.isEmpty())
        return;
    fillBankCombo(BankToSecurity, bankFund, ui->comboBox_bank_moneytype->currentText());
    fillBankCombo(SecurityToBank, securityFund, ui->comboBox_security_moneytype->currentText());
}

// Offers the banks whose cards match the fund account and currency, dropping the earlier choice.
// With no match the combo stays empty, and startTransfer then stops at the empty bank name.
void CBankTransfer::fillBankCombo(Direction direction, const QString& fundid, const QString& currency)
{
    QComboBox* combo = direction == BankToSecurity ? ui->comboBox_bank_into : ui->comboBox_security_into;
    combo->clear();
    combo->addItems(bankNamesFor(m_bankCards, fundid, currency));
}

void CBankTransfer::ChangeComboboxFundidChangeInto1(const QString& fundid)
{
    fillBankCombo(BankToSecurity, fundid, ui->comboBox_bank_moneytype->currentText());
}

void CBankTransfer::ChangeComboboxMoneyChangeInto1(const QString& currency)
{
    // Cleared here as well, because without a fund account fillBankCombo is not reached and banks
    // of the old currency would remain.
    ui->comboBox_bank_into->clear();
    const QString fundid = ui->comboBox_bank_fundid->currentText();
    if (!fundid.isEmpty())
        fillBankCombo(BankToSecurity, fundid, currency);
}

void CBankTransfer::ChangeComboboxFundidChangeInto2(const QString& fundid)
{
    fillBankCombo(SecurityToBank, fundid, ui->comboBox_security_moneytype->currentText());
}

void CBankTransfer::ChangeComboboxMoneyChangeInto2(const QString& currency)
{
    ui->comboBox_security_into->clear();
    const QString fundid = ui->comboBox_security_fundid->currentText();
    if (!fundid.isEmpty())
        fillBankCombo(SecurityToBank, fundid, currency);
}

// ---- Transfers ----------------------------------------------------------

QPushButton* CBankTransfer::transferButton(Direction direction) const
{
    // The enabled state of this button is the only record that a transfer in its direction is
    // under way. sendTransfer disables it, and answerTransfer or a refused send enables it again;
    // other code that changes it would change that meaning.
    return direction == BankToSecurity ? ui->pushButton_bank_transfer : ui->pushButton_security_transfer;
}

void CBankTransfer::OnclickedBankTransferBtn()
{
    startTransfer(BankToSecurity);
}

void CBankTransfer::OnclickedSecurityTransferBtn()
{
    startTransfer(SecurityToBank);
}

// The checks, in order, then the confirmation; what was confirmed is sent,
// on the account it was confirmed for. A direction whose transfer is still
// awaited starts nothing (its button is disabled; Return comes here too).
void CBankTransfer::startTransfer(Direction direction)
{
    if (!transferButton(direction)->isEnabled())
        return;
    const bool toBank = direction == SecurityToBank;
    QLineEdit* amountEdit = toBank ? ui->lineEdit_security_money : ui->lineEdit_bank_money;
    // The form is read once, before any dialog, so later edits do not alter what is confirmed and
    // sent. The currency name becomes a code here, which the request carries and unitOf uses for
    // the confirmation text.
    TransferInput input{direction,
                        (toBank ? ui->comboBox_security_fundid : ui->comboBox_bank_fundid)->currentText(),
                        (toBank ? ui->comboBox_security_into : ui->comboBox_bank_into)->currentText(),
                        amountEdit->text(),
                        BzGetMoneyType((toBank ? ui->comboBox_security_moneytype : ui->comboBox_bank_moneytype)->currentText())};
    if (!amountAccepted(input.amount)) {
        if (!warn(tr("提示"), tr("转账金额需 > 0!")))
            return;
        // A rejected amount clears the form's amount and, towards the bank, the password too, so
        // both must be entered again.
        amountEdit->clear();
        if (toBank)
            ui->lineEdit_security_passwd->clear();
        return;
    }
    // Only presence is checked here. The password is not copied into input; sendTransfer reads it
    // from the edit after the confirmation.
    if (toBank && ui->lineEdit_security_passwd->text().isEmpty()) {
        warn(tr("提示"), tr("密码不能为空!"));
        return;
    }
    if (input.bankName.isEmpty())
        return;
    const QString text = confirmText(direction, input.fundid, input.bankName, input.amount, unitOf(input.moneyCode));
    // Taken before the question opens, so that ticket.check can notice a change of session while
    // the user was deciding.
    const SessionTicket ticket = SessionTicket::ofPage(this);
    QPointer<CBankTransfer> self(this);
    const bool confirmed = CLumoDialog::question(QStringLiteral("委托"), text, QStringLiteral("确定"), QStringLiteral("取消"));
    // self is tested first, since the page may have been deleted during the question.
    if (self && confirmed)
        sendTransfer(input, ticket);
}

// The fund password is encoded, and every copy of it and of its encoded
// form is overwritten, before the request leaves; nothing is sent without
// an encoded password. A transfer whose account is no longer the page's, or
// has logged out, is not sent: it ends as a refused one.
void CBankTransfer::sendTransfer(const TransferInput& input, const SessionTicket& ticket)
{
    if (!canSend())
        return;
    // Checked before the password is read, so a transfer stopped here leaves the edit and the
    // button as they were.
    if (!ticket.check(this, "CBankTransfer-OnReqTransfer: the transfer")) {
        CounterRequest::showRefused(this);
        return;
    }
    const bool toBank = input.direction == SecurityToBank;
    QByteArray fundpwd;
    if (toBank) {
        QString password = ui->lineEdit_security_passwd->text();
        // Cleared before encoding, so every further attempt needs the password again, even when
        // this one fails.
        ui->lineEdit_security_passwd->clear();
        bool ok = false;
        fundpwd = EncodePasswordByMothwax(password, &ok);
        password.fill(QChar(0));
        // Returns before the button is disabled, so the user can try again at once.
        if (!ok) {
            fundpwd.fill('\0');
            CounterRequest::showRefused(this);
            return;
        }
    }
    // From here until the answer, a second click or Return does nothing for this direction; the
    // other direction stays free.
    transferButton(input.direction)->setEnabled(false);
    // A transfer from the bank carries an empty fundpwd, as only the other direction reads the
    // password. The type is "2" for securities to bank and "1" for bank to securities, and the
    // bank's code is looked up by the name chosen in the combo.
    Fields fields{{"moneytype", local(input.moneyCode)},
                  {"fundid", local(input.fundid)},
                  {"fundpwd", fundpwd},
                  {"bankpwd", QByteArray("")},
                  {"bankcode", local(m_bankNameToCode.value(input.bankName))},
                  {"banktrantype", toBank ? QByteArray("2") : QByteArray("1")},
                  {"tranamt", local(input.amount)}};
    // Uses the trade and session of the ticket, not the page's members, so the request goes out on
    // the account that was confirmed.
    const int id = CounterRequest::send(ticket.trade(), ticket.session(), "410605", fields, this,
                                        toBank ? &CBankTransfer::OnRspSecurityToBank : &CBankTransfer::OnRspBankToSecurity,
                                        toBank ? "CBankTransfer-OnReqSecurityToBank :" : "CBankTransfer-OnReqBankToSecurity :",
                                        false).id;
    // Index 2 is the position of fundpwd in the list above; moving that field means changing this
    // index.
    fields[2].second.fill('\0');
    fundpwd.fill('\0');
    if (id > 0)
        return;
    // A refused send gets no answer to enable the button, so it is done here, provided the page
    // still exists.
    if (CounterRequest::showRefused(this))
        transferButton(input.direction)->setEnabled(true);
}

void CBankTransfer::OnRspBankToSecurity(const NuqTrade::IResponse* response)
{
    // Each direction has its own slot, and that is how answerTransfer learns which button and
    // which texts apply.
    CounterRequest::logTrace("CBankTransfer::OnRspBankToSecurity ", response);
    answerTransfer(BankToSecurity, response);
}

void CBankTransfer::OnRspSecurityToBank(const NuqTrade::IResponse* response)
{
    CounterRequest::logTrace("CBankTransfer::OnRspSecurityToBank ", response);
    answerTransfer(SecurityToBank, response);
}

void CBankTransfer::answerTransfer(Direction direction, const NuqTrade::IResponse* response)
{
    // Enabled before any dialog opens. Nothing after the dialogs uses the page, which may be gone
    // by the time they close.
    transferButton(direction)->setEnabled(true);
    if (!response->IsSuccess()) {
        const QString text = CounterRequest::errorText(response);
        // A failure from the bank side shows only the first line of the error; towards the bank
        // the whole text is shown.
        if (direction == BankToSecurity)
            CLumoDialog::information(tr("转账错误"), firstLine(text), QStringLiteral("确定"));
        else
            CLumoDialog::information(tr("转账应答"), text, QStringLiteral("确定"));
        return;
    }
    // On success the text to show is in errmsg of the first row. An answer without rows enables
    // the button and shows nothing.
    if (response->GetRowCount() > 0)
        CLumoDialog::information(tr("转账应答"), CounterRequest::row(response, 0)("errmsg"), QStringLiteral("确定"));
}

// A new keypad for each click; the one before goes, with whatever it held.
void CBankTransfer::OnclickedKeyBordBtn()
{
    // Deleting null is allowed, so the first click needs no check.
    delete m_keyBord.data();
    m_keyBord = new KeyBord(this);
    // The digits replace the whole content of the password edit; they are not added to it.
    connect(m_keyBord.data(), &KeyBord::signal_sendpasswd, this,
            [this](const QString& digits) { ui->lineEdit_security_passwd->setText(digits); }, Qt::DirectConnection);
    const QPoint at = mapToGlobal(ui->lineEdit_security_passwd->pos());
    m_keyBord->setGeometry(at.x(), at.y() + 15, 180, 232);
    m_keyBord->show();
    m_keyBord->raise();
    m_keyBord->activateWindow();
}

// ---- Transfer records ---------------------------------------------------

void CBankTransfer::fillModel(const NuqTrade::IResponse* response, ComDataModel* model, Qtitan::Grid* grid,
                              const RowBuilder& build)
{
    // Rows are added behind those the model already counts. To replace them, the caller sets
    // m_rowCount to 0 first, as the today query and the first answer of a chain do.
    for (int row = 0; row < response->GetRowCount(); ++row)
        model->addDeqeue(build(CounterRequest::row(response, row)));
    model->updateGrid();
    GetGridTableView(grid)->bestFit(3);
}

void CBankTransfer::OnReqTodayTransfer()
{
    if (!canSend() || m_todayRequest.pending())
        return;
    SetResultLoading();
    sendQuery(m_todayRequest, "410608", {{"fundid", ""}, {"moneytype", ""}, {"sno", ""}},
              &CBankTransfer::OnRspTodayTransfer, "CBankTransfer-OnReqTodayTransfer :");
}

void CBankTransfer::OnRspTodayTransfer(const NuqTrade::IResponse* response)
{
    CounterRequest::logTrace("BankTransfer::SlotDayTransferInquiry ", response);
    if (!m_todayRequest.take(response->GetRequestId()))
        return;
    if (!response->IsSuccess()) {
        ui->label_query_result->setText(CounterRequest::errorText(response));
        return;
    }
    SetQueryResultNum(response->GetRowCount());
    m_todayModel->m_rowCount = 0;
    // The map is read as it stands when this answer arrives; before the first bank answer it is
    // empty.
    fillModel(response, m_todayModel, m_todayGrid,
              [this](const FieldReader& field) { return transferRow(field, m_bankCodeToName); });
}

// A plan or history query: checks the range, then the chain's first window.
void CBankTransfer::startChain(PagedChain& chain, const LatestRequest& request, const QDateEdit* startEdit,
                               const QDateEdit* endEdit, void (CBankTransfer::*sendPage)())
{
    // Checked before the chain is touched, so a click while an answer is awaited cannot restart a
    // running chain with new dates.
    if (request.pending())
        return;
    SetResultLoading();
    const QDate start = startEdit->date();
    const QDate end = endEdit->date();
    if (!rangeInOrder(start, end)) {
        warn(tr("查询"), tr("开始时间大于结束时间!"));
        return;
    }
    // The chain must be started before sendPage runs, because that method takes its dates from the
    // chain's current window.
    chain.start(start.toString(QStringLiteral("yyyyMMdd")), end.toString(QStringLiteral("yyyyMMdd")));
    (this->*sendPage)();
}

void CBankTransfer::OnclickedPlanBtn()
{
    startChain(m_planChain, m_planRequest, ui->dateEdit_plan_start, ui->dateEdit_plan_end,
               &CBankTransfer::OnReqPlanTransfer);
}

void CBankTransfer::OnReqPlanTransfer()
{
    // Serves both the first window and each following one. OnRspPlanTransfer calls it after take()
    // has ended the wait, so the pending check lets the next window through.
    if (!canSend() || m_planRequest.pending())
        return;
    // The chain is passed along so that a refused send in the middle ends it.
    sendQuery(m_planRequest, "410611",
              {{"fundid", ""}, {"moneytype", ""}, {"planbegindate", local(m_planChain.windowBegin())},
               {"planenddate", local(m_planChain.windowEnd())}},
              &CBankTransfer::OnRspPlanTransfer, "CBankTransfer-OnReqPlanTransfer :", &m_planChain);
}

void CBankTransfer::OnRspPlanTransfer(const NuqTrade::IResponse* response)
{
    CounterRequest::logTrace("CBankTransfer::OnRspPlanTransfer ", response);
    if (!m_planRequest.take(response->GetRequestId()))
        return;
    if (mergeChainAnswer(response, m_planChain, m_planModel, m_planGrid, &planRow, false))
        OnReqPlanTransfer();
}

void CBankTransfer::OnclickedBankBtn()
{
    startChain(m_bankChain, m_bankRequest, ui->dateEdit_bank_start, ui->dateEdit_bank_end,
               &CBankTransfer::OnReqBankTransfer);
}

void CBankTransfer::OnReqBankTransfer()
{
    if (!canSend() || m_bankRequest.pending())
        return;
    // Unlike the plan query, this one is paged: count asks for a page size, and poststr sends the
    // chain's cursor, for which mergeChainAnswer supplies the last row's poststr.
    sendQuery(m_bankRequest, "410609",
              {{"strdate", local(m_bankChain.windowBegin())}, {"enddate", local(m_bankChain.windowEnd())},
               {"fundid", ""}, {"moneytype", ""}, {"secuid", ""}, {"qryflag", "1"},
               {"count", PagedChain::count()}, {"poststr", m_bankChain.cursor()}},
              &CBankTransfer::OnRspBankTransfer, "CBankTransfer-OnReqBankTransfer :", &m_bankChain);
}

void CBankTransfer::OnRspBankTransfer(const NuqTrade::IResponse* response)
{
    CounterRequest::logTrace("CBankTransfer::OnRspBankTransfer ", response);
    if (!m_bankRequest.take(response->GetRequestId()))
        return;
    if (mergeChainAnswer(response, m_bankChain, m_bankModel, m_bankGrid,
                         [this](const FieldReader& field) { return transferRow(field, m_bankCodeToName); }, true))
        OnReqBankTransfer();
}

bool CBankTransfer::mergeChainAnswer(const NuqTrade::IResponse* response, PagedChain& chain, ComDataModel* model,
                                     Qtitan::Grid* grid, const RowBuilder& build, bool paged)
{
    // An answer that arrives after its chain has ended changes neither the label nor the grid.
    if (chain.isDone())
        return false;
    // The rows of earlier answers stay in the grid; only the label changes to the error text.
    if (!response->IsSuccess()) {
        ui->label_query_result->setText(CounterRequest::errorText(response));
        chain.failed();
        return false;
    }
    const int n = response->GetRowCount();
    // rows() does not include this answer until answered() is called below, hence the sum: with 40
    // rows so far and 25 new ones the label shows 65.
    SetQueryResultNum(chain.rows() + n);
    // The rows of an earlier query stay visible until the first successful answer of the new one.
    // If that answer is empty, the grid is still refilled and so becomes empty.
    const bool first = chain.rows() == 0;
    if (first)
        model->m_rowCount = 0;
    // An empty later page changes nothing in the grid.
    if (first || n > 0)
        fillModel(response, model, grid, build);
    // Plans come one request per window, without paging.
    const char* last = paged && n > 0 ? response->GetValue(n - 1, "poststr") : nullptr;
    // Must come last, since the count and the first-answer test above rely on rows() as it was
    // before this answer. A result other than Done makes the caller send the next request.
    return chain.answered(n, QByteArray(last ? last : "")) != PagedChain::Done;
}
