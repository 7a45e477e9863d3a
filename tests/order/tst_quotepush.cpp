// A quote pushed to the quote panel again, or with prices that keep their
// colours, restyles none of the panel's labels: only a changed colour sets a
// label's style sheet.
#include "Hqpk.h"
#include "ItemWidget.h"
#include "LumoTestKit.h"
#include "ModuleEntry.h"
#include "SimCounter.h"

#include <QJsonArray>
#include <QLabel>

#include <memory>

class TstQuotePush : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void onlyChangedColoursRestyle_data();
    void onlyChangedColoursRestyle();
};

namespace {

// zaf tells the pushes apart: the panel shows it as it comes.
QJsonObject quote(const QString& now, const QString& close, const QString& bid1, const QString& zaf = "1.50%")
{
    return QJsonObject{{"cmd", "QuoteChanged"}, {"code", "600000"}, {"now", now}, {"close", close},
                       {"zaf", zaf}, {"open", "9.90"},
                       {"buy_price", QJsonArray{bid1, "10.49", "10.00", "9.00", "8.00"}},
                       {"buy_vol", QJsonArray{"100", "200", "300", "400", "500"}},
                       {"sell_price", QJsonArray{"10.51", "10.52", "10.53", "10.54", "10.55"}},
                       {"sell_vol", QJsonArray{"100", "200", "300", "400", "500"}}};
}

// Labels that received a style change, by object name.
struct Restyled : QObject
{
    QStringList names;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange && qobject_cast<QLabel*>(object))
            names << object->objectName();
        return false;
    }
};

} // namespace

void TstQuotePush::initTestCase()
{
    delete CreateModuleWidget(QStringLiteral("none"), QStringLiteral("{}"), nullptr);
}

void TstQuotePush::onlyChangedColoursRestyle_data()
{
    QTest::addColumn<QJsonObject>("second");
    QTest::addColumn<QStringList>("restyled");
    QTest::newRow("same quote") << quote("10.50", "10.00", "10.50") << QStringList();
    QTest::newRow("other prices, same colours") << quote("10.60", "10.00", "10.40") << QStringList();
    // Bid 1 falls below the close: its price and volume labels turn.
    QTest::newRow("one level turns") << quote("10.50", "10.00", "9.50")
                                     << QStringList{"priceLabel", "volumeLabel"};
}

void TstQuotePush::onlyChangedColoursRestyle()
{
    QFETCH(QJsonObject, second);
    QFETCH(QStringList, restyled);
    SimCounter counter;
    counter.setScripted(true);
    std::unique_ptr<Hqpk> panel(new Hqpk(&counter, QStringLiteral(R"({"custid":"10000001"})")));
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    panel->GetStockFromWt(QStringLiteral("600000"), QStringLiteral("1"));
    auto* change = panel->findChild<QLabel*>(QStringLiteral("increase"));
    BusTap::inject("Global", "SH600000", quote("10.50", "10.00", "10.50", "1.00%"));
    LUMO_TRY_COMPARE(change->text(), QStringLiteral("1.00%"));
    Restyled seen;
    for (QLabel* label : panel->findChildren<QLabel*>())
        label->installEventFilter(&seen);
    BusTap::inject("Global", "SH600000", second);
    LUMO_TRY_COMPARE(change->text(), QStringLiteral("1.50%"));
    QCOMPARE(seen.names, restyled);
}

LUMO_GUI_TEST_MAIN(TstQuotePush)
#include "tst_quotepush.moc"
