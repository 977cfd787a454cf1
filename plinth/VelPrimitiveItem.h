#pragma once

#include "PlinthGlobal.h"
#include "VelCoverLayer.h"
#include "VelPrimitiveItemImpl.h"

#include <QGraphicsObject>
#include <QMutex>

namespace Plinth {

/// Base of every board item: a graphics object that carries the framework's
/// item state and its cover layer.
///
/// Placement: dataMatrix maps template coordinates to item coordinates and
/// holds position and size; the graphics-item matrix maps item coordinates
/// to the board and holds only the turn, rotationAngle about the centre of
/// the item's box.
class PLINTH_EXPORT VelPrimitiveItem : public QGraphicsObject, public VelPrimitiveItemImpl, public VelCoverLayer
{
    Q_OBJECT
    Q_INTERFACES(IVelPrimitiveItem IVelCoverLayer)

public:
    /// An item of `type` with the framework's defaults.
    explicit VelPrimitiveItem(const QString& type, QGraphicsItem* parent = nullptr);
    /// Copies the framework state; the graphics-item state (scene, matrix)
    /// starts fresh, as Qt's graphics items cannot be copied.
    VelPrimitiveItem(const VelPrimitiveItem& other);
    ~VelPrimitiveItem() override;

    /// The item itself.
    QObject* getObject() override { return this; }

    /// The graphics-item matrix as a QMatrix, without Qt's deprecated
    /// QGraphicsItem::matrix()/setMatrix().
    QMatrix matrix() const;
    /// Sets (or, with `combine`, multiplies onto) the graphics-item matrix.
    void setMatrix(const QMatrix& matrix, bool combine = false);

    /// dataMatrix and the box move by (dx, dy); the turn follows the box.
    void translate(float dx, float dy) override;
    /// Turns the item by `angle` degrees, clockwise on the screen, about
    /// `centre` on the board: rotationAngle grows, and dataMatrix moves the
    /// drawing so that the box centre lands where the turn takes it.
    void rotate(QPointF centre, float angle) override;
    /// The framework's scaling of dataMatrix, not QGraphicsItem's scale().
    using VelPrimitiveItemImpl::scale;
    /// The whole placement at once; `angle` in radians, as rotationAngle.
    void setTransformInfo(float angle, QMatrix matrix, QRectF box) override;

    /// The outline width; the box that boundingRect() reports may follow it,
    /// so the scene is told first.
    void setBorderWidth(float width);
    /// The host's marks beside the item, which the box may include; the
    /// scene is told first.
    void setDecoration(const std::optional<VelDecoration>& value);

    /// Whether `point` (board coordinates) lies in the box.
    bool isPickByPoint(QPointF point, QMap<QString, QVariant> data) override;
    /// Whether the lasso meets the box.
    bool isPickByPath(QPainterPath path, QMap<QString, QVariant> data) override;

    /// Adds "Plinth_Matrix", the graphics-item matrix, to the base's keys.
    void getJSONObj(QJsonObject& json) override;
    /// Reads the base's keys and "Plinth_Matrix".
    void fromJSONObj(QJsonObject& json) override;

    /// Held around QGraphicsItem::setData on board items.
    static QMutex s_graphicsItemSetDataMutex;

protected:
    /// The graphics-item matrix that rotationAngle asks for about `centre`.
    QMatrix turnAbout(const QPointF& centre) const;
};

} // namespace Plinth
