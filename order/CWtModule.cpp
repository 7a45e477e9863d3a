/*
 * Runs an order form for one side: a code typed or pushed in starts a stock query, the answer sets
 * limits, order types and default price, a second query gives the maximum, and confirming sends
 * one order or a batch. Answers are matched by request id, so late ones are dropped. SetBsFlag
 * comes before the first stock, since it fills the lists and the side's codes; SetWtsWidget turns
 * on batch mode. Sending works from an OrderTicket copied before the confirmation question, not
 * from the live fields. Prompts run an event loop in which the form may be deleted, hence the
 * QPointer checks.
 */
#include "CWtModule.h"
#include "ui_CWtModule.h"

#include "BatchSplit.h"
#include "BoardRules.h"
#include "CLumoDialog.h"
#include "CMessageBox.h"
#include "CMessageToolTip.h"
#include "CSelectMarketDlg.h"
#include "CTranslator.h"
#include "CounterRequest.h"
#include "Func.h"
#include "EndPointMessage.h"
#include "ModuleEntry.h"
#include "OrderConfirm.h"
#include "OrderTypes.h"
#include "PromptBox.h"
#include "Quantities.h"
#include "SendQueue.h"
#include "StockListCache.h"
#include "StockSearch.h"

#include <EndPoint.h>
#include <LastEntrustMode.h>

#include <QDebug>
#include <QIntValidator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegExpValidator>
#include <QTextDocument>
#include <QTimer>
#include <QUuid>

#include <memory>

namespace {

// The preferences of a form built without a trading service.
const TradeSettings& defaultTradeSettings()
{
    // One shared object that lasts as long as the process, so the pointer a form keeps to it stays
    // valid.
    static const TradeSettings settings;
    return settings;
}

QString configDir()
{
    // Without a home path the result is "/config", not a crash on a null pointer.
    const char* home = ApplicationHomePath();
    return QString::fromUtf8(home ? home : "") + QStringLiteral("/config");
}

QHash<QString, QString> rowOf(const NuqTrade::IResponse* response, int row)
{
    QHash<QString, QString> fields;
    // A field the answer lacks is stored as an empty text, so later lookups need no null check.
    // The values are copies and outlive the response.
    for (const QString& name : stockRowFields()) {
        const char* value = response->GetValue(row, name.toLatin1().constData());
        fields.insert(name, value ? QString::fromLocal8Bit(value) : QString());
    }
    return fields;
}

QString marketOf(const NuqTrade::IResponse* response, int row)
{
    const char* value = response->GetValue(row, "market");
    return value ? QString::fromLocal8Bit(value) : QString();
}

// A market's name in the chooser. A market without a name shows its code:
// an empty name would match an escaped choice.
QString chooserNameOf(const QString& market)
{
    const QString name = GetMarketName(market);
    return name.isEmpty() ? market : name;
}

// The buying side has seven keys and the selling side six, because "iBuyMoney" has no selling
// counterpart; keysOf takes the length from the array type.
const char* const kBuyStrategyKeys[] = {"iBuyType", "iBuyRatioType", "iBuyRatio0", "iBuyRatio1",
                                         "iBuyRatio2", "iBuyQty", "iBuyMoney"};
const char* const kSellStrategyKeys[] = {"iSellType", "iSellRatioType", "iSellRatio0", "iSellRatio1",
                                          "iSellRatio2", "iSellQty"};

template <int N>
QStringList keysOf(const char* const (&keys)[N])
{
    QStringList list;
    for (const char* key : keys)
        list << QLatin1String(key);
    return list;
}

const char kSellButtonStyle[] =
    "QPushButton{background-color:rgb(74,144,226);border-radius:2px;border-width:0px;color:#FFFFFF;}"
    "QPushButton:hover{background-color:rgba(74,144,226,150);border-radius:2px;border-width:0px;}"
    "QPushButton:focus{background-color:rgba(74,144,226,110);border-radius:2px;border-width:0px;}"
    "QPushButton:disabled{background-color:rgba(170, 170, 255,150);border-radius:2px;border-width:0px;}";
const char kBuyButtonStyle[] =
    "QPushButton{background-color:rgb(242,73,80);border-radius:2px;border-width:0px;color:#FFFFFF;}"
    "QPushButton:hover{background-color:rgba(242,73,80 ,150);border-radius:2px;border-width:0px;}"
    "QPushButton:focus{background-color:rgba(242,73,80 ,110);border-radius:2px;border-width:0px;}"
    "QPushButton:disabled{background-color:rgba(170, 170, 255,150);border-radius:2px;border-width:0px;}";

const char kUncheckedIcon[] = ":images/images/check_blank.png";
const char kCheckedIcon[] = ":images/images/saveCk_press.png";

} // namespace

CWtModule::CWtModule(NuqTrade::ITrade* trade, QString params, bool compact, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , ui(new Ui::CWtModule)
    , m_compact(compact)
{
    m_unit = tr("股");
    ui->setupUi(this);
    // Sent along with this form's stock announcements; onModuleMessage compares it to recognise
    // and skip the form's own echo.
    m_uuid = QUuid::createUuid().toString();
    // The widgets get their first values before any signal is connected, so the clearing at the
    // end of InitWidget runs none of the form's slots.
    InitWidget();
    InitConnect();
    // Without a trading service (the module table's checks) the form reads
    // the default preferences and sends nothing.
    const TradeSettings* settings = m_pTrade ? m_pTrade->GetTradeSettings() : nullptr;
    // Set on either path, so the methods below read the preferences without a null check.
    m_pTradeSettings = settings ? settings : &defaultTradeSettings();
    ChgWtView();
    GetMyCanUse();
    m_batchMode = false;
    setSplitInputsVisible(false);
    if (compact) {
        // Mode 2 keeps announceStock from linking the host's quotes to the stock. Mode 1, set by
        // SetStockInfo, lets a preset price win over the default one.
        m_entryMode = 2;
        hideCompactSet();
    }
    qDebug() << "CWtModule mes " << m_messageGroup;
}

CWtModule::~CWtModule()
{
    // The base destructors move the focus away from the inputs, whose
    // "editingFinished" must not reach the half-destroyed form.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    // The queued sends capture this form, so the run has to end before the form goes.
    if (m_batchQueue)
        m_batchQueue->stop();
    if (m_quoteLinked)
        emit signal_setStockToHqpk(QStringLiteral("0"), QString());
    delete ui;
}

void CWtModule::InitWidget()
{
    // One validator serves the three split fields; the limits of the loaded stock are applied
    // later by correctSplitFields.
    auto* splitValidator = new QIntValidator(0, 1000000, this);
    ui->lineEdit_spilt_high->setValidator(splitValidator);
    ui->lineEdit_spilt_low->setValidator(splitValidator);
    ui->lineEdit_spilt_desc->setValidator(splitValidator);

    // Three decimals and a step of 0.001 hold until a stock is loaded; applyStockRow then sets
    // both for that stock.
    ui->doubleSpinBox_price->setRange(0, 99999.0);
    ui->doubleSpinBox_price->setSingleStep(0.001);
    ui->doubleSpinBox_price->setDecimals(3);
    // The price box's inner text field is kept because its placeholder doubles as a flag:
    // isMarketOrder and SetLockPrice take a non-empty placeholder to mean a market order.
    m_priceLineEdit = ui->doubleSpinBox_price->findChild<QLineEdit*>();

    ui->getHqStk->setImage(QStringLiteral("trade_linkage_normal"), QStringLiteral("trade_linkage_sel"));
    ui->pushButton_lockPrice->setImage(QStringLiteral("trade_lock_normal"), QStringLiteral("trade_lock_sel"));
    ui->pushButton_hidePer->setImage(QStringLiteral("trade_up_normal"), QStringLiteral("trade_up_sel"));
    ui->pushButton_vol->setImage(QStringLiteral("trade_down_normal"), QStringLiteral("trade_down_sel"));

    if (QLineEdit* volEdit = ui->spinBox_vol->findChild<QLineEdit*>()) {
        // Nine digits match the box's upper end of 999999999, so a typed number also fits an int.
        volEdit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]{0,9}")), this));
        // A click lands on the box's text field, not on the box.
        volEdit->installEventFilter(this);
    }
    ui->spinBox_vol->setRange(0, 999999999);
    ui->spinBox_vol->setSingleStep(100);

    ui->lineEdit_stockcode->setMaxLength(6);
    // Letters are let in for the search list; OnReqStockInfo asks the counter for six digits only.
    ui->lineEdit_stockcode->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[a-zA-Z0-9]{0,6}")), this));

    m_stockListWidget = new QListWidget(this);
    m_stockListWidget->setObjectName(QStringLiteral("stockListWidget"));
    m_lockPriceListWidget = new QListWidget(this);
    m_lockPriceListWidget->setObjectName(QStringLiteral("lockPriceListWidget"));
    // As a tool tip window the list may reach beyond the form, and its position is in screen
    // coordinates. The stock list stays an ordinary child and is placed in form coordinates.
    m_lockPriceListWidget->setWindowFlags(Qt::ToolTip);
    m_lockPriceListWidget->setFixedSize(120, 150);
    m_numberListWidget = new QListWidget;
    m_numberListWidget->setObjectName(QStringLiteral("numberListWidget"));
    // setParent with a window flag keeps the list a floating window while the form still owns and
    // deletes it.
    m_numberListWidget->setParent(this, Qt::ToolTip);

    for (QObject* watched : std::initializer_list<QObject*>{
             ui->down_data, ui->up_data, ui->pushButton_wt, ui->label_vol, ui->lineEdit_stockcode,
             ui->spinBox_vol, ui->doubleSpinBox_price, ui->pushButton_reset, ui->canbuy,
             ui->comboBox_split, ui->lineEdit_spilt_high, ui->lineEdit_spilt_low,
             ui->lineEdit_spilt_desc, m_lockPriceListWidget, m_numberListWidget})
        watched->installEventFilter(this);

    m_stockList = StockListCache::entries(configDir());
    // Taken once, as the list: changed files are read again by the next form.
    m_stockSearch = StockListCache::search(configDir());

    m_stockListWidget->hide();
    m_lockPriceListWidget->hide();
    m_numberListWidget->hide();

    setMouseTracking(true);
    ui->label_secuid->hide();
    ui->comboBox_secuid->hide();
    // Names and tags come from the counter or the host: never rich text.
    ui->stockname->setTextFormat(Qt::PlainText);
    ui->label_submkt->setTextFormat(Qt::PlainText);
    ui->label_myCanUse->setTextFormat(Qt::PlainText);
    ui->canbuy->setTextFormat(Qt::PlainText);   // may carry the counter's error text

    ui->lineEdit_stockcode->setProperty("InputType", 3);
    ui->doubleSpinBox_price->setProperty("InputType", 2);
    ui->spinBox_vol->setProperty("InputType", 1);
    ui->lineEdit_spilt_high->setProperty("InputType", 1);
    ui->lineEdit_spilt_low->setProperty("InputType", 1);
    ui->lineEdit_spilt_desc->setProperty("InputType", 1);

    // -1 means that nothing was entered in that mode yet, as opposed to an entered 0; on a switch
    // of mode the box is then left empty.
    m_lastQuantity = -1;
    m_lastAmount = -1;
    ui->doubleSpinBox_price->clear();
    // clear() blanks the text but leaves the box's number, so the number is set to 0 first. This
    // pair appears wherever a box is emptied.
    ui->spinBox_vol->setValue(0);
    ui->spinBox_vol->clear();
}

void CWtModule::InitConnect()
{
    connect(ui->pushButton_wt, &QPushButton::clicked, this, &CWtModule::OnWt);
    connect(ui->doubleSpinBox_price, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &CWtModule::OnChangePrice);
    connect(ui->doubleSpinBox_price, &QDoubleSpinBox::editingFinished, this,
            &CWtModule::OnDoublePriceEditFinished);
    // The box reports a signed int, while OnOperNum takes an unsigned value; a negative number
    // would turn into a huge one without the test.
    connect(ui->spinBox_vol, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int value) { OnOperNum(value < 0 ? 0 : qulonglong(value)); });
    connect(ui->comboBox_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CWtModule::ChangeBuyWay);
    connect(m_stockListWidget, &QListWidget::clicked, this, &CWtModule::OnclickedStockCode);
    connect(ui->pushButton_lockPrice, &QPushButton::clicked, this, &CWtModule::ShowLockPriceListWidget);
    connect(m_lockPriceListWidget, &QListWidget::clicked, this, &CWtModule::OnSelectLockPrice);
    connect(m_numberListWidget, &QListWidget::clicked, this, &CWtModule::OnSelectNumber);
    connect(ui->comboBox_split, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CWtModule::SetTradeSplit);
    connect(ui->pushButton_vol, &QPushButton::clicked, this, &CWtModule::ShowNumberListWidget);
    connect(ui->pushButton_all, &QPushButton::clicked, this, &CWtModule::OnclickAllBtn);
    connect(ui->pushButton_half, &QPushButton::clicked, this, &CWtModule::OnclickHalfBtn);
    connect(ui->pushButton_third, &QPushButton::clicked, this, &CWtModule::OnclickThirdBtn);
    connect(ui->pushButton_quarter, &QPushButton::clicked, this, &CWtModule::OnclickQuarterBtn);
    connect(ui->pushButton_fifth, &QPushButton::clicked, this, &CWtModule::OnclickFifthBtn);
    connect(ui->pushButton_hidePer, &QPushButton::clicked, this, &CWtModule::HidePerAera);
    connect(ui->pushButton_reset, &QPushButton::clicked, this, &CWtModule::OnReset);
    connect(ui->spinBox_vol, &QSpinBox::editingFinished, this, &CWtModule::OnMoveOutVol);
    connect(ui->pushButton_refresh, &QPushButton::clicked, this, &CWtModule::GetMyCanUse);
    connect(ui->getHqStk, &QPushButton::clicked, this, &CWtModule::GetHqStkCode);
    // One handler serves both message sources, the shared endpoint when there is one and the
    // page's own, so a command is treated alike wherever it arrives.
    auto toModuleMessage = [this](const QByteArray& topic, const QByteArray& payload) {
        onModuleMessage(QString::fromUtf8(topic), payload);
    };
    if (g_endpoint)
        connect(g_endpoint, &LocalCommunication::EndPoint::messageReceived, this, toModuleMessage);
    connect(m_pEndPoint, &LocalCommunication::EndPoint::messageReceived, this, toModuleMessage);
}

