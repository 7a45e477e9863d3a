#pragma once
// The account statement page ("dzd"): every money movement of the fund
// account in one currency over a date range, with the balance after it.
// The currency is taken when a query starts and holds for all its pages;
// 上个月 and 下个月 step the range by a calendar month and query again.
#include "HistoryQueryPage.h"

#include <memory>

namespace Ui { class AccountStatement; }

class LUMO_EXPORT AccountStatement : public HistoryQueryPage
{
    Q_OBJECT
public:
    AccountStatement(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~AccountStatement() override;

    void RequestCommand() { RequestPage(); }
    // The previous whole month; refused with a warning while the start
    // date lies in the future.
    void OnLast();
    // The next month, up to now in the current one; nothing from the
    // current month on.
    void OnNext();

protected:
    void warnDateOrder() override;
    void beginQuery() override;

private:
    void warn(const QString& text);
    void setRange(const HistoryRows::Range& range);

    std::unique_ptr<Ui::AccountStatement> ui;
    QString m_currencyName;
};
