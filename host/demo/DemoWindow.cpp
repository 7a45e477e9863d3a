/*
 * A terminal window that opens library pages in tabs. Activating a list item, or a switch request
 * from the bus, leads to openModule, which creates the page through the function pointer, sets its
 * groups and customer, and wraps it with its caption in a tab. Pages are driven by slot name
 * through the meta-object system. The bus publishes the accounts after each opening, and its
 * messages end up in the log pane. Closing a tab closes the page before its holder is deleted.
 */
#include "DemoWindow.h"
#include "HostBus.h"
#include "ModuleCatalog.h"

#include <CReplacementCost.h>
#include <NuqTrade.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Given both to the bus and to each page opened, so the two sides share one group.
const char kScreenGroup[] = "1001";
const char kMessageGroup[] = "DemoScreen";
const char kGroupTopic[] = "Link1";
// Holds the bare id, since the item's text also carries the name and perhaps a mark.
const int kIdRole = Qt::UserRole;

// The page's operations are slots: the host calls them by name, so it needs
// no link to the library.
bool callWithBytes(QWidget* page, const char* method, const QByteArray& value)
{
    // Stays false if the page has no such slot, because invokeMethod then fails without writing
    // the result. A missing slot and a refused call look alike to the caller.
    bool ok = false;
    QMetaObject::invokeMethod(page, method, Qt::DirectConnection, Q_RETURN_ARG(bool, ok), Q_ARG(QByteArray, value));
    return ok;
}

QWidget* captionOf(QWidget* page)
{
    // Null remains when the page lacks the slot, and embed then makes a label instead.
    QWidget* caption = nullptr;
    QMetaObject::invokeMethod(page, "GetCaption", Qt::DirectConnection, Q_RETURN_ARG(QWidget*, caption));
    return caption;
}

QString currentCustomer(QWidget* page)
{
    QString id;
    QMetaObject::invokeMethod(page, "getCurrCustId", Qt::DirectConnection, Q_RETURN_ARG(QString, id));
    return id;
}

} // namespace

// The child widgets start without parents; the splitters take them over, and setCentralWidget
// hands the whole tree to the window. A null create is accepted: the window still opens and logs
// that the library is not loaded.
DemoWindow::DemoWindow(CreateModuleWidgetFn create, NuqTrade::ITrade* trade, QWidget* parent)
    : QMainWindow(parent),
      m_create(create),
      m_trade(trade),
      m_bus(new HostBus(trade, kScreenGroup, this)),
      m_list(new QListWidget),
      m_tabs(new QTabWidget),
      m_log(new QPlainTextEdit)
{
    setWindowTitle(QStringLiteral("Lumo 交易终端演示"));
    // The close button only emits tabCloseRequested; closeTab does the removal.
    m_tabs->setTabsClosable(true);
    m_tabs->setDocumentMode(true);
    m_log->setReadOnly(true);
    // Beyond 500 lines the oldest are dropped, so a long session does not grow the pane without
    // end.
    m_log->setMaximumBlockCount(500);
    m_log->setPlaceholderText(QStringLiteral("页面发给终端的消息"));
    m_list->setMinimumWidth(190);
    m_list->setMaximumWidth(240);
    buildList();

    auto* right = new QSplitter(Qt::Vertical);
    right->addWidget(m_tabs);
    right->addWidget(m_log);
    right->setStretchFactor(0, 1);
    right->setSizes({620, 160});
    auto* main = new QSplitter(Qt::Horizontal);
    main->addWidget(m_list);
    main->addWidget(right);
    main->setStretchFactor(1, 1);
    setCentralWidget(main);
    resize(1280, 800);
    QToolBar* tools = addToolBar(QStringLiteral("演示"));
    QAction* resetCost = tools->addAction(QStringLiteral("重置成本（演示）"), this, &DemoWindow::openResetCost);
    resetCost->setObjectName(QStringLiteral("resetCostAction"));

    connect(m_list, &QListWidget::itemActivated, this, &DemoWindow::onItemActivated);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &DemoWindow::onItemActivated);
    connect(m_tabs, &QTabWidget::tabCloseRequested, this, &DemoWindow::closeTab);
    connect(m_bus, &HostBus::messageLogged, this, &DemoWindow::appendLog);
    connect(m_bus, &HostBus::switchRequested, this, &DemoWindow::switchTo);
    if (!m_create)
        appendLog(QStringLiteral("未能加载交易模块库"));
}

