/*
 * Shows the quote of one stock: price labels above a list of ask and bid levels. GetStockFromWt
 * picks the stock and starts either polling, when m_quoteSource is 2, or a push subscription. Both
 * feeds are turned into one string map and end in SetHqData2, as does slot_newHq, while
 * UpdateListWidget and SetHqData fill the same labels and rows from a JSON quote and a binary
 * record. Clicks on rows and labels go out as signals, and so does the price of the locked row,
 * which SetHqData2 sends again after each fill.
 */
#include "Hqpk.h"
#include "ui_Hqpk.h"

#include "EndPointMessage.h"
#include "Func.h"
#include "ItemWidget.h"
#include "ModuleEntry.h"
#include "QuoteRules.h"
#include "StyledDelegate.h"

#include <CSkin.h>
#include <EndPoint.h>

#include <QDebug>
#include <QEvent>
#include <QJsonArray>
#include <QListWidgetItem>
#include <QTimer>

namespace {

constexpr int kPollIntervalMs = 3000;
// Also the bound that keeps SetHqData inside the record's price and volume arrays, so it must not
// exceed their length.
constexpr int kMaxLevels = 10;
constexpr int kMapLevels = 5;

const QColor& colorOf(QuoteRules::Style style)
{
    return ItemWidget::colors().of(style);
}

// Market prefix and code are joined without a separator. Subscribing and unsubscribing both build
// the topic here, so the two match exactly.
QByteArray quoteTopic(const QString& code, const QString& market)
{
    return (ConvertMarketToHost2(market) + code).toUtf8();
}

// Builds the key of one cell in the quote map: bid level 1 with price true gives "buy_price1", ask
// level 3 with price false gives "sale_amount3".
QString levelKey(const QuoteRules::Level& level, bool price)
{
    const char* side = level.bid ? (price ? "buy_price" : "buy_amount") : (price ? "sale_price" : "sale_amount");
    return QLatin1String(side) + QString::number(level.level);
}

} // namespace

