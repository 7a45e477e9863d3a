// The multi-account page: construction, form set-up and wiring, the
// buy/sell switch, the keys and clicks of the form, stock entry and the
// stock-information answer, the quote link and the end-point messages, and
// the element information.
#include "CMultipleAccountTrade.h"
#include "ui_CMultipleAccountTrade.h"

#include "CComDataModel.h"
#include "CLumoDialog.h"
#include "CMessageToolTip.h"
#include "DistributionScheme.h"
#include "EndPointMessage.h"
#include "EndPoint.h"
#include "Func.h"
#include "ModuleEntry.h"
#include "QtitanGrid.h"
#include "SendQueue.h"
#include "BoardRules.h"
#include "OrderTypes.h"
#include "StockInfoRules.h"
#include "StockListCache.h"
#include "StockSearch.h"

#include "CSelectMarketDlg.h"
#include "Hqpk.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegExpValidator>
#include <QTextCodec>
#include <QTimer>
#include <QUuid>

#include <limits>

namespace {

QByteArray local8(const QString& text)
{
    return text.toLocal8Bit();
}

const char* const kBuyStyle =
    "QPushButton{background-color:rgb(255 ,48 ,48);border-radius:2px;border-width:0px;}"
    "QPushButton:hover{background-color:rgba(255 ,48 ,48 ,150);border-radius:2px;border-width:0px;}"
    "QPushButton:focus{background-color:rgba(255 ,48 ,48 ,110);border-radius:2px;border-width:0px;}";
const char* const kSellStyle =
    "QPushButton{background-color:rgb(14, 150, 254);border-radius:2px;border-width:0px;}"
    "QPushButton:hover{background-color:rgba(14, 150, 254,150);border-radius:2px;border-width:0px;}"
    "QPushButton:focus{background-color:rgba(14, 150, 254,110);border-radius:2px;border-width:0px;}";

QString configDir()
{
    // A null home path is read as empty, which leaves "/config".
    const char* home = ApplicationHomePath();
    return QString::fromUtf8(home ? home : "") + QStringLiteral("/config");
}

bool isReturn(QEvent* event)
{
    // The type is tested first because only key events may be cast to QKeyEvent. Key_Return is the
    // main key and Key_Enter the one on the keypad; both count.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

CMultipleAccountTrade::CMultipleAccountTrade(NuqTrade::ITrade* trade, QString params, bool compact,
                                             QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , ui(new Ui_CMultipleAccountTrade)
    , m_unit(tr("股"))
    , m_compact(compact)
{
    ui->setupUi(this);
    m_uuid = QUuid::createUuid().toString();
    // Each kind is tied to the message list and cursor store its run works on. Orders and
    // Cancellable point at the same pair, so a run of one replaces what the other kept there.
    m_batches[AccountQueryKind::Holdings] = {AccountQueryKind::of(AccountQueryKind::Holdings), &m_holdMsgs,
                                             &m_holdPoststr, true};
    m_batches[AccountQueryKind::Orders] = {AccountQueryKind::of(AccountQueryKind::Orders), &m_entrustMsgs,
                                           &m_entrustPoststr, true};
    m_batches[AccountQueryKind::Cancellable] = {AccountQueryKind::of(AccountQueryKind::Cancellable),
                                                &m_entrustMsgs, &m_entrustPoststr, true};
    m_batches[AccountQueryKind::Trades] = {AccountQueryKind::of(AccountQueryKind::Trades), &m_traderMsgs,
                                           &m_traderPoststr, true};
    // Runs send one request a turn of the event loop, without any pause.
    m_orderQueue = new SendQueue(0, this);
    m_cancelQueue = new SendQueue(0, this);
    connect(m_orderQueue, &SendQueue::finished, this, &CMultipleAccountTrade::runEnded);
    connect(m_cancelQueue, &SendQueue::finished, this, &CMultipleAccountTrade::runEnded);
    // The order matters: InitConnect connects the quote panel made here and the code list made in
    // InitWidget, so both must exist before it runs.
    setupQuotePanel(params);
    InitWidget();
    InitConnect();
}

CMultipleAccountTrade::~CMultipleAccountTrade()
{
    // Comes first because the unsubscribe messages are built from m_code and m_market and go out
    // through the end points.
    if (m_subscribed)
        UnSubcribe();
    // The children go after this part of the page; what they emit on the
    // way out reaches none of its slots.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    // The global end point is not among the page's children, so the loop above does not reach it.
    if (g_endpoint)
        QObject::disconnect(g_endpoint, nullptr, this, nullptr);
    // Both queues stop before the record lists are touched, so no further send of a run can work
    // on them.
    m_orderQueue->stop();
    m_cancelQueue->stop();
    replaceRecords(m_orderMsgs);
    replaceRecords(m_cancelMsgs);
    replaceRecords(m_fundMsgs);
    replaceRecords(m_holdCountMsgs);
    replaceRecords(m_holdMsgs);
    replaceRecords(m_entrustMsgs);
    replaceRecords(m_traderMsgs);
}

// The order form's quote panel, fed only by this page.
void CMultipleAccountTrade::setupQuotePanel(const QString& params)
{
    // Built in its place: a panel made on its own and moved in afterwards
    // would be styled twice.
    m_pHqpk = new Hqpk(m_pTrade, params, ui->horizontalLayout_6->parentWidget());
    m_pHqpk->setFixedHeight(300);
    ui->horizontalLayout_6->addWidget(m_pHqpk);
}

void CMultipleAccountTrade::InitWidget()
{
    Qtitan::Grid::loadTranslation(QString());
    ui->doubleSpinBox_price->setRange(0, 99999);
    ui->doubleSpinBox_price->setSingleStep(0.001);
    ui->doubleSpinBox_price->setDecimals(3);
    ui->lineEdit_stockcode->setMaxLength(6);
    // These are the widgets eventFilter handles; one added there must be added here too. The casts
    // give the braced list a single element type, which the loop needs.
    for (QWidget* w : {static_cast<QWidget*>(ui->pushButton_wt), static_cast<QWidget*>(ui->lineEdit_stockcode),
                       static_cast<QWidget*>(ui->spinBox_vol), static_cast<QWidget*>(ui->doubleSpinBox_price),
                       static_cast<QWidget*>(ui->label_reset), static_cast<QWidget*>(ui->label_downprice_v),
                       static_cast<QWidget*>(ui->label_upprice_v)})
        w->installEventFilter(this);
    // Letters are let through as well as digits because SetStockListItems searches by initials.
    // Only six digits ever lead to a stock request.
    ui->lineEdit_stockcode->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[a-zA-Z0-9]{0,6}"), Qt::CaseSensitive), this));
    QPalette up = ui->label_upprice_v->palette();
    up.setColor(QPalette::WindowText, Qt::red);
    ui->label_upprice_v->setPalette(up);
    QPalette down = ui->label_downprice_v->palette();
    down.setColor(QPalette::WindowText, QColor(0, 204, 0));
    ui->label_downprice_v->setPalette(down);

    m_pMarketLabel = new QLabel(tr("市价委托"), ui->widget_2);
    m_pMarketLabel->setTextFormat(Qt::PlainText);
    QFont f = m_pMarketLabel->font();
    f.setPointSize(11);
    m_pMarketLabel->setFont(f);
    m_pMarketLabel->setStyleSheet(QStringLiteral("color:rgb(177,177,177);"));
    // The label's hidden flag is also the page's record of a market order without a price:
    // marketOrderShown() reads it. Showing or hiding the label therefore changes how prices are
    // taken.
    m_pMarketLabel->hide();

    m_stockList = StockListCache::entries(configDir());
    m_search = StockListCache::search(configDir());
    m_pCodeList = new QListWidget(ui->widget_2);
    m_pCodeList->setObjectName(QStringLiteral("codeList"));
    m_pCodeList->setUniformItemSizes(true);
    m_pCodeList->hide();

    // The boxes are filled before InitConnect runs, so setting them up here calls neither
    // changeDistribiteScheme nor ChangeSearchAccount.
    ui->distribiteScheme_box->addItems(DistributionScheme::names());
    ui->distribiteScheme_box->setCurrentIndex(0);

    ui->searchAccount_Box->clear();
    // Index 0 stands for all accounts; the fund ids follow from index 1.
    ui->searchAccount_Box->addItem(tr("全部账户"));
    for (const Account& a : loggedInAccounts())
        ui->searchAccount_Box->addItem(a.fundid);
    ui->searchAccount_Box->setCurrentIndex(0);

    // Up to seven digits, so at most 9999999; an empty text is accepted too.
    ui->per_up_edit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]{0,7}")), this));
    ui->per_up_edit->setText(QStringLiteral("100000"));
    ui->distr_num->setMinimumWidth(120);   // room for a total of any size
    m_pToolTip = nullptr;

    InitHoldTabel();
    InitEntrustTabel();
    InitTraderTabel();

    // A relative path, looked up in the working directory of the process. The sheet is set on the
    // whole application, not just on this page.
    QFile style(QStringLiteral("StyleSheet.qss"));
    if (style.exists()) {
        QByteArray bytes;
        if (style.open(QIODevice::ReadOnly))
            bytes = style.readAll();
        // The sheet ends at the first zero byte; whatever follows it is dropped.
        const int nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        // The same sheet again would restyle every open widget for nothing.
        const QString sheet = QString::fromLatin1(bytes);
        if (sheet != qApp->styleSheet())
            qApp->setStyleSheet(sheet);
    }
}

void CMultipleAccountTrade::InitConnect()
{
    connect(ui->pushButton_wt, &QPushButton::clicked, this, &CMultipleAccountTrade::OnWt);
    connect(ui->doubleSpinBox_price, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &CMultipleAccountTrade::OnChangePrice);
    connect(ui->doubleSpinBox_price, &QDoubleSpinBox::editingFinished, this,
            &CMultipleAccountTrade::OnDoublePriceEditFinished);
    // The value is clamped before the cast because converting a double outside the range of int is
    // undefined.
    connect(ui->spinBox_vol, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this](double v) { OnOperNum(int(qBound(0.0, v, DistributionScheme::kInputMaximum))); });
    connect(ui->comboBox_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CMultipleAccountTrade::ChangeBuyWay);
    connect(m_pCodeList, &QListWidget::clicked, this, &CMultipleAccountTrade::OnclickedStockCode);
    connect(ui->pushButton_all, &QPushButton::clicked, this, &CMultipleAccountTrade::OnclickAllBtn);
    connect(ui->pushButton_half, &QPushButton::clicked, this, &CMultipleAccountTrade::OnclickHalfBtn);
    connect(ui->pushButton_third, &QPushButton::clicked, this, &CMultipleAccountTrade::OnclickThirdBtn);
    connect(ui->pushButton_quarter, &QPushButton::clicked, this, &CMultipleAccountTrade::OnclickQuarterBtn);
    connect(ui->pushButton_fifth, &QPushButton::clicked, this, &CMultipleAccountTrade::OnclickFifthBtn);
    connect(ui->distribiteScheme_box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CMultipleAccountTrade::changeDistribiteScheme);
    connect(ui->searchAccount_Box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CMultipleAccountTrade::ChangeSearchAccount);
    auto* panel = static_cast<Hqpk*>(m_pHqpk);
    connect(this, &CMultipleAccountTrade::signal_setHqData, panel,
            [panel](int decimals, NuqTrade::hq_stockData data) { panel->SetHqData(decimals, data); });
    connect(this, &CMultipleAccountTrade::signal_setPkData, panel,
            [panel](QJsonObject quote) { panel->UpdateListWidget(quote); });
    // A single click on a quote only fills in the price, while a double click goes on to the order
    // run.
    connect(panel, &Hqpk::signal_onclickedListWidget, this,
            [this](const QString& price, const QString&) { SetPriceValue(price); });
    connect(panel, &Hqpk::signal_onDoubleclickedListWidget, this,
            [this](const QString& price, const QString&) { DoubleClickedHqToWt(price); });
    connect(panel, &Hqpk::signal_onclickedPrice, this, [this](const QString& price) { SetPriceValue(price); });
    connect(ui->CanCancer_checkBox, &QCheckBox::clicked, this, &CMultipleAccountTrade::OnclickSearch);
    connect(ui->fpCheckedBtn, &QPushButton::clicked, this, &CMultipleAccountTrade::OnclickCheckedBtn);
    connect(ui->checkedBtn, &QPushButton::clicked, this, &CMultipleAccountTrade::OnclickCheckedBtn);
    const QPushButton* cancels[] = {ui->cancerBtn, ui->cancerAllBtn, ui->cancerBuyBtn, ui->cancerSellBtn};
    // The button's place in the array is the number OnclickCancer receives, so the array order
    // must match what that method expects. It is captured by value, since the loop variable is
    // gone when a click comes.
    for (int which = 0; which < 4; ++which)
        connect(cancels[which], &QPushButton::clicked, this, [this, which]() { OnclickCancer(which); });
    connect(ui->searchTabWdg, &QTabWidget::currentChanged, this, &CMultipleAccountTrade::OnclickSwitchSearch);
    // The refresh button queries the tab that is shown.
    connect(ui->pushButton_refresh, &QPushButton::clicked, this,
            [this]() { OnclickSwitchSearch(m_curSearchTab); });
    // Messages of both end points end in onModuleMessage, which sorts them by topic and command.
    // Either pointer may be null, and the page then works without that source.
    if (g_endpoint) {
        connect(g_endpoint, &LocalCommunication::EndPoint::messageReceived, this,
                [this](QByteArray topic, QByteArray payload, QByteArray) { onModuleMessage(topic, payload); });
    }
    if (m_pEndPoint) {
        connect(m_pEndPoint, &LocalCommunication::EndPoint::messageReceived, this,
                [this](QByteArray topic, QByteArray payload, QByteArray) { onModuleMessage(topic, payload); });
    }
}

void CMultipleAccountTrade::SetBsFlag(int side)
{
    // A side other than 0 or 1 is stored too, but leaves the texts, the button style and m_bsflag
    // as they were.
    m_side = side;
    if (side == 1) {
        ui->pushButton_wt->setText(tr("卖出"));
        ui->label_canbuy->setText(tr("可卖数量:"));
        // The starting flag of the side. ChangeBuyWay replaces it with the code of the chosen
        // order type when there is one.
        m_bsflag = QStringLiteral("0S");
        ui->pushButton_wt->setStyleSheet(QString::fromLatin1(kSellStyle));
    } else if (side == 0) {
        ui->pushButton_wt->setText(tr("买入"));
        ui->label_canbuy->setText(tr("可用资金:"));
        m_bsflag = QStringLiteral("0B");
        ui->pushButton_wt->setStyleSheet(QString::fromLatin1(kBuyStyle));
    }
    InitAccountTabel();
}

bool CMultipleAccountTrade::eventFilter(QObject* watched, QEvent* event)
{
    // Guards the end of this method: handling the stock code may run code that deletes the page.
    QPointer<CMultipleAccountTrade> self(this);
    // The run's prompts open once the key's handling has returned.
    if (watched == ui->pushButton_wt && isReturn(event))
        QTimer::singleShot(0, this, &CMultipleAccountTrade::OnWt);
    if (watched == ui->label_reset && event->type() == QEvent::MouseButtonRelease) {
        QPointer<CMultipleAccountTrade> self(this);
        QTimer::singleShot(100, this, [self]() {
            if (self)
                self->clear();
        });
    }
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(watched)) {
        // The focus event is handed to the inner edit with the cursor put at the end, then
        // swallowed, so the spin box's own focus handling does not run.
        if (event->type() == QEvent::FocusIn) {
            if (QLineEdit* edit = spin->findChild<QLineEdit*>()) {
                QApplication::sendEvent(edit, event);
                edit->setCursorPosition(edit->text().size());
            }
            event->accept();
            return true;
        }
        // Enter in the price or volume box moves to the next field, as Tab does, and is not passed
        // on.
        if (isReturn(event)) {
            focusNextPrevChild(true);
            return true;
        }
    }
    // A click on a limit copies it into the price box, except during a market order, when the box
    // is disabled. A label that still shows "-" gives 0.
    if ((watched == ui->label_upprice_v || watched == ui->label_downprice_v)
        && event->type() == QEvent::MouseButtonRelease && !marketOrderShown())
        ui->doubleSpinBox_price->setValue(static_cast<QLabel*>(watched)->text().toDouble());
    if (watched == ui->lineEdit_stockcode) {
        const bool consumed = stockCodeEvent(event);
        // When the page is gone nothing of it may be touched, not even the base class call below;
        // returning true ends the handling.
        if (!self || consumed)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void CMultipleAccountTrade::clear()
{
    // Only the volume and the usable amount are reset; the stock code and the price stay.
    ui->doubleSpinBox_price->setFocus(Qt::OtherFocusReason);
    ui->can_use->setText(QStringLiteral("--"));
    ui->spinBox_vol->setValue(0);
}

// ---- Stock entry -----------------------------------------------------

bool CMultipleAccountTrade::stockCodeEvent(QEvent* event)
{
    // Runs on every event of the edit and compares texts, instead of listening to a change signal.
    // A text set from code is therefore picked up at the edit's next event, such as its repaint.
    const QString text = ui->lineEdit_stockcode->text();
    if (text.isEmpty()) {
        m_pCodeList->hide();
        return false;
    }
    if (m_pToolTip)
        m_pToolTip->hide();
    // Acts once per new text, since many events arrive with the same one. Typing "60000" lists
    // matches at each character; a sixth one hides the list and sends the request.
    if (text != m_lastCodeText) {
        m_lastCodeText = text;
        if (text.size() == 6) {
            m_pCodeList->hide();
            OnReqStockInfo();
        } else {
            showCodeList(SetStockListItems(text));
        }
    }
    if (event->type() == QEvent::MouseButtonPress && m_pCodeList->isVisible())
        m_pCodeList->hide();
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int count = m_pCodeList->count();
    const int current = m_pCodeList->currentRow();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // With a row marked in the open list, Enter only puts its code into the edit; the text
        // comparison above starts the request at a later event. Otherwise Enter asks again for the
        // code already there, which that comparison would skip.
        if (m_pCodeList->isVisible() && current >= 0 && current < count) {
            const QString code = m_pCodeList->item(current)->text().left(6);
            if (StringIsPureDigital(code))
                ui->lineEdit_stockcode->setText(code);
        } else {
            OnReqStockInfo();
        }
    } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // The list's keys, shown or not: the edit and its parents never see them.
        if (count > 0 && key == Qt::Key_Up)
            m_pCodeList->setCurrentRow(current <= 0 ? count - 1 : current - 1);
        else if (count > 0)
            m_pCodeList->setCurrentRow(current < 0 || current >= count - 1 ? 0 : current + 1);
        return true;
    }
    return false;
}

