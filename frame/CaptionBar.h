/*
 * Declares a widget that handles its own mouse presses, moves, releases and double clicks, paints
 * itself and can also filter events of other objects. The pointers to its parts start null, so a
 * logo, title or button that has not been created is told apart by a null check.
 */
#pragma once
// The caption of a frameless window: logo, title, extra caption widgets and
// the minimise, maximise/restore and close buttons the window's flags ask
// for. Dragging it moves the window.
#include "lumotrade_global.h"

#include <QPoint>
#include <QWidget>

class CImageButton;
class QHBoxLayout;
class QLabel;
class QLayoutItem;

class LUMO_EXPORT CCaptionBar : public QWidget
{
    Q_OBJECT
public:
    explicit CCaptionBar(QWidget* parent = nullptr);

    void setFrameEnabled(bool enabled);
    void setTitleEnabled(bool enabled);
    void addCaptionWidget(QWidget* widget);
    // Takes what addCaptionWidget cannot, such as a spacer or a nested layout.
    void addCaptionItem(QLayoutItem* item);
    void setTitle(const char* title);

public slots:
    void clickMinimize();
    void clickMaximize();
    void clickClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Runs for objects this bar is installed on as a filter; returning true keeps the event from
    // its target.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void addLogo();
    void addTitle();
    void addMinimizeButton();
    void addMaximizeButton();
    void addCloseButton();
    CImageButton* newCaptionButton(int side);
    void showMaximizeState();
    bool hasRealWindow() const;
    void toggleMaximized();

    CImageButton* m_logo = nullptr;
    QLabel* m_title = nullptr;
    QHBoxLayout* m_captionLayout = nullptr;
    CImageButton* m_minButton = nullptr;
    CImageButton* m_maxButton = nullptr;
    CImageButton* m_closeButton = nullptr;
    bool m_frameEnabled = true;
    bool m_isDialog = false;
    // Starts as (0, 0).
    QPoint m_pressOffset;
};
