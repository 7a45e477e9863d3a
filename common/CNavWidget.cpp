/*
 * Draws a column of text entries and reports clicks on them. A press or move is turned into an
 * entry by entryAt, stored as the current or hovered one, and shown by the repaint that update()
 * schedules. paintEvent reads this state and changes none of it.
 */
#include "CNavWidget.h"

#include <CSkin.h>

#include <QMouseEvent>
#include <QPainter>

CNavWidget::CNavWidget(QWidget* parent)
    : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held, so hovering would go
    // unseen.
    setAttribute(Qt::WA_MouseTracking);
}

void CNavWidget::SetBtnList(QStringList texts)
{
    m_btnList = texts;
    m_count = texts.size();
}

int CNavWidget::entryAt(double y) const
{
    const int pixel = qRound(y);
    // With 3 entries, y = 120 gives entry 2, while 0 and 150 give -1.
    if (pixel < 1 || pixel >= m_count * kEntryHeight)
        return -1;
    return pixel / kEntryHeight;
}

void CNavWidget::mousePressEvent(QMouseEvent* event)
{
    const int entry = entryAt(event->localPos().y());
    if (entry < 0)
        return;
    m_current = entry;
    // The entry is stored before the signal, so a slot that asks current() gets the new one.
    emit signal_onclicked(m_current);
    update();
}

void CNavWidget::mouseMoveEvent(QMouseEvent* event)
{
    const int entry = entryAt(event->localPos().y());
    if (entry < 0)
        return;
    m_hovered = entry;
    update();
}

void CNavWidget::leaveEvent(QEvent*)
{
    // Equal values make paintEvent draw no hover band.
    m_hovered = m_current;
    update();
}

void CNavWidget::paintEvent(QPaintEvent*)
{
    PelnoraSkin::CSkin* skin = PelnoraSkin::CSkin::Instance();
    QPainter painter(this);
    const double w = width();
    const double h = height();
    const QString border = QStringLiteral("NavSwitchBorder");
    if (m_current > 0)
        skin->fillRect(painter, QRectF(0, 0, w - 1, m_current * kEntryHeight), border);
    // With h = 300 and entry 2 current, the two fills cover 0 to 100 and 150 to 300, leaving its
    // band bare.
    skin->fillRect(painter, QRectF(0, (m_current + 1) * kEntryHeight, w - 1, h - kEntryHeight - m_current * kEntryHeight),
                   border);
    if (m_hovered != m_current)
        skin->fillRect(painter, QRectF(0, m_hovered * kEntryHeight, w, kEntryHeight), QStringLiteral("NavSwitchBgHover"));
    for (int i = 0; i < m_count; ++i) {
        const bool selected = i == m_current;
        skin->drawText(painter, QRectF(20, 15 + kEntryHeight * i, w, 20), Qt::AlignLeft,
                       selected ? QStringLiteral("NavSwitchFgSelect") : QStringLiteral("NavSwitchFgNormal"),
                       selected ? QStringLiteral("NavSwitchSel") : QStringLiteral("NavSwitch"), m_btnList.at(i));
    }
}
