/*
 * Plays the counter's side of the trading interface. SendRequest records a request on the GUI
 * thread, takes its plan from the script and posts a job to the worker thread, where run makes the
 * answer and deliver emits it. The response and its request are freed on the GUI thread in
 * release, which for worker emission waits until the handlers have returned. The world is shared
 * by both threads under world.mutex and the set of unfreed responses under answersMutex, while
 * records, sessions and the log-out set have no lock and belong to the GUI thread. The worker must
 * exist before anything is posted to it, and must have ended before the private data goes away.
 */
#include "SimCounter.h"
#include "SimFunctions.h"
#include "SimRequest.h"
#include "SimResponse.h"
#include "SimScript.h"
#include "SimSession.h"
#include "SimWorld.h"

#include <chrono>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QTextCodec>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <vector>

// Q_INIT_RESOURCE declares a function of its own and may not be used inside a namespace, so this
// helper stands at global scope. Both the constructor and the static installConfig call it, since
// the latter can run before a counter exists.
static void initSimCounterResources()
{
    Q_INIT_RESOURCE(simcounter);
}

namespace {

// Each name is both the entry in the resource folder and the file name that installConfig writes.
const char* const kConfigFiles[] = {"bsflag.txt", "sz_stkinfo.txt", "sh_stkinfo.txt",
                                    "sz_stkother.txt", "sh_stkother.txt"};

const int kMaxRecords = 100000;

QString resourceFolder()
{
    return QStringLiteral(":/simcounter/config");
}

// One answer on its way: the GUI thread's loop level when the queued
// handlers were about to run tells when they have all returned.
struct Delivery
{
    // Turns null if the request is destroyed while its answer waits; release then deletes a null
    // pointer, which does nothing.
    QPointer<SimRequest> request;
    SimResponse* response = nullptr;
    // Loop levels are not negative, so -1 can't pass the level test in settle before the marker
    // has run.
    int loopLevel = -1;
};

} // namespace

class SimCounterPrivate
{
public:
    explicit SimCounterPrivate(SimCounter* owner) : q(owner) {}

    void start(int customers);
    void stop();
    void run(SimRequest* request, const SimCall& call, uint64_t id, const SimScript::Plan& plan);
    void deliver(SimRequest* request, SimResponse* response, bool onGuiThread);
    void settle(const std::shared_ptr<Delivery>& d);
    void retryDeferred();
    void release(SimRequest* request, SimResponse* response);
    SimSession* session(const QByteArray& custid) const;
    void checkFundPassword(SimCall& call);

    SimCounter* q;
    TradeSettings settings;
    SimWorld world;
    SimScript script;
    // Filled in start and kept until the counter is destroyed; logout leaves them alone, so
    // pointers handed out stay valid.
    std::vector<std::unique_ptr<SimSession>> sessions;
    QList<SimCounter::Recorded> records;
    std::atomic<quint64> nextId{0};   // ids of the requests, given when they are made
    QSet<QByteArray> loggedOut;
    QHash<QByteArray, int> zeroIds;    // function id -> requests to make with id 0
    // Atomic because setMarkup writes it on the caller's thread while the worker reads it for each
    // answer.
    std::atomic<int> markup{0};        // SimCounter::Markup

    QThread thread;
    QObject* worker = nullptr;     // lives in the worker thread
    QTimer* fillTimer = nullptr;   // child of the worker
    QTimer* retryTimer = nullptr;  // GUI thread
    QList<std::shared_ptr<Delivery>> deferred;

    mutable QMutex answersMutex;
    // Lets stop free the responses whose release has not run by the time the counter goes.
    QSet<SimResponse*> answers;    // responses not yet freed
    std::atomic<int> inFlight{0};  // requests sent and not yet freed
};

