/*
 * Turns one touch gesture into one item on the board. The press creates the item, adds it to the
 * scene and starts its creation; moves and the release work on the same currentItem and do nothing
 * while it is null. Positions pass through the inverse view matrix before the item sees them.
 */
#include "VelModuleDiscipline.h"

#include "VelBoardContext.h"
#include "VelDisciplineItem.h"
#include "VelPlugin.h"
#include "VelPrimitiveItem.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QJsonObject>
#include <QMutexLocker>

#include <cmath>

VelModuleDiscipline::VelModuleDiscipline()
{
    cursor = QCursor(Qt::CrossCursor);
    currentItem = nullptr;
    boardContext = nullptr;
}

VelModuleDiscipline::~VelModuleDiscipline() = default;

void VelModuleDiscipline::createItem(QString itemType, QMap<QString, QVariant> data)
{
    Plinth::VelPlugin* plugin = getPlugin();
    if (!boardContext || !boardContext->getBoard() || !plugin) {
        currentItem = nullptr;
        return;
    }
    QJsonObject object;
    object.insert(QStringLiteral("fun"), data.value(QStringLiteral("fun")).toString());
    object.insert(QStringLiteral("type"), data.value(QStringLiteral("type")).toInt());
    plugin->createPrimitiveItem(itemType, object, &currentItem);
}

void VelModuleDiscipline::performTouchStart(QPointF point, QMap<QString, QVariant> data)
{
    // A press while a gesture is still open discards that gesture's unfinished item.
    if (currentItem) {
        delete currentItem;
        currentItem = nullptr;
    }
    createItem(getModuleCreateItemID(), data);
    if (!currentItem)
        return;

    auto* graphicsItem = qobject_cast<QGraphicsItem*>(currentItem->getObject());
    if (!graphicsItem) {
        // Nothing that the board could show: the gesture does nothing.
        delete currentItem;
        currentItem = nullptr;
        return;
    }
    // createItem() yields an item only when the context and its board exist, so neither is null
    // here.
    boardContext->getBoard()->addItem(graphicsItem);

    static const int registered = qRegisterMetaType<IVelPrimitiveItem*>("IVelPrimitiveItem*");
    Q_UNUSED(registered);
    const QVariant marker = QVariant::fromValue(currentItem);
    {
        // The mutex is static, one for all items, and is held only for setData(), not during
        // startCreate().
        QMutexLocker lock(&Plinth::VelPrimitiveItem::s_graphicsItemSetDataMutex);
        graphicsItem->setData(0, marker);
    }
    touchStart = toBoard(point);
    currentItem->startCreate(touchStart, data);
}

void VelModuleDiscipline::performTouchMove(QPointF point, QMap<QString, QVariant> data)
{
    if (currentItem)
        currentItem->creating(toBoard(point), data);
}

void VelModuleDiscipline::performTouchEnd(QPointF point, QMap<QString, QVariant> data)
{
    if (!currentItem)
        return;
    const QPointF end = toBoard(point);
    if (templateSizeOnTap) {
        // The item's own test of a tap, before the release turns it into
        // the type's default size.
        const float dx = float(end.x() - touchStart.x());
        const float dy = float(end.y() - touchStart.y());
        auto* item = qobject_cast<VelDisciplineItem*>(currentItem->getObject());
        // With a press at (100, 100), a release at (108, 95) is a tap and one at (111, 100) a
        // drag.
        if (item && std::abs(dx) <= 10 && std::abs(dy) <= 10)
            item->scaleDefaultSize();
    }
    currentItem->endCreate(end, data);
    IVelPrimitiveItem* created = currentItem;
    // Cleared before the signal: a slot that starts a new gesture would otherwise have
    // performTouchStart() delete the finished item.
    currentItem = nullptr;
    emit sigAddItemToSelection(created);
}

QPointF VelModuleDiscipline::toBoard(const QPointF& point) const
{
    // Without a context the point stays as it is. With a view scaled by 2, (100, 40) becomes (50,
    // 20).
    const QMatrix view = boardContext ? boardContext->getViewMatrix() : QMatrix();
    return view.inverted().map(point);
}
