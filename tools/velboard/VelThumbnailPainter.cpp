/*
 * Has the plug-in make an item from empty JSON and paints it straight into a transparent image,
 * with no scene or view; without a plug-in, a graphics item or room to draw, the image stays
 * blank.
 */
#include "VelThumbnailPainter.h"

#include "IVelPlugin.h"
#include "IVelPrimitiveItem.h"

#include <QGraphicsItem>
#include <QJsonObject>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <memory>

namespace {

constexpr int padding = 4;

} // namespace

QImage VelThumbnailPainter::paint(IVelPlugin* plugin, const QString& type, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!plugin || size.isEmpty())
        return image;

    IVelPrimitiveItem* slot = nullptr;
    plugin->createPrimitiveItem(type, QJsonObject(), &slot);
    const std::unique_ptr<IVelPrimitiveItem> item(slot);
    auto* graphics = item ? qobject_cast<QGraphicsItem*>(item->getObject()) : nullptr;
    if (!graphics)
        return image;

    const QRectF box = graphics->boundingRect();
    const QRectF room = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(padding, padding, -padding, -padding);
    // The test is negated so that a NaN width or height also ends here, before the division.
    if (!(box.width() > 0 && box.height() > 0) || room.isEmpty())
        return image;
    // The smaller ratio keeps the proportions: a 112 by 28 box in a 64 by 64 image has 56 by 56 of
    // room, so min(0.5, 2) gives 0.5.
    const qreal scale = std::min(room.width() / box.width(), room.height() / box.height());

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(room.center());
    painter.scale(scale, scale);
    painter.translate(-box.center());
    QStyleOptionGraphicsItem option;
    option.exposedRect = box;
    graphics->paint(&painter, &option, nullptr);
    return image;
}