// Seeds the world in order of need: the new shares and the history take their customers from the
// book, and the history also reads the loaded market. The thread starts last, so the worker meets
// a complete world.
void SimCounterPrivate::start(int customers)
{
    QMutexLocker lock(&world.mutex);
    world.market.load(resourceFolder());
    world.book.seed(customers);
    world.bank.seed();
    QList<QByteArray> custids;
    for (const SimCustomer& c : world.book.customers())
        custids.append(c.custid);
    world.newShares.seed(custids);
    QVector<SimHistory::Customer> past;
    for (const SimCustomer& c : world.book.customers()) {
        // The first shareholder code of markets "1" and "2"; value(0) gives an empty text when the
        // customer has none there.
        past.append({c.custid, c.fundid, c.secuids.value("1").value(0).toLatin1(),
                     c.secuids.value("2").value(0).toLatin1()});
    }
    world.history.seed(past, world.market);
    for (const SimCustomer& c : world.book.customers()) {
        AccountInfo info;
        // Names are converted to the local code page, as in the answers; the ids and codes are
        // bytes already and are taken as they are.
        info.custname = c.custname.toLocal8Bit().toStdString();
        info.fundid = c.fundid.toStdString();
        info.custid = c.custid.toStdString();
        info.bankcode = c.bankcode.toStdString();
        info.custorgid = c.custorgid.toStdString();
        info.orgname = c.orgname.toLocal8Bit().toStdString();
        // The callback tells a session whether the request it makes shall have id 0, and uses up
        // one count. After two calls of zeroNextId for a function it returns true twice, then
        // false.
        sessions.emplace_back(new SimSession(info, c.secuids, q, &nextId, [this](const QByteArray& funcid) {
            int& n = zeroIds[funcid];
            return n > 0 ? (--n, true) : false;
        }));
    }
    lock.unlock();

    worker = new QObject;
    // The worker has no parent because Qt does not move an object with a parent to another thread.
    worker->moveToThread(&thread);
    QObject* w = worker;
    // Without a context object the lambda runs in the thread that emits finished, the worker's
    // own, so the worker and its child fillTimer are deleted in the thread they live in.
    QObject::connect(&thread, &QThread::finished, [w]() { delete w; });
    thread.setObjectName(QStringLiteral("simcounter"));
    thread.start();

    retryTimer = new QTimer(q);
    retryTimer->setSingleShot(true);
    retryTimer->setInterval(50);
    QObject::connect(retryTimer, &QTimer::timeout, q, [this]() { retryDeferred(); });
}

void SimCounterPrivate::stop()
{
    // The wait is cut into slices of 20 ms, with queued calls dispatched in between. One long wait
    // would dead-lock with a worker that is itself waiting for a blocking handler on this thread.
    thread.quit();
    // An answer emitted to a blocking connection waits for the GUI thread.
    while (!thread.wait(20))
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    // The thread has ended, so no new response can come. Releases still queued for the counter are
    // discarded by ~QObject and don't touch the responses freed here; unfinished requests are
    // children of the counter and go with it.
    QMutexLocker lock(&answersMutex);
    qDeleteAll(answers);
    answers.clear();
}

// Finds logged-out customers too, so that the setters work on them; GetLoginSession and
// GetAccountList check loggedOut themselves. Null for an unknown customer.
SimSession* SimCounterPrivate::session(const QByteArray& custid) const
{
    for (const auto& s : sessions) {
        if (QByteArray::fromStdString(s->GetAccountInfo()->custid) == custid)
            return s.get();
    }
    return nullptr;
}

// GUI thread, where the encoder is used: decodes the transfer's fund
// password, compares it with the customer's and forgets it.
void SimCounterPrivate::checkFundPassword(SimCall& call)
{
    // Copied under the lock so that the comparison runs without holding up the worker.
    QByteArray expected;
    {
        QMutexLocker lock(&world.mutex);
        if (const SimCustomer* c = world.book.customer(call.custid))
            expected = c->fundpwd;
    }
    for (SimField& f : call.fields) {
        if (f.first != "fundpwd")
            continue;
        call.fundpwdMatches = SimBank::passwordMatches(f.second, expected);
        f.second.fill('\0');
        f.second.clear();
    }
    // fill detaches from the shared data first, so the password stored in the book stays as it is.
    expected.fill('\0');
}