void DemoWindow::buildList()
{
    for (const ModuleInfo& m : ModuleCatalog::modules()) {
        // Passing m_list to the constructor also appends the item to the list.
        auto* item = new QListWidgetItem(m.name + QStringLiteral("  ") + m.id, m_list);
        item->setData(kIdRole, m.id);
        item->setToolTip(m.id);
    }
}

void DemoWindow::onItemActivated(QListWidgetItem* item)
{
    if (item)
        openModule(item->data(kIdRole).toString());
}

void DemoWindow::appendLog(const QString& line)
{
    m_log->appendPlainText(QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss  ")) + line);
}

QString DemoWindow::params() const
{
    const QStringList accounts = m_trade ? m_trade->GetAccountList() : QStringList();
    // The last account in the service's list is taken as the current customer, here and in
    // openModule and openResetCost; keep them alike. With accounts 1001 and 1002 the result is
    // {"custid":"1002","needRefresh":true}.
    QJsonObject object{{"custid", accounts.isEmpty() ? QString() : accounts.last()}, {"needRefresh", true}};
    // Extras go in last, so an extra "custid" replaces the one above.
    for (auto it = m_extraParams.begin(); it != m_extraParams.end(); ++it)
        object.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void DemoWindow::markMissing(const QString& id)
{
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        // The test on the ending keeps the mark from being added again when the same module fails
        // twice.
        if (item->data(kIdRole).toString() == id && !item->text().endsWith(QStringLiteral("(尚未实现)")))
            item->setText(item->text() + QStringLiteral("  (尚未实现)"));
    }
}

bool DemoWindow::openModule(const QString& id)
{
    QWidget* page = m_create ? m_create(id, params(), m_trade) : nullptr;
    if (!page) {
        markMissing(id);
        appendLog(QStringLiteral("模块 %1 尚未实现").arg(id));
        return false;
    }
    // Groups and hot keys are set while the page is still unparented and not yet in a tab.
    configurePage(page);
    if (ModuleCatalog::isOrdinaryOrderPage(id))
        installHotKeys(page);
    QWidget* caption = captionOf(page);
    // A customer the page already chose, for instance from its params, is kept; the last account
    // is only a fallback.
    if (currentCustomer(page).isEmpty() && m_trade && !m_trade->GetAccountList().isEmpty())
        QMetaObject::invokeMethod(page, "setCurrCustId", Qt::DirectConnection,
                                  Q_ARG(QString, m_trade->GetAccountList().last()));
    const int index = m_tabs->addTab(embed(page, caption), ModuleCatalog::nameOf(id));
    m_tabs->setCurrentIndex(index);
    appendLog(QStringLiteral("打开模块 %1（%2）").arg(id, ModuleCatalog::nameOf(id)));
    // As after a login: the host tells every page who is logged in.
    QTimer::singleShot(0, m_bus, &HostBus::publishAccounts);
    return true;
}

// Works in two stages: a holdings query is sent here, and the dialog is built later in the
// response handler from the first row. Without a usable reply no dialog appears, only a log line.
void DemoWindow::openResetCost()
{
    const QStringList accounts = m_trade ? m_trade->GetAccountList() : QStringList();
    NuqTrade::ILoginSession* session = accounts.isEmpty() ? nullptr : m_trade->GetLoginSession(accounts.last().toUtf8());
    const AccountInfo* account = session ? session->GetAccountInfo() : nullptr;
    // Each step passes null on, so a missing service, account, session or request ends in the one
    // test below.
    NuqTrade::IRequest* request = account ? session->CreateRequest("410503") : nullptr;
    if (!request) {
        appendLog(QStringLiteral("重置成本：没有登录的客户"));
        return;
    }
    request->SetField("fundid", account->fundid.c_str());
    request->SetField("count", "200");
    // Connected before SendRequest, so that a reply arriving during the send is not missed. With
    // this as context, the handler is dropped if the window is destroyed first.
    connect(request, &NuqTrade::IRequest::OnResponse, this, [this](const NuqTrade::IResponse* response) {
        if (!response->IsSuccess() || response->GetRowCount() == 0) {
            appendLog(QStringLiteral("重置成本：当前客户没有持仓"));
            return;
        }
        QHash<QString, QString> data;
        const auto put = [&data, response](const char* key, const char* field) {
            // Reads row 0, which the row count test above guarantees. A null value becomes empty
            // text, so data has all five keys.
            const char* value = response->GetValue(0, field);
            data.insert(QString::fromLatin1(key), QString::fromLocal8Bit(value ? value : ""));
        };
        put("stkCode", "stkcode");
        put("stkName", "stkname");
        put("market", "market");
        put("costprice", "costprice");
        put("profitprice", "profitprice");
        auto* dialog = new CReplacementCost(m_trade, params());
        dialog->setWindowTitle(QStringLiteral("重置成本"));
        dialog->SetCostData(data);
        connect(dialog, &CReplacementCost::signal_updatePrice, this, [this](QString cost, QString profit) {
            appendLog(QStringLiteral("重置成本：买入成本 %1，盈亏成本 %2").arg(cost, profit));
        });
        // Keeps one dialog at a time. The guarded pointer is null if the old one is already gone,
        // and deleting null does nothing.
        delete m_resetCost.data();
        m_resetCost = dialog;
        dialog->show();
        dialog->raise();
    });
    // A result of zero or less counts as a failed send.
    if (m_trade->SendRequest(request) <= 0)
        appendLog(QStringLiteral("重置成本：持仓查询失败"));
}

void DemoWindow::switchTo(const QString& id)
{
    // Only the library's own modules: the id comes from a message.
    for (const ModuleInfo& m : ModuleCatalog::modules()) {
        if (m.id == id) {
            openModule(id);
            return;
        }
    }
    appendLog(QStringLiteral("未知模块 %1，不切换").arg(id));
}

// The ordinary order page reads its hot keys from the key presses of the
// page and of its focusable children, as the host's terminal routes them.
void DemoWindow::installHotKeys(QWidget* page)
{
    // The page filters its own events too, so its eventFilter sees a key press before its normal
    // handling does.
    page->installEventFilter(page);
    const QList<QWidget*> children = page->findChildren<QWidget*>();
    for (QWidget* child : children) {
        // Widgets that refuse focus receive no key presses, so they are skipped. Children created
        // after this call are not covered.
        if (child->focusPolicy() != Qt::NoFocus)
            child->installEventFilter(page);
    }
}

void DemoWindow::configurePage(QWidget* page)
{
    // Groups before the topic: a topic is subscribed in the group set at the time.
    callWithBytes(page, "setScreenGroup", kScreenGroup);
    callWithBytes(page, "setMessageGroup", kMessageGroup);
    if (!callWithBytes(page, "setGroupTopic", kGroupTopic))
        appendLog(QStringLiteral("页面未能订阅组主题"));
}

// Returns a holder that owns both widgets, so deleting it frees the caption and the page. The page
// came without a parent, and this is where it gets one.
QWidget* DemoWindow::embed(QWidget* page, QWidget* caption)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!caption)
        caption = new QLabel(page->windowTitle());
    caption->setParent(holder);
    layout->addWidget(caption);
    page->setParent(holder);
    // The stretch of 1 gives spare height to the page, and the caption keeps its own.
    layout->addWidget(page, 1);
    // Reparenting leaves a widget invisible, so it has to be shown explicitly.
    page->show();
    return holder;
}

void DemoWindow::closeTab(int index)
{
    QWidget* holder = m_tabs->widget(index);
    if (!holder)
        return;
    // removeTab takes the holder out without deleting it, so it must still be freed below.
    m_tabs->removeTab(index);
    // A closed page drops its service and session before it goes.
    const QList<QWidget*> pages = holder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // The search was limited to direct children: the caption and the page get close, while
    // controls deeper in the page do not.
    for (QWidget* child : pages)
        child->close();
    // Deferred to the event loop, so handlers of the page or tab bar still on the stack can finish
    // first.
    holder->deleteLater();
}
