#include "VelPrimitiveItemImpl.h"

namespace Plinth {

VelPrimitiveItemImpl::VelPrimitiveItemImpl(const QString& type) : itemType(type) {}

QVariant VelPrimitiveItemImpl::getParameters(const QString& name)
{
    if (name == QLatin1String("Type"))
        return itemType;
    if (name == QLatin1String("State"))
        return state;
    return hostParameters.value(name);
}

QVariant VelPrimitiveItemImpl::setParameters(const QString& name, const QVariant& value)
{
    if (name == QLatin1String("State"))
        state = value.toInt();
    else if (name != QLatin1String("Type"))
        hostParameters.insert(name, value);
    return QVariant();
}

void VelPrimitiveItemImpl::setBoundingBox(const QRectF& box, bool notify)
{
    Q_UNUSED(notify);
    boundingBox = box;
}

QMatrix VelPrimitiveItemImpl::getFlipMatrix(const QPointF& centre) const
{
    if (!flipHorizontal && !flipVertical)
        return QMatrix();
    const qreal sx = flipHorizontal ? -1.0 : 1.0;
    const qreal sy = flipVertical ? -1.0 : 1.0;
    // Mirror about the centre: x' = c + s (x - c).
    return QMatrix(sx, 0, 0, sy, centre.x() * (1 - sx), centre.y() * (1 - sy));
}

void VelPrimitiveItemImpl::setFlip(bool horizontal, bool vertical)
{
    flipHorizontal = horizontal;
    flipVertical = vertical;
}

void VelPrimitiveItemImpl::updateItemMatrixInfo(const QRectF& oldBox)
{
    Q_UNUSED(oldBox);
    ++boxChanges;
}

} // namespace Plinth