// Worker thread.
namespace {

// "12.50" and "600000" are numbers, "GC001" is not. An empty value is not one either, so
// Markup::Texts wraps it as well.
bool plainNumber(const QByteArray& value)
{
    bool ok = false;
    value.toDouble(&ok);
    return ok;
}

// The fields a page sends back in its next requests (codes, accounts,
// order numbers, cursors): with markup the page's next request would find
// nothing, and the texts behind it would not be reached.
bool sentBack(const QByteArray& name)
{
    static const char* const keys[] = {"stkcode", "market", "moneytype", "fundid", "secuid", "poststr",
                                       "ordersno", "orderid", "bsflag", "sno", "bankcode", "custid",
                                       "stock_code", "exchange_type", "stktype", "submkttype", "banktrantype"};
    for (const char* key : keys) {
        if (name == key)
            return true;
    }
    return false;
}

void addMarkup(SimAnswer& answer, SimCounter::Markup markup)
{
    if (markup == SimCounter::Markup::None)
        return;
    const bool everything = markup == SimCounter::Markup::Everything;
    for (SimRow& row : answer.rows) {
        for (SimField& field : row) {
            // Everything goes by the field's name, Texts by its value: a price "10.50" is wrapped
            // by the first and left by the second, while a stkcode is left by the first whatever
            // it holds.
            if (everything ? !sentBack(field.first) : !plainNumber(field.second))
                field.second = SimCounter::withMarkup(field.second);
        }
    }
    if (everything && !answer.errorMsg.isEmpty())
        answer.errorMsg = SimCounter::withMarkup(answer.errorMsg);
}

} // namespace

void SimCounterPrivate::run(SimRequest* request, const SimCall& call, uint64_t id,
                            const SimScript::Plan& plan)
{
    // Stays as constructed when the plan is neither queued nor stateful, which is the empty answer
    // of scripted mode.
    SimAnswer answer;
    if (plan.queued)
        answer = plan.answer;
    else if (plan.stateful)
        answer = SimFunctions::answer(world, call);
    // Applied after the answer is chosen, so queued answers get the markup too.
    addMarkup(answer, SimCounter::Markup(markup.load()));
    auto* response = new SimResponse(id, answer);
    {
        QMutexLocker lock(&answersMutex);
        // Registered before delivery, so that from here on either release or stop frees it.
        answers.insert(response);
    }
    deliver(request, response, plan.onGuiThread);
}

// Worker thread. On the GUI thread the answer is emitted and freed in one
// go. From the worker, handlers with automatic connections run later on the
// GUI thread; the answer is freed after a round trip through the GUI thread,
// and only once no handler can still be running in a nested event loop.
void SimCounterPrivate::deliver(SimRequest* request, SimResponse* response, bool onGuiThread)
{
    if (onGuiThread) {
        QMetaObject::invokeMethod(q, [this, request, response]() {
            emit request->OnResponse(response);
            release(request, response);
        }, Qt::QueuedConnection);
        return;
    }
    auto d = std::make_shared<Delivery>();
    d->request = request;
    d->response = response;
    // Posted before the emit, so it reaches the GUI thread ahead of the handlers' queued calls and
    // notes the loop level they start from.
    QMetaObject::invokeMethod(q, [d]() { d->loopLevel = QThread::currentThread()->loopLevel(); },
                              Qt::QueuedConnection);
    // Direct handlers run inside this call and blocking ones have returned when it ends; the
    // automatic ones are queued by now, between the marker above and the settle call below.
    emit request->OnResponse(response);
    QMetaObject::invokeMethod(q, [this, d]() { settle(d); }, Qt::QueuedConnection);
}

void SimCounterPrivate::settle(const std::shared_ptr<Delivery>& d)
{
    // A deeper level means a handler has opened a nested loop, such as a dialog, and is still on
    // the stack. If the marker saw level 1 and this runs at 2, the response is kept; back at level
    // 1 it can go.
    if (QThread::currentThread()->loopLevel() <= d->loopLevel) {
        release(d->request, d->response);
        return;
    }
    deferred.append(d);
    retryTimer->start();
}

void SimCounterPrivate::retryDeferred()
{
    const int level = QThread::currentThread()->loopLevel();
    // Runs backwards because takeAt shifts the entries behind i, which have been looked at
    // already.
    for (int i = deferred.size() - 1; i >= 0; --i) {
        if (level <= deferred.at(i)->loopLevel) {
            const std::shared_ptr<Delivery> d = deferred.takeAt(i);
            release(d->request, d->response);
        }
    }
    if (!deferred.isEmpty())
        retryTimer->start();
}

