#pragma once
// A vertical list of navigation entries, 50 pixels each, drawn by the skin.
#include "lumotrade_global.h"

#include <QStringList>
#include <QWidget>

class LUMO_EXPORT CNavWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kEntryHeight = 50;

    explicit CNavWidget(QWidget* parent = nullptr);

    void SetBtnList(QStringList texts);
    int current() const { return m_current; }
    int hovered() const { return m_hovered; }

signals:
    void signal_onclicked(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The entry at a height, or -1 outside the entries.
    int entryAt(double y) const;

    QStringList m_btnList;
    int m_count = 0;
    int m_current = 0;
    int m_hovered = 0;
};
