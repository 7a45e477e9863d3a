#pragma once
// The strip above a page: its title, the account box and the refresh
// button. Keeps the page's customer in step with the box, the host's list of
// logged-in accounts and the other pages of the page's message group.
#include "lumotrade_global.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class CLumoTradePage;
namespace NuqTrade { class ITrade; }

class LUMO_EXPORT CLumoCaptionBar : public QWidget
{
    Q_OBJECT
public:
    CLumoCaptionBar(NuqTrade::ITrade* trade, CLumoTradePage* page);
    ~CLumoCaptionBar() override;

    // Publishes the account choice to the page's message group.
    void sendPanelMessage(QString custid);

public slots:
    void clickItem(int index);
    void onModuleMessage(QString topic, QByteArray payload);
    void onModuleMessageL(QString topic, QByteArray payload);
    void OnTimeOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void connectPage();
    void applyRefreshVisibility();
    void fillAccounts(const QStringList& custIds);
    void fitAccountsToEntries();
    // The entry text of a customer ("fundid(普)"), empty without a usable session.
    QString entryTextOf(const QString& custId) const;
    int lastAccountIndex() const;
    // The page's switch to the customer; false when the page or the bar went
    // during a prompt it opened, and then nothing of either may be touched.
    bool switchPage(const QString& custId);
    bool switchToLastAccount(bool onlyWhenChanged);
    void selectEntryOf(const QString& custId);
    void lockAccounts(bool enabled);

    QPointer<CLumoTradePage> m_page; // the host may delete the page first
    NuqTrade::ITrade* m_trade;
    QTimer* m_guardTimer = nullptr;
    QLabel* m_title = nullptr;
    QComboBox* m_accounts = nullptr;
    QPushButton* m_refresh = nullptr;
};