// GUI thread. The response leaves the set before it is deleted, so that stop can't free it a
// second time. The decrement pairs with the increment in SendRequest.
void SimCounterPrivate::release(SimRequest* request, SimResponse* response)
{
    {
        QMutexLocker lock(&answersMutex);
        answers.remove(response);
    }
    delete response;
    delete request;
    --inFlight;
}

SimCounter::SimCounter(QObject* parent) : SimCounter(3, parent)
{
}

SimCounter::SimCounter(int customers, QObject* parent) : QObject(parent), d(new SimCounterPrivate(this))
{
    // Must come before start, which loads the market from the resource folder.
    initSimCounterResources();
    // Distinct hot keys in Qt's portable key text, as a user would set them.
    TradeSettings& keys = d->settings;
    keys.keyHoldTab = "Alt+1";
    keys.keyOrdersTab = "Alt+2";
    keys.keyTradesTab = "Alt+3";
    keys.keyCancelSelected = "Alt+C";
    keys.keyCancelAll = "Alt+Q";
    keys.keyCancelBuy = "Alt+B";
    keys.keyCancelSell = "Alt+S";
    d->start(customers);
    setFillInterval(2000);
}

SimCounter::~SimCounter()
{
    // Ends the thread while the world, the script and the worker's pointer to the private data are
    // still valid; the unique_ptr frees them afterwards.
    d->stop();
}

NuqTrade::ILoginSession* SimCounter::GetLoginSession(const char* custid)
{
    if (!custid || d->loggedOut.contains(QByteArray(custid)))
        return nullptr;
    return d->session(QByteArray(custid));
}

int SimCounter::SendRequest(NuqTrade::IRequest* request)
{
    auto* req = qobject_cast<SimRequest*>(request);
    // Accepts a request made by this counter and not sent before. markSent comes last, so a
    // request turned down by the other tests is not marked as sent.
    if (!req || req->parent() != this || !req->markSent())
        return 0;
    SimCall call = req->call();
    QList<Field> recorded = call.fields;
    // A fund password never shows in the record, except to scripted tests.
    if (!d->script.scripted()) {
        // Masks the recorded copy; the call keeps the password for checkFundPassword below.
        for (Field& f : recorded) {
            if (f.first == "fundpwd" && !f.second.isEmpty())
                f.second = "******";
        }
    }
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::steady_clock::now().time_since_epoch()).count();
    d->records.append({call.funcid, recorded, now, call.custid});
    if (d->records.size() > kMaxRecords)   // a long-running host polls for ever
        d->records.removeFirst();
    // Done before the job copies the call, so the worker gets the result of the comparison and not
    // the password.
    if (call.funcid == "410605")
        d->checkFundPassword(call);
    // take is called once per send, as it uses up queued answers, refusals and single delays.
    const SimScript::Plan plan = d->script.take(call.funcid);
    if (plan.refuse) {
        // A refused request is on record but gets no answer and doesn't count as in flight.
        // deleteLater keeps it valid until control is back in the event loop, as the caller may
        // still use it.
        req->deleteLater();
        return plan.refusedResult;
    }
    // Read before the job is posted: once the worker has the request, it may be answered and freed
    // at any time.
    const uint64_t id = req->id();
    ++d->inFlight;
    SimCounterPrivate* p = d.get();
    auto job = [p, req, call, id, plan]() { p->run(req, call, id, plan); };
    if (plan.delayMs > 0) {
        // Goes to the worker first and sets the timer there, so the delay runs in the worker's
        // event loop and blocks neither thread.
        QMetaObject::invokeMethod(d->worker, [p, job, plan]() {
            QTimer::singleShot(plan.delayMs, p->worker, job);
        }, Qt::QueuedConnection);
    } else {
        QMetaObject::invokeMethod(d->worker, job, Qt::QueuedConnection);
    }
    return static_cast<int>(id);
}

QStringList SimCounter::GetAccountList()
{
    QStringList ids;
    for (const auto& s : d->sessions) {
        const std::string& custid = s->GetAccountInfo()->custid;
        if (!d->loggedOut.contains(QByteArray::fromStdString(custid)))
            ids.append(QString::fromStdString(custid));
    }
    return ids;
}

