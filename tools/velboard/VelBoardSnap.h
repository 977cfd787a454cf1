#pragma once

#include <QPointF>
#include <QRectF>

// Snapping to the board's grid: a value within `reach` of a grid line
// moves onto it, anything further stays where it is.
class VelBoardSnap
{
public:
    // Board units between grid lines.
    static constexpr qreal gridStep = 20;
    // Screen pixels within which a position snaps, whatever the zoom.
    static constexpr qreal reachPixels = 8;

    // `value` on the nearest grid line when it lies within `reach`.
    static qreal snapValue(qreal value, qreal reach, qreal step = gridStep);
    // Each axis of `point` on its own.
    static QPointF snapPoint(const QPointF& point, qreal reach, qreal step = gridStep);
    // `offset` changed so that one edge of `box` moved by it lands on a grid
    // line, on each axis the edge nearest to one; unchanged where no edge
    // comes within `reach`.
    static QPointF snapOffset(const QRectF& box, const QPointF& offset, qreal reach, qreal step = gridStep);
};
