#pragma once
// What the orders screens' tests share: answer rows of the counter's
// queries, the requests of one function, their fields, and the progress box
// and grid cells a test reads.
#include "CComDataModel.h"
#include "CMessageBox.h"
#include "ModalGuard.h"
#include "OrderGrid.h"
#include "PromptSeam.h"
#include "QtitanGrid.h"
#include "SimCounter.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QTextBrowser>
#include <QtTest>

#include <functional>
#include <memory>

namespace OrdersFixture {

constexpr const char* kCust = "10000001";

inline QString params()
{
    return QStringLiteral(R"({"custid":"%1"})").arg(QLatin1String(kCust));
}

inline SimCounter::Row holding(int n, const char* market = "1")
{
    return SimCounter::row({{"stkcode", QStringLiteral("%1").arg(600000 + n)},
                            {"stkname", QStringLiteral("股票%1").arg(n)},
                            {"stkbal", "1000"}, {"stkqty", "1000"}, {"stkavl", "800"}, {"lastprice", "10.5"},
                            {"profitprice", "9.8"}, {"mktval", "10500"}, {"proincome", "700"},
                            {"profitrate", "0.0714"}, {"moneytype", "0"}, {"market", QString::fromLatin1(market)},
                            {"poststr", QStringLiteral("h%1").arg(n)}});
}

inline QList<SimCounter::Row> holdings(int count, int from = 0)
{
    QList<SimCounter::Row> rows;
    for (int i = from; i < from + count; ++i)
        rows << holding(i);
    return rows;
}

// An order; bsflag "0B" buys, "0S" sells; status "2" reported (cancellable).
inline SimCounter::Row order(const QString& ordersno, const QString& code, const QString& name,
                             const char* bsflag = "0B", const char* status = "2", const char* market = "1")
{
    return SimCounter::row({{"ordersno", ordersno}, {"stkcode", code}, {"stkname", name},
                            {"bsflag", QString::fromLatin1(bsflag)}, {"bsflag2", ""}, {"cancelflag", "F"},
                            {"orderstatus", QString::fromLatin1(status)}, {"orderqty", "100"},
                            {"orderprice", "10.00"}, {"matchqty", "0"}, {"matchamt", "0"}, {"opertime", "9301500"},
                            {"secuid", "A100000001"}, {"orderdate", "20261227"},
                            {"market", QString::fromLatin1(market)}, {"poststr", ordersno}});
}

inline QList<SimCounter::Row> orders(int count, int from = 0)
{
    QList<SimCounter::Row> rows;
    for (int i = from; i < from + count; ++i)
        rows << order(QString::number(1000 + i), QStringLiteral("600000"), QStringLiteral("浦发银行"));
    return rows;
}

inline QList<SimCounter::Row> trades(int count, int from = 0)
{
    QList<SimCounter::Row> rows;
    for (int i = from; i < from + count; ++i) {
        rows << SimCounter::row({{"ordersno", QString::number(1000 + i)}, {"bsflag", "0B"}, {"stkcode", "600000"},
                                 {"matchtype", "0"}, {"matchqty", "100"}, {"poststr", QString::number(i)}});
    }
    return rows;
}

inline SimCounter::Row cancelAnswer(const char* msgok = "撤单成功")
{
    return SimCounter::row({{"msgok", QString::fromUtf8(msgok)}});
}

inline QList<SimCounter::Recorded> requestsOf(const SimCounter& counter, const QByteArray& funcid)
{
    QList<SimCounter::Recorded> list;
    for (const SimCounter::Recorded& r : counter.requests()) {
        if (r.funcid == funcid)
            list << r;
    }
    return list;
}

inline int countOf(const SimCounter& counter, const QByteArray& funcid)
{
    return requestsOf(counter, funcid).size();
}

inline QByteArray field(const SimCounter::Recorded& request, const QByteArray& name)
{
    for (const auto& f : request.fields) {
        if (f.first == name)
            return f.second;
    }
    return QByteArray("<absent>");
}

inline QByteArrayList names(const SimCounter::Recorded& request)
{
    QByteArrayList list;
    for (const auto& f : request.fields)
        list << f.first;
    return list;
}

inline CMessageBox* progressBox()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<CMessageBox*>(w)) {
            if (box->isVisible())
                return box;
        }
    }
    return nullptr;
}

inline QString boxText(CMessageBox* box)
{
    auto* text = box ? box->findChild<QTextBrowser*>() : nullptr;
    return text ? text->toPlainText() : QString();
}

// The next prompt runs its own loop, and meanwhile the host deletes the page
// (drop); the prompt is then dismissed if it is still open.
inline void dropPageOnNextPrompt(std::function<void()> drop)
{
    PromptSeam::setActive(false);
    ModalGuard::instance()->answerNext([drop](QWidget* modal) {
        QPointer<QWidget> prompt(modal);
        drop();
        if (auto* dialog = qobject_cast<QDialog*>(prompt.data()))
            dialog->reject();
        PromptSeam::setActive(true);
    });
}

// A scroll bar's value, a hot key and a grid's double-click reach the page
// one turn of the event loop later: this delivers the calls queued so far,
// so that a test can see that nothing followed.
inline void deliverQueued()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// A real double-click on a cell of a shown grid, delivered through the
// view's own mouse handling.
inline void doubleClickCell(OrderGrid* grid, int modelRow, int column)
{
    QTableView* table = grid->view()->tableWidget();
    const QModelIndex index = grid->view()->mapFromModel(grid->model()->index(modelRow, column));
    table->scrollTo(index);
    const QPoint at = table->visualRect(index).center();
    // The press and release of the first click, then the second press.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// The label under the orders grid's rows that shows its remark lines.
inline QLabel* footerOf(const OrderGrid* grid)
{
    const QString fund = grid->view()->remarkList().value(2);
    for (QLabel* label : grid->view()->bodyWidget()->findChildren<QLabel*>()) {
        if (!fund.isEmpty() && label->text().contains(fund))
            return label;
    }
    return nullptr;
}

// Shows the page at a size that shows its grids' rows.
inline bool showPage(QWidget* page, const QSize& size = QSize(900, 400))
{
    page->resize(size);
    page->show();
    return QTest::qWaitForWindowExposed(page);
}

inline QStringList column(const OrderGrid* grid, int col)
{
    QStringList list;
    for (int r = 0; r < grid->rowCount(); ++r)
        list << grid->cell(r, col);
    return list;
}

} // namespace OrdersFixture
