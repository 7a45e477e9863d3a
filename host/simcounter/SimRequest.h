#pragma once
#include "NuqTrade.h"
#include "SimCall.h"

// A request of the simulated counter. Every SetField is kept in order; a
// field set twice reads its last value.
class SimRequest : public NuqTrade::IRequest
{
    Q_OBJECT
public:
    SimRequest(const QByteArray& funcid, const QByteArray& custid, QObject* parent);
    ~SimRequest() override;

    void SetField(const char* name, const char* value, int flag = 0) override;
    const char* GetField(const char* name, const char* defaultValue) override;

    SimCall call() const;
    bool markSent();   // false when it was sent before

    static int live();

private:
    SimCall m_call;
    bool m_sent = false;
};
