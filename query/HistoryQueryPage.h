#pragma once
// The common road of the history query pages: a date range cut into
// calendar months, each month asked in pages of 200 rows, every row of
// every page appended to one grid under the running count. One request is
// outstanding at a time; its answer is the only one taken. An account
// switch abandons a running query, whose answer is then dropped.
//
// A page builds its designer form, hands its controls to attachForm and
// adds whatever is its own (the statement's currency and month buttons).
// Its columns, request fields and texts come from HistoryRows.
#include "CLumoTradePage.h"
#include "HistoryRows.h"
#include "LatestRequest.h"
#include "PagedChain.h"

class ComDataModel;
class QAbstractButton;
class QDateTimeEdit;
class QLabel;
class QVBoxLayout;
namespace NuqTrade { class IResponse; }
namespace Qtitan { class Grid; }

class LUMO_EXPORT HistoryQueryPage : public CLumoTradePage
{
    Q_OBJECT
public:
    ~HistoryQueryPage() override;

    // The caption bar's refresh and an account chosen: a new query.
    void RefreshFormInfo() override;
    // A running query belongs to the account it was started for: it is
    // abandoned before the new account's session is taken.
    void setCurrCustId(QString custId) override;

    Qtitan::Grid* grid() const { return m_pGrid; }
    ComDataModel* model() const { return m_pModel; }
    // True while an answer is awaited.
    bool isWaiting() const { return m_request.pending(); }

public slots:
    // A new query with the dates of the two edits (ignored while waiting).
    void OnQuery();
    void QueryNextMonth();
    // At the bottom of the grid, a page whose answer failed is asked again.
    void onMyScrollClicked(int value);
    void SetResultLoading();
    void SetResultNum(int rows);
    void NextPage();
    // Enables or disables the query button and the date edits.
    void setQueryButtonStatus(bool enabled);

protected:
    struct Form
    {
        QDateTimeEdit* start = nullptr;
        QDateTimeEdit* end = nullptr;
        QAbstractButton* query = nullptr;
        QLabel* result = nullptr;
        QVBoxLayout* gridLayout = nullptr;
    };

    HistoryQueryPage(HistoryRows::Kind kind, NuqTrade::ITrade* trade, const QString& params);

    // Builds the grid into the form and connects the query button.
    void attachForm(const Form& form);
    // The controls every history form names alike.
    template <class Ui> static Form formOf(Ui* ui)
    {
        return {ui->dateEdit_start, ui->dateEdit_end, ui->pushButton_query, ui->label_result,
                ui->verticalLayout_grid};
    }
    const Form& form() const { return m_form; }
    // The date edits back to the first of this month and now.
    void initDates();
    // Forgets the running query: its answer will be dropped, and a loading
    // text of it gives way to the count of the rows shown.
    void abandonQuery();
    // Empties the grid (the rows are kept for reuse by the next fill); an
    // abandoned query's count becomes 0 with it.
    void clearRows();

    // Sends the page request of the current window and cursor.
    void RequestPage();
    // The box for an end date before the start date.
    virtual void warnDateOrder();
    // Called when a query starts, before its first request.
    virtual void beginQuery() {}
    // The statement's currency of the running query.
    QByteArray m_moneytype;

private:
    void OnAnswer(const NuqTrade::IResponse* response);
    void appendRows(const NuqTrade::IResponse* response, int rows);
    void sendRefused();
    const HistoryRows::Page& traits() const { return HistoryRows::page(m_kind); }

    const HistoryRows::Kind m_kind;
    Form m_form;
    Qtitan::Grid* m_pGrid = nullptr;
    ComDataModel* m_pModel = nullptr;
    PagedChain m_chain;
    LatestRequest m_request;
    // A failed or refused page that the scroll continuation may ask again.
    bool m_resumable = false;
    // The result label shows the loading text.
    bool m_showsLoading = false;
    // The result label counts the rows shown, not the rows of a query: an
    // abandoned query's count, which follows the grid when it is emptied.
    bool m_countsRowsShown = false;
};
