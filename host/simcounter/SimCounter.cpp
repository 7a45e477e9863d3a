#include "SimCounter.h"

#include <QTextCodec>

class SimCounterPrivate
{
public:
    TradeSettings settings;
};

SimCounter::SimCounter(QObject* parent) : QObject(parent), d(new SimCounterPrivate) {}
SimCounter::~SimCounter() = default;
NuqTrade::ILoginSession* SimCounter::GetLoginSession(const char*) { return nullptr; }
int SimCounter::SendRequest(NuqTrade::IRequest*) { return 0; }
QStringList SimCounter::GetAccountList() { return {}; }
const TradeSettings* SimCounter::GetTradeSettings() { return &d->settings; }
TradeSettings& SimCounter::settings() { return d->settings; }
void SimCounter::setEmptyFundAccount(const QByteArray&, bool) {}
void SimCounter::setScripted(bool) {}
void SimCounter::setFallThrough(bool) {}
void SimCounter::queueRows(const QByteArray&, const QList<Row>&) {}
void SimCounter::queueFailure(const QByteArray&, const QString&, int) {}
void SimCounter::queueTimeout(const QByteArray&) {}
void SimCounter::refuseNextSend(const QByteArray&) {}
void SimCounter::setDelay(const QByteArray&, int) {}
void SimCounter::setDelivery(const QByteArray&, Delivery) {}
QList<SimCounter::Recorded> SimCounter::requests() const { return {}; }
void SimCounter::clearRequests() {}
SimCounter::Row SimCounter::row(std::initializer_list<std::pair<const char*, QString>> fields)
{
    Row r;
    for (const auto& f : fields)
        r.append({QByteArray(f.first), encode(f.second)});
    return r;
}
QByteArray SimCounter::encode(const QString& text) { return QTextCodec::codecForLocale()->fromUnicode(text); }
void SimCounter::setFillInterval(int) {}
void SimCounter::fillStep() {}
void SimCounter::quoteStep() {}
double SimCounter::fundAvailable(const QByteArray&, const QByteArray&) const { return 0; }
qint64 SimCounter::stockAvailable(const QByteArray&, const QByteArray&) const { return 0; }
qint64 SimCounter::stockBalance(const QByteArray&, const QByteArray&) const { return 0; }
int SimCounter::pendingAnswers() const { return 0; }
QThread* SimCounter::workerThread() const { return nullptr; }
int SimCounter::liveRequests() { return 0; }
int SimCounter::liveResponses() { return 0; }