const TradeSettings* SimCounter::GetTradeSettings()
{
    return &d->settings;
}

TradeSettings& SimCounter::settings()
{
    return d->settings;
}

void SimCounter::setEmptyFundAccount(const QByteArray& custid, bool empty)
{
    if (SimSession* s = d->session(custid))
        s->setEmptyFundAccount(empty);
}

// The codes are kept in two places, the session and the book's customer, and both must change
// together: pages ask the session, the functions read the book.
void SimCounter::setNoSecuids(const QByteArray& custid, const QByteArray& market, bool none)
{
    if (SimSession* s = d->session(custid))
        s->setNoSecuids(market, none);
    QMutexLocker lock(&d->world.mutex);
    // Hiding moves the codes to hiddenSecuids. The contains test keeps a plain un-hide from
    // replacing existing codes with an empty list.
    if (SimCustomer* c = d->world.book.customer(custid)) {
        if (none)
            c->hiddenSecuids.insert(market, c->secuids.take(market));
        else if (c->hiddenSecuids.contains(market))
            c->secuids.insert(market, c->hiddenSecuids.take(market));
    }
}

void SimCounter::setScripted(bool on)
{
    d->script.setScripted(on);
}

void SimCounter::setFallThrough(bool on)
{
    d->script.setFallThrough(on);
}

void SimCounter::queueRows(const QByteArray& funcid, const QList<Row>& rows)
{
    SimAnswer answer;
    answer.rows = rows;
    d->script.queue(funcid, answer);
}

void SimCounter::queueFailure(const QByteArray& funcid, const QString& text, int code)
{
    d->script.queue(funcid, SimAnswer::failure(encode(text), code));
}

void SimCounter::queueTimeout(const QByteArray& funcid)
{
    d->script.queue(funcid, SimAnswer::failure(encode(QStringLiteral("请求超时")), -9999));
}

void SimCounter::refuseNextSend(const QByteArray& funcid, int result)
{
    d->script.refuseNext(funcid, result);
}

void SimCounter::zeroNextId(const QByteArray& funcid)
{
    // Counts up, so several calls affect as many requests. The count is used when a session makes
    // a request, not when it is sent.
    ++d->zeroIds[funcid];
}

void SimCounter::delayNext(const QByteArray& funcid, int ms)
{
    d->script.delayNext(funcid, ms);
}

// A view that takes the text as rich text shows bold type, an image and a link; one that takes it
// as plain text shows the tags themselves.
QByteArray SimCounter::withMarkup(const QByteArray& text)
{
    return "<b>" + text + "</b><img src=\"file:///etc/hostname\"><a href='x'>!</a>";
}

void SimCounter::setMarkup(Markup markup)
{
    d->markup = int(markup);
    // Sessions know just on and off, so Texts and Everything mark their names alike.
    for (const auto& s : d->sessions)
        s->setMarkup(markup != Markup::None);
}

void SimCounter::logout(const QByteArray& custid)
{
    d->loggedOut.insert(custid);
}

void SimCounter::login(const QByteArray& custid)
{
    d->loggedOut.remove(custid);
}

void SimCounter::setDelay(const QByteArray& funcid, int ms)
{
    d->script.setDelay(funcid, ms);
}

// Delivery here is the enum of SimCounter, which hides the struct of the same name above.
void SimCounter::setDelivery(const QByteArray& funcid, Delivery delivery)
{
    d->script.setOnGuiThread(funcid, delivery == Delivery::GuiThread);
}

QList<SimCounter::Recorded> SimCounter::requests() const
{
    return d->records;
}

void SimCounter::clearRequests()
{
    d->records.clear();
}

SimCounter::Row SimCounter::row(std::initializer_list<std::pair<const char*, QString>> fields)
{
    Row r;
    for (const auto& f : fields)
        r.append({QByteArray(f.first), encode(f.second)});
    return r;
}

QByteArray SimCounter::encode(const QString& text)
{
    return QTextCodec::codecForLocale()->fromUnicode(text);
}