// ---- Views ---------------------------------------------------------------

void CWtModule::hideCompactSet()
{
    ui->getHqStk->hide();
    ui->widget_AutoCal->hide();
    ui->label_4->hide();
    ui->label_myCanUse->hide();
    ui->pushButton_refresh->hide();
}

void CWtModule::initPanelArea()
{
    hideCompactSet();
}

void CWtModule::setSplitInputsVisible(bool visible)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui->label_spilt, ui->comboBox_split, ui->label_spilt_high, ui->lineEdit_spilt_high,
             ui->label_spilt_low, ui->lineEdit_spilt_low, ui->label_spilt_desc, ui->lineEdit_spilt_desc})
        widget->setVisible(visible);
}

void CWtModule::ChgWtView()
{
    // Some of these come back on demand: the shareholder code and its label in fillSecuids when a
    // market has several, the currency unit when the box takes an amount.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui->label_secuid, ui->comboBox_secuid, ui->label_canbuy, ui->label_yuan, ui->label_2,
             ui->label_3, ui->label_holdPer, ui->label_stkPer, ui->getHqStk})
        widget->hide();
}

void CWtModule::SetWtsWidget(bool on)
{
    m_batchMode = on;
    if (!on) {
        setSplitInputsVisible(false);
        return;
    }
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui->getHqStk, ui->pushButton_hidePer, ui->widget_perAera, ui->pushButton_vol,
             ui->widget_AutoCal})
        widget->hide();
    // Adding to an empty combo box makes its first item current, which runs SetTradeSplit and
    // shows the split inputs. setCurrentIndex runs it again when the preferred strategy is another
    // one.
    ui->comboBox_split->addItems({tr("固定数量"), tr("区间随机"), tr("数量递减")});
    ui->comboBox_split->setCurrentIndex(m_pTradeSettings->splitStrategy);
    ui->lineEdit_spilt_high->setText(QString::number(m_pTradeSettings->splitHigh));
    ui->lineEdit_spilt_low->setText(QString::number(m_pTradeSettings->splitLow));
    ui->lineEdit_spilt_desc->setText(QString::number(m_pTradeSettings->splitDecrement));
}

void CWtModule::HidePerAera()
{
    // isHidden() tells whether this widget itself was hidden, even while the form is not on
    // screen; isVisible() would be false for the whole form then.
    if (!ui->widget_perAera->isHidden()) {
        ui->widget_perAera->hide();
        ui->pushButton_hidePer->setImage(QStringLiteral("trade_down_normal"), QStringLiteral("trade_down_sel"));
    } else {
        ui->widget_perAera->show();
        ui->pushButton_hidePer->setImage(QStringLiteral("trade_up_normal"), QStringLiteral("trade_up_sel"));
    }
}

void CWtModule::showEvent(QShowEvent* event)
{
    CLumoTradePage::showEvent(event);
    // focusInInput records the field that last had the focus (0 code, 1 price, 2 quantity), so the
    // cursor returns there when the page is shown again.
    switch (m_focusInput) {
    case 0: ui->lineEdit_stockcode->setFocus(); break;
    case 1: ui->doubleSpinBox_price->setFocus(); break;
    case 2: ui->spinBox_vol->setFocus(); break;
    default: break;
    }
}

void CWtModule::mousePressEvent(QMouseEvent*)
{
    if (m_lockPriceListWidget->isVisible())
        m_lockPriceListWidget->hide();
}

void CWtModule::leaveEvent(QEvent*)
{
    // The list is a window of its own, so its geometry and the cursor position are both in screen
    // coordinates. Moving from the form onto the list keeps it open.
    if (!m_lockPriceListWidget->geometry().contains(QCursor::pos()))
        m_lockPriceListWidget->hide();
}

// ---- Page operations -----------------------------------------------------

void CWtModule::RefreshFormInfo()
{
    qDebug() << "RefreshFormInfo" << "----------------------------------------";
}

void CWtModule::ClearFormInfo()
{
    // Answers still on their way belong to the stock being cleared. Forgetting both requests makes
    // their handlers drop them instead of filling the empty form.
    m_stockInfoRequest.forget();
    m_canBuyRequest.forget();
    // Emptied before the field: an empty field beside a remembered code would make filterCodeEdit
    // call this method again.
    m_lastCodeText.clear();
    ui->lineEdit_stockcode->clear();
    m_stockCode.clear();
    ui->stockname->setText(QStringLiteral("-"));
    ui->label_submkt->clear();
    ui->comboBox_secuid->clear();
    // Emptying the list reports index -1, which ChangeBuyWay ignores because no item is left. The
    // new item then runs it with index 0, and its query for the maximum stops because the code
    // field is already empty.
    ui->comboBox_type->clear();
    ui->comboBox_type->addItem(tr("限价委托"));
    ui->doubleSpinBox_price->setValue(0);
    ui->doubleSpinBox_price->clear();
    ui->up_data->setText(QStringLiteral("-"));
    ui->down_data->setText(QStringLiteral("-"));
    ui->canbuy->setText(QStringLiteral("-"));
    ui->spinBox_vol->setValue(0);
    ui->spinBox_vol->clear();
    emit signal_setStockToHqpk(QStringLiteral("0"), QString());
    // Colours the locked price row again after the panel was told to drop its stock; the chosen
    // lock survives the clearing.
    KeepHqLockColor();
}

void CWtModule::clear()
{
    // Lighter than ClearFormInfo: the order types, the limit labels, m_stockCode and pending
    // requests stay as they are.
    ui->lineEdit_stockcode->clear();
    m_lastCodeText.clear();
    ui->lineEdit_stockcode->setFocus();
    ui->stockname->setText(QStringLiteral("-"));
    ui->label_submkt->clear();
    ui->doubleSpinBox_price->setValue(0);
    ui->doubleSpinBox_price->clear();
    ui->canbuy->setText(QStringLiteral("-"));
    ui->spinBox_vol->setValue(0);
    ui->spinBox_vol->clear();
    emit signal_setStockToHqpk(QStringLiteral("0"), QString());
}

QString CWtModule::GetElementInfo()
{
    QJsonObject info;
    info.insert(QStringLiteral("module"), m_side == 0 ? QStringLiteral("md_sdmr") : QStringLiteral("md_sdmc"));
    info.insert(QStringLiteral("stkcode"), m_stockCode);
    const QByteArray text = QJsonDocument(info).toJson(QJsonDocument::Compact);
    return text.isNull() ? QString() : QString::fromLocal8Bit(text.constData());
}

void CWtModule::SetElementInfo(QString json)
{
    qDebug() << "CWtModule::SetElementInfo " << json;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return;
    // A "fastEntrust" preset brings its own account, code and price. Other valid JSON, even
    // without a source, only switches the form to mode 2 and the compact look.
    if (doc.object().value(QStringLiteral("source")).toString() == QLatin1String("fastEntrust")) {
        ui->pushButton_lockPrice->hide();
        SetStockInfo(json);
        return;
    }
    m_entryMode = 2;
    hideCompactSet();
}

void CWtModule::SetStockCode(QString text)
{
    // A focused field hears of its new text at once (the input method asks
    // it): that is not yet the field's next event.
    const bool held = m_holdCodeText;
    m_holdCodeText = true;
    ui->lineEdit_stockcode->setText(text);
    // The former value is put back rather than false, so a call made while the text is already
    // held does not release it early. The new code is taken up with the field's next event.
    m_holdCodeText = held;
}

void CWtModule::ChangeSession(NuqTrade::ILoginSession* session)
{
    if (session == m_pSession)
        return;
    // An answer still due for the former session must not show its maximum under the new one, so
    // the request is forgotten with the switch.
    m_pSession = session;
    // A running batch ends at its next send, whose ticket no longer holds.
    m_canBuyRequest.forget();
}

// ---- Funds line ----------------------------------------------------------

bool CWtModule::sessionHasFund() const
{
    // A session without an account, or with an empty fund id, counts as not logged in: the funds
    // and stock queries are then not made.
    if (!m_pTrade || !m_pSession)
        return false;
    const AccountInfo* info = m_pSession->GetAccountInfo();
    return info && !info->fundid.empty();
}

void CWtModule::GetMyCanUse()
{
    if (!sessionHasFund())
        return;
    const CounterRequest::Result sent =
        CounterRequest::send(m_pTrade, m_pSession, "410530", CounterRequest::accountFields(*m_pSession->GetAccountInfo()),
                             this, &CWtModule::OnRspMyCanUse, "CWtModule-GetMyCanUse :");
    // A request that was not made has no answer to wait for, so the id of an earlier one stays in
    // force. In the other cases the new id replaces it.
    if (sent.state == CounterRequest::NotMade)
        return;
    m_fundsRequest.sent(sent.id);
    if (sent.state == CounterRequest::Refused)
        CounterRequest::showRefused(this);
}

void CWtModule::OnRspMyCanUse(const NuqTrade::IResponse* response)
{
    qDebug() << "OnRspMyCanUse......";
    // Answers to an earlier funds query are dropped here, so pressing refresh repeatedly cannot
    // put an older figure over a newer one.
    if (!response || !m_fundsRequest.take(response->GetRequestId()))
        return;
    if (!response->IsSuccess()) {
        ui->label_myCanUse->setText(QStringLiteral("-"));
        return;
    }
    auto field = [response](int row, const char* name) {
        const char* value = response->GetValue(row, name);
        return value ? QString::fromLocal8Bit(value) : QString();
    };
    // With several rows the last one decides what the label and the totals hold.
    for (int row = 0; row < response->GetRowCount(); ++row) {
        ui->label_myCanUse->setText(MoneyDigitalFormat(field(row, "fundavl")));
        m_totalAssets = priceValueOf(field(row, "marketvalue"));
        // The share shown is the stock value in percent of the total: 50000 of 200000 gives
        // "25.00%".
        m_stockValue = priceValueOf(field(row, "stkvalue"));
        // No total, or none above 0: no share to show.
        ui->label_holdPer->setText(m_totalAssets > 0
                                       ? QString::number(m_stockValue * 100 / m_totalAssets, 'f', 2)
                                             + QLatin1Char('%')
                                       : QStringLiteral("-"));
    }
}

// ---- Order types ---------------------------------------------------------

void CWtModule::SetBsFlag(int side)
{
    m_side = side;
    const bool sell = side == 1;
    // Another value is kept as the side, but labels, codes and the lock list stay as they are; the
    // quantity list below is filled regardless.
    if (side == 0 || side == 1) {
        // 0 means the box holds a number of shares, anything else an amount of money. OnOperNum,
        // the fill methods and orderInputError read the box accordingly.
        m_inputByAmount = sell ? m_pTradeSettings->sellInputMode : m_pTradeSettings->buyInputMode;
        ui->label_vol->setText(m_inputByAmount != 0 ? tr("金额") : tr("数量"));
        ui->label_yuan->setVisible(m_inputByAmount != 0);
        ui->pushButton_wt->setText(sell ? tr("卖出") : tr("买入"));
        ui->label_canbuy->setText(sell ? tr("可卖数量") : tr("可买"));
        ui->label_CanDoAmt->setText(sell ? tr("可卖") : tr("可买"));
        ui->label_price->setText(tr("价格"));
        // The plain code of the side holds until ChangeBuyWay finds a more specific one for the
        // stock's board and order type.
        m_bsflag = sell ? QStringLiteral("0S") : QStringLiteral("0B");
        ui->pushButton_wt->setStyleSheet(QLatin1String(sell ? kSellButtonStyle : kBuyButtonStyle));
        // The row order carries meaning for SelectLockPrice: rows 0 to 4 are the opposite side's
        // levels, 5 is the price limit and 6 no lock. The two characters after the first two
        // become the price label, so the texts need this form as well.
        const QStringList locks =
            sell ? QStringList{tr("锁定买一价"), tr("锁定买二价"), tr("锁定买三价"), tr("锁定买四价"),
                               tr("锁定买五价"), tr("锁定跌停价"), tr("不锁定")}
                 : QStringList{tr("锁定卖一价"), tr("锁定卖二价"), tr("锁定卖三价"), tr("锁定卖四价"),
                               tr("锁定卖五价"), tr("锁定涨停价"), tr("不锁定")};
        for (int row = 0; row < locks.size(); ++row) {
            m_lockPriceListWidget->addItem(new QListWidgetItem(
                QIcon(QLatin1String(row == 6 ? kCheckedIcon : kUncheckedIcon)), locks.at(row)));
        }
        // Starts without a lock, which also sets the price label that later code reads as the
        // lock's state.
        SelectLockPrice(6);
        m_positionStrategy = ReadIniFile(QStringLiteral("vq_myyyb.ini"), QStringLiteral("PositionStrategy"),
                                         sell ? keysOf(kSellStrategyKeys) : keysOf(kBuyStrategyKeys));
        m_qtyDivisor = sell ? m_pTradeSettings->sellQtyDivisor : m_pTradeSettings->buyQtyDivisor;
    }
    const QStringList quantities = {tr("不锁定"), tr("① 全仓 （1/1）"), QStringLiteral("② 1/2 （1/2）"),
                                    QStringLiteral("③ 1/3 （1/3）"), QStringLiteral("④ 1/4 （1/4）"),
                                    QStringLiteral("⑤ 1/5 （1/5）")};
    for (const QString& text : quantities)
        m_numberListWidget->addItem(new QListWidgetItem(QIcon(QLatin1String(kUncheckedIcon)), text));
    // Row 0 is no fixed share of the maximum: it leaves the quantity as it is and makes the box
    // editable.
    ClickWtVol(0);
}