void CMultipleAccountTrade::showCodeList(int rows)
{
    // Twenty pixels a row, with room for one to five rows: 0 rows give 20, 3 give 60 and 8 give
    // 100.
    const int height = rows <= 1 ? 20 : rows <= 5 ? 20 * rows : 100;
    const QRect edit = ui->lineEdit_stockcode->geometry();
    // The list is a child of widget_2, while the edit's geometry is relative to its own parent, so
    // the corner has to be mapped.
    const QPoint topLeft = ui->lineEdit_stockcode->parentWidget()->mapTo(ui->widget_2, edit.bottomLeft());
    ShowListAt(m_pCodeList, QRect(topLeft.x(), topLeft.y() + 1, edit.width(), height));
}

int CMultipleAccountTrade::SetStockListItems(QString text)
{
    // Returns the number of rows, from which showCodeList takes its height. Without a search
    // object the list is simply emptied.
    return SetListRows(m_pCodeList, m_search ? m_search->match(text, StockSearch::kMaxItems, StockSearch::InitialsOnly)
                                             : QStringList());
}

void CMultipleAccountTrade::OnclickedStockCode(const QModelIndex& index)
{
    SearchStockCode(index.row());
}

void CMultipleAccountTrade::SearchStockCode(int row)
{
    QListWidgetItem* item = m_pCodeList->item(row);
    if (!item)
        return;
    // The first six characters of a row are its code. Setting the text sends nothing by itself;
    // stockCodeEvent notices the change.
    const QString code = item->text().left(6);
    if (StringIsPureDigital(code) && code.size() == 6)
        ui->lineEdit_stockcode->setText(code);
    m_pCodeList->hide();
}

