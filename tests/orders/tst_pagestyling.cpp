// Pages built inside other pages under the application's style sheet: the
// inner pages are children of their container from the start, so that their
// widgets are not styled as parts of a window of their own and then again.
#include "ModuleEntry.h"
#include "PromptSeam.h"
#include "SimCounter.h"

#include <QtTest>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

class TstPageStyling : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void innerPagesBuiltInPlace_data();
    void innerPagesBuiltInPlace();

private:
    QTemporaryDir m_home;
};

void TstPageStyling::initTestCase()
{
    qputenv("LUMOTRADE_HOME", QFile::encodeName(m_home.path()));
    QVERIFY(SimCounter::installConfig(m_home.path() + QStringLiteral("/config")));
    PromptSeam::setActive(true);
}

void TstPageStyling::innerPagesBuiltInPlace_data()
{
    QTest::addColumn<QString>("module");
    for (const char* module : {"ptmr", "ptmc", "plmr", "plmc", "md_wtpk_b", "md_wtpk_s", "md_dzhbuy", "md_dzhsell"})
        QTest::newRow(module) << QString::fromLatin1(module);
}

void TstPageStyling::innerPagesBuiltInPlace()
{
    QFETCH(QString, module);
    // Inner pages moved into their container after they were built: their
    // widgets, styled as parts of a window of their own, are styled again.
    struct Restyled : QObject
    {
        QStringList pages;
        bool eventFilter(QObject* object, QEvent* event) override
        {
            if (event->type() == QEvent::ParentChange && object->inherits("CLumoTradePage"))
                pages << QString::fromLatin1(object->metaObject()->className());
            return false;
        }
    } restyled;
    qApp->setStyleSheet(QStringLiteral("QWidget { font-size: 12px; } QPushButton { padding: 2px 10px; }"));
    SimCounter counter;
    counter.setFillInterval(0);
    const QString params = QStringLiteral(R"({"custid":"%1"})").arg(counter.GetAccountList().value(0));
    qApp->installEventFilter(&restyled);
    std::unique_ptr<QWidget> page(CreateModuleWidget(module, params, &counter));
    QVERIFY(page);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    qApp->removeEventFilter(&restyled);
    qApp->setStyleSheet(QString());
    QCOMPARE(restyled.pages, QStringList());
}

QTEST_MAIN(TstPageStyling)
#include "tst_pagestyling.moc"