void CWtModule::SetMarketBuyWay(QString market, QString submkttype)
{
    QComboBox* types = ui->comboBox_type;
    // A batch has its own list of order types, the same for any stock, so neither board nor last
    // used type is looked at.
    if (m_batchMode) {
        types->clear();
        types->addItems(orderTypeItems(OrderTypeList::Unknown, true));
        return;
    }
    const OrderTypeList list = orderTypeListOf(market, submkttype);
    // An unknown market or board keeps the present items, and with them the order code in force.
    if (list == OrderTypeList::Unknown)
        return;
    types->clear();
    types->addItems(orderTypeItems(list));
    const int afterHours = afterHoursItemOf(list);
    // Between 15:05 and 15:30 on the counter's clock the after-hours type is chosen at once.
    // m_phytime must therefore be set from the same row before this method is called.
    if (afterHours >= 0 && inAfterHoursWindow(m_phytime)) {
        types->setCurrentIndex(afterHours);
        return;
    }
    // Outside that window the form returns to the type last used for this market, board and side;
    // sendOrder records it after an order was sent.
    const QString code = LastEntrustMode::instance()->getLastEntrustModeByMkt(
        m_market, m_submkttype, m_side != 0, 0, false);
    setEntrustTypeByBsflag(code);
}

void CWtModule::setEntrustTypeByBsflag(const QString& bsflag)
{
    const int index = orderTypeIndexOf(m_market, m_submkttype, m_side, bsflag);
    // The remembered type may not exist in the present list; the selection then stays where it is.
    if (ui->comboBox_type->count() <= index)
        return;
    ui->comboBox_type->setCurrentIndex(index);
    // The combo box reports nothing when this index is already current, so the rules are applied
    // by a direct call. After a real change they run twice, with the same outcome.
    ChangeBuyWay(index);
}

void CWtModule::ChangeBuyWay(int index)
{
    QComboBox* types = ui->comboBox_type;
    qDebug() << "CWtModule::ChangeBuyWay " << types->count();
    // Clearing the list also reports a change; without items there is no type whose rules could
    // apply.
    if (types->count() == 0)
        return;
    QDoubleSpinBox* price = ui->doubleSpinBox_price;
    // Entry by amount goes with limit orders. For another type the form returns to shares and
    // brings back the last number of shares, or an empty box when there was none.
    if (!types->currentText().contains(tr("限价"))) {
        m_inputByAmount = 0;
        ui->label_vol->setText(tr("数量"));
        ui->label_yuan->hide();
        if (m_lastQuantity == -1) {
            ui->spinBox_vol->setValue(0);
            ui->spinBox_vol->clear();
        } else {
            // The remembered quantity is 64 bits wide and is brought into the box's range before
            // the cast to int.
            ui->spinBox_vol->setValue(int(qBound<qint64>(0, m_lastQuantity, ui->spinBox_vol->maximum())));
        }
    }
    price->setEnabled(true);

    const PriceRule rule = priceRuleOf(m_submkttype, index);
    // More than a caption: confirmationOf compares this text to tell a market order from a priced
    // one.
    ui->pushButton_wt->setText(orderButtonText(rule.kind, m_side));
    if (rule.label == PriceRule::LabelPrice)
        ui->label_price->setText(tr("价格"));
    else if (rule.label == PriceRule::LabelProtection)
        ui->label_price->setText(tr("保价"));
    // The rule names the source of the price: the reference price, a protection price computed
    // from it and the two limits, the after-hours price, or nothing. An unlisted case leaves the
    // box as it stands.
    switch (rule.price) {
    case PriceRule::ReferenceText: price->setValue(priceValueOf(m_refPriceText)); break;
    case PriceRule::Protection:
        price->setValue(starProtectionPrice(m_side, m_refPriceText, m_upPrice, m_downPrice));
        break;
    case PriceRule::AfterHoursPrice: price->setValue(priceValueOf(m_afterHoursPrice)); break;
    case PriceRule::Cleared: price->clear(); break;
    case PriceRule::ReferenceUnlessCompact:
        // A compact form keeps its price on a change of type instead of jumping back to the
        // reference price.
        if (!m_compact)
            price->setValue(m_refPrice);
        break;
    }
    price->setEnabled(rule.priceEnabled);
    // The placeholder marks a market order for the rest of the form, so it has to be emptied again
    // for priced types; otherwise price clicks would be ignored and "0.000" sent.
    m_priceLineEdit->setPlaceholderText(rule.marketPlaceholder ? marketOrderPlaceholder() : QString());
    m_priceLineEdit->setReadOnly(rule.marketPlaceholder);
    ui->pushButton_lockPrice->setEnabled(rule.lockEnabled);

    const QString code = orderTypeCodeOf(m_market, m_submkttype, m_side, index);
    // A type without a code of its own leaves the former one in force.
    if (!code.isEmpty())
        m_bsflag = code;
    // While applyStockRow fills the list, several index changes can follow each other. They ask
    // nothing; the maximum is asked for once the price is set.
    if (!m_fillingOrderTypes)
        ReqCanBuy();
}

// ---- Stock information ---------------------------------------------------

void CWtModule::OnReqStockInfo()
{
    if (m_quoteLinked)
        emit signal_setStockToHqpk(QStringLiteral("0"), QString());
    const QString code = ui->lineEdit_stockcode->text();
    // Shorter codes and codes with letters end here, after the panel may have been told to drop
    // its stock, and no request is made.
    if (code.size() != 6 || !StringIsPureDigital(code))
        return;
    // The key filter takes this text as seen: one request per code. A text
    // set by program reaches the filter at once when the field has the
    // focus, and its caller asks again: that code is already asked for.
    m_lastCodeText = code;
    if (m_stockInfoRequest.pending() && code == m_stockCode)
        return;
    m_stockCode = code;
    m_lastQuoteSetcode.requesting(code);
    if (!sessionHasFund()) {
        // No answer will come to use up the remembered market, so it is removed lest it decide the
        // market of a later code.
        m_lastQuoteSetcode.clear();
        return;
    }
    const AccountInfo* info = m_pSession->GetAccountInfo();
    const CounterRequest::Fields fields = {{"fundid", QByteArray::fromStdString(info->fundid)},
                                           {"stkcode", m_stockCode.toLocal8Bit()},
                                           {"bsflag", m_bsflag.toLocal8Bit()},
                                           {"custid", QByteArray::fromStdString(info->custid)}};
    const CounterRequest::Result sent = CounterRequest::send(m_pTrade, m_pSession, "410421", fields, this,
                                                             &CWtModule::OnRspStockInfo, "CWtModule-OnReqStockInfo :", false);
    // A refused request is recorded too, which makes the answer to any earlier stock query count
    // as stale.
    if (sent.state != CounterRequest::NotMade)
        m_stockInfoRequest.sent(sent.id);
    if (sent.sent())
        return;
    // Nothing went out, so here as well no market may wait for an answer. The prompt is put off
    // because this method can run inside the code field's event handling.
    m_lastQuoteSetcode.clear();
    if (sent.state == CounterRequest::Refused)
        showRefusedLater();
}

void CWtModule::GetHqStkCode()
{
    if (!g_endpoint)
        return;
    const QJsonDocument reply = QJsonDocument::fromJson(g_endpoint->request("CurrentStock", ""));
    // No current stock, or a reply that is no JSON object, leaves the form untouched.
    if (!reply.isObject())
        return;
    const QString code = reply.object().value(QStringLiteral("code")).toString();
    const int setcode = reply.object().value(QStringLiteral("setcode")).toInt();
    // Stored before the query: when the code exists on several markets, the answer then takes this
    // one without opening the chooser.
    m_lastQuoteSetcode.set(code, ConvertMarketFromHost(setcode));
    ui->lineEdit_stockcode->setText(code);
    m_stockCode = code;
    OnReqStockInfo();
}

void CWtModule::fillSecuids(const QString& market)
{
    const QStringList codes =
        m_pSession ? m_pSession->GetSecuidList(market.toUtf8().constData()) : QStringList();
    ui->comboBox_secuid->clear();
    ui->comboBox_secuid->addItems(codes);
    // With a single code there is nothing to choose and the box stays hidden. With none it has no
    // current item, which orderInputError reports as a missing trading right.
    const bool choose = codes.size() >= 2;
    ui->label_secuid->setVisible(choose);
    ui->comboBox_secuid->setVisible(choose);
}

void CWtModule::SetStockInfo(QString json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return;
    const QJsonObject preset = doc.object();
    // Tells filterCodeEdit that the code set below has its own request, so the changed text does
    // not start a second one.
    m_keepPresetPrice = true;
    m_entryMode = 1;
    ui->pushButton_lockPrice->hide();
    const QString custid = preset.value(QStringLiteral("custid")).toString();
    const AccountInfo* info = m_pSession ? m_pSession->GetAccountInfo() : nullptr;
    // The preset names its account by "custid". If it is the one in use, name, price and market
    // can be filled in right away; otherwise the session is changed first.
    const bool sameAccount = info && QString::fromLocal8Bit(info->custid.c_str()) == custid;
    const QString code = preset.value(QStringLiteral("code")).toString();
    if (!sameAccount) {
        // An unknown account gives no session. OnReqStockInfo then stops before sending, and the
        // form shows the code without data.
        m_pSession = m_pTrade ? m_pTrade->GetLoginSession(custid.toUtf8().constData()) : nullptr;
        ui->lineEdit_stockcode->setText(code);
        m_stockCode = code;
        OnReqStockInfo();
        return;
    }
    const int setcode = preset.value(QStringLiteral("setcode")).toInt();
    ui->lineEdit_stockcode->setText(code);
    ui->stockname->setText(preset.value(QStringLiteral("name")).toString());
    ui->doubleSpinBox_price->setValue(priceValueOf(preset.value(QStringLiteral("price")).toString()));
    // The market comes with the preset, so a code listed on several markets loads the intended one
    // without a question.
    m_lastQuoteSetcode.set(code, ConvertMarketFromHost(setcode));
    m_market = m_lastQuoteSetcode.market();
    fillSecuids(m_market);
    OnReqStockInfo();
}

void CWtModule::OnRspStockInfo(const NuqTrade::IResponse* response)
{
    if (!response)
        return;
    const uint64_t id = response->GetRequestId();
    // The id is tested here but not used up. finishStockAnswer does that at the end, so while the
    // chooser is open the query still counts as pending and the same code is not asked twice.
    if (!m_stockInfoRequest.isAwaited(id)) {
        qDebug() << "CWtModule::OnRspStockInfo drops the answer of an earlier request" << id;
        return;
    }
    if (!response->IsSuccess())
        qDebug() << " CWtModule::OnRspStockInfo 统一认证返回数据异常: " << response->GetErrorMsg();
    qDebug() << "CWtModule::OnRspStockInfo " << response->GetTraceCode() << response->GetErrorMsg() << id;
    // Read only the copy from here on: the chooser's loop outlives the answer.
    const std::unique_ptr<NuqTrade::IResponse> copy(response->Clone());
    ui->spinBox_vol->setValue(0);
    ui->spinBox_vol->clear();
    if (!copy->IsSuccess()) {
        // A time-out says nothing about the stock: the message appears and the code is removed,
        // but the other fields stay. Any other error empties the whole form.
        const bool timeout = copy->GetErrorCode() == -9999;
        showStockError(timeout ? tr("请求超时") : tr("该股票代码不存在！"), true);
        if (!timeout)
            ClearFormInfo();
        finishStockAnswer(id);
        return;
    }

    const int rows = copy->GetRowCount();
    QStringList markets;
    QJsonArray choices;
    for (int row = 0; row < rows; ++row) {
        const QString market = marketOf(copy.get(), row);
        // Several rows may share a market; the first one stands for it and the chooser shows one
        // line per market.
        if (markets.contains(market))
            continue;
        markets << market;
        const char* name = copy->GetValue(row, "stkname");
        choices.append(QJsonObject{
            {QStringLiteral("code"), m_stockCode},
            {QStringLiteral("market"), chooserNameOf(market)},
            {QStringLiteral("stkname"), CTranslator::format(name ? QString::fromLocal8Bit(name) : QString(), 0)}});
    }
    QString chosen;
    // With one row, or several rows of one market, there is nothing to ask and row 0 is taken.
    // Rows on markets A, A and B give two choices, and choosing B loads row 2.
    if (rows >= 2 && markets.size() >= 2) {
        // A market remembered from the host, a preset or another form answers the question in the
        // user's place.
        if (m_lastQuoteSetcode.isEmpty()) {
            QPointer<CWtModule> self(this);
            // The chooser is a child of the form, so it can vanish together with it while exec()
            // runs. Both are watched and tested separately afterwards.
            QPointer<CSelectMarketDlg> chooser = new CSelectMarketDlg(this);
            const QPoint at = mapToGlobal(ui->lineEdit_stockcode->pos());
            chooser->setGeometry(at.x() + ui->lineEdit_stockcode->width() + 20, at.y(), 380, 210);
            chooser->setWindowModality(Qt::ApplicationModal);
            chooser->SetTableData(QJsonDocument(choices).toJson(QJsonDocument::Indented));
            chooser->exec();
            // The host may have deleted the page, and the chooser with it.
            if (!self)
                return;
            if (!chooser) {
                // Closed for good without a choice: nothing is loaded, and the
                // code may be asked again.
                if (m_stockInfoRequest.isAwaited(id))
                    finishStockAnswer(id);
                return;
            }
            // Empty when the dialog was left without confirming; no row matches then, and the
            // answer ends without loading anything.
            chosen = chooser->GetMarket();
            delete chooser;
            if (!m_stockInfoRequest.isAwaited(id))
                return;   // a newer request was sent meanwhile: this answer is stale
        } else {
            // Converted by the same function as the chooser's lines, so that the comparison below
            // works for both sources.
            chosen = chooserNameOf(m_lastQuoteSetcode.market());
        }
    }

    int row = -1;
    if (rows == 1 || (rows >= 2 && markets.size() == 1)) {
        row = 0;
    } else if (!chosen.isEmpty()) {
        // The chooser returns the name on display and not the code, so the names are compared. The
        // search stops at the first row of that market.
        for (int i = 0; i < rows && row < 0; ++i) {
            if (chooserNameOf(marketOf(copy.get(), i)) == chosen)
                row = i;
        }
    }
    // No rows at all, no choice made, or no row of the wanted market: the form is released for the
    // next query.
    if (row < 0) {
        finishStockAnswer(id);
        return;
    }
    const QHash<QString, QString> fields = rowOf(copy.get(), row);
    // A single row is taken without a look at its market. If the request was meant for another
    // market, the code does not exist there and the row must not be loaded.
    if (!m_lastQuoteSetcode.isEmpty() && m_lastQuoteSetcode.market() != fields.value(QStringLiteral("market"))) {
        showStockError(tr("该股票代码不存在！"), false);
        ClearFormInfo();
        finishStockAnswer(id);
        return;
    }
    QPointer<CWtModule> self(this);
    // The row goes first: it sets the decimals and decides whether the price box is enabled, both
    // of which applyDefaultPrice depends on.
    applyStockRow(fields);
    applyDefaultPrice(fields);
    if (!self)
        return;   // closed during the refused-send prompt of the maximum
    announceStock(fields, ui->doubleSpinBox_price->decimals());
    if (!self)
        return;
    // Last, since it resets the flags that announceStock has just read.
    finishStockAnswer(id);
}

