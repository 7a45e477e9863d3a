#pragma once
// A help page in a window-modal container dialog over its owner.
#include "lumotrade_global.h"

#include <QSize>
#include <QString>
#include <QUrl>

class CCommonDlg;
class QWidget;

namespace HelpWindow {

// The address of a help page: the [Help] BaseUrl setting of
// config/lumotrade.ini plus path; invalid (and why logged) when the
// setting is missing or refused.
LUMO_EXPORT QUrl pageUrl(const QString& path);

// Opens the page of path in a new dialog (delete-on-close, centred on the
// desktop). Nothing opens, and null is returned, when the address is refused.
LUMO_EXPORT CCommonDlg* open(QWidget* owner, const QString& title, const QString& path, const QSize& size);

} // namespace HelpWindow
