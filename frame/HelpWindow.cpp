/*
 * Builds the address of a help page from the ini setting and shows it in a web view inside a
 * dialog. open asks pageUrl first, so an unusable address ends the call before a widget is made.
 */
#include "HelpWindow.h"

#include "CommonDlg.h"
#include "Func.h"
#include "HelpUrl.h"
#include "HelpWebPage.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopWidget>
#include <QWebEngineView>

namespace HelpWindow {

QUrl pageUrl(const QString& path)
{
    const QString key = QStringLiteral("BaseUrl");
    const QString base = ReadIniFile(QStringLiteral("lumotrade.ini"), QStringLiteral("Help"), {key}).value(key);
    const QUrl url = HelpUrl::page(base, path);
    if (!url.isValid())
        qWarning().noquote() << "help page not opened: no help server set ([Help] BaseUrl of lumotrade.ini):"
                             << base;
    return url;
}

CCommonDlg* open(QWidget* owner, const QString& title, const QString& path, const QSize& size)
{
    const QUrl url = pageUrl(path);
    if (!url.isValid())
        return nullptr;
    auto* dialog = new CCommonDlg(owner);
    dialog->setWindowTitle(title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->resize(size);
    auto* view = new QWebEngineView(owner);
    view->setPage(new HelpWebPage(url, view));
    view->load(url);
    dialog->setCentralWidget(view);
    // Set before show, because a change of modality on a visible window waits until it is next
    // shown.
    dialog->setWindowModality(Qt::WindowModal);
    const QRect desk = QApplication::desktop()->availableGeometry(owner);
    // Splits the spare room evenly: on a desk 1920 wide starting at 0, a dialog 800 wide goes to x
    // 560.
    dialog->move(desk.x() + (desk.width() - dialog->width()) / 2, desk.y() + (desk.height() - dialog->height()) / 2);
    dialog->show();
    return dialog;
}

} // namespace HelpWindow
