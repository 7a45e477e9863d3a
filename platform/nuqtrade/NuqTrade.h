#pragma once
// Trading-service interface between the pages and the broker's counter.
#include "nuqtrade_global.h"
#include "TradeRecords.h"

#include <QObject>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <string>

namespace NuqTrade {

class IRequest;

// An answer of the counter. Owned by the trading service; valid until the
// answer handler has returned. Clone() gives a copy the caller deletes.
class NUQTRADE_EXPORT IResponse
{
public:
    virtual ~IResponse();
    virtual IResponse* Clone() const = 0;
    virtual bool IsSuccess() const = 0;
    virtual const char* GetErrorMsg() const = 0;
    virtual int GetTraceCode() const = 0;
    virtual int GetErrorCode() const = 0;   // -9999: timed out
    virtual uint64_t GetRequestId() const = 0;
    virtual std::string GetTraceText() const = 0;
    virtual int GetRowCount() const = 0;
    // Text of a field in a row (local 8-bit code page), null when absent.
    virtual const char* GetValue(int row, const char* field, int flag = 0) const = 0;
};

// A request by counter function id with named text fields. Owned by the
// trading service; the answer arrives through OnResponse.
class NUQTRADE_EXPORT IRequest : public QObject
{
    Q_OBJECT
public:
    explicit IRequest(QObject* parent = nullptr);
    ~IRequest() override;
    virtual void SetField(const char* name, const char* value, int flag = 0) = 0;
    virtual const char* GetField(const char* name, const char* defaultValue) = 0;

signals:
    void OnResponse(const NuqTrade::IResponse* response);
};

// One logged-in customer account.
class NUQTRADE_EXPORT ILoginSession
{
public:
    virtual ~ILoginSession();
    virtual QStringList GetSecuidList(const char* market) = 0;
    virtual IRequest* CreateRequest(const char* funcid, int flag = 1) = 0;
    virtual const AccountInfo* GetAccountInfo() = 0;
};

// The trading service handed to every page.
class NUQTRADE_EXPORT ITrade
{
public:
    virtual ~ITrade();
    virtual ILoginSession* GetLoginSession(const char* custid) = 0;
    virtual int SendRequest(IRequest* request) = 0;   // request id, <= 0 failed
    virtual QStringList GetAccountList() = 0;
    virtual const TradeSettings* GetTradeSettings() = 0;
};

// Quote record passed by value to the quote panel; fixed 348-byte layout,
// little-endian, 4-byte packing. Prices x 10,000, volumes in shares.
#pragma pack(push, 4)
struct hq_stockData
{
    char reserved0[44];
    int32_t lastPrice;
    char reserved1[16];
    int32_t preClose;
    int32_t openPrice;
    char reserved2[8];
    int32_t askPrice[10];
    int64_t askVolume[10];
    int32_t bidPrice[10];
    int64_t bidVolume[10];
    char reserved3[28];
};
#pragma pack(pop)
static_assert(sizeof(hq_stockData) == 348, "hq_stockData layout is fixed");
static_assert(offsetof(hq_stockData, lastPrice) == 44, "hq_stockData layout is fixed");
static_assert(offsetof(hq_stockData, preClose) == 64, "hq_stockData layout is fixed");
static_assert(offsetof(hq_stockData, openPrice) == 68, "hq_stockData layout is fixed");
static_assert(offsetof(hq_stockData, askPrice) == 80, "hq_stockData layout is fixed");
static_assert(offsetof(hq_stockData, askVolume) == 120, "hq_stockData layout is fixed");
static_assert(offsetof(hq_stockData, bidPrice) == 200, "hq_stockData layout is fixed");
static_assert(offsetof(hq_stockData, bidVolume) == 240, "hq_stockData layout is fixed");

} // namespace NuqTrade

Q_DECLARE_METATYPE(const NuqTrade::IResponse*)
Q_DECLARE_METATYPE(NuqTrade::hq_stockData)

// The user's data folder (UTF-8); settings files lie under "/config" in it.
// Taken from the environment variable LUMOTRADE_HOME when set, else the
// per-user application data folder.
extern "C" NUQTRADE_EXPORT const char* ApplicationHomePath();
