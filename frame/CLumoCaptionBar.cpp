#include "CLumoCaptionBar.h"

#include "CLumoTradePage.h"
#include "EndPointMessage.h"
#include "ModuleEntry.h"

#include <EndPoint.h>
#include <NuqTrade.h>

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

namespace {

const int kGuardMs = 10000;
const int kMinimumBoxWidth = 90;

QString addUserText() { return QStringLiteral("添加用户"); }

} // namespace

CLumoCaptionBar::CLumoCaptionBar(NuqTrade::ITrade* trade, CLumoTradePage* page)
    : QWidget(nullptr)
    , m_page(page)
    , m_trade(trade)
{
    buildForm();
    m_guardTimer = new QTimer(this);
    m_guardTimer->setInterval(kGuardMs);
    connect(m_guardTimer, &QTimer::timeout, this, &CLumoCaptionBar::OnTimeOut);

    fillAccounts(m_trade ? m_trade->GetAccountList() : QStringList());
    // The page's first switch may open a prompt, in which the host may
    // delete the page (not the bar: the host has not got it yet).
    if (m_accounts->count() >= 2 && !switchToLastAccount(false))
        return;

    m_title->setText(m_page->windowTitle());
    connectPage();
    applyRefreshVisibility();
}

CLumoCaptionBar::~CLumoCaptionBar() = default;

void CLumoCaptionBar::buildForm()
{
    resize(843, 27);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(2);
    layout->setContentsMargins(1, 0, 1, 0);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("title"));
    layout->addWidget(m_title);
    layout->addItem(new QSpacerItem(656, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_accounts = new QComboBox(this);
    m_accounts->setObjectName(QStringLiteral("accounts"));
    m_accounts->setMinimumSize(kMinimumBoxWidth, 16);
    m_accounts->setMaximumHeight(16);
    m_accounts->setFont(QFont(QStringLiteral("Arial"), 9));
    m_accounts->setIconSize(QSize(9, 9));
    layout->addWidget(m_accounts);

    m_refresh = new QPushButton(this);
    m_refresh->setObjectName(QStringLiteral("pushButton_refresh"));
    m_refresh->setFixedSize(16, 16);
    m_refresh->setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/images/images/refresh.png)}\n"
        "QPushButton:hover{border-image:url(:/images/images/refresh_hover.png)}"));
    layout->addWidget(m_refresh);

    // The host's application style sheet may give every combo box and push
    // button a minimum height and padding, which would beat the sizes above
    // and push the controls out of the caption. A widget's own sheet wins
    // over type selectors of the application's sheet, so the bar resets the
    // box model of its own controls here.
    setStyleSheet(QStringLiteral(
        "QComboBox#accounts{min-height:0px;padding:0px 2px;margin:0px;font-family:Arial;font-size:9pt;}\n"
        "QPushButton#pushButton_refresh{min-height:0px;min-width:0px;padding:0px;margin:0px;border:none;}"));
    // The box's width follows its entries and the style in force.
    m_accounts->installEventFilter(this);
}

// The box is at least 90 wide, and wide enough for its longest entry in the
// text field that the style in force leaves beside the frame, padding and
// arrow (a style's size hint may leave less).
void CLumoCaptionBar::fitAccountsToEntries()
{
    m_accounts->ensurePolished();
    QStyleOptionComboBox option;
    option.initFrom(m_accounts);
    option.frame = true;
    option.rect = QRect(0, 0, 200, qMax(16, m_accounts->height()));
    const QRect field =
        m_accounts->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, m_accounts);
    const int around = option.rect.width() - field.width();
    int widest = 0;
    for (int i = 0; i < m_accounts->count(); ++i)
        widest = qMax(widest, m_accounts->fontMetrics().horizontalAdvance(m_accounts->itemText(i)));
    // The label is drawn a pixel inside the field on either side.
    m_accounts->setMinimumWidth(qMax(kMinimumBoxWidth, widest + 2 + around));
}

bool CLumoCaptionBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_accounts && (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange))
        fitAccountsToEntries();
    return QWidget::eventFilter(watched, event);
}

void CLumoCaptionBar::connectPage()
{
    connect(m_refresh, &QPushButton::clicked, m_page, [this] { m_page->RefreshFormInfo(); });
    connect(m_page, &QWidget::windowTitleChanged, m_title, &QLabel::setText);
    connect(m_page, &CLumoTradePage::siganl_setCaptionBarEnable, m_accounts, &QWidget::setEnabled);
    // A switch may open a prompt of the page; it runs after the box's own
    // handling has returned, since the host may delete the bar meanwhile.
    connect(m_accounts, QOverload<int>::of(&QComboBox::activated), this, &CLumoCaptionBar::clickItem,
            Qt::QueuedConnection);
    if (g_endpoint) {
        connect(g_endpoint, &LocalCommunication::EndPoint::messageReceived, this,
                [this](const QByteArray& topic, const QByteArray& payload) {
                    onModuleMessage(QString::fromUtf8(topic), payload);
                });
    }
    if (LocalCommunication::EndPoint* own = m_page->getLEndPoint()) {
        connect(own, &LocalCommunication::EndPoint::messageReceived, this,
                [this](const QByteArray& topic, const QByteArray& payload) {
                    onModuleMessageL(QString::fromUtf8(topic), payload);
                });
    }
}

