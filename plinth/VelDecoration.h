#pragma once

#include <QRectF>
#include <QVector>

namespace Plinth {

/// Marks that the host draws beside an item (a link badge, a note pin):
/// rectangles in item coordinates that travel with the item.
class VelDecoration
{
public:
    VelDecoration() = default;
    /// Marks at these rectangles.
    explicit VelDecoration(const QVector<QRectF>& rects_) : rects(rects_) {}

    /// The marks' rectangles, in item coordinates.
    const QVector<QRectF>& getRects() const { return rects; }
    /// Moves every mark by (dx, dy).
    void moveBy(qreal dx, qreal dy)
    {
        for (QRectF& r : rects)
            r.translate(dx, dy);
    }

private:
    QVector<QRectF> rects;
};

} // namespace Plinth
