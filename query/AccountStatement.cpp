/*
 * Joins the statement form to the history query of its base class. The constructor builds the form
 * before handing it to attachForm, and the two month buttons write a new range into the date
 * fields before they start a query.
 */
#include "AccountStatement.h"

#include "Func.h"
#include "PromptBox.h"

#include "ui_AccountStatement.h"

#include <QPushButton>

AccountStatement::AccountStatement(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : HistoryQueryPage(HistoryRows::Statement, trade, params), ui(new Ui::AccountStatement)
{
    ui->setupUi(this);
    attachForm(formOf(ui.get()));
    connect(ui->pushButton_last, &QPushButton::clicked, this, &AccountStatement::OnLast);
    connect(ui->pushButton_next, &QPushButton::clicked, this, &AccountStatement::OnNext);
}

// Defined here because the unique_ptr needs the complete form type, which the header only
// declares.
AccountStatement::~AccountStatement() = default;

void AccountStatement::beginQuery()
{
    m_currencyName = ui->comboBox_currency->currentText();
    m_moneytype = BzGetMoneyType(m_currencyName).toLatin1();
}

void AccountStatement::warnDateOrder()
{
    warn(QStringLiteral("开始时间大于结束时间!"));
}

void AccountStatement::warn(const QString& text)
{
    PromptBox::warning(QStringLiteral("查询"), text, this);
}

void AccountStatement::setRange(const HistoryRows::Range& range)
{
    ui->dateEdit_start->setDateTime(range.start);
    ui->dateEdit_end->setDateTime(range.end);
}

void AccountStatement::OnLast()
{
    // Only the start date and the present time decide the range; the end date in the form is not
    // looked at.
    const HistoryRows::Range range =
        HistoryRows::previousMonth(ui->dateEdit_start->dateTime(), QDateTime::currentDateTime());
    if (!range.valid) {
        warn(QStringLiteral("开始时间大于本地时间!"));
        return;
    }
    setRange(range);
    OnQuery();
}

void AccountStatement::OnNext()
{
    const HistoryRows::Range range =
        HistoryRows::nextMonth(ui->dateEdit_start->dateTime(), QDateTime::currentDateTime());
    // With no further month to show, the form stays as it is and no query starts.
    if (!range.valid)
        return;
    setRange(range);
    OnQuery();
}