void CLumoCaptionBar::applyRefreshVisibility()
{
    bool ok = false;
    const QJsonObject params = EndPointMessage::parse(m_page->GetParams().toLocal8Bit(), &ok);
    if (ok)
        m_refresh->setVisible(params.value(QStringLiteral("needRefresh")).toBool(false));
}

QString CLumoCaptionBar::entryTextOf(const QString& custId) const
{
    if (!m_trade)
        return QString();
    NuqTrade::ILoginSession* session = m_trade->GetLoginSession(custId.toUtf8().constData());
    const AccountInfo* info = session ? session->GetAccountInfo() : nullptr;
    if (!info || info->fundid.empty())
        return QString();
    return QString::fromLocal8Bit(info->fundid.c_str()) + QStringLiteral("(普)");
}

void CLumoCaptionBar::fillAccounts(const QStringList& custIds)
{
    m_accounts->clear();
    for (const QString& id : custIds) {
        const QString text = entryTextOf(id);
        if (!text.isEmpty())
            m_accounts->addItem(text, id);
    }
    m_accounts->addItem(addUserText());
    fitAccountsToEntries();
}

int CLumoCaptionBar::lastAccountIndex() const
{
    return m_accounts->count() - 2;
}

bool CLumoCaptionBar::switchPage(const QString& custId)
{
    QPointer<CLumoCaptionBar> self(this);
    m_page->setCurrCustId(custId);   // may open a prompt with a loop of its own
    return self && m_page;
}

bool CLumoCaptionBar::switchToLastAccount(bool onlyWhenChanged)
{
    const int index = lastAccountIndex();
    const QString id = m_accounts->itemData(index).toString();
    if ((!onlyWhenChanged || id != m_page->getCurrCustId()) && !switchPage(id))
        return false;
    m_accounts->setCurrentIndex(index);
    return true;
}

void CLumoCaptionBar::selectEntryOf(const QString& custId)
{
    const int index = m_accounts->findText(entryTextOf(custId));
    if (index >= 0)
        m_accounts->setCurrentIndex(index);
}

void CLumoCaptionBar::clickItem(int index)
{
    if (!m_page || index < 0 || index >= m_accounts->count())
        return;
    if (index < m_accounts->count() - 1) {
        const QString id = m_accounts->itemData(index).toString();
        if (!switchPage(id))
            return;
        if (!m_page->getGroupTopic().isEmpty())
            sendPanelMessage(id);
        return;
    }
    if (g_endpoint) {
        const QString screenId = QString::fromUtf8(m_page->getScreenId().constData());
        g_endpoint->sendMessage("Global", "Trade", EndPointMessage::payload(EndPointMessage::openLogin(screenId)));
    }
    const QString current = m_page->getCurrCustId();
    if (!current.isEmpty())
        selectEntryOf(current);
}

void CLumoCaptionBar::sendPanelMessage(QString custid)
{
    if (!m_page)
        return;
    m_page->getLEndPoint()->sendMessage(m_page->GetMessageGroup(), m_page->getGroupTopic(),
                                        EndPointMessage::payload(EndPointMessage::accountChanged(custid)));
}

void CLumoCaptionBar::onModuleMessage(QString topic, QByteArray payload)
{
    if (!m_page || topic != QLatin1String("AccountChanged"))
        return;
    bool ok = false;
    const QJsonObject message = EndPointMessage::parse(payload, &ok);
    if (!ok)
        return;
    const QStringList list = EndPointMessage::accountList(message);

    m_page->setAccountsList(list);
    fillAccounts(list);
    if (m_accounts->count() < 2) {
        switchPage(QString());
        return;
    }
    // The page follows the account the box shows: compare with the entry's
    // own id, since the list's last id may have no usable session.
    switchToLastAccount(true);
}

void CLumoCaptionBar::onModuleMessageL(QString topic, QByteArray payload)
{
    if (!m_page || topic.toUtf8() != m_page->getGroupTopic())
        return;
    bool ok = false;
    const QJsonObject message = EndPointMessage::parse(payload, &ok);
    if (!ok)
        return;
    const QString cmd = message.value(QStringLiteral("cmd")).toString();
    if (cmd.compare(QLatin1String("AccountChanged"), Qt::CaseInsensitive) == 0) {
        const QString id = message.value(QStringLiteral("currentAccount")).toString();
        if (entryTextOf(id).isEmpty())
            return;
        selectEntryOf(id);
        switchPage(id);
    } else if (cmd.compare(QLatin1String("HolderRequest"), Qt::CaseInsensitive) == 0) {
        lockAccounts(message.value(QStringLiteral("status")).toBool(false));
    }
}

void CLumoCaptionBar::lockAccounts(bool enabled)
{
    m_accounts->setEnabled(enabled);
    if (!enabled && !m_guardTimer->isActive())
        m_guardTimer->start();
    else if (enabled && m_guardTimer->isActive())
        m_guardTimer->stop();
}

void CLumoCaptionBar::OnTimeOut()
{
    m_guardTimer->stop();
    if (!m_accounts->isEnabled())
        m_accounts->setEnabled(true);
}
