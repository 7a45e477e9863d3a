/*
 * Lets the user edit either of two cost figures of a holding and sends both to the counter.
 * SetCostData fills the form and takes the session ticket; the radio buttons choose which figure
 * the edit box shows, and SetPrice writes a changed text back to the figure of the checked button.
 * Confirming leads through OnReqReplaceCost, which stops when the ticket no longer holds, to
 * OnRspReplaceCost, which reports, emits the figures on success and closes the window. SetCostData
 * has to run first, since the request takes market, code and account from what it stored.
 */
#include "CReplacementCost.h"
#include "ui_CReplacementCost.h"

#include "CLumoDialog.h"
#include "CounterRequest.h"
#include "CTranslator.h"

#include <NuqTrade.h>

#include <QDebug>
#include <QPointer>
#include <QRegExpValidator>

namespace {

QByteArray local(const QString& text)
{
    return text.toLocal8Bit();
}

} // namespace

CReplacementCost::CReplacementCost(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , form(new Ui::CReplacementCost)
{
    form->setupUi(this);
    for (QLabel* label : {form->label_code, form->label_name, form->label_custid})
        label->setTextFormat(Qt::PlainText);
    // When the page is itself the window that gets closed, closing also deletes it; code that
    // continues after a prompt therefore checks a QPointer first.
    setAttribute(Qt::WA_DeleteOnClose);
    InitWidget();
    InitConnect();
}

CReplacementCost::~CReplacementCost()
{
    delete form;
}

void CReplacementCost::InitWidget()
{
    form->radioButton_1->setChecked(true);
    // Typing is limited to a digit followed by up to 20 digits or dots, so neither a sign nor a
    // leading dot can be entered.
    form->lineEdit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9][0-9.]{1,20}")), form->lineEdit));
}

void CReplacementCost::InitConnect()
{
    connect(form->radioButton_1, &QRadioButton::clicked, this, &CReplacementCost::OnclickRadioBtn1);
    connect(form->radioButton_2, &QRadioButton::clicked, this, &CReplacementCost::OnclickRadioBtn2);
    connect(form->pushButton_yes, &QPushButton::clicked, this, &CReplacementCost::OnclickYesBtn);
    connect(form->pushButton_no, &QPushButton::clicked, this, &CReplacementCost::OnclickNoBtn);
    // textChanged also fires for setText, so switching the radio button writes the figure it loads
    // into the matching member.
    connect(form->lineEdit, &QLineEdit::textChanged, this, &CReplacementCost::SetPrice);
}

void CReplacementCost::SetCostData(QHash<QString, QString> data)
{
    m_costData = data;
    form->lineEdit->setText(data.value(QStringLiteral("profitprice")));
    form->label_code->setText(data.value(QStringLiteral("stkCode")));
    form->label_name->setText(data.value(QStringLiteral("stkName")));
    // Both figures are set after the edit box, whose textChanged has already run SetPrice for the
    // checked button. They end up with the loaded values whichever button was checked.
    m_profitPrice = data.value(QStringLiteral("profitprice"));
    m_costPrice = data.value(QStringLiteral("costprice"));
    m_ticket = SessionTicket::ofPage(this);
    if (m_pSession) {
        const QStringList secuids = m_pSession->GetSecuidList(data.value(QStringLiteral("market")).toUtf8().constData());
        if (!secuids.isEmpty())
            form->label_custid->setText(secuids.first());
    }
}

void CReplacementCost::OnclickRadioBtn1()
{
    form->label_cost->setText(tr("盈亏成本："));
    // The button is already checked when clicked arrives, so SetPrice stores this text as the
    // profit cost. Loaded as 10.50, edited to 10.80, then switched away and back, it reads 10.50
    // again.
    form->lineEdit->setText(m_costData.value(QStringLiteral("profitprice")));
}

void CReplacementCost::OnclickRadioBtn2()
{
    form->label_cost->setText(tr("买入成本："));
    form->lineEdit->setText(m_costData.value(QStringLiteral("costprice")));
}

void CReplacementCost::SetPrice(QString text)
{
    if (form->radioButton_1->isChecked())
        m_profitPrice = text;
    else
        m_costPrice = text;
}

void CReplacementCost::OnclickYesBtn()
{
    if (form->lineEdit->text().isEmpty()) {
        // The prompt runs its own event loop, in which the host may delete the page; the form is
        // touched afterwards only if it still exists.
        QPointer<CReplacementCost> self(this);
        CLumoDialog::information(tr("重置成本"), tr("请输入正确的成本价格"), tr("确定"));
        if (self)
            form->lineEdit->setFocus();
        return;
    }
    OnReqReplaceCost();
}

void CReplacementCost::OnclickNoBtn()
{
    // window() is the hosting window, or the dialog itself when it has none.
    window()->close();
}

QString CReplacementCost::shownSecuid() const
{
    // "-" is the label's placeholder for no shareholder code and must not reach the counter as
    // one.
    const QString text = form->label_custid->text();
    return text == QLatin1String("-") ? QString() : text;
}

void CReplacementCost::OnReqReplaceCost()
{
    if (!CounterRequest::accountOf(m_pSession))
        return;
    // The holding shown is the account's the dialog was filled for.
    if (!m_ticket.check(this, "CReplacementCost-OnReqReplaceCost: the cost reset")) {
        CounterRequest::showRefused(this);
        return;
    }
    // Both costs go out even if one was edited; the other keeps its loaded value. The account
    // comes from the ticket, so it belongs to the holding shown.
    const CounterRequest::Fields fields = {
        {"market", local(m_costData.value(QStringLiteral("market")))},
        {"fundid", m_ticket.fundid()},
        {"stkcode", local(m_costData.value(QStringLiteral("stkCode")))},
        {"secuid", local(shownSecuid())},
        {"costprice", local(m_costPrice)},
        {"profitcostprice", local(m_profitPrice)}};
    const CounterRequest::Result sent =
        CounterRequest::send(m_ticket.trade(), m_ticket.session(), "410452", fields, this, &CReplacementCost::OnRspReplaceCost,
                             "CReplacementCost-OnReqReplaceCost :", false);
    if (sent.state == CounterRequest::Refused)
        CounterRequest::showRefused(this);
}

void CReplacementCost::OnRspReplaceCost(const NuqTrade::IResponse* response)
{
    if (!response)
        return;
    qDebug().noquote() << "CReplacementCost::OnRspReplaceCost " << response->GetTraceCode()
                       << response->GetRequestId() << QString::fromLocal8Bit(response->GetTraceText().c_str());
    // Everything needed is read before a prompt's loop lets the answer go.
    const bool success = response->IsSuccess();
    QString message;
    bool showMessage = true;
    if (!success) {
        message = QString::fromLocal8Bit(response->GetErrorMsg() ? response->GetErrorMsg() : "");
    } else if (response->GetRowCount() > 0) {
        // The counter's own confirmation text is in the first row; a success without rows closes
        // the page without a message.
        const char* ok = response->GetValue(0, "msgok", 0);
        message = CTranslator::format(QString::fromLocal8Bit(ok ? ok : ""), 0);
    } else {
        showMessage = false;
    }
    QPointer<CReplacementCost> self(this);
    if (showMessage)
        CLumoDialog::information(tr("重置成本"), message, tr("确定"));
    if (!self)
        return;
    // The figures are emitted before closing. A connected slot may delete the page, hence the
    // second check before the close, which also follows a failed reset.
    if (success)
        emit signal_updatePrice(m_costPrice, m_profitPrice);
    if (self)
        OnclickNoBtn();
}
