#pragma once
// Where the items of a switch bar go: everything from the near edge when it
// fits, else a scrolled window of main items before a more-button, or equal
// cells. End items always sit at the far edge, first one outermost.
#include "lumotrade_global.h"

#include <QRectF>
#include <QSizeF>
#include <QVector>

class LUMO_EXPORT SwitchLayout
{
public:
    static constexpr double kMoreButtonExtent = 38.0;

    struct Input
    {
        QVector<double> mainExtents;  // along-axis sizes of the main items
        QVector<double> endExtents;   // and of the end items
        QSizeF bar;
        bool vertical = false;
        bool equalCells = false;      // every item one equal cell, no scrolling
        int firstVisible = 0;         // the scroll position kept from before
    };

    struct Result
    {
        QVector<QRectF> mainRects;    // valid for the shown run only
        QVector<QRectF> endRects;
        int firstVisible = 0;
        int visibleCount = 0;
        bool moreVisible = false;
        QRectF moreRect;
    };

    static Result compute(const Input& input);

private:
    static void showAll(const Input& input, Result& result);
    static void withMoreButton(const Input& input, Result& result);
    static void equalCells(const Input& input, Result& result);
    // The end items from the far edge inwards; returns where they begin.
    static double placeEndItems(const Input& input, Result& result);
    static QRectF span(const Input& input, double position, double extent);
};
