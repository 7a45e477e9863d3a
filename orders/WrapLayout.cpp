/*
 * Lays items out from left to right and starts a new line when the next item no longer fits. The
 * height query and the real placement both go through arrange, so for one width the measured
 * height agrees with what is placed. Items that report isEmpty, such as hidden widgets, take no
 * part in sizes or lines. The layout owns the items given to addItem until takeAt hands them over.
 */
#include "WrapLayout.h"

#include <QWidget>

#include <algorithm>

namespace {

// The width an item takes on its line: its size hint, never below its
// minimum, never beyond the line.
int widthOf(const QLayoutItem* item, int lineWidth)
{
    const int wanted = std::max(item->sizeHint().width(), item->minimumSize().width());
    // The minimum wins over the line: a hint of 120 with a minimum of 40 gives 100 on a line of
    // 100, but 40 on a line of 30.
    return std::min(wanted, std::max(lineWidth, item->minimumSize().width()));
}

} // namespace

WrapLayout::WrapLayout(QWidget* parent, int spacing)
    : QLayout(parent)
    , m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout()
{
    // QLayout leaves its items to the subclass; the loop ends because takeAt returns null once the
    // list is empty.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void WrapLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

int WrapLayout::count() const
{
    return m_items.size();
}

QLayoutItem* WrapLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem* WrapLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations WrapLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool WrapLayout::hasHeightForWidth() const
{
    return true;
}

int WrapLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize WrapLayout::minimumSize() const
{
    QSize size;
    // The largest single item sets the minimum, not the sum, since each item can stand on a line
    // of its own.
    for (const QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// One line holding every item.
QSize WrapLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        width += (width ? m_spacing : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void WrapLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrapLayout::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int lineWidth = std::max(0, area.width());
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            shown.append(item);
    }
    int y = area.y();
    int first = 0;
    while (first < shown.size()) {
        // The items of this line, and where its right-aligned part starts.
        int used = 0;
        int last = first;
        int rightFrom = -1;
        int lineHeight = 0;
        for (; last < shown.size(); ++last) {
            const int w = widthOf(shown.at(last), lineWidth);
            const int needed = used + (last > first ? m_spacing : 0) + w;
            // The first item of a line is accepted even when too wide; otherwise last would stay
            // at first and the outer loop would never end.
            if (last > first && needed > lineWidth)
                break;
            used = needed;
            lineHeight = std::max(lineHeight, shown.at(last)->sizeHint().height());
            if (rightFrom < 0 && (shown.at(last)->alignment() & Qt::AlignRight))
                rightFrom = last;
        }
        if (place) {
            int x = area.x();
            for (int i = first; i < last; ++i) {
                QLayoutItem* item = shown.at(i);
                // Shifts the rest of the line to the right edge. With a line of 200, spacing 4 and
                // widths 50, 40 (right) and 30, used is 128 and x is 54, so 74 remain and x
                // becomes 126; the last item then ends at 200.
                if (i == rightFrom)
                    x = std::max(x, area.x() + lineWidth - (used - (x - area.x())));
                const int w = widthOf(item, lineWidth);
                item->setGeometry(QRect(x, y, w, lineHeight));
                x += w + m_spacing;
            }
        }
        y += lineHeight + (last < shown.size() ? m_spacing : 0);
        first = last;
    }
    return y - area.y() + contentsMargins().top() + contentsMargins().bottom();
}
