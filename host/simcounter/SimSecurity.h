#pragma once
// One listed security of the simulated market and its moving quote.
#include <QByteArray>
#include <QString>

struct SimSecurity
{
    QByteArray code;
    QString name;
    QByteArray market;       // counter market: "1", "2", "D", "H"
    QByteArray submkttype;   // board: "0KSH", "1KSH", "0003", "0000"
    QByteArray stktype;      // "0" share, "L" fund, "8" bond
    QByteArray moneytype;    // "0" RMB, "1" USD, "2" HKD
    double bondintr = 0;     // accrued interest per unit, bonds only
    int decimals = 2;
    int limitPercent = 10;
    bool marginable = false; // "R" flag of the stock list
    bool index300 = false;   // "300" flag of the stock list
    bool index = false;      // "I" flag of the stock list: an index, quoted but not traded
    double preClose = 0;
    double open = 0;
    double last = 0;
    double high = 0;
    double low = 0;

    bool isBond() const { return bondintr > 0; }
    bool isStar() const { return submkttype.endsWith("KSH"); }
    double tick() const;
    double round(double price) const;
    double upPrice() const;
    double downPrice() const;
    // Level 1..5 prices; 0 beyond the price limits.
    double askPrice(int level) const;
    double bidPrice(int level) const;
    qint64 levelVolume(int level, bool ask) const;
    // Smallest lot of an order: 10 bonds, 200 STAR shares on buying, else 100.
    qint64 minBuyQty() const;
    qint64 buyQtyStep() const;
    bool tradesSameDay() const;   // bonds may be sold on the day they are bought
    QByteArray text(double price) const;   // a price as the counter writes it
};
