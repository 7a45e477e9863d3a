#pragma once
// The simulated market: the securities of the sample stock lists and their
// quotes. Not locked; the world that holds it serialises access.
#include "SimSecurity.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QVector>

class SimMarket
{
public:
    SimMarket();

    // Reads the stock lists of a configuration folder (sz_stkinfo.txt, ...).
    // Missing files or unusable records are skipped.
    void load(const QString& folder);

    const QVector<SimSecurity>& securities() const { return m_securities; }
    const SimSecurity* find(const QByteArray& market, const QByteArray& code) const;
    QList<const SimSecurity*> findCode(const QByteArray& code) const;
    void step();

    // Exchange of a list file: "sz" or "sh"; classifies a record of it.
    static bool classify(const QByteArray& exchange, SimSecurity* security);

private:
    void readFile(const QString& path, const QByteArray& exchange);

    QVector<SimSecurity> m_securities;
    QRandomGenerator m_random;
};
