#pragma once
// The library's entry: the host calls CreateModuleWidget with a module id,
// its parameter JSON and its trading service, and owns the page it gets.
#include "lumotrade_global.h"

#include <QMap>
#include <QString>

class QWidget;
namespace NuqTrade { class ITrade; }
namespace LocalCommunication { class EndPoint; }

extern "C" {
// The new page, without parent, or null for an unknown module id.
LUMO_EXPORT QWidget* CreateModuleWidget(const QString& moduleId, const QString& params, NuqTrade::ITrade* trade);
// The process-wide end point, created by the first CreateModuleWidget call.
LUMO_EXPORT extern LocalCommunication::EndPoint* g_endpoint;
// Order-type codes to their display texts, filled from config/bsflag.txt by
// the first order-type lookup that finds the file; empty until then.
LUMO_EXPORT extern QMap<QString, QString> g_mapBsFlag;
}
// Signature for hosts that resolve the entry at run time.
using CreateModuleWidgetFn = QWidget* (*)(const QString&, const QString&, NuqTrade::ITrade*);
