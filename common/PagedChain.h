#pragma once
// The cursor of a paged query: the counter answers at most 200 rows a page
// ("count"), and the next page is asked with the "poststr" of the last row.
// A chain over a date range walks it in calendar-month windows, each page by
// page. The chain knows the cursor it sent, the rows so far and when to stop:
// a page that is not full (fewer or more than 200 rows), or a full page
// whose last cursor is empty or the one sent.
#include "lumotrade_global.h"

#include <QByteArray>
#include <QString>

class LUMO_EXPORT PagedChain
{
public:
    enum Step { Done, NextPage, NextWindow };
    static constexpr int PageSize = 200;
    static const char* count() { return "200"; }

    // A chain over one query without dates.
    void start();
    // A chain over ["yyyyMMdd" begin, end], cut into calendar months. An end
    // before the begin gives the single window [begin, end], as the months
    // helper CheckMonth does.
    void start(const QString& begin, const QString& end);

    // "poststr" for the next request: empty on each window's first page.
    QByteArray cursor() const { return m_cursor; }
    // The current month window (empty without dates).
    QString windowBegin() const { return m_windowBegin; }
    QString windowEnd() const { return m_windowEnd; }

    // Records one answered page: its row count and the "poststr" of its last
    // row. Returns what to ask next; cursor() and the window follow it.
    Step answered(int rows, const QByteArray& lastCursor);
    // Records a failed page: the chain is done.
    void failed() { m_done = true; }

    int rows() const { return m_rows; }
    int pages() const { return m_pages; }
    bool isDone() const { return m_done; }

private:
    void openWindow(const QString& begin);

    QString m_end;
    QString m_windowBegin;
    QString m_windowEnd;
    QByteArray m_cursor;
    int m_rows = 0;
    int m_pages = 0;
    bool m_done = true;
};
