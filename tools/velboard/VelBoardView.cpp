#include "VelBoardView.h"

#include "IVelPrimitiveItem.h"
#include "VelBoardScene.h"
#include "VelTransformCode.h"

#include <QGraphicsItem>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>
#include <QtMath>

#include <cmath>

namespace {

// View pixels: the handle's distance from the frame, its size and how far
// from it a press still takes it.
constexpr qreal rotationHandleOffset = 28;
constexpr qreal handleRadius = 5;
constexpr qreal handleReach = 10;
constexpr qreal gridStep = 20;
// A scaling step is refused below this frame side, in board units.
constexpr qreal smallestFrameSide = 24;

const QColor frameColor(30, 120, 220);

QPointF centreOf(const QPolygonF& frame)
{
    return (frame.at(0) + frame.at(2)) / 2;
}

qreal angleOf(const QPointF& v)
{
    return qRadiansToDegrees(std::atan2(v.y(), v.x()));
}

} // namespace

VelBoardView::VelBoardView(VelBoardScene* board_, QWidget* parent) : QGraphicsView(board_, parent), board(board_)
{
    setRenderHint(QPainter::Antialiasing);
    // Items of the library do not always announce a change of extent.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setDragMode(QGraphicsView::NoDrag);
    connect(board, &VelBoardScene::selectionChanged, viewport(), qOverload<>(&QWidget::update));
    connect(board, &VelBoardScene::itemsChanged, viewport(), qOverload<>(&QWidget::update));
}

void VelBoardView::setCreationType(const QString& type)
{
    createType = type;
    viewport()->setCursor(type.isEmpty() ? Qt::ArrowCursor : Qt::CrossCursor);
}

QMatrix VelBoardView::viewMatrix() const
{
    const QTransform t = viewportTransform();
    return QMatrix(t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
}

bool VelBoardView::offers(int key, int transform) const
{
    IVelPrimitiveItem* item = board->item(key);
    return item && !board->isLocked(key) && item->getSupportTransform().contains(transform);
}

std::optional<QPolygonF> VelBoardView::boardFrame(int key) const
{
    IVelPrimitiveItem* item = board->item(key);
    if (!item)
        return std::nullopt;
    const QPolygonF corners = item->getParameters(QStringLiteral("GroupInitPoints")).value<QPolygonF>();
    if (corners.size() != 4)
        return std::nullopt;
    return corners;
}

std::optional<QPolygonF> VelBoardView::selectionFrame() const
{
    const std::optional<QPolygonF> frame = boardFrame(board->selectedKey());
    if (!frame)
        return std::nullopt;
    return viewportTransform().map(*frame);
}

std::optional<QPointF> VelBoardView::rotationHandle() const
{
    if (!offers(board->selectedKey(), Plinth::TransformRotate))
        return std::nullopt;
    const std::optional<QPolygonF> frame = selectionFrame();
    if (!frame)
        return std::nullopt;
    const QPointF top = (frame->at(0) + frame->at(1)) / 2;
    QLineF outward(centreOf(*frame), top);
    if (outward.length() <= 0)
        outward = QLineF(top, top + QPointF(0, -1));
    outward.setLength(outward.length() + rotationHandleOffset);
    return outward.p2();
}

std::optional<QPointF> VelBoardView::scaleHandle() const
{
    if (!offers(board->selectedKey(), Plinth::TransformScale))
        return std::nullopt;
    const std::optional<QPolygonF> frame = selectionFrame();
    if (!frame)
        return std::nullopt;
    return frame->at(2);
}

void VelBoardView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || gesture != Gesture::None) {
        event->ignore();
        return;
    }
    event->accept();
    const QPointF position = mapToScene(event->pos());
    if (!createType.isEmpty()) {
        gesture = Gesture::Create;
        board->startCreation(createType, event->localPos(), viewMatrix());
        if (!board->isCreating())
            gesture = Gesture::None;
        return;
    }

    const int selected = board->selectedKey();
    const auto near = [event](const std::optional<QPointF>& handle) {
        return handle && QLineF(*handle, event->localPos()).length() <= handleReach;
    };
    if (selected >= 0 && !board->isLocked(selected)) {
        const QString name = board->item(selected)->isPickAdjusters(position);
        if (!name.isEmpty()) {
            controlPoint = name;
            beginEdit(Gesture::Reshape, selected, position);
            return;
        }
        if (near(rotationHandle())) {
            beginEdit(Gesture::Rotate, selected, position);
            return;
        }
        if (near(scaleHandle())) {
            beginEdit(Gesture::Scale, selected, position);
            return;
        }
    }
    const int hit = board->keyAt(position);
    board->select(hit);
    if (hit >= 0 && offers(hit, Plinth::TransformSelect))
        beginEdit(Gesture::Move, hit, position);
}

void VelBoardView::mouseMoveEvent(QMouseEvent* event)
{
    if (gesture == Gesture::None) {
        event->ignore();
        return;
    }
    event->accept();
    if (gesture == Gesture::Create)
        board->continueCreation(event->localPos());
    else
        followEdit(mapToScene(event->pos()));
    viewport()->update();
}

