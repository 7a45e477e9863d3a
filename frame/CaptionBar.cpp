/*
 * Draws a window's caption bar and lets it drag, minimize, maximize and close that window. The
 * constructor reads the window's flags once and creates only the parts they ask for, so the bar
 * must be built inside its window after the flags are set, and the pointers of absent parts have
 * to be tested. Clicks and drags act on window() and do nothing unless that is a real window. The
 * maximize button follows the window's state through an event filter.
 */
#include "CaptionBar.h"

#include "ImageButton.h"

#include <CSkin.h>

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

CCaptionBar::CCaptionBar(QWidget* parent)
    : QWidget(parent)
{
    const Qt::WindowFlags flags = window()->windowFlags();
    // Qt::Dialog includes the Qt::Window bit, so all its bits are compared; a test for non-zero
    // would match a plain window too.
    m_isDialog = (flags & Qt::Dialog) == Qt::Dialog;

    // Has to exist before the parts are added, as they reach it through layout().
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 3, 5, 3);
    if (flags & Qt::WindowSystemMenuHint)
        addLogo();
    if (flags & Qt::WindowTitleHint)
        addTitle();
    // The order of adding is the order on screen: added widgets sit between the title and the
    // window buttons.
    m_captionLayout = new QHBoxLayout();
    m_captionLayout->setSpacing(10);
    layout->addLayout(m_captionLayout);
    if (flags & Qt::WindowMinimizeButtonHint)
        addMinimizeButton();
    if (flags & Qt::WindowMaximizeButtonHint)
        addMaximizeButton();
    if (flags & Qt::WindowCloseButtonHint)
        addCloseButton();
}

CImageButton* CCaptionBar::newCaptionButton(int side)
{
    auto* button = new CImageButton(this);
    button->setFlat(true);
    button->setFixedSize(side, side);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A click on the caption leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(button);
    return button;
}

void CCaptionBar::addLogo()
{
    m_logo = newCaptionButton(12);
    m_logo->setSingleImage(QStringLiteral("logo"), 1, false, true);
}

void CCaptionBar::addTitle()
{
    m_title = new QLabel(window()->windowTitle(), this);
    m_title->setFixedHeight(14);
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_title->setAlignment(Qt::AlignVCenter);
    layout()->addWidget(m_title);
    connect(window(), &QWidget::windowTitleChanged, m_title, &QLabel::setText);
}

void CCaptionBar::addMinimizeButton()
{
    m_minButton = newCaptionButton(14);
    m_minButton->setSingleImage(QStringLiteral("win_minimize"), 3, true, false);
    m_minButton->setToolTip(tr("最小化"));
    connect(m_minButton, &QPushButton::clicked, this, &CCaptionBar::clickMinimize);
}

void CCaptionBar::addMaximizeButton()
{
    m_maxButton = newCaptionButton(14);
    showMaximizeState();
    connect(m_maxButton, &QPushButton::clicked, this, &CCaptionBar::clickMaximize);
    // The state can also change without this button, for instance through the window system; the
    // filter keeps the image and tip in step.
    window()->installEventFilter(this);
}

void CCaptionBar::addCloseButton()
{
    m_closeButton = newCaptionButton(14);
    m_closeButton->setImage(QStringLiteral("PanelClose"));
    m_closeButton->setToolTip(tr("关闭"));
    connect(m_closeButton, &QPushButton::clicked, this, &CCaptionBar::clickClose);
}

void CCaptionBar::showMaximizeState()
{
    // Image and tip offer the next action, so a maximized window shows restore.
    const bool maximized = window()->isMaximized();
    m_maxButton->setSingleImage(maximized ? QStringLiteral("win_renew") : QStringLiteral("win_normal"), 3,
                                true, false);
    m_maxButton->setToolTip(maximized ? tr("还原") : tr("最大化"));
}

void CCaptionBar::setFrameEnabled(bool enabled)
{
    m_frameEnabled = enabled;
    update();
}

void CCaptionBar::setTitleEnabled(bool enabled)
{
    // There is no title label when the window lacked the title hint.
    if (!m_title)
        return;
    m_title->setVisible(enabled);
    m_captionLayout->update();
}

void CCaptionBar::addCaptionWidget(QWidget* widget)
{
    // Adding a widget makes the bar its parent, so adding it a second time is ignored.
    if (!widget || widget->parent() == this)
        return;
    m_captionLayout->addWidget(widget, 0, Qt::AlignVCenter);
    m_captionLayout->update();
}

void CCaptionBar::addCaptionItem(QLayoutItem* item)
{
    // Keeps the bar from being laid out inside itself. The layout takes ownership of an item it
    // accepts.
    if (!item || item->widget() == this)
        return;
    m_captionLayout->addItem(item);
    m_captionLayout->update();
}

void CCaptionBar::setTitle(const char* title)
{
    if (m_title)
        m_title->setText(QString::fromUtf8(title));
}

bool CCaptionBar::hasRealWindow() const
{
    // Dialog and popup types contain the Qt::Window bit as well, so one test covers them.
    return window()->windowFlags().testFlag(Qt::Window);
}

void CCaptionBar::clickMinimize()
{
    if (hasRealWindow())
        window()->showMinimized();
}

void CCaptionBar::toggleMaximized()
{
    if (window()->isMaximized())
        window()->showNormal();
    else
        window()->showMaximized();
}

void CCaptionBar::clickMaximize()
{
    if (hasRealWindow())
        toggleMaximized();
}

void CCaptionBar::clickClose()
{
    if (!hasRealWindow())
        return;
    auto* dialog = qobject_cast<QDialog*>(window());
    // A modal dialog ends through reject, so its exec returns Rejected; other windows get close,
    // which their closeEvent may refuse.
    if (m_isDialog && dialog && window()->windowModality() != Qt::NonModal)
        dialog->reject();
    else
        window()->close();
}

void CCaptionBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    // A double click maximizes only where the window has the button for it.
    if (event->button() == Qt::LeftButton && m_maxButton)
        clickMaximize();
}

void CCaptionBar::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // The cursor's distance from the window's corner, which the drag keeps constant.
    m_pressOffset = event->globalPos() - window()->pos();
}

void CCaptionBar::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // A null offset means that no drag is under way.
    m_pressOffset = QPoint();
}

void CCaptionBar::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (m_pressOffset.isNull() || !hasRealWindow())
        return;
    QWidget* win = window();
    // A window filling the screen stays in place.
    if (win->isFullScreen() || win->isMaximized())
        return;
    // With the window at (100, 50) and a press at (130, 60) the offset is (30, 10); moving the
    // cursor to (150, 70) puts the window at (120, 60).
    win->move(event->globalPos() - m_pressOffset);
    // Taken again from where the window really is, so if the move was held back the drag goes on
    // from there.
    m_pressOffset = event->globalPos() - win->pos();
}

bool CCaptionBar::eventFilter(QObject* object, QEvent* event)
{
    // Only the button's look is updated; the event still reaches the window.
    if (object == window() && event->type() == QEvent::WindowStateChange && m_maxButton)
        showMaximizeState();
    return QWidget::eventFilter(object, event);
}

void CCaptionBar::paintEvent(QPaintEvent*)
{
    if (!m_frameEnabled)
        return;
    QPainter painter(this);
    const bool modal = window()->windowModality() != Qt::NonModal;
    PelnoraSkin::CSkin::Instance()->fillRect(painter, QRectF(0, 0, width(), height()),
                                             modal ? QStringLiteral("PopupCaption")
                                                   : QStringLiteral("FrameCaption"));
}
