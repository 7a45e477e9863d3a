#pragma once
#include "NuqTrade.h"
#include "SimCall.h"

// A request of the simulated counter. Every SetField is kept in order; a
// field set twice reads its last value. Its id is given when it is made and
// reads as the field "synid" from then on; SendRequest returns it and its
// answer carries it.
class SimRequest : public NuqTrade::IRequest
{
    Q_OBJECT
public:
    SimRequest(const QByteArray& funcid, const QByteArray& custid, quint64 id, QObject* parent);
    ~SimRequest() override;

    void SetField(const char* name, const char* value, int flag = 0) override;
    const char* GetField(const char* name, const char* defaultValue) override;

    SimCall call() const;
    quint64 id() const { return m_id; }
    bool markSent();   // false when it was sent before

    static int live();

private:
    SimCall m_call;
    quint64 m_id;
    QByteArray m_synid;
    bool m_sent = false;
};
