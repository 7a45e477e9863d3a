#include "CWtModule.h"
#include "ui_CWtModule.h"

#include "BoardRules.h"
#include "CLumoDialog.h"
#include "CMessageToolTip.h"
#include "CSelectMarketDlg.h"
#include "CTranslator.h"
#include "Func.h"
#include "ModuleEntry.h"
#include "OrderTypes.h"
#include "StockListCache.h"

#include <EndPoint.h>
#include <LastEntrustMode.h>

#include <QDebug>
#include <QIntValidator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QRegExpValidator>
#include <QUuid>

#include <memory>

namespace {

// The preferences of a form built without a trading service.
const TradeSettings& defaultTradeSettings()
{
    static const TradeSettings settings;
    return settings;
}

QString configDir()
{
    const char* home = ApplicationHomePath();
    return QString::fromUtf8(home ? home : "") + QStringLiteral("/config");
}

QHash<QString, QString> rowOf(const NuqTrade::IResponse* response, int row)
{
    QHash<QString, QString> fields;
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
    m_uuid = QUuid::createUuid().toString();
    InitWidget();
    InitConnect();
    // Without a trading service (the module table's checks) the form reads
    // the default preferences and sends nothing.
    const TradeSettings* settings = m_pTrade ? m_pTrade->GetTradeSettings() : nullptr;
    m_pTradeSettings = settings ? settings : &defaultTradeSettings();
    ChgWtView();
    GetMyCanUse();
    m_batchMode = false;
    setSplitInputsVisible(false);
    if (compact) {
        m_entryMode = 2;
        hideCompactSet();
    }
    qDebug() << "CWtModule mes " << m_messageGroup;
}

CWtModule::~CWtModule()
{
    if (m_quoteLinked)
        emit signal_setStockToHqpk(QStringLiteral("0"), QString());
    delete ui;
}

void CWtModule::InitWidget()
{
    auto* splitValidator = new QIntValidator(0, 1000000, this);
    ui->lineEdit_spilt_high->setValidator(splitValidator);
    ui->lineEdit_spilt_low->setValidator(splitValidator);
    ui->lineEdit_spilt_desc->setValidator(splitValidator);

    ui->doubleSpinBox_price->setRange(0, 99999.0);
    ui->doubleSpinBox_price->setSingleStep(0.001);
    ui->doubleSpinBox_price->setDecimals(3);
    m_priceLineEdit = ui->doubleSpinBox_price->findChild<QLineEdit*>();

    ui->getHqStk->setImage(QStringLiteral("trade_linkage_normal"), QStringLiteral("trade_linkage_sel"));
    ui->pushButton_lockPrice->setImage(QStringLiteral("trade_lock_normal"), QStringLiteral("trade_lock_sel"));
    ui->pushButton_hidePer->setImage(QStringLiteral("trade_up_normal"), QStringLiteral("trade_up_sel"));
    ui->pushButton_vol->setImage(QStringLiteral("trade_down_normal"), QStringLiteral("trade_down_sel"));

    if (QLineEdit* volEdit = ui->spinBox_vol->findChild<QLineEdit*>())
        volEdit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]{0,9}")), this));
    ui->spinBox_vol->setRange(0, 999999999);
    ui->spinBox_vol->setSingleStep(100);

    ui->lineEdit_stockcode->setMaxLength(6);
    ui->lineEdit_stockcode->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[a-zA-Z0-9]{0,6}")), this));

    m_stockListWidget = new QListWidget(this);
    m_stockListWidget->setObjectName(QStringLiteral("stockListWidget"));
    m_lockPriceListWidget = new QListWidget(this);
    m_lockPriceListWidget->setObjectName(QStringLiteral("lockPriceListWidget"));
    m_lockPriceListWidget->setWindowFlags(Qt::ToolTip);
    m_lockPriceListWidget->setFixedSize(120, 150);
    m_numberListWidget = new QListWidget;
    m_numberListWidget->setObjectName(QStringLiteral("numberListWidget"));
    m_numberListWidget->setParent(this, Qt::ToolTip);

