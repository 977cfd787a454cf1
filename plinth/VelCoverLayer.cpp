/*
 * Paints an item's cover sheet, shifted by the moves that trsCoverLayer() has summed up.
 */
#include "VelCoverLayer.h"

#include <QPainter>
#include <QTransform>

namespace Plinth {

// Paints whether or not `covered` is set; that test is left to the caller.
void VelCoverLayer::paintCoverLayer(QPainter* painter, const QRectF& box, const QMatrix& flip)
{
    if (!painter)
        return;
    painter->save();
    painter->setTransform(QTransform(flip.m11(), flip.m12(), flip.m21(), flip.m22(), flip.dx(), flip.dy()), true);
    painter->fillRect(box.translated(offset), QColor(200, 200, 200));
    painter->restore();
}

void VelCoverLayer::trsCoverLayer(float dx, float dy)
{
    offset += QPointF(dx, dy);
}

} // namespace Plinth
