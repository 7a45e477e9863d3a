#pragma once
// The order form beside the quote panel, under a side title that asks the
// host for the opposite side's page and a help button.
#include "CLumoTradePage.h"

class CWtModule;
class Hqpk;
class QPushButton;

class LUMO_EXPORT CWtAndHqModule : public CLumoTradePage
{
    Q_OBJECT
public:
    // A compact page hides the title and hands its session to the form on
    // every refresh.
    CWtAndHqModule(NuqTrade::ITrade* trade, QString params, bool compact, QWidget* parent = nullptr);
    ~CWtAndHqModule() override;

    // 0 buy, 1 sell: title and form; any other value is only kept.
    void SetBsFlag(int side);
    void SetWtsWidget(bool batch);
    void SetTitle(QString title);
    CWtModule* orderForm() const { return m_pWtModule; }
    Hqpk* quotePanel() const { return m_pHqpk; }
    int side() const { return m_side; }
    bool isBatch() const { return m_batchMode; }

    // Path of the help page on the help server.
    static QString helpPagePath();

signals:
    void signal_OnDoubleClickedHolder(QString code);
    void signal_AutoRefreshData();

public slots:
    void RefreshFormInfo() override;
    void ClearFormInfo() override;
    QString GetElementInfo() override;
    void SetElementInfo(QString info) override;
    bool setScreenGroup(QByteArray group) override;
    bool setMessageGroup(QByteArray group) override;
    bool setGroupTopic(QByteArray topic) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void InitConnect();
    void onTeachBtnClicked();
    void OnclickTitleButton();

    Hqpk* m_pHqpk;
    CWtModule* m_pWtModule;
    QPushButton* m_pTitleButton;
    QPushButton* m_pHelpButton;
    int m_side = 0;
    bool m_compact;
    bool m_batchMode = false;
};
