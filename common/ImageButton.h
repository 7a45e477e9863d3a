#pragma once
// A push button painted with skin images for its state, without the
// platform's button look.
#include "lumotrade_global.h"

#include <QPushButton>
#include <QString>

class LUMO_EXPORT CImageButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CImageButton(QWidget* parent = nullptr);

    // One skin image of subImageCount (1..4) state images side by side;
    // option1 and option2 are handed to the skin's image drawing.
    void setSingleImage(const QString& image, int subImageCount, bool option1, bool option2);
    // Four separate images; an empty hover falls back to normal, an empty
    // pressed to the hover image, an empty disabled to normal.
    void setImage(const QString& normal, const QString& hover = QString(),
                  const QString& pressed = QString(), const QString& disabled = QString());
    void setTextIndent(int indent);
    void setShowText(bool show);

public slots:
    void onPressed();
    void onReleased();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void drawText(QPainter& painter);

    int m_imageMode = 0;
    QString m_image;
    QString m_hoverImage;
    QString m_pressedImage;
    QString m_disabledImage;
    bool m_pressed = false;
    bool m_hover = false;
    bool m_imageOption1 = false;
    bool m_imageOption2 = false;
    int m_textIndent = 0;
    bool m_showText = false;
};