void SimCounter::setFillInterval(int ms)
{
    SimCounterPrivate* p = d.get();
    // Posted, because a timer has to be made, started and stopped in its own thread. The first
    // call creates it, later ones reuse it, and a new interval takes effect after this method has
    // returned.
    QMetaObject::invokeMethod(d->worker, [p, ms]() {
        if (!p->fillTimer) {
            p->fillTimer = new QTimer(p->worker);
            QObject::connect(p->fillTimer, &QTimer::timeout, p->worker, [p]() {
                // Both steps run under one lock, so an answer can't fall between the price move
                // and the fills.
                QMutexLocker lock(&p->world.mutex);
                p->world.market.step();
                p->world.book.fillStep();
            });
        }
        if (ms > 0)
            p->fillTimer->start(ms);
        else
            p->fillTimer->stop();
    }, Qt::QueuedConnection);
}

void SimCounter::placeDemoOrders()
{
    QMutexLocker lock(&d->world.mutex);
    d->world.book.seedDemoOrders();
}

void SimCounter::fillStep()
{
    QMutexLocker lock(&d->world.mutex);
    d->world.book.fillStep();
}

void SimCounter::quoteStep()
{
    QMutexLocker lock(&d->world.mutex);
    d->world.market.step();
}

bool SimCounter::security(const QByteArray& market, const QByteArray& code, SimSecurity* out) const
{
    QMutexLocker lock(&d->world.mutex);
    const SimSecurity* s = d->world.market.find(market, code);
    if (!s)
        return false;
    // Copied while the lock is held, since the next price step changes the original. With a null
    // out the call just tells whether the code is listed.
    if (out)
        *out = *s;
    return true;
}

double SimCounter::fundAvailable(const QByteArray& custid, const QByteArray& moneytype) const
{
    QMutexLocker lock(&d->world.mutex);
    SimCustomer* c = d->world.book.customer(custid);
    const SimFunds* f = c ? d->world.book.funds(c, moneytype) : nullptr;
    // The book counts money in thousandths: 1234500 becomes 1234.5. An unknown customer or
    // currency gives 0.
    return f ? f->available / 1000.0 : 0.0;
}

qint64 SimCounter::stockAvailable(const QByteArray& custid, const QByteArray& stkcode) const
{
    QMutexLocker lock(&d->world.mutex);
    const SimCustomer* c = d->world.book.customer(custid);
    qint64 n = 0;
    // Adds up all holdings of the code, so shares under two shareholder codes or in two markets
    // count together. An unknown customer gives 0.
    for (const SimHolding& h : c ? c->holdings : QVector<SimHolding>()) {
        if (h.stkcode == stkcode)
            n += h.available;
    }
    return n;
}

// Like stockAvailable, but with the whole balance, including shares that can't be sold now.
qint64 SimCounter::stockBalance(const QByteArray& custid, const QByteArray& stkcode) const
{
    QMutexLocker lock(&d->world.mutex);
    const SimCustomer* c = d->world.book.customer(custid);
    qint64 n = 0;
    for (const SimHolding& h : c ? c->holdings : QVector<SimHolding>()) {
        if (h.stkcode == stkcode)
            n += h.balance;
    }
    return n;
}

bool SimCounter::installConfig(const QString& folder)
{
    initSimCounterResources();
    if (!QDir().mkpath(folder))
        return false;
    for (const char* name : kConfigFiles) {
        const QString target = QDir(folder).filePath(QString::fromLatin1(name));
        // QFile::copy does not overwrite, so an earlier copy has to go first.
        QFile::remove(target);
        if (!QFile::copy(resourceFolder() + QLatin1Char('/') + QLatin1String(name), target))
            return false;
        // Files copied out of Qt resources are read-only; the owner gets write access so that the
        // configuration can be edited.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                          | QFile::ReadOther);
    }
    return true;
}

int SimCounter::pendingAnswers() const
{
    // Counts from an accepted send to release, so delayed and deferred answers are included.
    return d->inFlight;
}

QThread* SimCounter::workerThread() const
{
    return &d->thread;
}

int SimCounter::liveRequests()
{
    return SimRequest::live();
}

int SimCounter::liveResponses()
{
    return SimResponse::live();
}