void CMultipleAccountTrade::OnReqStockInfo()
{
    // Must come before m_code changes, because UnSubcribe names the stock by the old m_code and
    // m_market. It also happens when the new text is no valid code, so the old quotes stop either
    // way.
    if (m_subscribed)
        UnSubcribe();
    const QString code = ui->lineEdit_stockcode->text();
    if (code.size() != 6 || !StringIsPureDigital(code))
        return;
    m_code = code;
    // A preset market holds only for the code it came with, and only for a
    // request that goes out.
    if (!m_msgMarket.isEmpty() && m_msgMarket.code() != code)
        m_announceStock = m_focusPrice = true;
    m_msgMarket.requesting(code);
    // Without a session nothing is sent, so the preset and the two flags go back to their defaults
    // and cannot affect a later request.
    if (!m_pTrade || !m_pSession) {
        m_msgMarket.clear();
        m_announceStock = m_focusPrice = true;
        return;
    }
    const AccountInfo* info = m_pSession->GetAccountInfo();
    if (!info)
        return;
    const Fields fields = {{"fundid", QByteArray(info->fundid.c_str())}, {"stkcode", local8(code)},
                           {"bsflag", local8(m_bsflag)}, {"custid", QByteArray(info->custid.c_str())}};
    const qint64 id = sendRequest(m_pSession, "410421", fields, &CMultipleAccountTrade::OnRspStockInfo, {});
    // The tracker takes an int while the id has 64 bits. An id outside the range is recorded as 0
    // instead of being cut down to some other request's number.
    m_stockRequest.sent(id > 0 && id <= std::numeric_limits<int>::max() ? int(id) : 0);
    if (id <= 0) {
        m_msgMarket.clear();
        m_announceStock = m_focusPrice = true;
        refusedLater(tr("请求失败!"));
    }
}

