/*
 * Shows an item whose type cannot be built as a dashed, labelled frame, while its saved JSON is
 * kept aside untouched. The base class reads a copy of that JSON for the box and matrix. The four
 * transform overrides set `moved`, which decides what getJSONObj writes: the kept state as it is,
 * or that state with fresh placement keys. fromJSONObj starts the cycle again.
 */
#include "VelBoardPlaceholder.h"

#include "VelTransformCode.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

// A box that a broken file makes empty still gets something to pick.
constexpr qreal smallestSide = 40;

} // namespace

VelBoardPlaceholder::VelBoardPlaceholder(const QString& type, const QJsonObject& state)
    : Plinth::VelPrimitiveItem(type), saved(state)
{
    // The base reader takes a mutable reference, so it gets a copy and `saved` stays exactly as
    // given.
    QJsonObject read = state;
    Plinth::VelPrimitiveItem::fromJSONObj(read);
    // A box under 1 wide or high grows about its centre: centre (10, 10) gives a square from -10
    // to 30. `moved` stays false, so the original box is still written back.
    if (!(boundingBox.width() >= 1 && boundingBox.height() >= 1)) {
        const QPointF centre = boundingBox.center();
        boundingBox = QRectF(centre - QPointF(smallestSide, smallestSide) / 2, QSizeF(smallestSide, smallestSide));
    }
    setMatrix(turnAbout(boundingBox.center()));
}

IVelPrimitiveItem* VelBoardPlaceholder::clone()
{
    // Goes through the override below, so a moved placeholder hands its new placement to the clone
    // as that clone's unmoved state.
    QJsonObject state;
    getJSONObj(state);
    return new VelBoardPlaceholder(getItemType(), state);
}

QSet<int> VelBoardPlaceholder::getSupportTransform()
{
    // Without its template nothing but the placement is known.
    return {Plinth::TransformSelect};
}

void VelBoardPlaceholder::translate(float dx, float dy)
{
    prepareGeometryChange();
    Plinth::VelPrimitiveItem::translate(dx, dy);
    moved = true;
}

void VelBoardPlaceholder::rotate(QPointF centre, float angle)
{
    prepareGeometryChange();
    Plinth::VelPrimitiveItem::rotate(centre, angle);
    moved = true;
}

void VelBoardPlaceholder::scale(QPointF centre, float sx, float sy)
{
    prepareGeometryChange();
    Plinth::VelPrimitiveItem::scale(centre, sx, sy);
    moved = true;
}

void VelBoardPlaceholder::setTransformInfo(float angle, QMatrix matrix, QRectF box)
{
    prepareGeometryChange();
    Plinth::VelPrimitiveItem::setTransformInfo(angle, matrix, box);
    moved = true;
}

void VelBoardPlaceholder::getJSONObj(QJsonObject& json)
{
    json = saved;
    if (!moved)
        return;
    QJsonObject placement;
    Plinth::VelPrimitiveItem::getJSONObj(placement);
    // A key missing from `placement` yields an undefined value, and inserting that removes the key
    // from `json`.
    for (const QString& key :
         {QStringLiteral("Plinth_DataMatrix"), QStringLiteral("Plinth_BoundingBox"), QStringLiteral("Plinth_Matrix")})
        json.insert(key, placement.value(key));
}

void VelBoardPlaceholder::fromJSONObj(QJsonObject& json)
{
    prepareGeometryChange();
    // Kept before the base reads `json`, which it may alter.
    saved = json;
    moved = false;
    Plinth::VelPrimitiveItem::fromJSONObj(json);
}

QRectF VelBoardPlaceholder::boundingRect() const
{
    return boundingBox.adjusted(-1, -1, 1, 1);
}

void VelBoardPlaceholder::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    QPen pen(QColor(160, 60, 60), 1, Qt::DashLine);
    // A cosmetic pen stays one pixel wide at any zoom.
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(QColor(250, 235, 235, 160));
    painter->drawRect(boundingBox);
    painter->setPen(QColor(120, 40, 40));
    const QString label =
        QCoreApplication::translate("VelBoardPlaceholder", "%1\n(no open collection has this type)").arg(getItemType());
    painter->drawText(boundingBox.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, label);
    painter->restore();
}
