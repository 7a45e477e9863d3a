/*
 * Turns the extents of a bar's items into rectangles without touching a widget. compute() sizes
 * the result arrays and clamps the scroll position, then hands over to one of three strategies
 * that fill in the same Result. The two strategies that use real extents place the end items
 * first, and the scrolled one needs the edge they leave to know how much room the main items have.
 */
#include "SwitchLayout.h"

#include <cmath>

namespace {

double sum(const QVector<double>& values, int from = 0)
{
    double total = 0.0;
    for (int i = from; i < values.size(); ++i)
        total += values.at(i);
    return total;
}

} // namespace

QRectF SwitchLayout::span(const Input& input, double position, double extent)
{
    if (input.vertical)
        return QRectF(0.0, position, input.bar.width(), extent);
    return QRectF(position, 0.0, extent, input.bar.height());
}

SwitchLayout::Result SwitchLayout::compute(const Input& input)
{
    Result result;
    result.mainRects.resize(input.mainExtents.size());
    result.endRects.resize(input.endExtents.size());
    // The kept position may exceed a list that has since shrunk; a value equal to the size is
    // allowed and simply sums to an empty tail.
    result.firstVisible = qBound(0, input.firstVisible, int(input.mainExtents.size()));
    // Leaving here also keeps equalCells() from dividing by a count of zero.
    if (input.mainExtents.isEmpty() && input.endExtents.isEmpty())
        return result;
    if (input.equalCells) {
        equalCells(input, result);
        return result;
    }
    // A fraction of a pixel does not count as room: a bar of 300.6 fits items totalling 300, not
    // 300.5.
    const double along = std::floor(input.vertical ? input.bar.height() : input.bar.width());
    if (along >= sum(input.mainExtents) + sum(input.endExtents))
        showAll(input, result);
    else
        withMoreButton(input, result);
    return result;
}

double SwitchLayout::placeEndItems(const Input& input, Result& result)
{
    double position = input.vertical ? input.bar.height() : input.bar.width();
    for (int i = 0; i < input.endExtents.size(); ++i) {
        position -= input.endExtents.at(i);
        result.endRects[i] = span(input, position, input.endExtents.at(i));
    }
    return position;
}

void SwitchLayout::showAll(const Input& input, Result& result)
{
    result.moreVisible = false;
    result.moreRect = QRectF(0, 0, 0, 0);
    result.firstVisible = 0;
    result.visibleCount = input.mainExtents.size();
    placeEndItems(input, result);
    double position = 0.0;
    for (int i = 0; i < input.mainExtents.size(); ++i) {
        result.mainRects[i] = span(input, position, input.mainExtents.at(i));
        position += input.mainExtents.at(i);
    }
}

void SwitchLayout::withMoreButton(const Input& input, Result& result)
{
    result.moreVisible = true;
    const double edge = placeEndItems(input, result);
    result.moreRect = input.vertical ? QRectF(0.0, edge - kMoreButtonExtent, input.bar.width(), kMoreButtonExtent)
                                     : QRectF(edge - kMoreButtonExtent, 0.0, kMoreButtonExtent, input.bar.height());
    const double avail = edge - kMoreButtonExtent;
    const QVector<double>& extents = input.mainExtents;
    int first = result.firstVisible;
    double tail = sum(extents, first);
    // Scrolls back while the item before the window fits too, so a widened bar leaves no needless
    // gap. With extents of 100 four times, avail 212 and first 3, 212 > 200 moves first to 2, then
    // 212 > 300 fails and two items show.
    while (first > 0 && avail > extents.at(first - 1) + tail) {
        --first;
        tail += extents.at(first);
    }
    result.firstVisible = first;
    result.visibleCount = 0;
    double position = 0.0;
    for (int i = first; i < extents.size(); ++i) {
        position += extents.at(i);
        // The first item that overruns ends the run, even if a later one is small enough, so the
        // shown items stay consecutive; the rest keep null rectangles.
        if (position > avail)
            break;
        ++result.visibleCount;
        result.mainRects[i] = span(input, position - extents.at(i), extents.at(i));
    }
}

void SwitchLayout::equalCells(const Input& input, Result& result)
{
    result.firstVisible = 0;
    result.moreVisible = false;
    result.moreRect = QRectF(0, 0, 0, 0);
    result.visibleCount = input.mainExtents.size();
    const int n = input.mainExtents.size() + input.endExtents.size();
    // Only the item counts matter here, not their extents: 300 wide with two main items and one
    // end item gives cells at 0, 100 and, for the end item, 200.
    const double cell = (input.vertical ? input.bar.height() : input.bar.width()) / n;
    for (int i = 0; i < input.mainExtents.size(); ++i)
        result.mainRects[i] = span(input, i * cell, cell);
    // End items take the last cells, the first end item the very last one.
    for (int j = 0; j < input.endExtents.size(); ++j)
        result.endRects[j] = span(input, (n - 1 - j) * cell, cell);
}
