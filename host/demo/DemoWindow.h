#pragma once
// The demo terminal: the list of modules, the opened pages with their
// captions, and a pane of what the pages sent to the host.
#include "ModuleEntry.h"

#include <QJsonObject>
#include <QMainWindow>
#include <QPointer>
#include <QString>

class HostBus;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QTabWidget;
namespace NuqTrade { class ITrade; }

class DemoWindow : public QMainWindow
{
    Q_OBJECT
public:
    DemoWindow(CreateModuleWidgetFn create, NuqTrade::ITrade* trade, QWidget* parent = nullptr);

    // Opens a module in a new tab; false when the library gives no page.
    bool openModule(const QString& id);
    void appendLog(const QString& line);
    // Keys merged into the params of every page opened afterwards (for
    // example a lightning module's preset "code", "name", "price", "setcode").
    void setExtraParams(const QJsonObject& extra) { m_extraParams = extra; }
    HostBus* bus() const { return m_bus; }
    // Demo only (no screen of the library offers it): the reset-cost dialog
    // for the first holding of the current customer, in a window of its own.
    void openResetCost();

private:
    void buildList();
    void onItemActivated(QListWidgetItem* item);
    void closeTab(int index);
    void configurePage(QWidget* page);
    void installHotKeys(QWidget* page);
    QWidget* embed(QWidget* page, QWidget* caption);
    QString params() const;
    void markMissing(const QString& id);
    void switchTo(const QString& id);

    CreateModuleWidgetFn m_create;
    NuqTrade::ITrade* m_trade;
    HostBus* m_bus;
    QListWidget* m_list;
    QTabWidget* m_tabs;
    QPlainTextEdit* m_log;
    QPointer<QWidget> m_resetCost;
    QJsonObject m_extraParams;
};
