#pragma once
// Sends one request to a counter and waits for its answer (a copy).
#include "NuqTrade.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class SimAsk
{
public:
    using Fields = QList<QPair<QByteArray, QByteArray>>;

    // The answer's copy, or null when the send was refused or nothing came.
    static std::unique_ptr<NuqTrade::IResponse> ask(NuqTrade::ITrade* trade, const char* custid,
                                                    const char* funcid, const Fields& fields);
    static QString text(const NuqTrade::IResponse* response, int row, const char* field);
    static QString error(const NuqTrade::IResponse* response);
};