// The order types of the order form: Shenzhen offers its six items on every
// board, Shanghai its main-board or STAR list. The page names the market
// orders without the form's "市价-" prefix.
QStringList CMultipleAccountTrade::orderTypeTexts(const QString& market, const QString& submkt) const
{
    OrderTypeList list = orderTypeListOf(market, submkt);
    if (list == OrderTypeList::ShenzhenChiNext)
        list = OrderTypeList::Shenzhen;
    QStringList texts = orderTypeItems(list);
    const QString prefix = tr("市价-");
    for (QString& t : texts) {
        if (t.startsWith(prefix))
            t.remove(0, prefix.size());
    }
    return texts;
}

QString CMultipleAccountTrade::orderTypeCode(int index) const
{
    // Any side other than 0 counts as selling.
    return orderTypeCodeOf(m_market, m_submkt, m_side == 0 ? 0 : 1, index);
}

void CMultipleAccountTrade::SetMarketBuyWay(QString market, QString submkttype)
{
    const QStringList texts = orderTypeTexts(market, submkttype);
    // A market without a known list keeps the items already shown.
    if (texts.isEmpty())
        return;
    // Both steps fire ChangeBuyWay: clear() with an empty box, where it returns at once, and
    // addItems() with index 0, which puts the form back to a limit order.
    ui->comboBox_type->clear();
    ui->comboBox_type->addItems(texts);
}

