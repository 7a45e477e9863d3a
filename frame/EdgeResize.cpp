/*
 * Finds the edge or corner of a frame that a point lies on, and moves those edges by a drag's
 * delta. The region number links the two halves: a caller gets it from region and passes it to
 * step. Each move helper checks the minimum size before it touches the rectangle, so a refused
 * move leaves it unchanged.
 */
#include "EdgeResize.h"

int EdgeResize::region(const QRect& frame, const QPoint& point, int margin)
{
    // The band reaches margin pixels to both sides of the frame: with left 100 and margin 2, x
    // from 98 to 101 is the left edge.
    const QRect widened = frame.adjusted(-margin, -margin, margin, margin);
    if (!widened.contains(point))
        return Outside;
    const bool nearTop = point.y() < frame.top() + margin;
    const bool nearBottom = point.y() > frame.bottom() - margin;
    if (point.x() < frame.left() + margin)
        return nearTop ? TopLeft : nearBottom ? BottomLeft : Left;
    if (point.x() <= frame.right() - margin)
        return nearTop ? Top : nearBottom ? Bottom : Inside;
    return nearTop ? TopRight : nearBottom ? BottomRight : Right;
}

bool EdgeResize::step(QRect& geometry, int region, const QPoint& delta)
{
    const int dx = delta.x();
    const int dy = delta.y();
    switch (region) {
    case Top:
        return moveTop(geometry, dy);
    case Bottom:
        return moveBottom(geometry, dy);
    case Right:
        return moveRight(geometry, dx);
    case Left:
        return moveLeft(geometry, dx);
    case TopRight: {
        // Kept in a variable so that both moves run; joined directly by ||, a successful first
        // move would skip the second.
        const bool vertical = moveTop(geometry, dy);
        return moveRight(geometry, dx) || vertical;
    }
    case BottomRight: {
        const bool vertical = moveBottom(geometry, dy);
        return moveRight(geometry, dx) || vertical;
    }
    case BottomLeft: {
        const bool vertical = moveBottom(geometry, dy);
        return moveLeft(geometry, dx) || vertical;
    }
    case TopLeft: {
        const bool vertical = moveTop(geometry, dy);
        return moveLeft(geometry, dx) || vertical;
    }
    default:
        return false;
    }
}

bool EdgeResize::moveTop(QRect& geometry, int dy)
{
    const int top = geometry.top() + dy;
    // QRect's bottom is inclusive, hence the + 1: with top 0 and bottom 99, a dy of 70 leaves
    // height 30 and passes, 71 leaves 29 and is refused.
    if (geometry.bottom() - top + 1 < MinimumHeight)
        return false;
    geometry.setTop(top);
    return true;
}

bool EdgeResize::moveBottom(QRect& geometry, int dy)
{
    const int bottom = geometry.bottom() + dy;
    if (bottom - geometry.top() + 1 < MinimumHeight)
        return false;
    geometry.setBottom(bottom);
    return true;
}

bool EdgeResize::moveLeft(QRect& geometry, int dx)
{
    const int left = geometry.left() + dx;
    // From left 0 and right 399, a dx of 100 leaves width 300 and passes; 101 is refused.
    if (geometry.right() - left + 1 < MinimumWidth)
        return false;
    geometry.setLeft(left);
    return true;
}

bool EdgeResize::moveRight(QRect& geometry, int dx)
{
    const int right = geometry.right() + dx;
    if (right - geometry.left() + 1 < MinimumWidth)
        return false;
    geometry.setRight(right);
    return true;
}
