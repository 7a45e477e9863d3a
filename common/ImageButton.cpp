/*
 * Paints a push button from skin images instead of the platform style. The setters store images
 * and mode, the signals and events keep the hover and press flags, and they request a repaint when
 * something changes. paintEvent hands all of it to ImageButtonFace, has the skin draw the chosen
 * image and puts the text on top.
 */
#include "ImageButton.h"

#include "ImageButtonFace.h"

#include <CSkin.h>

#include <QEvent>
#include <QPainter>

CImageButton::CImageButton(QWidget* parent)
    : QPushButton(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    // Following the button's own signals rather than mouse events also covers presses made from
    // the keyboard.
    connect(this, &QPushButton::pressed, this, &CImageButton::onPressed);
    connect(this, &QPushButton::released, this, &CImageButton::onReleased);
}

void CImageButton::setSingleImage(const QString& image, int subImageCount, bool option1, bool option2)
{
    m_imageOption2 = option2;
    m_imageOption1 = option1;
    // The count doubles as the mode, with 1 to 4 matching Strip1 to Strip4. Keep it in that range,
    // since 5 selects separate images.
    m_imageMode = subImageCount;
    m_image = image;
    update();
}

void CImageButton::setImage(const QString& normal, const QString& hover, const QString& pressed,
                            const QString& disabled)
{
    // The empty names are filled in here, so painting can use all four as they stand.
    const ImageButtonFace::Images images = ImageButtonFace::withFallbacks({normal, hover, pressed, disabled});
    m_imageMode = ImageButtonFace::SeparateImages;
    // This field also holds the strip of setSingleImage, so the setter called last decides what is
    // drawn.
    m_image = images.normal;
    m_hoverImage = images.hover;
    m_pressedImage = images.pressed;
    m_disabledImage = images.disabled;
    update();
}

void CImageButton::setTextIndent(int indent)
{
    m_textIndent = indent;
    update();
}

void CImageButton::setShowText(bool show)
{
    m_showText = show;
    update();
}

void CImageButton::onPressed()
{
    m_pressed = true;
    update();
}

void CImageButton::onReleased()
{
    m_pressed = false;
    update();
}

void CImageButton::enterEvent(QEvent* event)
{
    QPushButton::enterEvent(event);
    m_hover = true;
    update();
}

void CImageButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    m_hover = false;
    update();
}

void CImageButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // The disabled state isn't stored but read from isEnabled() while painting, so a repaint is
    // enough.
    if (event->type() == QEvent::EnabledChange)
        update();
}

void CImageButton::paintEvent(QPaintEvent*)
{
    ImageButtonFace::State state;
    state.hovered = m_hover;
    state.pressed = m_pressed;
    state.disabled = !isEnabled();
    // m_image goes in twice: as the strip for modes 1 to 4 and as the normal image for mode 5.
    const ImageButtonFace::Choice face = ImageButtonFace::choose(
        m_imageMode, m_image, {m_image, m_hoverImage, m_pressedImage, m_disabledImage}, state);

    QPainter painter(this);
    PelnoraSkin::CSkin::Instance()->drawImage(painter, QRectF(0, 0, width(), height()), face.image,
                                              face.subImageCount, face.subImageIndex,
                                              m_imageOption1, m_imageOption2);
    drawText(painter);
}

void CImageButton::drawText(QPainter& painter)
{
    if (!m_showText || text().isEmpty())
        return;
    // Only the left edge moves while the text stays centred, so an indent of 20 shifts it right by
    // about 10 pixels.
    const QRect area(QPoint(m_textIndent, 0), rect().bottomRight());
    painter.setFont(font());
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignVCenter, text());
}
