// Every page shows the counter's texts as text: each module id opened
// against a counter whose answers and account names carry markup, its first
// queries answered and a stock typed where there is a code field. No label
// that shows such a text may render it as rich text, and no tool tip may
// hold it unescaped.
#include "ModuleEntry.h"

#include "CLumoTradePage.h"
#include "SimCounter.h"

#include <QLabel>
#include <QTextDocument>
#include <QLineEdit>
#include <QtTest>

#include <memory>

#include "LumoTestKit.h"

namespace {

const char* const kModules[] = {
    "ptmr",      "ptmc",      "plmr",      "plmc",    "jrxg",    "zjgp",      "drkcwt",    "drwt",
    "drcj",      "cd",        "lswt",      "lscj",    "jgd",     "dzd",       "phcx",      "zqcx",
    "yzzz",      "sdmr",      "sdmc",      "md_wtpk_b", "md_wtpk_s", "sdcd",  "md_cczj",   "md_drwt",
    "md_drcj",   "md_sdmr",   "md_sdmc",   "md_zjzj", "md_cd",   "md_xgsg",   "md_dzhbuy", "md_dzhsell",
};

// The marker every text with markup carries (SimCounter::withMarkup).
const QString kMarker = QStringLiteral("<img src=\"file:///etc/hostname\">");

bool rendersRich(const QLabel* label)
{
    return label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

QString describe(const QWidget* widget)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()),
                                       widget->objectName());
}

} // namespace

class TestOutsideTexts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pagesShowCounterTextsAsText_data();
    void pagesShowCounterTextsAsText();
    void someLabelsShowedCounterTexts();

private:
    // Waits until every request sent has been answered and no new one
    // follows for a few turns of the event loop.
    void settle();
    // The offending widgets of the page and its caption.
    QStringList offenders(const QList<QWidget*>& roots);

    std::unique_ptr<SimCounter> m_counter;
    int m_labelsWithMarkup = 0;
};

void TestOutsideTexts::init()
{
    m_counter.reset(new SimCounter);
    m_counter->setFillInterval(0);
    m_counter->placeDemoOrders();
}

void TestOutsideTexts::cleanup()
{
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_counter.reset();
}

void TestOutsideTexts::pagesShowCounterTextsAsText_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<int>("markup");
    for (const char* module : kModules) {
        QTest::addRow("%s, texts with markup", module) << QString::fromLatin1(module) << int(SimCounter::Markup::Texts);
        QTest::addRow("%s, every field with markup", module)
            << QString::fromLatin1(module) << int(SimCounter::Markup::Everything);
    }
}

void TestOutsideTexts::pagesShowCounterTextsAsText()
{
    QFETCH(QString, module);
    QFETCH(int, markup);
    m_counter->setMarkup(SimCounter::Markup(markup));
    const QString params = QStringLiteral(R"({"code":"600000","setcode":1,"stkcode":"600000","needRefresh":true})");
    std::unique_ptr<QWidget> page(CreateModuleWidget(module, params, m_counter.get()));
    QVERIFY(page);
    auto* tradePage = qobject_cast<CLumoTradePage*>(page.get());
    std::unique_ptr<QWidget> caption(tradePage ? tradePage->GetCaption() : nullptr);
    page->resize(1000, 700);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    settle();
    for (QLineEdit* code : page->findChildren<QLineEdit*>(QStringLiteral("lineEdit_stockcode"))) {
        if (!code->isVisible() || !code->isEnabled())
            continue;
        code->setFocus();
        code->clear();
        QTest::keyClicks(code, QStringLiteral("600000"));
        settle();
    }
    QList<QWidget*> roots{page.get()};
    if (caption)
        roots << caption.get();
    const QStringList found = offenders(roots);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
}

void TestOutsideTexts::someLabelsShowedCounterTexts()
{
    // Names, limits, money and the account lines reach labels on many pages.
    QVERIFY2(m_labelsWithMarkup >= 20, qPrintable(QString::number(m_labelsWithMarkup)));
}

void TestOutsideTexts::settle()
{
    int quiet = 0;
    while (quiet < 5) {
        LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        quiet = m_counter->pendingAnswers() == 0 ? quiet + 1 : 0;
    }
}

QStringList TestOutsideTexts::offenders(const QList<QWidget*>& roots)
{
    QStringList found;
    for (QWidget* root : roots) {
        QList<QWidget*> widgets = root->findChildren<QWidget*>();
        widgets.prepend(root);
        for (QWidget* widget : widgets) {
            if (widget->toolTip().contains(kMarker))
                found << describe(widget) + QStringLiteral(" (tool tip)");
            auto* label = qobject_cast<QLabel*>(widget);
            if (!label || !label->text().contains(kMarker))
                continue;
            ++m_labelsWithMarkup;
            if (rendersRich(label))
                found << describe(label) + QStringLiteral(": ") + label->text().left(80);
        }
    }
    return found;
}

LUMO_GUI_TEST_MAIN(TestOutsideTexts)
#include "tst_outsidetexts.moc"
