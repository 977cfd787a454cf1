#include "VelPrimitiveItem.h"

#include <QTransform>

namespace Plinth {

QMutex VelPrimitiveItem::s_graphicsItemSetDataMutex;

VelPrimitiveItem::VelPrimitiveItem(const QString& type, QGraphicsItem* parent)
    : QGraphicsObject(parent), VelPrimitiveItemImpl(type)
{
}

VelPrimitiveItem::VelPrimitiveItem(const VelPrimitiveItem& other)
    : QGraphicsObject(nullptr), VelPrimitiveItemImpl(other), VelCoverLayer(other)
{
}

VelPrimitiveItem::~VelPrimitiveItem() = default;

QMatrix VelPrimitiveItem::matrix() const
{
    const QTransform t = transform();
    return QMatrix(t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
}

void VelPrimitiveItem::setMatrix(const QMatrix& m, bool combine)
{
    setTransform(QTransform(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()), combine);
}

} // namespace Plinth
