#pragma once
#include "NuqTrade.h"
#include "SimCall.h"

// An answer of the simulated counter. Rows keep their fields in the order
// the handler wrote them.
class SimResponse : public NuqTrade::IResponse
{
public:
    SimResponse(uint64_t requestId, const SimAnswer& answer);
    SimResponse(const SimResponse& other);
    SimResponse& operator=(const SimResponse&) = delete;
    ~SimResponse() override;

    NuqTrade::IResponse* Clone() const override;
    bool IsSuccess() const override;
    const char* GetErrorMsg() const override;
    int GetTraceCode() const override;
    int GetErrorCode() const override;
    uint64_t GetRequestId() const override;
    std::string GetTraceText() const override;
    int GetRowCount() const override;
    const char* GetValue(int row, const char* field, int flag = 0) const override;

    static int live();

private:
    uint64_t m_requestId;
    SimAnswer m_answer;
};