    for (QObject* watched : std::initializer_list<QObject*>{
             ui->down_data, ui->up_data, ui->pushButton_wt, ui->label_vol, ui->lineEdit_stockcode,
             ui->spinBox_vol, ui->doubleSpinBox_price, ui->pushButton_reset, ui->canbuy,
             ui->comboBox_split, ui->lineEdit_spilt_high, ui->lineEdit_spilt_low,
             ui->lineEdit_spilt_desc, m_lockPriceListWidget, m_numberListWidget})
        watched->installEventFilter(this);

    m_stockList = StockListCache::entries(configDir());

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

    ui->lineEdit_stockcode->setProperty("InputType", 3);
    ui->doubleSpinBox_price->setProperty("InputType", 2);
    ui->spinBox_vol->setProperty("InputType", 1);
    ui->lineEdit_spilt_high->setProperty("InputType", 1);
    ui->lineEdit_spilt_low->setProperty("InputType", 1);
    ui->lineEdit_spilt_desc->setProperty("InputType", 1);

    m_lastQuantity = -1;
    m_lastAmount = -1;
    ui->doubleSpinBox_price->clear();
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
    ui->comboBox_split->addItems({tr("固定数量"), tr("区间随机"), tr("数量递减")});
    ui->comboBox_split->setCurrentIndex(m_pTradeSettings->splitStrategy);
    ui->lineEdit_spilt_high->setText(QString::number(m_pTradeSettings->splitHigh));
    ui->lineEdit_spilt_low->setText(QString::number(m_pTradeSettings->splitLow));
    ui->lineEdit_spilt_desc->setText(QString::number(m_pTradeSettings->splitDecrement));
}

void CWtModule::HidePerAera()
{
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
    m_stockInfoRequest.forget();
    m_lastCodeText.clear();
    ui->lineEdit_stockcode->clear();
    m_stockCode.clear();
    ui->stockname->setText(QStringLiteral("-"));
    ui->label_submkt->clear();
    ui->comboBox_secuid->clear();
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
    KeepHqLockColor();
}

void CWtModule::clear()
{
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
    ui->lineEdit_stockcode->setText(text);
}

void CWtModule::ChangeSession(NuqTrade::ILoginSession* session)
{
    m_pSession = session;
}

// ---- Funds line ----------------------------------------------------------

bool CWtModule::sessionHasFund() const
{
    if (!m_pTrade || !m_pSession)
        return false;
    const AccountInfo* info = m_pSession->GetAccountInfo();
    return info && !info->fundid.empty();
}

void CWtModule::GetMyCanUse()
{
    if (!sessionHasFund())
        return;
    const AccountInfo* info = m_pSession->GetAccountInfo();
    NuqTrade::IRequest* request = m_pSession->CreateRequest("410530");
    if (!request)
        return;
    request->SetField("custid", info->custid.c_str());
    request->SetField("moneytype", "0");
    request->SetField("fundid", info->fundid.c_str());
    connect(request, &NuqTrade::IRequest::OnResponse, this, &CWtModule::OnRspMyCanUse, Qt::UniqueConnection);
    const int id = m_pTrade->SendRequest(request);
    m_fundsRequest.sent(id);
    if (id > 0)
        qInfo() << "CWtModule-GetMyCanUse :" << request->GetField("funcid", "") << id;
    else
        CLumoDialog::information(tr("提示"), tr("请求失败!"), tr("确定"));
}

