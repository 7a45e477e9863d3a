#pragma once
// The soft numeric keypad: ten digit keys in an order drawn anew for each
// keypad, a masked entry, clear, backspace, two close keys and OK. OK hands
// the digits to the owner and closes; the keypad also closes as soon as it
// stops being the active window. Its entry is emptied whenever it hands the
// digits over or closes, so no digits stay behind in a hidden keypad.
#include "lumotrade_global.h"

#include <QDialog>
#include <QPoint>
#include <QVector>

#include <memory>

namespace Ui { class KeyBord; }
class QPushButton;

class LUMO_EXPORT KeyBord : public QDialog
{
    Q_OBJECT
public:
    explicit KeyBord(QWidget* parent);
    ~KeyBord() override;

    // The digits in drawn order: the texts of the ten digit keys, row by row.
    QVector<int> digits() const { return m_digits; }
    // The digit key at position index (0..9), for tests and the owner.
    QPushButton* digitKey(int index) const;

signals:
    void signal_sendpasswd(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Init();
    void InitConnect();
    void InsertDigit(int index);
    void ClearText();
    void BackspaceText();
    void CloseThis();
    void SaveText();
    void WipeEntry();

    std::unique_ptr<Ui::KeyBord> ui;
    QVector<int> m_digits;
    bool m_dragging = false;
    QPoint m_pressPos;
};