bool CMultipleAccountTrade::marketOrderShown() const
{
    // isHidden() and not isVisible(): the latter is also false while the page itself is not on
    // screen, although the order type has not changed.
    return !m_pMarketLabel->isHidden();
}

double CMultipleAccountTrade::workingPrice() const
{
    // A market order has no entered price, so amounts are worked out with the upper limit, the
    // highest price it could cost.
    if (marketOrderShown())
        return DistributionScheme::decimalNumber(ui->label_upprice_v->text());
    return ui->doubleSpinBox_price->value();
}

void CMultipleAccountTrade::ChangeBuyWay(int index)
{
    if (ui->comboBox_type->count() == 0)
        return;
    const bool buying = IsBuy();
    const bool star = m_submkt == QLatin1String("0KSH") || m_submkt == QLatin1String("1KSH");
    // Index 0 is the limit order, and -1 is treated the same. The price box is opened again, as a
    // market order may have disabled it.
    if (index < 1) {
        m_pMarketLabel->hide();
        ui->pushButton_wt->setText(buying ? tr("买入") : tr("卖出"));
        ui->doubleSpinBox_price->setEnabled(true);
        ui->label_price->setText(tr("价格"));
        // A compact page keeps the price that is in the box; this holds for each branch below that
        // would otherwise fill one in.
        if (!m_compact)
            ui->doubleSpinBox_price->setValue(m_lastPrice);
    } else if (!star) {
        // Off the STAR board a market order takes no price: the box is emptied and disabled, and
        // the label is laid over it. The label lives in widget_2, hence the mapped position.
        ui->doubleSpinBox_price->clear();
        const QRect r = ui->doubleSpinBox_price->geometry();
        const QPoint at = ui->doubleSpinBox_price->parentWidget()->mapTo(ui->widget_2, r.topLeft());
        m_pMarketLabel->setGeometry(at.x() + 10, at.y() - 1, 100, 20);
        m_pMarketLabel->show();
        m_pMarketLabel->raise();
        ui->doubleSpinBox_price->setEnabled(false);
        ui->label_total_v->clear();
        ui->label_price->setText(tr("价格"));
        ui->pushButton_wt->setText(buying ? tr("市价买入") : tr("市价卖出"));
    } else {
        ui->doubleSpinBox_price->clear();
        // On the STAR board item 5 is the after-hours order, which starts from the last price
        // without a margin.
        if (index == 5) {
            m_pMarketLabel->hide();
            ui->label_price->setText(tr("价格"));
            ui->pushButton_wt->setText(buying ? tr("盘后买入") : tr("盘后卖出"));
            if (!m_compact)
                ui->doubleSpinBox_price->setValue(m_lastPriceText.toDouble());
        } else {
            ui->pushButton_wt->setText(buying ? tr("市价买入") : tr("市价卖出"));
            if (ui->label_price->text() != tr("保护限价"))
                ui->label_price->setText(tr("保护限价"));
            // The other STAR market orders need a protective limit, so the box stays open. It is
            // filled with a margin of 20 percent: a last price of 50.00 gives 60.00 for buying and
            // 40.00 for selling.
            if (!m_compact)
                ui->doubleSpinBox_price->setValue(m_lastPriceText.toDouble() * (buying ? 1.2 : 0.8));
        }
        ui->doubleSpinBox_price->setEnabled(true);
    }
    // Left out when the box is disabled, since there is then no price to work with.
    if (ui->doubleSpinBox_price->isEnabled())
        OnOperNum(int(ui->spinBox_vol->value()));
    const QString code = orderTypeCode(index);
    // An index without a code, such as -1, leaves the previous flag in place.
    if (!code.isEmpty())
        m_bsflag = code;
    // While OnRspStockInfo fills the list, the price and limits on the form are still those of the
    // previous stock. It makes these two calls itself once the new values are in.
    if (!m_typesLoading) {
        if (IsBuy())
            ReqCanBuy();
        distribiteScheme(ui->distribiteScheme_box->currentIndex());
    }
}

void CMultipleAccountTrade::OnChangePrice(double)
{
    // The volume has not changed; it is passed on again so that what depends on price and volume
    // is worked out anew.
    OnOperNum(int(ui->spinBox_vol->value()));
}

void CMultipleAccountTrade::OnDoublePriceEditFinished()
{
    // editingFinished also comes when the box loses focus. The window check keeps a switch to
    // another window from sending a query, and selling needs none.
    if (!ui->doubleSpinBox_price->text().isEmpty() && ui->doubleSpinBox_price->window()->isActiveWindow() && IsBuy())
        ReqCanBuy();
}

void CMultipleAccountTrade::SetPriceValue(QString price)
{
    if (marketOrderShown())
        return;
    ui->doubleSpinBox_price->setValue(price.toDouble());
}

