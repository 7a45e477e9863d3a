#pragma once
// The progress box of a batch: counts the answers as they come back,
// advances its bar and lists every answer. Deletes itself when closed.
#include "lumotrade_global.h"

#include <QDialog>
#include <QPoint>
#include <QString>

namespace Ui {
class CMessageBox;
}

class LUMO_EXPORT CMessageBox : public QDialog
{
    Q_OBJECT
public:
    CMessageBox(QString title, QWidget* parent = nullptr);
    ~CMessageBox() override;

    void setType(int action);
    void SetTotalCounts(int total);
    void InitWidget();

public slots:
    // One answer of the batch.
    void SetMessages(QString message);
    // A line of the box's own, not counted as an answer.
    void AddNote(QString note);
    void OnclickedCloseBtn();
    void HideTextBrowser();

signals:
    // The user closed the box with one of its buttons.
    void signal_doSomeThing(int action);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void appendPlainLine(const QString& line);
    Ui::CMessageBox* ui;
    int m_total = 0;
    int m_count = 0;
    int m_type = 0;
    QPoint m_windowPos;
    QPoint m_pressPos;
    QPoint m_dragOffset;
};