Hqpk::Hqpk(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , form(new Ui::Hqpk)
    , m_pollTimer(new QTimer(this))
{
    form->setupUi(this);
    form->listWidget->setItemDelegate(new StyledDelegate(form->listWidget));
    // These labels show text taken from quotes. Plain text keeps Qt from detecting and rendering
    // markup in it.
    for (QLabel* label : {form->ph_qtyShowLbl, form->ph_amtShowLbl, form->maxriserateShowLbl})
        label->setTextFormat(Qt::PlainText);
    // Must be set before the list height and InitWidget, which derive the rows from it: 5 levels
    // make 10 rows. ChangeD can alter it later.
    m_levelCount = 5;
    m_priceDecimals = 2;
    GetColor();
    form->listWidget->setFixedHeight(QuoteRules::listHeight(m_levelCount));
    InitWidget();
    m_pollTimer->setObjectName(QStringLiteral("quotePollTimer"));
    m_pollTimer->setInterval(kPollIntervalMs);
    m_pollTimer->setTimerType(Qt::CoarseTimer);
    InitConnect();
    // The clicks on these labels are picked up in eventFilter.
    for (QLabel* label : {form->last_price, form->yesterday_price, form->today_price})
        label->installEventFilter(this);
    // Without a trade object or settings, m_quoteSource keeps its initial value.
    if (m_pTrade) {
        if (const TradeSettings* settings = m_pTrade->GetTradeSettings())
            m_quoteSource = settings->quoteSource;
    }
}

Hqpk::~Hqpk()
{
    // The host's quote service would go on pushing a stock nobody shows.
    if (m_quoteSource != 2)
        dropSubscription();
    delete form;
}

int Hqpk::GetD() const
{
    return m_levelCount;
}

// Copies the skin's colors into the set that ItemWidget shares. The fill methods call it first, so
// a changed skin takes effect with the next quote.
void Hqpk::GetColor()
{
    PelnoraSkin::CSkin* skin = PelnoraSkin::CSkin::Instance();
    ItemWidget::Colors& colors = ItemWidget::colors();
    colors.level = skin->GetColor(QStringLiteral("LEVEL"));
    colors.up = skin->GetColor(QStringLiteral("UP"));
    colors.down = skin->GetColor(QStringLiteral("DOWN"));
}

// Returns null for a row outside the list, which callers use to skip levels that are not shown.
// Don't keep the pointer: InitWidget replaces the row widgets.
ItemWidget* Hqpk::rowWidget(int row) const
{
    QListWidgetItem* item = form->listWidget->item(row);
    return item ? qobject_cast<ItemWidget*>(form->listWidget->itemWidget(item)) : nullptr;
}

int Hqpk::rowCount() const
{
    return form->listWidget->count();
}

// Serves as both setup and reset: it hides the optional labels and replaces the rows with fresh
// ones, two per level. slot_newHq only ever shows those labels, so this is where they disappear
// again when the stock changes.
void Hqpk::InitWidget()
{
    for (QLabel* label : {form->ph_qtyLbl, form->ph_qtyShowLbl, form->ph_amtLbl, form->ph_amtShowLbl})
        label->hide();
    form->listWidget->clear();
    form->maxriserateLbl->hide();
    form->maxriserateShowLbl->hide();
    for (int row = 0; row < 2 * m_levelCount; ++row) {
        const QuoteRules::Level level = QuoteRules::levelOfRow(row, m_levelCount);
        auto* widget = new ItemWidget(level.level, level.bid);
        if (!level.bid)
            widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        // Constructing the item with the list as parent inserts it, which has to happen before
        // setItemWidget. The list then owns both item and widget, and clear() disposes of them.
        auto* item = new QListWidgetItem(form->listWidget);
        item->setSizeHint(QSize(0, 20));
        form->listWidget->setItemWidget(item, widget);
    }
}

void Hqpk::InitConnect()
{
    connect(form->listWidget, &QListWidget::clicked, this, &Hqpk::OnclickedListWidget);
    // Qt reports the first click of a double-click through clicked as well, so OnclickedListWidget
    // runs before this slot.
    connect(form->listWidget, &QListWidget::doubleClicked, this, &Hqpk::OnDoubleclickedListWidget);
    if (g_endpoint)
        connect(g_endpoint, &LocalCommunication::EndPoint::messageReceived, this, &Hqpk::onModuleMessage);
    connect(m_pEndPoint, &LocalCommunication::EndPoint::messageReceived, this, &Hqpk::onModuleMessage);
    connect(m_pollTimer, &QTimer::timeout, this, &Hqpk::pollQuote);
}

// Switches the panel to another stock; the code "0" means no stock and leaves the panel empty.
void Hqpk::GetStockFromWt(QString code, QString market)
{
    if (code == QLatin1String("0")) {
        UnSubcribe();
        m_stockCode.clear();
        m_market.clear();
        return;
    }
    // A repeat of the current stock neither clears the rows nor subscribes again.
    if (code == m_stockCode && market == m_market)
        return;
    // The old stock has to go first: UnSubcribe forgets the awaited request and clears the rows,
    // which would hit the new stock if it ran after the request below.
    if (!m_market.isEmpty() || !m_stockCode.isEmpty() || !m_subscribedCode.isEmpty())
        UnSubcribe();
    m_stockCode = code;
    m_market = market;
    if (m_quoteSource == 2) {
        // Asks at once, as the timer first fires after a full interval of 3 seconds.
        ReqJZJYHq(code, market);
        m_pollTimer->start();
    } else {
        Subcribe(code, market);
    }
}

// Two steps are needed: the quote service is asked to push the stock, and this panel's own
// endpoint subscribes to the topic it is pushed on.
void Hqpk::Subcribe(const QString& code, const QString& market)
{
    if (code.isEmpty())
        return;
    if (g_endpoint) {
        g_endpoint->sendMessage("Global", "PelnoraQuote",
                                EndPointMessage::payload(EndPointMessage::subscribeStock(code, ConvertMarketToHost(market))));
    }
    m_pEndPoint->subscribe("Global", quoteTopic(code, market));
    // Remembered apart from m_stockCode, which a StockChanged message can overwrite, so that
    // dropSubscription cancels exactly what was subscribed here.
    m_subscribedCode = code;
    m_subscribedMarket = market;
}

void Hqpk::UnSubcribe()
{
    if (m_quoteSource == 2) {
        m_pollTimer->stop();
        // Stopping the timer is not enough: GetStockFromWt starts it again for the next stock, and
        // a late answer for the old one would then pass the timer check in RespJZJYHq.
        m_quoteRequest.forget();
        ClearHqContent();
        return;
    }
    if (m_subscribedCode.isEmpty())
        return;
    dropSubscription();
    ClearHqContent();
}

// Cancels both halves of Subcribe without touching the display, so the destructor can use it too.
// Emptying the remembered code makes a second call do nothing.
void Hqpk::dropSubscription()
{
    if (m_subscribedCode.isEmpty())
        return;
    if (g_endpoint) {
        g_endpoint->sendMessage("Global", "PelnoraQuote",
                                EndPointMessage::payload(EndPointMessage::unsubscribeStock(
                                    m_subscribedCode, ConvertMarketToHost(m_subscribedMarket))));
    }
    m_pEndPoint->unsubscribe("Global", quoteTopic(m_subscribedCode, m_subscribedMarket));
    m_subscribedCode.clear();
    m_subscribedMarket.clear();
}

void Hqpk::ClearHqContent()
{
    for (QLabel* label : {form->last_price, form->yesterday_price, form->increase, form->today_price})
        label->setText(QStringLiteral("-"));
    ClearFormInfo();
}

void Hqpk::ClearFormInfo()
{
    InitWidget();
}

// Rebuilds the list for the new depth. The rows stay without values until the next quote fills
// them.
void Hqpk::ChangeD(int levels)
{
    // Quotes carry at most ten levels a side.
    m_levelCount = qBound(0, levels, kMaxLevels);
    form->listWidget->setFixedHeight(QuoteRules::listHeight(m_levelCount));
    InitWidget();
}

void Hqpk::pollQuote()
{
    ReqJZJYHq(m_stockCode, m_market);
}

void Hqpk::ReqJZJYHq(const QString& code, const QString& market)
{
    // Without a session this round is skipped, but the timer keeps running and a later round tries
    // again.
    if (!m_pTrade || !m_pSession)
        return;
    NuqTrade::IRequest* request = m_pSession->CreateRequest("400400", 1);
    if (!request)
        return;
    request->SetField("exchange_type", market.toUtf8().constData(), 0);
    request->SetField("stock_code", code.toUtf8().constData(), 0);
    // The unique connection keeps one answer from being handled twice should the same request
    // object be handed out again.
    connect(request, &NuqTrade::IRequest::OnResponse, this, &Hqpk::RespJZJYHq, Qt::UniqueConnection);
    const int id = m_pTrade->SendRequest(request);
    // The id is known only after sending. Each poll replaces the awaited id, so an answer slower
    // than the next poll is dropped.
    m_quoteRequest.sent(id);
    qInfo().noquote() << "Hqpk-ReqJZJYHq :" << request->GetField("funcid", "400400") << id;
}

void Hqpk::RespJZJYHq(const NuqTrade::IResponse* response)
{
    if (!response)
        return;
    qDebug().noquote() << "Hqpk::RespJZJYHq" << response->GetTraceCode() << response->GetRequestId()
                       << QString::fromLocal8Bit(response->GetTraceText().c_str());
    // Only the answer to the latest request is for the stock shown now.
    if (!m_quoteRequest.take(response->GetRequestId()))
        return;
    // A failed answer leaves the last quote on display.
    if (!m_pollTimer->isActive() || !response->IsSuccess())
        return;
    // Reads one field as text, with a null field becoming an empty string, so the conversion rules
    // need not know the response type.
    const auto value = [response](int row, const char* field) {
        const char* text = response->GetValue(row, field, 0);
        return text ? QString::fromLocal8Bit(text) : QString();
    };
    SetHqData2(QuoteRules::fromCounterRows(response->GetRowCount(), value));
}

void Hqpk::RespSubcribe(const QJsonObject& quote)
{
    SetHqData2(QuoteRules::fromPush(quote));
}

// Fills labels and rows from the common quote map. A missing key reads as an empty string and so
// counts as 0 in the prices.
void Hqpk::SetHqData2(const QMap<QString, QString>& quote)
{
    GetColor();
    const double close = quote.value(QStringLiteral("close_price")).toDouble();
    for (int row = 0; row < rowCount(); ++row) {
        ItemWidget* widget = rowWidget(row);
        const QuoteRules::Level level = QuoteRules::levelOfRow(row, m_levelCount);
        // Quote maps carry five levels a side; deeper rows stay empty.
        const bool carried = level.level <= kMapLevels;
        const double price = carried ? quote.value(levelKey(level, true)).toDouble() : 0.0;
        widget->SetValue(QuoteRules::priceText(price, m_priceDecimals),
                         carried ? quote.value(levelKey(level, false)) : QString());
        widget->SetLabelStyle(QuoteRules::levelStyle(price, close));
    }
    const double last = quote.value(QStringLiteral("last_price")).toDouble();
    const double open = quote.value(QStringLiteral("open_price")).toDouble();
    const double change = quote.value(QStringLiteral("zf")).toDouble();
    form->last_price->setText(QuoteRules::priceText(last, m_priceDecimals));
    form->today_price->setText(QuoteRules::priceText(open, m_priceDecimals));
    form->yesterday_price->setText(QuoteRules::priceText(close, m_priceDecimals));
    form->increase->setText(QuoteRules::priceText(change, m_priceDecimals) + QLatin1Char('%'));
    const QColor changeColor = colorOf(QuoteRules::compareStyle(change, 0.0));
    form->increase->setTextColor(changeColor);
    form->last_price->setTextColor(changeColor);
    form->today_price->setTextColor(colorOf(QuoteRules::compareStyle(open, close)));
    // Has to come last, because the locked price is read back from the row widgets just filled.
    sendPriceTowt();
}

void Hqpk::slot_newHq(const QMap<QString, QString>& quote)
{
    if (quote.value(QStringLiteral("ph")) == QLatin1String("Y")) {
        for (QLabel* label : {form->ph_amtLbl, form->ph_amtShowLbl, form->ph_qtyLbl, form->ph_qtyShowLbl})
            label->show();
        form->ph_qtyShowLbl->setText(quote.value(QStringLiteral("ph_qty")));
        form->ph_amtShowLbl->setText(quote.value(QStringLiteral("ph_amt")));
    }
    const QString type = quote.value(QStringLiteral("stk_type"));
    const QString band = quote.value(QStringLiteral("maxriserate"));
    // Both conditions must hold; a band of "20" is then shown as "20%".
    if ((type == QLatin1String("E") || type == QLatin1String("L")) && band == QLatin1String("20")) {
        form->maxriserateLbl->show();
        form->maxriserateShowLbl->show();
        form->maxriserateShowLbl->setText(band + QLatin1Char('%'));
    }
    // The stock information gives level volumes in shares; rows show lots.
    SetHqData2(QuoteRules::volumesInLots(quote));
}

// The texts are shown as they arrive, without applying m_priceDecimals; numbers are parsed only to
// choose colors.
void Hqpk::UpdateListWidget(QJsonObject quote)
{
    const auto text = [&quote](const char* key) { return quote.value(QLatin1String(key)).toString(); };
    const QString now = text("now");
    const QString close = text("close");
    const QString open = text("open");
    form->last_price->setText(now);
    form->yesterday_price->setText(close);
    form->increase->setText(text("zaf"));
    form->today_price->setText(open);
    GetColor();
    const QColor changeColor = colorOf(QuoteRules::compareStyle(now.toDouble(), close.toDouble()));
    form->increase->setTextColor(changeColor);
    form->last_price->setTextColor(changeColor);
    form->today_price->setTextColor(colorOf(QuoteRules::compareStyle(open.toDouble(), close.toDouble())));
    const QJsonArray buyPrice = quote.value(QStringLiteral("buy_price")).toArray();
    const QJsonArray buyVol = quote.value(QStringLiteral("buy_vol")).toArray();
    const QJsonArray sellPrice = quote.value(QStringLiteral("sell_price")).toArray();
    const QJsonArray sellVol = quote.value(QStringLiteral("sell_vol")).toArray();
    for (int row = 0; row < rowCount(); ++row) {
        const QuoteRules::Level level = QuoteRules::levelOfRow(row, m_levelCount);
        const int index = level.level - 1;
        // Levels count from 1 and the arrays from 0. QJsonArray::at yields an undefined value past
        // the end, so a level the quote lacks becomes empty text.
        const QString price = (level.bid ? buyPrice : sellPrice).at(index).toString();
        const QString volume = (level.bid ? buyVol : sellVol).at(index).toString();
        ItemWidget* widget = rowWidget(row);
        widget->SetValue(price, volume);
        widget->SetLabelStyle(QuoteRules::levelStyle(price.toDouble(), close.toDouble()));
    }
}

void Hqpk::SetHqData(int decimals, NuqTrade::hq_stockData data)
{
    GetColor();
    // Kept for the later quotes that arrive as maps and go through SetHqData2.
    m_priceDecimals = decimals;
    form->last_price->setText(QuoteRules::recordPriceText(data.lastPrice, decimals));
    form->today_price->setText(QuoteRules::recordPriceText(data.openPrice, decimals));
    form->yesterday_price->setText(QuoteRules::recordPriceText(data.preClose, decimals));
    // Without a previous close the percentage would divide by zero.
    if (data.preClose == 0) {
        form->increase->setText(QStringLiteral("0.00%"));
    } else {
        // Record prices are in ten-thousandths: lastPrice 110000 and preClose 100000 become 11 and
        // 10, a change of (11 - 10) * 100 / 10 = 10 percent.
        const double last = data.lastPrice / 10000.0;
        const double close = data.preClose / 10000.0;
        const double change = (last - close) * 100.0 / close;
        form->increase->setText(QuoteRules::priceText(change, decimals) + QLatin1Char('%'));
        const QColor changeColor = colorOf(change > 0 ? QuoteRules::Rising : QuoteRules::Falling);
        form->increase->setTextColor(changeColor);
        form->last_price->setTextColor(changeColor);
    }
    form->today_price->setTextColor(
        colorOf(data.openPrice > data.lastPrice ? QuoteRules::Rising : QuoteRules::Falling));
    for (int row = 0; row < rowCount(); ++row) {
        const QuoteRules::Level level = QuoteRules::levelOfRow(row, m_levelCount);
        ItemWidget* widget = rowWidget(row);
        // The record holds ten levels a side.
        if (level.level > kMaxLevels) {
            widget->SetValue(QString(), QString());
            widget->SetLabelStyle(QuoteRules::Unchanged);
            continue;
        }
        const int index = level.level - 1;
        const int32_t price = level.bid ? data.bidPrice[index] : data.askPrice[index];
        const int64_t volume = level.bid ? data.bidVolume[index] : data.askVolume[index];
        widget->SetValue(QuoteRules::recordPriceText(price, decimals), QuoteRules::sharesToLots(volume));
        // Both values are in the record's integer unit, so they compare exactly without
        // conversion.
        widget->SetLabelStyle(QuoteRules::levelStyle(int64_t(price), int64_t(data.preClose)));
    }
}

// The row is numbered as in the order form's list and mapped to this panel's order. All rows are
// reset first, so at most one stays highlighted.
void Hqpk::ChangeLockPriceLabelColor(int row)
{
    for (int i = 0; i < rowCount(); ++i)
        rowWidget(i)->SetLabellColor(false);
    if (ItemWidget* locked = rowWidget(QuoteRules::panelRowOfFormRow(row, m_levelCount)))
        locked->SetLabellColor(true);
}

// The row is stored, so later quotes keep sending its price; the current price goes out right
// away.
void Hqpk::keepNowLockPrice(int row)
{
    m_lockRow = row;
    sendPriceTowt();
}

void Hqpk::sendPriceTowt()
{
    // Done before the checks, so the highlight is brought up to date even with no stock or no
    // locked row. The rows may have been rebuilt since the last call.
    ChangeLockPriceLabelColor(m_lockRow);
    // A row of -1 means that no level is locked.
    if (m_stockCode.isEmpty() || m_lockRow == -1)
        return;
    // A level the panel does not show has no price to follow.
    if (ItemWidget* locked = rowWidget(QuoteRules::panelRowOfFormRow(m_lockRow, m_levelCount)))
        emit signal_sendLockPrice(locked->GetPrice().toDouble());
}

// Receives the messages of both endpoints, so it sorts them by "cmd" and ignores the rest.
void Hqpk::onModuleMessage(QByteArray topic, QByteArray payload)
{
    Q_UNUSED(topic)
    bool ok = false;
    const QJsonObject message = EndPointMessage::parse(payload, &ok);
    if (!ok)
        return;
    const QString cmd = message.value(QStringLiteral("cmd")).toString();
    if (cmd == QLatin1String("QuoteChanged")) {
        // Drops pushes for another stock, such as one still on its way when the panel switched.
        if (!m_stockCode.isEmpty() && message.value(QStringLiteral("code")).toString() == m_stockCode)
            RespSubcribe(message);
    } else if (cmd == QLatin1String("StockChanged")) {
        m_stockCode = message.value(QStringLiteral("code")).toString();
    }
}

// Sends the clicked price with the volume summed over the rows cumulativeRows gives for it:
// volumes of 10, 20 and 5 go out as "35". A row showing "-" has no price to send.
void Hqpk::OnclickedListWidget(const QModelIndex& index)
{
    ItemWidget* widget = rowWidget(index.row());
    if (!widget || widget->GetPrice() == QLatin1String("-"))
        return;
    const QuoteRules::RowRange range = QuoteRules::cumulativeRows(index.row(), m_levelCount);
    QStringList volumes;
    for (int row = range.first; row <= range.last; ++row)
        volumes << rowWidget(row)->GetVol();
    emit signal_onclickedListWidget(widget->GetPrice(), QString::number(QuoteRules::sumVolumes(volumes)));
}

void Hqpk::OnDoubleclickedListWidget(const QModelIndex& index)
{
    ItemWidget* widget = rowWidget(index.row());
    if (!widget || widget->GetPrice() == QLatin1String("-"))
        return;
    // Unlike a single click, this passes the volume of the clicked level alone.
    emit signal_onDoubleclickedListWidget(widget->GetPrice(), widget->GetVol());
}

bool Hqpk::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (QLabel* label : {form->last_price, form->yesterday_price, form->today_price}) {
            if (object == label)
                emit signal_onclickedPrice(label->text());
        }
    }
    // The base class returns false, so the label still receives the event.
    return QObject::eventFilter(object, event);
}
