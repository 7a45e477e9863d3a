#pragma once
// Edge regions of a frameless window and the resize step of a drag on one
// of them.
#include <QPoint>
#include <QRect>

class EdgeResize
{
public:
    enum Region {
        Outside = 0,
        Top = 1,
        TopRight = 2,
        Right = 3,
        BottomRight = 4,
        Bottom = 5,
        BottomLeft = 6,
        Left = 7,
        TopLeft = 8,
        Inside = 9
    };

    static constexpr int MinimumWidth = 300;
    static constexpr int MinimumHeight = 30;

    // The region of point in frame widened by margin on every side.
    static int region(const QRect& frame, const QPoint& point, int margin);
    static bool isEdge(int region) { return region >= Top && region <= TopLeft; }
    // Moves the edges of region by delta, each edge only while the window
    // keeps its minimum along that edge's axis. Returns whether an edge moved.
    static bool step(QRect& geometry, int region, const QPoint& delta);

private:
    static bool moveTop(QRect& geometry, int dy);
    static bool moveBottom(QRect& geometry, int dy);
    static bool moveLeft(QRect& geometry, int dx);
    static bool moveRight(QRect& geometry, int dx);
};