void CMultipleAccountTrade::DoubleClickedHqToWt(QString price)
{
    if (marketOrderShown())
        return;
    ui->doubleSpinBox_price->setValue(price.toDouble());
    // The orders, or the box, once the quote list's double-click handling
    // has returned.
    QTimer::singleShot(0, this, [this]() {
        // The text is tested and not the value: after a stock answer the box is cleared, its text
        // is empty, and value() would still give a number.
        if (!ui->spinBox_vol->text().isEmpty())
            OnWt();
        else
            CLumoDialog::information(tr("委托"), tr("请先输入正确的委托数量!"), tr("确定"));
    });
}

// ---- The stock-information answer ----------------------------------------

void CMultipleAccountTrade::codeFeedback()
{
    ui->lineEdit_stockcode->clear();
    ui->lineEdit_stockcode->setFocus(Qt::OtherFocusReason);
    // Made on first use and then reused; ClearFormInfo deletes it and resets the pointer.
    if (!m_pToolTip)
        m_pToolTip = new CMessageToolTip(CMessageToolTip::Error, tr("该股票代码不存在！"), this);
    const QRect edit = ui->lineEdit_stockcode->geometry();
    // The tip is a child of the page, so it is placed in page coordinates, unlike the code list.
    const QPoint at = ui->lineEdit_stockcode->parentWidget()->mapTo(this, edit.bottomLeft());
    m_pToolTip->ReSize(edit.width(), 25);
    m_pToolTip->move(at.x(), at.y() + 2);
    m_pToolTip->show();
    m_pToolTip->raise();
    m_pToolTip->SetAutoHide();
}

QString CMultipleAccountTrade::askMarket(const QByteArray& table)
{
    // On the heap: the host may delete the page, and with it the chooser,
    // while the chooser runs its loop.
    QPointer<CSelectMarketDlg> chooser = new CSelectMarketDlg(this);
    chooser->setWindowModality(Qt::ApplicationModal);
    chooser->resize(380, 210);
    const QPoint edit = ui->lineEdit_stockcode->mapToGlobal(QPoint(0, 0));
    chooser->move(edit.x() + ui->lineEdit_stockcode->width() + 20, edit.y());
    chooser->SetTableData(table);
    chooser->exec();
    // exec() runs its own event loop, so the chooser may be gone afterwards. The empty result then
    // says nothing about the market, and the caller checks the page before using it.
    if (!chooser)
        return QString();
    const QString market = chooser->GetMarket();
    delete chooser;
    return market;
}

void CMultipleAccountTrade::OnRspStockInfo(const NuqTrade::IResponse* rsp)
{
    if (!rsp)
        return;
    qDebug() << "CMultipleAccountTrade::OnRspStockInfo " << rsp->GetTraceCode() << rsp->GetRequestId()
             << QString::fromStdString(rsp->GetTraceText());
    // Only the latest request counts; an older answer changes nothing.
    if (!m_stockRequest.isAwaited(rsp->GetRequestId()))
        return;
    // The volume belonged to the previous stock. After setValue(0) the box is also cleared, so it
    // shows nothing instead of a 0 and a double click on a quote asks for a volume first.
    ui->spinBox_vol->setValue(0);
    ui->spinBox_vol->clear();
    // Ends a request by dropping the preset and the flags that came with it. The two returns after
    // askMarket leave it out: either the page is gone, or this state now belongs to the newer
    // request.
    const auto close = [this]() {
        m_announceStock = m_focusPrice = true;
        m_msgMarket.clear();
    };
    if (!rsp->IsSuccess()) {
        m_stockRequest.take(rsp->GetRequestId());
        codeFeedback();
        close();
        return;
    }
    QList<StockInfoRules::Row> rows;
    for (int i = 0; i < rsp->GetRowCount(); ++i)
        rows.append({localText(rsp->GetValue(i, "market")), localText(rsp->GetValue(i, "stkname"))});
    QString chosen;
    // The same code can be listed in several markets. A market brought by a message decides
    // without asking; otherwise the user chooses. With one market chosen stays empty and pickRow
    // decides alone.
    if (StockInfoRules::distinctMarkets(rows) >= 2) {
        if (m_msgMarket.isEmpty()) {
            QPointer<CMultipleAccountTrade> self(this);
            const uint64_t id = rsp->GetRequestId();
            chosen = askMarket(StockInfoRules::chooserTable(m_code, rows));
            if (!self)
                return;
            if (!m_stockRequest.isAwaited(id))
                return;   // a newer request went out meanwhile
        } else {
            chosen = GetMarketName(m_msgMarket.market());
        }
    }
    m_stockRequest.take(rsp->GetRequestId());
    const int row = StockInfoRules::pickRow(rows, chosen);
    // Without a row the form keeps the previous stock's texts and prices; only the volume has been
    // emptied.
    if (row < 0) {
        close();
        return;
    }
    const auto value = [rsp, row](const char* field) { return localText(rsp->GetValue(row, field)); };
    // The code exists, but not in the market the message asked for, so it is treated like an
    // unknown code.
    if (!m_msgMarket.isEmpty() && m_msgMarket.market() != value("market")) {
        codeFeedback();
        close();
        return;
    }
    m_market = value("market");
    const int decimals = getStkDecimal(m_market, ui->lineEdit_stockcode->text());
    // Decimals come before the price is set, because a spin box rounds each value to the decimals
    // it has at that moment.
    ui->doubleSpinBox_price->setDecimals(decimals);
    ui->doubleSpinBox_price->setSingleStep(priceStepForDecimals(decimals));
    ui->stockname->setText(value("stkname"));
    const StockInfoRules::Board board =
        StockInfoRules::boardOf(value("submkttype"), value("stkrzrqflag"), value("stk300flag"));
    m_submkt = board.submkttype;
    m_phytime = value("phytime");
    m_unit = shareUnitOf(value("stktype"), isInterestBond(value("bondintr")), m_submkt);
    // Keeps ChangeBuyWay, which fires while the list is filled, from querying and distributing
    // with the old prices.
    m_typesLoading = true;
    SetMarketBuyWay(m_market, m_submkt);
    m_typesLoading = false;
    ui->label_submkt->setText(board.tag);
    ui->label_upprice_v->setText(HandleStrDecimal(value("upprice"), decimals));
    ui->label_downprice_v->setText(HandleStrDecimal(value("downprice"), decimals));
    m_lastPriceText = value("last_price");
    // A stock that has not traded yet reports 0, so the close price stands in: last "0.000" and
    // close "12.34" give 12.34.
    if (m_lastPriceText.toFloat() == 0)
        m_lastPriceText = value("close_price");
    m_lastPrice = m_lastPriceText.toDouble();
    // Set here again because ChangeBuyWay, run during the list change above, may have put the
    // previous stock's price into the box.
    ui->doubleSpinBox_price->setValue(m_lastPrice);

    const int setcode = ConvertMarketToHost(m_market);
    if (!m_compact)
        hqLink(m_code, setcode);
    // Only a compact page tells its group, and not when the request came from another sender's
    // group message. Without m_announceStock two linked pages would keep sending the same stock to
    // each other.
    if (!m_groupTopic.isEmpty() && m_compact && m_announceStock)
        sendPanelMessage();

    NuqTrade::hq_stockData record;
    // Fields of the record that are not filled below reach the panel as 0.
    memset(&record, 0, sizeof(record));
    record.lastPrice = StockInfoRules::quotePrice(m_lastPriceText);
    record.preClose = StockInfoRules::quotePrice(value("close_price"));
    record.openPrice = StockInfoRules::quotePrice(value("open_price"));
    for (int level = 0; level < 5; ++level) {
        // The answer counts its levels from 1 and the record from 0: "sale_price1" goes to
        // askPrice[0].
        const QByteArray n = QByteArray::number(level + 1);
        record.askPrice[level] = StockInfoRules::quotePrice(value(("sale_price" + n).constData()));
        record.askVolume[level] = StockInfoRules::quoteVolume(value(("sale_amount" + n).constData()));
        record.bidPrice[level] = StockInfoRules::quotePrice(value(("buy_price" + n).constData()));
        record.bidVolume[level] = StockInfoRules::quoteVolume(value(("buy_amount" + n).constData()));
    }
    emit signal_setHqData(decimals, record);

    // False after another page's message, so that following the group does not pull the keyboard
    // focus here.
    if (m_focusPrice)
        ui->doubleSpinBox_price->setFocus();
    for (QLineEdit* edit : ui->doubleSpinBox_price->findChildren<QLineEdit*>())
        edit->setCursorPosition(edit->text().size());
    if (!m_subscribed)
        Subcribe();
    if (IsBuy())
        ReqCanBuy();
    QPointer<CMultipleAccountTrade> self(this);
    OnReqHoldCount();   // a refused send shows a prompt
    if (!self)
        return;
    // Comes after the price, the limits and the unit are in place, since the scheme is worked out
    // for the new stock.
    distribiteScheme(ui->distribiteScheme_box->currentIndex());
    writeShareholderCodes();
    // Must stay last: the preset market and both flags are read further up.
    close();
}

