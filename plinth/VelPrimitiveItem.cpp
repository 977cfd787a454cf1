/*
 * Places board items and tests them for hits. Moves and turns first change dataMatrix and
 * boundingBox, then rebuild the graphics-item matrix from rotationAngle about the new box centre,
 * so that matrix must be set last. Hit tests take the opposite way, from the board through the
 * inverse matrix into item coordinates. Saving adds the graphics-item matrix to the state that the
 * base class writes.
 */
#include "VelPrimitiveItem.h"

#include <QTransform>

#include <cmath>

namespace Plinth {

namespace {

// The item converts with this value too, so that angles round-trip exactly.
constexpr float pi = 3.1415926f;

bool finite(qreal a, qreal b)
{
    return std::isfinite(a) && std::isfinite(b);
}

// QMatrix products apply the left factor first: move `c` to the origin, turn, move back.
QMatrix turn(qreal degrees, const QPointF& c)
{
    return QMatrix(1, 0, 0, 1, -c.x(), -c.y()) * QMatrix().rotate(degrees) * QMatrix(1, 0, 0, 1, c.x(), c.y());
}

} // namespace

QMutex VelPrimitiveItem::s_graphicsItemSetDataMutex;

VelPrimitiveItem::VelPrimitiveItem(const QString& type, QGraphicsItem* parent)
    : QGraphicsObject(parent), VelPrimitiveItemImpl(type)
{}

VelPrimitiveItem::VelPrimitiveItem(const VelPrimitiveItem& other)
    : QGraphicsObject(nullptr), VelPrimitiveItemImpl(other), VelCoverLayer(other)
{}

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

QMatrix VelPrimitiveItem::turnAbout(const QPointF& centre) const
{
    return turn(rotationAngle * 180.0f / pi, centre);
}

// The drawing and the centre of the turn shift together, so a turned item also moves by exactly
// (dx, dy) on the board.
void VelPrimitiveItem::translate(float dx, float dy)
{
    if (!finite(dx, dy))
        return;
    dataMatrix = dataMatrix * QMatrix(1, 0, 0, 1, dx, dy);
    boundingBox.translate(dx, dy);
    setMatrix(turnAbout(boundingBox.center()));
}

void VelPrimitiveItem::rotate(QPointF centre, float angle)
{
    if (!finite(centre.x(), centre.y()) || !std::isfinite(angle))
        return;
    // Whole turns first: a huge angle in degrees overflows when converted.
    const float degrees = std::remainder(angle, 360.0f);
    const QPointF boxCentre = boundingBox.center();
    const QPointF shown = matrix().map(boxCentre);
    // `d` is the path of the box centre: with the centre shown at (10, 0), 90 degrees about the
    // origin takes it to (0, 10), so d is (-10, 10).
    const QPointF d = turn(degrees, centre).map(shown) - boxCentre;
    dataMatrix = dataMatrix * QMatrix(1, 0, 0, 1, d.x(), d.y());
    boundingBox.translate(d);
    // Wrapped to half a turn either way, so repeated turns do not build up: 3 rad plus 90 degrees
    // gives about -1.71, not 4.57.
    rotationAngle = std::remainder(rotationAngle + degrees * pi / 180.0f, 2.0f * pi);
    setMatrix(turnAbout(boundingBox.center()));
}

void VelPrimitiveItem::setTransformInfo(float angle, QMatrix m, QRectF box)
{
    // All or nothing: one unusable value leaves the whole placement as it was.
    if (!std::isfinite(angle) || !m.isInvertible() || !finite(m.m11(), m.m12()) || !finite(m.m21(), m.m22()) ||
        !finite(m.dx(), m.dy()) || !finite(box.x(), box.y()) || !finite(box.width(), box.height()))
        return;
    dataMatrix = m;
    rotationAngle = angle;
    boundingBox = box;
    setMatrix(turnAbout(box.center()));
}

void VelPrimitiveItem::setBorderWidth(float width)
{
    // Qt needs this call before the geometry changes, or the scene's index keeps stale bounds.
    prepareGeometryChange();
    VelPrimitiveItemImpl::setBorderWidth(width);
}

void VelPrimitiveItem::setDecoration(const std::optional<VelDecoration>& value)
{
    prepareGeometryChange();
    VelPrimitiveItemImpl::setDecoration(value);
}

bool VelPrimitiveItem::isPickByPoint(QPointF point, QMap<QString, QVariant>)
{
    // Only the item's own matrix is undone; pos() plays no part in the mapping.
    return contains(matrix().inverted().map(point));
}

bool VelPrimitiveItem::isPickByPath(QPainterPath path, QMap<QString, QVariant>)
{
    return shape().intersects(matrix().inverted().map(path));
}

void VelPrimitiveItem::getJSONObj(QJsonObject& json)
{
    VelPrimitiveItemImpl::getJSONObj(json);
    json.insert(QStringLiteral("Plinth_Matrix"), matrixToJson(matrix()));
}

void VelPrimitiveItem::fromJSONObj(QJsonObject& json)
{
    // The base has to run first, as it resets restoreRefusals, which a refused matrix then raises.
    VelPrimitiveItemImpl::fromJSONObj(json);
    const QLatin1String key("Plinth_Matrix");
    if (const auto m = matrixFromJson(json.value(key)))
        setMatrix(*m);
    else if (json.contains(key))
        ++restoreRefusals;
}

} // namespace Plinth
