#pragma once
#include <string>

// The current account's identity, owned by the trading service and valid
// while its session lives. An empty fundid means no account is logged in.
struct AccountInfo
{
    std::string custname;   // customer name
    std::string fundid;     // fund account
    std::string reserved1;  // not read by the pages
    std::string custid;     // customer id
    std::string bankcode;   // bank code
    std::string reserved2;  // not read by the pages
    std::string custorgid;  // branch id
    std::string reserved3;  // not read by the pages
    std::string orgname;    // branch name
};

// The user's trading preferences, read live through ITrade::GetTradeSettings.
struct TradeSettings
{
    int buyPriceLevel = 0;     // 0..4 ask 1..5, 5 latest price, 6 no default
    int sellPriceLevel = 0;    // 0..4 bid 1..5, 5 latest price, 6 no default
    int buyQtyDivisor = 0;     // 0 none, 1..5 one n-th of the maximum
    int sellQtyDivisor = 0;
    int clearAfterOrder = 0;   // 0 whole form, 1 price and quantity, 2 quantity
    int useLevelVolume = 0;    // 1: picking a level also sets the quantity
    int selectAllOnFocus = 0;  // 1: inputs select all on focus
    int confirmCancel = 1;     // 1: ask before cancelling
    int confirmOrder = 1;      // 1: ask before ordering
    int showOrderAnswer = 1;   // 1: show the order answer box
    int reserved1 = 0;
    int splitStrategy = 0;     // 0 fixed, 1 random in range, 2 decreasing
    int splitHigh = 0;
    int splitLow = 0;
    int splitDecrement = 0;
    int reserved2 = 0;
    int buyInputMode = 0;      // 0 quantity, 1 amount of money
    int sellInputMode = 0;
    int reserved3 = 0;
    int noQuoteLink = 0;       // 0: tell the host's quote window the stock
    int reserved4 = 0;
    int quoteSource = 0;       // 2: poll the counter quote
    int reserved5 = 0;
    std::string keyHoldTab;        // hot keys in QKeySequence::PortableText
    std::string keyOrdersTab;
    std::string keyTradesTab;
    std::string keyCancelSelected;
    std::string keyReserved;
    std::string keyCancelAll;
    std::string keyCancelBuy;
    std::string keyCancelSell;
};