void CMultipleAccountTrade::writeShareholderCodes()
{
    if (!m_accountModel || !m_pTrade)
        return;
    // Looked up once for all rows. Column 1 of the account table holds the fund id and column 8
    // the shareholder code.
    const QHash<QString, NuqTrade::ILoginSession*> sessions = sessionsByFund();
    for (int row = 0; row < m_accountModel->rowCount(); ++row) {
        // An account without a code in the new market gets an empty cell:
        // a code of another market would go out with its orders.
        QString code;
        if (secuidOf(sessions, m_accountModel->getData(row, 1), &code))
            m_accountModel->setData(row, 8, code);
    }
    announceColumns(8, 8);
    fitAccountColumns({8});
}

// ---- Quote link and end-point messages ---------------------------------

void CMultipleAccountTrade::Subcribe()
{
    // With no code there is nothing to name in the messages, and m_subscribed stays false.
    if (m_code.isEmpty())
        return;
    const int setcode = ConvertMarketToHost(m_market);
    if (g_endpoint)
        g_endpoint->sendMessage("Global", "PelnoraQuote",
                                EndPointMessage::payload(EndPointMessage::subscribeStock(m_code, setcode)));
    // Quotes take two steps: the quote module is told above which stock is wanted, and here the
    // page subscribes to the topic made of market prefix and code. UnSubcribe must build exactly
    // the same topic.
    if (m_pEndPoint)
        m_pEndPoint->subscribe("Global", (ConvertMarketToHost2(m_market) + m_code).toUtf8());
    m_subscribed = true;
}

void CMultipleAccountTrade::UnSubcribe()
{
    if (m_code.isEmpty())
        return;
    const int setcode = ConvertMarketToHost(m_market);
    if (g_endpoint)
        g_endpoint->sendMessage("Global", "PelnoraQuote",
                                EndPointMessage::payload(EndPointMessage::unsubscribeStock(m_code, setcode)));
    if (m_pEndPoint)
        m_pEndPoint->unsubscribe("Global", (ConvertMarketToHost2(m_market) + m_code).toUtf8());
    m_subscribed = false;
}

void CMultipleAccountTrade::sendPanelMessage()
{
    // m_uuid travels along as the sender, which lets onModuleMessage tell the page's own
    // announcement from another page's.
    const QByteArray text =
        EndPointMessage::payload(EndPointMessage::stockChanged(m_code, ConvertMarketToHost(m_market), m_uuid));
    if (m_pEndPoint)
        m_pEndPoint->sendMessage(m_messageGroup, m_groupTopic, text);
    qDebug() << "CMultipleAccountTrade-sendPanelMessage" << m_groupTopic << text;
}

