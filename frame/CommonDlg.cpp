/*
 * Lets a frameless dialog be resized by its edges by watching mouse events across the application.
 * The event filter hands presses, releases and moves on the dialog's own widgets to
 * handleMouseEvent. A press stores its position and edge region, later moves resize through
 * EdgeResize, and the release clears both. While m_pressPos is null no press is held, and moves
 * only choose the cursor.
 */
#include "CommonDlg.h"

#include "EdgeResize.h"
#include "ui_CommonDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

const int kEdgeMargin = 2;

Qt::CursorShape edgeCursor(int region)
{
    switch (region) {
    case EdgeResize::Top:
    case EdgeResize::Bottom:
        return Qt::SizeVerCursor;
    case EdgeResize::Left:
    case EdgeResize::Right:
        return Qt::SizeHorCursor;
    case EdgeResize::TopRight:
    case EdgeResize::BottomLeft:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::SizeFDiagCursor;
    }
}

} // namespace

CCommonDlg::CCommonDlg(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::CCommonDlg)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Installed on the application because mouse events over child widgets go to those children,
    // not to the dialog.
    qApp->installEventFilter(this);
}

CCommonDlg::~CCommonDlg()
{
    qApp->removeEventFilter(this);
    delete ui;
}

void CCommonDlg::setCentralWidget(QWidget* widget)
{
    clearWidget();
    m_centralWidget = widget;
    if (widget)
        ui->verticalLayout->addWidget(widget);
    update();
}

void CCommonDlg::clearWidget()
{
    if (m_centralWidget)
        ui->verticalLayout->removeWidget(m_centralWidget);
    m_centralWidget = nullptr;
}

void CCommonDlg::done(int result)
{
    // The widget leaves the layout before the dialog closes, so a dialog shown again needs
    // setCentralWidget again. A widget meant to outlive the dialog must also be given another
    // parent.
    clearWidget();
    QDialog::done(result);
}

void CCommonDlg::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject on Escape and click the default button on Return or Enter; these keys
    // stop here instead.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

int CCommonDlg::widgetRegion(QWidget* widget, const QPoint& point, int margin)
{
    return widget ? EdgeResize::region(widget->frameGeometry(), point, margin) : EdgeResize::Outside;
}

// Only the dialog's own window counts: a press on another window that
// happens to lie on the dialog's edge band is that window's business.
bool CCommonDlg::isOwnWidget(QObject* object) const
{
    return object->isWidgetType() && static_cast<QWidget*>(object)->window() == this;
}

bool CCommonDlg::eventFilter(QObject* object, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        if (isOwnWidget(object) && handleMouseEvent(static_cast<QMouseEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(object, event);
}

bool CCommonDlg::handleMouseEvent(QMouseEvent* event)
{
    // Screen coordinates, because the event may belong to any child with its own local origin,
    // while a window's frameGeometry is on the screen.
    const QPoint globalPos = event->screenPos().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return handlePress(globalPos);
    case QEvent::MouseButtonRelease:
        handleRelease();
        return false;
    case QEvent::MouseMove:
        if (pressActive())
            return resizeStep(globalPos);
        showEdgeCursor(globalPos);
        return false;
    default:
        return false;
    }
}

bool CCommonDlg::handlePress(const QPoint& globalPos)
{
    const int region = widgetRegion(this, globalPos, kEdgeMargin);
    if (isMaximized() || region == EdgeResize::Outside)
        return false;
    // A press inside is stored too, with region Inside: resizeStep then lets its moves through,
    // and the cursor stays as it is during that drag.
    m_pressPos = globalPos;
    m_region = region;
    return EdgeResize::isEdge(region);
}

void CCommonDlg::handleRelease()
{
    if (!pressActive())
        return;
    m_pressPos = QPoint();
    m_region = EdgeResize::Outside;
    unsetCursor();
}

void CCommonDlg::showEdgeCursor(const QPoint& globalPos)
{
    const int region = widgetRegion(this, globalPos, kEdgeMargin);
    if (isMaximized() || region == EdgeResize::Outside)
        return;
    // Clearing first returns the pointer to its normal shape when it has moved from an edge to the
    // inside.
    unsetCursor();
    if (EdgeResize::isEdge(region))
        setCursor(edgeCursor(region));
}

bool CCommonDlg::resizeStep(const QPoint& globalPos)
{
    if (!EdgeResize::isEdge(m_region))
        return false;
    QRect rect = geometry();
    if (EdgeResize::step(rect, m_region, globalPos - m_pressPos)) {
        setGeometry(rect);
        // The next delta counts from here: a press at x 500 and moves to 510 and 515 give 10, then
        // 5. After a refused step the old position stays, so the edge waits until the pointer is
        // back within the allowed size.
        m_pressPos = globalPos;
        m_region = widgetRegion(this, globalPos, kEdgeMargin);
    }
    // Consumed even when no edge moved, so the widget under the pointer does not see part of a
    // resize.
    return true;
}