void CWtModule::OnRspMyCanUse(const NuqTrade::IResponse* response)
{
    qDebug() << "OnRspMyCanUse......";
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
    for (int row = 0; row < response->GetRowCount(); ++row) {
        ui->label_myCanUse->setText(MoneyDigitalFormat(field(row, "fundavl")));
        m_totalAssets = priceValueOf(field(row, "marketvalue"));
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
    if (side == 0 || side == 1) {
        m_inputByAmount = sell ? m_pTradeSettings->sellInputMode : m_pTradeSettings->buyInputMode;
        ui->label_vol->setText(m_inputByAmount != 0 ? tr("金额") : tr("数量"));
        ui->label_yuan->setVisible(m_inputByAmount != 0);
        ui->pushButton_wt->setText(sell ? tr("卖出") : tr("买入"));
        ui->label_canbuy->setText(sell ? tr("可卖数量") : tr("可买"));
        ui->label_CanDoAmt->setText(sell ? tr("可卖") : tr("可买"));
        ui->label_price->setText(tr("价格"));
        m_bsflag = sell ? QStringLiteral("0S") : QStringLiteral("0B");
        ui->pushButton_wt->setStyleSheet(QLatin1String(sell ? kSellButtonStyle : kBuyButtonStyle));
        const QStringList locks =
            sell ? QStringList{tr("锁定买一价"), tr("锁定买二价"), tr("锁定买三价"), tr("锁定买四价"),
                               tr("锁定买五价"), tr("锁定跌停价"), tr("不锁定")}
                 : QStringList{tr("锁定卖一价"), tr("锁定卖二价"), tr("锁定卖三价"), tr("锁定卖四价"),
                               tr("锁定卖五价"), tr("锁定涨停价"), tr("不锁定")};
        for (int row = 0; row < locks.size(); ++row) {
            m_lockPriceListWidget->addItem(new QListWidgetItem(
                QIcon(QLatin1String(row == 6 ? kCheckedIcon : kUncheckedIcon)), locks.at(row)));
        }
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
    ClickWtVol(0);
}

void CWtModule::SetMarketBuyWay(QString market, QString submkttype)
{
    QComboBox* types = ui->comboBox_type;
    if (m_batchMode) {
        types->clear();
        types->addItems(orderTypeItems(OrderTypeList::Unknown, true));
        return;
    }
    const OrderTypeList list = orderTypeListOf(market, submkttype);
    if (list == OrderTypeList::Unknown)
        return;
    types->clear();
    types->addItems(orderTypeItems(list));
    const int afterHours = afterHoursItemOf(list);
    if (afterHours >= 0 && inAfterHoursWindow(m_phytime)) {
        types->setCurrentIndex(afterHours);
        return;
    }
    const QString code = LastEntrustMode::instance()->getLastEntrustModeByMkt(
        m_market, m_submkttype, m_side != 0, 0, false);
    setEntrustTypeByBsflag(code);
}

void CWtModule::setEntrustTypeByBsflag(const QString& bsflag)
{
    const int index = orderTypeIndexOf(m_market, m_submkttype, m_side, bsflag);
    if (ui->comboBox_type->count() <= index)
        return;
    ui->comboBox_type->setCurrentIndex(index);
    ChangeBuyWay(index);
}

void CWtModule::ChangeBuyWay(int index)
{
    QComboBox* types = ui->comboBox_type;
    qDebug() << "CWtModule::ChangeBuyWay " << types->count();
    if (types->count() == 0)
        return;
    QDoubleSpinBox* price = ui->doubleSpinBox_price;
    if (!types->currentText().contains(tr("限价"))) {
        m_inputByAmount = 0;
        ui->label_vol->setText(tr("数量"));
        ui->label_yuan->hide();
        if (m_lastQuantity == -1) {
            ui->spinBox_vol->setValue(0);
            ui->spinBox_vol->clear();
        } else {
            ui->spinBox_vol->setValue(int(qBound<qint64>(0, m_lastQuantity, ui->spinBox_vol->maximum())));
        }
    }
    price->setEnabled(true);

    const PriceRule rule = priceRuleOf(m_submkttype, index);
    ui->pushButton_wt->setText(orderButtonText(rule.kind, m_side));
    if (rule.label == PriceRule::LabelPrice)
        ui->label_price->setText(tr("价格"));
    else if (rule.label == PriceRule::LabelProtection)
        ui->label_price->setText(tr("保价"));
    switch (rule.price) {
    case PriceRule::ReferenceText: price->setValue(priceValueOf(m_refPriceText)); break;
    case PriceRule::Protection:
        price->setValue(starProtectionPrice(m_side, m_refPriceText, m_upPrice, m_downPrice));
        break;
    case PriceRule::AfterHoursPrice: price->setValue(priceValueOf(m_afterHoursPrice)); break;
    case PriceRule::Cleared: price->clear(); break;
    case PriceRule::ReferenceUnlessCompact:
        if (!m_compact)
            price->setValue(m_refPrice);
        break;
    }
    price->setEnabled(rule.priceEnabled);
    m_priceLineEdit->setPlaceholderText(rule.marketPlaceholder ? marketOrderPlaceholder() : QString());
    m_priceLineEdit->setReadOnly(rule.marketPlaceholder);
    ui->pushButton_lockPrice->setEnabled(rule.lockEnabled);

    const QString code = orderTypeCodeOf(m_market, m_submkttype, m_side, index);
    if (!code.isEmpty())
        m_bsflag = code;
    if (!m_fillingOrderTypes)
        ReqCanBuy();
}

// ---- Stock information ---------------------------------------------------

void CWtModule::OnReqStockInfo()
{
    if (m_quoteLinked)
        emit signal_setStockToHqpk(QStringLiteral("0"), QString());
    const QString code = ui->lineEdit_stockcode->text();
    if (code.size() != 6 || !StringIsPureDigital(code))
        return;
    m_stockCode = code;
    m_lastQuoteSetcode.requesting(code);
    if (!sessionHasFund()) {
        m_lastQuoteSetcode.clear();
        return;
    }
    const AccountInfo* info = m_pSession->GetAccountInfo();
    NuqTrade::IRequest* request = m_pSession->CreateRequest("410421");
    if (!request) {
        m_lastQuoteSetcode.clear();
        return;
    }
    request->SetField("fundid", info->fundid.c_str());
    request->SetField("stkcode", m_stockCode.toLocal8Bit().constData());
    request->SetField("bsflag", m_bsflag.toLocal8Bit().constData());
    request->SetField("custid", info->custid.c_str());
    connect(request, &NuqTrade::IRequest::OnResponse, this, &CWtModule::OnRspStockInfo);
    const int id = m_pTrade->SendRequest(request);
    m_stockInfoRequest.sent(id);
    if (id > 0) {
        qInfo() << "CWtModule-OnReqStockInfo :" << request->GetField("funcid", "") << id;
        return;
    }
    m_lastQuoteSetcode.clear();
    CLumoDialog::information(tr("提示"), tr("请求失败!"), tr("确定"));
}

void CWtModule::GetHqStkCode()
{
    if (!g_endpoint)
        return;
    const QJsonDocument reply = QJsonDocument::fromJson(g_endpoint->request("CurrentStock", ""));
    if (!reply.isObject())
        return;
    const QString code = reply.object().value(QStringLiteral("code")).toString();
    const int setcode = reply.object().value(QStringLiteral("setcode")).toInt();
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
    m_keepPresetPrice = true;
    m_entryMode = 1;
    ui->pushButton_lockPrice->hide();
    const QString custid = preset.value(QStringLiteral("custid")).toString();
    const AccountInfo* info = m_pSession ? m_pSession->GetAccountInfo() : nullptr;
    const bool sameAccount = info && QString::fromLocal8Bit(info->custid.c_str()) == custid;
    const QString code = preset.value(QStringLiteral("code")).toString();
    if (!sameAccount) {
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
        if (markets.contains(market))
            continue;
        markets << market;
        const char* name = copy->GetValue(row, "stkname");
        choices.append(QJsonObject{
            {QStringLiteral("code"), m_stockCode},
            {QStringLiteral("market"), GetMarketName(market)},
            {QStringLiteral("stkname"), CTranslator::format(name ? QString::fromLocal8Bit(name) : QString(), 0)}});
    }
    QString chosen;
    if (rows >= 2 && markets.size() >= 2) {
        if (m_lastQuoteSetcode.isEmpty()) {
            QPointer<CWtModule> self(this);
            QPointer<CSelectMarketDlg> chooser = new CSelectMarketDlg(this);
            const QPoint at = mapToGlobal(ui->lineEdit_stockcode->pos());
            chooser->setGeometry(at.x() + ui->lineEdit_stockcode->width() + 20, at.y(), 380, 210);
            chooser->setWindowModality(Qt::ApplicationModal);
            chooser->SetTableData(QJsonDocument(choices).toJson(QJsonDocument::Indented));
            chooser->exec();
            // The host may have deleted the page, and the chooser with it.
            if (!self || !chooser)
                return;
            chosen = chooser->GetMarket();
            delete chooser;
            if (!m_stockInfoRequest.isAwaited(id))
                return;   // a newer request was sent meanwhile: this answer is stale
        } else {
            chosen = GetMarketName(m_lastQuoteSetcode.market());
        }
    }

    int row = -1;
    if (rows == 1 || (rows >= 2 && markets.size() == 1)) {
        row = 0;
    } else {
        for (int i = 0; i < rows && row < 0; ++i) {
            if (GetMarketName(marketOf(copy.get(), i)) == chosen)
                row = i;
        }
    }
    if (row < 0) {
        finishStockAnswer(id);
        return;
    }
    const QHash<QString, QString> fields = rowOf(copy.get(), row);
    if (!m_lastQuoteSetcode.isEmpty() && m_lastQuoteSetcode.market() != fields.value(QStringLiteral("market"))) {
        showStockError(tr("该股票代码不存在！"), false);
        ClearFormInfo();
        finishStockAnswer(id);
        return;
    }
    applyStockRow(fields);
    applyDefaultPrice(fields);
    announceStock(fields, ui->doubleSpinBox_price->decimals());
    finishStockAnswer(id);
}

void CWtModule::applyStockRow(const QHash<QString, QString>& row)
{
    m_market = row.value(QStringLiteral("market"));
    const int decimals = getStkDecimal(m_market, ui->lineEdit_stockcode->text());
    QDoubleSpinBox* price = ui->doubleSpinBox_price;
    // New decimals rewrite the box's text: an empty box stays empty.
    const bool empty = price->text().isEmpty();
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
    m_batchMaxQty = rules.batchMaxQty;
    m_batchMinQty = rules.batchMinQty;
    m_batchQtyStep = rules.batchQtyStep;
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

    m_fillingOrderTypes = true;
    SetMarketBuyWay(m_market, m_submkttype);
    m_fillingOrderTypes = false;
    ui->label_submkt->setText(rules.tag);

    const StockPrices prices = stockPricesOf(row);
    m_upPrice = prices.upPrice;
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
    if (m_entryMode == 1 && price->value() > 0.01) {
        m_keepPresetPrice = false;
        return;
    }
    if (!price->isEnabled()) {
        ReqCanBuy();
        return;
    }
    const int level = IsBuy() ? m_pTradeSettings->buyPriceLevel : m_pTradeSettings->sellPriceLevel;
    const DefaultPrice preset = defaultPriceOf(row, m_side, level, m_refPriceText);
    if (preset.action == DefaultPrice::Set)
        price->setValue(preset.value);
    else if (preset.action == DefaultPrice::Empty)
        price->clear();
}

void CWtModule::announceStock(const QHash<QString, QString>& row, int decimals)
{
    const int setcode = ConvertMarketToHost(m_market);
    if (m_entryMode != 2 && m_pTradeSettings->noQuoteLink == 0)
        hqLink(m_stockCode, setcode);
    if (!m_groupTopic.isEmpty() && m_compact && m_broadcastStock)
        sendPanelMessage();
    emit signal_setStockToHqpk(ui->lineEdit_stockcode->text(), m_market);

    const BoardRules rules = boardRulesOf(row, m_side);
    const bool bold = limitLabelsBold(row.value(QStringLiteral("stktype")), row.value(QStringLiteral("maxriserate")));
    for (QLabel* label : {ui->up_data, ui->down_data}) {
        QFont font = label->font();
        font.setWeight(bold ? 75 : 50);
        label->setFont(font);
    }
    emit signal_newHq(quoteSummaryOf(row, rules, stockPricesOf(row),
                                     {ui->stockname->text(), decimals, m_phytime}));

    QDoubleSpinBox* price = ui->doubleSpinBox_price;
    if (!price->text().isEmpty())
        ReqCanBuy();
    if (m_focusAfterInfo)
        price->setFocus(Qt::OtherFocusReason);
    if (m_pTradeSettings->selectAllOnFocus == 1)
        price->selectAll();
    m_priceLineEdit->setCursorPosition(m_priceLineEdit->text().size());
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
    if (!m_pToolTip) {
        m_pToolTip = new CMessageToolTip(CMessageToolTip::Error, QString(), this);
        m_pToolTip->setObjectName(QStringLiteral("stockErrorToolTip"));
    }
    m_pToolTip->SetMessageLabel(text);
    const QRect field = code->geometry();
    m_pToolTip->setGeometry(field.x(), field.y() + field.height() + 1, field.width(), 25);
    m_pToolTip->show();
    m_pToolTip->SetAutoHide();
}

void CWtModule::finishStockAnswer(uint64_t requestId)
{
    m_broadcastStock = true;
    m_focusAfterInfo = true;
    m_lastQuoteSetcode.clear();
    m_stockInfoRequest.take(requestId);
}

// ---- Parts built with the order entry ------------------------------------

bool CWtModule::eventFilter(QObject* watched, QEvent* event)
{
    return CLumoTradePage::eventFilter(watched, event);
}

int CWtModule::SetStockListItems(QString) { return 0; }
void CWtModule::SearchStockCode(int) {}
void CWtModule::OnclickedStockCode(const QModelIndex&) {}
void CWtModule::SetPriceCursorLast() {}
void CWtModule::onModuleMessage(QString, QByteArray) {}
void CWtModule::SetLockPrice(QJsonObject) {}
void CWtModule::sendPanelMessage() {}
void CWtModule::hqLink(QString, int) {}
void CWtModule::Subcribe() {}
void CWtModule::UnSubcribe() {}
void CWtModule::ShowLockPriceListWidget() {}
void CWtModule::OnSelectLockPrice(const QModelIndex&) {}
void CWtModule::SelectLockPrice(int) {}
void CWtModule::KeepHqLockColor() {}
void CWtModule::ReceiveLockPrice(double) {}
void CWtModule::SetPriceValue(QString) {}
void CWtModule::SetPriceAndVol(QString, QString) {}
void CWtModule::DoubleClickedHqToWt(QString, QString) {}
void CWtModule::OnDoubleClickedHoldTable(QString) {}
void CWtModule::ReqCanBuy() {}
void CWtModule::OnRspCanBuy(const NuqTrade::IResponse*) {}
void CWtModule::OnOperNum(qulonglong) {}
void CWtModule::FillInVolBox(int) {}
void CWtModule::ClickWtVol(int) {}
void CWtModule::OnSelectNumber(const QModelIndex&) {}
void CWtModule::ShowNumberListWidget() {}
void CWtModule::setWtVolNullChoose() {}
void CWtModule::SelectNumber(int) {}
void CWtModule::AutoSetNumber(int) {}
void CWtModule::AutoSetNumber2(int) {}
void CWtModule::OnclickAllBtn() {}
void CWtModule::OnclickHalfBtn() {}
void CWtModule::OnclickThirdBtn() {}
void CWtModule::OnclickQuarterBtn() {}
void CWtModule::OnclickFifthBtn() {}
void CWtModule::SelectAllNum() {}
void CWtModule::OnDoublePriceEditFinished() {}
void CWtModule::OnChangePrice(double) {}
void CWtModule::OnMoveOutVol() {}
void CWtModule::OnWt() {}
void CWtModule::OnReqWt(double, int) {}
void CWtModule::OnRspEntrustStatus(const NuqTrade::IResponse*) {}
void CWtModule::AfterWtClear() {}
void CWtModule::RefreshTableData() {}
void CWtModule::sendTradeNotifyMessage() {}
void CWtModule::SetTradeSplit(int) {}
QList<int> CWtModule::SetFixedSplit(int, int) { return {}; }
QList<int> CWtModule::SetRandSplit(int, int, int) { return {}; }
QList<int> CWtModule::SetDescSplit(int, int, int) { return {}; }
int CWtModule::GetRandom(int, int) { return 0; }
void CWtModule::HandleWtsRspFinished(int) {}
void CWtModule::OnReset() {}