void CMultipleAccountTrade::hqLink(QString code, int setcode)
{
    if (g_endpoint)
        g_endpoint->sendMessage(m_screenGroup, "Pelnora",
                                EndPointMessage::payload(EndPointMessage::nowStock(code, setcode)));
}

void CMultipleAccountTrade::onModuleMessage(QString topic, QByteArray payload)
{
    // Recognised by its topic alone, so the payload is not parsed and may be anything.
    if (topic == QLatin1String("AccountChanged")) {
        RefreshFormInfo();
        return;
    }
    bool ok = false;
    const QJsonObject message = EndPointMessage::parse(payload, &ok);
    if (!ok)
        return;
    const QString cmd = message.value(QStringLiteral("cmd")).toString();
    if (cmd == QLatin1String("StockChanged")) {
        qDebug() << "CMultipleAccountTrade-onModuleMessage-StockChanged: " << payload;
        // A full page does not follow the group, and a compact one listens only to its own group's
        // topic.
        if (!m_compact || topic.toUtf8() != m_groupTopic)
            return;
        const QJsonObject stock = message.value(QStringLiteral("stock")).toObject();
        const bool own = stock.value(QStringLiteral("sender")).toString() == m_uuid;
        const QString market = ConvertMarketFromHost(stock.value(QStringLiteral("setcode")).toInt(0));
        const QString code = stock.value(QStringLiteral("code")).toString();
        // The same code in another market needs a direct request, because the edit's text would
        // not change and stockCodeEvent would see nothing new. A different code only goes into the
        // edit. When the code and market are already shown, neither applies and preset and flags
        // stay untouched.
        const bool reload = code == m_code && m_market != market;
        const bool load = !reload && code != ui->lineEdit_stockcode->text() && code != m_lastCodeText;
        if (reload || load) {
            // The preset and the flags belong to the request this message starts.
            m_announceStock = m_focusPrice = own;
            m_msgMarket.set(code, market);
        }
        if (reload)
            OnReqStockInfo();
        else
            ui->lineEdit_stockcode->setText(code);
    } else if (cmd == QLatin1String("QuoteChanged")) {
        // Quotes of another code are dropped, for instance late ones of the stock shown before.
        if (message.value(QStringLiteral("code")).toString() == m_code)
            emit signal_setPkData(message);
    }
}

// ---- Page state and element information ---------------------------------

void CMultipleAccountTrade::RefreshFormInfo()
{
    // A prompt runs its own event loop in which the page can be deleted, so self is tested again
    // before each further step.
    QPointer<CMultipleAccountTrade> self(this);
    OnReqAccountInfo();   // a refused send shows a prompt
    if (self)
        OnReqHoldCount();
    if (self && m_curSearchTab != 0)
        OnclickSwitchSearch(m_curSearchTab);
}

void CMultipleAccountTrade::ClearFormInfo()
{
    ui->lineEdit_stockcode->clear();
    m_code.clear();
    // An answer still on its way is no longer awaited and cannot fill the cleared form again.
    m_stockRequest.forget();
    ui->stockname->clear();
    ui->label_submkt->clear();
    ui->comboBox_type->clear();
    ui->comboBox_type->addItem(tr("市价委托"));
    ui->label_downprice_v->setText(QStringLiteral("-"));
    ui->label_upprice_v->setText(QStringLiteral("-"));
    // Comes after the order types are replaced, because that fires ChangeBuyWay, which may write
    // m_lastPrice back into the box.
    ui->doubleSpinBox_price->setValue(0);
    ui->can_use->setText(QStringLiteral("--"));
    ui->spinBox_vol->setValue(0);
    delete m_pToolTip;
    m_pToolTip = nullptr;
}

QString CMultipleAccountTrade::GetElementInfo()
{
    // Saves the side as a module name together with the code. SetElementInfo reads back only the
    // code, not the side.
    const QJsonObject info{{QStringLiteral("module"), m_side != 0 ? QStringLiteral("md_sdmc") : QStringLiteral("md_sdmr")},
                           {QStringLiteral("stkcode"), m_code}};
    return QString::fromLocal8Bit(QJsonDocument(info).toJson(QJsonDocument::Compact));
}

void CMultipleAccountTrade::SetElementInfo(QString info)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(info.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return;
    const QJsonObject o = doc.object();
    // A message from this source has other fields, so the whole text goes to SetStockInfo, which
    // parses it again.
    if (o.value(QStringLiteral("source")).toString() == QLatin1String("fastEntrust")) {
        SetStockInfo(info);
        return;
    }
    const QString code = o.value(QStringLiteral("stkcode")).toString();
    if (code.size() == 6)
        ui->lineEdit_stockcode->setText(code);
}

void CMultipleAccountTrade::SetStockInfo(QString json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return;
    const QJsonObject o = doc.object();
    const QString code = o.value(QStringLiteral("code")).toString();
    ui->lineEdit_stockcode->setText(code);
    ui->stockname->setText(o.value(QStringLiteral("name")).toString());
    ui->doubleSpinBox_price->setValue(o.value(QStringLiteral("price")).toString().toDouble());
    // The code is read back from the edit, whose limit of six characters may have shortened it;
    // the preset has to match the text that will be requested.
    m_msgMarket.set(ui->lineEdit_stockcode->text(), ConvertMarketFromHost(o.value(QStringLiteral("setcode")).toInt(0)));
}

void CMultipleAccountTrade::SetStockCode(QString code)
{
    ui->lineEdit_stockcode->setText(code);
}

void CMultipleAccountTrade::ChangeSession(NuqTrade::ILoginSession* session)
{
    m_pSession = session;
    // An answer to a request of the previous session must not fill the form for the new one.
    m_stockRequest.forget();
}
