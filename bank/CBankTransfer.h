#pragma once
// The bank-securities transfer page ("yzzz"): on the left the two transfer
// directions, bank to securities and securities to bank (the latter with
// the encoded fund password, typed or entered on the soft keypad); on the
// right the fund accounts with their bank accounts, and today's, planned
// and past transfers under one result label.
#include "CLumoTradePage.h"
#include "CounterRequest.h"
#include "KeyBord.h"
#include "LatestRequest.h"
#include "PagedChain.h"
#include "TransferRules.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>

#include <functional>
#include <memory>

namespace Ui { class CBankTransfer; }
namespace NuqTrade { class IResponse; }
namespace Qtitan { class Grid; }
class ComDataModel;
class CSwitchEx;
class SessionTicket;

class QDateEdit;
class QPushButton;
class QVBoxLayout;

class LUMO_EXPORT CBankTransfer : public CLumoTradePage
{
    Q_OBJECT
public:
    using bankCarInfo = TransferRules::BankCard;

    CBankTransfer(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~CBankTransfer() override;

    void RefreshFormInfo() override;
    void ClearFormInfo() override;
    // A switch to another session forgets every answer still due.
    void setCurrCustId(QString custId) override;

    // The keypad opened last (null before the first or once it is gone).
    KeyBord* keyBord() const { return m_keyBord; }
    // Shows a query page and runs its query, as its switch item does.
    void ChangeTabWidgetIndex(int index);
    // Shows a transfer form, as its switch item does.
    void ChangeTransferTab(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    using Direction = TransferRules::Direction;
    using Fields = CounterRequest::Fields;
    using Slot = void (CBankTransfer::*)(const NuqTrade::IResponse*);
    // What the user confirmed, sent as it was confirmed.
    struct TransferInput
    {
        Direction direction;
        QString fundid;
        QString bankName;
        QString amount;
        QString moneyCode;
    };

    void InitValue();
    void InitWidget();
    void InitConnect();
    void initSwitchBar();
    void InitDates(bool monthBack);
    ComDataModel* InitGrid(QVBoxLayout* layout, Qtitan::Grid** grid, const QStringList& headers,
                           const QList<int>& kinds);
    void InitFundView();
    void InitTodayView();
    void InitPlanView();
    void InitBankView();
    void forgetRequests();

    // The request road: true when the page may send (trading service,
    // session with a fund account).
    bool canSend() const;
    QString sessionFundid() const;
    // Creates, fills, connects and sends one request; the send result.
    int send(const char* funcid, const Fields& fields, Slot slot, const char* logPrefix);
    // Sends a query that the result label counts: the awaited request is
    // kept; a refused send shows "请求失败!", the count 0, and ends the chain.
    void sendQuery(LatestRequest& request, const char* funcid, const Fields& fields, Slot slot,
                   const char* logPrefix, PagedChain* chain = nullptr);
    bool warn(const QString& title, const QString& text);
    void SetResultLoading();
    void SetQueryResultNum(int n);

    // Fund and bank accounts.
    void OnReqMoneyInfo();
    void OnRspMoneyInfo(const NuqTrade::IResponse* response);
    void OnReqBankInfo();
    void OnRspBankInfo(const NuqTrade::IResponse* response);
    void fillBankCombo(Direction direction, const QString& fundid, const QString& currency);
    void ChangeComboboxFundidChangeInto1(const QString& fundid);
    void ChangeComboboxMoneyChangeInto1(const QString& currency);
    void ChangeComboboxFundidChangeInto2(const QString& fundid);
    void ChangeComboboxMoneyChangeInto2(const QString& currency);

    // Transfers.
    void OnclickedBankTransferBtn();
    void OnclickedSecurityTransferBtn();
    void startTransfer(Direction direction);
    void sendTransfer(const TransferInput& input, const SessionTicket& ticket);
    void OnRspBankToSecurity(const NuqTrade::IResponse* response);
    void OnRspSecurityToBank(const NuqTrade::IResponse* response);
    void answerTransfer(Direction direction, const NuqTrade::IResponse* response);
    QPushButton* transferButton(Direction direction) const;
    void OnclickedKeyBordBtn();

    // Transfer records.
    void OnReqTodayTransfer();
    void OnRspTodayTransfer(const NuqTrade::IResponse* response);
    void startChain(PagedChain& chain, const LatestRequest& request, const QDateEdit* startEdit,
                    const QDateEdit* endEdit, void (CBankTransfer::*sendPage)());
    void OnclickedPlanBtn();
    void OnReqPlanTransfer();
    void OnRspPlanTransfer(const NuqTrade::IResponse* response);
    void OnclickedBankBtn();
    void OnReqBankTransfer();
    void OnRspBankTransfer(const NuqTrade::IResponse* response);
    // Adds an answer's rows after those of the chain so far; false when the
    // answer failed (its text is shown, the chain ends).
    using RowBuilder = std::function<QStringList(const TransferRules::FieldReader&)>;
    bool mergeChainAnswer(const NuqTrade::IResponse* response, PagedChain& chain, ComDataModel* model,
                          Qtitan::Grid* grid, const RowBuilder& build, bool paged);
    // Replaces a model's rows by those of an answer.
    void fillModel(const NuqTrade::IResponse* response, ComDataModel* model, Qtitan::Grid* grid,
                   const RowBuilder& build);

    std::unique_ptr<Ui::CBankTransfer> ui;
    CSwitchEx* m_transferBar = nullptr;
    CSwitchEx* m_querySwitchBar = nullptr;

    Qtitan::Grid* m_fundGrid = nullptr;
    ComDataModel* m_fundModel = nullptr;
    Qtitan::Grid* m_todayGrid = nullptr;
    ComDataModel* m_todayModel = nullptr;
    Qtitan::Grid* m_planGrid = nullptr;
    ComDataModel* m_planModel = nullptr;
    Qtitan::Grid* m_bankGrid = nullptr;
    ComDataModel* m_bankModel = nullptr;

    QMap<QString, QString> m_bankNameToCode;
    QMap<QString, QString> m_bankCodeToName;
    QList<bankCarInfo> m_bankCards;

    // The plan and history chains: month windows, pages and rows so far.
    PagedChain m_planChain;
    PagedChain m_bankChain;

    // The awaited answer of each query; a query is ready while nothing is
    // awaited (a refused send leaves nothing awaited).
    LatestRequest m_moneyRequest;
    LatestRequest m_bankInfoRequest;
    LatestRequest m_todayRequest;
    LatestRequest m_planRequest;
    LatestRequest m_bankRequest;

    QPointer<KeyBord> m_keyBord;
};
