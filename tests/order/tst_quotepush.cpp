// A quote pushed to the quote panel restyles none of the panel's labels and
// lays none of them out again: a changed colour is the figure's own, and the
// figures keep their sizes.
#include "Hqpk.h"
#include "ItemWidget.h"
#include "LumoTestKit.h"
#include "ModuleEntry.h"
#include "QuoteLabel.h"
#include "SimCounter.h"

#include <QJsonArray>
#include <QLabel>

#include <memory>

class TstQuotePush : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pushesRestyleNothing_data();
    void pushesRestyleNothing();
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

// Labels that received a style change, and widgets asked to lay out their
// children again, by object name.
struct Restyled : QObject
{
    QStringList names;
    QStringList laidOut;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange && qobject_cast<QLabel*>(object))
            names << object->objectName();
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::LayoutRequest && widget && widget->layout())
            laidOut << object->objectName();
        return false;
    }
};

// The colour of every figure of the panel, in order.
QList<QColor> figureColours(const Hqpk& panel)
{
    QList<QColor> colours;
    for (const QuoteLabel* label : panel.findChildren<QuoteLabel*>())
        colours << label->textColor();
    return colours;
}

// The figures whose colour differs between two lists, by object name.
QStringList turned(const Hqpk& panel, const QList<QColor>& before)
{
    QStringList names;
    const QList<QuoteLabel*> labels = panel.findChildren<QuoteLabel*>();
    for (int i = 0; i < labels.size() && i < before.size(); ++i) {
        if (labels.at(i)->textColor() != before.at(i))
            names << labels.at(i)->objectName();
    }
    return names;
}

} // namespace

void TstQuotePush::initTestCase()
{
    delete CreateModuleWidget(QStringLiteral("none"), QStringLiteral("{}"), nullptr);
}

void TstQuotePush::pushesRestyleNothing_data()
{
    QTest::addColumn<QJsonObject>("second");
    QTest::addColumn<QStringList>("turned");
    QTest::newRow("same quote") << quote("10.50", "10.00", "10.50") << QStringList();
    QTest::newRow("other prices, same colours") << quote("10.60", "10.00", "10.40") << QStringList();
    // Bid 1 falls below the close: its price and volume turn.
    QTest::newRow("one level turns") << quote("10.50", "10.00", "9.50")
                                     << QStringList{"priceLabel", "volumeLabel"};
    // The last price falls below the close: the summary's change and last turn.
    QTest::newRow("the last price turns") << quote("9.60", "10.00", "10.50", "-4.00%")
                                          << QStringList{"last_price", "increase"};
    QTest::newRow("a long figure") << quote("99999.99", "10.00", "10.50") << QStringList();
}

void TstQuotePush::pushesRestyleNothing()
{
    QFETCH(QJsonObject, second);
    QFETCH(QStringList, turned);
    SimCounter counter;
    counter.setScripted(true);
    std::unique_ptr<Hqpk> panel(new Hqpk(&counter, QStringLiteral(R"({"custid":"10000001"})")));
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    panel->GetStockFromWt(QStringLiteral("600000"), QStringLiteral("1"));
    auto* change = panel->findChild<QLabel*>(QStringLiteral("increase"));
    BusTap::inject("Global", "SH600000", quote("10.50", "10.00", "10.50", "1.00%"));
    LUMO_TRY_COMPARE(change->text(), QStringLiteral("1.00%"));
    // The first push's layout done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QList<QColor> before = figureColours(*panel);
    Restyled seen;
    for (QWidget* widget : panel->findChildren<QWidget*>())
        widget->installEventFilter(&seen);
    panel->installEventFilter(&seen);
    BusTap::inject("Global", "SH600000", second);
    LUMO_TRY_COMPARE(change->text(), second.value(QStringLiteral("zaf")).toString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(seen.names, QStringList());
    QCOMPARE(seen.laidOut, QStringList());
    QCOMPARE(::turned(*panel, before), turned);
    // Every figure fits its label.
    for (const QuoteLabel* label : panel->findChildren<QuoteLabel*>())
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->objectName() + QLatin1Char(' ') + label->text()));
}

LUMO_GUI_TEST_MAIN(TstQuotePush)
#include "tst_quotepush.moc"
