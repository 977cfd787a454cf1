#pragma once

#include "PlinthGlobal.h"
#include "VelCoverLayer.h"
#include "VelPrimitiveItemImpl.h"

#include <QGraphicsObject>
#include <QMutex>

namespace Plinth {

// Base of every board item: a graphics object that carries the framework's
// item state and its cover layer.
class PLINTH_EXPORT VelPrimitiveItem : public QGraphicsObject, public VelPrimitiveItemImpl, public VelCoverLayer
{
    Q_OBJECT
    Q_INTERFACES(IVelPrimitiveItem IVelCoverLayer)

public:
    explicit VelPrimitiveItem(const QString& type, QGraphicsItem* parent = nullptr);
    // Copies the framework state; the graphics-item state (scene, matrix)
    // starts fresh, as Qt's graphics items cannot be copied.
    VelPrimitiveItem(const VelPrimitiveItem& other);
    ~VelPrimitiveItem() override;

    QObject* getObject() override { return this; }

    // The graphics-item matrix as a QMatrix, without Qt's deprecated
    // QGraphicsItem::matrix()/setMatrix().
    QMatrix matrix() const;
    void setMatrix(const QMatrix& matrix, bool combine = false);

    // Held around QGraphicsItem::setData on board items.
    static QMutex s_graphicsItemSetDataMutex;
};

} // namespace Plinth