void VelBoardView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || gesture == Gesture::None) {
        event->ignore();
        return;
    }
    event->accept();
    if (gesture == Gesture::Create) {
        gesture = Gesture::None;
        board->finishCreation(event->localPos());
        emit creationFinished();
    } else {
        followEdit(mapToScene(event->pos()));
        finishEdit();
    }
    viewport()->update();
}

void VelBoardView::beginEdit(Gesture kind, int key, const QPointF& position)
{
    gesture = kind;
    editedKey = key;
    before = board->record(key);
    last = position;
    if (const std::optional<QPolygonF> frame = boardFrame(key))
        pivot = centreOf(*frame);
}

void VelBoardView::followEdit(const QPointF& position)
{
    IVelPrimitiveItem* item = board->item(editedKey);
    if (!item || position == last)
        return;
    switch (gesture) {
    case Gesture::Reshape:
        item->setParameters(controlPoint, position);
        break;
    case Gesture::Move: {
        const QPointF d = position - last;
        item->translate(float(d.x()), float(d.y()));
        break;
    }
    case Gesture::Rotate: {
        qreal turn = angleOf(position - pivot) - angleOf(last - pivot);
        turn = std::remainder(turn, 360.0);
        item->rotate(pivot, float(turn));
        break;
    }
    case Gesture::Scale: {
        const qreal from = QLineF(pivot, last).length();
        const qreal to = QLineF(pivot, position).length();
        if (from < 1)
            return;
        const qreal factor = to / from;
        const std::optional<QPolygonF> frame = boardFrame(editedKey);
        const qreal side =
            frame ? std::min(QLineF(frame->at(0), frame->at(1)).length(), QLineF(frame->at(1), frame->at(2)).length())
                  : 0;
        if (!std::isfinite(factor) || factor <= 0 || (factor < 1 && side * factor < smallestFrameSide))
            return;
        // The framework scales about a centre in item coordinates.
        QGraphicsItem* graphics = board->graphicsItem(editedKey);
        const QPointF centre = graphics ? graphics->transform().inverted().map(pivot) : pivot;
        item->scale(centre, float(factor), float(factor));
        break;
    }
    default:
        return;
    }
    last = position;
}

QString VelBoardView::undoText(Gesture kind, int key, const QString& controlPoint) const
{
    // In the teacher's words where the template gives titles.
    const QString title = board->titleOf(key, kind == Gesture::Reshape ? controlPoint : QString());
    switch (kind) {
    case Gesture::Reshape:
        return title.isEmpty() ? tr("Drag %1").arg(controlPoint) : tr("Move %1").arg(title);
    case Gesture::Move:
        return title.isEmpty() ? tr("Move") : tr("Move %1").arg(title);
    case Gesture::Rotate:
        return title.isEmpty() ? tr("Rotate") : tr("Rotate %1").arg(title);
    case Gesture::Scale:
        return title.isEmpty() ? tr("Scale") : tr("Scale %1").arg(title);
    default:
        return QString();
    }
}

void VelBoardView::finishEdit()
{
    const int key = editedKey;
    const Gesture kind = gesture;
    gesture = Gesture::None;
    editedKey = -1;
    if (!board->item(key) || !before)
        return;
    const VelBoardRecord after = board->record(key);
    if (after != *before)
        board->pushChange(key, before, after, undoText(kind, key, controlPoint));
    before.reset();
}

void VelBoardView::drawBackground(QPainter* painter, const QRectF& rect)
{
    QGraphicsView::drawBackground(painter, rect);
    painter->save();
    QPen pen(QColor(232, 236, 242));
    pen.setCosmetic(true);
    painter->setPen(pen);
    for (qreal x = std::floor(rect.left() / gridStep) * gridStep; x <= rect.right(); x += gridStep)
        painter->drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    for (qreal y = std::floor(rect.top() / gridStep) * gridStep; y <= rect.bottom(); y += gridStep)
        painter->drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    painter->restore();
}

void VelBoardView::drawForeground(QPainter* painter, const QRectF& rect)
{
    QGraphicsView::drawForeground(painter, rect);
    const std::optional<QPolygonF> frame = selectionFrame();
    if (!frame)
        return;
    // Handles keep their size on the screen: drawn in view coordinates.
    painter->save();
    painter->resetTransform();
    QPen pen(frameColor, 1, Qt::DashLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(*frame);
    pen.setStyle(Qt::SolidLine);
    painter->setPen(pen);
    painter->setBrush(Qt::white);
    if (const std::optional<QPointF> handle = rotationHandle()) {
        painter->drawLine((frame->at(0) + frame->at(1)) / 2, *handle);
        painter->drawEllipse(*handle, handleRadius, handleRadius);
    }
    if (const std::optional<QPointF> handle = scaleHandle())
        painter->drawRect(QRectF(*handle - QPointF(handleRadius, handleRadius), QSizeF(2, 2) * handleRadius));
    if (board->isLocked(board->selectedKey())) {
        painter->setBrush(frameColor);
        painter->drawRect(QRectF(frame->at(1) - QPointF(handleRadius, handleRadius), QSizeF(2, 2) * handleRadius));
    }
    painter->restore();
}
