/*
 * Prices and order sizes of one simulated security, worked out on each call from its quote fields,
 * decimals and board. The limits come from preClose and the five levels from last; a level outside
 * the limits has price 0 and therefore volume 0.
 */
#include "SimSecurity.h"

#include <QCryptographicHash>
#include <cmath>

double SimSecurity::tick() const
{
    return std::pow(10.0, -decimals);
}

double SimSecurity::round(double price) const
{
    const double scale = std::pow(10.0, decimals);
    // Adding 0.5 before the floor rounds halves up: at two decimals 10.126 becomes 1013 and then
    // 10.13.
    return std::floor(price * scale + 0.5) / scale;
}

double SimSecurity::upPrice() const
{
    return round(preClose * (100 + limitPercent) / 100.0);
}

double SimSecurity::downPrice() const
{
    return round(preClose * (100 - limitPercent) / 100.0);
}

double SimSecurity::askPrice(int level) const
{
    const double p = round(last + level * tick());
    // Half a tick of slack keeps a level that sits exactly on the limit despite binary rounding.
    return p > upPrice() + tick() / 2 ? 0.0 : p;
}

double SimSecurity::bidPrice(int level) const
{
    // Bid 1 is last itself while ask 1 is a tick above: 10.00 and 10.01.
    const double p = round(last - (level - 1) * tick());
    return p < downPrice() - tick() / 2 ? 0.0 : p;
}

qint64 SimSecurity::levelVolume(int level, bool ask) const
{
    if ((ask ? askPrice(level) : bidPrice(level)) <= 0)
        return 0;
    // Repeatable volumes that change with the price.
    const QByteArray seed = code + QByteArray::number(level) + (ask ? "a" : "b")
                            + QByteArray::number(last, 'f', decimals);
    const QByteArray hash = QCryptographicHash::hash(seed, QCryptographicHash::Md5);
    // Two hash bytes give 1 to 500 lots.
    const int lots = 1 + (static_cast<unsigned char>(hash.at(0)) * 256
                          + static_cast<unsigned char>(hash.at(1))) % 500;
    return qint64(lots) * (isBond() ? 10 : 100);
}

qint64 SimSecurity::minBuyQty() const
{
    if (isBond())
        return 10;
    return isStar() ? 200 : 100;
}

qint64 SimSecurity::buyQtyStep() const
{
    if (isBond())
        return 10;
    return isStar() ? 1 : 100;
}

bool SimSecurity::tradesSameDay() const
{
    return isBond();
}

QByteArray SimSecurity::text(double price) const
{
    return QByteArray::number(price, 'f', decimals == 2 ? 3 : decimals);
}
