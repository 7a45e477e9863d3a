/*
 * Keeps one entry per subscribed stock and sends its quote at the first subscription and then on
 * each timer tick. handle counts subscribers and starts or stops the timer with the table;
 * publishAll moves each stock and sends what quote builds. quote asks counterQuote first and falls
 * back to the entry's own wandering prices when that comes back empty, so both must build the same
 * set of keys.
 */
#include "QuoteService.h"

#include <EndPoint.h>
#include <SimCounter.h>
#include <SimSecurity.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QtMath>

#include <algorithm>

namespace {

QString price(double value)
{
    return QString::number(value, 'f', 2);
}

// Keeps computed prices on whole cents: 10.07 * 1.1 = 11.077 becomes 11.08.
double roundCent(double value)
{
    return qRound(value * 100.0) / 100.0;
}

} // namespace

QuoteService::QuoteService(LocalCommunication::EndPoint* endPoint, QObject* parent)
    : QObject(parent), m_endPoint(endPoint), m_timer(new QTimer(this)), m_random(20261227)
{
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &QuoteService::publishAll);
}

QByteArray QuoteService::quoteTopic(int setcode, const QString& code)
{
    return (setcode == 0 ? QByteArray("SZ") : QByteArray("SH")) + code.toUtf8();
}

QString QuoteService::key(int setcode, const QString& code)
{
    return QString::number(setcode) + QLatin1Char(':') + code;
}

void QuoteService::handle(const QJsonObject& message)
{
    const QString cmd = message.value(QStringLiteral("cmd")).toString();
    const QString code = message.value(QStringLiteral("code")).toString();
    const int setcode = message.value(QStringLiteral("setcode")).toInt(1);
    // Codes become topic names: six digits only.
    if (code.size() != 6 || !std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); }))
        return;
    const QString id = key(setcode, code);
    if (cmd == QLatin1String("SubcribeStock")) {
        Stock& stock = m_stocks[id];
        // The lookup above has inserted an empty entry for a new id, so a count of 0 marks the
        // first subscriber, who gets starting prices and an immediate quote. Later ones only raise
        // the count and wait for the next tick.
        if (stock.subscribers++ == 0) {
            stock.setcode = setcode;
            stock.code = code;
            // The remainder is 0 to 4499, so the starting close lies between 5.00 and 49.99.
            stock.close = 5.0 + (qHash(code) % 4500) / 100.0;
            stock.open = stock.now = stock.high = stock.low = stock.close;
            m_endPoint->sendMessage("Global", quoteTopic(setcode, code), QJsonDocument(quote(stock)).toJson());
        }
        if (!m_timer->isActive())
            m_timer->start();
    } else if (cmd == QLatin1String("UnSubcribeStock")) {
        // Each unsubscribe takes back one subscribe; the entry goes with the last one, and an
        // unknown id changes nothing. Subscribing again afterwards starts from the close, not from
        // the last price.
        auto it = m_stocks.find(id);
        if (it != m_stocks.end() && --it->subscribers <= 0)
            m_stocks.erase(it);
        if (m_stocks.isEmpty())
            m_timer->stop();
    }
}

void QuoteService::publishAll()
{
    for (Stock& stock : m_stocks) {
        move(stock);
        m_endPoint->sendMessage("Global", quoteTopic(stock.setcode, stock.code),
                                QJsonDocument(quote(stock)).toJson());
    }
}

void QuoteService::move(Stock& stock)
{
    // bounded(7) yields 0 to 6, so a step is -3 to +3 cents. With a close of 10.00 the price stays
    // within 9.00 to 11.00: 10.99 plus 0.03 is cut to 11.00.
    const double step = (m_random.bounded(7) - 3) * 0.01;
    const double upper = roundCent(stock.close * 1.1);
    const double lower = roundCent(stock.close * 0.9);
    stock.now = qBound(lower, roundCent(stock.now + step), upper);
    stock.high = qMax(stock.high, stock.now);
    stock.low = qMin(stock.low, stock.now);
}

QJsonObject QuoteService::counterQuote(const Stock& stock) const
{
    SimSecurity s;
    // Setcode 0 is the counter's market "2" and any other setcode is "1", the same split
    // quoteTopic makes between SZ and SH.
    const QByteArray market = stock.setcode == 0 ? QByteArray("2") : QByteArray("1");
    if (!m_counter || !m_counter->security(market, stock.code.toLatin1(), &s))
        return QJsonObject();
    const auto text = [&s](double value) { return QString::fromLatin1(s.text(value)); };
    QJsonArray buyPrice, buyVol, sellPrice, sellVol;
    for (int level = 1; level <= 5; ++level) {
        buyPrice.append(text(s.bidPrice(level)));
        sellPrice.append(text(s.askPrice(level)));
        buyVol.append(QString::number(s.levelVolume(level, false) / 100));
        sellVol.append(QString::number(s.levelVolume(level, true) / 100));
    }
    const double change = s.preClose > 0 ? (s.last - s.preClose) * 100.0 / s.preClose : 0.0;
    return QJsonObject{
        {"cmd", "QuoteChanged"},
        {"code", stock.code},
        {"now", text(s.last)},
        {"close", text(s.preClose)},
        {"zaf", QString::number(change, 'f', 2) + QLatin1Char('%')},
        {"open", text(s.open)},
        {"high", text(s.high)},
        {"low", text(s.low)},
        {"limit_up", text(s.upPrice())},
        {"limit_down", text(s.downPrice())},
        {"buy_price", buyPrice},
        {"buy_vol", buyVol},
        {"sell_price", sellPrice},
        {"sell_vol", sellVol},
    };
}

QJsonObject QuoteService::quote(const Stock& stock) const
{
    const QJsonObject fromCounter = counterQuote(stock);
    if (!fromCounter.isEmpty())
        return fromCounter;
    QJsonArray buyPrice, buyVol, sellPrice, sellVol;
    for (int level = 1; level <= 5; ++level) {
        // The level 1 ask equals the current price and the level 1 bid lies one cent below: at
        // 10.00 the bids run from 9.99 to 9.95 and the asks from 10.00 to 10.04.
        buyPrice.append(price(stock.now - 0.01 * level));
        sellPrice.append(price(stock.now + 0.01 * (level - 1)));
        // Volumes depend on level and price alone, so an unchanged price shows the same book. At
        // 10.00, the level 1 bid is 100 * (7 + 100 % 13) = 1600.
        buyVol.append(QString::number(100 * (level * 7 + int(stock.now * 10) % 13)));
        sellVol.append(QString::number(100 * (level * 5 + int(stock.now * 10) % 11)));
    }
    const double change = stock.close > 0 ? (stock.now - stock.close) * 100.0 / stock.close : 0.0;
    return QJsonObject{
        {"cmd", "QuoteChanged"},
        {"code", stock.code},
        {"now", price(stock.now)},
        {"close", price(stock.close)},
        {"zaf", QString::number(change, 'f', 2) + QLatin1Char('%')},
        {"open", price(stock.open)},
        {"high", price(stock.high)},
        {"low", price(stock.low)},
        {"limit_up", price(roundCent(stock.close * 1.1))},
        {"limit_down", price(roundCent(stock.close * 0.9))},
        {"buy_price", buyPrice},
        {"buy_vol", buyVol},
        {"sell_price", sellPrice},
        {"sell_vol", sellVol},
    };
}
