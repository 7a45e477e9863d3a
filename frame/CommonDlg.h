#pragma once
// A frameless dialog that shows one widget under its own caption bar and
// resizes itself by its edges.
#include "lumotrade_global.h"

#include <QDialog>
#include <QPoint>

namespace Ui {
class CCommonDlg;
}
class QMouseEvent;

class LUMO_EXPORT CCommonDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CCommonDlg(QWidget* parent = nullptr);
    ~CCommonDlg() override;

    // Shows widget under the caption; an earlier central widget is taken
    // out of the layout but stays a child of the dialog.
    void setCentralWidget(QWidget* widget);
    void clearWidget();
    void done(int result) override;

    // Edge region of point against widget's frame widened by margin.
    static int widgetRegion(QWidget* widget, const QPoint& point, int margin);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    // Resizes the dialog by the edge a press caught; true when the event
    // belongs to that resize and must not reach its target.
    bool handleMouseEvent(QMouseEvent* event);

private:
    bool isOwnWidget(QObject* object) const;
    bool handlePress(const QPoint& globalPos);
    void handleRelease();
    void showEdgeCursor(const QPoint& globalPos);
    bool resizeStep(const QPoint& globalPos);
    bool pressActive() const { return !m_pressPos.isNull(); }

    Ui::CCommonDlg* ui;
    QWidget* m_centralWidget = nullptr;
    QPoint m_pressPos;
    int m_region = 0;
};
