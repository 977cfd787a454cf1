#pragma once

// Painting one outline, shared by parts and builds.

#include <QColor>
#include <QPainterPath>
#include <QPen>

class QPainter;

namespace VelPainting {

/// Which outlines a fill colour is painted into.
enum class FillRule
{
    Always,
    /// Only a path of three or more elements: fewer (a line) enclose nothing.
    Enclosing
};

/// The brush that the outline is drawn with.
enum class OutlineBrush
{
    /// No brush: the outline alone.
    None,
    /// Whatever brush the painter holds, as a part has always drawn.
    Painter
};

/// Qt SVG's fill then stroke: with the painter's state saved and
/// antialiasing on, `path` is filled with a solid `fill` (an invalid colour,
/// or a path that `rule` turns down: no fill), then drawn with `pen` (a pen
/// of an invalid colour: no outline; a long outline is stroked in pieces,
/// see VelOutlineStroke); the painter's state is restored.
void fillThenStroke(QPainter* painter, const QPainterPath& path, const QColor& fill, const QPen& pen, FillRule rule,
                    OutlineBrush brush);

} // namespace VelPainting
