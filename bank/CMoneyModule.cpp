/*
 * Sends two account queries, one for five fund figures with their currency and one for total
 * assets, and shows the answers in labels. An answer is first matched against its LatestRequest,
 * then written to the labels, copied from them into the m_...Text strings and, while the amounts
 * are hidden, covered with the mask. The copies let the eye button bring the texts back without a
 * new query. The name line is not copied but built again from the session each time.
 */
#include "CMoneyModule.h"

#include "ui_CMoneyModule.h"

#include "CounterRequest.h"
#include "Func.h"

#include <CSkin.h>
#include <NuqTrade.h>

#include <QJsonDocument>
#include <QPainter>

namespace {

// One fixed text for whatever amount, so a masked label does not tell how many digits its figure
// has.
const char kMask[] = "******";

} // namespace

CMoneyModule::CMoneyModule(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , ui(new Ui::CMoneyModule)
{
    m_amountsShown = true;
    ui->setupUi(this);
    ui->pushButton_transfer->hide();
    connect(ui->pushButton_refresh, &QPushButton::clicked, this, [this]() { OnRefresh(); });
    connect(ui->pushButton_tran, &QPushButton::clicked, this, [this]() { SetVisible(); });
    // setupUi() has to come before the queries, since their answers write into the labels it
    // creates.
    if (OnReqMoneyInfo())
        OnReqTotal();
}

// Defined here because the header only forward-declares Ui::CMoneyModule, and unique_ptr needs the
// full type to delete it.
CMoneyModule::~CMoneyModule() = default;

void CMoneyModule::RefreshFormInfo()
{
    // After false the panel may be gone, so the test keeps OnReqTotal() from touching members such
    // as m_pTrade and m_totalRequest.
    if (OnReqMoneyInfo())
        OnReqTotal();
}

void CMoneyModule::OnRefresh()
{
    if (OnReqMoneyInfo())
        OnReqTotal();
}

QString CMoneyModule::GetElementInfo()
{
    return QString::fromLocal8Bit(QByteArray(R"({"module":"md_zjzj"})"));
}

void CMoneyModule::SetElementInfo(QString info)
{
    QJsonDocument::fromJson(info.toUtf8());
}

void CMoneyModule::setCurrCustId(QString custId)
{
    NuqTrade::ILoginSession* next = m_pTrade ? m_pTrade->GetLoginSession(custId.toUtf8().constData()) : nullptr;
    // Compared before the base class handles the switch, against the session held until now.
    // Choosing the same session again leaves its pending answers valid; without a trade object
    // next is null, so a session still held counts as changed.
    if (next != m_pSession) {
        m_moneyRequest.forget();
        m_totalRequest.forget();
    }
    CLumoTradePage::setCurrCustId(custId);
}

// Each false when the panel went away while the refused box was open.
bool CMoneyModule::OnReqMoneyInfo()
{
    return CounterRequest::sendAccountQuery(m_pTrade, m_pSession, "410530", this, &CMoneyModule::OnRspMoneyInfo,
                                            "CMoneyModule-OnReqMoneyInfo :", m_moneyRequest);
}

bool CMoneyModule::OnReqTotal()
{
    return CounterRequest::sendAccountQuery(m_pTrade, m_pSession, "410558", this, &CMoneyModule::OnRspTotal,
                                            "CMoneyModule-OnReqTotal :", m_totalRequest);
}

void CMoneyModule::OnRspMoneyInfo(const NuqTrade::IResponse* response)
{
    CounterRequest::logTrace("CMoneyModule::OnRspMoneyInfo ", response);
    // An answer whose id is not taken leaves both the labels and the copies as they are.
    if (!m_moneyRequest.take(response->GetRequestId()))
        return;
    // Labels and fields are paired by index, so a new figure needs an entry at the same place in
    // both arrays and a higher loop bound below.
    QLabel* const labels[] = {ui->label_marketValue, ui->label_canUse, ui->label_canGet, ui->label_remain,
                              ui->label_cash};
    const char* const fields[] = {"stkvalue_nonofcash", "fundavl", "maxdraw", "fundbal", "ofcash"};
    if (!response->IsSuccess()) {
        // A refusal blanks the five figures; the currency marks keep their last state, as
        // SetMoneyType() is not called here.
        for (QLabel* label : labels)
            label->setText(QStringLiteral("-"));
    } else {
        // Each row overwrites the one before, so after several rows the figures and currency of
        // the last one stay.
        for (int row = 0; row < response->GetRowCount(); ++row) {
            for (int i = 0; i < 5; ++i)
                labels[i]->setText(MoneyDigitalFormat(CounterRequest::value(response, row, fields[i])));
            SetMoneyType(CounterRequest::value(response, row, "moneytype"));
        }
    }
    showName(QString());
    // Copied after the labels are filled with the new figures and before the mask goes on; masking
    // first would put asterisks into the copies.
    m_marketValueText = ui->label_marketValue->text();
    m_canUseText = ui->label_canUse->text();
    m_canGetText = ui->label_canGet->text();
    m_remainText = ui->label_remain->text();
    m_cashText = ui->label_cash->text();
    // Needed again for each answer: the labels above and the name line now hold plain texts.
    if (!m_amountsShown)
        IsNotVisable();
}

void CMoneyModule::OnRspTotal(const NuqTrade::IResponse* response)
{
    CounterRequest::logTrace("CMoneyModule::OnRspTotal ", response);
    if (!m_totalRequest.take(response->GetRequestId()))
        return;
    if (!response->IsSuccess())
        ui->label_total->setText(QStringLiteral("-"));
    else if (response->GetRowCount() > 0)
        ui->label_total->setText(MoneyDigitalFormat(CounterRequest::value(response, 0, "fundassettotal")));
    // Copy first, then mask, as in OnRspMoneyInfo(). The two answers fill separate labels and
    // copies, so either may come first.
    m_totalText = ui->label_total->text();
    if (!m_amountsShown)
        IsNotVisable();
}

// The name line: the customer's name with the fund account (or the mask)
// in brackets; unchanged without a session.
void CMoneyModule::showName(const QString& fundText)
{
    const AccountInfo* info = m_pSession ? m_pSession->GetAccountInfo() : nullptr;
    if (!info)
        return;
    // An empty fundText stands for the session's own fund account; IsNotVisable() passes the mask
    // instead.
    const QString fund = fundText.isEmpty() ? QString::fromLocal8Bit(info->fundid.c_str()) : fundText;
    // arg() works on the bracket literal alone, so a "%1" inside the customer's name stays as it
    // is.
    ui->label_name->setText(QString::fromLocal8Bit(info->custname.c_str()) + QStringLiteral("(%1)").arg(fund));
}

bool CMoneyModule::SetVisible()
{
    if (m_amountsShown) {
        IsNotVisable();
        m_amountsShown = false;
    } else {
        IsVisable();
        m_amountsShown = true;
    }
    return m_amountsShown;
}

void CMoneyModule::IsNotVisable()
{
    showName(QString::fromLatin1(kMask));
    for (QLabel* label : {ui->label_total, ui->label_marketValue, ui->label_canUse, ui->label_canGet, ui->label_remain,
                          ui->label_cash})
        label->setText(QString::fromLatin1(kMask));
    ui->pushButton_tran->setStyleSheet(QStringLiteral("QPushButton{border-image:url(:/images/images/notDisplay_2x.png)}"));
}

void CMoneyModule::IsVisable()
{
    showName(QString());
    ui->label_total->setText(m_totalText);
    ui->label_marketValue->setText(m_marketValueText);
    ui->label_canUse->setText(m_canUseText);
    ui->label_canGet->setText(m_canGetText);
    ui->label_remain->setText(m_remainText);
    ui->label_cash->setText(m_cashText);
    ui->pushButton_tran->setStyleSheet(QStringLiteral("QPushButton{border-image:url(:/images/images/display_2x.png)}"));
}

QString CMoneyModule::currencyStyle(bool marked)
{
    return marked ? QStringLiteral("border:1px solid rgb(172, 172, 172);color:rgb(81, 138, 209);")
                  : QStringLiteral("border:1px solid rgb(172, 172, 172);color:rgb(172, 172, 172);");
}

void CMoneyModule::SetMoneyType(const QString& moneytype)
{
    // Any code but "1" and "2", an empty one included, marks the rmb label, so exactly one of the
    // three is marked.
    const bool dollar = moneytype == QLatin1String("1");
    const bool hkDollar = moneytype == QLatin1String("2");
    ui->label_rmb->setStyleSheet(currencyStyle(!dollar && !hkDollar));
    ui->label_dollar->setStyleSheet(currencyStyle(dollar));
    ui->label_hkDollar->setStyleSheet(currencyStyle(hkDollar));
}

void CMoneyModule::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    const QWidget* top = window();
    const bool modal = top && top->windowModality() != Qt::NonModal;
    PelnoraSkin::CSkin::Instance()->fillRect(painter, QRectF(0, 0, width(), 30),
                                             modal ? QStringLiteral("PopupCaption") : QStringLiteral("FrameCaption"));
    // The pen was switched off for the caption fill; without a new one the line and the frame
    // would not be drawn.
    painter.setPen(QColor(172, 172, 172, 60));
    painter.drawLine(0, 30, width(), 30);
    // An outline reaches one pixel past the size given: at width 200 a rectangle 199 wide covers
    // columns 0 to 199, which keeps the right edge inside the panel.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