void CWtModule::applyStockRow(const QHash<QString, QString>& row)
{
    m_market = row.value(QStringLiteral("market"));
    const int decimals = getStkDecimal(m_market, ui->lineEdit_stockcode->text());
    QDoubleSpinBox* price = ui->doubleSpinBox_price;
    // New decimals rewrite the box's text: an empty box stays empty.
    const bool empty = price->text().isEmpty();
    // The decimals come before any price, because the box rounds what it is given to the number of
    // decimals in force.
    price->setDecimals(decimals);
    price->setSingleStep(priceStepForDecimals(decimals));
    if (empty)
        price->clear();
    fillSecuids(m_market);
    ui->stockname->setText(CTranslator::format(row.value(QStringLiteral("stkname")), 0));
    m_submkttype = row.value(QStringLiteral("submkttype"));
    m_phytime = row.value(QStringLiteral("phytime"));

    const BoardRules rules = boardRulesOf(row, m_side);
    m_submkttype = rules.submkttype;
    // batchPlanOf reads these three when an order is confirmed, so the limits are those of the
    // stock loaded last.
    m_batchMaxQty = rules.batchMaxQty;
    m_batchMinQty = rules.batchMinQty;
    m_batchQtyStep = rules.batchQtyStep;
    // What was typed for the former stock may break the new board's limits; the fields are
    // corrected now, where the user can see it, and not on sending.
    const SplitFields split = correctSplitFields(
        {ui->lineEdit_spilt_high->text(), ui->lineEdit_spilt_low->text(), ui->lineEdit_spilt_desc->text()},
        rules);
    ui->lineEdit_spilt_high->setText(split.high);
    ui->lineEdit_spilt_low->setText(split.low);
    ui->lineEdit_spilt_desc->setText(split.decrement);
    const bool bond = isInterestBond(row.value(QStringLiteral("bondintr")));
    m_unit = shareUnitOf(row.value(QStringLiteral("stktype")), bond, m_submkttype);
    ui->label_CanDoAmt->setText(IsBuy() ? tr("可买") : tr("可卖"));
    ui->label_CanDoAmtUnit->setText(m_unit);

    // Filling the type list changes its index, perhaps more than once. The flag holds back the
    // query for the maximum, which would go out before the new stock's price is set.
    m_fillingOrderTypes = true;
    SetMarketBuyWay(m_market, m_submkttype);
    m_fillingOrderTypes = false;
    ui->label_submkt->setText(rules.tag);

    const StockPrices prices = stockPricesOf(row);
    m_upPrice = prices.upPrice;
    // The label shows the limit with the stock's decimals, and a click on it copies the label's
    // text into the price box. The member keeps the counter's own text.
    ui->up_data->setText(QString::number(priceValueOf(m_upPrice), 'f', decimals));
    m_downPrice = prices.downPrice;
    ui->down_data->setText(QString::number(priceValueOf(m_downPrice), 'f', decimals));
    m_refPriceText = prices.refPriceText;
    m_afterHoursPrice = prices.afterHoursPrice;
    m_refPrice = prices.refPrice;
}

void CWtModule::applyDefaultPrice(const QHash<QString, QString>& row)
{
    QDoubleSpinBox* price = ui->doubleSpinBox_price;
    // A preset price above 0.01 is kept; a smaller one counts as not given and the default below
    // applies.
    if (m_entryMode == 1 && price->value() > 0.01) {
        m_keepPresetPrice = false;
        return;
    }
    // The order type fixes the price here, so no default is set and the maximum can be asked for
    // with the price that stands.
    if (!price->isEnabled()) {
        ReqCanBuy();
        return;
    }
    const int level = IsBuy() ? m_pTradeSettings->buyPriceLevel : m_pTradeSettings->sellPriceLevel;
    const DefaultPrice preset = defaultPriceOf(row, m_side, level, m_refPriceText);
    // Set writes the value and Empty blanks the box. Keep falls through and leaves the price the
    // order type gave it.
    if (preset.action == DefaultPrice::Set)
        price->setValue(preset.value);
    else if (preset.action == DefaultPrice::Empty)
        price->clear();
}

void CWtModule::announceStock(const QHash<QString, QString>& row, int decimals)
{
    const int setcode = ConvertMarketToHost(m_market);
    // A compact or preset-free embedded form, mode 2, does not move the host's quotes to its
    // stock, nor does any form when the preference switches the link off.
    if (m_entryMode != 2 && m_pTradeSettings->noQuoteLink == 0)
        hqLink(m_stockCode, setcode);
    // m_broadcastStock is false for a stock that came from another form of the group; passing it
    // on again would send it back and forth between them.
    if (!m_groupTopic.isEmpty() && m_compact && m_broadcastStock)
        sendPanelMessage();
    emit signal_setStockToHqpk(ui->lineEdit_stockcode->text(), m_market);

    const BoardRules rules = boardRulesOf(row, m_side);
    const bool bold = limitLabelsBold(row.value(QStringLiteral("stktype")), row.value(QStringLiteral("maxriserate")));
    for (QLabel* label : {ui->up_data, ui->down_data}) {
        QFont font = label->font();
        // 75 and 50 are Qt's bold and normal weights.
        font.setWeight(bold ? 75 : 50);
        label->setFont(font);
    }
    emit signal_newHq(quoteSummaryOf(row, rules, stockPricesOf(row),
                                     {ui->stockname->text(), decimals, m_phytime}));

    QDoubleSpinBox* price = ui->doubleSpinBox_price;
    // The maximum is asked for at a price; with an empty box the query waits until a price is
    // entered or chosen.
    if (!price->text().isEmpty()) {
        QPointer<CWtModule> self(this);
        ReqCanBuy();
        if (!self)
            return;
    }
    // False for a stock taken over from another form, so that the cursor is not pulled away from
    // where the user is typing.
    if (m_focusAfterInfo)
        price->setFocus(Qt::OtherFocusReason);
    if (m_pTradeSettings->selectAllOnFocus == 1)
        price->selectAll();
    m_priceLineEdit->setCursorPosition(m_priceLineEdit->text().size());
    // The label shows an active lock on the price limit. Such a lock follows to the new stock, so
    // its limit replaces the default price set before.
    const QString lock = ui->label_price->text();
    if (lock.contains(tr("涨停")) || lock.contains(tr("跌停")))
        price->setValue(priceValueOf(IsBuy() ? m_upPrice : m_downPrice));
}

void CWtModule::showStockError(const QString& text, bool selectCode)
{
    QLineEdit* code = ui->lineEdit_stockcode;
    code->clear();
    m_lastCodeText.clear();
    code->setFocus(Qt::OtherFocusReason);
    if (selectCode && m_pTradeSettings->selectAllOnFocus == 1)
        code->selectAll();
    // Created with the first error and reused from then on; the form is its parent and deletes it.
    if (!m_pToolTip) {
        m_pToolTip = new CMessageToolTip(CMessageToolTip::Error, QString(), this);
        m_pToolTip->setObjectName(QStringLiteral("stockErrorToolTip"));
    }
    m_pToolTip->SetMessageLabel(text);
    const QRect field = code->geometry();
    // One pixel below the code field and as wide as it, in form coordinates since the tip is a
    // child.
    m_pToolTip->setGeometry(field.x(), field.y() + field.height() + 1, field.width(), 25);
    m_pToolTip->show();
    m_pToolTip->SetAutoHide();
}

void CWtModule::finishStockAnswer(uint64_t requestId)
{
    // These two are switched off for a single stock taken from another form. They return to normal
    // here, so the next code the user types is announced and gets the focus again.
    m_broadcastStock = true;
    m_focusAfterInfo = true;
    m_lastQuoteSetcode.clear();
    // From here on pending() no longer holds back a query for the same code, which can be loaded
    // afresh.
    m_stockInfoRequest.take(requestId);
}

// ---- Code entry and the form's keys --------------------------------------

namespace {

bool isMovingKey(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down;
}

// The events a window's hiding or deactivation sends its widgets: the field
// takes no text up on them, since the window may be torn down, and a form
// cleared then would rebuild the quote panel's rows in a dying window.
bool isWindowLeaving(QEvent::Type type)
{
    // Focus loss is in the list too: a text left unfinished when the user moves away is not taken
    // up by that event.
    switch (type) {
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::HideToParent:
    case QEvent::Leave:
        return true;
    default:
        return false;
    }
}

bool isReturnKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

int keyOf(QEvent* event)
{
    // 0 stands for any event that is no key press, so callers can test the key without testing the
    // event type.
    return event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
}

// Up and Down in a list, wrapping from one end to the other; true when the
// move wrapped (or there was no current row).
bool wrapListRow(QListWidget* list, int key)
{
    const int count = list->count();
    if (count == 0)
        return false;
    const int row = list->currentRow();
    // In a list of seven, Up on row 0 goes to row 6 and Down on row 6 to row 0. In between nothing
    // is moved and the caller, or the list itself, takes the step.
    if (key == Qt::Key_Up && row <= 0) {
        list->setCurrentRow(count - 1);
        return true;
    }
    if (key == Qt::Key_Down && (row < 0 || row >= count - 1)) {
        list->setCurrentRow(0);
        return true;
    }
    return false;
}

// Page Up and "+" step a box up, Page Down and "-" down; true when stepped.
bool stepByKey(QAbstractSpinBox* box, int key)
{
    if (key == Qt::Key_PageUp || key == Qt::Key_Plus) {
        box->stepUp();
        return true;
    }
    if (key == Qt::Key_PageDown || key == Qt::Key_Minus) {
        box->stepDown();
        return true;
    }
    return false;
}

} // namespace

