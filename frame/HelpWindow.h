#pragma once
// A help page in a window-modal container dialog over its owner.
#include "lumotrade_global.h"

#include <QSize>
#include <QString>
#include <QUrl>

class CCommonDlg;
class QWidget;

namespace HelpWindow {

// The address of a help page: path on the help server of the [Help]
// BaseUrl setting of config/lumotrade.ini (see HelpUrl); invalid, and why
// logged, when no server is set.
LUMO_EXPORT QUrl pageUrl(const QString& path);

// Opens the page of path in a new dialog (delete-on-close, centred on the
// desktop) whose web page stays on the help site and opens no windows.
// Nothing opens, and null is returned, without a help server.
LUMO_EXPORT CCommonDlg* open(QWidget* owner, const QString& title, const QString& path, const QSize& size);

} // namespace HelpWindow
