/*
 * Fills a path and strokes it afterwards, so that the outline lies over the edge of the fill.
 */
#include "VelPainting.h"

#include "VelOutlineStroke.h"

#include <QPainter>

namespace VelPainting {

void fillThenStroke(QPainter* painter, const QPainterPath& path, const QColor& fill, const QPen& pen, FillRule rule,
                    OutlineBrush brush)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // A single line has two elements and gets no fill under Enclosing; a single cubic has four and
    // does.
    if (fill.isValid() && (rule == FillRule::Always || path.elementCount() >= 3))
        painter->fillPath(path, QBrush(fill));
    if (pen.color().isValid()) {
        painter->setPen(pen);
        if (brush == OutlineBrush::None)
            painter->setBrush(Qt::NoBrush);
        VelOutlineStroke::draw(painter, path);
    }
    painter->restore();
}

} // namespace VelPainting
