/*
 * Steps a query through its pages and, when dates are given, its windows. Call start first, then
 * answered after each page to learn what to request next.
 */
#include "PagedChain.h"

#include "Func.h"

void PagedChain::start()
{
    m_end.clear();
    m_windowBegin.clear();
    m_windowEnd.clear();
    m_cursor.clear();
    m_rows = 0;
    m_pages = 0;
    m_done = false;
}

void PagedChain::start(const QString& begin, const QString& end)
{
    start();
    m_end = end;
    openWindow(begin);
}

void PagedChain::openWindow(const QString& begin)
{
    m_windowBegin = begin;
    m_windowEnd = CheckMonth(begin, m_end);
    m_cursor.clear();
}

PagedChain::Step PagedChain::answered(int rows, const QByteArray& lastCursor)
{
    if (m_done)
        return Done;
    ++m_pages;
    m_rows += rows > 0 ? rows : 0;
    // Asking again with an unchanged cursor could repeat the same page without end.
    if (rows == PageSize && !lastCursor.isEmpty() && lastCursor != m_cursor) {
        m_cursor = lastCursor;
        return NextPage;
    }
    // yyyyMMdd dates order correctly as numbers: a window ending 20240131 with an end of 20240215
    // leads to another window.
    if (!m_end.isEmpty() && m_windowEnd.toLongLong() < m_end.toLongLong()) {
        openWindow(NextMonth(m_windowEnd));
        return NextWindow;
    }
    m_done = true;
    return Done;
}