bool CWtModule::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowDeactivate && m_lockPriceListWidget->isVisible())
        m_lockPriceListWidget->hide();
    // The quantity list floats at a fixed place on the screen. If a repaint finds its button
    // elsewhere, the window has moved or changed, and the list is hidden rather than left behind.
    if (type == QEvent::Paint && m_numberListWidget->isVisible()
        && m_numberListWidget->pos().y() != numberListTopLeft().y())
        m_numberListWidget->hide();
    if (watched == m_lockPriceListWidget && type == QEvent::Leave)
        m_lockPriceListWidget->hide();
    // The split fields come first: their movement keys are used up here and do not reach the tests
    // below.
    if (filterSplitInput(watched, event))
        return true;
    if ((watched == ui->up_data || watched == ui->down_data) && type == QEvent::MouseButtonPress) {
        // A click on a limit sets the price where the user may set it, in the first type and in
        // the after-hours types. Elsewhere the click does nothing.
        if (ui->comboBox_type->currentIndex() == 0 || ui->comboBox_type->currentText().contains(tr("盘后"))) {
            ui->doubleSpinBox_price->setValue(priceValueOf(static_cast<QLabel*>(watched)->text()));
            QPointer<CWtModule> self(this);
            ReqCanBuy();
            // Closed during the refused-send prompt: the label went with the page.
            return !self;
        }
        return false;
    }
    const int key = keyOf(event);
    if (watched == ui->pushButton_wt && key) {
        if (isReturnKey(key)) {
            // The question opens once the key's handling has returned.
            QTimer::singleShot(0, this, &CWtModule::OnWt);
            return true;
        }
        // Tab and Down lead round the form: code, price, quantity, order button, reset button, and
        // back to the code.
        if (key == Qt::Key_Tab || key == Qt::Key_Down) {
            ui->pushButton_reset->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    if (watched == ui->pushButton_reset && key) {
        if (isReturnKey(key)) {
            ClearFormInfo();
            return true;
        }
        if (key == Qt::Key_Tab || key == Qt::Key_Down) {
            ui->lineEdit_stockcode->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    if (watched == ui->label_vol && type == QEvent::MouseButtonRelease) {
        // Entry by amount is open to limit orders alone, in line with ChangeBuyWay, which leaves
        // that mode for other types.
        if (!ui->comboBox_type->currentText().contains(tr("限价")))
            return true;
        switchInputMode();
        return false;
    }
    if (watched == ui->spinBox_vol)
        return filterQuantityBox(event);
    // This is the text field inside the quantity box. A click into it while empty enters one step,
    // so 100 with the step set in InitWidget.
    if (watched->parent() == ui->spinBox_vol) {
        if (type == QEvent::MouseButtonPress && ui->spinBox_vol->text().isEmpty())
            setQuantityBox(ui->spinBox_vol->singleStep());
        return false;
    }
    // A click on the maximum takes it over. In amount mode it is turned into money first: 2000
    // shares at 10.50 enter 21000.
    if (watched == ui->canbuy && type == QEvent::MouseButtonRelease) {
        const qint64 figure = maximumQuantity();
        if (m_inputByAmount == 0) {
            m_lastQuantity = clampQuantity(figure);
            setQuantityBox(m_lastQuantity);
        } else {
            m_lastAmount = clampQuantity(ui->doubleSpinBox_price->value() * double(figure));
            setQuantityBox(m_lastAmount);
        }
        return false;
    }
    if (watched == ui->doubleSpinBox_price)
        return filterPriceBox(event);
    if (watched == ui->lineEdit_stockcode)
        return filterCodeEdit(event);
    if (watched == m_lockPriceListWidget || watched == m_numberListWidget)
        return filterPopupList(static_cast<QListWidget*>(watched), event);
    return CLumoTradePage::eventFilter(watched, event);
}

bool CWtModule::filterSplitInput(QObject* watched, QEvent* event)
{
    const int key = keyOf(event);
    if (!isMovingKey(key))
        return false;
    QWidget* target = nullptr;
    // Forward from the strategy to the upper limit, then to whichever of lower limit and decrement
    // the strategy shows, then to the order button.
    if (watched == ui->comboBox_split) {
        target = ui->lineEdit_spilt_high;
    } else if (watched == ui->lineEdit_spilt_high) {
        target = !ui->lineEdit_spilt_low->isHidden() ? ui->lineEdit_spilt_low
                 : !ui->lineEdit_spilt_desc->isHidden() ? ui->lineEdit_spilt_desc
                                                          : static_cast<QWidget*>(ui->pushButton_wt);
    } else if (watched == ui->lineEdit_spilt_low || watched == ui->lineEdit_spilt_desc) {
        target = ui->pushButton_wt;
    }
    if (!target)
        return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

void CWtModule::switchInputMode()
{
    if (m_inputByAmount == 0) {
        // The mode changes before the box: setting the box runs OnOperNum, which stores the value
        // under the current mode. The other way round, an amount would overwrite the remembered
        // number of shares.
        m_inputByAmount = 1;
        ui->label_vol->setText(tr("金额"));
        ui->label_yuan->show();
        if (m_lastAmount == -1)
            emptyQuantityBox();
        else
            setQuantityBox(m_lastAmount);
    } else {
        m_inputByAmount = 0;
        ui->label_vol->setText(tr("数量"));
        ui->label_yuan->hide();
        if (m_lastQuantity == -1)
            emptyQuantityBox();
        else
            setQuantityBox(m_lastQuantity);
    }
    focusSelected(ui->spinBox_vol);
    // A disabled box means that a fixed share of the maximum is chosen; it is worked out again in
    // the new unit.
    if (!ui->spinBox_vol->isEnabled())
        FillInVolBox(IsBuy() ? m_buyQtyChoice : m_sellQtyChoice);
}

void CWtModule::focusInInput(int target)
{
    m_selectAllTarget = target;
    // Targets count 1 code, 2 price, 3 quantity for SelectAllNum; m_focusInput holds the same
    // fields as 0, 1, 2 for showEvent.
    m_focusInput = target == 1 ? 0 : target == 2 ? 1 : 2;
    // Selecting is put off by 10 ms: when a mouse press brought the focus, the press still places
    // the cursor afterwards and would undo a selection made now.
    QTimer::singleShot(10, this, &CWtModule::SelectAllNum);
}

bool CWtModule::filterQuantityBox(QEvent* event)
{
    QSpinBox* box = ui->spinBox_vol;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // An empty box does not step (its text is no number): one step from 0.
        if (box->text().isEmpty())
            setQuantityBox(box->singleStep());
        break;
    case QEvent::FocusIn:
        focusInInput(3);
        if (QLineEdit* edit = box->findChild<QLineEdit*>())
            edit->setCursorPosition(edit->text().size());
        break;
    case QEvent::KeyPress: {
        const int key = keyOf(event);
        if (isMovingKey(key)) {
            // In batch mode the split settings lie between quantity and order button.
            QWidget* next = m_batchMode ? static_cast<QWidget*>(ui->comboBox_split) : ui->pushButton_wt;
            next->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (key == Qt::Key_Up) {
            ui->doubleSpinBox_price->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (stepByKey(box, key))
            return true;
        break;
    }
    default: break;
    }
    // Deleting the text by hand does not change the box's number and so sends no signal; the line
    // below the box is reset here instead.
    if (box->text().isEmpty())
        ui->label_show->setText(QStringLiteral("-"));
    return false;
}

bool CWtModule::filterPriceBox(QEvent* event)
{
    QDoubleSpinBox* box = ui->doubleSpinBox_price;
    if (event->type() == QEvent::FocusIn) {
        focusInInput(2);
        m_priceLineEdit->setCursorPosition(m_priceLineEdit->text().size());
        return false;
    }
    const int key = keyOf(event);
    if (!key)
        return false;
    // Enter, Tab and Down go on to the quantity, Up goes back to the code. Both are used up, so
    // the box does not step on the arrow keys, which it would do by default.
    if (isMovingKey(key)) {
        focusSelected(ui->spinBox_vol);
        return true;
    }
    if (key == Qt::Key_Up) {
        focusSelected(ui->lineEdit_stockcode);
        return true;
    }
    return stepByKey(box, key);
}

void CWtModule::focusSelected(QWidget* widget)
{
    widget->setFocus(Qt::OtherFocusReason);
    // The preference decides whether a field reached by keyboard has its text selected for
    // overtyping; the focus moves either way.
    if (m_pTradeSettings->selectAllOnFocus != 1)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        spin->selectAll();
}

void CWtModule::focusPriceOrQuantity()
{
    // Some order types disable the price box, and the focus then goes straight to the quantity.
    if (ui->doubleSpinBox_price->isEnabled())
        focusSelected(ui->doubleSpinBox_price);
    else
        focusSelected(ui->spinBox_vol);
}

bool CWtModule::filterCodeEdit(QEvent* event)
{
    QLineEdit* edit = ui->lineEdit_stockcode;
    // The list stays open if it took the focus itself, since hiding it would lose the click that
    // chooses a stock.
    if (event->type() == QEvent::FocusOut && !m_stockListWidget->hasFocus())
        m_stockListWidget->hide();
    if (event->type() == QEvent::FocusIn)
        focusInInput(1);

    // The filter runs before the field handles the event. A typed character is thus seen with a
    // following event, such as the key's release or a repaint, and any event may bring the new
    // text.
    const QString text = edit->text();
    const int key = keyOf(event);
    const bool takeUp = !m_holdCodeText && !isWindowLeaving(event->type());
    if (text.isEmpty()) {
        // An emptied field clears the form once; ClearFormInfo also empties m_lastCodeText, so
        // later events on the empty field do not repeat it.
        if (!m_lastCodeText.isEmpty() && takeUp)
            ClearFormInfo();
        m_stockListWidget->hide();
        if (key == Qt::Key_Down || key == Qt::Key_Tab) {
            focusPriceOrQuantity();
            return true;
        }
        return false;
    }
    if (m_pToolTip)
        m_pToolTip->hide();
    if (text != m_lastCodeText && takeUp) {
        // A preset stock sends its own request: its code is spent here. The
        // skip is for that code alone; any other new text ends it.
        const bool presetCode = m_keepPresetPrice && text.size() >= 6 && text == m_stockCode;
        m_keepPresetPrice = false;
        if (presetCode) {
            m_lastCodeText = text;
            m_stockListWidget->hide();
            return true;
        }
        QPointer<CWtModule> self(this);
        // Taking up the code changes other widgets and can send this field events again. The flag
        // keeps those from taking up a text a second time.
        m_holdCodeText = true;
        takeUpCodeText();
        if (!self)
            return true;   // closed during the refused-send prompt: the field went with it
        m_holdCodeText = false;
    }

    if (event->type() == QEvent::MouseButtonPress)
        m_stockListWidget->hide();
    if (!key)
        return false;
    if (isReturnKey(key)) {
        // Return on a highlighted suggestion puts its code in the field, and the next event takes
        // it up. Without one, Return moves on to price or quantity.
        if (m_stockListWidget->isVisible() && m_stockListWidget->currentRow() >= 0) {
            SearchStockCode(m_stockListWidget->currentRow());
            return false;
        }
        focusPriceOrQuantity();
        return false;
    }
    if (key == Qt::Key_Up) {
        // wrapListRow handles the ends; in between the row is moved here, because the focus stays
        // in the code field and the list does not see the key.
        if (!wrapListRow(m_stockListWidget, key))
            m_stockListWidget->setCurrentRow(m_stockListWidget->currentRow() - 1);
        return true;
    }
    if (key == Qt::Key_Down) {
        // Without an open list Down moves to the price, with one it walks through the suggestions.
        if (m_stockListWidget->isHidden())
            ui->doubleSpinBox_price->setFocus(Qt::OtherFocusReason);
        else if (!wrapListRow(m_stockListWidget, key))
            m_stockListWidget->setCurrentRow(m_stockListWidget->currentRow() + 1);
        return true;
    }
    if (key == Qt::Key_Tab) {
        focusPriceOrQuantity();
        return true;
    }
    return false;
}

// A new text of the code field, taken up once whatever event carries it.
void CWtModule::takeUpCodeText()
{
    const QString text = ui->lineEdit_stockcode->text();
    // Remembered before anything else, so that events arriving during the work find the text
    // already known.
    m_lastCodeText = text;
    // A full code goes to the counter, a shorter one to the search list. The field holds six
    // characters at most.
    if (text.size() >= 6) {
        m_stockListWidget->hide();
        OnReqStockInfo();
        return;
    }
    // Every keystroke empties the stock's fields; those already empty are
    // left alone, so typing costs little more than the search.
    if (ui->stockname->text() != QLatin1String("-"))
        ui->stockname->setText(QStringLiteral("-"));
    if (!ui->label_submkt->text().isEmpty())
        ui->label_submkt->clear();
    if (!ui->doubleSpinBox_price->text().isEmpty()) {
        ui->doubleSpinBox_price->setValue(0);
        ui->doubleSpinBox_price->clear();
    }
    if (ui->canbuy->text() != QLatin1String("-"))
        ui->canbuy->setText(QStringLiteral("-"));
    if (!ui->spinBox_vol->text().isEmpty())
        emptyQuantityBox();
    // The panel must not go on showing the quotes of a stock whose code is being changed.
    emit signal_setStockToHqpk(QStringLiteral("0"), QString());
    KeepHqLockColor();
    const int n = SetStockListItems(text);
    QLineEdit* edit = ui->lineEdit_stockcode;
    // The drop-down is the form's child: place it by the field's place in the form.
    const QPoint at = edit->mapTo(this, QPoint(0, 0));
    // 20 pixels for each suggestion, from one line up to five: 3 hits give 60, while 8 give 100
    // and a scroll bar. No hit still gets 20.
    const int height = n <= 1 ? 20 : n <= 5 ? 20 * n : 100;
    ShowListAt(m_stockListWidget, QRect(at.x(), at.y() + edit->height(), edit->width(), height));
}

bool CWtModule::filterPopupList(QListWidget* list, QEvent* event)
{
    if (list == m_numberListWidget && event->type() == QEvent::FocusOut) {
        list->hide();
        return false;
    }
    const int key = keyOf(event);
    if (isReturnKey(key)) {
        if (list->currentRow() >= 0) {
            if (list == m_lockPriceListWidget)
                SelectLockPrice(list->currentRow());
            else
                SelectNumber(list->currentRow());
        }
        // The key is passed on although it was used; both choices have hidden the list by then.
        return false;
    }
    if (key == Qt::Key_Escape) {
        list->hide();
        return false;
    }
    // Only a wrap is used up. For an ordinary step the list receives the key and moves by itself.
    if (key == Qt::Key_Up || key == Qt::Key_Down)
        return wrapListRow(list, key);
    return false;
}

int CWtModule::SetStockListItems(QString text)
{
    // Without a loaded search the list is filled with no rows, so suggestions for an earlier text
    // do not remain.
    return SetListRows(m_stockListWidget, m_stockSearch ? m_stockSearch->match(text) : QStringList());
}

void CWtModule::SearchStockCode(int row)
{
    QListWidgetItem* item = m_stockListWidget->item(row);
    if (!item)
        return;
    // A suggestion starts with the six-digit code; rows whose first characters are no number are
    // ignored.
    const QString code = item->text().left(6);
    if (StringIsPureDigital(code))
        ui->lineEdit_stockcode->setText(code);
}

void CWtModule::OnclickedStockCode(const QModelIndex& index)
{
    SearchStockCode(index.row());
}

void CWtModule::SetPriceCursorLast()
{
    m_priceLineEdit->setCursorPosition(m_priceLineEdit->text().size());
}

// ---- Quote linkage and price locking -------------------------------------

namespace {

double quoteValue(const QJsonValue& value)
{
    // Quotes may carry a price as a number or as text. Anything else, including a missing value,
    // has an empty text and gives 0.
    if (value.isDouble())
        return value.toDouble();
    return priceValueOf(value.toString());
}

// The panel row of a lock word: ask 5 .. ask 1 are rows 0 .. 4, bid 1 ..
// bid 5 rows 5 .. 9; -1 for anything else.
int panelRowOfLock(const QString& label)
{
    const QStringList asks = {QStringLiteral("卖一"), QStringLiteral("卖二"), QStringLiteral("卖三"),
                              QStringLiteral("卖四"), QStringLiteral("卖五")};
    const QStringList bids = {QStringLiteral("买一"), QStringLiteral("买二"), QStringLiteral("买三"),
                              QStringLiteral("买四"), QStringLiteral("买五")};
    for (int i = 0; i < 5; ++i) {
        if (label.contains(asks.at(i)))
            return 4 - i;
    }
    for (int i = 0; i < 5; ++i) {
        if (label.contains(bids.at(i)))
            return 5 + i;
    }
    return -1;
}

// The price a lock word takes from a pushed quote.
double lockedPriceOf(const QString& label, const QJsonObject& quote)
{
    const char* const levels[] = {"一", "二", "三", "四", "五"};
    for (int i = 0; i < 5; ++i) {
        // A level missing from a short price list reads as undefined and so gives 0, not an access
        // past the end.
        if (label.contains(QStringLiteral("卖") + QString::fromUtf8(levels[i])))
            return quoteValue(quote.value(QStringLiteral("sell_price")).toArray().at(i));
    }
    if (label.contains(QStringLiteral("涨停")))
        return quoteValue(quote.value(QStringLiteral("limit_up")));
    for (int i = 0; i < 5; ++i) {
        if (label.contains(QStringLiteral("买") + QString::fromUtf8(levels[i])))
            return quoteValue(quote.value(QStringLiteral("buy_price")).toArray().at(i));
    }
    if (label.contains(QStringLiteral("跌停")))
        return quoteValue(quote.value(QStringLiteral("limit_down")));
    if (label.contains(QStringLiteral("最新")))
        return quoteValue(quote.value(QStringLiteral("now")));
    return 0;
}

} // namespace

void CWtModule::onModuleMessage(QString topic, QByteArray payload)
{
    bool ok = false;
    const QJsonObject message = EndPointMessage::parse(payload, &ok);
    if (!ok)
        return;
    const QString cmd = message.value(QStringLiteral("cmd")).toString();
    if (cmd == QLatin1String("StockChanged")) {
        qDebug() << "CWtModule-onModuleMessage-StockChanged: " << payload << m_groupTopic << topic;
        // Stock changes are followed by compact forms only, and only under the topic of their own
        // group.
        if (!m_compact || topic.toUtf8() != m_groupTopic)
            return;
        const QJsonObject stock = message.value(QStringLiteral("stock")).toObject();
        const QString sender = stock.value(QStringLiteral("sender")).toString();
        // The form's own announcement names the stock it held then: the user
        // may have chosen another since, which a late echo must not undo.
        if (sender == m_uuid)
            return;
        // A stock from the holdings list counts as the user's own choice: it is announced to the
        // group and takes the focus. One from another form does neither.
        const bool own = sender == QLatin1String("holder");
        m_broadcastStock = own;
        m_focusAfterInfo = own;
        const QString code = stock.value(QStringLiteral("code")).toString();
        // The market is stored before the code, because setting the code may start the query that
        // uses it.
        m_lastQuoteSetcode.set(code, ConvertMarketFromHost(stock.value(QStringLiteral("setcode")).toInt()));
        // The same code on another market does not change the field's text, so nothing would
        // notice; the query is started directly.
        if (code == m_stockCode && m_market != m_lastQuoteSetcode.market()) {
            OnReqStockInfo();
        } else if (code == ui->lineEdit_stockcode->text()) {
            // Nothing will be asked (the code stands in the field): no market waits.
            m_lastQuoteSetcode.clear();
            m_broadcastStock = true;
            m_focusAfterInfo = true;
        } else {
            // The changed text does the rest: filterCodeEdit finds it with the field's next event
            // and asks for the stock.
            ui->lineEdit_stockcode->setText(code);
        }
        return;
    }
    if (cmd == QLatin1String("QuoteChanged")) {
        // Quotes for a stock the form has left may still arrive and are ignored, as are those that
        // come before a stock is set.
        if (message.value(QStringLiteral("code")).toString() != m_stockCode || m_stockCode.isEmpty())
            return;
        QPointer<CWtModule> self(this);
        // The lock is applied first, so the price in the form is up to date when the panel
        // redraws. It may also send a query, hence the check before the signal.
        SetLockPrice(message);
        if (self)
            emit signal_setPkData(message);
    }
}

void CWtModule::SetLockPrice(QJsonObject quote)
{
    const QString label = ui->label_price->text();
    // The two plain labels mean that no lock is active. Any other label names the price to follow,
    // so every quote sets it again and asks for the new maximum.
    if (label.contains(tr("价格")) || label.contains(tr("保价")))
        return;
    ui->doubleSpinBox_price->setValue(lockedPriceOf(label, quote));
    // A market order has no price of its own; the box is blanked again to let its placeholder
    // show.
    if (!m_priceLineEdit->placeholderText().isEmpty())
        ui->doubleSpinBox_price->clear();
    ReqCanBuy();
}

void CWtModule::sendPanelMessage()
{
    const QByteArray text = EndPointMessage::payload(
        EndPointMessage::stockChanged(m_stockCode, ConvertMarketToHost(m_market), m_uuid));
    m_pEndPoint->sendMessage(m_messageGroup, m_groupTopic, text);
    qDebug() << "CWtModule-sendPanelMessage: " << m_groupTopic << text;
}

void CWtModule::hqLink(QString code, int setcode)
{
    m_pEndPoint->sendMessage(m_screenGroup, QByteArrayLiteral("Pelnora"),
                             EndPointMessage::payload(EndPointMessage::nowStock(code, setcode)));
}

void CWtModule::Subcribe() {}

void CWtModule::UnSubcribe()
{
    if (m_stockCode.isEmpty())
        return;
    if (g_endpoint) {
        g_endpoint->sendMessage(QByteArrayLiteral("Global"), QByteArrayLiteral("PelnoraQuote"),
                                EndPointMessage::payload(EndPointMessage::unsubscribeStock(
                                    m_stockCode, ConvertMarketToHost(m_market))));
    }
    m_pEndPoint->unsubscribe(QByteArrayLiteral("Global"), (ConvertMarketToHost2(m_market) + m_stockCode).toUtf8());
    m_quoteLinked = false;
}

void CWtModule::ShowLockPriceListWidget()
{
    qInfo() << "show sho";
    // The list is a window of its own, so the button's place is needed in screen coordinates.
    const QPoint at = ui->pushButton_lockPrice->mapToGlobal(QPoint(0, 0));
    m_lockPriceListWidget->move(at.x(), at.y() + ui->pushButton_lockPrice->height());
    m_lockPriceListWidget->show();
    m_lockPriceListWidget->setFocus(Qt::OtherFocusReason);
}

void CWtModule::OnSelectLockPrice(const QModelIndex& index)
{
    SelectLockPrice(index.row());
}

void CWtModule::SelectLockPrice(int row)
{
    QListWidgetItem* chosen = m_lockPriceListWidget->item(row);
    if (!chosen)
        return;
    for (int i = 0; i < m_lockPriceListWidget->count(); ++i)
        m_lockPriceListWidget->item(i)->setIcon(QIcon(QLatin1String(kUncheckedIcon)));
    chosen->setIcon(QIcon(QLatin1String(kCheckedIcon)));
    m_lockPriceListWidget->setCurrentRow(row);
    // The label stores the lock: characters 3 and 4 of the chosen text, so "锁定买一价" becomes "买一".
    // SetLockPrice, KeepHqLockColor and announceStock find out from it what is locked.
    ui->label_price->setText(chosen->text().contains(tr("不锁定")) ? tr("价格") : chosen->text().mid(2, 2));
    m_lockPriceListWidget->hide();
    // The limit is known from the stock's row and can be set at once. It belongs to no row of the
    // panel, so none is marked.
    if (row == 5) {
        ui->doubleSpinBox_price->setValue(priceValueOf(IsBuy() ? m_upPrice : m_downPrice));
        emit signal_keepNowLockPrice(-1);
    } else if (row >= 0 && row <= 4) {
        // The panel lists ask 5 down to ask 1 in rows 0 to 4 and bid 1 to bid 5 in rows 5 to 9.
        // The first lock is therefore row 4 when buying and row 5 when selling.
        emit signal_keepNowLockPrice(IsBuy() ? 4 - row : row + 5);
    } else {
        emit signal_keepNowLockPrice(-1);
    }
}

void CWtModule::KeepHqLockColor()
{
    emit signal_lockPriceColor(panelRowOfLock(ui->label_price->text()));
}

bool CWtModule::isMarketOrder() const
{
    return !m_priceLineEdit->placeholderText().isEmpty();
}

void CWtModule::ReceiveLockPrice(double price)
{
    // A price pushed by the panel is taken for the first order type only; the rules of the others
    // decide their price themselves.
    if (ui->comboBox_type->currentIndex() == 0)
        ui->doubleSpinBox_price->setValue(price);
}

void CWtModule::SetPriceValue(QString price)
{
    if (isMarketOrder())
        return;
    ui->doubleSpinBox_price->setValue(priceValueOf(price));
    ui->doubleSpinBox_price->setFocus(Qt::OtherFocusReason);
    ReqCanBuy();
}

void CWtModule::SetPriceAndVol(QString price, QString volume)
{
    // A click in the panel must not override a market order or an active lock.
    if (isMarketOrder() || ui->label_price->text() != tr("价格"))
        return;
    const double value = priceValueOf(price);
    ui->doubleSpinBox_price->setValue(value);
    ui->doubleSpinBox_price->setFocus(Qt::OtherFocusReason);
    QPointer<CWtModule> self(this);
    ReqCanBuy();
    if (!self)
        return;
    const int choice = IsBuy() ? m_buyQtyChoice : m_sellQtyChoice;
    // The volume is taken over if the preference says so and no fixed share of the maximum is
    // chosen, since that share determines the quantity already.
    if (m_pTradeSettings->useLevelVolume != 1 || choice != 0)
        return;
    // The panel's figure in hands of 100 shares; any text that is no number is 0.
    const qint64 hands = clampQuantity(priceValueOf(volume));
    // The maximum is not known yet, so the volume cannot be capped. It waits in m_levelVolume
    // until OnRspCanBuy has the figure.
    if (ui->canbuy->text() == QLatin1String("-")) {
        m_levelVolume = hands;
        return;
    }
    // 12 hands are 1200 shares; with a maximum of 1000 the box gets 1000.
    const qint64 q = qMin(clampQuantity(hands * 100), maximumQuantity());
    if (m_inputByAmount == 1) {
        m_lastAmount = clampQuantity(value * double(q));
        setQuantityBox(m_lastAmount);
    } else {
        m_lastQuantity = clampQuantity(q);
        setQuantityBox(m_lastQuantity);
    }
    ui->spinBox_vol->setFocus(Qt::OtherFocusReason);
}

void CWtModule::DoubleClickedHqToWt(QString price, QString)
{
    if (isMarketOrder())
        return;
    // The price is set right away, so the confirmation that opens later shows the level the user
    // clicked.
    ui->doubleSpinBox_price->setValue(priceValueOf(price));
    // The panel's list is inside its double-click: the question or the
    // prompt opens once the list has returned from it.
    QTimer::singleShot(0, this, &CWtModule::orderAtLevel);
}

void CWtModule::orderAtLevel()
{
    if (!ui->spinBox_vol->text().isEmpty()) {
        OnWt();
        return;
    }
    CLumoDialog::information(tr("委托"), tr("请先输入正确的委托数量!"), tr("确定"));
}

void CWtModule::OnDoubleClickedHoldTable(QString code)
{
    if (!ui->lineEdit_stockcode->text().isEmpty())
        ClearFormInfo();
    // The focus comes before the text: a focused field hears of its new text at once, so the stock
    // is asked for without waiting for a further event.
    ui->lineEdit_stockcode->setFocus(Qt::OtherFocusReason);
    ui->lineEdit_stockcode->setText(code);
    if (m_pTradeSettings->selectAllOnFocus == 1)
        ui->lineEdit_stockcode->selectAll();
}

// ---- Quantities ----------------------------------------------------------

qint64 CWtModule::maximumQuantity() const
{
    // The label is where the maximum is kept; whatever it shows at the moment is what the fill
    // methods work with.
    return quantityFigureOf(ui->canbuy->text());
}

void CWtModule::setQuantityBox(qint64 value)
{
    ui->spinBox_vol->setValue(int(clampQuantity(value)));
}

void CWtModule::emptyQuantityBox()
{
    // Blanking the text alone would leave the old number in the box, and orderInputError would go
    // on reading it as the quantity.
    ui->spinBox_vol->setValue(0);
    ui->spinBox_vol->clear();
}

void CWtModule::ReqCanBuy()
{
    if (!m_pTrade || !m_pSession)
        return;
    const double price = ui->doubleSpinBox_price->value();
    const QString code = ui->lineEdit_stockcode->text();
    // A code still being typed has no maximum. This also stops the query after the form was
    // cleared.
    if (code.size() < 6)
        return;
    const AccountInfo* info = m_pSession->GetAccountInfo();
    if (!info || info->fundid.empty())
        return;
    const CounterRequest::Fields fields = {{"fundid", QByteArray::fromStdString(info->fundid)},
                                           {"market", m_market.toLocal8Bit()},
                                           {"stkcode", code.toLocal8Bit()},
                                           {"bankcode", ""},
                                           {"bsflag", m_bsflag.toLocal8Bit()},
                                           {"price", QByteArray::number(price, 'f', 3)},
                                           {"secuid", ui->comboBox_secuid->currentText().toLocal8Bit()}};
    const CounterRequest::Result sent = CounterRequest::send(m_pTrade, m_pSession, "410410", fields, this,
                                                             &CWtModule::OnRspCanBuy, "CWtModule-ReqCanBuy :");
    if (sent.state == CounterRequest::NotMade)
        return;
    // The newest request replaces the one before, so after quick price changes just the last
    // answer is shown.
    m_canBuyRequest.sent(sent.id);
    if (sent.state == CounterRequest::Refused)
        showRefusedLater();
}

void CWtModule::showRefusedLater()
{
    // Asked from a key filter, a focus change, a combo box's or a spin box's
    // signal or a click in the quote panel's list: the prompt's loop must not
    // run inside that widget's handler, which the host may delete meanwhile.
    QTimer::singleShot(0, this, [this] { CounterRequest::showRefused(this); });
}

void CWtModule::OnRspCanBuy(const NuqTrade::IResponse* response)
{
    if (!response)
        return;
    qDebug() << "CWtModule::OnRspCanBuy " << response->GetTraceCode() << response->GetRequestId()
             << response->GetErrorMsg();
    // Only the answer to the latest price, type and stock counts.
    if (!m_canBuyRequest.take(response->GetRequestId()))
        return;
    if (!response->IsSuccess()) {
        QLabel* label = ui->canbuy;
        QString text;
        // Besides a time-out, the counter's reason takes the place of the figure, for example why
        // this account cannot trade the stock.
        if (response->GetErrorCode() == -9999) {
            text = tr("请求超时");
        } else {
            const char* raw = response->GetErrorMsg();
            text = CTranslator::format(CLumoDialog::getErrorMsg(QString::fromLocal8Bit(raw ? raw : ""), false), 0);
        }
        const QFontMetrics metrics(font());
        // A reason wider than the label is cut to 40 pixels less than its width and given in full
        // as the tool tip. A shorter one removes a tool tip left from before.
        if (metrics.horizontalAdvance(text) > label->width()) {
            label->setText(metrics.elidedText(text, Qt::ElideRight, qMax(0, label->width() - 40)));
            // Tool tips are read as rich text: the counter's text is shown as written.
            label->setToolTip(Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
        } else {
            label->setText(text);
            label->setToolTip(QString());
        }
        // Without a maximum the quantity is emptied, except while the user is typing in the box.
        if (!ui->spinBox_vol->hasFocus()) {
            emptyQuantityBox();
            OnOperNum(0);
        }
        return;
    }
    if (response->GetRowCount() < 1)
        return;
    auto field = [response](const char* name) {
        const char* value = response->GetValue(0, name);
        return value ? QString::fromLocal8Bit(value) : QString();
    };
    const QString maximum = field("maxstkqty");
    // Batch mode shows the maximum that is not held to a single order. Methods that read the
    // label, such as FillInVolBox, then start from that larger or equal basis as the counter
    // reports it.
    ui->canbuy->setText(m_batchMode ? field("maxunlimitstkqty") : maximum);
    ui->canbuy->setToolTip(QString());
    const qint64 max = quantityFigureOf(maximum);
    // A level volume clicked before the maximum was known is used now, capped like in
    // SetPriceAndVol, and then reset so that later answers do not enter it again.
    if (m_levelVolume != 0) {
        qint64 q = qMin(clampQuantity(m_levelVolume * 100), max);
        if (m_inputByAmount == 1) {
            q = clampQuantity(ui->doubleSpinBox_price->value() * double(q));
            m_lastAmount = q;
        } else {
            m_lastQuantity = q;
        }
        setQuantityBox(q);
        m_levelVolume = 0;
    }
    // An empty box gets the preferred part of the maximum; a divisor of 0 leaves it empty. A
    // quantity already there is not replaced.
    if (ui->spinBox_vol->text().isEmpty())
        FillInVolBox(m_qtyDivisor);
    // A fixed share has to follow the new maximum. For choice 0 this changes no quantity.
    ClickWtVol(IsBuy() ? m_buyQtyChoice : m_sellQtyChoice);
    // Called directly because the line depends on the maximum too: with the same quantity in the
    // box no signal would come.
    OnOperNum(qulonglong(qMax(0, ui->spinBox_vol->value())));
}

void CWtModule::OnOperNum(qulonglong value)
{
    // Limited while still unsigned, since a very large value would turn negative in the
    // conversion.
    const qint64 v = clampQuantity(qint64(qMin<qulonglong>(value, qulonglong(kMaxOrderQuantity))));
    // Shares and amounts are remembered separately; switchInputMode and ChangeBuyWay bring back
    // the one that fits the mode.
    if (m_inputByAmount == 0)
        m_lastQuantity = v;
    else
        m_lastAmount = v;
    const QuantityLine line = quantityLineOf(m_side, m_inputByAmount != 0, v, ui->doubleSpinBox_price->value(),
                                             maximumQuantity(), m_unit);
    QLabel* label = ui->label_show;
    if (line.dash) {
        label->setText(QStringLiteral("-"));
        return;
    }
    label->show();
    // The text must leave 5 pixels of the label free to stay on one line, otherwise the two-line
    // form is used. A warning is not measured.
    const bool fits = line.warning || QFontMetrics(font()).horizontalAdvance(line.oneLine) <= label->width() - 5;
    label->setText(fits ? line.oneLine : line.twoLines);
}

void CWtModule::FillInVolBox(int n)
{
    // 0 stands for no automatic quantity, both as a preference and as the first row of the list.
    if (n == 0 || ui->canbuy->text().isEmpty())
        return;
    const QuantityFill fill =
        divisorQuantity(maximumQuantity(), n, m_inputByAmount == 1, ui->doubleSpinBox_price->value());
    if (fill.action == QuantityFill::Set)
        setQuantityBox(fill.value);
}

void CWtModule::ClickWtVol(int row)
{
    setWtVolNullChoose();
    if (QListWidgetItem* item = m_numberListWidget->item(row))
        item->setIcon(QIcon(QLatin1String(kCheckedIcon)));
    // The row number doubles as the divisor: row 1 is the whole maximum, row 3 a third. A row
    // outside the list is brought to the nearest end.
    const int choice = qBound(0, row, 5);
    if (IsBuy())
        m_buyQtyChoice = choice;
    else
        m_sellQtyChoice = choice;
    FillInVolBox(choice);
    // With a fixed share the box follows the maximum and cannot be edited; row 0 gives it back to
    // the user.
    ui->spinBox_vol->setEnabled(choice == 0);
    m_numberListWidget->hide();
}

void CWtModule::OnSelectNumber(const QModelIndex& index)
{
    ClickWtVol(index.row());
}

QPoint CWtModule::numberListTopLeft() const
{
    const QPoint at = ui->pushButton_vol->mapToGlobal(QPoint(0, 0));
    return QPoint(at.x(), at.y() + ui->pushButton_vol->height() + 1);
}

void CWtModule::ShowNumberListWidget()
{
    // The same button opens and closes the list.
    if (!m_numberListWidget->isHidden()) {
        m_numberListWidget->hide();
        return;
    }
    m_numberListWidget->setGeometry(QRect(numberListTopLeft(), QSize(125, 150)));
    m_numberListWidget->show();
    // A tool tip window does not get the keyboard by itself, and the list needs it for the arrow
    // keys and for hiding on focus loss.
    m_numberListWidget->activateWindow();
    m_numberListWidget->setFocus(Qt::OtherFocusReason);
    setWtVolNullChoose();
    const int row = IsBuy() ? m_buyQtyChoice : m_sellQtyChoice;
    if (QListWidgetItem* item = m_numberListWidget->item(row))
        item->setIcon(QIcon(QLatin1String(kCheckedIcon)));
    m_numberListWidget->setCurrentRow(row);
}

void CWtModule::setWtVolNullChoose()
{
    for (int i = 0; i < m_numberListWidget->count(); ++i)
        m_numberListWidget->item(i)->setIcon(QIcon(QLatin1String(kUncheckedIcon)));
}

void CWtModule::SelectNumber(int row)
{
    setWtVolNullChoose();
    if (QListWidgetItem* item = m_numberListWidget->item(row))
        item->setIcon(QIcon(QLatin1String(kCheckedIcon)));
    // Return in the list leads here, a mouse click to ClickWtVol. This way the choice is written
    // to the settings and fills the box once, without locking it.
    const QHash<QString, QString> keys = positionStrategyKeys(m_side, row);
    // The copy in memory is updated first, since strategyQuantity reads the new strategy from it
    // just below.
    for (auto it = keys.begin(); it != keys.end(); ++it)
        m_positionStrategy.insert(it.key(), it.value());
    WriteIniFile(QStringLiteral("vq_myyyb.ini"), QStringLiteral("PositionStrategy"), keys);
    m_numberListWidget->hide();
    const QuantityFill fill = strategyQuantity(m_side, row, m_positionStrategy, maximumQuantity(),
                                               ui->doubleSpinBox_price->value());
    if (fill.action == QuantityFill::Set)
        setQuantityBox(fill.value);
    else if (fill.action == QuantityFill::Empty)
        emptyQuantityBox();
}

void CWtModule::AutoSetNumber(int n)
{
    // A fixed share is in force and its box is locked, so the part buttons do nothing.
    if ((IsBuy() ? m_buyQtyChoice : m_sellQtyChoice) != 0)
        return;
    const QuantityFill fill =
        fractionQuantity(maximumQuantity(), n, m_inputByAmount != 0, ui->doubleSpinBox_price->value());
    if (fill.action == QuantityFill::Empty) {
        emptyQuantityBox();
        return;
    }
    setQuantityBox(fill.value);
    ui->spinBox_vol->setFocus(Qt::OtherFocusReason);
}

void CWtModule::AutoSetNumber2(int percent)
{
    const QuantityFill fill = percentQuantity(maximumQuantity(), percent);
    if (fill.action == QuantityFill::Empty)
        emptyQuantityBox();
    else
        setQuantityBox(fill.value);
}

// 0 stands for the whole maximum; the other buttons pass their divisor.
void CWtModule::OnclickAllBtn() { AutoSetNumber(0); }
void CWtModule::OnclickHalfBtn() { AutoSetNumber(2); }
void CWtModule::OnclickThirdBtn() { AutoSetNumber(3); }
void CWtModule::OnclickQuarterBtn() { AutoSetNumber(4); }
void CWtModule::OnclickFifthBtn() { AutoSetNumber(5); }

void CWtModule::SelectAllNum()
{
    // Runs shortly after focusInInput and selects the text of the field recorded there.
    if (m_pTradeSettings->selectAllOnFocus == 0)
        return;
    if (m_selectAllTarget == 2)
        m_priceLineEdit->selectAll();
    else if (m_selectAllTarget == 1)
        ui->lineEdit_stockcode->selectAll();
    else if (QLineEdit* edit = ui->spinBox_vol->findChild<QLineEdit*>())
        edit->selectAll();
}

void CWtModule::OnDoublePriceEditFinished()
{
    // Qt also reports the end of editing when the whole window loses the focus, and no query is
    // wanted then. A changed selling price does not ask again here.
    if (IsBuy() && !ui->doubleSpinBox_price->text().isEmpty() && window()->isActiveWindow())
        ReqCanBuy();
}

void CWtModule::OnChangePrice(double) {}
void CWtModule::OnMoveOutVol() {}

// ---- Order placement -----------------------------------------------------

QString CWtModule::orderInputError(qint64* quantity, bool* focusPrice) const
{
    *focusPrice = false;
    // The first failed check gives the message, and an empty result means the input is complete.
    // The quantity is written at the very end, so after an error the caller's value is unchanged.
    const QString code = ui->lineEdit_stockcode->text();
    if (code.size() < 6 || !StringIsPureDigital(code))
        return tr("请输入正确的股票代码!");
    if (ui->comboBox_secuid->currentIndex() < 0)
        return tr("股东代码不存在，没有委托权限!");
    QDoubleSpinBox* priceBox = ui->doubleSpinBox_price;
    const double price = priceBox->value();
    // An entered price of 0 is refused here for every type. An empty box passes, as a market order
    // may have one, and is looked at again below.
    if (!priceBox->text().isEmpty() && price < 0.00001)
        return tr("委托价格不能为0，请检查后重试!");
    qint64 qty = ui->spinBox_vol->value();
    if (qty < 1)
        return tr("请输入正确的委托数量");
    // An amount is turned into shares and cut to full hundreds: 10000 at 9.80 buys about 1020
    // shares, so 1000 are ordered.
    if (m_inputByAmount != 0) {
        const qint64 shares = sharesForAmount(qty, price);
        // A wrapped or out-of-range quantity is never sent.
        if (shares > kMaxOrderQuantity)
            return tr("请输入正确的委托数量");
        qty = roundDownToHundred(shares);
    }
    // The first order type, and any type on the board "0KSH", needs a price. The flag lets OnWt
    // put the cursor there after the message.
    if ((ui->comboBox_type->currentIndex() == 0 || m_submkttype == QLatin1String("0KSH"))
        && priceBox->text().isEmpty()) {
        *focusPrice = true;
        return tr("请输入正确的委托价格!");
    }
    // An amount too small for 100 shares ends here: 500 at 9.80 is about 51 shares and rounds down
    // to 0.
    if (qty == 0)
        return tr("委托数量不能为0");
    *quantity = qty;
    return {};
}

bool CWtModule::batchPlanOf(qint64 quantity, QList<int>* split, QString* error)
{
    BatchInputs inputs;
    inputs.strategy = splitStrategyOf(ui->comboBox_split->currentIndex());
    // An empty or unreadable field counts as 0, which the check against the board's limits then
    // judges.
    inputs.high = ui->lineEdit_spilt_high->text().toInt();
    inputs.low = ui->lineEdit_spilt_low->text().toInt();
    inputs.decrement = ui->lineEdit_spilt_desc->text().toInt();
    const BatchLimits limits{m_batchMaxQty, m_batchMinQty, m_batchQtyStep};
    *error = batchInputError(inputs, limits);
    // With a message the split stays untouched. Past this point it is worked out, with random
    // draws from 0 up to 2 to the power of 30 minus 1, which fit a positive int.
    if (!error->isEmpty())
        return false;
    *split = batchSplitOf(int(clampQuantity(quantity)), inputs, limits,
                          [] { return int(QRandomGenerator::global()->bounded(1 << 30)); });
    return true;
}

QString CWtModule::confirmationOf(qint64 quantity, const QList<int>& split) const
{
    const QString button = ui->pushButton_wt->text();
    // The button carries the kind of order, as ChangeBuyWay captioned it; both captions have to
    // match the ones made there.
    const bool market = button == tr("市价买入") || button == tr("市价卖出");
    OrderConfirmation c;
    c.operation = button;
    c.code = ui->lineEdit_stockcode->text();
    c.name = ui->stockname->text();
    c.quantity = quantity;
    c.unit = m_unit;
    c.priceLine = orderPriceLine(market, ui->comboBox_type->currentText(), ui->doubleSpinBox_price->isEnabled(),
                                 ui->doubleSpinBox_price->text());
    if (m_batchMode) {
        BatchInputs inputs;
        inputs.strategy = splitStrategyOf(ui->comboBox_split->currentIndex());
        inputs.high = ui->lineEdit_spilt_high->text().toInt();
        inputs.low = ui->lineEdit_spilt_low->text().toInt();
        inputs.decrement = ui->lineEdit_spilt_desc->text().toInt();
        const QPair<int, int> range = batchRangeOf(inputs);
        c.batch = true;
        c.strategy = ui->comboBox_split->currentText();
        c.rangeLow = range.first;
        c.rangeHigh = range.second;
        // Counted from the finished split, so the number of orders and the last quantity shown are
        // those that will go out, also for a random split.
        const QPair<qint64, int> count = batchCountOf(int(clampQuantity(quantity)), inputs, split);
        c.orders = count.first;
        c.lastQuantity = count.second;
    }
    return orderConfirmationText(c) + afterHoursTip(m_side, button);
}

void CWtModule::OnWt()
{
    if (!m_pTrade || !m_pSession)
        return;
    if (batchRunning()) {
        // A confirmed batch goes out in full: nothing replaces it meanwhile.
        qInfo() << "CWtModule-OnWt: a batch is still being sent, no new order starts";
        return;
    }
    QPointer<CWtModule> self(this);
    qint64 quantity = 0;
    bool focusPrice = false;
    const QString error = orderInputError(&quantity, &focusPrice);
    if (!error.isEmpty()) {
        CLumoDialog::information(QStringLiteral("委托"), error, QStringLiteral("确定"));
        if (self && focusPrice)
            focusSelected(ui->doubleSpinBox_price);
        return;
    }
    QList<int> split;
    // The split is made before the question, not after it: a random one would otherwise differ
    // from what the user confirmed.
    if (m_batchMode) {
        QString splitError;
        if (!batchPlanOf(quantity, &split, &splitError)) {
            CLumoDialog::information(QStringLiteral("委托"), splitError, QStringLiteral("确定"));
            return;
        }
    }
    const QString text = confirmationOf(quantity, split);
    const double price = ui->doubleSpinBox_price->value();
    // What the user confirms is what goes out, whatever the form does
    // meanwhile, and only on the account it was confirmed for.
    const OrderTicket ticket = ticketOfForm(price);
    // The focus moves after text and ticket are complete, so whatever the change of focus sets off
    // in the form no longer reaches the order.
    focusSelected(ui->lineEdit_stockcode);
    if (m_pTradeSettings->confirmOrder == 1) {
        const bool yes = CLumoDialog::question(QStringLiteral("委托"), ui->pushButton_wt->text(), text,
                                               IsBuy() ? 1 : 3, QStringLiteral("确定"), QStringLiteral("取消"));
        if (!self || !yes)
            return;
    }
    if (!m_batchMode) {
        sendOrder(ticket, int(quantity));
        return;
    }
    // Too many orders are turned away as a whole, not cut to the allowed number.
    if (split.size() > kMaxBatchOrders) {
        showTooManyOrders();
        return;
    }
    if (ticket.account.isNull())
        return;   // no fund account: nothing is sent and nothing is shown
    // The question may have stood open for a while. If the account changed meanwhile, the batch
    // fails here once instead of at its first order.
    if (!ticket.account.check(this, "CWtModule-OnWt: the batch")) {
        orderSendFailed();
        return;
    }
    startBatch(split, ticket);
}

bool CWtModule::showTooManyOrders()
{
    PromptBox::exec(QMessageBox::Critical, QStringLiteral("注意"), tr("批量委托单次不能超过15笔，请调整策略后再试"),
                    {QStringLiteral("OK")}, nullptr);
    return true;
}

CWtModule::OrderTicket CWtModule::ticketOfForm(double price) const
{
    OrderTicket ticket;
    ticket.account = SessionTicket::ofPage(this);
    ticket.code = ui->lineEdit_stockcode->text();
    ticket.market = m_market;
    ticket.submkttype = m_submkttype;
    ticket.bsflag = m_bsflag;
    // A market order is sent with the price "0.000"; others have three decimals, so 10.5 becomes
    // "10.500" whatever the box shows.
    ticket.priceText = isMarketOrder() ? QStringLiteral("0.000") : QString::number(price, 'f', 3);
    ticket.secuid = ui->comboBox_secuid->currentText();
    ticket.side = m_side;
    return ticket;
}

void CWtModule::startBatch(const QList<int>& split, const OrderTicket& ticket)
{
    // The queue and its connections are made with the first batch and used again. Connecting for
    // each batch would call the end handlers several times.
    if (!m_batchQueue) {
        m_batchQueue = new SendQueue(1, this);
        connect(m_batchQueue, &SendQueue::finished, this, &CWtModule::batchEnded);
        connect(m_batchQueue, &SendQueue::cutShort, this, &CWtModule::batchCutShort);
    }
    QVector<SendQueue::Send> sends;
    // Ticket and quantity are captured by value, since the sends run later, when the form may
    // already hold another stock.
    for (int qty : split)
        sends << [this, ticket, qty] { sendOrder(ticket, qty); };
    const SessionTicket account = ticket.account;
    // Every order of the run goes out on the account it was confirmed for,
    // or the run ends there.
    if (!m_batchQueue->start(sends, [this, account] { return account.check(this, "CWtModule-OnWt: a batch order"); }))
        return;
    // Assumed until a send or an answer fails; afterBatch clears the form only if it still holds.
    m_batchAllSucceeded = true;
    m_afterBatchPending = false;
    // Kept for the trade message after the batch, when the form may have been cleared or changed.
    m_notifyCode = ticket.code;
    m_notifyMarket = ticket.market;
    auto* box = new CMessageBox(IsBuy() ? tr("批量买入") : tr("批量卖出"), this);
    m_batchBox = box;
    // The results appear as lines in this box, and its signal brings the clearing and the re-query
    // through HandleWtsRspFinished.
    connect(this, &CWtModule::signal_sendWtsRspMsg, box, &CMessageBox::SetMessages);
    connect(box, &CMessageBox::signal_doSomeThing, this, &CWtModule::HandleWtsRspFinished);
    box->show();
    box->SetTotalCounts(split.size());
}

bool CWtModule::batchRunning() const
{
    return m_batchQueue && m_batchQueue->isRunning();
}

void CWtModule::batchEnded()
{
    // Unless the user closed the box during the run there is nothing to catch up on: closing it
    // later calls HandleWtsRspFinished.
    if (!m_afterBatchPending)
        return;
    m_afterBatchPending = false;
    afterBatch();
}

// The account changed or logged out during the run: what was not sent stays
// unsent, and the box says how many went.
void CWtModule::batchCutShort(int sent, int total)
{
    // Not all orders went out, so the form keeps its entries. The last call does the work left
    // over if the box was closed early.
    m_batchAllSucceeded = false;
    if (m_batchBox)
        m_batchBox->SetStopped(sent, total);
    batchEnded();
}

void CWtModule::OnReqWt(double price, int qty)
{
    // The order is taken from the form as it stands now, without input check or question; those
    // belong to OnWt.
    sendOrder(ticketOfForm(price), qty);
}

bool CWtModule::sendOrder(const OrderTicket& ticket, int qty)
{
    if (!m_pTrade || !m_pSession) {
        orderSendFailed();
        return false;
    }
    if (ticket.account.isNull())
        return false;   // no fund account when it was confirmed: nothing sent, nothing shown
    // Tested again for every order, because the orders of a batch leave one after another and the
    // account can change between them.
    if (!ticket.account.check(this, "CWtModule-OnWt: the order")) {
        orderSendFailed();
        return false;
    }
    NuqTrade::ILoginSession* session = ticket.account.session();
    const AccountInfo* info = session->GetAccountInfo();
    if (!info || info->fundid.empty())
        return false;
    // Disabled until the answer or a failed send enables it again, so a second click cannot place
    // the same order twice.
    ui->pushButton_wt->setEnabled(false);
    const CounterRequest::Fields fields = {{"fundid", ticket.account.fundid()},
                                           {"market", ticket.market.toLocal8Bit()},
                                           {"stkcode", ticket.code.toLocal8Bit()},
                                           {"bankcode", QByteArray::fromStdString(info->bankcode)},
                                           {"bsflag", ticket.bsflag.toLocal8Bit()},
                                           {"price", ticket.priceText.toLatin1()},
                                           {"qty", QByteArray::number(qty)},
                                           {"secuid", ticket.secuid.toLocal8Bit()},
                                           {"custid", ticket.account.custid()},
                                           {"ordergroup", ""},
                                           {"remark", ""},
                                           {"bankpwd", ""}};
    // A request not made or refused is the same failed send.
    if (!CounterRequest::send(ticket.account.trade(), session, "410411", fields, this, &CWtModule::OnRspEntrustStatus,
                              "CWtModule-OnWt :", false)
             .sent()) {
        orderSendFailed();
        return false;
    }
    // For a batch, startBatch has recorded these already.
    if (!m_batchMode) {
        m_notifyCode = ticket.code;
        m_notifyMarket = ticket.market;
    }
    // Recorded from the ticket, so the type remembered belongs to the order sent. SetMarketBuyWay
    // offers it for the next stock of this board.
    LastEntrustMode::instance()->updateEntrustMode(ticket.market, ticket.submkttype, ticket.bsflag,
                                                   ticket.side == 0 ? 0 : 1, 0, false);
    return true;
}

// A send that did not go out: the prompt, and in a batch a refused line.
void CWtModule::orderSendFailed()
{
    QPointer<CWtModule> self(this);
    CLumoDialog::information(QStringLiteral("提示"), QStringLiteral("请求失败!"), QStringLiteral("确定"));
    if (!self)
        return;
    ui->pushButton_wt->setEnabled(true);
    if (m_batchMode) {
        // Shown as a line in the batch box as well, and the form keeps its entries at the end.
        m_batchAllSucceeded = false;
        emit signal_sendWtsRspMsg(QStringLiteral("请求失败!") + QLatin1Char('\n'));
    }
}

void CWtModule::OnRspEntrustStatus(const NuqTrade::IResponse* response)
{
    if (!response)
        return;
    qDebug() << "CWtModule::OnRspEntrustStatus " << response->GetTraceCode() << response->GetRequestId()
             << response->GetErrorMsg();
    ui->pushButton_wt->setEnabled(true);
    QPointer<CWtModule> self(this);
    if (!response->IsSuccess()) {
        const char* raw = response->GetErrorMsg();
        const QString message = QString::fromLocal8Bit(raw ? raw : "");
        // In a batch the result goes to the box as a line; a prompt for each order would pile up.
        // Clearing and re-query wait for the end of the batch.
        if (m_batchMode) {
            m_batchAllSucceeded = false;
            emit signal_sendWtsRspMsg(message + QLatin1Char('\n'));
            return;
        }
        CLumoDialog::information(QStringLiteral("委托"), message, QStringLiteral("确定"));
        return;
    }
    QString orderNo;
    // If the answer has several rows, the number of the last one is shown.
    for (int row = 0; row < response->GetRowCount(); ++row) {
        const char* value = response->GetValue(row, "ordersno");
        orderNo = value ? QString::fromLocal8Bit(value) : QString();
    }
    const QString message = tr("委托成功，委托序号:%1").arg(orderNo);
    if (m_batchMode) {
        emit signal_sendWtsRspMsg(message + QLatin1Char('\n'));
        return;
    }
    if (m_pTradeSettings->showOrderAnswer == 1) {
        CLumoDialog::information(tr("委托应答"), message, QStringLiteral("确定"));
        if (!self)
            return;
    }
    // Clearing comes before the query, which then asks for what is left in the form, or does
    // nothing when the code is gone.
    AfterWtClear();
    RefreshTableData();
    ReqCanBuy();
    if (self)
        sendTradeNotifyMessage();
}

void CWtModule::AfterWtClear()
{
    // The preference works in steps: 0 or less empties the whole form, 1 quantity and price, 2 the
    // quantity alone, and from 3 on everything stays for the next order.
    const int c = m_pTradeSettings->clearAfterOrder;
    m_lastQuantity = -1;
    m_lastAmount = -1;
    if (c <= 2)
        emptyQuantityBox();
    if (c <= 2 && c != 2) {
        ui->doubleSpinBox_price->setValue(0);
        ui->doubleSpinBox_price->clear();
    }
    if (c <= 0)
        ClearFormInfo();
    if (m_pTradeSettings->selectAllOnFocus == 1)
        ui->lineEdit_stockcode->selectAll();
}

void CWtModule::RefreshTableData()
{
    m_pEndPoint->sendMessage(QByteArrayLiteral("Global"), QByteArrayLiteral("Stock"),
                             EndPointMessage::payload(EndPointMessage::refreshTableData()));
}

void CWtModule::sendTradeNotifyMessage()
{
    // The order just placed, even when the clearing emptied the form.
    const QString code = m_notifyCode.isEmpty() ? m_stockCode : m_notifyCode;
    // Code and market are chosen by the same test, so they come from the same order and are not
    // mixed with the form's present stock.
    const QString market = m_notifyCode.isEmpty() ? m_market : m_notifyMarket;
    const QByteArray text = EndPointMessage::payload(EndPointMessage::tradeNotify(code, market));
    m_pEndPoint->sendMessage(QByteArrayLiteral("Global"), QByteArrayLiteral("TradeNotify"), text);
    qDebug() << "CWtModule-sendTradeNotifyMessage: " << text;
}

void CWtModule::SetTradeSplit(int index)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{ui->label_spilt, ui->comboBox_split,
                                                          ui->label_spilt_high, ui->lineEdit_spilt_high})
        widget->show();
    // The upper limit shows for each strategy. Index 1 adds the lower limit, index 0 nothing, and
    // any other index the decrement.
    const bool random = index == 1;
    const bool decreasing = index != 0 && index != 1;
    ui->label_spilt_low->setVisible(random);
    ui->lineEdit_spilt_low->setVisible(random);
    ui->label_spilt_desc->setVisible(decreasing);
    ui->lineEdit_spilt_desc->setVisible(decreasing);
}

QList<int> CWtModule::SetFixedSplit(int total, int per)
{
    return fixedSplit(total, per);
}

QList<int> CWtModule::SetRandSplit(int total, int high, int low)
{
    return randomSplit(total, high, low, [] { return int(QRandomGenerator::global()->bounded(1 << 30)); });
}

QList<int> CWtModule::SetDescSplit(int total, int first, int decrement)
{
    // The smallest order of the loaded stock's board is passed along with the typed values, so
    // this split depends on the stock.
    return decreasingSplit(total, first, decrement, m_batchMinQty);
}

int CWtModule::GetRandom(int high, int low)
{
    // The limits are in hundreds of shares. 5 and 2 give 200, 300, 400 or 500; if the upper one is
    // the smaller, the lower limit is used, so 2 and 5 give 500.
    if (high < low)
        return low * 100;
    return int(QRandomGenerator::global()->bounded(high - low + 1) + low) * 100;
}

void CWtModule::HandleWtsRspFinished(int)
{
    // Closing the box early only hides it: the run goes on, and the clearing
    // and the re-query follow its last send.
    if (batchRunning()) {
        m_afterBatchPending = true;
        return;
    }
    afterBatch();
}

void CWtModule::afterBatch()
{
    // After a failure the entries stay so that the user can see and send them again; the flag is
    // reset for the next batch.
    if (m_batchAllSucceeded)
        AfterWtClear();
    else
        m_batchAllSucceeded = true;
    RefreshTableData();
    QPointer<CWtModule> self(this);
    // The orders have changed what the account can still trade, so the maximum is asked for once,
    // after the whole batch.
    ReqCanBuy();
    if (self)
        sendTradeNotifyMessage();
}

void CWtModule::OnReset()
{
    ClearFormInfo();
}
