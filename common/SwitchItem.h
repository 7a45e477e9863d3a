#pragma once
// One item of a switch bar, created and owned by the bar.
#include <QRectF>
#include <QString>

#include <functional>

class QMenu;

struct SwitchItem
{
    QString label;
    QString normalImage;    // skin image while not selected (image items)
    QString selectedImage;  // and while selected
    QRectF rect;            // in bar coordinates
    bool separator = false;
    bool image = false;
    QMenu* menu = nullptr;  // not owned
    std::function<void()> action;
};
